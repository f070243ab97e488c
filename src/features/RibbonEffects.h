// The praise ribbons that run across the game screen after found words: a ribbon of the level's
// colour grows, drops and fades.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/LevelRibbons.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Element;
class Image;
}  // namespace engine

namespace Lexilink {

class RibbonEffects : public engine::ComponentBase<RibbonEffects>, public LevelRibbons {
public:
    static constexpr const char* kTypes[] = {"blue", "turquois", "green", "orange", "pink"};

    // ---- Set in the scene ----
    engine::Element* ribbon_1 = nullptr;
    engine::Image* ribbon_1_Image = nullptr;

    float yAxis = 0;
    std::string which_Ribon_Type = "blue";
    int32_t which_Ribon = 1;

    void Start() override;
    void choose_Ribbons_Type() override;
    void Run_Animation(int32_t ribbonId) override;

    // The picture of a ribbon in a language, or nothing where the language has no ribbons.
    static std::optional<std::string> RibbonPicture(const std::string& languageCode, const std::string& type,
                                                    int32_t number);

    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine ribbonAnimation();
    engine::RoutineHandle running_;
};

}  // namespace Lexilink
