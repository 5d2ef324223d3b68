#pragma once
// ServiceJournal: what one simulated service was asked and what it answered, in order, with the
// unscaled time of each line. Tests read it to see calls and events without hooking the service.
//
//     1.250 call  ShowInterstitial placement=LevelEnd
//     1.250 event InterstitialAdOpened Kestrel Ads

#include <string>
#include <string_view>
#include <vector>

namespace pkg::ads {

struct JournalLine {
    enum class Kind { Call, Event, Note };  // Note: the service's own doings (a retry, an expiry)
    double time_s = 0;
    Kind kind = Kind::Call;
    std::string text;  // the call's or event's name, then its details after a space
};

class ServiceJournal {
  public:
    void Call(double time_s, std::string text) {
        Add(time_s, JournalLine::Kind::Call, std::move(text));
    }
    void Event(double time_s, std::string text) {
        Add(time_s, JournalLine::Kind::Event, std::move(text));
    }
    void Note(double time_s, std::string text) {
        Add(time_s, JournalLine::Kind::Note, std::move(text));
    }

    const std::vector<JournalLine>& lines() const { return lines_; }
    // The names (the text before the first space) of the calls or events, in order.
    std::vector<std::string> CallNames() const { return Names(JournalLine::Kind::Call); }
    std::vector<std::string> EventNames() const { return Names(JournalLine::Kind::Event); }
    std::vector<std::string> NoteNames() const { return Names(JournalLine::Kind::Note); }
    // How many lines of any kind carry this name.
    int Count(std::string_view name) const;
    // The whole journal, one line each as above.
    std::string Dump() const;

  private:
    void Add(double time_s, JournalLine::Kind kind, std::string text) {
        lines_.push_back({time_s, kind, std::move(text)});
    }
    std::vector<std::string> Names(JournalLine::Kind kind) const;

    std::vector<JournalLine> lines_;
};

}  // namespace pkg::ads
