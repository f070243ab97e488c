// A list of handlers that a component raises (the wheel's word events, the boards' cell clicks).
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Lexilink {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Adds a handler; the answer removes it again through Unsubscribe.
    uint64_t Subscribe(Handler handler) {
        handlers_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    void Unsubscribe(uint64_t id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { handlers_.clear(); }
    size_t size() const { return handlers_.size(); }

    // Calls every handler in subscription order; handlers added meanwhile wait for the next call.
    void Invoke(Args... args) const {
        const auto snapshot = handlers_;
        for (const auto& entry : snapshot) entry.handler(args...);
    }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    uint64_t lastId_ = 0;
};

}  // namespace Lexilink
