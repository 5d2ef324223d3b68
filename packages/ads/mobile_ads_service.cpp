/*
 * Simulates app-open and banner adverts: a load's outcome is drawn when it is requested and handed
 * to ServiceHost, which delivers it after the simulated latency. Initialize has to come first, or
 * loads end in kNotInitialised. LoadAppOpenAd and BannerView::LoadAd both get their outcome from
 * Roll, so they share chance_ and a seeded run depends on the order of calls. Adverts and banner
 * views hold a plain pointer to the service beside a weak watch on its lifetime, and test the
 * watch before using the pointer.
 */
#include "packages/ads/mobile_ads_service.h"

#include <algorithm>

#include "engine/log/log.h"
#include "packages/ads/waterfall.h"

namespace pkg::ads {

std::string_view ToString(AppState state) {
    return state == AppState::Foreground ? "Foreground" : "Background";
}

// The settings are copied, so later changes to the caller's object have no effect here. The host
// is held by reference and the presenter by plain pointer, so neither is owned. A null presenter
// is accepted; Show then refuses every advert.
MobileAdsService::MobileAdsService(ServiceHost& host, const AdSettings& settings,
                                   AdvertPresenter* presenter)
    : host_(host),
      settings_(settings),
      presenter_(presenter),
      chance_(settings.seed ^ 0x6d6f62696c65ull) {
    // The state is captured by value, so a notification still waiting in the queue reports the
    // change that caused it, even if the window has flipped again since.
    host_.applicationPaused.Subscribe(lifetime_, [this](const bool& paused) {
        const AppState state = paused ? AppState::Background : AppState::Foreground;
        PostEvent("AppStateChanged " + std::string(ToString(state)),
                  [this, state] { appStateChanged.Call(state); });
    });
}

MobileAdsService::~MobileAdsService() = default;

// The journal line is written now, while subscribers are called later from the queue, so the line
// stands even when the advert is gone by then and nobody hears the event.
void MobileAdsService::PostEvent(const std::string& line, std::function<void()> call) {
    journal_.Event(Now(), line);
    host_.After(0, lifetime_, std::move(call), "mobile ads: " + line);
}

void MobileAdsService::Initialize(const Lifetime& receiver, std::function<void()> completion) {
    journal_.Call(Now(), "Initialize");
    // The first call fixes readyAt_s_; a repeat gets zero here and waits only for what is left.
    // With 500 ms of start-up, a call at 2.0 s sets readyAt_s_ to 2.5, a second at 2.2 s completes
    // about 0.3 s later, and one at 3.0 s is queued without delay, since the max turns -0.5 into
    // 0.
    const double latency_s = initCalled_ ? 0 : settings_.mobileAds.initLatency_ms / 1000.0;
    if (!initCalled_) readyAt_s_ = Now() + latency_s;
    initCalled_ = true;
    // Bound to the service's lifetime, not the receiver's: initialised_ must be set and the event
    // journaled even if the caller has gone, in which case only the completion is skipped.
    host_.After(
        std::max(readyAt_s_ - Now(), latency_s), lifetime_,
        [this, alive = receiver.Watch(), completion = std::move(completion)] {
            initialised_ = true;
            journal_.Event(Now(), "InitializationComplete");
            if (!alive.expired() && completion) completion();
        },
        "mobile ads: initialised");
}

void MobileAdsService::SetRaiseAdEventsOnMainThread(bool raise) {
    journal_.Call(
        Now(), raise ? "SetRaiseAdEventsOnMainThread true" : "SetRaiseAdEventsOnMainThread false");
    raiseOnMainThread_ = raise;
}

MobileAdsService::LoadOutcome MobileAdsService::Roll(AdFormat format, const std::string& unitId) {
    const NetworkSettings& network = settings_.mobileAds.network;
    LoadOutcome out;
    // The test unit returns before any draw and with zero latency, so it neither waits for
    // start-up nor shifts the random sequence of later loads.
    if (format == AdFormat::AppOpen && unitId == kAppOpenTestUnitId) {
        out.ad = AdInfo{format, network.name, "test", "Test advert", unitId};
        return out;
    }
    const WaterfallResult result = RunWaterfall({network}, chance_);
    out.network_ms = result.latency_ms;
    // Start-up time still left is added to the drawn latency: with 0.3 s left and a 200 ms draw,
    // the outcome arrives after 0.5 s, while network_ms stays 200.
    out.latency_s = std::max(readyAt_s_ - Now(), 0.0) + result.latency_ms / 1000.0;
    if (result.filledBy)
        out.ad = FilledAdvert({network}, 0, format, unitId, chance_);
    else
        out.error = result.error;
    return out;
}

// ---- App-open adverts

void MobileAdsService::LoadAppOpenAd(const std::string& unitId, const AdRequest& request,
                                     const Lifetime& receiver, AppOpenLoaded completion) {
    journal_.Call(Now(), "LoadAppOpenAd unit=" + unitId +
                             " keywords=" + std::to_string(request.keywords.size()));
    LoadOutcome outcome;
    if (!initCalled_)
        outcome.error = {error_code::kNotInitialised, "Initialize was not called"};
    else
        outcome = Roll(AdFormat::AppOpen, unitId);
    host_.After(
        outcome.latency_s, lifetime_,
        [this, outcome, alive = receiver.Watch(), completion = std::move(completion)] {
            std::shared_ptr<AppOpenAd> ad;
            // The load time is taken at delivery, so expiry counts from arrival, not from the
            // request. The private constructor rules out make_shared.
            if (outcome.ad) ad.reset(new AppOpenAd(*this, *outcome.ad, Now()));
            journal_.Event(Now(), (outcome.ad ? "AppOpenAdLoaded network=" + outcome.ad->network
                                              : "AppOpenAdLoadFailed code=" +
                                                    std::to_string(outcome.error.code)) +
                                      " latency_ms=" + std::to_string(outcome.network_ms));
            // The service keeps no reference to the advert, so it lives on only if the completion
            // stores the pointer.
            if (alive.expired() || !completion) return;
            if (ad)
                completion(ad, std::nullopt);
            else
                completion(nullptr, outcome.error);
        },
        "mobile ads: app-open load finished");
}

AppOpenAd::AppOpenAd(MobileAdsService& service, AdInfo info, double loadedAt_s)
    : service_(&service),
      serviceAlive_(service.lifetime_.Watch()),
      info_(std::move(info)),
      loadedAt_s_(loadedAt_s) {}

void AppOpenAd::Show() {
    if (serviceAlive_.expired()) {
        engine::log::Warn("ads", "mobile ads: AppOpenAd.Show after the service was gone refused");
        return;
    }
    service_->Show(*this);
}

void MobileAdsService::Show(AppOpenAd& ad) {
    journal_.Call(Now(), "AppOpenAd.Show network=" + ad.info_.network);
    // Queued handlers hold the advert weakly: a pending event does not keep it alive, and does
    // nothing once the last owner has let go.
    const std::weak_ptr<AppOpenAd> weak = ad.weak_from_this();
    const auto fail = [&](AdError error) {
        PostEvent("AdFailedToPresentFullScreenContent code=" + std::to_string(error.code),
                  [weak, error] {
                      if (auto a = weak.lock()) a->failedToPresent.Call(error);
                  });
    };
    if (ad.shown_) return fail({error_code::kNotReady, "This app-open advert was already shown"});
    // Reaching the limit counts as expired: with an expiry_s of 60, an advert loaded at 10 s is
    // refused from 70 s on.
    if (Now() - ad.loadedAt_s_ >= settings_.appOpen.expiry_s)
        return fail({error_code::kExpired, "This app-open advert expired; load another"});
    AdvertCallbacks callbacks;
    // The callbacks are handed to the presenter and could outlive the service, so the watch is
    // tested before the service is touched.
    callbacks.clicked = [this, alive = lifetime_.Watch(), weak] {
        if (alive.expired()) return;
        PostEvent("AdClicked", [weak] {
            if (auto a = weak.lock()) a->clicked.Call();
        });
    };
    callbacks.closed = [this, alive = lifetime_.Watch(), weak](bool) {
        if (alive.expired()) return;
        PostEvent("AdDidDismissFullScreenContent", [weak] {
            if (auto a = weak.lock()) a->dismissed.Call();
        });
    };
    const NetworkSettings& network = settings_.mobileAds.network;
    // Without a consent lookup the advert is presented as not personalised.
    if (!presenter_ || !presenter_->Present({ad.info_, network.colour, settings_.appOpen, false,
                                             personalised_ && personalised_()},
                                            std::move(callbacks)))
        return fail({error_code::kAlreadyShowing, "Another full-screen advert is showing"});
    // Set only after Present has accepted, so an advert refused because another is up can still be
    // shown later, until it expires.
    ad.shown_ = true;
    PostEvent("AdDidPresentFullScreenContent", [weak] {
        if (auto a = weak.lock()) a->presented.Call();
    });
    // Revenue is drawn only for an advert that was presented, so a refused Show leaves the random
    // sequence as it was.
    const ImpressionData impression = Impression(network, ad.info_, chance_);
    PostEvent(
        "AdPaid revenue_usd=" + (impression.revenue_usd ? std::to_string(*impression.revenue_usd)
                                                        : std::string("none")),
        [weak, impression] {
            if (auto a = weak.lock()) a->paid.Call(impression);
        });
}

// ---- Banner views

std::shared_ptr<BannerView> MobileAdsService::CreateBannerView(const std::string& unitId) {
    journal_.Call(Now(),
                  "CreateBannerView unit=" + unitId + " size=adaptive_full_width position=top");
    return std::shared_ptr<BannerView>(new BannerView(*this, unitId));
}

BannerView::BannerView(MobileAdsService& service, std::string unitId)
    : service_(&service), serviceAlive_(service.lifetime_.Watch()), unitId_(std::move(unitId)) {}

bool BannerView::Usable(const char* call) const {
    if (!destroyed_ && !serviceAlive_.expired()) return true;
    engine::log::Warn("ads", std::string("mobile ads: BannerView.") + call +
                                 " on a destroyed banner view refused");
    // The journal can be reached only while the service lives. The note's name, the text before
    // its first space, is "Refused".
    if (!serviceAlive_.expired())
        service_->journal_.Note(service_->Now(),
                                std::string("Refused BannerView.") + call + " destroyed");
    return false;
}

void BannerView::LoadAd(const AdRequest& request) {
    if (!Usable("LoadAd")) return;
    MobileAdsService& s = *service_;
    s.journal_.Call(s.Now(), "BannerView.LoadAd unit=" + unitId_ +
                                 " keywords=" + std::to_string(request.keywords.size()));
    MobileAdsService::LoadOutcome outcome;
    if (!s.initCalled_)
        outcome.error = {error_code::kNotInitialised, "Initialize was not called"};
    else
        outcome = s.Roll(AdFormat::Banner, unitId_);
    // Waits on the view's lifetime, unlike an app-open load, because the callback writes to the
    // view itself.
    s.host_.After(
        outcome.latency_s, lifetime_,
        [this, outcome] {
            // Destroy leaves the object and its lifetime in place, so a load still under way has
            // to be dropped by the flag.
            if (serviceAlive_.expired() || destroyed_) return;
            MobileAdsService& service = *service_;
            if (outcome.ad) {
                // The strip is not touched here, so Show must be called again to hand it the new
                // advert. A failed load keeps the previous ad_.
                ad_ = outcome.ad;
                service.journal_.Event(service.Now(),
                                       "BannerViewLoaded network=" + outcome.ad->network);
                loaded.Call(*outcome.ad);
            } else {
                service.journal_.Event(service.Now(), "BannerViewLoadFailed code=" +
                                                          std::to_string(outcome.error.code));
                loadFailed.Call(outcome.error);
            }
        },
        "mobile ads: banner load finished");
}

void BannerView::Show() {
    if (!Usable("Show")) return;
    service_->journal_.Call(service_->Now(), "BannerView.Show");
    if (!ad_) return;  // shows once loaded only
    if (!strip_)
        strip_ = std::make_unique<BannerStrip>(service_->host_.engine(), /*fullWidth=*/true);
    strip_->Show(*ad_, service_->settings_.mobileAds.network.colour);
}

void BannerView::Hide() {
    if (!Usable("Hide")) return;
    service_->journal_.Call(service_->Now(), "BannerView.Hide");
    // The strip and the advert are kept, so a later Show needs no new load.
    if (strip_) strip_->Hide();
}

void BannerView::Destroy() {
    if (!Usable("Destroy")) return;
    service_->journal_.Call(service_->Now(), "BannerView.Destroy");
    strip_.reset();
    ad_.reset();
    destroyed_ = true;
}

}  // namespace pkg::ads
