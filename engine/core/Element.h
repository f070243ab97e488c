// The interface element: a node of the tree with a rectangle transform, an active flag,
// ordered children and attached components.
//
// Coordinates: element space is y-up (like the rectangle transforms the game's layouts were
// designed with). The anchored position is the offset of the pivot from the anchor reference
// point inside the parent's rectangle. World space is the canvas space of the root (reference
// pixels, y up, origin at the root's lower-left); the Canvas maps it to screen pixels (y down).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Scene;

// 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2D operator*(const Affine2D& o) const;  // this ∘ o
    Affine2D Inverse() const;
};

// Maps originals to copies while a template is copied, so components can remap references.
class CloneMap {
public:
    void Add(const Element* original, Element* copy) { elements_[original] = copy; }
    void Add(const Component* original, Component* copy) { components_[original] = copy; }
    // The copy of an element inside the copied subtree, or the element itself when outside it.
    Element* Remap(Element* e) const;
    template <typename T>
    T* Remap(T* c) const requires std::is_base_of_v<Component, T> {
        if (!c) return nullptr;
        auto it = components_.find(c);
        return it == components_.end() ? c : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const Element*, Element*> elements_;
    std::unordered_map<const Component*, Component*> components_;
};

class Element {
public:
    explicit Element(std::string name = {});
    ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // ---- Hierarchy ----
    Element* parent() const { return parent_; }
    Scene* scene() const { return scene_; }
    // Creates a new child element (last sibling) owned by this element.
    Element& CreateChild(std::string name);
    // Moves this element under newParent (nullptr: a root of the same scene), as last sibling.
    // With worldPositionStays the world position, rotation and scale are kept by adjusting the
    // local values; otherwise the local layout is kept.
    void SetParent(Element* newParent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Element* child(size_t index) const { return children_[index].get(); }
    const std::vector<std::unique_ptr<Element>>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Depth-first search of the subtree (this included) for an element with that name.
    Element* Find(std::string_view name);
    // Path of child names separated by '/', from this element ("Panel/Title").
    Element* FindPath(std::string_view path);
    // True when ancestor is this element or one of its ancestors.
    bool IsDescendantOf(const Element& ancestor) const;

    // ---- Activity ----
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool isMarkedForDestroy() const { return markedForDestroy_; }

    // Marks this element (and its subtree) for destruction at the end of the frame.
    void Destroy();

    // ---- Rectangle transform ----
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 pivot() const { return pivot_; }
    Vec3 localScale() const { return localScale_; }
    float localRotationZ() const { return rotationZ_; }  // degrees, counter-clockwise

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max) { SetAnchorMin(min); SetAnchorMax(max); }
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetPivot(Vec2 v);
    void SetLocalScale(Vec3 v);
    void SetLocalScale(float uniform) { SetLocalScale({uniform, uniform, 1.0f}); }
    void SetLocalRotationZ(float degrees);
    // Stretches to fill the parent (anchors 0..1, size delta 0, centred pivot).
    void StretchToParent();

    // The rectangle in the element's own local space (pivot at the origin): x = -pivot.x*width.
    Rect rect() const;
    // Size of rect(), which depends on the parent's size when the anchors are apart.
    Vec2 size() const { return rect().size(); }
    // Sets the size along one axis regardless of anchors (like SetSizeWithCurrentAnchors).
    void SetSize(Vec2 size);

    // Local-to-parent transform (pivot placement, rotation, scale).
    Affine2D LocalToParent() const;
    // Local-to-world transform, cached until this element or an ancestor changes.
    const Affine2D& LocalToWorld() const;
    Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }
    // World position of the pivot; setting it changes the anchored position.
    Vec2 worldPosition() const { return TransformPoint({0, 0}); }
    void SetWorldPosition(Vec2 world);
    // Accumulated scale and rotation down the tree.
    Vec2 lossyScale() const;
    float worldRotationZ() const;
    // The four world corners of the rectangle: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vec2 out[4]) const;

    // ---- Components ----
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    // First component of type T (any state except destroyed), or nullptr.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->isDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->isDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // First T on this element or its descendants, depth first; inactive ones only if asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (auto* t = child->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Element* e = this; e; e = e->parent_)
            if (auto* t = e->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Copies this element (a template) with its subtree and components under parent
    // (local layout kept), as the parent's last child. Awake runs for the copies once the whole
    // copy exists. Returns the copy.
    Element& Instantiate(Element* parent) const;

    // ---- Layout and drawing bookkeeping ----
    // Layout of this subtree must be recomputed (set by rectangle and child changes).
    void MarkLayoutDirty();
    bool layoutDirty() const { return layoutDirty_; }
    void ClearLayoutDirty() { layoutDirty_ = false; }
    // Increments whenever anything visible on this element changes; renderers cache on it.
    std::uint64_t version() const { return version_; }
    void Touch() { ++version_; }

    // Engine-internal operations, used by Scene, Engine and Component.
    struct Internal;

private:
    friend struct Internal;
    friend class Scene;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (const auto& child : children_) child->template CollectInChildren<T>(out, includeInactive);
    }
    void InvalidateTransform();
    // Recomputes activeInHierarchy from the parent and runs the enable/disable hooks of the
    // subtree. Safe to re-enter from those hooks: every step checks the current state.
    void RefreshActiveInHierarchy();
    bool ParentActive() const;
    Vec2 ParentSize() const;
    // The anchor reference point in the parent's local space (anchor box lerped by the pivot).
    Vec2 AnchorReference() const;
    Engine* engine() const;
    void SetSceneRecursive(Scene* scene);
    std::unique_ptr<Element> DetachFromParent();
    void AdoptChild(std::unique_ptr<Element> child);
    void MarkChangedRect();

    std::string name_;
    Element* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Element>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true once attached under an active scene root chain
    bool markedForDestroy_ = false;
    bool layoutDirty_ = true;
    std::uint64_t version_ = 0;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 anchoredPosition_{0, 0};
    Vec2 sizeDelta_{100, 100};
    Vec2 pivot_{0.5f, 0.5f};
    Vec3 localScale_{1, 1, 1};
    float rotationZ_ = 0;

    mutable Affine2D worldCache_;
    mutable bool worldCacheValid_ = false;
};

}  // namespace engine
