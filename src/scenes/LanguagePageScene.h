// The language page: fourteen language entries, a confirm button, shown until one is chosen.
#pragma once

namespace engine {
class Scene;
}

namespace Lexilink {

inline constexpr const char* kLanguagePageScene = "LanguagePage";

void BuildLanguagePage(engine::Scene& scene);

}  // namespace Lexilink
