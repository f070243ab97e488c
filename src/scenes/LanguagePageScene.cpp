/*
 * Builds the page where a language is picked: a two-column list made from LanguageTable, a confirm
 * button and a hidden progress bar. Each entry holds two stacked looks whose taps call Select or
 * Deselect on the ChooseLanguage component, and the builder hands that component pointers to the
 * looks, button, caption, cover and bar. The page starts with nothing selected and the confirm
 * button not interactable.
 */
#include "scenes/LanguagePageScene.h"

#include <string>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "scenes/KeyboardFocus.h"
#include "scenes/LogoTiles.h"
#include "scenes/SceneKit.h"
#include "ui/ChooseLanguage.h"
#include "ui/LanguageTable.h"

namespace Lexilink {

using namespace SceneKit;

namespace {

// One look of a language entry: a rounded button with the language's name.
engine::Element& Look(engine::Element& entry, const std::string& name, std::string_view label, bool selected,
                      std::function<void()> onClick) {
    engine::Element& look = Fill(entry, name);
    Picture(look, selected ? "UI/button green" : "letter button white not transparent").SetPreserveAspect(false);
    look.AddComponent<engine::Button>().onClick.AddListener(std::move(onClick));
    engine::Element& text = Fill(look, "Name", 10);
    Label(text, std::string(label), 50, selected ? engine::Color::White() : kInk);
    return look;
}

}  // namespace

void BuildLanguagePage(engine::Scene& scene) {
    engine::Element& canvas = CanvasRoot(scene);
    PageBackground(canvas, "Backgrounds/Main");

    LogoTiles(Child(canvas, "Logo", {0.5f, 1.0f}, {0, -210}, {760, 150}));

    auto& page = canvas.AddComponent<ChooseLanguage>();
    engine::Element& list = Child(canvas, "Languages", {0.5f, 0.5f}, {0, 40}, {980, 1190});
    const auto& languages = LanguageTable::All();
    for (size_t i = 0; i < languages.size(); ++i) {
        const std::string code(languages[i].code);
        // Even entries go left and odd ones right, and the integer division below gives both of a
        // pair the same row: entry 5 stands at x 245 in row 2, y 510 - 340 = 170. A fourteenth
        // entry lands at y -510, its lower edge at -580, still inside the list's half height of
        // 595.
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * 245.0f;
        const float y = 510.0f - static_cast<float>(i / 2) * 170.0f;
        engine::Element& entry = Child(list, "Language_" + code, {0.5f, 0.5f}, {x, y}, {460, 140});
        const auto name = LanguageTable::NativeName(code).value_or(code);
        // The unselected look selects (code_1); the selected look deselects (code_2).
        engine::Element& unselected =
            Look(entry, code + "1", name, false, [&page, code] { page.Select(code); });
        engine::Element& selected = Look(entry, code + "2", name, true, [&page, code] { page.Deselect(code); });
        // Both looks fill the same entry, so only one may be active at a time.
        selected.SetActive(false);
        auto [one, two] = page.LookSlots(code);
        *one = &unselected;
        *two = &selected;
    }

    engine::Button& ok = PictureButton(canvas, "OkButton", "UI/button orange", {0.5f, 0.0f}, {0, 200}, {620, 200},
                                       [&page] { page.chooseLanguage(); });
    ok.SetInteractable(false);
    engine::Element& caption = Fill(ok.element(), "Caption", 16);
    caption.SetAnchoredPosition({0, 10});
    page.buttonText = &Label(caption, "CHOOSE!", 72);
    page.OkButton = &ok;
    // Made after the caption and filling the whole button, so it lies on top and takes the taps
    // while it is active; zero alpha lets the button show through.
    engine::Element& cover = Fill(ok.element(), "ChooseFirstCover");
    Tint(cover, {0, 0, 0, 0});
    cover.AddComponent<engine::Button>().onClick.AddListener([&page] { page.PointAtList(); });
    page.chooseFirstCover = &cover;
    page.languageList = &list;
    engine::Element& bar = Child(canvas, "ChooseProgress", {0.5f, 0.0f}, {0, 70}, {520, 44});
    Picture(bar, "UI/loading bar back").SetPreserveAspect(false);
    engine::Image& fill = Picture(Fill(bar, "Fill", 5), "UI/loading bar fill");
    fill.SetPreserveAspect(false);
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillOrigin(engine::Image::Origin::Left);
    // Filling runs from the left edge, so 0 draws nothing of the bar and 1 draws it whole.
    fill.SetFillAmount(0);
    bar.SetActive(false);
    page.progress = &bar;
    page.progressFill = &fill;
    SliceStretchedRoundedPictures(scene.root());
    AddKeyboardFocus(canvas);
}

}  // namespace Lexilink
