// The praise ribbons that run across the game screen after found words: a ribbon of the level's
// colour grows, drops and fades.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Element;
class Image;
}  // namespace engine

namespace Lexilink {

class RibbonEffects : public engine::ComponentBase<RibbonEffects> {
public:
    static constexpr const char* kTypes[] = {"blue", "turquois", "green", "orange", "pink"};

    // ---- Set in the scene ----
    engine::Element* ribbon_1 = nullptr;
    engine::Image* ribbon_1_Image = nullptr;

    float yAxis = 0;
    std::string which_Ribon_Type = "blue";
    int32_t which_Ribon = 1;

    void Start() override;
    // Picks the ribbon colour for the level that starts.
    virtual void choose_Ribbons_Type();
    virtual void Run_Animation(int32_t ribbonId);

    // The picture of a ribbon in a language, or nothing where the language has no ribbons.
    static std::optional<std::string> RibbonPicture(const std::string& languageCode, const std::string& type,
                                                    int32_t number);

    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine ribbonAnimation();
    engine::RoutineHandle running_;
};

}  // namespace Lexilink
