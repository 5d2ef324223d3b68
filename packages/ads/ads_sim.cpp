/*
 * Measures the simulated advert services by driving them on a clock that jumps from one due
 * outcome to the next. RunAdsSim builds one SimWorld, waits until both services are initialised,
 * then runs the four kinds in turn on that same world, so clock, journals and frame budget carry
 * over between stages. Each stage shows what filled and writes into its own AdKindReport.
 * Latencies are parsed from the text of the services' journals, so the wording of those lines
 * matters here.
 */
#include "packages/ads/ads_sim.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "engine/core/engine.h"
#include "packages/ads/advert_screen.h"
#include "packages/ads/mediation_service.h"
#include "packages/ads/mobile_ads_service.h"
#include "packages/ads/service_host.h"

namespace pkg::ads {
namespace {

constexpr double kAdvertStep_s = 0.1;     // frames while an advert counts down
constexpr long kMostFrames = 20'000'000;  // a run that would not end is cut here

// The engine and services of one simulation, and its stepping.
class SimWorld {
  public:
    explicit SimWorld(const AdSettings& settings)
        : host_(engine_.AddSystem(std::make_unique<ServiceHost>(engine_))),
          screen_(engine_.AddSystem(std::make_unique<AdvertScreen>(engine_, ScreenDef(settings)))),
          mediation(host_, settings, &screen_),
          mobileAds(host_, settings, &screen_) {}

    // Steps the clock until `done` holds: straight to the next due outcome, or in short frames
    // while an advert is up.
    void Until(const std::function<bool()>& done) {
        // The condition is tested before each step, so one that already holds costs no frame. The
        // frame count covers the whole run, not one call: once it reaches the limit, every later
        // call returns at once, whether or not its condition holds.
        while (!done() && frames_ < kMostFrames) {
            ++frames_;
            if (screen_.IsShowing()) {
                engine_.Frame(kAdvertStep_s);
                continue;
            }
            // Posted answers first: a jump to the next timed outcome would skip past them.
            const double wait =
                engine_.mainThread().PendingCount() > 0 ? 0.0 : host_.NextDue_s() - host_.Now_s();
            // An outcome already overdue gives a negative wait, which is clamped because time
            // cannot step back. With the clock at 12.0 and the next outcome at 12.4, this is one
            // frame of 0.4 s followed by the empty one below.
            engine_.Frame(std::max(wait, 0.0));
            if (wait > 0) engine_.Frame(0.0);  // the host posts what fell due at the frame's start
        }
    }

    // Nothing posted waits for a frame.
    bool Settled() { return engine_.mainThread().PendingCount() == 0; }

  private:
    // Static because the constructor calls it while the members are still being built.
    static AdvertScreenDef ScreenDef(const AdSettings& settings) {
        AdvertScreenDef def;
        def.autoViewer = settings.autoViewer;
        def.logAdverts = false;  // hundreds of adverts: the report says what happened
        return def;
    }
    // Declaration order matters from here on: the engine must exist before the host and screen are
    // added to it, and both before the services that take them. Destruction runs backwards, so the
    // lifetime goes first and the engine last.
    engine::Engine engine_;
    ServiceHost& host_;
    AdvertScreen& screen_;
    long frames_ = 0;

  public:
    MediationService mediation;
    MobileAdsService mobileAds;
    Lifetime lifetime;
};

// The "latency_ms=" figure of the journal lines whose names are among `names`.
std::vector<double> Latencies(const ServiceJournal& journal,
                              std::initializer_list<std::string_view> names) {
    std::vector<double> out;
    for (const JournalLine& line : journal.lines()) {
        // The whole first word is compared, not a prefix, so an event whose name merely begins
        // like a wanted one is left out.
        const std::string_view name = std::string_view(line.text).substr(0, line.text.find(' '));
        const size_t at = line.text.find("latency_ms=");
        if (at == std::string::npos || std::find(names.begin(), names.end(), name) == names.end())
            continue;
        // Skips the 11 characters of "latency_ms="; strtod then stops at the first character that
        // is not part of the number, so further fields may follow.
        out.push_back(std::strtod(line.text.c_str() + at + 11, nullptr));
    }
    return out;
}

void Interstitials(SimWorld& w, AdKindReport& r, int requests) {
    MediationEvents& e = w.mediation.events();
    int outcomes = 0;
    bool closed = false;
    e.interstitialReady.Subscribe(w.lifetime, [&](const AdInfo&) {
        ++outcomes;
        ++r.filled;
    });
    e.interstitialLoadFailed.Subscribe(w.lifetime, [&](const AdError& error) {
        ++outcomes;
        r.failedWithError += error.code == error_code::kLoadFailed ? 1 : 0;
    });
    e.interstitialOpened.Subscribe(w.lifetime, [&](const AdInfo&) { ++r.shown; });
    e.interstitialClosed.Subscribe(w.lifetime, [&](const AdInfo&) { closed = true; });
    for (int i = 0; i < requests; ++i) {
        // Ties the wait to this round's load: with 7 outcomes so far it ends at the eighth,
        // whether that is a fill or a failure.
        const int before = outcomes;
        w.mediation.LoadInterstitial();
        ++r.loads;
        w.Until([&] { return outcomes > before; });
        if (!w.mediation.IsInterstitialReady()) continue;
        // Must be reset before the show, since it still holds true from the previous round and the
        // wait would end at once.
        closed = false;
        w.mediation.ShowInterstitial("Simulation");
        w.Until([&] { return closed; });
    }
    r.latencies_ms =
        Latencies(w.mediation.journal(), {"InterstitialAdReady", "InterstitialAdLoadFailed"});
}

void RewardedVideos(SimWorld& w, AdKindReport& r, int requests) {
    MediationEvents& e = w.mediation.events();
    bool closed = false;
    e.rewardedOpened.Subscribe(w.lifetime, [&](const AdInfo&) { ++r.shown; });
    e.rewarded.Subscribe(w.lifetime, [&](const Placement&, const AdInfo&) { ++r.rewarded; });
    e.rewardedClosed.Subscribe(w.lifetime, [&](const AdInfo&) { closed = true; });
    const ServiceJournal& journal = w.mediation.journal();
    // The service loads by itself; the simulation watches its first `requests` loads and shows
    // every one that filled.
    const auto loads = [&] {
        return journal.Count("RewardedVideoLoaded") + journal.Count("RewardedVideoLoadFailed");
    };
    for (;;) {
        // A failed load alone does not end this wait; the service's retries go on until a video is
        // available or enough loads are in the journal. With three requests, a failed third load
        // ends the loop below, while a filled third is still shown because the count is not past
        // three.
        w.Until([&] { return w.mediation.IsRewardedVideoAvailable() || loads() >= requests; });
        w.Until([&] { return w.Settled(); });  // the availability may be on its way
        // The loaded video is the latest load: past the counted ones, the run is over.
        if (!w.mediation.IsRewardedVideoAvailable() || loads() > requests) break;
        closed = false;
        w.mediation.ShowRewardedVideo("Simulation");
        w.Until([&] { return closed; });
    }
    std::vector<double> all =
        Latencies(journal, {"RewardedVideoLoaded", "RewardedVideoLoadFailed"});
    // Drops loads the service started beyond the requested ones. The minimum keeps resize from
    // padding with zeros when the run was cut short, and r.loads then tells how many really
    // happened.
    all.resize(std::min<size_t>(all.size(), static_cast<size_t>(requests)));
    r.latencies_ms = all;
    r.loads = static_cast<int>(all.size());
    int seen = 0;
    // Fills and errors are counted from the journal with the same cut as the latencies, so all
    // three describe the same loads. The text "code=510" stands for error_code::kLoadFailed and
    // must change with it.
    for (const JournalLine& line : journal.lines()) {
        const bool loaded = line.text.starts_with("RewardedVideoLoaded ");
        const bool failed = line.text.starts_with("RewardedVideoLoadFailed ");
        if (!loaded && !failed) continue;
        if (++seen > requests) break;
        r.filled += loaded ? 1 : 0;
        r.failedWithError += failed && line.text.find("code=510") != std::string::npos ? 1 : 0;
    }
}

void Banners(SimWorld& w, AdKindReport& r, int requests) {
    MediationEvents& e = w.mediation.events();
    int outcomes = 0;
    bool loaded = false;
    e.bannerLoaded.Subscribe(w.lifetime, [&](const AdInfo&) {
        ++outcomes;
        ++r.filled;
        loaded = true;
    });
    e.bannerLoadFailed.Subscribe(w.lifetime, [&](const AdError& error) {
        ++outcomes;
        r.failedWithError += error.code == error_code::kLoadFailed ? 1 : 0;
    });
    for (int i = 0; i < requests; ++i) {
        const int before = outcomes;
        // Outcomes also count failures, so this flag alone tells whether the current round filled;
        // left set, it would carry an earlier fill into a failed round.
        loaded = false;
        w.mediation.LoadBanner();
        ++r.loads;
        w.Until([&] { return outcomes > before; });
        if (!loaded) continue;
        w.mediation.DisplayBanner();
        // Counted at the call, not from an event as for the other kinds. A banner has no close to
        // wait for; destroying it ends the round.
        ++r.shown;
        w.Until([] { return true; });
        w.mediation.DestroyBanner();
    }
    r.latencies_ms = Latencies(w.mediation.journal(), {"BannerAdLoaded", "BannerAdLoadFailed"});
}

void AppOpenAdverts(SimWorld& w, const AdSettings& settings, AdKindReport& r, int requests) {
    const std::string unit = settings.mobileAds.appOpenTestMode
                                 ? std::string(MobileAdsService::kAppOpenTestUnitId)
                                 : settings.mobileAds.appOpenStartUnitId;
    for (int i = 0; i < requests; ++i) {
        bool answered = false, dismissed = false;
        // Each load answers through its own callback, and the advert object carries its own
        // events. This pointer holds the advert until it is dismissed; a load without an advert
        // leaves it null and the round ends early.
        std::shared_ptr<AppOpenAd> ad;
        w.mobileAds.LoadAppOpenAd(
            unit, {}, w.lifetime,
            [&](std::shared_ptr<AppOpenAd> loaded, std::optional<AdError> error) {
                answered = true;
                ad = std::move(loaded);
                r.failedWithError += error && error->code == error_code::kLoadFailed ? 1 : 0;
            });
        ++r.loads;
        w.Until([&] { return answered; });
        if (!ad) continue;
        ++r.filled;
        ad->presented.Subscribe(w.lifetime, [&] { ++r.shown; });
        // App-open revenue arrives here, not through the mediation's impression event. An
        // impression without revenue adds 0 but still counts as shown.
        ad->paid.Subscribe(w.lifetime, [&](const ImpressionData& paid) {
            r.revenue_usd += paid.revenue_usd.value_or(0);
        });
        ad->dismissed.Subscribe(w.lifetime, [&] { dismissed = true; });
        ad->Show();
        w.Until([&] { return dismissed; });
    }
    r.latencies_ms = Latencies(w.mobileAds.journal(), {"AppOpenAdLoaded", "AppOpenAdLoadFailed"});
}

}  // namespace

// Sorts a copy, as latencies_ms stays in load order. Three values 200, 540, 900 give the middle
// one, 540; four values 200, 500, 580, 900 give (500 + 580) / 2 = 540. No loads give 0.
double AdKindReport::MedianLatency_ms() const {
    if (latencies_ms.empty()) return 0;
    std::vector<double> sorted = latencies_ms;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

AdsSimReport RunAdsSim(const AdSettings& settings, int requests) {
    SimWorld w(settings);
    w.mediation.Init(settings.mediationAppKey,
                     {AdFormat::Banner, AdFormat::Interstitial, AdFormat::RewardedVideo});
    bool mobileReady = false;
    w.mobileAds.Initialize(w.lifetime, [&] { mobileReady = true; });
    w.Until([&] { return w.mediation.initialised() && mobileReady; });

    AdsSimReport report;
    // All entries are made before any stage runs, because the stages hold references into this
    // vector and growing it could move them. The order here fixes the indices used below.
    for (AdFormat format :
         {AdFormat::Interstitial, AdFormat::RewardedVideo, AdFormat::Banner, AdFormat::AppOpen}) {
        report.kinds.emplace_back();
        report.kinds.back().format = format;
    }
    // Subscribed before the first show so that no impression is missed. The ad unit's text picks
    // the entry to credit.
    w.mediation.events().impression.Subscribe(w.lifetime, [&](const ImpressionData& impression) {
        for (AdKindReport& k : report.kinds)
            if (ToString(k.format) == impression.adUnit)
                k.revenue_usd += impression.revenue_usd.value_or(0);
    });
    // Rewarded videos run first because the service loads them unasked: any other stage would
    // advance the shared clock and let those loads go by unwatched.
    RewardedVideos(w, report.kinds[1], requests);
    Interstitials(w, report.kinds[0], requests);
    Banners(w, report.kinds[2], requests);
    AppOpenAdverts(w, settings, report.kinds[3], requests);
    return report;
}

std::string FormatAdsSimReport(const AdsSimReport& report) {
    std::string out;
    for (const AdKindReport& k : report.kinds) {
        char line[256];
        // The string copy gives %s a terminated text, which a string_view does not promise, and it
        // lives until the call ends. The share is guarded against zero loads.
        std::snprintf(line, sizeof line,
                      "%s: %d loads, %d filled (%.1f%%), median latency %.0f ms, %d shown, %d "
                      "rewarded, revenue %.4f\n",
                      std::string(ToString(k.format)).c_str(), k.loads, k.filled,
                      k.loads ? 100.0 * k.filled / k.loads : 0.0, k.MedianLatency_ms(), k.shown,
                      k.rewarded, k.revenue_usd);
        out += line;
    }
    return out;
}

}  // namespace pkg::ads
