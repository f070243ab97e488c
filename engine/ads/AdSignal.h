// An event of an advert object (loaded, closed, rewarded, ...) with subscribe and unsubscribe.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class AdSignal {
public:
    uint64_t Subscribe(std::function<void()> handler) {
        handlers_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    void Unsubscribe(uint64_t id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    size_t size() const { return handlers_.size(); }
    // Handlers may destroy the object that owns this signal: the loop runs on a copy.
    void Raise() const {
        const auto snapshot = handlers_;
        for (const auto& entry : snapshot) entry.handler();
    }

private:
    struct Entry {
        uint64_t id;
        std::function<void()> handler;
    };
    std::vector<Entry> handlers_;
    uint64_t lastId_ = 0;
};

}  // namespace engine
