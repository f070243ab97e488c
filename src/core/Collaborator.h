// A controller the game controller calls through an interface of its own, found at each call:
// the scene assembly says which singleton answers, so the ground floor never names the rooms
// above it, and a controller destroyed with its scene (or not made yet) is never reached.
#pragma once

namespace Lexilink {

template <typename Interface>
class Collaborator {
public:
    // Answered by the live instance of a singleton controller that implements the interface.
    template <typename Singleton>
    void ConnectTo() {
        find_ = []() -> Interface* { return Singleton::Instance(); };
    }
    // None when nothing is connected or the connected controller does not exist now.
    Interface* get() const { return find_ ? find_() : nullptr; }

private:
    Interface* (*find_)() = nullptr;
};

}  // namespace Lexilink
