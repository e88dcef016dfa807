/*
 * Steps a scene by hand and checks what happens to its objects. A recording component appends its
 * id and each callback's name to a journal owned by the fixture, and tests compare that journal,
 * the weak references and the object counts after simulated frames. A frame runs update, late
 * update and then the destruction pass, so an object handed to Destroy stays readable until that
 * last step. The final test applies the same rules to SceneManager, whose state is global and is
 * therefore reset at both ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/CloneMap.h"
#include "platform/scene/MonoSingleton.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace jigsaw {
namespace {

// Records every lifecycle call into a shared journal.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>* journal, std::string id = "r") : _journal(journal), _id(std::move(id)) {}
    // A memberwise copy writes to the same journal under the same id, and its buddy still names
    // the source's target until OnCloned corrects it.
    Recorder(const Recorder&) = default;

    // Not owned. It must outlive the component, because teardown callbacks still append to it.
    std::vector<std::string>* _journal;
    std::string _id;
    Ref<GameObject> buddy;
    bool destroyOwnerOnUpdate = false;
    Ref<Component> destroyWhenDestroyed;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        // Destroy only marks the object here. It stays alive until ProcessDestroyed, so returning
        // into this component is valid.
        if (destroyOwnerOnUpdate) Destroy(GetGameObject());
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        // Requests another destruction while the destruction pass is already running. An empty
        // reference means there is nothing to chain.
        if (destroyWhenDestroyed) Destroy(*destroyWhenDestroyed);
    }
    // Redirects buddy only if its target was copied in the same Instantiate call; a target outside
    // the copied tree is kept.
    void OnCloned(const CloneMap& map) override { map.Remap(buddy); }

private:
    void Note(const char* step) { _journal->push_back(_id + ":" + step); }
};

class LifetimeTest : public ::testing::Test {
protected:
    // The order matters: destruction comes last, so objects destroyed in either update phase still
    // exist for the whole frame.
    void Frame() {
        scene.RunUpdate();
        scene.RunLateUpdate();
        scene.ProcessDestroyed();
    }
    std::vector<std::string> journal;  // outlives the scene, whose teardown still writes to it
    Scene scene{"Test"};
};

TEST_F(LifetimeTest, LifecycleRunsInEngineOrder) {
    GameObject& go = scene.CreateGameObject("a");
    go.AddComponent<Recorder>(&journal);
    Frame();
    Frame();
    // Disabling reports OnDisable at once, so the later destruction adds only OnDestroy. The third
    // frame adds no update, which leaves nine entries in total.
    go.SetActive(false);
    Destroy(go);
    Frame();
    const std::vector<std::string> expected{"r:Awake",  "r:OnEnable",   "r:Start",     "r:Update",
                                            "r:LateUpdate", "r:Update", "r:LateUpdate", "r:OnDisable",
                                            "r:OnDestroy"};
    EXPECT_EQ(journal, expected);
}

// A component added below an inactive parent gets no callback at all, not even Awake, although its
// own object's active flag is set.
TEST_F(LifetimeTest, InactiveParentDisablesChildrenAndDefersAwake) {
    GameObject& parent = scene.CreateGameObject("parent");
    parent.SetActive(false);
    GameObject& child = scene.CreateGameObject("child", &parent.GetTransform());
    child.AddComponent<Recorder>(&journal);
    EXPECT_FALSE(child.IsActiveInHierarchy());
    EXPECT_TRUE(child.IsActiveSelf());
    Frame();
    EXPECT_TRUE(journal.empty());
    // Activation runs Awake and OnEnable inside the call. Start is absent from the journal because
    // it waits for the next frame.
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(journal.back(), "r:OnDisable");
}

TEST_F(LifetimeTest, RefReadsEmptyOnlyAfterEndOfFrameDestroy) {
    GameObject& parent = scene.CreateGameObject("parent");
    GameObject& child = scene.CreateGameObject("child", &parent.GetTransform());
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Recorder> comp(child.AddComponent<Recorder>(&journal));
    // Only the parent is named, yet the child and the child's component must go with it.
    Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the frame ends
    EXPECT_TRUE(parent.IsDestroying());
    Frame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(comp);
    EXPECT_TRUE(parentRef == nullptr);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

// Frame one updates both objects and removes a at its end; frame two updates b alone. That gives
// one update for a, two for b and one remaining object.
TEST_F(LifetimeTest, DestroyDuringUpdateSkipsTheRestAndKeepsOthers) {
    GameObject& a = scene.CreateGameObject("a");
    a.AddComponent<Recorder>(&journal, "a").destroyOwnerOnUpdate = true;
    GameObject& b = scene.CreateGameObject("b");
    b.AddComponent<Recorder>(&journal, "b");
    Frame();
    Frame();
    int bUpdates = 0, aUpdates = 0;
    for (const auto& j : journal) {
        // The comparison yields 0 or 1, so adding it counts the matches.
        bUpdates += j == "b:Update";
        aUpdates += j == "a:Update";
    }
    EXPECT_EQ(aUpdates, 1);
    EXPECT_EQ(bUpdates, 2);
    EXPECT_EQ(scene.ObjectCount(), 1u);
}

TEST_F(LifetimeTest, ComponentDestroyedFromOnDestroyStillGetsItsCallbacks) {
    GameObject& a = scene.CreateGameObject("a");
    GameObject& b = scene.CreateGameObject("b");
    auto& ra = a.AddComponent<Recorder>(&journal, "a");
    Ref<Recorder> rb(b.AddComponent<Recorder>(&journal, "b"));
    ra.destroyWhenDestroyed = rb.Get();
    Destroy(a);
    // A single frame must be enough: a's OnDestroy queues b's component during the pass, and the
    // same pass has to pick it up. Object b itself stays, now without a recorder.
    Frame();
    EXPECT_FALSE(rb);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "b:OnDestroy"), journal.end());
    EXPECT_TRUE(b.GetComponent<Recorder>() == nullptr);
}

TEST_F(LifetimeTest, ReparentingAcrossScenesKeepsWorldPose) {
    Scene other("Other");
    GameObject& parent = other.CreateGameObject("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    GameObject& child = scene.CreateGameObject("child");
    child.GetTransform().SetPosition({1, 2, 0});
    // The true argument keeps the world pose: with the parent at x = 10 and the child at world x =
    // 1, the local x becomes 1 - 10 = -9. The child also moves to the parent's scene, leaving the
    // fixture's scene empty.
    child.GetTransform().SetParent(&parent.GetTransform(), true);
    EXPECT_EQ(&child.GetScene(), &other);
    EXPECT_EQ(scene.ObjectCount(), 0u);
    EXPECT_NEAR(child.GetTransform().Position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(child.GetTransform().LocalPosition().x, -9.0f, 1e-5f);
}

TEST_F(LifetimeTest, InstantiateCopiesTreeAndRemapsInnerReferences) {
    GameObject& root = scene.CreateGameObject("template");
    root.SetTag("Slot");
    GameObject& inner = scene.CreateGameObject("inner", &root.GetTransform());
    inner.GetTransform().SetLocalPosition({1, 2, 3});
    GameObject& outside = scene.CreateGameObject("outside");
    auto& rec = root.AddComponent<Recorder>(&journal, "t");
    // One reference points inside the copied tree and the other outside it, so both outcomes of
    // the remapping are covered.
    rec.buddy = &inner;
    auto& rec2 = inner.AddComponent<Recorder>(&journal, "i");
    rec2.buddy = &outside;

    GameObject& copy = scene.Instantiate(root);
    EXPECT_EQ(copy.Name(), "template");
    EXPECT_EQ(copy.Tag(), "Slot");
    ASSERT_EQ(copy.GetTransform().ChildCount(), 1);
    GameObject& copyInner = copy.GetTransform().GetChild(0).GetGameObject();
    EXPECT_EQ(copyInner.GetTransform().LocalPosition(), (Vector3{1, 2, 3}));
    auto* copyRec = copy.GetComponent<Recorder>();
    ASSERT_NE(copyRec, nullptr);
    EXPECT_NE(copyRec, &rec);
    EXPECT_EQ(copyRec->buddy.Get(), &copyInner);                                  // inside: remapped
    EXPECT_EQ(copyInner.GetComponent<Recorder>()->buddy.Get(), &outside);         // outside: kept
}

TEST_F(LifetimeTest, InstantiateUnderItsOwnOriginalCopiesTheTreeOnce) {
    GameObject& slot = scene.CreateGameObject("slot");
    scene.CreateGameObject("icon", &slot.GetTransform());
    // The copy is attached below its own source. If the copying followed the live child list after
    // attaching, it would meet the copy itself; the expected total is slot, icon, copy and copied
    // icon, which makes four.
    GameObject& copy = scene.Instantiate(slot, &slot.GetTransform());
    EXPECT_EQ(copy.GetTransform().Parent(), &slot.GetTransform());
    EXPECT_EQ(copy.GetTransform().ChildCount(), 1);
    EXPECT_EQ(slot.GetTransform().ChildCount(), 2);
    EXPECT_EQ(scene.ObjectCount(), 4u);
}

TEST_F(LifetimeTest, FindsByNameTagAndComponentAcrossHierarchy) {
    GameObject& root = scene.CreateGameObject("root");
    GameObject& mid = scene.CreateGameObject("mid", &root.GetTransform());
    GameObject& leaf = scene.CreateGameObject("leaf", &mid.GetTransform());
    leaf.SetTag("Puzzle_Main");
    auto& rec = leaf.AddComponent<Recorder>(&journal);
    EXPECT_EQ(scene.Find("leaf"), &leaf);
    EXPECT_EQ(scene.FindWithTag("Puzzle_Main"), &leaf);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &rec);
    // The search upwards starts at the component's own object, so it finds leaf's transform and
    // not mid's.
    EXPECT_EQ(rec.GetComponentInParent<Transform>(), &leaf.GetTransform());
    EXPECT_EQ(root.GetTransform().Find("mid/leaf"), &leaf.GetTransform());
    // Leaf's own flag is untouched, but an inactive ancestor hides it from searches unless
    // inactive objects are asked for with true.
    mid.SetActive(false);
    EXPECT_EQ(scene.Find("leaf"), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &rec);
}

class Bus : public MonoSingleton<Bus> {
protected:
    // Claims the instance slot on waking. When another bus already holds it, the newcomer is the
    // one that goes.
    void Awake() override { InstanceOverride(); }
};

TEST(SceneManagerTest, PersistentObjectsSurviveLoadsAndSecondSingletonDestroysItself) {
    auto& sm = SceneManager::Get();
    sm.Reset();
    int builds = 0;
    sm.RegisterScene("One", [&](Scene& s) {
        ++builds;
        s.CreateGameObject("bus").AddComponent<Bus>();
        s.CreateGameObject("scenery");
    });
    ASSERT_TRUE(sm.LoadScene("One"));
    sm.EndFrame();
    EXPECT_EQ(builds, 1);
    Ref<Bus> first(Bus::Instance());
    ASSERT_TRUE(first);
    Ref<GameObject> scenery(sm.ActiveScene().Find("scenery"));
    // Loading the same scene again builds a second bus and a second scenery. The operation reports
    // done only after EndFrame has carried out the load.
    auto op = sm.LoadSceneAsync("One");
    EXPECT_FALSE(op->IsDone());
    sm.EndFrame();
    EXPECT_TRUE(op->IsDone());
    sm.EndFrame();  // the second bus destroys itself at the end of the next frame
    // The old scenery went with its scene, while the first bus survived because it lives in the
    // persistent scene.
    EXPECT_FALSE(scenery);
    EXPECT_TRUE(first);
    EXPECT_EQ(Bus::Instance(), first.Get());
    EXPECT_EQ(&first->GetGameObject().GetScene(), &sm.PersistentScene());
    EXPECT_FALSE(sm.LoadScene("Nowhere"));
    sm.Reset();
    // Reset also clears the persistent scene, so the singleton does not leak into later tests.
    EXPECT_FALSE(first);
}

}  // namespace
}  // namespace jigsaw
