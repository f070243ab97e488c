/*
 * Implements a tree of rectangles in which each parent owns its children and components. Changes
 * to the tree or to activity end in RefreshActiveInHierarchy, which compares the wanted state with
 * the cached one and wakes or disables components from the top down. Placement is computed on
 * demand from anchors, pivot, scale and rotation; the world matrix is cached, and changes
 * invalidate it downwards while layout is marked dirty upwards. Destruction only marks and queues
 * here, and the memory is freed later through the Internal helpers.
 */
#include "engine/core/Element.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/CoreInternal.h"
#include "engine/core/Log.h"

namespace engine {

// ---- Affine2D ----

Affine2D Affine2D::operator*(const Affine2D& o) const {
    // The right operand applies first, so parent * local takes a local point to the parent and
    // then beyond. A point maps to x' = a*x + c*y + tx and y' = b*x + d*y + ty.
    return {a * o.a + c * o.b,  b * o.a + d * o.b,         a * o.c + c * o.d,
            b * o.c + d * o.d,  a * o.tx + c * o.ty + tx,  b * o.tx + d * o.ty + ty};
}

Affine2D Affine2D::Inverse() const {
    const float det = a * d - b * c;
    // A zero scale collapses the plane; every point maps back to the origin (the pivot).
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    const float inv = 1.0f / det;
    const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
    // The translation is undone in the inverted axes: scale 2 with tx = 10 gives ia = 0.5 and a
    // new tx of -5, so x = 10 returns to 0.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// An element outside the copied subtree is not in the map and comes back unchanged, so a copy goes
// on referring to the same outside objects.
Element* CloneMap::Remap(Element* e) const {
    if (!e) return nullptr;
    auto it = elements_.find(e);
    return it == elements_.end() ? e : it->second;
}

// ---- Construction ----

Element::Element(std::string name) : name_(std::move(name)) {}

// Hooks have run before an element is deleted (see Engine::FlushDestroyed and scene teardown),
// so the destructor only frees memory.
Element::~Element() = default;

Engine* Element::engine() const { return scene_ ? &scene_->engine() : nullptr; }

// ---- Hierarchy ----

Element& Element::CreateChild(std::string name) {
    auto child = std::make_unique<Element>(std::move(name));
    Element& ref = *child;
    AdoptChild(std::move(child));
    return ref;
}

void Element::AdoptChild(std::unique_ptr<Element> child) {
    Element& c = *child;
    c.parent_ = this;
    children_.push_back(std::move(child));
    // The scene comes before the activity refresh, because waking a component needs the engine,
    // which is reached through the scene. Hooks may run in the refresh, so it is last, when the
    // child is already linked and placed.
    c.SetSceneRecursive(scene_);
    c.MarkChangedRect();
    c.RefreshActiveInHierarchy();
}

// Needs a parent. Ownership passes to the caller, while the scene pointer and the cached activity
// keep their old values until the caller updates them or drops the element.
std::unique_ptr<Element> Element::DetachFromParent() {
    Element* p = parent_;
    auto it = std::find_if(p->children_.begin(), p->children_.end(),
                           [this](const std::unique_ptr<Element>& c) { return c.get() == this; });
    std::unique_ptr<Element> owned = std::move(*it);
    p->children_.erase(it);
    parent_ = nullptr;
    p->MarkLayoutDirty();
    p->Touch();
    return owned;
}

void Element::SetSceneRecursive(Scene* scene) {
    if (scene_ == scene) return;  // a subtree always shares one scene
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

void Element::SetParent(Element* newParent, bool worldPositionStays) {
    if (!newParent) {
        if (!scene_) {
            Log::Error("[Element] SetParent(nullptr) of '" + name_ +
                       "' refused: it belongs to no scene; give it a parent element");
            return;
        }
        newParent = &scene_->root();
    }
    if (!parent_) {
        Log::Error("[Element] SetParent of '" + name_ +
                   "' refused: it is a root that its owner keeps; create movable elements with CreateChild");
        return;
    }
    // IsDescendantOf counts the element itself, so making it its own parent is refused too; either
    // case would close a loop of ownership cut off from the tree.
    if (newParent->IsDescendantOf(*this)) {
        Log::Error("[Element] SetParent of '" + name_ + "' under '" + newParent->name_ +
                   "' refused: the new parent is inside it; pick a parent outside its subtree");
        return;
    }
    if (markedForDestroy_) {
        Log::Error("[Element] SetParent of '" + name_ +
                   "' refused: it is marked for destruction; Instantiate a copy to keep it");
        return;
    }
    // Under the same parent nothing about the placement changes; the element just moves to the end
    // of the list, as it would under a new parent.
    if (newParent == parent_) {
        SetAsLastSibling();
        return;
    }

    // Read before detaching, since all three values are worked out through the old chain of
    // parents.
    const Vec2 worldPos = worldPosition();
    const float worldRot = worldRotationZ();
    const Vec2 worldScale = lossyScale();

    std::unique_ptr<Element> owned = DetachFromParent();
    parent_ = newParent;
    newParent->children_.push_back(std::move(owned));
    SetSceneRecursive(newParent->scene_);
    newParent->MarkLayoutDirty();
    newParent->Touch();
    MarkChangedRect();
    if (worldPositionStays) {
        const Vec2 parentScale = newParent->lossyScale();
        // Turns the world values back into local ones: a world rotation of 90 under a parent at 30
        // becomes 60, and a world scale of 2 under 0.5 becomes 4. On an axis where the parent's
        // scale is 0 no factor could restore it, so the local scale stays.
        rotationZ_ = worldRot - newParent->worldRotationZ();
        if (parentScale.x != 0) localScale_.x = worldScale.x / parentScale.x;
        if (parentScale.y != 0) localScale_.y = worldScale.y / parentScale.y;
        InvalidateTransform();
        SetWorldPosition(worldPos);
    }
    // Comes last because hooks can run here, and they should see the final parent, scene and
    // position.
    RefreshActiveInHierarchy();
}

int Element::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Element::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const int last = static_cast<int>(siblings.size()) - 1;
    // The list holds at least this element, so the range is valid. Negative values mean first and
    // overly large ones last, which SetAsLastSibling uses.
    index = std::clamp(index, 0, last);
    const int current = GetSiblingIndex();
    if (current == index) return;
    std::unique_ptr<Element> owned = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    // The index is the position after the move: taking A out of A B C D and inserting at 2 gives B
    // C A D.
    siblings.insert(siblings.begin() + index, std::move(owned));
    parent_->MarkLayoutDirty();
    parent_->Touch();
    Touch();
}

void Element::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

// Searches depth first, starting with this element, and includes inactive ones; the first match in
// sibling order wins.
Element* Element::Find(std::string_view name) {
    if (name_ == name) return this;
    for (auto& child : children_)
        if (Element* found = child->Find(name)) return found;
    return nullptr;
}

Element* Element::FindPath(std::string_view path) {
    Element* current = this;
    while (current && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty segments are skipped, so "/a//b" means "a/b", and an empty path returns this
        // element. Unlike Find, each segment is matched against direct children only.
        if (segment.empty()) continue;
        Element* next = nullptr;
        for (auto& child : current->children_)
            if (child->name_ == segment) {
                next = child.get();
                break;
            }
        current = next;
    }
    return current;
}

bool Element::IsDescendantOf(const Element& ancestor) const {
    for (const Element* e = this; e; e = e->parent_)
        if (e == &ancestor) return true;
    return false;
}

// ---- Activity ----

void Element::SetActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    // Marked even when the hierarchy state does not change, for example under an inactive parent.
    if (parent_) parent_->MarkLayoutDirty();
    Touch();
    RefreshActiveInHierarchy();
}

bool Element::ParentActive() const {
    // Reads the parent's cached flag, so a parent must be updated before its children. An element
    // with neither parent nor scene counts as inactive.
    if (parent_) return parent_->activeInHierarchy_;
    return scene_ && scene_->isLoaded();  // a scene root follows its scene
}

void Element::RefreshActiveInHierarchy() {
    const bool want = activeSelf_ && !markedForDestroy_ && ParentActive();
    // An unchanged state ends the walk here, as the children depend only on this flag and their
    // own. The new value is stored before any hook runs, so that hooks and nested calls see it.
    if (want == activeInHierarchy_) return;
    activeInHierarchy_ = want;
    Touch();
    // Hooks may add components or children, move children or flip this element again. Every
    // step is idempotent, and when a hook flipped this element the nested call has finished
    // the work, so the loops re-read the live state instead of refusing such changes.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (activeInHierarchy_ != want) return;
        Component& c = *components_[i];
        if (want) {
            Component::Internal::Activate(c);
        } else {
            // Stopped separately from Deactivate, which returns early for a component whose
            // OnEnable has not run, although that component may still own routines. Routines
            // therefore end before OnDisable.
            c.StopAllRoutines();
            Component::Internal::Deactivate(c);
        }
    }
    if (children_.empty()) return;
    // Hooks may change the child list during the loop, so it walks a copy of the pointers; a child
    // that has moved to another parent meanwhile is skipped, since SetParent refreshes it there.
    std::vector<Element*> snapshot;
    snapshot.reserve(children_.size());
    for (auto& child : children_) snapshot.push_back(child.get());
    for (Element* child : snapshot) {
        if (activeInHierarchy_ != want) return;
        if (child->parent_ == this) child->RefreshActiveInHierarchy();
    }
}

void Element::Destroy() {
    if (markedForDestroy_) return;
    if (!parent_ && scene_) {
        Log::Error("[Element] Destroy of the root of scene '" + scene_->name() +
                   "' refused; load another scene to replace it");
        return;
    }
    // The whole subtree is marked, but only its top is queued, because deleting that one frees
    // everything below it. The lambda receives itself as a parameter in order to recurse.
    auto mark = [](auto& self, Element& e) -> void {
        e.markedForDestroy_ = true;
        for (auto& child : e.children_) self(self, *child);
    };
    mark(mark, *this);
    if (parent_) {
        parent_->MarkLayoutDirty();
        parent_->Touch();
    }
    // Elements outside any scene have no frame loop; their owner frees them.
    if (Engine* e = engine()) Engine::Internal::QueueDestroy(*e, *this);
    // The mark makes the wanted state false, so routines stop and OnDisable runs now, while
    // deletion waits for the queue.
    RefreshActiveInHierarchy();
}

// ---- Rectangle transform ----

void Element::MarkChangedRect() {
    // The transform of everything below depends on this rectangle, and the layout of everything
    // above may depend on it, so one mark travels down and the other up.
    InvalidateTransform();
    MarkLayoutDirty();
    Touch();
}

void Element::SetAnchorMin(Vec2 v) {
    // Setting the same value again keeps the cached transforms and does not mark the layout dirty;
    // the setters below do the same.
    if (v == anchorMin_) return;
    anchorMin_ = v;
    MarkChangedRect();
}

void Element::SetAnchorMax(Vec2 v) {
    if (v == anchorMax_) return;
    anchorMax_ = v;
    MarkChangedRect();
}

void Element::SetAnchoredPosition(Vec2 v) {
    if (v == anchoredPosition_) return;
    anchoredPosition_ = v;
    MarkChangedRect();
}

void Element::SetSizeDelta(Vec2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    MarkChangedRect();
}

void Element::SetPivot(Vec2 v) {
    if (v == pivot_) return;
    pivot_ = v;
    MarkChangedRect();
}

void Element::SetLocalScale(Vec3 v) {
    if (v == localScale_) return;
    localScale_ = v;
    MarkChangedRect();
}

void Element::SetLocalRotationZ(float degrees) {
    if (degrees == rotationZ_) return;
    rotationZ_ = degrees;
    MarkChangedRect();
}

void Element::StretchToParent() {
    // Anchors at the parent's corners with a zero size delta give exactly the parent's size. Scale
    // and rotation are left alone.
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({0, 0});
    SetPivot({0.5f, 0.5f});
    SetAnchoredPosition({0, 0});
}

Vec2 Element::ParentSize() const { return parent_ ? parent_->size() : Vec2{0, 0}; }

Rect Element::rect() const {
    const Vec2 span = ParentSize();
    // The anchors take a share of the parent and sizeDelta adds to it: a parent 1080 wide with
    // anchors 0.1 and 0.9 and a delta of -40 gives 864 - 40 = 824. The origin is the pivot, so
    // with pivot 0.5 the left edge is at -412.
    const float w = span.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    const float h = span.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

void Element::SetSize(Vec2 size) {
    const Vec2 span = ParentSize();
    // Solves the formula in rect() for the delta: a width of 300 under a parent of 1000 with
    // anchors 0 and 1 needs -700. The result holds for the parent's present size; stretched
    // anchors still follow later changes.
    SetSizeDelta({size.x - span.x * (anchorMax_.x - anchorMin_.x),
                  size.y - span.y * (anchorMax_.y - anchorMin_.y)});
}

// The point in the parent's space from which anchoredPosition is measured. With a parent spanning
// -500 to 500, anchors 0.2 and 0.6 lie at -300 and 100, and a pivot of 0.5 picks -100.
Vec2 Element::AnchorReference() const {
    if (!parent_) return {0, 0};
    const Rect pr = parent_->rect();
    const Vec2 lo = pr.min() + Vec2::Scale(pr.size(), anchorMin_);
    const Vec2 hi = pr.min() + Vec2::Scale(pr.size(), anchorMax_);
    return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

Affine2D Element::LocalToParent() const {
    const Vec2 pos = AnchorReference() + anchoredPosition_;
    const float radians = rotationZ_ * kDegToRad;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    // Scales first, then rotates, then moves the pivot to its place. With scale 2 and rotation 90
    // the local point (1, 0) lands at (0, 2) from the pivot.
    return {localScale_.x * cs, localScale_.x * sn, -localScale_.y * sn, localScale_.y * cs, pos.x, pos.y};
}

const Affine2D& Element::LocalToWorld() const {
    if (!worldCacheValid_) {
        worldCache_ = parent_ ? parent_->LocalToWorld() * LocalToParent() : LocalToParent();
        worldCacheValid_ = true;
    }
    return worldCache_;
}

// A valid cache implies valid caches up the chain (computing one computes its parent's), so an
// already invalid element has an invalid subtree and the walk can stop there.
void Element::InvalidateTransform() {
    if (!worldCacheValid_) return;
    worldCacheValid_ = false;
    for (auto& child : children_) child->InvalidateTransform();
}

void Element::SetWorldPosition(Vec2 world) {
    // Without a parent, world space and parent space are the same. Subtracting the anchor
    // reference reverses the sum in LocalToParent.
    const Vec2 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    SetAnchoredPosition(inParent - AnchorReference());
}

Vec2 Element::lossyScale() const {
    // Multiplies the factors axis by axis and takes no account of rotations in between.
    Vec2 scale{1, 1};
    for (const Element* e = this; e; e = e->parent_) {
        scale.x *= e->localScale_.x;
        scale.y *= e->localScale_.y;
    }
    return scale;
}

float Element::worldRotationZ() const {
    float degrees = 0;
    // The sum is not wrapped, so 200 under 200 gives 400.
    for (const Element* e = this; e; e = e->parent_) degrees += e->rotationZ_;
    return degrees;
}

void Element::GetWorldCorners(Vec2 out[4]) const {
    const Rect r = rect();
    const Affine2D& m = LocalToWorld();
    // The corners go round the rectangle, starting at the minimum of both axes and then along y;
    // the caller provides room for four.
    out[0] = m.Apply({r.xMin(), r.yMin()});
    out[1] = m.Apply({r.xMin(), r.yMax()});
    out[2] = m.Apply({r.xMax(), r.yMax()});
    out[3] = m.Apply({r.xMax(), r.yMin()});
}

// ---- Components ----

void Element::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The back pointer is set first, because waking the component reaches its element and engine
    // through it.
    c.element_ = this;
    components_.push_back(std::move(component));
    Touch();
    Engine* e = engine();
    if (e && Engine::Internal::DeferringAwake(*e)) {
        // Queued even when inactive, so the queue keeps creation order; inactive ones are
        // skipped when it runs and wake on activation.
        c.awakeQueued_ = true;
        Engine::Internal::QueueAwake(*e, c);
        return;
    }
    // On an inactive element Awake waits until RefreshActiveInHierarchy reaches this component.
    if (activeInHierarchy_) Component::Internal::Activate(c);
}

Element& Element::Instantiate(Element* parent) const {
    Element* destination = parent;
    // Without a given parent the copy goes under the root of the template's own scene, and for a
    // template in no scene under the root of the active scene.
    if (!destination && scene_) destination = &scene_->root();
    if (!destination) {
        Engine* current = Engine::Current();
        if (current && current->scenes().activeScene()) destination = &current->scenes().activeScene()->root();
    }
    if (!destination)
        throw std::logic_error("Instantiate of '" + name_ + "' needs a parent: the template is in no scene");

    // The copy is built detached, so copying a template into its own subtree cannot visit the
    // copy, and no hook runs before every reference has been remapped.
    CloneMap map;
    std::vector<Component*> copies;
    std::unique_ptr<Element> copy = Internal::CopySubtree(*this, map, copies);
    // Runs after the whole subtree is copied, so a reference to a later sibling or child is
    // already in the map.
    for (Component* c : copies) c->OnCloned(map);
    Element& ref = *copy;
    // AdoptChild activates the copy element by element; deferring makes each Awake wait until all
    // of it is in the tree. The queue runs when this object goes out of scope, after the adoption.
    Engine::Internal::DeferAwake defer(destination->engine());
    destination->AdoptChild(std::move(copy));
    return ref;
}

void Element::MarkLayoutDirty() {
    for (Element* e = this; e; e = e->parent_) e->layoutDirty_ = true;
}

// ---- Internal ----

std::unique_ptr<Element> Element::Internal::CopySubtree(const Element& source, CloneMap& map,
                                                        std::vector<Component*>& copies) {
    auto copy = std::make_unique<Element>(source.name_);
    // Only the element's own flag is copied, so a copy of an inactive template starts inactive.
    // The hierarchy state is worked out when the copy is adopted.
    copy->activeSelf_ = source.activeSelf_;
    copy->anchorMin_ = source.anchorMin_;
    copy->anchorMax_ = source.anchorMax_;
    copy->anchoredPosition_ = source.anchoredPosition_;
    copy->sizeDelta_ = source.sizeDelta_;
    copy->pivot_ = source.pivot_;
    copy->localScale_ = source.localScale_;
    copy->rotationZ_ = source.rotationZ_;
    map.Add(&source, copy.get());
    for (const auto& component : source.components_) {
        if (component->isDestroyed()) continue;
        std::unique_ptr<Component> clone = component->Clone();
        map.Add(component.get(), clone.get());
        copies.push_back(clone.get());
        copy->Attach(std::move(clone));  // detached: inactive, so nothing runs yet
    }
    for (const auto& child : source.children_) {
        // Parts already marked for destruction are left out and get no map entry, so Remap returns
        // a reference to such an element unchanged.
        if (child->markedForDestroy_) continue;
        std::unique_ptr<Element> childCopy = CopySubtree(*child, map, copies);
        // Linked by hand, as there is no scene or activity to pass down until Instantiate adopts
        // the top of the copy.
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

void Element::Internal::CollectComponents(const Element& e, std::vector<Component*>& out) {
    // Nothing is filtered: inactive, disabled and destroyed components are included. The pointers
    // do not own anything and last only as long as the tree keeps the objects.
    for (const auto& c : e.components_) out.push_back(c.get());
    for (const auto& child : e.children_) CollectComponents(*child, out);
}

void Element::Internal::CollectElements(Element& e, std::vector<Element*>& out) {
    out.push_back(&e);
    for (auto& child : e.children_) CollectElements(*child, out);
}

void Element::Internal::DeleteFromParent(Element& e) {
    // Needs a parent, so it does not suit a scene root. Dropping the pointer frees the element
    // with its components and whole subtree.
    std::unique_ptr<Element> owned = e.DetachFromParent();
    owned.reset();
}

void Element::Internal::DeleteComponent(Component& c) {
    auto& list = c.element().components_;
    auto it = std::find_if(list.begin(), list.end(),
                           [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    // Erasing the owning pointer deletes the component, so the reference passed in must not be
    // used afterwards.
    if (it != list.end()) list.erase(it);
}

std::unique_ptr<Element> Element::Internal::MakeSceneRoot(Scene& scene) {
    auto root = std::make_unique<Element>(scene.name());
    root->scene_ = &scene;
    root->anchorMin_ = {0, 0};
    // With no parent to take a share of, the size is sizeDelta alone, and the zero pivot puts the
    // root's origin at its minimum corner: the rectangle runs from (0, 0) to (1080, 1920). The
    // root is not activated here, as its activity follows whether the scene is loaded.
    root->anchorMax_ = {0, 0};
    root->pivot_ = {0, 0};
    root->sizeDelta_ = {1080, 1920};
    return root;
}

}  // namespace engine
