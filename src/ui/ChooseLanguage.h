// The language page: pick one of the fourteen languages, confirm, and open its game scene.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Element;
class Image;
class Text;
}  // namespace engine

namespace Lexilink {

class ChooseLanguage : public engine::ComponentBase<ChooseLanguage> {
public:
    std::string languageSTR = "TR";
    engine::Text* buttonText = nullptr;
    engine::Button* OkButton = nullptr;
    // Each language's entry in its unselected (1) and selected (2) look; set in the scene.
    engine::Element* TR1 = nullptr;
    engine::Element* TR2 = nullptr;
    engine::Element* EN1 = nullptr;
    engine::Element* EN2 = nullptr;
    engine::Element* AZ1 = nullptr;
    engine::Element* AZ2 = nullptr;
    engine::Element* RU1 = nullptr;
    engine::Element* RU2 = nullptr;
    engine::Element* ES1 = nullptr;
    engine::Element* ES2 = nullptr;
    engine::Element* PT1 = nullptr;
    engine::Element* PT2 = nullptr;
    engine::Element* YU1 = nullptr;
    engine::Element* YU2 = nullptr;
    engine::Element* BU1 = nullptr;
    engine::Element* BU2 = nullptr;
    engine::Element* Lİ1 = nullptr;
    engine::Element* Lİ2 = nullptr;
    engine::Element* MA1 = nullptr;
    engine::Element* MA2 = nullptr;
    engine::Element* AL1 = nullptr;
    engine::Element* AL2 = nullptr;
    engine::Element* FR1 = nullptr;
    engine::Element* FR2 = nullptr;
    engine::Element* HL1 = nullptr;
    engine::Element* HL2 = nullptr;
    engine::Element* UK1 = nullptr;
    engine::Element* UK2 = nullptr;
    // Over the confirm button while no language is chosen: a tap there shakes the list, which is
    // where the choice is made.
    engine::Element* chooseFirstCover = nullptr;
    engine::Element* languageList = nullptr;
    void PointAtList();
    // The bar under the confirm button that fills while the chosen scene is on its way.
    engine::Element* progress = nullptr;
    engine::Image* progressFill = nullptr;

    // Select (_1: tap on an unselected language) and deselect (_2: tap on the selected one).
    void TR_1() { Select("TR"); }
    void TR_2() { Deselect("TR"); }
    void EN_1() { Select("EN"); }
    void EN_2() { Deselect("EN"); }
    void AZ_1() { Select("AZ"); }
    void AZ_2() { Deselect("AZ"); }
    void RU_1() { Select("RU"); }
    void RU_2() { Deselect("RU"); }
    void ES_1() { Select("ES"); }
    void ES_2() { Deselect("ES"); }
    void PT_1() { Select("PT"); }
    void PT_2() { Deselect("PT"); }
    void YU_1() { Select("YU"); }
    void YU_2() { Deselect("YU"); }
    void BU_1() { Select("BU"); }
    void BU_2() { Deselect("BU"); }
    void Lİ_1() { Select("Lİ"); }
    void Lİ_2() { Deselect("Lİ"); }
    void MA_1() { Select("MA"); }
    void MA_2() { Deselect("MA"); }
    void AL_1() { Select("AL"); }
    void AL_2() { Deselect("AL"); }
    void FR_1() { Select("FR"); }
    void FR_2() { Deselect("FR"); }
    void HL_1() { Select("HL"); }
    void HL_2() { Deselect("HL"); }
    void UK_1() { Select("UK"); }
    void UK_2() { Deselect("UK"); }

    // The confirm button: stores the choice and opens the language's game scene 2 s later.
    void chooseLanguage();
    engine::Routine choose();

    // The handlers above, by code.
    void Select(std::string_view code);
    void Deselect(std::string_view code);

    // The two look fields of a language (for the scene builder), or nulls for an unknown code.
    std::pair<engine::Element**, engine::Element**> LookSlots(std::string_view code);
    std::pair<engine::Element*, engine::Element*> Looks(std::string_view code) const;

    void Update(float deltaTime) override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    static constexpr float kWaitBeforeScene = 2.0f;
    float waited_ = -1;
    std::optional<engine::Vec2> listRest_;  // seconds since the choice was confirmed; negative before
};

}  // namespace Lexilink
