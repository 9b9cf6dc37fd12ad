#pragma once
// An event of an advertising SDK that the game subscribes to. A subscriber is named by a key (its own
// address, as a rule): subscribing again under the same key replaces the handler, so one event never
// reaches a subscriber twice.

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace toval {

template <typename... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    void subscribe(const void* subscriber, Handler handler) {
        const auto found = std::find_if(handlers_.begin(), handlers_.end(),
                                        [subscriber](const auto& entry) { return entry.first == subscriber; });
        if (found != handlers_.end())
            found->second = std::move(handler);
        else
            handlers_.emplace_back(subscriber, std::move(handler));
    }
    size_t subscribers() const { return handlers_.size(); }

    // For the SDK: calls every handler in subscription order. A handler that subscribes meanwhile counts
    // from the next event on.
    void fire(Args... args) const {
        const auto handlers = handlers_;
        for (const auto& entry : handlers) entry.second(args...);
    }

private:
    std::vector<std::pair<const void*, Handler>> handlers_;
};

}  // namespace toval
