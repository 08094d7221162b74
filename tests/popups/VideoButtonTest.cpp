// Every button that plays a rewarded video says so with the same ▶ mark, in the town's popups and
// the table's: the mark is drawn where it can be seen, and a tap on the button starts a video.
#include <algorithm>
#include <functional>

#include "data/Localize.h"
#include "engine/Drawables.h"
#include "harness/PictureCheck.h"
#include "popups/PopupFlow.h"
#include "progress/Iap.h"
#include "progress/popups/PopupCollectAll.h"
#include "progress/popups/PopupGoodsShop.h"
#include "progress/popups/PopupItemShop.h"
#include "progress/popups/PopupLuckySpin.h"
#include "progress/popups/PopupStageReward.h"
#include "progress/popups/ScrollItemGoodShop.h"
#include "save/User.h"
#include "table/popups/PopupGameResult.h"

namespace popups_test {
namespace {

constexpr const char* PLAY_MARK = "\xE2\x96\xB6";

class VideoButtons : public PopupFlow {
protected:
    // The mark is a text of its own under the button.
    static engine::TextNode* MarkOf(engine::Node& _button) {
        std::vector<engine::TextNode*> texts;
        _button.CollectOfType(texts);
        for (engine::TextNode* text : texts)
            if (text->Text() == PLAY_MARK) return text;
        return nullptr;
    }
    void CloseAll() {
        for (const std::string& name : Popup::FactoryNames())
            if (Popup* popup = Popup::Find(name); popup != nullptr && popup->IsActiveSelf())
                popup->Hide(false);
        Step(2);
    }
};

struct VideoCase {
    const char* name;
    // Opens the popup as its screen does and gives the path of its video button.
    std::function<std::string(PopupFlow&)> open;
};

TEST_F(VideoButtons, EveryButtonThatPlaysAVideoCarriesThePlayMark) {
    Launch("2026-05-04T10:00:00", false, "en", true);
    const VideoCase cases[] = {
        {"daily bonus", [](PopupFlow&) { return PopupFlow::PanelPath("PopupDailyBonus") + "Double"; }},
        {"item shop",
         [](PopupFlow&) {
             Popup::Make<PopupItemShop>("PopupItemShop")->Show(eITEM_TYPE::hint, nullptr, nullptr);
             return PopupFlow::PanelPath("PopupItemShop") + "Free";
         }},
        {"goods shop's free offer",
         [](PopupFlow&) {
             auto* shop = Popup::Make<PopupGoodsShop>("PopupGoodsShop");
             shop->Show(eGOODS_TYPE::gold);
             for (ScrollItemGoodShop* row : shop->Rows(0))
                 if (Iap::GetBook(row->ID).IsFree()) return PopupFlow::PathOf(row) + "/Free";
             return std::string("no free offer");
         }},
        {"lucky spin after the free one",
         [](PopupFlow&) {
             User::SetFreeLuckySpinUse(1);
             Popup::Make<PopupLuckySpin>("PopupLuckySpin")->Show(nullptr);
             return PopupFlow::PanelPath("PopupLuckySpin") + "Video/Spin";
         }},
        {"stage reward",
         [](PopupFlow&) {
             Popup::Make<PopupStageReward>("PopupStageReward")->Show(2, nullptr);
             return PopupFlow::PanelPath("PopupStageReward") + "Double";
         }},
        {"collect all",
         [](PopupFlow&) {
             Popup::Make<PopupCollectAll>("PopupCollectAll")->Show(INT(120), nullptr);
             return PopupFlow::PanelPath("PopupCollectAll") + "Video";
         }},
        {"the table's result",
         [](PopupFlow&) {
             Popup::Make<PopupGameResult>("PopupGameResult")->Show(false, 3, 1200, 75);
             return PopupFlow::PanelPath("PopupGameResult") + "Double";
         }},
    };
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.open(*this);
        Step(90);  // shown and settled
        engine::Node* button = App().Find(path);
        ASSERT_NE(button, nullptr) << path;
        engine::TextNode* mark = MarkOf(*button);
        ASSERT_NE(mark, nullptr) << "no play mark on " << path;
        EXPECT_TRUE(testing_support::Legible(App().Engine(), mark, 3, 20));
        std::string file = std::string("video_button_") + c.name;
        std::erase(file, '\'');
        std::replace(file.begin(), file.end(), ' ', '_');
        Shot(file);
        ASSERT_EQ(App().Tap(path), "");
        EXPECT_NE(WaitFor<Popup>("RewardVideoPopup", 60), nullptr) << "the button plays a video";
        CloseAll();
    }
}

}  // namespace
}  // namespace popups_test
