// The UI kit's own texts exist in all five languages.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "ui/UiTextId.h"

class UiTexts : public ui_test::UiTest {};

TEST_F(UiTexts, EveryKitTextIsWrittenInEveryLanguage) {
    for (const auto lang : Localize::ARR_LANGUAGE) {
        Localize::ApplyLanguage(lang);
        for (const int32_t id : TextId::UI_TEXT_IDS) {
            EXPECT_FALSE(Localize::Get(id).empty()) << "text " << id << " in " << Localize::CodeOf(lang);
        }
        for (int32_t id = TextId::RULES_PAGE_FIRST; id <= TextId::RULES_PAGE_LAST; ++id) {
            EXPECT_FALSE(Localize::Get(id).empty())
                << "rules page " << id << " in " << Localize::CodeOf(lang);
        }
    }
    Localize::ApplyLanguage(SystemLanguage::English);
    EXPECT_EQ(Localize::Get(TextId::NOTICE), "Notice");
}
