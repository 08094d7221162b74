// The scene tree: ownership, deferred destruction, weak handles, the active flag and its hooks.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "harness/TestApp.h"

using engine::Node;
using testing_support::TestApp;

namespace {

// Writes every lifecycle hook it hears into a shared log.
class Probe : public Node {
public:
    Probe(std::string _name, std::vector<std::string>& _log) : Node(std::move(_name)), mLog(_log) {}

protected:
    void OnCreate() override { mLog.push_back(Name() + ".create"); }
    void OnEnable() override { mLog.push_back(Name() + ".enable"); }
    void OnDisable() override { mLog.push_back(Name() + ".disable"); }
    void OnStart() override { mLog.push_back(Name() + ".start"); }
    void OnDestroy() override { mLog.push_back(Name() + ".destroy"); }

private:
    std::vector<std::string>& mLog;
};

}  // namespace

TEST(Node, DestructionWaitsForTheEndOfTheFrameAndTakesTheChildren) {
    std::vector<std::string> log;  // outlives the app: the probes still write while it shuts down
    TestApp app;
    auto* parent = app.Root().AddChild<Probe>("parent", log);
    auto* child = parent->AddChild<Probe>("child", log);
    engine::Weak<Node> weakParent = parent;
    engine::Weak<Node> weakChild = child;

    parent->Destroy();
    EXPECT_TRUE(weakParent) << "destruction is deferred";
    app.Step();
    EXPECT_FALSE(weakParent);
    EXPECT_FALSE(weakChild);
    const std::vector<std::string> tail(log.end() - 4, log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"parent.disable", "parent.destroy", "child.disable", "child.destroy"}));
}

TEST(Node, ActiveFlagReachesTheSubtreeAndStartRunsOnTheFirstActiveFrame) {
    std::vector<std::string> log;  // outlives the app: the probes still write while it shuts down
    TestApp app;
    auto* parent = app.Root().AddChild<Probe>("p", log);
    auto* child = parent->AddChild<Probe>("c", log);
    auto* hidden = parent->AddChild<Probe>("h", log);
    hidden->SetActive(false);
    log.clear();

    parent->SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"p.disable", "c.disable"}));
    EXPECT_FALSE(child->IsActiveInHierarchy());
    EXPECT_TRUE(child->IsActiveSelf());
    app.Step();
    EXPECT_EQ(log.size(), 2u) << "inactive nodes do not start";

    log.clear();
    parent->SetActive(true);
    app.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"p.enable", "c.enable", "p.start", "c.start"}));
    EXPECT_FALSE(hidden->IsActiveInHierarchy());
}

TEST(Node, PathsFindByNameWithWildcardsAndSkipDestroyedNodes) {
    TestApp app;
    auto* a = app.Root().AddChild<Node>("A");
    a->AddChild<Node>("B")->AddChild<Node>("Target");
    auto* c = a->AddChild<Node>("C");
    c->AddChild<Node>("Target");

    EXPECT_EQ(app.Find("A/B/Target")->Parent()->Name(), "B");
    EXPECT_EQ(app.Find("A/*/Target")->Parent()->Name(), "B");
    a->FindChild("B")->Destroy();
    EXPECT_EQ(app.Find("A/*/Target")->Parent()->Name(), "C");
    EXPECT_EQ(app.Find("A/Missing"), nullptr);
}

TEST(Node, WorldTransformComposesAndReparentingKeepsTheWorldPosition) {
    TestApp app;
    auto* outer = app.Root().AddChild<Node>("outer");
    outer->SetPosition(2, 1);
    outer->SetScale(2);
    outer->SetRotation(90);
    auto* inner = outer->AddChild<Node>("inner");
    inner->SetPosition(1, 0);
    const engine::Vec2 world = inner->WorldPosition();
    EXPECT_NEAR(world.x, 2, 1e-5);
    EXPECT_NEAR(world.y, 3, 1e-5);

    auto* other = app.Root().AddChild<Node>("other");
    other->SetPosition(-5, -5);
    inner->SetParent(other, true);
    EXPECT_NEAR(inner->WorldPosition().x, 2, 1e-4);
    EXPECT_NEAR(inner->WorldPosition().y, 3, 1e-4);
}

TEST(Node, AnchorsStretchWithTheParent) {
    TestApp app;
    auto* panel = app.Root().AddChild<Node>("panel");
    panel->SetSize(200, 100);
    auto* bar = panel->AddChild<Node>("bar");
    bar->SetAnchors({0, 1}, {1, 1}, {10, -30}, {-10, 0});
    EXPECT_EQ(bar->Size(), engine::Vec2(180, 30));
    EXPECT_EQ(bar->Position(), engine::Vec2(0, 35));
    panel->SetSize(400, 100);
    app.Step();
    EXPECT_EQ(bar->Size().x, 380);
}

TEST(Node, DelayedCallsFireOnceUnlessCancelledOrTheirNodeIsGone) {
    TestApp app;
    int fired = 0, cancelled = 0, orphaned = 0;
    auto* node = app.Root().AddChild<Node>("n");
    auto* doomed = app.Root().AddChild<Node>("doomed");
    node->CallLater(0.5, [&] { ++fired; });
    const auto id = node->CallLater(0.5, [&] { ++cancelled; });
    doomed->CallLater(0.5, [&] { ++orphaned; });
    node->CancelCall(id);
    doomed->Destroy();
    app.Step(29);
    EXPECT_EQ(fired, 0);
    app.Step(3);
    EXPECT_EQ(fired, 1);
    app.Step(60);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(orphaned, 0);
}

namespace {

// Counts what the frame's walks gave it.
class Walked : public Node {
public:
    explicit Walked(std::string _name) : Node(std::move(_name)) {}
    int updates = 0, lateUpdates = 0, sequenceSteps = 0;
    mutable int draws = 0;

    void Draw(engine::DrawList&, const engine::Affine&, float) const override { ++draws; }

protected:
    void OnEnable() override { StartRoutine(Steps()); }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }

private:
    engine::Routine Steps() {
        while (true) {
            co_await engine::NextFrame();
            ++sequenceSteps;
        }
    }
};

}  // namespace

// The walks pass over inactive children without looking at them, from what each parent keeps of
// its children's flags: through nodes switched off and on, moved under other parents, reordered,
// destroyed and added, every node active in the tree is updated, stepped, late-updated and drawn
// once a frame, and no other.
TEST(Node, EveryFrameWalksExactlyTheActiveNodesHoweverTheTreeChanges) {
    TestApp app;
    std::mt19937 random(11);
    auto pick = [&random](size_t _n) { return static_cast<size_t>(random() % _n); };
    std::vector<engine::Weak<Walked>> nodes;
    auto add = [&](Node* _parent) {
        nodes.emplace_back(_parent->AddChild<Walked>("n" + std::to_string(nodes.size())));
    };
    for (int i = 0; i < 30; ++i) add(i < 3 ? &app.Root() : nodes[pick(nodes.size())].Get());
    app.Step();
    int checked = 0, skipped = 0;
    for (int frame = 0; frame < 300; ++frame) {
        std::vector<Walked*> living;
        for (auto& weak : nodes) {
            if (weak && !weak->IsDestroying()) living.push_back(weak.Get());
        }
        for (int change = 0; change < 3; ++change) {
            Walked* node = living[pick(living.size())];
            Walked* other = living[pick(living.size())];
            switch (pick(10)) {
                case 0:
                case 1:
                case 2:
                    node->SetActive(!node->IsActiveSelf());
                    break;
                case 3:
                case 4:
                    node->SetParent(pick(4) == 0 ? &app.Root() : other);
                    break;
                case 5:
                case 6:
                    node->SetSiblingIndex(static_cast<int>(pick(5)));
                    break;
                case 7:
                    if (living.size() > 12) node->Destroy();
                    break;
                default:
                    add(node);
                    break;
            }
        }
        struct Before {
            Walked* node;
            int updates, lateUpdates, sequenceSteps, draws;
            bool walked;
        };
        std::vector<Before> before;
        for (auto& weak : nodes) {
            Walked* n = weak.Get();
            if (n == nullptr || n->IsDestroying()) continue;
            // A node going at the end of the frame goes with its subtree (and is passed over).
            bool going = false;
            for (const Node* up = n->Parent(); up != nullptr; up = up->Parent())
                going = going || up->IsDestroying();
            if (going) continue;
            before.push_back(
                {n, n->updates, n->lateUpdates, n->sequenceSteps, n->draws, n->IsActiveInHierarchy()});
        }
        Node::MarkDirty();
        app.Step();
        for (const auto& b : before) {
            const int once = b.walked ? 1 : 0;
            ASSERT_EQ(b.node->updates - b.updates, once) << b.node->Name() << ", frame " << frame;
            ASSERT_EQ(b.node->lateUpdates - b.lateUpdates, once) << b.node->Name() << ", frame " << frame;
            ASSERT_EQ(b.node->sequenceSteps - b.sequenceSteps, once) << b.node->Name() << ", frame " << frame;
            ASSERT_EQ(b.node->draws - b.draws, once) << b.node->Name() << ", frame " << frame;
            checked += b.walked;
            skipped += !b.walked;
        }
    }
    EXPECT_GT(checked, 1000);
    EXPECT_GT(skipped, 1000);
}
