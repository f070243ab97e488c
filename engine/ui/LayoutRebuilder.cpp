#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

#include "engine/core/Element.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {
namespace {

bool Live(const Component& component) { return component.enabled() && !component.isDestroyed(); }

LayoutGroup* ActiveGroup(const Element& element) {
    for (const auto& component : element.components())
        if (auto* group = dynamic_cast<LayoutGroup*>(component.get()); group && Live(*group)) return group;
    return nullptr;
}

template <typename Fn>
void ForEachController(const Element& element, Fn&& fn) {
    for (const auto& component : element.components())
        if (auto* controller = dynamic_cast<LayoutController*>(component.get()); controller && Live(*controller))
            fn(*controller);
}

LayoutController* FirstController(const Element& element) {
    LayoutController* first = nullptr;
    ForEachController(element, [&first](LayoutController& c) {
        if (!first) first = &c;
    });
    return first;
}

Element& FindRoot(Element& element) {
    Element* current = &element;
    while (Element* parent = current->parent()) {
        if (!parent->activeInHierarchy() || !ActiveGroup(*parent)) break;
        if (LayoutUtility::GetLayoutSizes(*current).ignoreLayout) break;
        current = parent;
    }
    return *current;
}

int Depth(const Element& element) {
    int depth = 0;
    for (const Element* e = element.parent(); e; e = e->parent()) ++depth;
    return depth;
}

void CalculateHorizontal(Element& element) {
    if (LayoutGroup* group = ActiveGroup(element)) {
        group->CollectChildren();
        for (Element* child : group->rectChildren()) CalculateHorizontal(*child);
    }
    ForEachController(element, [](LayoutController& c) { c.CalculateLayoutInputHorizontal(); });
}

void CalculateVertical(Element& element) {
    if (LayoutGroup* group = ActiveGroup(element))
        for (Element* child : group->rectChildren()) CalculateVertical(*child);
    ForEachController(element, [](LayoutController& c) { c.CalculateLayoutInputVertical(); });
}

enum class Axis { Horizontal, Vertical };

void Control(Element& element, Axis axis) {
    auto apply = [axis](LayoutController& c) {
        if (axis == Axis::Horizontal)
            c.SetLayoutHorizontal();
        else
            c.SetLayoutVertical();
    };
    // An element sizes itself before it arranges its children.
    ForEachController(element, [&](LayoutController& c) {
        if (!c.ControlsChildren()) apply(c);
    });
    ForEachController(element, [&](LayoutController& c) {
        if (c.ControlsChildren()) apply(c);
    });
    if (LayoutGroup* group = ActiveGroup(element))
        for (Element* child : group->rectChildren()) Control(*child, axis);
}

void LayOut(Element& root) {
    CalculateHorizontal(root);
    Control(root, Axis::Horizontal);
    CalculateVertical(root);
    Control(root, Axis::Vertical);
}

class Hasher {
public:
    void Add(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (value >> (i * 8)) & 0xFF;
            hash_ *= 1099511628211ull;
        }
    }
    void Add(float value) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
    void Add(Vec2 v) {
        Add(v.x);
        Add(v.y);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

// Everything the chain's layout depends on, after its sizes were calculated.
void HashInputs(const Element& element, Hasher& hasher) {
    hasher.Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&element)));
    hasher.Add(element.size());
    hasher.Add(element.pivot());
    const LayoutSizes sizes = LayoutUtility::GetLayoutSizes(element);
    for (int axis = 0; axis < 2; ++axis) {
        hasher.Add(sizes.min[axis]);
        hasher.Add(sizes.preferred[axis]);
        hasher.Add(sizes.flexible[axis]);
    }
    if (LayoutGroup* group = ActiveGroup(element)) {
        hasher.Add(static_cast<std::uint64_t>(group->rectChildren().size()));
        for (const Element* child : group->rectChildren()) HashInputs(*child, hasher);
    }
}

std::uint64_t Inputs(const Element& root) {
    Hasher hasher;
    HashInputs(root, hasher);
    return hasher.value();
}

// Cheap test for "something in the chain may have changed", without calculating anything.
bool Touched(const Element& element) {
    if (element.layoutDirty()) return true;
    bool settingsChanged = false;
    ForEachController(element, [&settingsChanged](LayoutController& c) { settingsChanged |= c.settingsDirty(); });
    if (settingsChanged) return true;
    LayoutGroup* group = ActiveGroup(element);
    if (!group) return false;
    // The children taking part must be the ones collected last time, in the same order. Only
    // pointers of the old list are compared, so children destroyed since are never touched.
    const auto& collected = group->rectChildren();
    size_t next = 0;
    for (const auto& child : element.children()) {
        if (!child->activeSelf() || child->isMarkedForDestroy()) continue;
        if (next < collected.size() && collected[next] == child.get()) {
            ++next;
            continue;
        }
        if (!LayoutUtility::GetLayoutSizes(*child).ignoreLayout) return true;
    }
    if (next != collected.size()) return true;
    for (const Element* child : collected)
        if (Touched(*child)) return true;
    return false;
}

bool AnySettingsDirty(const Element& element) {
    bool dirty = false;
    ForEachController(element, [&dirty](LayoutController& c) { dirty |= c.settingsDirty(); });
    if (dirty) return true;
    if (LayoutGroup* group = ActiveGroup(element))
        for (const Element* child : group->rectChildren())
            if (AnySettingsDirty(*child)) return true;
    return false;
}

void ClearChain(Element& element) {
    element.ClearLayoutDirty();
    ForEachController(element, [](LayoutController& c) { c.ClearSettingsDirty(); });
    if (LayoutGroup* group = ActiveGroup(element))
        for (Element* child : group->rectChildren()) ClearChain(*child);
}

void Record(Element& root, std::uint64_t inputs) {
    if (LayoutController* owner = FirstController(root))
        owner->chainRecord() = {inputs, root.size(), true};
    ClearChain(root);
}

}  // namespace

void LayoutRebuilder::RebuildDirty(const std::vector<LayoutController*>& controllers) {
    std::vector<std::pair<int, Element*>> roots;
    for (LayoutController* controller : controllers) {
        if (!controller->isActiveAndEnabled()) continue;
        Element& element = controller->element();
        if (&FindRoot(element) != &element) continue;
        if (std::any_of(roots.begin(), roots.end(), [&](const auto& r) { return r.second == &element; })) continue;
        roots.emplace_back(Depth(element), &element);
    }
    std::stable_sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    for (auto& [depth, root] : roots) {
        (void)depth;
        LayoutController* owner = FirstController(*root);
        if (!owner) continue;
        const LayoutController::ChainRecord record = owner->chainRecord();
        if (record.laidOut && root->size() == record.rootSize && !Touched(*root)) continue;
        CalculateHorizontal(*root);
        CalculateVertical(*root);
        if (record.laidOut && Inputs(*root) == record.inputs && !AnySettingsDirty(*root)) {
            ClearChain(*root);
            continue;
        }
        LayOut(*root);
        Record(*root, Inputs(*root));
    }
}

void LayoutRebuilder::ForceRebuild(Element& element) {
    Element& root = FindRoot(element);
    LayOut(root);
    Record(root, Inputs(root));
}

}  // namespace engine
