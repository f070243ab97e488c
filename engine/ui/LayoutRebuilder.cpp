#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <utility>

#include "engine/core/Element.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutNode.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {
namespace {

int Depth(const Element& element) {
    int depth = 0;
    for (const Element* e = element.parent(); e; e = e->parent()) ++depth;
    return depth;
}

void CalculateHorizontal(LayoutNode& node) {
    if (LayoutGroup* group = node.group()) {
        group->CollectChildren();
        for (LayoutNode& child : group->childNodes()) CalculateHorizontal(child);
    }
    node.ForEachController([](LayoutController& c) { c.CalculateLayoutInputHorizontal(); });
}

void CalculateVertical(LayoutNode& node) {
    if (LayoutGroup* group = node.group())
        for (LayoutNode& child : group->childNodes()) CalculateVertical(child);
    node.ForEachController([](LayoutController& c) { c.CalculateLayoutInputVertical(); });
}

enum class Axis { Horizontal, Vertical };

void Control(LayoutNode& node, Axis axis) {
    auto apply = [axis](LayoutController& c) {
        if (axis == Axis::Horizontal)
            c.SetLayoutHorizontal();
        else
            c.SetLayoutVertical();
    };
    // An element sizes itself before it arranges its children.
    node.ForEachController([&](LayoutController& c) {
        if (!c.ControlsChildren()) apply(c);
    });
    node.ForEachController([&](LayoutController& c) {
        if (c.ControlsChildren()) apply(c);
    });
    if (LayoutGroup* group = node.group())
        for (LayoutNode& child : group->childNodes()) Control(child, axis);
}

// Remembers the inputs of every element of the chain and clears its flags.
void Record(LayoutNode& node) {
    node.recorded = node.CurrentInputs();
    node.hasRecord = true;
    node.element()->ClearLayoutDirty();
    node.ForEachController([](LayoutController& c) { c.ClearSettingsDirty(); });
    if (LayoutGroup* group = node.group())
        for (LayoutNode& child : group->childNodes()) Record(child);
}

void LayOut(LayoutNode& root) {
    CalculateHorizontal(root);
    Control(root, Axis::Horizontal);
    CalculateVertical(root);
    Control(root, Axis::Vertical);
    Record(root);
}

// Whether an input of the chain changed since its last layout. Elements flag themselves and
// their ancestors on every change, so unflagged parts of the chain are skipped; flagged ones
// compare what layout reads (components, size, pivot, layout sizes, settings, the children
// taking part) with what it read last time. A child that was only moved does not count.
bool Changed(LayoutNode& node) {
    Element& element = *node.element();
    if (!element.layoutDirty()) return false;
    if (node.Refresh() || !node.hasRecord || !(node.CurrentInputs() == node.recorded)) return true;
    bool settingsChanged = false;
    node.ForEachController([&settingsChanged](LayoutController& c) { settingsChanged |= c.settingsDirty(); });
    if (settingsChanged) return true;
    LayoutGroup* group = node.group();
    if (!group) return false;
    // Only pointers of the remembered children are compared, so children destroyed since are
    // never dereferenced.
    auto& children = group->childNodes();
    size_t next = 0;
    for (const auto& child : element.children()) {
        if (!child->activeSelf() || child->isMarkedForDestroy()) continue;
        if (next < children.size() && children[next].element() == child.get()) {
            ++next;
            continue;
        }
        if (!LayoutUtility::GetLayoutSizes(*child).ignoreLayout) return true;
    }
    if (next != children.size()) return true;
    for (LayoutNode& child : children)
        if (Changed(child)) return true;
    return false;
}

void ClearFlags(LayoutNode& node) {
    Element& element = *node.element();
    if (!element.layoutDirty()) return;
    element.ClearLayoutDirty();
    if (LayoutGroup* group = node.group())
        for (LayoutNode& child : group->childNodes()) ClearFlags(child);
}

}  // namespace

void LayoutRebuilder::RebuildDirty(const std::vector<LayoutController*>& controllers) {
    std::vector<const Element*> arranging;
    for (LayoutController* controller : controllers)
        if (controller->ControlsChildren() && controller->isActiveAndEnabled()) arranging.push_back(&controller->element());
    std::sort(arranging.begin(), arranging.end());

    std::vector<std::pair<int, LayoutController*>> roots;
    for (LayoutController* controller : controllers) {
        if (!controller->isActiveAndEnabled()) continue;
        LayoutNode& node = controller->selfNode();
        node.Refresh();
        if (node.firstController() != controller) continue;  // one chain per element
        const Element& element = controller->element();
        const Element* parent = element.parent();
        if (parent && std::binary_search(arranging.begin(), arranging.end(), parent) && !node.IgnoresLayout())
            continue;  // placed by the parent's chain
        roots.emplace_back(Depth(element), controller);
    }
    // Outer chains first: laying them out can resize the roots of chains nested inside.
    std::stable_sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    for (auto& [depth, owner] : roots) {
        (void)depth;
        Element& root = owner->element();
        LayoutNode& node = owner->selfNode();
        LayoutController::ChainRecord& record = owner->chainRecord();
        if (record.laidOut && root.size() == record.rootSize && !Changed(node)) {
            ClearFlags(node);
            continue;
        }
        LayOut(node);
        record = {root.size(), true};
    }
}

void LayoutRebuilder::ForceRebuild(Element& element) {
    Element* root = &element;
    while (Element* parent = root->parent()) {
        LayoutNode parentNode(parent);
        parentNode.Refresh();
        if (!parent->activeInHierarchy() || !parentNode.group()) break;
        if (LayoutUtility::GetLayoutSizes(*root).ignoreLayout) break;
        root = parent;
    }
    LayoutNode probe(root);
    probe.Refresh();
    LayoutController* owner = probe.firstController();
    if (!owner) return;
    LayoutNode& node = owner->selfNode();
    node.Refresh();
    LayOut(node);
    owner->chainRecord() = {root->size(), true};
}

}  // namespace engine
