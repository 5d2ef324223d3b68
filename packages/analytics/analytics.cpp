#include "packages/analytics/analytics.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/json/json_text.h"
#include "engine/log/log.h"
#include "engine/prefs/plain_file.h"

namespace pkg::analytics {

namespace {

// "2026-12-25T06:30:00.125Z"
void AppendUtcTime(std::string& out, engine::UtcTime time) {
    using namespace std::chrono;
    const sys_days day = floor<days>(time);
    const year_month_day date(day);
    const hh_mm_ss<milliseconds> clock(time - day);
    char buffer[32];
    const int length = std::snprintf(
        buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
        static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    out.append(buffer, static_cast<size_t>(length));
}

void AppendValue(std::string& out, const Parameter::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        engine::json::AppendString(out, *text);
    } else if (const auto* whole = std::get_if<int64_t>(&value)) {
        engine::json::AppendInt(out, *whole);
    } else {
        const double number = std::get<double>(value);
        if (!std::isfinite(number)) {
            out += "null";
            return;
        }
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
        out.append(buffer, end);
    }
}

}  // namespace

std::filesystem::path AnalyticsFile(const std::filesystem::path& dataDir) {
    return dataDir / "analytics.jsonl";
}

void AppendEventLine(std::string& out, engine::UtcTime time, std::string_view name,
                     std::span<const Parameter> parameters) {
    out += "{\"time\":\"";
    AppendUtcTime(out, time);
    out += "\",\"name\":";
    engine::json::AppendString(out, name);
    out += ",\"parameters\":{";
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0) out += ',';
        engine::json::AppendString(out, parameters[i].name());
        out += ':';
        AppendValue(out, parameters[i].value());
    }
    out += "}}";
}

Analytics::Analytics(const engine::Engine& engine, AnalyticsDef def)
    : engine_(engine), def_(std::move(def)) {}

Analytics::~Analytics() {
    if (file_) std::fclose(file_);
}

void Analytics::LogEvent(std::string_view name, std::initializer_list<Parameter> parameters) {
    LogEvent(name, std::span<const Parameter>(parameters.begin(), parameters.size()));
}

void Analytics::LogEvent(std::string_view name, std::span<const Parameter> parameters) {
    if (journal_.size() == kJournalLength) journal_.pop_front();
    journal_.push_back("call LogEvent " + std::string(name));
    line_.clear();
    AppendEventLine(line_, engine_.utcClock().Now(), name, parameters);
    line_ += '\n';
    if (Append(line_)) ++written_;
}

bool Analytics::Append(const std::string& line) {
    const std::filesystem::path path = AnalyticsFile(def_.dataDir);
    std::string problem;
    if (!file_) {
        problem = engine::NotAPlainFile(path);
        if (problem.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(def_.dataDir, ec);
            file_ = std::fopen(path.c_str(), "ab");
            if (!file_) problem = path.string() + ": " + std::strerror(errno);
        }
    }
    if (file_ && (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
                  std::fflush(file_) != 0)) {
        problem = path.string() + ": " + std::strerror(errno);
        // Opened again for the next event: the disk may have room by then.
        std::fclose(file_);
        file_ = nullptr;
    }
    if (problem.empty()) return true;
    if (!failureLogged_) {
        engine::log::Warn("analytics",
                          "events not written: " + problem + " (said once; the game goes on)");
        failureLogged_ = true;
    }
    return false;
}

}  // namespace pkg::analytics
