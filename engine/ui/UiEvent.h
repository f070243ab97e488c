// A list of callbacks that interface components call when something happens (a click, a new
// slider value). Listeners added or removed while it fires take effect from the next call.
#pragma once

#include <functional>
#include <vector>

namespace engine {

template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& listener : snapshot)
            if (listener) listener(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
