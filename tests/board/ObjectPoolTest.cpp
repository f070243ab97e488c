/*
 * Checks a pool that lends copies of a template element and takes them back, and a helper that
 * converts a position between two UI elements. Idle copies wait inactive under a container; a lent
 * copy moves to the borrower's element and becomes active. The pool hands out the first idle copy
 * in creation order and makes a new one when none is left. Destroyed elements leave their parents
 * only once the engine has stepped, so those tests step before counting.
 */
#include "board/ObjectPool.h"

#include <vector>

#include "board/Utilities.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;
using Lexilink::ObjectPool;

namespace {
// Has no behaviour; finding it on a lent copy shows that components are copied from the template.
class Marker : public ComponentBase<Marker> {};
}  // namespace

class ObjectPoolTest : public uitest::UiScene {
protected:
    // The base SetUp runs first, because the boxes and the container need its canvas.
    void SetUp() override {
        UiScene::SetUp();
        template_ = &Box("Cell", {64, 64});
        template_->SetAnchoredPosition({5, 6});
        template_->AddComponent<Marker>();
        // The template is inactive, so an active copy owes that to the pool.
        template_->SetActive(false);
        container_ = &ObjectPool::CreatePoolContainer(*canvasElement_);
        board_ = &Box("Board", {500, 500});
    }
    Element* template_ = nullptr;
    Element* container_ = nullptr;
    Element* board_ = nullptr;
};

TEST_F(ObjectPoolTest, GrowsWhenEmptyAndReusesCopiesInCreationOrder) {
    ObjectPool pool(*template_, 9, container_);
    ASSERT_EQ(pool.instantiatedObjects().size(), 9u);
    for (Element* copy : pool.instantiatedObjects()) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->parent(), container_);
    }
    std::vector<Element*> lent;
    // Nine copies exist, so the last three requests each create one.
    for (int i = 0; i < 12; ++i) lent.push_back(&pool.GetObject(*board_));
    EXPECT_EQ(pool.instantiatedObjects().size(), 12u);
    EXPECT_EQ(lent, pool.instantiatedObjects());

    pool.ReturnAllObjectsToPool();
    EXPECT_EQ(board_->childCount(), 0u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(&pool.GetObject(*board_), lent[i]) << i;
    EXPECT_EQ(pool.instantiatedObjects().size(), 12u);
}

TEST_F(ObjectPoolTest, LentCopyIsActiveLastChildWithItsLocalLayout) {
    ObjectPool pool(*template_, 2, container_);
    // Takes sibling index 0, so a copy appended last must get index 1.
    board_->CreateChild("Existing");
    Element& copy = pool.GetObject(*board_);
    EXPECT_TRUE(copy.activeSelf());
    EXPECT_EQ(copy.parent(), board_);
    EXPECT_EQ(copy.GetSiblingIndex(), 1);
    EXPECT_EQ(copy.anchoredPosition(), (Vec2{5, 6}));
    EXPECT_NE(pool.GetObject<Marker>(*board_), nullptr);

    // The second copy is still lent, so the returned one is the only idle copy.
    pool.ReturnObjectToPool(copy);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(copy.parent(), container_);
    EXPECT_EQ(&pool.GetObject(), &copy);  // the first idle copy in creation order
}

TEST_F(ObjectPoolTest, DestroyAllObjectsEmptiesThePool) {
    ObjectPool pool(*template_, 3, container_);
    pool.GetObject(*board_);
    pool.DestroyAllObjects();
    // The list is empty at once, before the step that removes the elements.
    EXPECT_TRUE(pool.instantiatedObjects().empty());
    engine_.Step();
    EXPECT_EQ(container_->childCount(), 0u);
    EXPECT_EQ(board_->childCount(), 0u);
    // An emptied pool can still be used: it makes a new copy, which stays under the container when
    // no parent is given.
    EXPECT_EQ(pool.GetObject().parent(), container_);
}

TEST_F(ObjectPoolTest, CopyDestroyedWithItsBorrowerIsForgotten) {
    ObjectPool pool(*template_, 2, container_);
    Element& row = board_->CreateChild("Row");
    Element& first = pool.GetObject(row);
    // The lent copy is a child of the row and is destroyed with it, without being returned.
    row.Destroy();
    engine_.Step();
    ASSERT_EQ(pool.instantiatedObjects().size(), 1u);
    EXPECT_NE(pool.instantiatedObjects()[0], &first);
    pool.ReturnAllObjectsToPool();
    pool.GetObject(*board_);
    // One copy survived, so the second request creates another and the count is back at two.
    pool.GetObject(*board_);
    EXPECT_EQ(pool.instantiatedObjects().size(), 2u);
}

TEST_F(ObjectPoolTest, ContainerKeepsItsWorldPosition) {
    Element& holder = Box("Holder", {100, 100});
    holder.SetAnchoredPosition({200, -300});
    Element& container = ObjectPool::CreatePoolContainer(holder, "cells");
    EXPECT_EQ(container.name(), "cells");
    EXPECT_EQ(container.parent(), &holder);
    // The probe sits directly under the root without an offset. Matching its x shows that the
    // holder's shift of 200 does not carry over to the container.
    EXPECT_NEAR(container.worldPosition().x, canvasElement_->scene()->root().CreateChild("Probe").worldPosition().x, 1e-3f);
}

class SwitchToRectTransformTest : public uitest::UiScene {};

TEST_F(SwitchToRectTransformTest, ChildOfTargetLandsOnTheSource) {
    engine_.SetScreenSize(540, 960);
    engine_.Step();
    Element& source = Box("Coin", {40, 40});
    // Source and target differ in anchors, offset and scale, so copying the source's anchored
    // position unchanged would miss.
    source.SetAnchors({1, 0}, {1, 0});
    source.SetAnchoredPosition({-120, 300});
    Element& target = Box("Counter", {200, 100});
    target.SetAnchors({0, 1}, {0, 1});
    target.SetAnchoredPosition({150, -80});
    target.SetLocalScale(1.5f);

    const Vec2 position = Lexilink::Utilities::SwitchToRectTransform(source, target);
    // The result is an anchored position for a child of the target, so a child placed there must
    // share the source's world position, despite the scale of 1.5.
    Element& flying = Box("Flying", {10, 10}, &target);
    flying.SetAnchoredPosition(position);
    EXPECT_NEAR(flying.worldPosition().x, source.worldPosition().x, 1e-2f);
    EXPECT_NEAR(flying.worldPosition().y, source.worldPosition().y, 1e-2f);
}
