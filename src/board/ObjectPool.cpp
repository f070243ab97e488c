/*
 * Lends out copies of a template and takes them back, with the inactive flag as the mark of an
 * idle copy. The list of copies lives in State, which the pool shares with a PooledObject on each
 * copy, so a destroyed copy strikes itself off. A borrower must not switch off a copy it still
 * uses, or GetObject may lend it again.
 */
#include "board/ObjectPool.h"

#include <algorithm>

#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Lexilink {
namespace {

// Sits on every copy a pool made; tells the pool when the copy is destroyed, so the pool never
// lends out a dead element.
class PooledObject : public engine::ComponentBase<PooledObject> {
public:
    explicit PooledObject(std::weak_ptr<ObjectPool::State> pool) : pool_(std::move(pool)) {}
    void OnDestroy() override {
        if (auto pool = pool_.lock()) pool->Forget(&element());
    }
    // Copies of a lent copy are not the pool's.
    void OnCloned(const engine::CloneMap&) override { pool_.reset(); }

private:
    // Weak, so a copy that outlives the pool finds nothing to tell and does not keep State alive.
    std::weak_ptr<ObjectPool::State> pool_;
};

engine::Element* DefaultParent(const engine::Element& objectTemplate) {
    if (engine::Scene* scene = objectTemplate.scene()) return &scene->root();
    return objectTemplate.parent();
}

}  // namespace

void ObjectPool::State::Forget(engine::Element* element) {
    objects.erase(std::remove(objects.begin(), objects.end(), element), objects.end());
}

ObjectPool::ObjectPool(const engine::Element& objectTemplate, int initialSize, engine::Element* parent)
    : objectTemplate_(&objectTemplate),
      parent_(parent ? parent : DefaultParent(objectTemplate)),
      state_(std::make_shared<State>()) {
    // Switching a copy off is what makes it available to GetObject.
    for (int i = 0; i < initialSize; ++i) MakeCopy().SetActive(false);
}

ObjectPool::~ObjectPool() = default;

engine::Element& ObjectPool::CreatePoolContainer(engine::Element& containerParent, const std::string& poolContainerName) {
    engine::Scene* scene = containerParent.scene();
    if (!scene) return containerParent.CreateChild(poolContainerName);
    // Made at the scene root first, then moved keeping its world position, as a new element is.
    engine::Element& container = scene->root().CreateChild(poolContainerName);
    container.SetParent(&containerParent, true);
    return container;
}

engine::Element& ObjectPool::MakeCopy() {
    engine::Element& copy = objectTemplate_->Instantiate(parent_);
    copy.AddComponent<PooledObject>(state_);
    state_->objects.push_back(&copy);
    return copy;
}

engine::Element& ObjectPool::GetObject() {
    // An element marked for destruction can still be listed, so it is passed over even when
    // inactive.
    for (engine::Element* object : state_->objects)
        if (!object->activeSelf() && !object->isMarkedForDestroy()) {
            object->SetActive(true);
            return *object;
        }
    engine::Element& copy = MakeCopy();
    copy.SetActive(true);
    return copy;
}

engine::Element& ObjectPool::GetObject(engine::Element& parent) {
    engine::Element& object = GetObject();
    object.SetParent(&parent, false);
    return object;
}

void ObjectPool::ReturnObjectToPool(engine::Element& obj) {
    obj.SetActive(false);
    obj.SetParent(parent_, false);
}

void ObjectPool::ReturnAllObjectsToPool() {
    // Walks a copy of the list, so changes to the original during the loop do no harm.
    for (engine::Element* object : std::vector<engine::Element*>(state_->objects)) ReturnObjectToPool(*object);
}

void ObjectPool::DestroyAllObjects() {
    std::vector<engine::Element*> objects;
    // The list is emptied first, so Forget, called as the copies die, does not alter the vector
    // being walked.
    objects.swap(state_->objects);
    for (engine::Element* object : objects) object->Destroy();
}

}  // namespace Lexilink
