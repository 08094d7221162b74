// The table on the screens of real devices, fitted by the resolution rule: taller phones gain height,
// tablets and landscape windows gain width. The piles, the longest column, the top bar and the item
// bar stay whole inside the visible area and clear of each other. With CARDHAVEN_TABLE_SHOTS=1 the
// test also writes what it saw to build/table-shots/ for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/Automation.h"
#include "engine/Engine.h"
#include "harness/TempDir.h"
#include "model/Card.h"
#include "model/Level.h"
#include "model/MoveScore.h"
#include "progress/Item.h"
#include "save/User.h"
#include "screens/CameraResolution.h"
#include "table/Game.h"
#include "table/StageClearMgr.h"
#include "table/popups/PopupGameResult.h"
#include "ui/MobileUtil.h"
#include "ui/Popup.h"

namespace {

struct Screen {
    int width;
    int height;
    const char* name;
};

constexpr Screen SCREENS[] = {
    {720, 1280, "phone_720x1280"},          {1080, 2400, "tall_phone_1080x2400"},
    {1536, 2048, "tablet_1536x2048"},       {1280, 720, "landscape_1280x720"},
    {1440, 3200, "taller_phone_1440x3200"},
};

int Code(char _suit, int _number, bool _open) {
    const int suit = _suit == 'S' ? 1 : _suit == 'D' ? 2 : _suit == 'H' ? 3 : 4;
    const int code = suit * CardCode::SUIT + _number;
    return _open ? CardCode::OPEN + code : code;
}

// The longest column the rules allow (six cards face down under a King-to-Ace run) in the last
// column, a full talon fan and a stock.
Level::Data TallestDeal() {
    Level::Data deal;
    deal.tableau[6] = {Code('C', 2, false), Code('C', 3, false), Code('C', 4, false),
                       Code('C', 5, false), Code('C', 6, false), Code('C', 7, false)};
    for (int n = 13; n >= 1; --n) deal.tableau[6].push_back(Code(n % 2 == 0 ? 'H' : 'S', n, true));
    for (int c = 0; c < 6; ++c) {
        for (int i = 0; i < c; ++i) deal.tableau[c].push_back(Code('D', 1 + c * 2 + i % 2, false));
        deal.tableau[c].push_back(Code('C', 8 + c % 6, true));
    }
    deal.talon = {Code('D', 12, true), Code('D', 13, true), Code('C', 1, true)};
    deal.stock = {Code('H', 13, false), Code('S', 12, false)};
    return deal;
}

class TableScreens : public ::testing::TestWithParam<Screen> {
protected:
    static bool WantsShots() { return std::getenv("CARDHAVEN_TABLE_SHOTS") != nullptr; }

    testing_support::TempDir mData;
    std::unique_ptr<engine::Engine> mEngine;
    std::unique_ptr<engine::Automation> mAuto;
    std::ostringstream mOut;
    Game* mGame = nullptr;
    engine::Rect mVisible;

    // The engine starts at the render resolution the rule gives for the device's screen, as the
    // game sets it at start-up.
    void SetUp() override {
        const Screen screen = GetParam();
        const CameraResolution::Fit fit = CameraResolution::Compute(screen.width, screen.height);
        engine::EngineOptions options;
        options.video =
            WantsShots() ? engine::EngineOptions::Video::Offscreen : engine::EngineOptions::Video::Null;
        options.sound = false;
        options.clock = engine::Clock::Mode::Fixed;
        options.drawOnlyForScreenshots = true;
        options.windowWidth = fit.width;
        options.windowHeight = fit.height;
        options.assetDir = CARDHAVEN_ASSET_DIR;
        options.dataDir = mData.Path();
        mEngine = std::make_unique<engine::Engine>(options);
        mEngine->SetRenderResolution(fit.width, fit.height);
        mEngine->SetCameraHalfHeight(fit.orthographicSize);
        mAuto = std::make_unique<engine::Automation>(*mEngine, mOut);
        MobileUtil::Instance()->ClearBackKeyEvent();
        const float halfW = mEngine->CameraHalfWidth(), halfH = mEngine->CameraHalfHeight();
        mVisible = {-halfW, -halfH, 2 * halfW, 2 * halfH};

        Game::Stage = 1;
        Game::IsDoubleMission = false;
        mGame = mEngine->Root().AddChild<Game>();
        mAuto->Step(1);
        User::SetGameMode(3);
        mGame->LayOut(TallestDeal());
        for (int i = 0; i < 600 && (mGame->IsCardMoving() || mGame->IsInputLocked()); ++i) mAuto->Step(1);
        mAuto->Step(3);
    }
    void TearDown() override {
        User::SetGameMode(0);
        // Left as a player leaves it, so the card art cached for this renderer goes with it.
        mGame->Destroy();
        mAuto->Step(1);
        mAuto.reset();
        mEngine.reset();
    }

    engine::Node* Node(const std::string& _path) const { return mAuto->Find("Game/Canvas/" + _path); }
    ::testing::AssertionResult Inside(const std::string& _what, const engine::Rect& _r) const {
        constexpr float EPS = 1e-3f;
        if (_r.w <= 0 || _r.h <= 0) return ::testing::AssertionFailure() << _what << " has no size";
        if (_r.x >= mVisible.x - EPS && _r.y >= mVisible.y - EPS &&
            _r.x + _r.w <= mVisible.x + mVisible.w + EPS && _r.y + _r.h <= mVisible.y + mVisible.h + EPS)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << _what << " (" << _r.x << ", " << _r.y << ", " << _r.w << " x " << _r.h
               << ") leaves the screen (" << mVisible.w << " x " << mVisible.h << " units)";
    }
    static bool Overlap(const engine::Rect& _a, const engine::Rect& _b) {
        const engine::Rect both = _a.Intersect(_b);
        return both.w > 1e-3f && both.h > 1e-3f;
    }
    void Shot(const std::string& _what) {
        if (!WantsShots()) return;
        const std::filesystem::path dir =
            std::filesystem::path(CARDHAVEN_BIN_DIR).parent_path() / "table-shots";
        std::filesystem::create_directories(dir);
        std::string error;
        EXPECT_TRUE(mEngine->Screenshot(dir / fmt::format("{}_{}.png", GetParam().name, _what), error))
            << error;
    }
};

TEST_P(TableScreens, PilesColumnsAndButtonsStayWholeOnScreenAndClearOfEachOther) {
    std::vector<std::pair<std::string, engine::Rect>> top, bottom, piles;
    for (const char* name : {"Pause", "Theme", "Score", "ScoreCaption", "Time", "TimeCaption", "Stage"}) {
        engine::Node* node = Node(std::string("Top/") + name);
        ASSERT_NE(node, nullptr) << name;
        top.emplace_back(name, node->WorldBounds());
    }
    for (const char* name :
         {"Shuffle", "Hint", "Undo", "Auto", "Shuffle/Count", "Hint/Count", "Undo/Count"}) {
        engine::Node* node = Node(std::string("Bottom/") + name);
        ASSERT_NE(node, nullptr) << name;
        bottom.emplace_back(name, node->WorldBounds());
    }
    for (int g = 0; g < Game::FOUNDATION_CNT; ++g)
        piles.emplace_back(fmt::format("foundation {}", g), mGame->FoundationParent(g)->WorldBounds());
    piles.emplace_back("stock", mGame->StockParent()->WorldBounds());
    for (const auto& pile : {mGame->TalonCards(), mGame->TableauCards()[0], mGame->TableauCards()[6]})
        for (CardObj* card : pile) piles.emplace_back(card->Name(), card->WorldBounds());

    for (const auto* group : {&top, &bottom, &piles}) {
        for (const auto& [name, rect] : *group) EXPECT_TRUE(Inside(name, rect));
    }
    for (const auto& [name, rect] : piles) {
        for (const auto& [other, bar] : top) EXPECT_FALSE(Overlap(rect, bar)) << name << " under " << other;
        for (const auto& [other, bar] : bottom)
            EXPECT_FALSE(Overlap(rect, bar)) << name << " under " << other;
    }
    for (const auto& [name, rect] : bottom) {
        for (const auto& [other, rect2] : bottom) {
            const bool buttons = name.find('/') == std::string::npos && other.find('/') == std::string::npos;
            if (name < other && buttons) {
                EXPECT_FALSE(Overlap(rect, rect2)) << name << " on " << other;
            }
        }
    }
    Shot("table");
}

TEST_P(TableScreens, TheShowCoversTheScreenAndTheResultStandsInside) {
    auto* show = dynamic_cast<StageClearMgr*>(mGame->FindChild("StageClearMgr"));
    ASSERT_NE(show, nullptr);
    show->Show(nullptr, 1);
    mAuto->Step(40);
    engine::Node* dim = mAuto->Find("Game/StageClearMgr/Blocker/Dim");
    ASSERT_NE(dim, nullptr);
    const engine::Rect cover = dim->WorldBounds().Intersect(mVisible);
    EXPECT_EQ(cover, mVisible) << "the show's blocker covers the screen";
    EXPECT_TRUE(Inside("the skip button", mAuto->Find("Game/StageClearMgr/Anim2/Skip")->WorldBounds()));
    Shot("show1");
    show->Finish();

    // The table has credited the win when the result shows.
    constexpr float PLAY_SECONDS = 75;
    Item::AddCount(eITEM_TYPE::gold, INT(StageClearGold(PLAY_SECONDS, false)), false);
    Item::AddCount(eITEM_TYPE::ticket, INT(1), false);
    mGame->SetPlayTime(PLAY_SECONDS);
    mGame->ClickStageClear();
    PopupGameResult* result = PopupGameResult::Instance;
    ASSERT_NE(result, nullptr);
    mAuto->Step(90);
    EXPECT_FALSE(Node("Top/Pause")->IsActiveSelf()) << "the currency bar takes the top bar's place";
    EXPECT_TRUE(Inside("the result popup", result->Panel()->FindChild("Edge")->WorldBounds()));
    for (const char* name : {"Town", "Double"})
        EXPECT_TRUE(Inside(name, result->Panel()->FindChild(name)->WorldBounds()));
    for (const char* name : {"Gold", "Ruby", "Ticket"}) {
        engine::Node* pill = mAuto->Find(std::string("GoodsDisplayer/Canvas/Bar/") + name);
        ASSERT_NE(pill, nullptr) << name;
        EXPECT_TRUE(Inside(name, pill->WorldBounds()));
    }
    Shot("result");
}

INSTANTIATE_TEST_SUITE_P(Devices, TableScreens, ::testing::ValuesIn(SCREENS),
                         [](const ::testing::TestParamInfo<Screen>& _info) {
                             return std::string(_info.param.name);
                         });

}  // namespace
