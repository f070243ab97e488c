// Recycles copies of a template element: copies wait inactive under the pool's container and
// are lent out in creation order; the pool grows when every copy is lent.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Element.h"

namespace Lexilink {

class ObjectPool {
public:
    // Makes initialSize copies of the template at once, inactive, under parent (the template's
    // scene root when there is none).
    ObjectPool(const engine::Element& objectTemplate, int initialSize, engine::Element* parent = nullptr);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // A new empty element under containerParent, its world position kept.
    static engine::Element& CreatePoolContainer(engine::Element& containerParent,
                                                const std::string& poolContainerName = "pool_container");

    // The first idle copy in creation order (a new one when all are lent), made active.
    engine::Element& GetObject();
    // The same, moved under parent as its last child with its local layout kept.
    engine::Element& GetObject(engine::Element& parent);
    // The component T of a copy lent under parent, or nullptr when the template has none.
    template <typename T>
    T* GetObject(engine::Element& parent) {
        return GetObject(parent).template GetComponent<T>();
    }

    // Makes obj inactive and moves it back under the pool's container (local layout kept).
    void ReturnObjectToPool(engine::Element& obj);
    // Returns every copy of the pool, lent or not.
    void ReturnAllObjectsToPool();
    // Destroys every copy and forgets them.
    void DestroyAllObjects();

    // Every live copy ever made, in creation order. Copies destroyed by someone else (with
    // the element they were lent to, say) drop out of the list.
    const std::vector<engine::Element*>& instantiatedObjects() const { return state_->objects; }
    engine::Element* parent() const { return parent_; }

    // Shared with the marker component on each copy, so a copy that dies tells the pool.
    struct State {
        std::vector<engine::Element*> objects;
        void Forget(engine::Element* element);
    };

private:
    engine::Element& MakeCopy();

    const engine::Element* objectTemplate_;
    engine::Element* parent_;
    std::shared_ptr<State> state_;
};

}  // namespace Lexilink
