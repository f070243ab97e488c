/*
 * Keeps the keyboard focus as a screen position rather than as a button: Show stores the centre of
 * the chosen button, and ButtonAtFocus finds the button again with the router's hit test. OnEnable
 * registers for unused keys and for pointer presses, and OnKey then moves the focus, clicks a
 * button or lets the key pass. Moves choose from PlacedButtons, a list measured anew in screen
 * pixels, and may scroll a ScrollView through RevealNextRow. While the ring shows, LateUpdate
 * measures the button under the focus again and brings the stored centre and the ring up to date.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Element.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/ScrollView.h"

namespace engine {

namespace {

// The ring's parts in screen pixels: its distance from the button, its bright band and the
// dark edges either side of the band.
constexpr float kRingGap = 4;
constexpr float kRingBand = 4;
constexpr float kRingEdge = 2;

// Walks from the target up to the root, so an element holds itself as well as its descendants. A
// null target gives false, which makes a hit test that found nothing count as a miss.
bool Holds(const Element* target, const Element& element) {
    for (; target; target = target->parent())
        if (target == &element) return true;
    return false;
}

}  // namespace

void FocusNavigator::OnEnable() {
    PointerRouter* router = PointerRouter::Current();
    if (!router) return;
    router->ListenToUnusedKeys(*this);
    router->WatchPresses(*this, [this](Vec2, Element*) { Hide(); });
}

void FocusNavigator::OnDisable() {
    if (PointerRouter* router = PointerRouter::Current()) {
        router->StopListeningToKeys(*this);
        router->StopWatchingPresses(*this);
    }
    Hide();
}

// The copy gets its ring through the clone map and starts with no focus showing, so its first Tab
// or arrow key enters the list afresh.
void FocusNavigator::OnCloned(const CloneMap& map) {
    ring_ = map.Remap(ring_);
    focused_ = nullptr;
    shown_ = false;
}

// Takes active, interactable buttons of the loaded scenes that have a canvas, whose centre is on
// the screen and whose centre, when hit-tested, leads back to the button. A button covered at its
// centre is therefore left out even if its edges can be seen. Without an engine or a router the
// list is empty.
std::vector<FocusNavigator::Placed> FocusNavigator::PlacedButtons() {
    std::vector<Placed> placed;
    Engine* engine = Engine::Current();
    PointerRouter* router = PointerRouter::Current();
    if (!engine || !router) return placed;
    const float width = static_cast<float>(engine->screenWidth()), height = static_cast<float>(engine->screenHeight());
    for (Scene* scene : engine->scenes().loadedScenes()) {
        for (Button* button : scene->root().GetComponentsInChildren<Button>(false)) {
            if (!button->isActiveAndEnabled() || !button->interactable()) continue;
            const Element& element = button->element();
            const Canvas* canvas = Canvas::Of(element);
            if (!canvas) continue;
            Vec2 corners[4];
            element.GetWorldCorners(corners);
            // The box starts inside out, so the first corner replaces both limits. Going over all
            // four corners also gives a rotated button its upright bounding box.
            Placed p{button, {}, {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
                     {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
            for (const Vec2& corner : corners) {
                const Vec2 screen = canvas->WorldToScreen(corner);
                p.min = {std::min(p.min.x, screen.x), std::min(p.min.y, screen.y)};
                p.max = {std::max(p.max.x, screen.x), std::max(p.max.y, screen.y)};
            }
            p.centre = (p.min + p.max) * 0.5f;
            if (p.centre.x < 0 || p.centre.y < 0 || p.centre.x > width || p.centre.y > height) continue;
            // The hit may be a child of the button, such as its label, so any descendant counts.
            if (!Holds(router->TargetAt(p.centre), element)) continue;
            placed.push_back(p);
        }
    }
    // Reading order: rows from the top, a button joining the row of the one above it while its
    // centre is within half a button's height of that row's first; each row left to right.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.centre.y < b.centre.y; });
    std::vector<Placed> ordered;
    for (size_t start = 0; start < placed.size();) {
        // Measured from the row's first button, not from the previous one, so a slanting line of
        // buttons cannot grow into one endless row. With a first button 40 pixels high at y 100
        // the tolerance is 20: centres at 115 and 120 join the row, and 125 starts a new one
        // although it is only 5 below its neighbour.
        const float tolerance = (placed[start].max.y - placed[start].min.y) * 0.5f;
        size_t end = start + 1;
        while (end < placed.size() && placed[end].centre.y - placed[start].centre.y <= tolerance) ++end;
        std::stable_sort(placed.begin() + static_cast<std::ptrdiff_t>(start), placed.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Placed& a, const Placed& b) { return a.centre.x < b.centre.x; });
        ordered.insert(ordered.end(), placed.begin() + static_cast<std::ptrdiff_t>(start),
                       placed.begin() + static_cast<std::ptrdiff_t>(end));
        start = end;
    }
    return ordered;
}

std::vector<Button*> FocusNavigator::ReachableButtons() {
    std::vector<Button*> buttons;
    for (const Placed& p : PlacedButtons()) buttons.push_back(p.button);
    return buttons;
}

FocusNavigator* FocusNavigator::OfActiveScene() {
    Engine* engine = Engine::Current();
    Scene* scene = engine ? engine->scenes().activeScene() : nullptr;
    return scene ? scene->root().GetComponentInChildren<FocusNavigator>() : nullptr;
}

Element* FocusNavigator::focused() const {
    if (!shown_) return nullptr;
    Button* button = ButtonAtFocus();
    return button ? &button->element() : nullptr;
}

// Climbs from whatever is hit at the stored centre to the nearest active, interactable button. A
// disabled button on the way is passed over and the climb goes on to its ancestors.
Button* FocusNavigator::ButtonAtFocus() const {
    PointerRouter* router = PointerRouter::Current();
    if (!router || !hasFocusPlace_) return nullptr;
    for (Element* target = router->TargetAt(focusCentre_); target; target = target->parent())
        if (Button* button = target->GetComponent<Button>(); button && button->isActiveAndEnabled() && button->interactable())
            return button;
    return nullptr;
}

bool FocusNavigator::OnKey(const KeyPress& key) {
    using Key = KeyPress::Key;
    switch (key.key) {
        case Key::Tab:
        case Key::Left:
        case Key::Right:
        case Key::Up:
        case Key::Down:
            // Move hides the ring when no button can be reached, so returning shown_ then reports
            // the key as not used.
            Move(key);
            return shown_;
        case Key::Enter: {
            // Enter is used up only while the ring shows and a button is still under the focus;
            // otherwise it is reported as unused.
            if (!shown_) return false;
            Button* button = ButtonAtFocus();
            if (!button) return false;
            button->Click();
            return true;
        }
        case Key::Escape: {
            const std::vector<Button*> reachable = ReachableButtons();
            // Names form the outer loop, so their order in the list outranks reading order on the
            // screen. The ring need not be showing.
            for (const std::string& name : escapeButtons)
                for (Button* button : reachable)
                    if (button->element().name() == name) {
                        // Returning straight after the click means that none of the button
                        // pointers collected above is used once the click has run.
                        button->Click();
                        return true;
                    }
            return false;
        }
        default:
            return false;
    }
}

void FocusNavigator::Move(const KeyPress& key) {
    using Key = KeyPress::Key;
    const std::vector<Placed> placed = PlacedButtons();
    if (placed.empty()) {
        Hide();
        return;
    }
    const Button* current = shown_ ? ButtonAtFocus() : nullptr;
    // Listed buttons are never null, so a null current matches nothing. A hidden ring, an empty
    // focus place and a focused button that has dropped out of the list all enter at the first
    // button, or at the last with Shift+Tab.
    const auto at = std::find_if(placed.begin(), placed.end(), [current](const Placed& p) { return p.button == current; });
    if (at == placed.end()) {
        Show(key.key == Key::Tab && key.shift ? placed.back() : placed.front());
        return;
    }
    const size_t index = static_cast<size_t>(at - placed.begin());
    if (key.key == Key::Tab) {
        // Stepping back is done by adding size - 1, which keeps the unsigned index from going
        // below zero. With 5 buttons, Shift+Tab at index 0 gives (0 + 4) % 5 = 4, and Tab at index
        // 4 gives 5 % 5 = 0.
        const Placed& next = placed[(index + (key.shift ? placed.size() - 1 : 1)) % placed.size()];
        // On a wrap no choice is passed on, so rows still out of sight in the scroll view are
        // visited before the focus goes round to the other end.
        const bool wrapped = key.shift ? index == 0 : index + 1 == placed.size();
        if (std::optional<Placed> row = RevealNextRow(*at, wrapped ? nullptr : &next, !key.shift, true)) Show(*row);
        else Show(next);
        return;
    }
    // The nearest button that way, a button off to the side counting twice its distance across.
    const Vec2 direction = key.key == Key::Left ? Vec2{-1, 0} : key.key == Key::Right ? Vec2{1, 0}
                           : key.key == Key::Up ? Vec2{0, -1} : Vec2{0, 1};
    const Placed* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Placed& p : placed) {
        const Vec2 offset = p.centre - at->centre;
        const float along = offset.x * direction.x + offset.y * direction.y;
        // Drops buttons behind or level with the focus, and the focused button itself, whose
        // offset is zero.
        if (along < 1) continue;
        const float across = std::fabs(offset.x * direction.y - offset.y * direction.x);
        // A button 100 ahead and 10 to the side scores 120 and beats one 60 ahead and 40 to the
        // side, which scores 140.
        const float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = &p;
        }
    }
    if (key.key == Key::Up || key.key == Key::Down)
        if (std::optional<Placed> row = RevealNextRow(*at, best, key.key == Key::Down, false)) {
            Show(*row);
            return;
        }
    // With nothing in that direction the focus stays on the button it was on.
    Show(best ? *best : *at);
}

// Gives null without scrolling when the focused button is not inside a scroll view's content, or
// when no further row lies that way; the caller then shows its own choice.
std::optional<FocusNavigator::Placed> FocusNavigator::RevealNextRow(const Placed& from, const Placed* chosen, bool down, bool byTab) {
    ScrollView* view = from.button->element().GetComponentInParent<ScrollView>();
    Element* content = view ? view->scrolledContent() : nullptr;
    if (!content || !Holds(&from.button->element(), *content)) return std::nullopt;
    // Scrolling moves the rows, so the rectangles are measured again after Reveal. A row that
    // still cannot be reached by a hit test gives null.
    auto revealed = [view](Button* row) -> std::optional<Placed> {
        view->Reveal(row->element());
        for (const Placed& p : PlacedButtons())
            if (p.button == row) return p;
        return std::nullopt;
    };
    // A row of the same view, partly cut off at its edge, is shown whole.
    if (chosen && Holds(&chosen->button->element(), *content)) return revealed(chosen->button);
    // The rows' places in the content's own units (y up), which scrolling does not change.
    auto place = [content](const Element& element) {
        Vec2 corners[4];
        element.GetWorldCorners(corners);
        return content->InverseTransformPoint((corners[0] + corners[2]) * 0.5f);
    };
    const Vec2 origin = place(from.button->element());
    Button* nearest = nullptr;
    float nearestAlong = 0, nearestAcross = 0;
    for (Button* button : content->GetComponentsInChildren<Button>(false)) {
        if (button == from.button || !button->isActiveAndEnabled() || !button->interactable()) continue;
        const Vec2 at = place(button->element());
        // In y-up units a lower row has the smaller y. From a row at -100, one at -160 lies 60
        // along when going down, and -60 when going up, where it is skipped.
        const float along = down ? origin.y - at.y : at.y - origin.y;
        if (along < 1) continue;
        // Tab goes on to the start of the next line in reading order, an arrow straight on.
        const float across = byTab ? (down ? at.x : -at.x) : std::fabs(at.x - origin.x);
        // Rows within one unit of the nearest count as the same line, and the sideways value
        // decides between them. With the nearest at 60, a row at 58 wins outright, one at 60.5
        // wins only with a smaller sideways value, and one at 62 loses. For backward Tab that
        // value is -x, so the rightmost button of the line is taken.
        if (!nearest || along < nearestAlong - 1 || (std::fabs(along - nearestAlong) <= 1 && across < nearestAcross)) {
            nearest = button;
            nearestAlong = along;
            nearestAcross = across;
        }
    }
    return nearest ? revealed(nearest) : std::nullopt;
}

void FocusNavigator::Show(const Placed& placed) {
    focused_ = &placed.button->element();
    focusCentre_ = placed.centre;
    hasFocusPlace_ = true;
    shown_ = true;
    PlaceRing(placed.min, placed.max);
}

// The stored centre is kept, but Move ignores it while shown_ is false, so the next Tab or arrow
// key starts from an end of the list.
void FocusNavigator::Hide() {
    shown_ = false;
    focused_ = nullptr;
    if (ring_) ring_->SetActive(false);
}

void FocusNavigator::LateUpdate() {
    if (!shown_) return;
    Button* button = ButtonAtFocus();
    if (!button) {
        // Nothing at the focus's place now (a screen sliding in, a popup's backdrop): the ring
        // waits there for a button to come back or the next key.
        focused_ = nullptr;
        if (ring_) ring_->SetActive(false);
        return;
    }
    const Element& element = button->element();
    const Canvas* canvas = Canvas::Of(element);
    if (!canvas) return;
    Vec2 corners[4];
    element.GetWorldCorners(corners);
    Vec2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const Vec2& corner : corners) {
        const Vec2 screen = canvas->WorldToScreen(corner);
        min = {std::min(min.x, screen.x), std::min(min.y, screen.y)};
        max = {std::max(max.x, screen.x), std::max(max.y, screen.y)};
    }
    // Storing the new centre is what lets the focus follow a moving button: the next hit test is
    // made where the button is now. A button 80 pixels wide that slides 30 pixels sideways between
    // two updates still covers its old centre and is found again.
    focused_ = &button->element();
    focusCentre_ = (min + max) * 0.5f;
    PlaceRing(min, max);
}

// Built on first use and then reused. The order of creation matters, because PlaceRing finds the
// bars by index: 0 to 3 are the edges and 4 to 7 the bands, each as top, bottom, left, right.
Element& FocusNavigator::Ring() {
    if (ring_) return *ring_;
    Element& ring = element().CreateChild("FocusRing");
    ring.SetAnchors({0, 0}, {1, 1});
    ring.SetSizeDelta({0, 0});
    for (const char* name : {"EdgeTop", "EdgeBottom", "EdgeLeft", "EdgeRight", "BandTop", "BandBottom", "BandLeft", "BandRight"}) {
        Element& bar = ring.CreateChild(name);
        // With both anchors and the pivot in the lower-left corner, a bar's anchored position is
        // its own lower-left corner and its size delta is its full size.
        bar.SetAnchors({0, 0}, {0, 0});
        bar.SetPivot({0, 0});
        Image& image = bar.AddComponent<Image>();
        image.SetColor(name[0] == 'E' ? ringEdgeColor : ringColor);
        // The bars lie outside the focused button and may cover a neighbour, so they must not
        // catch the hit tests that find buttons.
        image.SetRaycastTarget(false);
    }
    ring_ = &ring;
    return ring;
}

void FocusNavigator::PlaceRing(Vec2 min, Vec2 max) {
    const Canvas* canvas = Canvas::Of(element());
    if (!canvas) return;
    Element& ring = Ring();
    ring.SetActive(true);
    // Drawn over everything else of its canvas.
    if (ring.parent() && ring.GetSiblingIndex() + 1 != static_cast<int>(ring.parent()->childCount())) ring.SetAsLastSibling();
    // Keeps the ring's thickness constant on the screen: at a scale factor of 2 a pixel is half a
    // unit, so a bar 8 pixels thick gets 4 units.
    const float unitsPerPixel = canvas->scaleFactor() > 0 ? 1.0f / canvas->scaleFactor() : 1.0f;
    const Rect area = ring.rect();
    // Screen pixels (y down) to the ring's own units from its lower-left corner.
    auto local = [&](Vec2 screen) {
        const Vec2 p = ring.InverseTransformPoint(canvas->ScreenToWorld(screen));
        return Vec2{p.x - area.xMin(), p.y - area.yMin()};
    };
    const Vec2 a = local(min), b = local(max);
    // The y axis flips between the two spaces, so the screen minimum becomes the upper corner and
    // the limits have to be sorted again.
    const Vec2 low{std::min(a.x, b.x), std::min(a.y, b.y)}, high{std::max(a.x, b.x), std::max(a.y, b.y)};
    // A frame of bars `thickness` wide whose inner edge is `offset` outside the button.
    auto frame = [&](size_t first, float offset, float thickness) {
        const float o = offset * unitsPerPixel, t = thickness * unitsPerPixel;
        const Vec2 lo{low.x - o - t, low.y - o - t}, hi{high.x + o + t, high.y + o + t};
        const struct {
            Vec2 position, size;
        } bars[4] = {{{lo.x, hi.y - t}, {hi.x - lo.x, t}},
                     {{lo.x, lo.y}, {hi.x - lo.x, t}},
                     {{lo.x, lo.y}, {t, hi.y - lo.y}},
                     {{hi.x - t, lo.y}, {t, hi.y - lo.y}}};
        for (size_t i = 0; i < 4; ++i) {
            Element* bar = ring.child(first + i);
            bar->SetAnchoredPosition(bars[i].position);
            bar->SetSizeDelta(bars[i].size);
        }
    };
    // The dark frame spans 4 to 12 pixels outside the button. The bright one spans 6 to 10 and is
    // made of later children, so it is drawn over the dark one and leaves 2 pixels of edge on
    // either side.
    frame(0, kRingGap, kRingBand + 2 * kRingEdge);
    frame(4, kRingGap + kRingEdge, kRingBand);
}

}  // namespace engine
