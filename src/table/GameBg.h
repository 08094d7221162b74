// The board under the cards: the background of the board theme, scaled to cover the screen, and the
// outlines of the empty piles.
#pragma once

#include <array>
#include <memory>

#include "engine/Widgets.h"
#include "ui/OBJ.h"

class GameBg final : public OBJ {
public:
    // Each board theme owns four sprites: background, foundation, column and stock outlines.
    static constexpr int THEME_OFFSET_CNT = 4;
    static constexpr int FOUNDATION_CNT = 4;
    static constexpr int TABLEAU_CNT = 7;

    GameBg() : OBJ("GameBg") {}
    std::string_view TypeName() const override { return "GameBg"; }

    // Board theme _id, 1-based; an id without artwork shows the first board.
    void Set(int _id);
    // Puts the outlines under the piles (world positions).
    void PlaceOutlines(const std::array<engine::Vec2, FOUNDATION_CNT>& _foundations, engine::Vec2 _stock,
                       const std::array<engine::Vec2, TABLEAU_CNT>& _tableaus);
    int BoardId() const { return mBoardId; }
    engine::SpriteNode* ImageBg() const { return mImageBg; }
    static int BoardCount();

protected:
    void OnInit() override;
    void OnFree() override;
    void OnEnable() override { Fit(); }
    void LateUpdate() override;

private:
    // The background grows to cover the screen and never shrinks below its natural size.
    void Fit();
    static std::shared_ptr<engine::SpriteAtlas> Boards();

    engine::Canvas* mCanvas = nullptr;
    engine::Node* mPanel = nullptr;
    engine::SpriteNode* mImageBg = nullptr;
    std::array<engine::SpriteNode*, FOUNDATION_CNT> mImageFoundations{};
    engine::SpriteNode* mImageStock = nullptr;
    std::array<engine::SpriteNode*, TABLEAU_CNT> mImageTableaus{};
    engine::Vec2 mFittedSize;
    int mBoardId = 0;
};
