#pragma once
// Analytics: the simulated analytics service. Each event, with its parameters in the order given,
// becomes one JSON line appended to analytics.jsonl in the data folder:
//
//     {"time":"2026-12-25T06:30:00.125Z","name":"ad_impression","parameters":{"ad_platform":"x","value":0.002}}
//
//     analytics.LogEvent("level_end", {{"level", 3}, {"result", "complete"}});
//
// The line is written (one write call, no buffer) before LogEvent returns, so a crash loses no
// event. A write that fails is logged once and the game goes on; later events try again.

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/engine_system.h"

namespace pkg::analytics {

class Parameter {
  public:
    using Value = std::variant<std::string, int64_t, double>;
    Parameter(std::string name, std::string value)
        : name_(std::move(name)), value_(std::move(value)) {}
    Parameter(std::string name, const char* value)
        : name_(std::move(name)), value_(std::string(value)) {}
    Parameter(std::string name, int64_t value) : name_(std::move(name)), value_(value) {}
    Parameter(std::string name, int value) : name_(std::move(name)), value_(int64_t{value}) {}
    Parameter(std::string name, double value) : name_(std::move(name)), value_(value) {}

    const std::string& name() const { return name_; }
    const Value& value() const { return value_; }

  private:
    std::string name_;
    Value value_;
};

// The file in the data folder: "analytics.jsonl".
std::filesystem::path AnalyticsFile(const std::filesystem::path& dataDir);

// Appends one event's line, without the line break. Times are UTC with milliseconds; a double
// that is not finite is written as null.
void AppendEventLine(std::string& out, engine::UtcTime time, std::string_view name,
                     std::span<const Parameter> parameters);

struct AnalyticsDef {
    std::filesystem::path dataDir;
};

class Analytics : public engine::EngineSystem {
  public:
    // Times come from the engine's calendar clock.
    Analytics(const engine::Engine& engine, AnalyticsDef def);
    ~Analytics() override;
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    void LogEvent(std::string_view name, std::initializer_list<Parameter> parameters);
    void LogEvent(std::string_view name, std::span<const Parameter> parameters);

    // The last events' names, oldest first ("call LogEvent level_end"), at most kJournalLength.
    static constexpr size_t kJournalLength = 256;
    std::vector<std::string> journal() const;
    int64_t eventsWritten() const { return written_; }

  private:
    bool Append(const std::string& line);

    const engine::Engine& engine_;
    AnalyticsDef def_;
    std::filesystem::path path_;  // made once: building a path costs as much as the line
    int fd_ = -1;                 // opened for appending at the first event
    std::string line_;            // reused: an event costs no allocation once it has grown
    std::array<std::string, kJournalLength> journal_;  // a ring, journalNext_ its next slot
    size_t journalNext_ = 0;
    int64_t written_ = 0;
    bool failureLogged_ = false;
};

}  // namespace pkg::analytics
