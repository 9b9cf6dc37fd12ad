/*
 * Simulates an advert network that keeps one state per ad unit and answers through a queue of
 * timed events. A unit goes from idle through loading and ready to showing, and back to idle after
 * a failed load or a closed advert. Handlers run inside dispatchEvents, not inside the call that
 * caused the event.
 */
#include "platform/ads/simulated_max.h"

#include "platform/ads/house_advert.h"
#include "platform/engine/engine.h"

namespace toval {

namespace {

// AppLovin's own error codes.
constexpr int kNoFill = 204;
constexpr int kNotInitialized = -5202;
constexpr int kNotReady = -24;

}  // namespace

SimulatedMax::SimulatedMax(Engine& engine, const AdSimulation& simulation) : engine_(engine), simulation_(simulation) {}

void SimulatedMax::initializeSdk() {
    if (sdkKey_.empty()) {
        engine_.log().error("AppLovin MAX: initializeSdk without an SDK key; the SDK stays down");
        return;
    }
    // Also serves as the sign that loading is allowed: loadInterstitial asks whether it is still
    // 0, and does not wait for the initialised event.
    ++initializeCalls_;
    events_->post(0, [this] { onSdkInitializedEvent.fire({true}); });
}

SimulatedMax::Unit SimulatedMax::unitState(const std::string& adUnitId) const {
    const auto found = units_.find(adUnitId);
    return found == units_.end() ? Unit::Idle : found->second;
}

void SimulatedMax::loadInterstitial(const std::string& adUnitId) {
    if (initializeCalls_ == 0) {
        events_->post(0, [this, adUnitId] {
            interstitial.onAdLoadFailedEvent.fire(adUnitId, {kNotInitialized, "the SDK is not initialised"});
        });
        return;
    }
    // A repeated request is dropped without an event and without counting as a load.
    if (unitState(adUnitId) != Unit::Idle) return;
    units_[adUnitId] = Unit::Loading;
    const bool fills = simulation_.fills(++loads_);
    events_->post(simulation_.loadDelaySeconds, [this, adUnitId, fills] {
        // Set before the event fires, so a handler sees the new state: after a failure it can ask
        // for another load straight away.
        units_[adUnitId] = fills ? Unit::Ready : Unit::Idle;
        if (fills)
            interstitial.onAdLoadedEvent.fire(adUnitId, adInfo(adUnitId));
        else
            interstitial.onAdLoadFailedEvent.fire(adUnitId, {kNoFill, "No fill"});
    });
}

bool SimulatedMax::isInterstitialReady(const std::string& adUnitId) const {
    return unitState(adUnitId) == Unit::Ready;
}

void SimulatedMax::showInterstitial(const std::string& adUnitId) {
    if (unitState(adUnitId) != Unit::Ready) {
        events_->post(0, [this, adUnitId] {
            interstitial.onAdDisplayFailedEvent.fire(adUnitId, {kNotReady, "no advert is ready"}, adInfo(adUnitId));
        });
        return;
    }
    units_[adUnitId] = Unit::Showing;
    // The advert's callbacks can outlive this network, so they check the queue before posting;
    // `this` is used only by events the queue itself runs.
    const std::weak_ptr<SimulatedEvents> events = events_;
    auto onClick = [this, events, adUnitId] {
        if (const auto live = events.lock())
            live->post(0, [this, adUnitId] { interstitial.onAdClickedEvent.fire(adUnitId, adInfo(adUnitId)); });
    };
    auto onClose = [this, events, adUnitId] {
        if (const auto live = events.lock()) {
            live->post(0, [this, adUnitId] {
                // The unit becomes idle when the event is delivered, not at the press on the close
                // button. A load asked for between the two is ignored; one asked for by the hidden
                // handler is accepted.
                units_[adUnitId] = Unit::Idle;
                interstitial.onAdHiddenEvent.fire(adUnitId, adInfo(adUnitId));
            });
        }
    };
    HouseAdvert::show(engine_, "AppLovin MAX", std::move(onClick), std::move(onClose));
    events_->post(0, [this, adUnitId] { interstitial.onAdDisplayedEvent.fire(adUnitId, adInfo(adUnitId)); });
}

}  // namespace toval
