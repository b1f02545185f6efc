/*
 * Pins down which lifecycle calls a scene makes on its components, and in what order, as objects
 * are activated, destroyed or changed between and during frames. The tests build a small
 * hierarchy, attach Probe components that share one journal, advance the scene with Step and
 * compare the journal. Where only later calls matter, the journal is cleared after the setup. The
 * last two cases need no journal: they check lookup by path and the scaled frame time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {
namespace {

// Records every lifecycle call into a shared journal.
class Probe : public Component {
  public:
    Probe(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    void Start() override { journal_.push_back(name_ + ".Start"); }
    void Update() override { journal_.push_back(name_ + ".Update"); }
    // Recorded although no expected list contains it, so an unexpected OnEnable makes the exact
    // comparisons fail.
    void OnEnable() override { journal_.push_back(name_ + ".OnEnable"); }
    void OnDisable() override { journal_.push_back(name_ + ".OnDisable"); }
    void OnDestroy() override { journal_.push_back(name_ + ".OnDestroy"); }

  private:
    std::vector<std::string>& journal_;
    std::string name_;
};

TEST(Scene, StartRunsOnceBeforeTheFirstUpdate) {
    std::vector<std::string> j;  // outlives the scene, whose teardown still reports
    Scene scene;
    scene.CreateObject("a").AddComponent<Probe>(j, "a");
    scene.Step(1.0f / 60);
    scene.Step(1.0f / 60);
    // The list is exact: a component on an object that is active from the start gets Start with no
    // OnEnable before it.
    EXPECT_EQ(j, (std::vector<std::string>{"a.Start", "a.Update", "a.Update"}));
}

TEST(Scene, InactiveObjectsNeitherStartNorUpdateUntilActivated) {
    std::vector<std::string> j;  // outlives the scene, whose teardown still reports
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent);
    child.AddComponent<Probe>(j, "c");
    parent.SetActive(false);
    scene.Step(0.1f);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    // Deactivating the parent before the first frame reports no OnDisable, as the component has
    // not started yet. The child's own flag stays true; only its state within the hierarchy
    // changes.
    EXPECT_TRUE(j.empty());
    parent.SetActive(true);
    scene.Step(0.1f);
    EXPECT_EQ(j, (std::vector<std::string>{"c.Start", "c.Update"}));
}

TEST(Scene, DeactivatingAParentDisablesActiveDescendantsOnly) {
    std::vector<std::string> j;  // outlives the scene, whose teardown still reports
    Scene scene;
    GameObject& root = scene.CreateObject("root");
    scene.CreateObject("on", &root).AddComponent<Probe>(j, "on");
    GameObject& off = scene.CreateObject("off", &root);
    off.AddComponent<Probe>(j, "off");
    scene.Step(0.1f);
    // This disables "off" by itself and records its OnDisable, which the clear below drops. When
    // the root follows, "off" is already inactive and must not report a second time.
    off.SetActive(false);
    j.clear();
    root.SetActive(false);
    EXPECT_EQ(j, (std::vector<std::string>{"on.OnDisable"}));
}

TEST(Scene, DestructionWaitsForTheEndOfTheFrameAndTakesChildren) {
    std::vector<std::string> j;  // outlives the scene, whose teardown still reports
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    parent.AddComponent<Probe>(j, "p");
    scene.CreateObject("child", &parent).AddComponent<Probe>(j, "c");
    scene.Step(0.1f);
    j.clear();

    scene.Destroy(parent);
    EXPECT_EQ(scene.Find("parent"), nullptr) << "a destroyed object is gone from lookups at once";
    EXPECT_EQ(scene.roots().size(), 1u) << "but it is only removed at the end of the frame";
    scene.Step(0.1f);
    EXPECT_TRUE(scene.roots().empty());
    // Teardown goes object by object, the parent first, with OnDisable directly before OnDestroy.
    // There is no Update in the list: an object waiting for destruction is skipped in its last
    // frame.
    EXPECT_EQ(
        j, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
}

TEST(Scene, DestroyingTwiceOrParentAndChildIsSafe) {
    std::vector<std::string> j;  // outlives the scene, whose teardown still reports
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent);
    child.AddComponent<Probe>(j, "c");
    // The child is now due for destruction on its own account and again through its parent. No
    // frame has run, so this also shows that a component that never started still gets its
    // OnDestroy, exactly once.
    scene.Destroy(child);
    scene.Destroy(parent);
    scene.Destroy(parent);
    scene.Step(0.1f);
    EXPECT_TRUE(scene.roots().empty());
    EXPECT_EQ(std::count(j.begin(), j.end(), "c.OnDestroy"), 1);
}

TEST(Scene, RemovedComponentsStopAtOnceAndGoAtTheEndOfTheFrame) {
    std::vector<std::string> j;  // outlives the scene, whose teardown still reports
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    Probe& keep = a.AddComponent<Probe>(j, "keep");
    Probe& gone = a.AddComponent<Probe>(j, "gone");
    GameObject& b = scene.CreateObject("b");
    Probe& withObject = b.AddComponent<Probe>(j, "withObject");
    scene.Step(0.1f);
    j.clear();

    a.RemoveComponent(gone);
    // A repeated removal has no effect: the journal below holds one OnDisable and one OnDestroy
    // for "gone".
    a.RemoveComponent(gone);
    b.RemoveComponent(keep);  // not its object's: ignored
    b.RemoveComponent(withObject);
    // "withObject" is now both removed and part of a destroyed object, and must still be torn down
    // only once.
    scene.Destroy(b);
    EXPECT_EQ(a.components().size(), 2u) << "kept until the end of the frame";
    EXPECT_TRUE(gone.removePending());
    scene.Step(0.1f);
    EXPECT_EQ(a.components().size(), 1u);
    EXPECT_EQ(a.GetComponent<Probe>(), &keep);
    // Removed components report OnDisable ahead of the frame's updates and OnDestroy after them,
    // so "keep" updates in between.
    EXPECT_EQ(j, (std::vector<std::string>{"gone.OnDisable", "withObject.OnDisable", "keep.Update",
                                           "gone.OnDestroy", "withObject.OnDestroy"}));
}

TEST(Scene, ComponentsAddedDuringUpdateStartNextFrame) {
    // Adds an object while the scene is in the middle of its updates. The flag limits it to one
    // object over the two frames, and j is set from outside before the first Step, because Update
    // dereferences it.
    struct Spawner : Component {
        std::vector<std::string>* j;
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            spawned = true;
            scene().CreateObject("spawned").AddComponent<Probe>(*j, "s");
        }
    };
    std::vector<std::string> j;  // outlives the scene, whose teardown still reports
    Scene scene;
    scene.CreateObject("spawner").AddComponent<Spawner>().j = &j;
    scene.Step(0.1f);
    // The new component was added during this frame's updates, yet gets neither Start nor Update
    // in it.
    EXPECT_TRUE(j.empty());
    scene.Step(0.1f);
    EXPECT_EQ(j, (std::vector<std::string>{"s.Start", "s.Update"}));
}

TEST(Scene, FindFollowsSlashSeparatedPaths) {
    Scene scene;
    GameObject& canvas = scene.CreateObject("Canvas");
    GameObject& panel = scene.CreateObject("Panel", &canvas);
    GameObject& button = scene.CreateObject("Play", &panel);
    EXPECT_EQ(scene.Find("Canvas/Panel/Play"), &button);
    EXPECT_EQ(button.Path(), "Canvas/Panel/Play");
    // A path must name every level: Play sits under Panel and is not a direct child of Canvas.
    EXPECT_EQ(scene.Find("Canvas/Play"), nullptr);
    // A trailing slash does not fall back to the panel itself; the lookup fails.
    EXPECT_EQ(scene.Find("Canvas/Panel/"), nullptr);
    EXPECT_EQ(scene.Find(""), nullptr);
}

TEST(Scene, FrameTimeIsScaled) {
    Scene scene;
    scene.time().timeScale = 0.5f;
    scene.Step(0.2f);
    // 0.2 s at scale 0.5 gives 0.1 s of scaled time, which is also what the running total holds
    // after one step. The unscaled value keeps the 0.2 s passed in.
    EXPECT_FLOAT_EQ(scene.time().deltaTime, 0.1f);
    EXPECT_FLOAT_EQ(scene.time().unscaledDeltaTime, 0.2f);
    EXPECT_NEAR(scene.time().time, 0.1, 1e-6);
    EXPECT_EQ(scene.time().frameCount, 1);
}

}  // namespace
}  // namespace engine
