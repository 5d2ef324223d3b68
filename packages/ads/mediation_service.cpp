/*
 * Simulates ad mediation with timers and seeded chance. Init records which formats are served;
 * StartLoad settles the outcome of a load at once, and LoadFinished and Deliver release it after
 * its delay, or once a pause ends. One filled advert is kept per format, and a full-screen one
 * leaves its slot to be shown. Both full-screen kinds pass through ShowFullScreen, whose callbacks
 * turn the presenter's clicks and closing into events. Send journals each event at its cause and
 * queues the handlers for later. Rewarded loads are renewed by the service itself after a close,
 * an expiry or a failure.
 */
#include "packages/ads/mediation_service.h"

#include <algorithm>
#include <cstdio>

#include "engine/log/log.h"

namespace pkg::ads {
namespace {

// One decimal place, whatever the unit: 412 gives "412.0". ValidateIntegration passes seconds
// through it as well.
std::string Ms(double ms) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", ms);
    return buffer;
}

// Takes a share of 1, not a percentage, and rounds to a whole number: 0.85 gives "85%".
std::string Percent(double share) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f%%", share * 100);
    return buffer;
}

// "network=Kestrel Ads latency_ms=412.0 tries=2": what the journal says of a finished load.
std::string LoadDetails(const WaterfallResult& result, const AdInfo& ad) {
    // An unfilled load comes with a default-constructed ad, so its fields are read only when
    // filledBy is set; otherwise the error code takes their place.
    std::string out = result.filledBy ? "network=" + ad.network + " creative=" + ad.creative
                                      : "code=" + std::to_string(result.error.code);
    return out + " latency_ms=" + Ms(result.latency_ms) +
           " tries=" + std::to_string(result.tries.size());
}

// "ImpressionData network=Kestrel Ads format=interstitial revenue_usd=0.012000" (or "none").
std::string ImpressionLine(const ImpressionData& impression) {
    return "ImpressionData network=" + impression.adNetwork + " format=" + impression.adUnit +
           " revenue_usd=" +
           (impression.revenue_usd ? std::to_string(*impression.revenue_usd) : std::string("none"));
}

}  // namespace

// The waterfall, the filled advert and the impression all draw from the one seeded chance_, so
// adding, dropping or reordering a draw shifts the results that follow it.
MediationService::MediationService(ServiceHost& host, const AdSettings& settings,
                                   AdvertPresenter* presenter)
    : host_(host),
      settings_(settings),
      presenter_(presenter),
      chance_(settings.seed),
      banner_(host.engine(), /*fullWidth=*/false) {}

MediationService::~MediationService() = default;

// The journal line is written now, while the handlers' call goes into the queue with no delay. The
// arguments are copied into the queued task, so they may be locals of the caller. The event is
// captured by reference, so it has to be a member of this service; lifetime_ drops the call if the
// service goes first.
template <class... Args>
void MediationService::Send(const std::string& line, Event<Args...>& event, Args... args) {
    journal_.Event(Now(), line);
    host_.After(
        0, lifetime_, [&event, args...] { event.Call(args...); }, "ads: " + line);
}

// False for every format until Init has filled units_.
bool MediationService::Serves(AdFormat format) const {
    return std::find(units_.begin(), units_.end(), format) != units_.end();
}

// ---- Set-up

void MediationService::Init(const std::string& appKey, const std::vector<AdFormat>& units) {
    std::string line = "Init appKey=" + appKey + " units=";
    for (AdFormat f : units) line += std::string(ToString(f)) + (f == units.back() ? "" : ",");
    journal_.Call(Now(), line);
    // A repeated call is journalled and then turned away, so it cannot add units or restart the
    // timer.
    if (initCalled_) {
        engine::log::Warn("ads", "mediation: Init called again; the first one stands");
        return;
    }
    initCalled_ = true;
    appKey_ = appKey;
    units_ = units;
    const double latency_s = settings_.mediationInitLatency_ms / 1000.0;
    // Set before the timer fires, so that a load asked for in the meantime can work out how long
    // it has to wait. Init at 10.0 s with a latency of 500 ms gives 10.5 s.
    readyAt_s_ = Now() + latency_s;
    host_.After(
        latency_s, lifetime_,
        [this] {
            initialised_ = true;
            Send("Initialised", events_.initialised);
            // The first rewarded load starts here without a request from the game.
            if (Serves(AdFormat::RewardedVideo)) StartLoad(Slot::Rewarded);
        },
        "ads: mediation initialised");
}

// May be called before Init: the key then reads as not initialised and the list of units is empty.
// Networks are numbered from 1 in the order of the settings. Apart from the journal and the log it
// changes nothing.
std::string MediationService::ValidateIntegration() {
    journal_.Call(Now(), "ValidateIntegration");
    std::string out = "integration check: app key " +
                      (appKey_.empty() ? std::string("(not initialised)") : appKey_) + "; units";
    // Appended piece by piece: GCC 12 at -O3 raises a false -Wrestrict on "literal" + string.
    for (AdFormat f : units_) out.append(" ").append(ToString(f));
    out += "\n";
    for (size_t i = 0; i < settings_.networks.size(); ++i) {
        const NetworkSettings& n = settings_.networks[i];
        out.append("  network ").append(std::to_string(i + 1)).append(": ").append(n.name);
        out.append(" (").append(n.instanceName).append("), fill ").append(Percent(n.fillRate));
        out.append(", latency ").append(Ms(n.latencyMin_ms)).append("..");
        out.append(Ms(n.latencyMax_ms)).append(" ms, load failures ");
        out.append(Percent(n.loadFailureRate)).append(", revenue ");
        out.append(std::to_string(n.revenueMin_usd)).append("..");
        out.append(std::to_string(n.revenueMax_usd)).append(" USD, unreported ");
        out.append(Percent(n.noRevenueShare)).append("\n");
    }
    const auto timing = [](const char* name, const AdvertTiming& t) {
        return std::string("  ") + name + ": runs " + Ms(t.length_s) + " s, closes from " +
               Ms(t.closeAfter_s) + " s, expires after " + Ms(t.expiry_s) + " s\n";
    };
    out += timing("interstitial", settings_.interstitial) +
           timing("rewarded video", settings_.rewarded);
    engine::log::Info("ads", out);
    return out;
}

// Holds back only the results of finished loads; shows, clicks and the timers themselves go on
// during a pause.
void MediationService::SetPaused(bool paused) {
    journal_.Call(Now(), paused ? "SetPaused true" : "SetPaused false");
    paused_ = paused;
    if (paused) return;
    // The list is taken over and emptied before its results are queued, so none is delivered twice
    // and the next pause starts with an empty one.
    std::vector<std::function<void()>> held = std::move(held_);
    held_.clear();
    for (auto& deliver : held)
        host_.After(0, lifetime_, std::move(deliver), "ads: held load result");
}

// ---- Loads

void MediationService::StartLoad(Slot slot) {
    // A reference to the flag of this slot's format, so setting it below marks that format alone
    // as busy. Deliver clears it.
    bool& loading = slot == Slot::Interstitial ? interstitialLoading_
                    : slot == Slot::Rewarded   ? rewardedLoading_
                                               : bannerLoading_;
    if (loading) return;  // one load of a kind at a time; its outcome answers both requests
    const AdFormat format = slot == Slot::Interstitial ? AdFormat::Interstitial
                            : slot == Slot::Rewarded   ? AdFormat::RewardedVideo
                                                       : AdFormat::Banner;
    if (!initCalled_ || !Serves(format)) {
        const AdError error{error_code::kNotInitialised,
                            std::string(ToString(format)) + " was not among the initialised units"};
        // A refused rewarded load ends silently, since that format has no load failure event.
        if (slot == Slot::Interstitial)
            Send("InterstitialAdLoadFailed code=530", events_.interstitialLoadFailed, error);
        if (slot == Slot::Banner)
            Send("BannerAdLoadFailed code=530", events_.bannerLoadFailed, error);
        return;
    }
    loading = true;
    // The outcome is drawn at the request and only its delivery waits. Results therefore follow
    // the order of the requests, not the order in which the loads finish.
    const WaterfallResult result = RunWaterfall(settings_.networks, chance_);
    const std::string& unit = slot == Slot::Interstitial ? settings_.units.interstitial
                              : slot == Slot::Rewarded   ? settings_.units.rewarded
                                                         : settings_.units.banner;
    AdInfo ad;
    if (result.filledBy)
        ad = FilledAdvert(settings_.networks, *result.filledBy, format, unit, chance_);
    // Waits out what is left of the initialisation, then the latency of the waterfall. Ready at
    // 10.5 s, asked at 10.2 s, with 412 ms of latency: 0.3 + 0.412 = 0.712 s from now. After
    // initialisation the first part is 0.
    const double delay_s = std::max(readyAt_s_ - Now(), 0.0) + result.latency_ms / 1000.0;
    host_.After(
        delay_s, lifetime_, [this, slot, result, ad] { LoadFinished(slot, result, ad); },
        "ads: load finished");
}

// The format's busy flag stays set while its result is held, so further requests during the pause
// join this load instead of starting another.
void MediationService::LoadFinished(Slot slot, const WaterfallResult& result, AdInfo ad) {
    if (paused_) {
        journal_.Note(Now(), "LoadResultHeld");
        held_.push_back([this, slot, result, ad] { Deliver(slot, result, ad); });
        return;
    }
    Deliver(slot, result, ad);
}

// The busy flag is cleared on success and failure alike; left set, it would block every later load
// of that format.
void MediationService::Deliver(Slot slot, const WaterfallResult& result, const AdInfo& ad) {
    const std::string details = LoadDetails(result, ad);
    const bool filled = result.filledBy.has_value();
    switch (slot) {
        case Slot::Interstitial:
            interstitialLoading_ = false;
            if (filled) {
                // Age counts from delivery, so time spent held in a pause does not use up the
                // expiry time.
                interstitial_ = Loaded{ad, Now()};
                Send("InterstitialAdReady " + details, events_.interstitialReady, ad);
            } else {
                Send("InterstitialAdLoadFailed " + details, events_.interstitialLoadFailed,
                     result.error);
            }
            return;
        case Slot::Banner:
            bannerLoading_ = false;
            if (filled) {
                bannerAd_ = Loaded{ad, Now()};
                // Each newly loaded banner owes an impression of its own at its first display.
                bannerImpressionSent_ = false;
                Send("BannerAdLoaded " + details, events_.bannerLoaded, ad);
            } else {
                Send("BannerAdLoadFailed " + details, events_.bannerLoadFailed, result.error);
            }
            return;
        case Slot::Rewarded:
            rewardedLoading_ = false;
            if (filled) {
                // Only a note in the journal: the game learns of the advert through the
                // availability change.
                journal_.Note(Now(), "RewardedVideoLoaded " + details);
                rewarded_ = Loaded{ad, Now()};
                // A fill starts the back-off over, so the next failure waits the minimum again.
                rewardedRetry_s_ = 0;
                SetRewardedAvailable(true);
                // The timer is not cancelled when the advert is shown, so it carries the load time
                // by which RewardedExpiryCheck tells this advert from a later one.
                const double loadedAt = rewarded_->loadedAt_s;
                host_.After(
                    settings_.rewarded.expiry_s, lifetime_,
                    [this, loadedAt] { RewardedExpiryCheck(loadedAt); }, "ads: rewarded expiry");
            } else {
                // As mediation does: try again later, waiting twice as long after each failure.
                rewardedRetry_s_ = rewardedRetry_s_ == 0 ? settings_.rewardedRetryMin_s
                                                         : std::min(2 * rewardedRetry_s_,
                                                                    settings_.rewardedRetryMax_s);
                journal_.Note(Now(), "RewardedVideoLoadFailed " + details +
                                         " retry_s=" + Ms(rewardedRetry_s_));
                ScheduleRewardedLoad(rewardedRetry_s_);
            }
            return;
    }
}

// The slot is looked at when the timer fires, not when it is set, so an advert present by then
// makes the load unnecessary.
void MediationService::ScheduleRewardedLoad(double delay_s) {
    host_.After(
        delay_s, lifetime_,
        [this] {
            if (!rewarded_) StartLoad(Slot::Rewarded);
        },
        "ads: rewarded load");
}

// Exact equality works because the timer holds a copy of the stored time. If the advert loaded at
// 20 s was shown and the next one loaded at 55 s, the first timer finds 55 in the slot and leaves
// it alone.
void MediationService::RewardedExpiryCheck(double loadedAt_s) {
    if (!rewarded_ || rewarded_->loadedAt_s != loadedAt_s) return;  // shown meanwhile
    journal_.Note(Now(), "RewardedVideoExpired");
    rewarded_.reset();
    SetRewardedAvailable(false);
    StartLoad(Slot::Rewarded);
}

// Sends on a change only, so callers may pass the current state again without a second event.
void MediationService::SetRewardedAvailable(bool available) {
    if (available == rewardedAvailable_) return;
    rewardedAvailable_ = available;
    Send(available ? "RewardedVideoAvailabilityChanged true"
                   : "RewardedVideoAvailabilityChanged false",
         events_.rewardedAvailabilityChanged, available);
}

// The moment of expiry already counts as expired: loaded at 20 s with an expiry of 60 s, an advert
// is too old at exactly 80 s.
bool MediationService::Expired(const Loaded& loaded, const AdvertTiming& timing) const {
    return Now() - loaded.loadedAt_s >= timing.expiry_s;
}

// ---- Interstitial

void MediationService::LoadInterstitial() {
    journal_.Call(Now(), "LoadInterstitial");
    // A fresh advert in the slot answers the request without a new load, and its expiry time is
    // not extended. An expired one is dropped below, before the new load starts.
    if (interstitial_ && !Expired(*interstitial_, settings_.interstitial)) {
        Send("InterstitialAdReady network=" + interstitial_->ad.network + " (already loaded)",
             events_.interstitialReady, interstitial_->ad);
        return;
    }
    interstitial_.reset();
    StartLoad(Slot::Interstitial);
}

bool MediationService::IsInterstitialReady() const {
    return interstitial_ && !Expired(*interstitial_, settings_.interstitial);
}

void MediationService::ShowInterstitial(const std::string& placement) {
    journal_.Call(Now(), "ShowInterstitial placement=" + placement);
    // Interstitials have no expiry timer, so an old one is discovered only when asked for. Testing
    // this before the empty slot gives the caller a different error for an advert that was loaded
    // but waited too long.
    if (interstitial_ && Expired(*interstitial_, settings_.interstitial)) {
        interstitial_.reset();
        Send("InterstitialAdShowFailed code=521", events_.interstitialShowFailed,
             AdError{error_code::kExpired, "The loaded interstitial expired; load another"});
        return;
    }
    if (!interstitial_) {
        Send("InterstitialAdShowFailed code=520", events_.interstitialShowFailed,
             AdError{error_code::kNotReady, "No interstitial is ready"});
        return;
    }
    Loaded loaded = std::move(*interstitial_);
    interstitial_.reset();  // one show per load
    ShowFullScreen(std::move(loaded), false, placement);
}

// ---- Rewarded video

bool MediationService::IsRewardedVideoAvailable() const {
    // False while a full-screen advert of either kind is up, although no availability event
    // announces that.
    return rewardedAvailable_ && rewarded_ && !fullScreenUp_;
}

void MediationService::ShowRewardedVideo(const std::string& placement) {
    journal_.Call(Now(), "ShowRewardedVideo placement=" + placement);
    if (!IsRewardedVideoAvailable()) {
        Send("RewardedVideoAdShowFailed code=520", events_.rewardedShowFailed,
             AdError{error_code::kNotReady, "No rewarded video is available"});
        return;
    }
    // Slot and availability are cleared before the show, so a refusal by the presenter sends false
    // and then true.
    Loaded loaded = std::move(*rewarded_);
    rewarded_.reset();
    SetRewardedAvailable(false);
    ShowFullScreen(std::move(loaded), true, placement);
}

// ---- Both full-screen kinds

void MediationService::ShowFullScreen(Loaded loaded, bool rewarded, const std::string& placement) {
    // A copy, because the callbacks need the advert after this call returns and loaded must stay
    // whole in case it goes back into its slot.
    const AdInfo ad = loaded.ad;
    const NetworkSettings& network = NetworkOf(settings_.networks, ad);
    const AdvertShow show{ad, network.colour,
                          rewarded ? settings_.rewarded : settings_.interstitial, rewarded,
                          personalised_ && personalised_()};
    AdvertCallbacks callbacks;
    // The presenter is not owned by this service and keeps the callbacks, so each one checks the
    // lifetime before it touches any member.
    callbacks.clicked = [this, alive = lifetime_.Watch(), ad, rewarded] {
        if (alive.expired()) return;
        if (rewarded)
            Send("RewardedVideoAdClicked", events_.rewardedClicked, ad);
        else
            Send("InterstitialAdClicked", events_.interstitialClicked, ad);
    };
    callbacks.closed = [this, alive = lifetime_.Watch(), ad, rewarded,
                        placement](bool watchedToEnd) {
        if (alive.expired()) return;
        fullScreenUp_ = false;
        if (!rewarded) {
            Send("InterstitialAdClosed", events_.interstitialClosed, ad);
            return;
        }
        // The reward is queued ahead of the close event, and only for a video watched to its end.
        if (watchedToEnd)
            Send("RewardedVideoAdRewarded placement=" + placement, events_.rewarded,
                 Placement{placement}, ad);
        Send("RewardedVideoAdClosed", events_.rewardedClosed, ad);
        StartLoad(Slot::Rewarded);  // the next one, as soon as this one is gone
    };
    // The opened event, the impression and fullScreenUp_ all wait for Present to return true, so a
    // refused show counts for nothing.
    if (!presenter_ || !presenter_->Present(show, std::move(callbacks))) {
        const AdError error{error_code::kAlreadyShowing, "Another full-screen advert is showing"};
        if (rewarded) {
            // The advert keeps its original load time, so the expiry timer already running still
            // applies to it.
            rewarded_ = std::move(loaded);  // still unseen: available again
            SetRewardedAvailable(true);
            Send("RewardedVideoAdShowFailed code=522", events_.rewardedShowFailed, error);
        } else {
            Send("InterstitialAdShowFailed code=522", events_.interstitialShowFailed, error);
        }
        return;
    }
    fullScreenUp_ = true;
    if (rewarded) {
        Send("RewardedVideoAdOpened", events_.rewardedOpened, ad);
    } else {
        Send("InterstitialAdOpened", events_.interstitialOpened, ad);
        Send("InterstitialAdShowSucceeded", events_.interstitialShowSucceeded, ad);
    }
    const ImpressionData impression = Impression(network, ad, chance_);
    Send(ImpressionLine(impression), events_.impression, impression);
}

// ---- Banner

void MediationService::LoadBanner() {
    journal_.Call(Now(), "LoadBanner");
    StartLoad(Slot::Banner);
}

// With no banner loaded the call is journalled and nothing else happens. Displaying the same
// advert again after HideBanner brings it back without a second impression.
void MediationService::DisplayBanner() {
    journal_.Call(Now(), "DisplayBanner");
    if (!bannerAd_) return;
    const NetworkSettings& network = NetworkOf(settings_.networks, bannerAd_->ad);
    banner_.Show(bannerAd_->ad, network.colour);
    if (bannerImpressionSent_) return;
    bannerImpressionSent_ = true;
    const ImpressionData impression = Impression(network, bannerAd_->ad, chance_);
    Send(ImpressionLine(impression), events_.impression, impression);
}

// Keeps the loaded advert, so DisplayBanner can bring it back.
void MediationService::HideBanner() {
    journal_.Call(Now(), "HideBanner");
    banner_.Hide();
}

// Drops the advert as well, so DisplayBanner has nothing to show until another load is delivered.
// The strip's objects stay with banner_ for reuse.
void MediationService::DestroyBanner() {
    journal_.Call(Now(), "DestroyBanner");
    banner_.Hide();
    bannerAd_.reset();
}

}  // namespace pkg::ads
