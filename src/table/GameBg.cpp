// The board.
#include "table/GameBg.h"

#include <algorithm>

#include "engine/Errors.h"
#include "table/TableLayout.h"
#include "ui/MobileUtil.h"

namespace {
constexpr const char* BOARD_ATLAS = "Board/boards";
}

// Each board is a sheet of its own, read when it is shown: the table decodes one of them.
std::shared_ptr<engine::SpriteAtlas> GameBg::Boards() {
    const auto atlas = engine::SpriteStore::Atlas(BOARD_ATLAS);
    if (!atlas || atlas->Count() < static_cast<size_t>(THEME_OFFSET_CNT)) {
        engine::FailPackagedData(BOARD_ATLAS, 0, "the board artwork is missing");
    }
    return atlas;
}

int GameBg::BoardCount() {
    return static_cast<int>(Boards()->Count()) / THEME_OFFSET_CNT;
}

void GameBg::OnInit() {
    mCanvas = AddChild<engine::Canvas>("Canvas", TableLayout::BG_ORDER);
    mPanel = mCanvas->AddChild<engine::Node>("Panel");
    mImageBg = mPanel->AddChild<engine::SpriteNode>("Bg");
    for (int i = 0; i < FOUNDATION_CNT; ++i) {
        mImageFoundations[i] = mPanel->AddChild<engine::SpriteNode>("Foundation" + std::to_string(i));
    }
    mImageStock = mPanel->AddChild<engine::SpriteNode>("Stock");
    for (int i = 0; i < TABLEAU_CNT; ++i)
        mImageTableaus[i] = mPanel->AddChild<engine::SpriteNode>("Tableau" + std::to_string(i));
    MobileUtil::AddResolutionChangedListener(BackKeyEvent(this, "Fit", [this] { Fit(); }));
}

void GameBg::OnFree() {
    MobileUtil::RemoveResolutionChangedListener(BackKeyEvent(this, "Fit", {}));
}

void GameBg::Set(int _id) {
    const auto boards = Boards();
    if (_id < 1 || _id > BoardCount()) _id = 1;
    mBoardId = _id;
    const size_t first = static_cast<size_t>(THEME_OFFSET_CNT) * (_id - 1);
    auto apply = [&](engine::SpriteNode* _image, size_t _index) {
        engine::SpriteRef sprite = boards->At(_index);
        if (!sprite) engine::FailPackagedData(BOARD_ATLAS, 0, "a board picture cannot be read");
        _image->SetSprite(std::move(sprite));
        _image->SetNativeSize();
    };
    apply(mImageBg, first);
    for (auto* image : mImageFoundations) apply(image, first + 1);
    for (auto* image : mImageTableaus) apply(image, first + 2);
    apply(mImageStock, first + 3);
    Fit();
}

void GameBg::PlaceOutlines(const std::array<engine::Vec2, FOUNDATION_CNT>& _foundations, engine::Vec2 _stock,
                           const std::array<engine::Vec2, TABLEAU_CNT>& _tableaus) {
    for (int i = 0; i < FOUNDATION_CNT; ++i) mImageFoundations[i]->SetWorldPosition(_foundations[i]);
    for (int i = 0; i < TABLEAU_CNT; ++i) mImageTableaus[i]->SetWorldPosition(_tableaus[i]);
    mImageStock->SetWorldPosition(_stock);
}

void GameBg::LateUpdate() {
    if (mCanvas->Size() != mFittedSize) Fit();
}

void GameBg::Fit() {
    if (mCanvas == nullptr || mImageBg->GetSprite() == nullptr) return;
    const engine::Vec2 screen = mCanvas->Size();
    mFittedSize = screen;
    const engine::Vec2 bg = mImageBg->Size();
    const engine::Vec2 board = mPanel->Scale();
    if (bg.x <= 0 || bg.y <= 0) return;
    const float factor = std::max(screen.x / (bg.x * board.x), screen.y / (bg.y * board.y));
    mImageBg->SetScale(factor > 1 ? factor : 1.f);
}
