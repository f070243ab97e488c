// Applies the stored interface language when a game scene starts.
#pragma once

#include <string>

#include "core/SingletonComponent.h"

namespace Lexilink {

class LanguageController : public SingletonComponent<LanguageController> {
public:
    // The current language code ("TR", "EN", ...).
    std::string Language = "TR";
};

}  // namespace Lexilink
