#include "platform/ads/simulated_events.h"

#include <algorithm>

namespace toval {

void SimulatedEvents::post(float delaySeconds, std::function<void()> event) {
    pending_.push_back({now_ + double(std::max(delaySeconds, 0.0f)), std::move(event)});
}

void SimulatedEvents::advance(float realSeconds) {
    // Frame times add up with rounding; an event due within it is due now.
    constexpr double kTolerance = 1e-6;
    now_ += double(realSeconds);
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (Pending& entry : pending_) (entry.at <= now_ + kTolerance ? due : later).push_back(std::move(entry));
    pending_ = std::move(later);
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.at < b.at; });
    for (Pending& entry : due) entry.event();
}

}  // namespace toval
