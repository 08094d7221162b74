// The board.
#include "table/GameBg.h"

#include <algorithm>

#include "engine/Errors.h"
#include "table/TableLayout.h"
#include "ui/MobileUtil.h"

namespace {
constexpr const char* BOARD_ATLAS = "Board/boards";
}

int GameBg::BoardCount() {
    LoadSpriteData();
    return static_cast<int>(mSpriteData.size()) / THEME_OFFSET_CNT;
}

void GameBg::LoadSpriteData() {
    if (!mSpriteData.empty()) return;
    const auto atlas = engine::SpriteStore::Atlas(BOARD_ATLAS);
    if (!atlas || atlas->Count() < static_cast<size_t>(THEME_OFFSET_CNT)) {
        engine::FailPackagedData(BOARD_ATLAS, 0, "the board artwork is missing");
    }
    mSpriteData = atlas->All();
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
    // The next table loads the artwork again (its renderer may be another one).
    mSpriteData.clear();
}

void GameBg::Set(int _id) {
    LoadSpriteData();
    if (_id < 1 || _id > BoardCount()) _id = 1;
    mBoardId = _id;
    const int first = THEME_OFFSET_CNT * _id - THEME_OFFSET_CNT;
    auto apply = [](engine::SpriteNode* _image, const engine::SpriteRef& _sprite) {
        _image->SetSprite(_sprite);
        _image->SetNativeSize();
    };
    apply(mImageBg, mSpriteData[first]);
    for (auto* image : mImageFoundations) apply(image, mSpriteData[first + 1]);
    for (auto* image : mImageTableaus) apply(image, mSpriteData[first + 2]);
    apply(mImageStock, mSpriteData[first + 3]);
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
