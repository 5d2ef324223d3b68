#include "packages/ads/ad_settings.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace pkg::ads {
namespace {

std::string ShortNumber(double value) {
    char buffer[32];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, end.ptr);
}

// A JSON value with the file and member path its complaints name.
class Member {
  public:
    Member(const nlohmann::json& value, std::string path, const std::string& file)
        : value_(value), path_(std::move(path)), file_(file) {}

    [[noreturn]] void Fail(const std::string& problem) const {
        throw AdSettingsError(file_ + ": " + path_ + ": " + problem);
    }

    // An object whose members are all among `known`; calls `read` for each present one.
    template <class F>
    void ForEachKnown(std::initializer_list<std::string_view> known, F&& read) const {
        if (!value_.is_object()) Fail("expected object");
        for (const auto& [name, value] : value_.items()) {
            bool isKnown = false;
            for (std::string_view k : known) isKnown = isKnown || k == name;
            const Member member(value, path_ + "." + name, file_);
            if (!isKnown) member.Fail("unknown field");
            if (!value.is_null()) read(std::string_view(name), member);
        }
    }

    double Number(double min, double max) const {
        if (!value_.is_number()) Fail("expected number");
        const double v = value_.get<double>();
        if (!std::isfinite(v) || v < min || v > max)
            Fail(ShortNumber(v) + " is outside " + ShortNumber(min) + ".." + ShortNumber(max));
        return v;
    }
    int64_t Whole(int64_t min, int64_t max) const {
        if (!value_.is_number_integer()) Fail("expected whole number");
        if (value_.is_number_unsigned() && value_.get<uint64_t>() > static_cast<uint64_t>(max))
            Fail(std::to_string(value_.get<uint64_t>()) + " is above " + std::to_string(max));
        const int64_t v = value_.get<int64_t>();
        if (v < min || v > max)
            Fail(std::to_string(v) + " is outside " + std::to_string(min) + ".." +
                 std::to_string(max));
        return v;
    }
    bool Bool() const {
        if (!value_.is_boolean()) Fail("expected boolean");
        return value_.get<bool>();
    }
    std::string Text() const {
        if (!value_.is_string() || value_.get<std::string>().empty())
            Fail("expected non-empty string");
        return value_.get<std::string>();
    }
    // [low, high] with min <= low <= high <= max.
    void Range(double min, double max, double& low, double& high) const {
        if (!value_.is_array() || value_.size() != 2) Fail("expected [low, high]");
        const double a = At(0).Number(min, max);
        const double b = At(1).Number(min, max);
        if (a > b) Fail("low " + ShortNumber(a) + " is above high " + ShortNumber(b));
        low = a;
        high = b;
    }
    glm::vec3 Colour() const {
        if (!value_.is_array() || value_.size() != 3) Fail("expected 3 numbers in 0..1");
        return {static_cast<float>(At(0).Number(0, 1)), static_cast<float>(At(1).Number(0, 1)),
                static_cast<float>(At(2).Number(0, 1))};
    }
    std::vector<std::string> TextList() const {
        if (!value_.is_array() || value_.empty()) Fail("expected a non-empty array of strings");
        std::vector<std::string> out;
        for (size_t i = 0; i < value_.size(); ++i) out.push_back(At(i).Text());
        return out;
    }
    size_t Count() const {
        if (!value_.is_array()) Fail("expected array");
        return value_.size();
    }
    Member At(size_t i) const {
        return Member(value_[i], path_ + "[" + std::to_string(i) + "]", file_);
    }

  private:
    const nlohmann::json& value_;
    std::string path_;
    const std::string& file_;
};

constexpr double kLongest_ms = 60'000;    // a load slower than a minute is a typo
constexpr double kLongest_s = 24 * 3600;  // expiries of a day at most
constexpr double kMostRevenue_usd = 100;

NetworkSettings ReadNetwork(const Member& m) {
    NetworkSettings n;
    n.creatives.clear();
    m.ForEachKnown({"name", "instance", "colour", "fillRate", "latency_ms", "loadFailureRate",
                    "revenue_usd", "noRevenueShare", "creatives"},
                   [&](std::string_view name, const Member& v) {
                       if (name == "name")
                           n.name = v.Text();
                       else if (name == "instance")
                           n.instanceName = v.Text();
                       else if (name == "colour")
                           n.colour = v.Colour();
                       else if (name == "fillRate")
                           n.fillRate = v.Number(0, 1);
                       else if (name == "latency_ms")
                           v.Range(0, kLongest_ms, n.latencyMin_ms, n.latencyMax_ms);
                       else if (name == "loadFailureRate")
                           n.loadFailureRate = v.Number(0, 1);
                       else if (name == "revenue_usd")
                           v.Range(0, kMostRevenue_usd, n.revenueMin_usd, n.revenueMax_usd);
                       else if (name == "noRevenueShare")
                           n.noRevenueShare = v.Number(0, 1);
                       else
                           n.creatives = v.TextList();
                   });
    if (n.creatives.empty()) n.creatives = NetworkSettings{}.creatives;
    return n;
}

AdvertTiming ReadTiming(const Member& m, AdvertTiming t) {
    m.ForEachKnown({"length_s", "closeAfter_s", "expiry_s"},
                   [&](std::string_view name, const Member& v) {
                       if (name == "length_s")
                           t.length_s = v.Number(0, 600);
                       else if (name == "closeAfter_s")
                           t.closeAfter_s = v.Number(0, 600);
                       else
                           t.expiry_s = v.Number(1, kLongest_s);
                   });
    if (t.closeAfter_s > t.length_s)
        m.Fail("closeAfter_s " + ShortNumber(t.closeAfter_s) + " is past length_s " +
               ShortNumber(t.length_s));
    return t;
}

void ReadMediation(const Member& m, AdSettings& s) {
    m.ForEachKnown(
        {"appKey", "initLatency_ms", "units", "rewardedRetry_s", "networks"},
        [&](std::string_view name, const Member& v) {
            if (name == "appKey")
                s.mediationAppKey = v.Text();
            else if (name == "initLatency_ms")
                s.mediationInitLatency_ms = v.Number(0, kLongest_ms);
            else if (name == "rewardedRetry_s")
                v.Range(0.1, kLongest_s, s.rewardedRetryMin_s, s.rewardedRetryMax_s);
            else if (name == "units") {
                v.ForEachKnown(
                    {"banner", "rectangle", "interstitial", "cpInterstitial", "rewarded"},
                    [&](std::string_view unit, const Member& u) {
                        MediationUnits& units = s.units;
                        std::string& slot = unit == "banner"           ? units.banner
                                            : unit == "rectangle"      ? units.rectangle
                                            : unit == "interstitial"   ? units.interstitial
                                            : unit == "cpInterstitial" ? units.cpInterstitial
                                                                       : units.rewarded;
                        slot = u.Text();
                    });
            } else {
                if (v.Count() == 0) v.Fail("expected at least one network");
                s.networks.clear();
                for (size_t i = 0; i < v.Count(); ++i) s.networks.push_back(ReadNetwork(v.At(i)));
            }
        });
}

void ReadMobileAds(const Member& m, MobileAdsSettings& s) {
    m.ForEachKnown(
        {"applicationId", "bannerUnitId", "appOpenStartUnitId", "appOpenBackgroundUnitId",
         "appOpenTestMode", "appOpenStartWindow_s", "initLatency_ms", "network"},
        [&](std::string_view name, const Member& v) {
            if (name == "applicationId")
                s.applicationId = v.Text();
            else if (name == "bannerUnitId")
                s.bannerUnitId = v.Text();
            else if (name == "appOpenStartUnitId")
                s.appOpenStartUnitId = v.Text();
            else if (name == "appOpenBackgroundUnitId")
                s.appOpenBackgroundUnitId = v.Text();
            else if (name == "appOpenTestMode")
                s.appOpenTestMode = v.Bool();
            else if (name == "appOpenStartWindow_s")
                s.appOpenStartWindow_s = static_cast<int32_t>(v.Whole(0, 3600));
            else if (name == "initLatency_ms")
                s.initLatency_ms = v.Number(0, kLongest_ms);
            else
                s.network = ReadNetwork(v);
        });
}

}  // namespace

AdSettings ParseAdSettings(const nlohmann::json& section, const std::string& file) {
    AdSettings s;
    const Member root(section, "ads", file);
    root.ForEachKnown(
        {"seed", "debugLogs", "interCount", "autoViewer", "mediation", "mobileAds", "adverts"},
        [&](std::string_view name, const Member& v) {
            if (name == "seed")
                s.seed = static_cast<uint64_t>(v.Whole(0, INT64_MAX));
            else if (name == "debugLogs")
                s.debugLogs = v.Bool();
            else if (name == "interCount")
                s.interCount = static_cast<int32_t>(v.Whole(0, 1'000'000));
            else if (name == "autoViewer") {
                const std::string mode = v.Text();
                if (mode == ToString(AutoViewer::WatchToEnd))
                    s.autoViewer = AutoViewer::WatchToEnd;
                else if (mode == ToString(AutoViewer::CloseAtFirstMoment))
                    s.autoViewer = AutoViewer::CloseAtFirstMoment;
                else
                    v.Fail("\"" + mode + "\" is not \"watch_to_end\" or \"close_at_first_moment\"");
            } else if (name == "mediation")
                ReadMediation(v, s);
            else if (name == "mobileAds")
                ReadMobileAds(v, s.mobileAds);
            else {
                v.ForEachKnown({"interstitial", "rewarded", "appOpen"},
                               [&](std::string_view kind, const Member& t) {
                                   AdvertTiming& slot = kind == "interstitial" ? s.interstitial
                                                        : kind == "rewarded"   ? s.rewarded
                                                                               : s.appOpen;
                                   slot = ReadTiming(t, slot);
                               });
            }
        });
    return s;
}

std::string_view ToString(AutoViewer viewer) {
    return viewer == AutoViewer::WatchToEnd ? "watch_to_end" : "close_at_first_moment";
}

}  // namespace pkg::ads
