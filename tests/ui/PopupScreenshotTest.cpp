// Every general popup drawn offscreen in every language: each label has all its glyphs in the face
// it draws with, nothing spills out of its panel, and a PNG per popup and language is written for
// review (to $CARDHAVEN_SHOT_DIR when set, else to a folder that goes with the test).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "data/FontMgr.h"
#include "engine/Text.h"
#include "harness/TempDir.h"
#include "ui/PopupIndicator.h"
#include "ui/PopupOK.h"
#include "ui/PopupYesNo.h"
#include "ui/UITextFont.h"
#include "ui/UiTextId.h"
#include "ui/popups/PopupExit.h"
#include "ui/popups/PopupHowToPlay.h"
#include "ui/popups/PopupReview.h"
#include "ui/popups/PopupStats.h"

namespace {

class PopupScreenshots : public ui_test::UiTest {
protected:
    PopupScreenshots() : UiTest(true) {}

    std::filesystem::path ShotDir() {
        if (const char* dir = std::getenv("CARDHAVEN_SHOT_DIR")) return dir;
        return mTemp.Path();
    }

    // Labels that follow the language draw with its face, and every text has its glyphs there.
    void CheckTexts(engine::Node& _root, const std::string& _where) {
        std::vector<engine::TextNode*> texts;
        _root.CollectOfType(texts);
        for (auto* text : texts) {
            if (text->Text().empty() || !text->IsActiveInHierarchy()) continue;
            const engine::FontFace face =
                text->Face().file.empty() ? engine::TextSystem::Main().DefaultFace() : text->Face();
            EXPECT_TRUE(engine::TextSystem::Main().HasGlyphs(face, text->Text()))
                << _where << ": \"" << text->Text() << "\" in " << face.file << " #" << face.index;
            if (auto* label = dynamic_cast<UITextFont*>(text)) {
                const auto& current = FontMgr::Current();
                EXPECT_TRUE(label->Face() == current.font || label->Face() == current.bold)
                    << _where << ": \"" << label->Text() << "\" kept another language's face";
            }
        }
    }

    void Shoot(const std::string& _file) {
        std::string error;
        ASSERT_TRUE(mApp.Engine().Screenshot(ShotDir() / _file, error)) << error;
    }

    testing_support::TempDir mTemp;
};

struct Shot {
    const char* name;
    std::function<Popup*()> open;
};

}  // namespace

TEST_F(PopupScreenshots, EachPopupInEachLanguage) {
    const std::vector<Shot> shots = {
        {"ok",
         [] {
             auto* p = Popup::Make<PopupOK>("PopupOK");
             p->Show(Localize::Get(TextId::CLOUD_SAVE_DONE));
             return p;
         }},
        {"yesno",
         [] {
             auto* p = Popup::Make<PopupYesNo>("PopupYesNo");
             p->Show(Localize::Get(TextId::CLOUD_LOAD_QUESTION), nullptr, nullptr);
             return p;
         }},
        {"exit",
         [] {
             auto* p = Popup::Make<PopupExit>("PopupExit");
             p->Show(false, nullptr);
             return p;
         }},
        {"indicator",
         [] {
             auto* p = PopupIndicator::Instance();
             p->Show();
             return p;
         }},
        {"review",
         [] {
             auto* p = Popup::Make<PopupReview>("PopupReview");
             p->Show();
             return p;
         }},
        {"stats",
         [] {
             auto* p = Popup::Make<PopupStats>("PopupStats");
             p->Show();
             return p;
         }},
    };
    for (const auto lang : Localize::ARR_LANGUAGE) {
        const std::string code(Localize::CodeOf(lang));
        Localize::ApplyLanguage(lang);
        for (const auto& shot : shots) {
            Popup* popup = shot.open();
            Settle();
            CheckTexts(*popup, std::string(shot.name) + "/" + code);
            Shoot(std::string(shot.name) + "_" + code + ".png");
            if (auto* indicator = dynamic_cast<PopupIndicator*>(popup)) {
                indicator->Hide();
            } else {
                popup->Popup::Hide(false);
            }
            mApp.Step(2);
        }
        auto* book = Popup::Make<PopupHowToPlay>("PopupHowToPlay");
        book->Show();
        Settle();
        for (int page = 0; page < PopupHowToPlay::MAX_PAGE_CNT; ++page) {
            book->SetPage(page);
            mApp.Step();
            CheckTexts(*book, "rules page " + std::to_string(page + 1) + "/" + code);
            Shoot("rules" + std::to_string(page + 1) + "_" + code + ".png");
        }
        book->Popup::Hide(false);
        mApp.Step(2);
    }
    Localize::ApplyLanguage(SystemLanguage::English);
}

TEST_F(PopupScreenshots, ChangingTheLanguageRedrawsOpenLabelsWithTheNewFont) {
    auto* popup = Popup::Make<PopupYesNo>("PopupYesNo");
    popup->Show("{code}", nullptr, nullptr);
    Settle();
    auto* title = dynamic_cast<UITextFont*>(mApp.Find(PanelPath("PopupYesNo") + "Ribbon/Title"));
    auto* yes = dynamic_cast<UITextFont*>(mApp.Find(PanelPath("PopupYesNo") + "Yes/Label"));
    auto* message = dynamic_cast<UITextFont*>(mApp.Find(PanelPath("PopupYesNo") + "Message"));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(yes, nullptr);
    ASSERT_NE(message, nullptr);
    const engine::FontFace english = message->Face();
    Localize::ApplyLanguage(SystemLanguage::Korean);
    EXPECT_EQ(yes->Text(), Localize::Get(TextId::YES));
    EXPECT_EQ(title->Text(), Localize::Get(TextId::PLEASE_CONFIRM));
    EXPECT_EQ(yes->Face(), FontMgr::Current().bold);
    EXPECT_EQ(message->Text(), "{code}") << "a text set by code stays";
    EXPECT_EQ(message->Face(), FontMgr::Current().font) << "but takes the new font";
    EXPECT_FALSE(message->Face() == english);
    Localize::ApplyLanguage(SystemLanguage::English);
    EXPECT_EQ(yes->Text(), "Yes");
}
