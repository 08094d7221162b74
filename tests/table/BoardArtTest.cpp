// The board's artwork: a sheet for each board, and the table reads only the one it shows.
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "engine/Texture.h"
#include "table/GameBg.h"

using table_test::TableTest;

TEST_F(TableTest, TheTableReadsOnlyTheSheetOfTheBoardItShows) {
    const auto* bg = dynamic_cast<const GameBg*>(mGame->FindChild("GameBg"));
    ASSERT_NE(bg, nullptr);
    ASSERT_GE(GameBg::BoardCount(), 2);
    std::weak_ptr<engine::SpriteAtlas> boards = engine::SpriteStore::Atlas("Board/boards");
    ASSERT_FALSE(boards.expired());
    EXPECT_EQ(boards.lock()->SheetsLoaded(), 1u);
    const auto shown = bg->ImageBg()->GetSprite();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->texture, nullptr) << "drawn, so decoded";
    EXPECT_EQ(shown, boards.lock()->At(static_cast<size_t>(GameBg::THEME_OFFSET_CNT) * (bg->BoardId() - 1)));
}
