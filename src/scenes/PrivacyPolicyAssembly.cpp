/*
 * Builds a popup with a title, a scrolling body and two ways to close it, then gives its notice
 * component to whichever of the first-start notice and the settings the scene holds. No policy
 * text is written here; the component gets the label, the viewport and the language code to work
 * with.
 */
#include "scenes/PrivacyPolicyAssembly.h"

#include "engine/core/Element.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/Audio_DontDestroy.h"
#include "features/PrivacyPolicyNotice.h"
#include "features/RequirementScript.h"
#include "features/Settings.h"
#include "scenes/SceneKit.h"
#include "ui/ScrollList.h"

namespace Lexilink {

using namespace SceneKit;

void AssemblePrivacyPolicy(engine::Scene& scene, const std::string& languageCode) {
    engine::Element& root = scene.root();
    // The root's first child is taken as the canvas, whatever its name; an empty scene gets a new
    // one.
    engine::Element& canvas = root.childCount() ? *root.child(0) : root.CreateChild("Canvas");
    engine::Element* panelElement = nullptr;
    engine::Element& layer = PopupLayer(canvas, "Popup_privacy_policy", {960, 1560}, panelElement);
    engine::Element& panel = *panelElement;

    auto& notice = layer.AddComponent<PrivacyPolicyNotice>();
    notice.popUp = &layer;
    notice.languageCode = languageCode;
    // The builders' caption, written in the scene's language with the other captions.
    Label(Child(panel, "Title", {0.5f, 1}, {0, -100}, {720, 100}), "Privacy Policy", 60, kInk).SetBestFit(true, 30);

    engine::Element& viewport = Child(panel, "PrivacyPolicyText", {0.5f, 1}, {0, -760}, {860, 1080});
    ScrollList& scroll = ScrollingViewport(viewport, "PrivacyPolicyTextContent");
    notice.scrollView = &viewport;
    engine::Element& body = scroll.content->CreateChild("Body");
    // Anchored to all four corners with no size of its own, the body follows the content's size.
    body.SetAnchors({0, 0}, {1, 1});
    body.SetSizeDelta({0, 0});
    engine::Text& text = Label(body, "", 36, kInk, engine::TextAnchor::UpperLeft);
    // Running text reads better in the regular face, and it keeps its size: the list scrolls it.
    text.SetFont("NotoSans-Regular");
    text.SetBestFit(false, 0);
    // Lines that run past the rectangle are kept, so a long text is not cut short.
    text.SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    notice.noticeText = &text;

    // Both buttons share this, so they sound and close alike; with no audio object the popup just
    // closes silently.
    const auto close = [&notice] {
        if (Audio_DontDestroy* audio = Audio_DontDestroy::Instance()) audio->Play("Click_Sound_");
        notice.Close();
    };
    engine::Button& ok = WideButton(panel, "PrivacyPolicyOkButton", "UI/button green", {0.5f, 0}, {0, 120},
                                    {460, 150}, close);
    Label(Child(ok.element(), "Caption", {0.5f, 0.5f}, {0, 6}, {420, 120}), "OK", 60);
    PictureButton(panel, "PrivacyPolicyCloseButton", "UI/close", {1, 1}, {-40, -40}, {130, 130}, close);

    // Either may be missing from the scene, and is then skipped.
    if (auto* first = root.GetComponentInChildren<RequirementScript>(true)) first->ownPrivacyNotice = &notice;
    if (auto* settings = root.GetComponentInChildren<Settings>(true)) settings->ownPrivacyNotice = &notice;
}

}  // namespace Lexilink
