// The draw walk copies the commands of subtrees that did not change from the frame before: over
// random changes to a tree its list is the one walked whole from the tree, a quiet frame is
// copied whole, and a change makes again only what the changed node and those above it draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Drawables.h"
#include "engine/Random.h"
#include "engine/Widgets.h"
#include "harness/TestApp.h"

using testing_support::TestApp;

namespace {

engine::SpriteRef Picture(int _w, int _h) {
    engine::Image image;
    image.width = _w;
    image.height = _h;
    image.pixels.assign(static_cast<size_t>(_w) * _h, 0xFF8040C0u);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = engine::SpriteStore::MakeTexture(image);
    sprite->region = {0, 0, static_cast<float>(_w), static_cast<float>(_h)};
    return sprite;
}

// Where two lists differ first, or "" when they hold the same commands in the same order.
std::string Difference(engine::DrawList _walked, engine::DrawList _whole) {
    const auto& a = _walked.Sorted();
    const auto& b = _whole.Sorted();
    if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        bool same = a[i].layer == b[i].layer && a[i].sequence == b[i].sequence &&
                    a[i].texture == b[i].texture && a[i].clipped == b[i].clipped &&
                    (!a[i].clipped || a[i].clip == b[i].clip);
        for (int k = 0; k < 4; ++k) {
            same = same && a[i].v[k].pos == b[i].v[k].pos && a[i].v[k].color == b[i].v[k].color &&
                   a[i].v[k].uv == b[i].v[k].uv;
        }
        if (!same) return "command " + std::to_string(i);
    }
    return {};
}

struct Tree {
    TestApp app;
    engine::Random random{17};
    std::vector<engine::SpriteRef> pictures{Picture(16, 16), Picture(40, 20), Picture(8, 30)};
    std::vector<engine::Node*> nodes;

    Tree() {
        app.Engine().SetAlwaysDraw(true);
        nodes.push_back(app.Root().AddChild<engine::Canvas>("c", 0));
        for (int i = 0; i < 60; ++i) Add();
    }
    int Pick(int _count) { return random.Range(0, _count); }
    float Coordinate() { return static_cast<float>(random.Range(-300, 300)); }
    engine::Node* Any() { return nodes[static_cast<size_t>(Pick(static_cast<int>(nodes.size())))]; }
    void Add() {
        engine::Node* parent = Any();
        engine::Node* node = nullptr;
        switch (Pick(4)) {
            case 0:
                node = parent->AddChild<engine::Node>("n");
                break;
            case 1:
            case 2: {
                auto* sprite =
                    parent->AddChild<engine::SpriteNode>("s", pictures[static_cast<size_t>(Pick(3))]);
                sprite->SetSize(20.f + Pick(60), 20.f + Pick(60));
                node = sprite;
                break;
            }
            default: {
                auto* text = parent->AddChild<engine::TextNode>("t", std::to_string(Pick(100)));
                text->SetSize(80, 40);
                node = text;
            }
        }
        node->SetPosition(Coordinate(), Coordinate());
        node->SetSize(20.f + Pick(100), 20.f + Pick(100));
        nodes.push_back(node);
    }
    // One change of any kind the walk must see.
    void Change() {
        // Destruction keeps pace with new nodes.
        if (nodes.size() < 50) {
            Add();
            return;
        }
        engine::Node* node = nodes[1 + static_cast<size_t>(Pick(static_cast<int>(nodes.size()) - 1))];
        switch (Pick(14)) {
            case 0:
                node->SetPosition(Coordinate(), Coordinate());
                break;
            case 1:
                node->SetScale(0.5f + 0.25f * Pick(4));
                break;
            case 2:
                node->SetRotation(static_cast<float>(Pick(4) * 15));
                break;
            case 3:
                node->SetAlpha(Pick(6) == 0 ? 0.f : 0.3f + 0.35f * Pick(3));
                break;
            // Mostly shown again: a tree mostly hidden would check little.
            case 4:
                node->SetActive(Pick(4) != 0);
                break;
            // A layer of its own now and then (the list then sorted out of submission order).
            case 5:
                if (Pick(5) == 0)
                    node->SetSortingOrder(Pick(3) - 1);
                else
                    node->ClearSortingOrder();
                break;
            case 6:
                node->SetClipChildren(!node->ClipsChildren());
                break;
            case 7:
                node->SetSiblingIndex(Pick(4));
                break;
            case 8: {
                engine::Node* parent = Any();
                if (parent != node && !node->IsAncestorOf(parent)) node->SetParent(parent, Pick(2) == 0);
                break;
            }
            case 9:
                Add();
                break;
            case 10:
                node->SetSize(20.f + Pick(100), 20.f + Pick(100));
                break;
            case 11:
                node->SetPivot({0.25f * Pick(5), 0.5f});
                break;
            default:
                if (auto* sprite = dynamic_cast<engine::SpriteNode*>(node)) {
                    if (Pick(2) == 0)
                        sprite->SetColor(engine::Color{1, 1, 1, 0.25f * (1 + Pick(4))});
                    else
                        sprite->SetSprite(pictures[static_cast<size_t>(Pick(3))]);
                } else if (auto* text = dynamic_cast<engine::TextNode*>(node)) {
                    text->SetText(std::to_string(Pick(1000)));
                } else {
                    node->Destroy();
                    std::erase_if(nodes,
                                  [node](engine::Node* _n) { return _n == node || node->IsAncestorOf(_n); });
                }
        }
    }
};

}  // namespace

TEST(DrawRepeat, TheListIsTheOneWalkedWholeOverRandomChanges) {
    Tree tree;
    size_t repeated = 0, sizes = 0;
    bool walkedWhole = false;
    for (int frame = 0; frame < 400; ++frame) {
        // Quiet frames, frames with one change (a pulse), and frames with many.
        const int changes = frame % 5 == 0 ? 0 : frame % 5 == 1 ? 8 : 1;
        for (int i = 0; i < changes; ++i) tree.Change();
        tree.app.Step();
        const engine::DrawList& walked = tree.app.Engine().LastDrawList();
        repeated += walked.Repeated();
        const std::string difference = Difference(walked, tree.app.Engine().DrawListFromScratch());
        ASSERT_EQ(difference, "") << "frame " << frame;
        // A quiet frame repeats the whole list, but after one sorted out of its order (the one
        // after such a list is walked whole, keeping nothing to repeat).
        if (changes == 0 && frame > 0 && !walked.PreviousReordered() && !walkedWhole) {
            EXPECT_EQ(walked.Repeated(), walked.Size()) << "frame " << frame;
        }
        walkedWhole = walked.PreviousReordered();
        sizes += walked.Size();
    }
    EXPECT_GT(repeated, sizes / 4) << "the walk copied little";
}

TEST(DrawRepeat, OnlyTheChangedSubtreeAndWhatItsAncestorsDrawAreMadeAgain) {
    Tree tree;
    engine::Node* canvas = tree.nodes.front();
    auto* pulse = canvas->AddChild<engine::SpriteNode>("pulse", tree.pictures[0]);
    pulse->SetSize(50, 50);
    auto* panel = canvas->AddChild<engine::SpriteNode>("panel", tree.pictures[1]);
    panel->SetSize(200, 100);
    auto* inPanel = panel->AddChild<engine::SpriteNode>("inPanel", tree.pictures[2]);
    inPanel->SetSize(30, 30);
    panel->SetAsFirstSibling();
    tree.app.Step(2);
    const size_t size = tree.app.Engine().LastDrawList().Size();
    // A pulse: one picture's scale changes; only its own command is made again.
    pulse->SetScale(1.1f);
    tree.app.Step();
    EXPECT_EQ(tree.app.Engine().LastDrawList().Repeated(), size - 1);
    // Below a picture: the picture draws itself again too.
    inPanel->SetRotation(10);
    tree.app.Step();
    EXPECT_EQ(tree.app.Engine().LastDrawList().Repeated(), size - 2);
    // Moved under another parent, hidden and shown again while the others moved: what it holds
    // is found where it was drawn, not where it would have been.
    auto* shelf = canvas->AddChild<engine::Node>("shelf");
    shelf->AddChild<engine::SpriteNode>("onShelf", tree.pictures[0])->SetSize(40, 40);
    auto same = [&tree] {
        return Difference(tree.app.Engine().LastDrawList(), tree.app.Engine().DrawListFromScratch());
    };
    shelf->SetSiblingIndex(3);
    tree.app.Step();
    panel->SetParent(shelf);
    tree.app.Step();
    EXPECT_EQ(same(), "") << "moved";
    panel->SetActive(false);
    tree.app.Step();
    shelf->SetAsLastSibling();
    tree.app.Step();
    panel->SetActive(true);
    tree.app.Step();
    EXPECT_EQ(same(), "") << "shown again";
    // The camera moves everything: nothing is copied.
    tree.app.Engine().SetCameraHalfHeight(7);
    tree.app.Step();
    EXPECT_EQ(tree.app.Engine().LastDrawList().Repeated(), 0u);
    EXPECT_EQ(same(), "");
}
