#pragma once
// What a simulated advert network will tell the game later: events queued with a delay in real seconds
// and delivered on the main thread, earliest first.

#include <functional>
#include <vector>

namespace toval {

class SimulatedEvents {
public:
    // `event` runs once `delaySeconds` of real time have passed, at the earliest on the next advance().
    void post(float delaySeconds, std::function<void()> event);
    // Moves the clock on by `realSeconds` and runs every event now due. Events posted while they run wait
    // for the next call, so a chain of events takes one call per link.
    void advance(float realSeconds);
    size_t pending() const { return pending_.size(); }

private:
    struct Pending {
        double at;
        std::function<void()> event;
    };
    double now_ = 0.0;
    std::vector<Pending> pending_;
};

}  // namespace toval
