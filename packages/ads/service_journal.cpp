/*
 * Searches and prints the journal, taking the text before a line's first space as its name.
 */
#include "packages/ads/service_journal.h"

#include <cstdio>

namespace pkg::ads {
namespace {

std::string_view NameOf(const std::string& text) {
    // Without a space, find gives npos and the whole text is the name. The view points into the
    // line's text, so it must not outlive it.
    return std::string_view(text).substr(0, text.find(' '));
}

}  // namespace

int ServiceJournal::Count(std::string_view name) const {
    int count = 0;
    // The whole name must match: "AdPaid" counts "AdPaid revenue_usd=none" but not a longer name
    // that starts the same.
    for (const JournalLine& line : lines_) count += NameOf(line.text) == name ? 1 : 0;
    return count;
}

std::vector<std::string> ServiceJournal::Names(JournalLine::Kind kind) const {
    std::vector<std::string> out;
    for (const JournalLine& line : lines_)
        if (line.kind == kind) out.emplace_back(NameOf(line.text));
    return out;
}

std::string ServiceJournal::Dump() const {
    std::string out;
    for (const JournalLine& line : lines_) {
        char time[32];
        std::snprintf(time, sizeof time, "%8.3f ", line.time_s);
        out += time;
        out += line.kind == JournalLine::Kind::Call    ? "call  "
               : line.kind == JournalLine::Kind::Event ? "event "
                                                       : "note  ";
        out += line.text;
        out += '\n';
    }
    return out;
}

}  // namespace pkg::ads
