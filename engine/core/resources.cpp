/*
 * Keeps assets in one vector sorted by natural path order, where path and type together form the
 * key, so one path can hold assets of several types. Registering does the sorting, which lets a
 * folder lookup return its matches in order from a plain front-to-back scan.
 */
#include "engine/core/resources.h"

#include <algorithm>
#include <cctype>

namespace engine {

bool Resources::NaturalLess(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t ie = i, je = j;
            while (ie < a.size() && std::isdigit(static_cast<unsigned char>(a[ie]))) ++ie;
            while (je < b.size() && std::isdigit(static_cast<unsigned char>(b[je]))) ++je;
            std::string_view na = a.substr(i, ie - i), nb = b.substr(j, je - j);
            while (na.size() > 1 && na[0] == '0') na.remove_prefix(1);
            while (nb.size() > 1 && nb[0] == '0') nb.remove_prefix(1);
            // With leading zeros gone, the longer run is the larger number, so runs of any length
            // compare without overflowing an integer: "car2" against "car10" is one digit against
            // two, and car2 comes first.
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = ie;
            j = je;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // One string has run out, and the one with less left comes first. "a01" and "a1" both have
    // nothing left, so they tie.
    return a.size() - i < b.size() - j;
}

void Resources::RegisterAny(std::string path, std::type_index type, std::any asset) {
    auto same = std::find_if(entries_.begin(), entries_.end(),
                             [&](const Entry& e) { return e.path == path && e.type == type; });
    if (same != entries_.end()) {
        same->asset = std::move(asset);
        return;
    }
    auto at = std::upper_bound(entries_.begin(), entries_.end(), path,
                               [](const std::string& p, const Entry& e) { return NaturalLess(p, e.path); });
    entries_.insert(at, Entry{std::move(path), type, std::move(asset)});
}

const Resources::Entry* Resources::Find(std::string_view path, std::type_index type) const {
    for (const Entry& e : entries_)
        if (e.path == path && e.type == type) return &e;
    return nullptr;
}

static bool IsUnder(std::string_view path, std::string_view folder) {
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    if (folder.empty()) return true;
    // The slash must follow the prefix directly: "Shop" takes in "Shop/car0" but neither
    // "Shopping/car0" nor "Shop" itself.
    return path.size() > folder.size() && path.substr(0, folder.size()) == folder && path[folder.size()] == '/';
}

// The pointers lead into entries_, so they hold only until the next Register or Clear.
std::vector<const Resources::Entry*> Resources::Under(std::string_view folder, std::type_index type) const {
    std::vector<const Entry*> out;
    for (const Entry& e : entries_)
        if (e.type == type && IsUnder(e.path, folder)) out.push_back(&e);
    return out;
}

// A path registered under two types is listed twice.
std::vector<std::string> Resources::PathsUnder(std::string_view folder) const {
    std::vector<std::string> out;
    for (const Entry& e : entries_)
        if (IsUnder(e.path, folder)) out.push_back(e.path);
    return out;
}

bool Resources::Contains(std::string_view path) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.path == path; });
}

}  // namespace engine
