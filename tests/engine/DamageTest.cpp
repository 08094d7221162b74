// Drawing only what changed: the changed area found from two frames' quads, and the pixels of a
// frame drawn in part matching the same frame drawn whole.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>

#include "engine/Damage.h"
#include "engine/Drawables.h"
#include "engine/Widgets.h"
#include "harness/TestApp.h"

using engine::DamageTracker;
using engine::DrawCommand;
using engine::OutputMapping;
using engine::PixelRect;
using testing_support::TestApp;

namespace {

DrawCommand Quad(float _x, float _y, float _w, float _h, engine::Color _color = engine::Color::White()) {
    DrawCommand c;
    const engine::Vec2 corners[4] = {{_x, _y}, {_x + _w, _y}, {_x + _w, _y + _h}, {_x, _y + _h}};
    for (int i = 0; i < 4; ++i) {
        c.v[i].pos = corners[i];
        c.v[i].color = _color;
    }
    return c;
}

const OutputMapping MAP{1, 0, 0, 100, 100};

}  // namespace

TEST(Damage, TheChangedAreaCoversWhatMovedAppearedOrWentAndNothingElse) {
    struct Case {
        const char* what;
        std::vector<DrawCommand> next;
        PixelRect expected;
    };
    const std::vector<DrawCommand> first = {Quad(0, 0, 100, 100), Quad(10, 10, 10, 10), Quad(50, 50, 10, 10)};
    const Case cases[] = {
        {"the same frame", first, {}},
        {"one quad moved", {first[0], Quad(12, 10, 10, 10), first[2]}, {9, 9, 23, 21}},
        {"one quad recoloured",
         {first[0], first[1], Quad(50, 50, 10, 10, engine::Color::Black())},
         {49, 49, 61, 61}},
        {"one quad added", {first[0], first[1], Quad(30, 30, 5, 5), first[2]}, {29, 29, 36, 36}},
        {"one quad gone", {first[0], first[2]}, {9, 9, 21, 21}},
        {"the background changed", {Quad(0, 0, 100, 90), first[1], first[2]}, {0, 0, 100, 100}},
    };
    for (const auto& c : cases) {
        DamageTracker tracker;
        EXPECT_EQ(tracker.Update(first, MAP), (PixelRect{0, 0, 100, 100}))
            << "the first frame is drawn whole";
        EXPECT_EQ(tracker.Update(c.next, MAP), c.expected) << c.what;
    }
}

// The software renderer draws upright quads on whole pixels: a move within the same pixels
// changes nothing there, a move across one does, and a turned quad is always compared exactly.
TEST(Damage, UprightQuadsSnappedToWholePixelsChangeOnlyWhenTheyLandElsewhere) {
    const OutputMapping scaled{1.5f, 0.25f, 0, 100, 100};
    auto turned = [](float _dx) {
        DrawCommand c = Quad(30 + _dx, 30, 10, 10);
        c.v[1].pos.y += 3;
        c.v[2].pos.y += 3;
        return c;
    };
    struct Case {
        const char* what;
        DrawCommand next;
        bool changed;
    };
    const Case cases[] = {
        {"grown by a fifth of a pixel", Quad(10, 10, 10.1f, 10.1f), false},
        {"moved by a tenth of a pixel", Quad(10.07f, 9.95f, 10, 10), false},
        {"grown across a pixel edge", Quad(10, 10, 10.5f, 10), true},
        {"moved a pixel", Quad(10.7f, 10, 10, 10), true},
    };
    for (const auto& c : cases) {
        DamageTracker tracker;
        tracker.SetSnapsUpright(true);
        tracker.Update({Quad(10, 10, 10, 10)}, scaled);
        EXPECT_EQ(!tracker.Update({c.next}, scaled).Empty(), c.changed) << c.what;
    }
    DamageTracker tracker;
    tracker.SetSnapsUpright(true);
    tracker.Update({turned(0)}, scaled);
    EXPECT_FALSE(tracker.Update({turned(0.05f)}, scaled).Empty()) << "a turned quad";
    DamageTracker exact;
    exact.Update({Quad(10, 10, 10, 10)}, scaled);
    EXPECT_FALSE(exact.Update({Quad(10, 10, 10.1f, 10.1f)}, scaled).Empty()) << "without snapping";
}

TEST(Damage, InvalidatingOrRemappingDrawsTheWholeOutput) {
    const std::vector<DrawCommand> frame = {Quad(10, 10, 10, 10)};
    DamageTracker tracker;
    tracker.Update(frame, MAP);
    tracker.Invalidate();
    EXPECT_EQ(tracker.Update(frame, MAP), (PixelRect{0, 0, 100, 100}));
    const OutputMapping wider{1, 0, 0, 200, 100};
    EXPECT_EQ(tracker.Update(frame, wider), (PixelRect{0, 0, 200, 100}));
    EXPECT_TRUE(tracker.Update(frame, wider).Empty());
}

TEST(Damage, AClippedQuadChangesOnlyInsideItsClip) {
    DrawCommand a = Quad(0, 0, 60, 60);
    a.clipped = true;
    a.clip = {20, 20, 10, 10};
    DrawCommand b = a;
    b.v[0].color = engine::Color::Black();
    DamageTracker tracker;
    tracker.Update({a}, MAP);
    EXPECT_EQ(tracker.Update({b}, MAP), (PixelRect{19, 19, 31, 31}));
}

// The changed area as the plain comparison finds it: every quad looked at where it lands, the
// longest equal head and tail, and the bounds of what lies between them in both frames.
struct PlainComparison {
    struct Seen {
        uint64_t texture;
        engine::Vertex v[4];
        bool clipped;
        engine::Rect clip;
        PixelRect bounds;
        bool operator==(const Seen& _o) const {
            if (texture != _o.texture || clipped != _o.clipped || (clipped && !(clip == _o.clip)))
                return false;
            for (int i = 0; i < 4; ++i) {
                if (!(v[i].pos == _o.v[i].pos) || !(v[i].uv == _o.v[i].uv) || !(v[i].color == _o.v[i].color))
                    return false;
            }
            return true;
        }
    };
    std::vector<Seen> last;
    size_t head = 0;

    PixelRect Update(const std::vector<DrawCommand>& _commands, const OutputMapping& _map) {
        std::vector<Seen> next;
        for (const auto& c : _commands) {
            Seen s{c.texture ? c.texture->Id() : 0, {}, c.clipped, c.clip, engine::CommandBounds(c, _map)};
            std::copy(std::begin(c.v), std::end(c.v), std::begin(s.v));
            if (engine::IsUpright(c)) {
                for (auto& v : s.v) {
                    v.pos = {std::round(v.pos.x * _map.scale + _map.offsetX),
                             std::round(v.pos.y * _map.scale + _map.offsetY)};
                }
            }
            next.push_back(s);
        }
        const size_t shorter = std::min(last.size(), next.size());
        head = 0;
        while (head < shorter && last[head] == next[head]) ++head;
        size_t tail = 0;
        while (tail < shorter - head && last[last.size() - 1 - tail] == next[next.size() - 1 - tail]) ++tail;
        PixelRect damage;
        for (size_t i = head; i < last.size() - tail; ++i) damage = damage.Union(last[i].bounds);
        for (size_t i = head; i < next.size() - tail; ++i) damage = damage.Union(next[i].bounds);
        last = std::move(next);
        return damage.Intersect({0, 0, _map.width, _map.height});
    }
};

bool SameAsGiven(const DrawCommand& _a, const DrawCommand& _b) {
    for (int i = 0; i < 4; ++i) {
        if (!(_a.v[i].pos == _b.v[i].pos) || !(_a.v[i].uv == _b.v[i].uv) ||
            !(_a.v[i].color == _b.v[i].color)) {
            return false;
        }
    }
    return _a.texture == _b.texture && _a.clipped == _b.clipped && _a.clip == _b.clip;
}

// Frames that mostly repeat the one before, as the tracker keeps them (quads given as before are
// not looked at again), find the same changed area, head and bounds as the plain comparison, and
// a quad is said to be the very one of the frame before only when it is given exactly as that.
TEST(Damage, KeptQuadsFindWhatThePlainComparisonFinds) {
    const OutputMapping map{1.5f, 0.25f, 0, 300, 300};
    const auto pictureA = std::make_shared<engine::Texture>(64, 64, 1, std::weak_ptr<engine::Renderer*>{});
    const auto pictureB = std::make_shared<engine::Texture>(64, 64, 2, std::weak_ptr<engine::Renderer*>{});
    std::mt19937 random(7);
    auto pick = [&random](int _n) { return static_cast<int>(random() % static_cast<unsigned>(_n)); };
    auto make = [&] {
        DrawCommand c = Quad(static_cast<float>(pick(180)), static_cast<float>(pick(180)),
                             static_cast<float>(1 + pick(40)), static_cast<float>(1 + pick(40)));
        c.texture = pick(3) == 0 ? nullptr : pick(2) ? pictureA.get() : pictureB.get();
        if (pick(5) == 0) {
            c.clipped = true;
            c.clip = {static_cast<float>(pick(100)), static_cast<float>(pick(100)), 80, 80};
        }
        return c;
    };
    std::vector<DrawCommand> frame(40);
    for (auto& c : frame) c = make();
    DamageTracker tracker;
    tracker.SetSnapsUpright(true);
    PlainComparison plain;
    int partial = 0, remembered = 0;
    for (int step = 0; step < 400; ++step) {
        const std::vector<DrawCommand> before = frame;
        // Most frames change one or two quads, the way a pulse or a label does; a few change more.
        for (int changes = pick(4) == 0 ? 1 + pick(12) : pick(3); changes > 0; --changes) {
            const size_t i = static_cast<size_t>(pick(static_cast<int>(frame.size())));
            switch (pick(7)) {
                case 0:  // by less than a pixel where it lands
                    for (auto& v : frame[i].v) v.pos.x += 0.1f;
                    break;
                case 1:  // across pixels
                    for (auto& v : frame[i].v) v.pos.y += 2.f;
                    break;
                case 2:  // turned a little: compared exactly
                    frame[i].v[1].pos.y += 0.05f;
                    break;
                case 3:
                    frame[i].v[2].color = engine::Color{0.5f, 0.5f, 0.5f, 0.5f};
                    break;
                case 4:
                    frame.insert(frame.begin() + static_cast<ptrdiff_t>(i), make());
                    break;
                case 5:
                    if (frame.size() > 2) frame.erase(frame.begin() + static_cast<ptrdiff_t>(i));
                    break;
                default:
                    frame[i].texture = frame[i].texture == pictureA.get() ? pictureB.get() : pictureA.get();
                    break;
            }
        }
        const PixelRect expected = plain.Update(frame, map);
        const PixelRect found = tracker.Update(frame, map);
        ASSERT_EQ(found, (step == 0 ? PixelRect{0, 0, 300, 300} : expected)) << "step " << step;
        if (step == 0) continue;
        partial += !found.Empty();
        ASSERT_EQ(tracker.UnchangedHead(), plain.head) << "step " << step;
        for (size_t i = 0; i < frame.size(); ++i) {
            ASSERT_EQ(tracker.Bounds(i), plain.last[i].bounds) << "step " << step << ", quad " << i;
            const size_t was = tracker.PreviousIndex(i);
            if (was == DamageTracker::NONE) {
                EXPECT_FALSE(i < plain.head && SameAsGiven(frame[i], before[i]))
                    << "step " << step << ", quad " << i;
                continue;
            }
            ++remembered;
            ASSERT_LT(was, before.size());
            ASSERT_TRUE(SameAsGiven(frame[i], before[was])) << "step " << step << ", quad " << i;
        }
    }
    EXPECT_GT(partial, 200);
    EXPECT_GT(remembered, 400 * 30);
}

// Frames drawn in part on the software surface look exactly like the same frames drawn whole.
TEST(Damage, PartlyDrawnFramesMatchWholeOnes) {
    TestApp app({.offscreen = true, .startGame = false, .dataDir = {}, .clock = {}});
    auto* canvas = app.Root().AddChild<engine::Canvas>("c", 0);
    auto* back = canvas->AddChild<engine::SpriteNode>("back", engine::SpriteStore::White());
    back->SetSize(720, 1280);
    back->SetColor(engine::Color::Rgb(0x204060));
    auto* still = canvas->AddChild<engine::SpriteNode>("still", engine::SpriteStore::RoundedRect(16));
    still->SetSize(200, 120);
    still->SetPosition(-100, 200);
    auto* mover = canvas->AddChild<engine::SpriteNode>("mover", engine::SpriteStore::Circle(30));
    mover->SetSize(60, 60);
    mover->SetColor(engine::Color{1, 0.5f, 0.2f, 0.8f});
    auto* spinner = canvas->AddChild<engine::SpriteNode>("spinner", engine::SpriteStore::RoundedRect(8));
    spinner->SetSize(80, 110);
    spinner->SetPosition(150, -300);
    std::string ignored;
    for (int frame = 0; frame < 6; ++frame) {
        mover->SetPosition(-200 + frame * 37.5f, 180 + frame * 11.f);
        spinner->SetRotation(frame * 17.f);
        still->SetActive(frame != 3);
        app.Step();
        app.Engine().Screenshot("/dev/null", ignored);
        const auto partly = app.Engine().GetRenderer().ReadPixels();
        const int64_t partlyDrawn = app.Engine().GetRenderer().Stats().pixelsDrawn;
        app.Engine().GetRenderer().Invalidate();
        app.Engine().Screenshot("/dev/null", ignored);
        const auto whole = app.Engine().GetRenderer().ReadPixels();
        ASSERT_TRUE(partly && whole);
        if (frame > 0) {
            EXPECT_LT(partlyDrawn, app.Engine().GetRenderer().Stats().pixelsDrawn / 2) << "frame " << frame;
        }
        int differing = 0;
        for (size_t i = 0; i < whole->pixels.size(); ++i) differing += partly->pixels[i] != whole->pixels[i];
        EXPECT_EQ(differing, 0) << "frame " << frame;
    }
}

// A picture of its own with every pixel opaque (a shade of grey per row), not of one colour.
engine::SpriteRef OpaquePicture(int _w, int _h) {
    engine::Image image;
    image.width = _w;
    image.height = _h;
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x)
            image.pixels.push_back(0xFF000000u | static_cast<uint32_t>((x * 3 + y) & 0xFF) * 0x010101u);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = engine::SpriteStore::MakeTexture(image);
    sprite->region = {0, 0, static_cast<float>(_w), static_cast<float>(_h)};
    return sprite;
}

// The same in a small place drawn again and again: pictures wholly under an opaque one drawn later
// are left out, and the pixels under the changing picture are kept from the frame before, yet
// every frame looks as it does drawn whole, also when the opaque picture over them shrinks away
// or a picture under it changes.
TEST(Damage, PartlyDrawnFramesOverOpaquePicturesMatchWholeOnes) {
    TestApp app({.offscreen = true, .startGame = false, .dataDir = {}, .clock = {}});
    auto* canvas = app.Root().AddChild<engine::Canvas>("c", 0);
    // Every picture is drawn at its own size: a picture scaled smoothly and cut to the redrawn
    // rectangle is sampled a little differently from one drawn whole.
    auto* back = canvas->AddChild<engine::SpriteNode>("back", engine::SpriteStore::White());
    back->SetSize(720, 1280);
    back->SetColor(engine::Color::Rgb(0x204060));
    auto* hiddenUnderPanel = canvas->AddChild<engine::SpriteNode>("hidden", engine::SpriteStore::Circle(30));
    hiddenUnderPanel->SetSize(60, 60);
    hiddenUnderPanel->SetColor(engine::Color{0.2f, 0.9f, 0.3f, 0.7f});
    auto* panel = canvas->AddChild<engine::SpriteNode>("panel", OpaquePicture(300, 260));
    panel->SetSize(300, 260);
    auto* underPulse = canvas->AddChild<engine::SpriteNode>("under", engine::SpriteStore::Circle(20));
    underPulse->SetSize(40, 40);
    underPulse->SetColor(engine::Color{1, 0.2f, 0.2f, 1});
    auto* pulse = canvas->AddChild<engine::SpriteNode>("pulse");
    auto* label = canvas->AddChild<engine::SpriteNode>("label", engine::SpriteStore::Circle(10));
    label->SetSize(20, 20);
    label->SetColor(engine::Color{0.1f, 0.1f, 0.8f, 0.6f});
    // Sizes of the opaque picture on top, frame by frame: down to 24 it uncovers the red dot.
    const int sizes[] = {88, 88, 80, 84, 80, 24, 88, 80, 84, 80, 84};
    std::map<int, engine::SpriteRef> pictures;
    for (const int size : sizes) pictures.try_emplace(size, OpaquePicture(size, size));
    constexpr int TINTED_PANEL_FRAME = 8;
    struct Frame {
        engine::Image pixels;
        int64_t drawn = 0, changed = 0;
    };
    auto run = [&](bool _whole) {
        std::vector<Frame> frames;
        std::string ignored;
        panel->SetColor(engine::Color::White());
        for (int frame = 0; frame < static_cast<int>(std::size(sizes)); ++frame) {
            pulse->SetSprite(pictures[sizes[frame]]);
            pulse->SetSize(static_cast<float>(sizes[frame]), static_cast<float>(sizes[frame]));
            label->SetPosition(frame % 2 == 0 ? 0 : 3, 0);
            if (frame == TINTED_PANEL_FRAME) panel->SetColor(engine::Color{0.9f, 0.8f, 1.f, 1.f});
            if (_whole) app.Engine().GetRenderer().Invalidate();
            app.Step();
            app.Engine().Screenshot("/dev/null", ignored);
            const auto& stats = app.Engine().GetRenderer().Stats();
            Frame seen{{}, stats.pixelsDrawn, stats.changedArea};
            const auto image = app.Engine().GetRenderer().ReadPixels();
            if (image) seen.pixels = *image;
            frames.push_back(std::move(seen));
        }
        return frames;
    };
    const std::vector<Frame> partly = run(false);
    const std::vector<Frame> whole = run(true);
    for (size_t f = 0; f < partly.size(); ++f) {
        ASSERT_EQ(partly[f].pixels.pixels.size(), whole[f].pixels.pixels.size());
        ASSERT_FALSE(whole[f].pixels.pixels.empty());
        int differing = 0;
        for (size_t i = 0; i < whole[f].pixels.pixels.size(); ++i) {
            differing += partly[f].pixels.pixels[i] != whole[f].pixels.pixels[i];
        }
        EXPECT_EQ(differing, 0) << "frame " << f;
    }
    // Frame 2 draws its place whole but for the back and the dot under the panel.
    EXPECT_LT(static_cast<double>(partly[2].drawn), 2.5 * static_cast<double>(partly[2].changed));
    // Frames 3 and 4 change within frame 2's place: the back, the hidden dot and the panel are not
    // drawn again, only what lies over the kept pixels (the picture, the label).
    for (const int f : {3, 4}) {
        EXPECT_GT(partly[f].changed, 0) << "frame " << f;
        EXPECT_LE(partly[f].drawn, partly[f].changed + 24 * 24) << "frame " << f;
    }
}

// A turned picture lands where its turn puts it, mirrored or not.
TEST(Damage, TurnedQuadsCoverTheirTurnedRectangle) {
    TestApp app({.offscreen = true, .startGame = false, .dataDir = {}, .clock = {}});
    app.Engine().SetClearColor(engine::Color::Black());
    auto* canvas = app.Root().AddChild<engine::Canvas>("c", 0);
    engine::Image white;
    white.width = 240;
    white.height = 30;
    white.pixels.assign(static_cast<size_t>(white.width) * white.height, 0xFFFFFFFFu);
    auto picture = std::make_shared<engine::Sprite>();
    picture->texture = engine::SpriteStore::MakeTexture(white);
    picture->region = {0, 0, 240, 30};
    auto* bar = canvas->AddChild<engine::SpriteNode>("bar", picture);
    bar->SetSize(240, 30);
    std::string ignored;
    for (const float scaleX : {1.f, -1.f}) {
        bar->SetScale({scaleX, 1.f});
        bar->SetRotation(30);
        app.Step();
        app.Engine().Screenshot("/dev/null", ignored);
        const auto image = app.Engine().GetRenderer().ReadPixels();
        ASSERT_TRUE(image);
        const int cx = image->width / 2, cy = image->height / 2;
        auto lit = [&](float _along, float _across) {
            // Counter-clockwise on the screen, whose y points down.
            const float a = 30 * 3.14159265f / 180;
            const int x = cx + static_cast<int>(std::lround(_along * std::cos(a) + _across * std::sin(a)));
            const int y = cy + static_cast<int>(std::lround(-_along * std::sin(a) + _across * std::cos(a)));
            return (image->At(x, y) & 0xFF) > 128;
        };
        EXPECT_TRUE(lit(100, 0) && lit(-100, 0) && lit(0, 10) && lit(0, -10)) << "scale x " << scaleX;
        EXPECT_FALSE(lit(0, 40) || lit(0, -40) || lit(130, 0) || lit(-130, 0)) << "scale x " << scaleX;
    }
}
