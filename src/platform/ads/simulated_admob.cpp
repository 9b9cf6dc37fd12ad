/*
 * Simulates an advert network whose answers all travel through one queue of timed events. Loading
 * or showing an interstitial changes its state and posts an event; the game's handlers run later,
 * when dispatchEvents moves the queue's clock on. The network record is shared: interstitials
 * reach it through a weak pointer, and queued events hold their interstitial strongly.
 */
#include "platform/ads/simulated_admob.h"

#include "platform/ads/house_advert.h"
#include "platform/ads/simulated_events.h"

namespace toval {

struct SimulatedAdMob::Network {
    Engine& engine;
    AdSimulation simulation;
    SimulatedEvents events;
    RequestConfiguration configuration;
    int initializeCalls = 0;
    // Counted across all interstitials of this network, so the fill rule sees one running sequence
    // and not one per ad unit.
    int loads = 0;
};

namespace {

// The network holds an interstitial (through its queued events) for as long as it still has something to
// tell about it, as the real SDK does; an interstitial holds its network only weakly.
class SimulatedInterstitial final : public AdMobInterstitial,
                                    public std::enable_shared_from_this<SimulatedInterstitial> {
public:
    SimulatedInterstitial(std::weak_ptr<SimulatedAdMob::Network> network, std::string adUnitId)
        : network_(std::move(network)), adUnitId_(std::move(adUnitId)) {}

    const std::string& adUnitId() const override { return adUnitId_; }

    void loadAd(const AdRequest&) override {
        const auto network = network_.lock();
        if (!network) return;
        state_ = State::Loading;
        // The count goes up before it is passed on: the first load asks about 1, the second about
        // 2.
        const bool fills = network->simulation.fills(++network->loads);
        // The event keeps the interstitial alive until its answer is delivered, even if the game
        // has dropped it. A strong network pointer in the interstitial would close a cycle through
        // this queue.
        network->events.post(network->simulation.loadDelaySeconds, [self = shared_from_this(), fills] {
            self->state_ = fills ? State::Loaded : State::Failed;
            if (fills)
                self->onAdLoaded.fire(*self, {});
            else
                self->onAdFailedToLoad.fire(*self, {"No fill"});
        });
    }

    bool isLoaded() const override { return state_ == State::Loaded; }

    void show() override {
        const auto network = network_.lock();
        // Without a loaded advert nothing happens and no event follows. Once shown, an
        // interstitial needs another loadAd before it can be shown again.
        if (!network || state_ != State::Loaded) return;
        state_ = State::Shown;
        auto self = shared_from_this();
        HouseAdvert::show(network->engine, "AdMob", {}, [self, weak = network_] {
            // The advert may still be on screen when the network is gone; then the closing is not
            // reported.
            if (const auto live = weak.lock()) live->events.post(0, [self] { self->onAdClosed.fire(*self, {}); });
        });
        network->events.post(0, [self] { self->onAdOpening.fire(*self, {}); });
    }

private:
    enum class State { Empty, Loading, Loaded, Failed, Shown };

    std::weak_ptr<SimulatedAdMob::Network> network_;
    std::string adUnitId_;
    State state_ = State::Empty;
};

}  // namespace

SimulatedAdMob::SimulatedAdMob(Engine& engine, const AdSimulation& simulation)
    : network_(std::make_shared<Network>(Network{engine, simulation, {}, {}})) {}

SimulatedAdMob::~SimulatedAdMob() = default;

void SimulatedAdMob::initialize(std::function<void(const InitializationStatus&)> onInitialized) {
    ++network_->initializeCalls;
    network_->events.post(0, [onInitialized = std::move(onInitialized)] {
        if (onInitialized) onInitialized({});
    });
}

std::shared_ptr<AdMobInterstitial> SimulatedAdMob::createInterstitial(const std::string& adUnitId) {
    return std::make_shared<SimulatedInterstitial>(network_, adUnitId);
}

void SimulatedAdMob::setRequestConfiguration(const RequestConfiguration& configuration) {
    // Only stored for requestConfiguration to return; loads and fills do not depend on it.
    network_->configuration = configuration;
}

RequestConfiguration SimulatedAdMob::requestConfiguration() const {
    return network_->configuration;
}

void SimulatedAdMob::dispatchEvents(float realSeconds) {
    network_->events.advance(realSeconds);
}

int SimulatedAdMob::initializeCalls() const {
    return network_->initializeCalls;
}

int SimulatedAdMob::loadsStarted() const {
    return network_->loads;
}

}  // namespace toval
