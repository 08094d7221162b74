// The scene tree: ownership, deferred destruction, weak handles, the active flag and its hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/NodeRegistry.h"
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
    EXPECT_EQ(tail, (std::vector<std::string>{"parent.disable", "parent.destroy", "child.disable",
                                              "child.destroy"}));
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

namespace {

// A tree whose nodes log what the walks give them and change the tree while they are walked, all
// drawn from one seeded source, so that two runs that walk alike write the same log.
struct Grove {
    explicit Grove(std::vector<std::string>& _log) : log(_log) {}
    std::vector<std::string>& log;
    std::mt19937 random{5};
    std::vector<engine::Weak<Node>> nodes;
    Node* top = nullptr;
    size_t Pick(size_t _n) { return static_cast<size_t>(random() % _n); }
    Node* Any() {
        for (int tries = 0; tries < 8; ++tries) {
            Node* n = nodes[Pick(nodes.size())].Get();
            if (n != nullptr && !n->IsDestroying()) return n;
        }
        return nullptr;
    }
    void Add(Node* _parent);
    size_t Living() const {
        return static_cast<size_t>(std::count_if(nodes.begin(), nodes.end(),
                                                 [](const auto& _n) { return _n && !_n->IsDestroying(); }));
    }
};

enum class Kind { Quiet, Updating, Late, Sequenced, Anchored, COUNT };

// Quiet, sequenced and anchored nodes have no Update or LateUpdate of their own.
class Grown : public Node {
public:
    Grown(std::string _name, Grove& _grove, Kind _kind)
        : Node(std::move(_name)), mGrove(_grove), mKind(_kind) {}

    void Restart() { StartRoutine(Steps(1 + static_cast<int>(mGrove.Pick(4)))); }

protected:
    void OnCreate() override {
        SetSize(static_cast<float>(10 + mGrove.Pick(50)), 20);
        if (mKind == Kind::Anchored) SetAnchors({0, 0}, {0.5f, 1}, {2, 0}, {0, -3});
    }
    void OnEnable() override {
        if (mKind == Kind::Sequenced) Restart();
    }
    void OnStart() override { mGrove.log.push_back(Name() + " start"); }

    Grove& mGrove;

private:
    engine::Routine Steps(int _count) {
        for (int i = 0; i < _count; ++i) {
            co_await engine::NextFrame();
            mGrove.log.push_back(Name() + " step");
            if (mGrove.Pick(15) == 0) mGrove.Add(this);
        }
    }

    Kind mKind;
};

class Updating : public Grown {
public:
    using Grown::Grown;

private:
    void Update() override {
        mGrove.log.push_back(Name() + " update");
        // Now and then the tree changes under the walk: a node is added, switched or moved.
        switch (mGrove.Pick(12)) {
            case 0:
                mGrove.Add(mGrove.Any());
                break;
            case 1:
                if (Node* n = mGrove.Any(); n != nullptr && n != mGrove.top) n->SetActive(!n->IsActiveSelf());
                break;
            case 2:
                if (Node* n = mGrove.Any(); n != nullptr && n != this && n != mGrove.top) n->SetParent(this);
                break;
            default:
                break;
        }
    }
};

class Late : public Grown {
public:
    using Grown::Grown;

private:
    void LateUpdate() override {
        mGrove.log.push_back(Name() + " late");
        if (mGrove.Pick(10) == 0) {
            if (Node* n = mGrove.Any()) n->SetSize(n->Size().x + 1, n->Size().y);
        }
    }
};

void Grove::Add(Node* _parent) {
    if (_parent == nullptr) return;
    const auto kind = static_cast<Kind>(Pick(static_cast<size_t>(Kind::COUNT)));
    const std::string name = "n" + std::to_string(nodes.size());
    if (kind == Kind::Updating)
        nodes.emplace_back(_parent->AddChild<Updating>(name, *this, kind));
    else if (kind == Kind::Late)
        nodes.emplace_back(_parent->AddChild<Late>(name, *this, kind));
    else
        nodes.emplace_back(_parent->AddChild<Grown>(name, *this, kind));
}

void DumpTree(const Node& _node, std::string& _out) {
    _out += _node.Name() + (_node.IsActiveSelf() ? "" : "-") + "(" + std::to_string(_node.Size().x) + "," +
            std::to_string(_node.Size().y) + ")[";
    for (const auto& child : _node.Children()) DumpTree(*child, _out);
    _out += "]";
}

// Frames of a tree changed at random between frames and during them; each frame's log ends with
// the whole tree (names, flags, the sizes anchors give).
std::vector<std::string> GrowAndWalk(bool _walkEverything) {
    std::vector<std::string> log;
    {
        TestApp app;
        engine::tree::SetWalkEverything(_walkEverything);
        Grove grove(log);
        auto* top = app.Root().AddChild<Node>("top");
        top->SetSize(300, 100);
        grove.top = top;
        grove.nodes.emplace_back(top);
        for (int i = 0; i < 60; ++i) grove.Add(grove.Any());
        for (int frame = 0; frame < 400; ++frame) {
            for (int change = 0; change < 3; ++change) {
                Node* node = grove.Any();
                Node* other = grove.Any();
                if (node == nullptr || node == top) continue;
                switch (grove.Pick(12)) {
                    case 0:
                        node->SetActive(!node->IsActiveSelf());
                        break;
                    case 1:
                        node->SetActive(true);
                        break;
                    case 2:
                        if (other != nullptr) node->SetParent(other);
                        break;
                    case 3:
                        node->SetSiblingIndex(static_cast<int>(grove.Pick(4)));
                        break;
                    case 4:
                        if (grove.Living() > 60) node->Destroy();
                        break;
                    case 5:
                        node->SetUpdateEnabled(!node->IsUpdateEnabled());
                        break;
                    case 6:
                        if (node->IsAnchored())
                            node->ClearAnchors();
                        else
                            node->SetAnchors({0.25f, 0}, {1, 1});
                        break;
                    case 7:
                        if (auto* grown = dynamic_cast<Grown*>(node)) grown->Restart();
                        break;
                    case 8:
                        node->StopAllRoutines();
                        break;
                    case 9:
                        node->SetSize(node->Size().x + 4, node->Size().y);
                        break;
                    default:
                        grove.Add(node);
                        break;
                }
            }
            app.Step();
            std::string tree = "frame " + std::to_string(frame) + ": ";
            DumpTree(*top, tree);
            log.push_back(std::move(tree));
        }
        engine::tree::SetWalkEverything(false);
    }
    return log;
}

}  // namespace

// The walks leave out subtrees with nothing to do each frame (no node to start, no Update or
// LateUpdate of its own, no anchors, no sequences): over a tree changed at random, also while it
// is walked, they call exactly what walking every active node calls, in the same order.
TEST(Node, WalksThatLeaveOutIdleSubtreesCallWhatFullWalksCall) {
    const auto full = GrowAndWalk(true);
    const auto pruned = GrowAndWalk(false);
    const auto count = [&full](std::string_view _what) {
        return std::count_if(full.begin(), full.end(),
                             [&](const auto& _line) { return _line.ends_with(_what); });
    };
    ASSERT_GT(count(" update"), 500) << "the tree must keep working";
    ASSERT_GT(count(" late"), 500);
    ASSERT_GT(count(" step"), 100);
    for (size_t i = 0; i < std::min(full.size(), pruned.size()); ++i)
        ASSERT_EQ(pruned[i], full[i]) << "line " << i;
    EXPECT_EQ(pruned.size(), full.size());
}

namespace {

class Ticker : public Node {
public:
    using Node::Node;
    int ticks = 0;

private:
    void Update() override { ++ticks; }
};

engine::Routine EveryFrame() {
    while (true) co_await engine::NextFrame();
}

}  // namespace

// The walks reach only the nodes on the way to those with work: a tree of nodes that have none
// costs them nothing, and each node given work (an Update of its own, anchors, a sequence, a
// first frame still to come) adds its way down from the top, which goes again with the work.
TEST(Node, WalksReachOnlyTheWayToNodesWithWork) {
    TestApp app;
    const auto walkedPerFrame = [&app] {
        app.Step(2);
        engine::tree::TakeNodesWalked();
        app.Step();
        return engine::tree::TakeNodesWalked();
    };
    const int64_t bare = walkedPerFrame();
    // top, then a chain a1..a5 (depth 2..6), with 20 idle leaves at every level.
    auto* top = app.Root().AddChild<Node>("top");
    std::vector<Node*> chain{top};
    for (int depth = 1; depth <= 5; ++depth)
        chain.push_back(chain.back()->AddChild<Node>("a" + std::to_string(depth)));
    for (Node* level : chain) {
        for (int i = 0; i < 20; ++i) level->AddChild<Node>("leaf");
    }
    EXPECT_EQ(walkedPerFrame(), bare) << "idle nodes are left out once started";

    Node* deep = chain[5];
    Node* other = top->AddChild<Node>("other");
    auto* ticker = deep->AddChild<Ticker>("ticker");
    EXPECT_EQ(walkedPerFrame(), bare + 7) << "top, a1..a5 and the ticker, in the update walk";
    ticker->SetParent(other);
    EXPECT_EQ(walkedPerFrame(), bare + 3) << "moved: top, other, ticker";
    EXPECT_GT(ticker->ticks, 0);
    ticker->Destroy();
    EXPECT_EQ(walkedPerFrame(), bare);

    chain[3]->SetAnchors({0, 0}, {1, 1});
    EXPECT_EQ(walkedPerFrame(), bare + 4) << "top, a1..a3 in the late-update walk";
    chain[3]->ClearAnchors();
    EXPECT_EQ(walkedPerFrame(), bare);

    const uint64_t id = deep->StartRoutine(EveryFrame());
    EXPECT_EQ(walkedPerFrame(), bare + 6) << "top, a1..a5 in the sequence walk";
    deep->StopRoutine(id);
    EXPECT_EQ(walkedPerFrame(), bare);

    // Switched off, a subtree costs nothing, however much it would have to do.
    auto* off = deep->AddChild<Node>("off");
    off->SetActive(false);
    off->AddChild<Ticker>("sleeper");
    EXPECT_EQ(walkedPerFrame(), bare) << "switched off before it ever started";
    off->SetActive(true);
    EXPECT_EQ(walkedPerFrame(), bare + 8) << "top, a1..a5, off and the sleeper, in the update walk";
    off->SetActive(false);
    EXPECT_EQ(walkedPerFrame(), bare);

    engine::tree::TakeNodesWalked();
    chain[2]->AddChild<Node>("newcomer");
    app.Step();
    EXPECT_EQ(engine::tree::TakeNodesWalked(), bare + 8)
        << "top, a1, a2 and the newcomer, started and late-updated";
    EXPECT_EQ(walkedPerFrame(), bare);
}
