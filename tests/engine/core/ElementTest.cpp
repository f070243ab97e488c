/*
 * Exercises the element tree: rectangle layout, world transforms, reparenting, sibling order,
 * change tracking and cloning. Every test gets an engine with an empty scene and builds its
 * elements under that scene's root, often below a parent with a known size and position. Layout
 * checks compare world coordinates with values worked out by hand. The cloning tests use
 * components that record their lifecycle calls in a journal, so that the order of calls can be
 * compared as well as the resulting tree.
 */
#include <gtest/gtest.h>

#include <string>

#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// An absolute tolerance in canvas units. Coordinates here go up to 1920, where neighbouring floats
// are about 0.0001 apart, so it leaves room for a few rounding steps.
constexpr float kTolerance = 1e-3f;

void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

// Loads an empty scene before each test, since root() goes through the active scene and needs one
// to exist.
class ElementTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().RegisterBuilder("Empty", [](Scene&) {});
        engine.scenes().LoadSceneNow("Empty");
    }
    Element& root() { return engine.scenes().activeScene()->root(); }
    // A 400 x 300 parent whose lower-left corner (its pivot) sits at (100, 200) in world space.
    Element& MakeParent(Vec2 scale, float rotation) {
        Element& parent = root().CreateChild("Parent");
        // With both anchors and the pivot at the parent's lower-left corner, the anchored position
        // is also the world position, because the scene root starts at the origin. Scale and
        // rotation then turn about that same corner and leave it in place.
        parent.SetAnchors({0, 0}, {0, 0});
        parent.SetPivot({0, 0});
        parent.SetSizeDelta({400, 300});
        parent.SetAnchoredPosition({100, 200});
        parent.SetLocalScale({scale.x, scale.y, 1});
        parent.SetLocalRotationZ(rotation);
        return parent;
    }

    // Declared before the engine and so destroyed after it. Recorders keep a pointer to the
    // journal and may still be called while the engine is torn down.
    Journal journal;
    Engine engine;
};

TEST_F(ElementTest, SceneRootIsTheReferenceCanvasWithItsLowerLeftAtTheOrigin) {
    // Index 0 is the lower-left corner and index 2 the diagonally opposite one. Checking these two
    // is enough to fix both the position and the size of an unrotated rectangle.
    Vec2 corners[4];
    root().GetWorldCorners(corners);
    ExpectNear(corners[0], {0, 0}, "lower-left");
    ExpectNear(corners[2], {1080, 1920}, "upper-right");
}

TEST_F(ElementTest, RectangleAndWorldPlacementUnderScaledAndRotatedParents) {
    struct Case {
        const char* name;
        Vec2 parentScale;
        float parentRotation;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Vec2 size;
        Vec2 worldPivot, worldLowerLeft, worldUpperRight;
    };
    // Fixed anchors at (0.25, 0.5): reference point (100, 150) in the parent, pivot at
    // (110, 145). Stretched anchors 0.1..0.6 x 0.2..0.9: size 400*0.5-20 by 300*0.7+10, anchor
    // box (40,60)-(240,270) lerped by the pivot gives (90, 217.5), pivot at (95, 222.5).
    // Scale 2 with 90 degrees maps a parent point (x, y) to (100 - 2y, 200 + 2x).
    const Case cases[] = {
        {"fixed anchors, plain parent", {1, 1}, 0, {0.25f, 0.5f}, {0.25f, 0.5f}, {0, 1}, {40, 20}, {10, -5},
         {40, 20}, {210, 345}, {210, 325}, {250, 345}},
        {"stretched anchors, plain parent", {1, 1}, 0, {0.1f, 0.2f}, {0.6f, 0.9f}, {0.25f, 0.75f}, {-20, 10}, {5, 5},
         {180, 220}, {195, 422.5f}, {150, 257.5f}, {330, 477.5f}},
        {"fixed anchors, parent x2 rotated 90", {2, 2}, 90, {0.25f, 0.5f}, {0.25f, 0.5f}, {0, 1}, {40, 20}, {10, -5},
         {40, 20}, {-190, 420}, {-150, 420}, {-190, 500}},
        {"stretched anchors, parent x2 rotated 90", {2, 2}, 90, {0.1f, 0.2f}, {0.6f, 0.9f}, {0.25f, 0.75f},
         {-20, 10}, {5, 5}, {180, 220}, {-345, 390}, {-15, 300}, {-455, 660}},
        {"stretched anchors, parent scaled 2 x 0.5", {2, 0.5f}, 0, {0.1f, 0.2f}, {0.6f, 0.9f}, {0.25f, 0.75f},
         {-20, 10}, {5, 5}, {180, 220}, {290, 311.25f}, {200, 228.75f}, {560, 338.75f}},
    };
    // In the third case the pivot (110, 145) maps to (100 - 290, 200 + 220) = (-190, 420). The
    // child's own lower-left (110, 125) maps to (-150, 420) and its upper-right (150, 145) to
    // (-190, 500). Corners keep their names from the child's own space, so after a rotation the
    // "lower-left" one may lie to the right of the "upper-right" one.
    for (const Case& c : cases) {
        Element& parent = MakeParent(c.parentScale, c.parentRotation);
        Element& child = parent.CreateChild("Child");
        child.SetAnchors(c.anchorMin, c.anchorMax);
        child.SetPivot(c.pivot);
        child.SetSizeDelta(c.sizeDelta);
        child.SetAnchoredPosition(c.anchoredPosition);

        ExpectNear(child.size(), c.size, std::string(c.name) + ": size");
        // The local rectangle has the pivot as its origin, so its minimum is minus pivot times
        // size. Pivot (0, 1) with size 40 x 20 gives (0, -20).
        ExpectNear(child.rect().min(), {-c.pivot.x * c.size.x, -c.pivot.y * c.size.y}, std::string(c.name) + ": rect");
        ExpectNear(child.worldPosition(), c.worldPivot, std::string(c.name) + ": pivot");
        Vec2 corners[4];
        child.GetWorldCorners(corners);
        ExpectNear(corners[0], c.worldLowerLeft, std::string(c.name) + ": lower-left");
        ExpectNear(corners[2], c.worldUpperRight, std::string(c.name) + ": upper-right");
        // Back to local and through SetWorldPosition, under the child's own rotation and scale.
        child.SetLocalRotationZ(30);
        child.SetLocalScale(0.5f);
        const Vec2 local{7, -3};
        ExpectNear(child.InverseTransformPoint(child.TransformPoint(local)), local, std::string(c.name) + ": round trip");
        child.SetWorldPosition({12, 34});
        ExpectNear(child.worldPosition(), {12, 34}, std::string(c.name) + ": SetWorldPosition");
        // Destroy only marks the parent, and the step that follows removes it, so each case starts
        // with an empty root.
        parent.Destroy();
        engine.Step();
    }
}

// The position is read after every change, so a cached value exists each time before an ancestor
// two levels up is altered. A change that failed to reach the grandchildren would show as the
// previous position.
TEST_F(ElementTest, CachedWorldTransformFollowsAnAncestorChange) {
    Element& parent = MakeParent({1, 1}, 0);
    Element& middle = parent.CreateChild("Middle");
    middle.StretchToParent();
    Element& child = middle.CreateChild("Child");
    child.SetAnchors({1, 1}, {1, 1});
    child.SetSizeDelta({10, 10});
    ExpectNear(child.worldPosition(), {500, 500}, "before");  // upper-right of the parent
    parent.SetSizeDelta({200, 100});
    ExpectNear(child.worldPosition(), {300, 300}, "after resize");
    parent.SetLocalScale(2);
    // The child sits on the parent's upper-right corner. At scale 2 the 200 x 100 parent reaches
    // 400 x 200 from its pivot at (100, 200), which gives (500, 400).
    ExpectNear(child.worldPosition(), {500, 400}, "after scale");
}

TEST_F(ElementTest, SetSizeWorksAgainstStretchedAnchors) {
    Element& parent = MakeParent({1, 1}, 0);
    Element& child = parent.CreateChild("Child");
    child.SetAnchors({0, 0.5f}, {1, 0.5f});
    child.SetSize({120, 40});
    ExpectNear(child.size(), {120, 40}, "size");
    // The size delta is the size minus the span between the anchors. Horizontally the anchors span
    // all 400 units, so 120 needs -280; vertically they coincide, so the delta is the height
    // itself.
    ExpectNear(child.sizeDelta(), {-280, 40}, "size delta");
}

// The two parents differ in position, rotation and scale, so keeping the world placement means
// recomputing the local values. The second half passes false, which keeps the local values and
// lets the world placement change.
TEST_F(ElementTest, SetParentKeepsWorldPlacementOrLocalLayout) {
    Element& from = MakeParent({2, 2}, 90);
    Element& to = root().CreateChild("To");
    to.SetAnchoredPosition({-50, 30});
    to.SetLocalScale({0.5f, 0.25f, 1});
    to.SetLocalRotationZ(-30);

    Element& kept = from.CreateChild("Kept");
    kept.SetAnchors({0.2f, 0.3f}, {0.2f, 0.3f});
    kept.SetPivot({0.1f, 0.9f});
    kept.SetAnchoredPosition({15, -8});
    kept.SetLocalRotationZ(10);
    const Vec2 world = kept.worldPosition();
    kept.SetParent(&to, true);
    EXPECT_EQ(kept.parent(), &to);
    ExpectNear(kept.worldPosition(), world, "world position");
    ExpectNear(kept.lossyScale(), {2, 2}, "lossy scale");
    // The old parent's 90 degrees plus the element's own 10. The new parent is turned by -30, so
    // the local rotation can't have stayed at 10.
    EXPECT_NEAR(kept.worldRotationZ(), 100, kTolerance);

    Element& local = from.CreateChild("Local");
    local.SetAnchoredPosition({15, -8});
    local.SetParent(&to, false);
    ExpectNear(local.anchoredPosition(), {15, -8}, "anchored position");
    EXPECT_EQ(local.localRotationZ(), 0);
    // The element moved first holds index 0, and a newly attached child goes to the end.
    EXPECT_EQ(local.GetSiblingIndex(), 1);
}

TEST_F(ElementTest, SetParentRefusesCyclesAndDoomedElements) {
    Element& a = root().CreateChild("A");
    Element& b = a.CreateChild("B");
    LogCapture capture;
    // B is a child of A, so this would close a loop in the tree. The call logs an error and leaves
    // the parent as it was.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), &root());
    EXPECT_TRUE(capture.Contains("pick a parent outside its subtree", LogLevel::Error));
    b.Destroy();
    // B is marked for destruction but stays in the tree until the end of a frame. Moving it is
    // refused, so it remains under A.
    b.SetParent(&root());
    EXPECT_EQ(b.parent(), &a);
    EXPECT_TRUE(capture.Contains("Instantiate a copy", LogLevel::Error));
}

TEST_F(ElementTest, SiblingOrderAndLookup) {
    Element& panel = root().CreateChild("Panel");
    Element& a = panel.CreateChild("A");
    Element& b = panel.CreateChild("B");
    Element& c = panel.CreateChild("C");
    c.CreateChild("Title");
    // The order goes from A, B, C to C, A, B here, then to C, B, A when A moves last, and back to
    // C, A, B when B is sent to the end.
    c.SetAsFirstSibling();
    a.SetAsLastSibling();
    b.SetSiblingIndex(99);  // clamped to the end
    EXPECT_EQ(panel.child(0), &c);
    EXPECT_EQ(panel.child(1), &a);
    EXPECT_EQ(panel.child(2), &b);
    EXPECT_EQ(b.GetSiblingIndex(), 2);

    c.SetActive(false);  // lookups also see inactive elements
    EXPECT_EQ(root().FindPath("Panel/C/Title"), c.child(0));
    EXPECT_EQ(root().FindPath("Panel/Missing/Title"), nullptr);
    // Find takes a bare name and looks through the whole subtree: Title lies three levels below
    // the root. FindPath needs each step of the path, starting from a direct child.
    EXPECT_EQ(root().Find("Title"), c.child(0));
    EXPECT_TRUE(c.child(0)->IsDescendantOf(panel));
    EXPECT_FALSE(panel.IsDescendantOf(c));
}

TEST_F(ElementTest, SettersMarkLayoutAndVersionOnlyOnChange) {
    Element& panel = root().CreateChild("Panel");
    Element& child = panel.CreateChild("Child");
    child.SetSizeDelta({50, 50});
    // Building the tree has itself changed layout, so the flags are cleared on all three levels
    // before the setters are tried.
    root().ClearLayoutDirty();
    panel.ClearLayoutDirty();
    child.ClearLayoutDirty();
    const auto version = child.version();

    // Setting the value it already has must leave both version and flags alone, or code that
    // writes the same size each frame would cause a new layout each time.
    child.SetSizeDelta({50, 50});
    EXPECT_EQ(child.version(), version);
    EXPECT_FALSE(panel.layoutDirty());

    child.SetSizeDelta({60, 50});
    EXPECT_GT(child.version(), version);
    EXPECT_TRUE(child.layoutDirty());
    EXPECT_TRUE(panel.layoutDirty());
    // The mark climbs from the changed element through every ancestor up to the root.
    EXPECT_TRUE(root().layoutDirty());
}

// Holds references both into and out of the copied subtree. OnCloned passes each through the map:
// pointers to copied objects become pointers to their copies, and a pointer to something outside
// the subtree comes back unchanged.
struct Linker : ComponentBase<Linker> {
    Element* target = nullptr;
    Recorder* recorder = nullptr;
    Element* outside = nullptr;
    bool recorderExistedInAwake = false;
    void OnCloned(const CloneMap& map) override {
        target = map.Remap(target);
        recorder = map.Remap(recorder);
        outside = map.Remap(outside);
    }
    // Records whether the remapped recorder was already attached when Awake ran, which shows that
    // no component awakes in a half-built copy.
    void Awake() override { recorderExistedInAwake = recorder && recorder->attached(); }
};

TEST_F(ElementTest, InstantiateCopiesTheSubtreeRemapsReferencesAndAwakesAfterTheWholeCopy) {
    Element& outside = root().CreateChild("Outside");
    Element& templ = root().CreateChild("Template");
    // An inactive template keeps its components from awaking, so the journal stays empty until a
    // copy is activated.
    templ.SetActive(false);
    templ.SetAnchoredPosition({5, 6});
    Element& label = templ.CreateChild("Label");
    auto& recorder = label.AddComponent<Recorder>(&journal, "copy");
    recorder.SetEnabled(false);
    auto& linker = templ.AddComponent<Linker>();
    linker.target = &label;
    linker.recorder = &recorder;
    linker.outside = &outside;
    EXPECT_TRUE(journal.empty());

    Element& list = root().CreateChild("List");
    list.CreateChild("Existing");
    Element& copy = templ.Instantiate(&list);
    EXPECT_EQ(copy.parent(), &list);
    EXPECT_EQ(copy.GetSiblingIndex(), 1);
    EXPECT_FALSE(copy.activeSelf());
    ExpectNear(copy.anchoredPosition(), {5, 6}, "local layout");

    auto* copiedLinker = copy.GetComponent<Linker>();
    ASSERT_NE(copiedLinker, nullptr);
    EXPECT_NE(copiedLinker, &linker);
    EXPECT_EQ(copiedLinker->target, copy.FindPath("Label"));
    EXPECT_EQ(copiedLinker->recorder, copy.FindPath("Label")->GetComponent<Recorder>());
    EXPECT_EQ(copiedLinker->outside, &outside);
    EXPECT_FALSE(copiedLinker->recorder->enabled());

    // The linker sits on the copy's top element and the recorder on a child below it. The recorder
    // is already there in the linker's Awake because the whole copy was built first.
    copy.SetActive(true);
    EXPECT_TRUE(copiedLinker->recorderExistedInAwake);
    EXPECT_EQ(journal, (Journal{"copy:Awake"}));  // disabled: awake, not enabled
}

TEST_F(ElementTest, InstantiateOfAnActiveTemplateAwakesCopiesInCreationOrder) {
    Element& templ = root().CreateChild("Template");
    templ.AddComponent<Recorder>(&journal, "outer");
    templ.CreateChild("Inner").AddComponent<Recorder>(&journal, "inner");
    journal.clear();
    Element& copy = templ.Instantiate(&templ);  // into its own subtree
    EXPECT_EQ(journal, (Journal{"outer:Awake", "outer:OnEnable", "inner:Awake", "inner:OnEnable"}));
    // The template now holds Inner and the copy, while the copy holds only Inner. The copy must
    // not include itself, or cloning into one's own subtree would never end.
    EXPECT_EQ(templ.childCount(), 2u);
    EXPECT_EQ(copy.childCount(), 1u);
}

}  // namespace
