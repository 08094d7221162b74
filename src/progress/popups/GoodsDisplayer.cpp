// The currency bar.
#include "progress/popups/GoodsDisplayer.h"

#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "progress/Item.h"
#include "save/UtilBigNumber.h"
#include "ui/UITextFont.h"

namespace {

constexpr float PILL_W = 212, PILL_H = 62, PILL_GAP = 16, TOP_MARGIN = 22;
constexpr engine::Color PILL = engine::Color::Rgb(0x3B2A1E, 0.72f);
constexpr engine::Color PILL_EDGE = engine::Color::Rgb(0xFFF3D6, 0.85f);
constexpr engine::Color NUMBER = engine::Color::Rgb(0xFFFFFF);
constexpr int LIMIT_GOLD = 1000;
constexpr int LIMIT_OTHER = 1000000;

int Index(eGOODS_TYPE _type) {
    return static_cast<int>(_type) - 1;
}
bool IsCurrency(eGOODS_TYPE _type) {
    return _type >= eGOODS_TYPE::gold && _type <= eGOODS_TYPE::ticket;
}

}  // namespace

GoodsDisplayer* GoodsDisplayer::Instance() {
    if (mInst == nullptr) {
        auto* bar = engine::Engine::Get().Root().AddChild<GoodsDisplayer>();
        bar->DontDestroyOnLoad();
    }
    return mInst;
}

void GoodsDisplayer::OnInit() {
    mInst = this;
    mCanvas = AddChild<engine::Canvas>("Canvas", 1);
    auto* bar = mCanvas->AddChild<engine::Node>("Bar");
    bar->SetAnchors({0.5f, 1}, {0.5f, 1}, {-360, -TOP_MARGIN - PILL_H}, {360, -TOP_MARGIN});
    static const char* const NAMES[3] = {"Gold", "Ruby", "Ticket"};
    const float total = 3 * PILL_W + 2 * PILL_GAP;
    for (int i = 0; i < 3; ++i) {
        auto* edge = bar->AddChild<engine::SpriteNode>(NAMES[i], engine::SpriteStore::RoundedRect(30));
        edge->SetColor(PILL_EDGE);
        edge->SetSize(PILL_W + 6, PILL_H + 6);
        edge->SetPosition(-total / 2 + PILL_W / 2 + i * (PILL_W + PILL_GAP), 0);
        auto* pill = edge->AddChild<engine::SpriteNode>("Pill", engine::SpriteStore::RoundedRect(28));
        pill->SetColor(PILL);
        pill->SetSize(PILL_W, PILL_H);
        auto* icon = edge->AddChild<engine::SpriteNode>(
            "Icon", engine::SpriteStore::Get("Town/town#goods_" + std::to_string(i + 1)));
        icon->SetSize(70, 70);
        icon->SetPosition(-PILL_W / 2 + 22, 2);
        mIconPos[i] = icon;
        auto* text = edge->AddChild<UITextFont>("Num");
        text->SetFontSize(34);
        text->SetBold(true);
        text->SetColor(NUMBER);
        text->SetOutline(2, engine::Color::Rgb(0x2A1C12));
        text->SetAlign(engine::TextAlign::Right);
        text->SetSize(PILL_W - 80, PILL_H);
        text->SetPosition(22, 0);
        mTextNums[i] = text;
    }
    Item::mOnRefresh = [](eGOODS_TYPE _type) {
        if (mInst != nullptr) mInst->Refresh(_type);
    };
    Refresh();
}

void GoodsDisplayer::OnFree() {
    if (mInst == this) mInst = nullptr;
    Item::mOnRefresh = nullptr;
}

void GoodsDisplayer::Show(int _order) {
    mCanvas->SetActive(true);
    mCanvas->SetSortingOrder(_order);
    Refresh();
}

void GoodsDisplayer::Hide() {
    mCanvas->SetActive(false);
}

bool GoodsDisplayer::IsShown() const {
    return mCanvas->IsActiveSelf();
}

int GoodsDisplayer::CanvasOrder() const {
    return mCanvas->SortingOrder().value_or(0);
}

void GoodsDisplayer::Refresh() {
    Refresh(eGOODS_TYPE::gold);
    Refresh(eGOODS_TYPE::ruby);
    Refresh(eGOODS_TYPE::ticket);
}

void GoodsDisplayer::Refresh(eGOODS_TYPE _goodsType) {
    if (!IsCurrency(_goodsType)) return;
    const int limit = _goodsType == eGOODS_TYPE::gold ? LIMIT_GOLD : LIMIT_OTHER;
    SetText(_goodsType, Util::BigIntegerToString(Item::Get(ToItemType(_goodsType)).ToBig(), limit));
}

void GoodsDisplayer::SetText(eGOODS_TYPE _goodsType, const std::string& _text) {
    if (!IsCurrency(_goodsType)) return;
    mTextNums[Index(_goodsType)]->SetText(_text);
}

std::string GoodsDisplayer::GetText(eGOODS_TYPE _goodsType) const {
    return IsCurrency(_goodsType) ? mTextNums[Index(_goodsType)]->Text() : std::string();
}

engine::Node* GoodsDisplayer::GetIcon(eGOODS_TYPE _goodsType) const {
    return IsCurrency(_goodsType) ? mIconPos[Index(_goodsType)] : nullptr;
}

void GoodsDisplayer::OnDestroy() {
    OBJ::OnDestroy();
    if (mInst == this) mInst = nullptr;
}
