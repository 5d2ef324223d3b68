/*
 * Converts input tracks between their text form and InputTrack, and reads and writes them as
 * files. Reading goes through a TrackParser, which splits the text into lines and the lines into
 * words, then hands the words to the handler for a header, a key or a mouse event; the first error
 * throws and ends the parse. Writing builds the whole text in memory first. The two directions
 * share the magic word and version, so a change to the format has to be made in both.
 */
#include "engine/platform/input_track.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/log/log.h"

namespace engine::platform {
namespace {

constexpr std::string_view kMagic = "parking-input-track";
constexpr int kVersion = 1;

// Splits at runs of spaces and tabs, so "32  key down W" gives four words and a blank line none.
// The words are views into the line and are valid only as long as the parsed text is.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Accepts a word only if the number fills it completely: from_chars stops at the x of "12x", so
// end falls short and the result is empty. A value too large for T is refused as well.
template <class T>
std::optional<T> Number(std::string_view word) {
    T value{};
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// One file's lines, read in order; every error names the file and the line.
class TrackParser {
  public:
    // Good for one Parse: the line count, last frame and track build up in the members, and the
    // track is moved out at the end.
    explicit TrackParser(std::string source) : source_(std::move(source)) {}

    InputTrack Parse(std::string_view text) {
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(start, end - start);
            // Drops the carriage return of Windows line endings, which would otherwise stick to
            // the last word and spoil a key name or number.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            ++line_;
            Line(line);
            start = end + 1;
        }
        if (!versionSeen_) Fail("no \"parking-input-track 1\" line: not an input track");
        return std::move(track_);
    }

  private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw InputTrackError(source_ + ":" + std::to_string(line_) + ": " + what);
    }

    void Line(std::string_view line) {
        const std::vector<std::string_view> w = Words(line);
        // A # counts as a comment only at the start of the first word; later in a line it is
        // ordinary text.
        if (w.empty() || w[0][0] == '#') return;
        if (!versionSeen_) return Version(w);
        if (w[0] == "level") return Level(w);
        if (w[0] == "window") return Window(w);
        Event(w);
    }

    void Version(const std::vector<std::string_view>& w) {
        if (w[0] != kMagic)
            Fail("expected \"parking-input-track 1\" first, found \"" + std::string(w[0]) + "\"");
        // An empty optional is unequal to any number, so a word that isn't a number fails here
        // too.
        if (w.size() != 2 || Number<int>(w[1]) != kVersion)
            Fail("this game reads input track version 1");
        versionSeen_ = true;
    }

    void Header(std::string_view name) const {
        // Events are never taken back out, so an empty list means that the headers are still open.
        if (!track_.events.empty()) Fail(std::string(name) + " comes after the first event");
    }

    void Level(const std::vector<std::string_view>& w) {
        Header("level");
        if (w.size() != 2) Fail("level: expected one word, e.g. \"level easy:0\"");
        track_.level = std::string(w[1]);
    }

    void Window(const std::vector<std::string_view>& w) {
        Header("window");
        const auto width = w.size() == 3 ? Number<int>(w[1]) : std::nullopt;
        const auto height = w.size() == 3 ? Number<int>(w[2]) : std::nullopt;
        if (!width || !height || *width <= 0 || *height <= 0)
            Fail("window: expected a width and a height in pixels, e.g. \"window 1280 720\"");
        track_.window_px = {*width, *height};
    }

    void Event(const std::vector<std::string_view>& w) {
        TrackEvent event;
        event.line = line_;
        const auto frame = Number<int64_t>(w[0]);
        if (!frame || *frame < 0)
            Fail("expected a frame number (0 or more) or a header, found \"" + std::string(w[0]) +
                 "\"");
        // Equal frames are fine, since several events can arrive in one frame. The player relies
        // on this order: it stops at the first event that is still to come.
        if (*frame < lastFrame_)
            Fail("frame " + std::to_string(*frame) + " comes after frame " +
                 std::to_string(lastFrame_));
        event.frame = lastFrame_ = *frame;
        if (w.size() < 2) Fail("frame " + std::to_string(*frame) + ": expected key or mouse");
        if (w[1] == "key")
            event.key = Key(w);
        else if (w[1] == "mouse")
            event.mouse = Mouse(w);
        else
            Fail("expected key or mouse, found \"" + std::string(w[1]) + "\"");
        track_.events.push_back(std::move(event));
    }

    bool Down(std::string_view word) const {
        if (word == "down") return true;
        if (word == "up") return false;
        Fail("expected down or up, found \"" + std::string(word) + "\"");
    }

    TrackKey Key(const std::vector<std::string_view>& w) const {
        if (w.size() != 4) Fail("key: expected \"<frame> key down|up <key name>\"");
        const auto key = input::KeyFromName(w[3]);
        if (!key) Fail("key: no key is named \"" + std::string(w[3]) + "\"");
        return {*key, Down(w[2])};
    }

    TrackMouse Mouse(const std::vector<std::string_view>& w) const {
        TrackMouse mouse;
        if (w.size() < 3) Fail("mouse: expected down, up or move");
        // Down() throws for a word that is neither down nor up, so it is asked only once move is
        // ruled out.
        mouse.phase = w[2] == "move" ? PointerPhase::Move
                                     : (Down(w[2]) ? PointerPhase::Down : PointerPhase::Up);
        // Words() split the path at its spaces, so the rest of the line is joined again: "Hud/Big"
        // and "Gas" become "Hud/Big Gas". With no word after "button" the line falls through to
        // the error below.
        if (w.size() >= 5 && w[3] == "button") {
            for (size_t i = 4; i < w.size(); ++i)  // an object name may hold a space
                mouse.button.append(i > 4 ? " " : "").append(w[i]);
            return mouse;
        }
        if (w.size() != 6 || w[3] != "at" || !Number<float>(w[4]) || !Number<float>(w[5]))
            Fail("mouse: expected \"button <path>\" or \"at <x> <y>\" (fractions of the window)");
        mouse.at = {Number<float>(w[4]).value_or(0.0f), Number<float>(w[5]).value_or(0.0f)};
        // Written as a negated "inside" test because from_chars also reads "nan", and every
        // comparison with NaN is false; testing for "outside" would let it through.
        if (!(mouse.at.x >= 0 && mouse.at.x <= 1 && mouse.at.y >= 0 && mouse.at.y <= 1))
            Fail("mouse: at " + std::string(w[4]) + " " + std::string(w[5]) +
                 " is outside the window (0..1)");
        return mouse;
    }

    std::string source_;
    int line_ = 0;
    bool versionSeen_ = false;
    int64_t lastFrame_ = 0;
    InputTrack track_;
};

const char* PhaseWord(PointerPhase phase) {
    switch (phase) {
        case PointerPhase::Down:
            return "down";
        case PointerPhase::Up:
            return "up";
        case PointerPhase::Move:
            return "move";
    }
    return "move";
}

}  // namespace

// `source` only labels errors; no file is opened here.
InputTrack ParseInputTrack(std::string_view text, const std::string& source) {
    return TrackParser(source).Parse(text);
}

InputTrack ReadInputTrack(const std::filesystem::path& file) {
    // Binary keeps the bytes as they are, and Parse deals with the line endings. An empty file can
    // be opened, so it fails later for want of the version line.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw InputTrackError(file.string() + ": can't read the input track");
    std::stringstream text;
    text << in.rdbuf();
    return ParseInputTrack(text.str(), file.string());
}

std::string FormatInputTrack(const InputTrack& track) {
    std::string out;
    // Has to come first, because the parser takes nothing but comments and blank lines before it.
    out.append(kMagic).append(" ").append(std::to_string(kVersion)).append("\n");
    if (!track.level.empty()) out.append("level ").append(track.level).append("\n");
    if (track.window_px.x > 0)
        out.append("window ")
            .append(std::to_string(track.window_px.x))
            .append(" ")
            .append(std::to_string(track.window_px.y))
            .append("\n");
    for (const TrackEvent& e : track.events) {
        out.append(std::to_string(e.frame));
        // The frame number is already out, so each branch adds the rest of the line, starting with
        // a space.
        if (e.key) {
            out.append(e.key->down ? " key down " : " key up ").append(input::KeyName(e.key->key));
        } else if (e.mouse) {
            out.append(" mouse ").append(PhaseWord(e.mouse->phase));
            // A path wins over the place: the recorder fills in `at` even for events on a button,
            // and it is left out here.
            if (!e.mouse->button.empty()) {
                out.append(" button ").append(e.mouse->button);
            } else {
                // Four decimals: a tenth of a pixel across a 4K window.
                char at[48];
                std::snprintf(at, sizeof at, " at %.4f %.4f", static_cast<double>(e.mouse->at.x),
                              static_cast<double>(e.mouse->at.y));
                out.append(at);
            }
        }
        out.append("\n");
    }
    return out;
}

bool WriteInputTrack(const InputTrack& track, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << FormatInputTrack(track);
    // Closing flushes the buffer, so a full disk shows up in the stream state before the test. A
    // failed open leaves the same state set, which lets one check cover both.
    out.close();
    if (!out) {
        log::Error("input", "can't write the input track " + file.string());
        return false;
    }
    log::Info("input", "input track written to " + file.string() + " (" +
                           std::to_string(track.events.size()) + " events)");
    return true;
}

}  // namespace engine::platform
