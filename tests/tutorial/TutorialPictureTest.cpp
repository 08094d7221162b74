// The tutorial as drawn: the box dims the whole town; a highlight dims everything but its cut-out,
// which shows the object undimmed. The pictures land in <build>/tutorial-shots/ for looking at them.
// Drawing every frame offscreen is slow, so they run when asked for:
// CARDHAVEN_TUTORIAL_SHOTS=1 tutorial_tests --gtest_filter='TutorialPicture*'.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "TutorialSteps.h"
#include "engine/Engine.h"
#include "engine/Texture.h"
#include "progress/Item.h"
#include "progress/popups/PopupBuildingInfo.h"
#include "screens/MenuBg.h"
#include "screens/town/BuildingObj.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"

using namespace tutorial_test;

namespace {

const std::filesystem::path SHOTS = std::filesystem::path(CARDHAVEN_BIN_DIR).parent_path() / "tutorial-shots";

engine::Image Shot(testing_support::TestApp& _app, const std::string& _name) {
    std::filesystem::create_directories(SHOTS);
    std::string error;
    const auto file = SHOTS / (_name + ".png");
    EXPECT_TRUE(_app.Engine().Screenshot(file, error)) << error;
    auto image = engine::Image::LoadPng(file.string());
    EXPECT_TRUE(image.has_value());
    return image ? *image : engine::Image{};
}

// Brightness of a pixel at a world position (0..765).
int Brightness(testing_support::TestApp& _app, const engine::Image& _image, engine::Vec2 _world) {
    const engine::Vec2 p = _app.Engine().WorldToRender(_world);
    const int x = std::clamp(static_cast<int>(p.x), 0, _image.width - 1);
    const int y = std::clamp(static_cast<int>(p.y), 0, _image.height - 1);
    const uint32_t c = _image.At(x, y);
    return static_cast<int>((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF));
}

}  // namespace

TEST(TutorialPicture, TheHighlightDimsAllButItsCutOut) {
    if (std::getenv("CARDHAVEN_TUTORIAL_SHOTS") == nullptr)
        GTEST_SKIP() << "set CARDHAVEN_TUTORIAL_SHOTS=1 to draw";
    auto app = OpenTown(
        "2026-01-05T10:00:00",
        [] {
            Tutorial::SetComplete(eTUTORIAL_TYPE::prologue, true);
            Tutorial::Save();
            Item::AddCount(eITEM_TYPE::gold, 220, false);
            Item::AddCount(eITEM_TYPE::ticket, 1, false);
            Item::Save();
        },
        true);
    app->Step(125);  // the title has faded
    ASSERT_TRUE(WaitForSequence(*app, eTUTORIAL_TYPE::build, 60));
    app->Step(20);
    const engine::Image box = Shot(*app, "build_words");

    PopupTutorial* tut = Tut();
    ReadBox(*app);
    ASSERT_TRUE(tut->IsHighlighting());
    app->Step(20);
    const engine::Image highlight = Shot(*app, "build_highlight");
    BuildingObj* house = MenuBg::Instance->GetBuildingObj(1);
    const engine::Vec2 inside = CentreOf(*house->ButtonObj());
    // A spot of the town far from the house: the sky above the street, to the right.
    const engine::Vec2 outside = tut->GetCanvas()->ToWorld({250, 300});
    EXPECT_GT(Brightness(*app, highlight, inside), Brightness(*app, box, inside) + 60)
        << "the cut-out shows the house undimmed";
    EXPECT_LT(Brightness(*app, highlight, outside), Brightness(*app, box, outside))
        << "around it the town is darker than under the words";
    EXPECT_TRUE(tut->HoleRect().Contains(tut->GetCanvas()->ToLocal(inside)));
    EXPECT_FALSE(tut->HoleRect().Contains(tut->GetCanvas()->ToLocal(outside)));

    // Over the building popup: the buy button in its frame.
    TapNode(*app, house->ButtonObj());
    ASSERT_TRUE(WaitFor(
        *app, [] { return PopupTutorial::Step() == 3 && Tut()->IsHighlighting(); }, 60));
    app->Step(20);
    Shot(*app, "build_buy");
}

TEST(TutorialPicture, ThePrologueInEveryLanguageOfTheBox) {
    if (std::getenv("CARDHAVEN_TUTORIAL_SHOTS") == nullptr)
        GTEST_SKIP() << "set CARDHAVEN_TUTORIAL_SHOTS=1 to draw";
    auto app = OpenTown("2026-01-05T10:00:00", {}, true);
    ASSERT_TRUE(WaitForSequence(*app, eTUTORIAL_TYPE::prologue, 60));
    app->Step(125);
    const engine::Image words = Shot(*app, "prologue_words");
    PopupTutorial* tut = Tut();
    // The box's light face stands out of the dimmed town.
    const engine::Node* face = tut->engine::Node::Find("Canvas/Panel/Box/Face");
    ASSERT_NE(face, nullptr);
    const engine::Rect r = face->LocalRect();
    const engine::Vec2 corner = face->ToWorld({r.x + r.w / 2, r.y + 16});
    EXPECT_GT(Brightness(*app, words, corner), 600) << "the box's face is light";
    EXPECT_LT(Brightness(*app, words, tut->GetCanvas()->ToWorld({0, 400})), 450)
        << "the town behind is dimmed";
    ReadBox(*app);
    app->Step(30);
    Shot(*app, "prologue_highlight");
}
