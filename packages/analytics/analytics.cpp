/*
 * Turns each event into one JSON line and appends it to a file before the call returns. LogEvent
 * notes the name in a ring journal, builds the line in a reused string and hands it to Append,
 * which opens the file when needed and keeps the descriptor for later events. A failed write
 * closes the descriptor, so the next event starts again with an open. An event counts as written
 * only when Append reports the whole line out.
 */
#include "packages/analytics/analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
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

// Writes `value` as exactly `digits` decimal digits ending just before `end`.
void PutDigits(char* end, int value, int digits) {
    // Fills from the right, lowest digit first, so short values get leading zeros: 7 in two digits
    // becomes "07". Digits beyond the width are dropped.
    for (int i = 0; i < digits; ++i, value /= 10) *--end = static_cast<char>('0' + value % 10);
}

// "2026-12-25T06:30:00.125Z", written digit by digit: every event stamps one, and a formatted
// print costs more than the rest of the line.
void AppendUtcTime(std::string& out, engine::UtcTime time) {
    using namespace std::chrono;
    // floor rounds towards the past, so the time of day stays non-negative before 1970 too: one
    // millisecond before the epoch is 1969-12-31 at 23:59:59.999.
    const sys_days day = floor<days>(time);
    const year_month_day date(day);
    const hh_mm_ss<milliseconds> clock(time - day);
    char text[] = "0000-00-00T00:00:00.000Z";
    // Each offset is one past its field, as PutDigits writes backwards: the year fills text[0] to
    // text[3], so its end is 4. The separators in the template are never touched.
    PutDigits(text + 4, static_cast<int>(date.year()), 4);
    PutDigits(text + 7, static_cast<int>(static_cast<unsigned>(date.month())), 2);
    PutDigits(text + 10, static_cast<int>(static_cast<unsigned>(date.day())), 2);
    PutDigits(text + 13, static_cast<int>(clock.hours().count()), 2);
    PutDigits(text + 16, static_cast<int>(clock.minutes().count()), 2);
    PutDigits(text + 19, static_cast<int>(clock.seconds().count()), 2);
    PutDigits(text + 23, static_cast<int>(clock.subseconds().count()), 3);
    out.append(text, sizeof text - 1);
}

void AppendValue(std::string& out, const Parameter::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        engine::json::AppendString(out, *text);
    } else if (const auto* whole = std::get_if<int64_t>(&value)) {
        engine::json::AppendInt(out, *whole);
    } else {
        const double number = std::get<double>(value);
        // JSON has no spelling for infinity or NaN; to_chars would write "inf" or "nan" and make
        // the line unparsable.
        if (!std::isfinite(number)) {
            out += "null";
            return;
        }
        // The shortest form that reads back as the same double needs at most 24 characters, so the
        // result's error code needs no check. 3.0 comes out as "3", like a whole number.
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

// path_ is built from def_, not from the moved-from parameter; this relies on def_ being declared
// before path_ in the class.
Analytics::Analytics(const engine::Engine& engine, AnalyticsDef def)
    : engine_(engine), def_(std::move(def)), path_(AnalyticsFile(def_.dataDir)) {}

Analytics::~Analytics() {
    if (fd_ >= 0) ::close(fd_);
}

void Analytics::LogEvent(std::string_view name, std::initializer_list<Parameter> parameters) {
    LogEvent(name, std::span<const Parameter>(parameters.begin(), parameters.size()));
}

void Analytics::LogEvent(std::string_view name, std::span<const Parameter> parameters) {
    // The oldest entry's string is reused, so a long session's journal allocates nothing.
    std::string& entry = journal_[journalNext_ % kJournalLength];
    // Noted before the write, so the journal also holds events that never reached the file.
    entry.assign("call LogEvent ").append(name);
    ++journalNext_;
    line_.clear();
    AppendEventLine(line_, engine_.utcClock().Now(), name, parameters);
    // The break joins the line before Append, so both go out in the same write.
    line_ += '\n';
    if (Append(line_)) ++written_;
}

std::vector<std::string> Analytics::journal() const {
    std::vector<std::string> inOrder;
    // After 300 events count is 256 and i runs from 44 to 299, starting at slot 44, the oldest
    // entry. Before the ring has filled, i starts at 0.
    const size_t count = std::min<size_t>(journalNext_, kJournalLength);
    for (size_t i = journalNext_ - count; i < journalNext_; ++i)
        inOrder.push_back(journal_[i % kJournalLength]);
    return inOrder;
}

bool Analytics::Append(const std::string& line) {
    std::string problem;
    if (fd_ < 0) {
        problem = engine::NotAPlainFile(path_);
        if (problem.empty()) {
            std::error_code ec;
            // The error code is not looked at: if the folder can't be made, the open below fails
            // and supplies the reason.
            std::filesystem::create_directories(def_.dataDir, ec);
            fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
            if (fd_ < 0) problem = path_.string() + ": " + std::strerror(errno);
        }
    }
    // One write of the whole line: appends of the same file never interleave mid-line, and no
    // buffer stands between the event and the file.
    for (size_t done = 0; fd_ >= 0 && done < line.size();) {
        // A write may take only part of the line; done moves on by that part and the loop sends
        // the rest.
        const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The message is built before close, which may change errno. A write that returns 0
            // sets no errno, so it is reported as a full disk.
            problem = path_.string() + ": " + std::strerror(n < 0 ? errno : ENOSPC);
            // Opened again for the next event: the disk may have room by then.
            ::close(fd_);
            fd_ = -1;
            break;
        }
        done += static_cast<size_t>(n);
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
