// Per-type singleton base of the game's controllers: the first registered component of type T
// is its Instance; a second one logs a warning and stays unregistered. Before the first one's
// creation hook has run, Instance searches the loaded scenes for an active T.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace Lexilink {

namespace SingletonDetail {
std::string DemangledName(const char* mangled);
void WarnAlreadySet(const std::string& typeName);
void ErrorCopied(const std::string& typeName);
}  // namespace SingletonDetail

template <typename T>
class SingletonComponent : public engine::Component {
public:
    SingletonComponent() = default;
    SingletonComponent(const SingletonComponent& other) : engine::Component(other) {}
    ~SingletonComponent() override {
        if (instance_ == this) instance_ = nullptr;
    }

    static T* Instance() {
        if (!IsLive(instance_)) {
            engine::Engine* engine = engine::Engine::Current();
            instance_ = engine ? engine->FindObjectOfType<T>() : nullptr;
        }
        return instance_;
    }
    static bool Exists() { return Instance() != nullptr; }

    bool SetInstance() {
        if (IsLive(instance_) && instance_ != this) {
            SingletonDetail::WarnAlreadySet(TypeName());
            return false;
        }
        instance_ = static_cast<T*>(this);
        return true;
    }

    static std::string TypeName() { return SingletonDetail::DemangledName(typeid(T).name()); }

    void Awake() override { SetInstance(); }

    // Controllers are made by scene builders, never copied from templates.
    std::unique_ptr<engine::Component> Clone() const override {
        SingletonDetail::ErrorCopied(TypeName());
        return nullptr;
    }

private:
    static bool IsLive(const T* candidate) { return candidate && !candidate->isDestroyed(); }
    static inline T* instance_ = nullptr;
};

}  // namespace Lexilink
