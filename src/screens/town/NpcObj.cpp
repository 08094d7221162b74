// One townsperson in the town.
#include "screens/town/NpcObj.h"
#include "screens/TownTiming.h"

#include <algorithm>

#include "data/Localize.h"
#include "engine/Drawables.h"
#include "progress/Item.h"
#include "progress/popups/PopupCollect.h"
#include "progress/popups/PopupDoubleMission.h"
#include "progress/popups/PopupNpcScript.h"
#include "screens/Menu.h"
#include "screens/MenuBg.h"
#include "sound/UtilSound.h"
#include "table/Game.h"
#include "ui/Loading.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"

namespace {

constexpr float BODY_W = 120, BODY_H = 130;
constexpr float BUBBLE_W = 270;
constexpr float ICON_Y = 180;
const engine::Color INK = engine::Color::Rgb(0x4A3B2A);
const engine::Color MOONLIGHT = engine::Color::Rgb(0xA9B4DE);

}  // namespace

void NpcObj::OnInit() {
    mRoot = AddChild<engine::Node>("Root");
    auto* ring = mRoot->AddChild<engine::SpriteNode>("Ring", engine::SpriteStore::Circle(32));
    ring->SetColor(engine::Color::Rgb(0xFFFFFF, 0.0f));
    ring->SetSize(70, 18);
    ring->SetPosition(0, 6);
    mImages[0] = ring;
    mBody = mRoot->AddChild<UIButton>("Body");
    mBody->SetPivot({0.5f, 0});
    mBody->SetSize(BODY_W, BODY_H);
    mBody->AddOnClick([this] { Click(); });
    mImages[1] = mBody;

    // Mission-done icons over the head: the gift's goods for a normal mission, a double deal for a special
    // one.
    for (int g = 0; g < 2; ++g) {
        auto* group = mRoot->AddChild<engine::Node>(g == 0 ? "NormalDone" : "SpecialDone");
        group->SetPosition(0, ICON_Y);
        auto* bubble = group->AddChild<engine::SpriteNode>("Bubble", engine::SpriteStore::Circle(40));
        bubble->SetColor(engine::Color::Rgb(0xFFFDF4));
        bubble->SetSize(80, 80);
        mGroupStatus[static_cast<size_t>(g)] = group;
    }
    for (int k = 0; k < 3; ++k) {
        mGoods[static_cast<size_t>(k)] = mGroupStatus[GROUP_NORMAL_DONE]->AddChild<engine::SpriteNode>(
            "Goods" + std::to_string(k + 1),
            engine::SpriteStore::Get("Town/town#goods_" + std::to_string(k + 1)));
        mGoods[static_cast<size_t>(k)]->SetSize(60, 60);
    }
    auto* chest = mGroupStatus[GROUP_SPECIAL_DONE]->AddChild<engine::SpriteNode>(
        "Chest", engine::SpriteStore::Get("Town/town#chest_3"));
    chest->SetSize(64, 64);

    auto* bubbleGroup = mRoot->AddChild<engine::Node>("Bubble");
    mGroupStatus[GROUP_BUBBLE] = bubbleGroup;
    mMsgBox = bubbleGroup->AddChild<engine::SpriteNode>("MsgBox", engine::SpriteStore::RoundedRect(24));
    mMsgBox->SetPivot({0.3f, 0});
    mMsgBox->SetSize(BUBBLE_W, BUBBLE_MIN_HEIGHT);
    mMsgBox->SetPosition(0, BODY_H + 16);
    auto* tail = mMsgBox->AddChild<engine::SpriteNode>("Tail", engine::SpriteStore::Get("Town/town#tail"));
    tail->SetPivot({0, 1});
    tail->SetSize(28, 22);
    tail->SetPosition(-10, 2);
    tail->SetScale({1, 1});
    mTextMsg = mMsgBox->AddChild<UITextFont>("Msg");
    mTextMsg->SetFontSize(26);
    mTextMsg->SetColor(INK);
    mTextMsg->SetWrap(true);
    mTextMsg->SetSize(BUBBLE_W - 28, BUBBLE_MIN_HEIGHT - 20);
}

void NpcObj::Set(int _id) {
    mBook = Npc::GetBook(_id);
    ID = _id;
    TYPE = mBook.type;
    SetName("Npc" + std::to_string(_id));
    mBody->SetSprite(engine::SpriteStore::Get("Town/town#npc_" + std::to_string(_id)));
    mBody->SetSize(BODY_W, BODY_H);
    mBody->SetTouchable(false);
    for (auto* group : mGroupStatus) group->SetActive(false);
    SetActive(Npc::GetOpenStatus(_id) > Npc::OPEN_MET);
    ResetTownScripts();
}

void NpcObj::ResetTownScripts() {
    mTownScripts = Npc::GetTownScripts(mBook);
}

void NpcObj::SetPosX(float _x) {
    mRoot->SetPosition(_x, mRoot->Position().y);
}
float NpcObj::GetPosX() const {
    return mRoot->Position().x;
}

void NpcObj::SetNight(bool _night) {
    mNight = _night;
    mBody->SetColor(_night ? MOONLIGHT : engine::Color::White());
}

bool NpcObj::IsGroupShown(int _group) const {
    return mGroupStatus[static_cast<size_t>(_group)]->IsActiveSelf();
}

void NpcObj::StartMsgTimer(float _delay) {
    if (!IsActiveInHierarchy()) {
        if (MenuBg::Instance != nullptr) MenuBg::Instance->FinishNpcTownScript();
        return;
    }
    if (mMsgStatus > 0) return;
    mMsgStatus = 1;
    mMsgCall = CallLater(_delay + 0.01, [this] { BubbleStep(); });
}

void NpcObj::BubbleStep() {
    if (mMsgStatus == 1) {
        mMsgStatus = 2;
        RefreshMsg();
        ++mMsgIdx;
        mMsgCall = CallLater(TownTiming::NPC_SPEAK_SECONDS, [this] { BubbleStep(); });
    } else if (mMsgStatus == 2) {
        mMsgStatus = 0;
        mGroupStatus[GROUP_BUBBLE]->SetActive(false);
        if (MenuBg::Instance != nullptr) MenuBg::Instance->FinishNpcTownScript();
    }
}

void NpcObj::RefreshMsg() {
    if (mMsgStatus <= 0 || mTownScripts.empty()) return;
    const std::string& line = mTownScripts[static_cast<size_t>(mMsgIdx) % mTownScripts.size()];
    if (!line.empty()) {
        mTextMsg->SetText(line);
        mTextMsg->SetSize(BUBBLE_W - 28, 1000);
        const float h = std::max(BUBBLE_MIN_HEIGHT, mTextMsg->PreferredSize().y + BUBBLE_PADDING);
        mMsgBox->SetSize(mMsgBox->Size().x, h);
        mTextMsg->SetSize(BUBBLE_W - 28, h - 20);
        mTextMsg->SetPosition((0.5f - mMsgBox->Pivot().x) * BUBBLE_W, h / 2);
    }
    mGroupStatus[GROUP_BUBBLE]->SetActive(!mGroupStatus[GROUP_NORMAL_DONE]->IsActiveSelf() &&
                                          !mGroupStatus[GROUP_SPECIAL_DONE]->IsActiveSelf());
}

void NpcObj::Show() {
    SetActive(true);
    StartRoutine(ProcessShow());
}

engine::Routine NpcObj::ProcessShow() {
    if (Menu::Instance != nullptr) Menu::Instance->IsInputLock(true);
    const engine::Color body = mNight ? MOONLIGHT : engine::Color::White();
    for (auto* image : mImages) image->SetAlpha(0);
    float t = 0;
    do {
        t += FRAME_DELTA_TIME;
        for (auto* image : mImages) image->SetAlpha(std::min(1.f, t / TownTiming::NPC_ARRIVAL_SECONDS));
        co_await engine::NextFrame();
    } while (t < TownTiming::NPC_ARRIVAL_SECONDS);
    for (auto* image : mImages) image->SetAlpha(1);
    mBody->SetColor(body);
    StartMsgTimer(0);
    if (mBook.build_script > 0) {
        // The unveiling's light stays on the house while the newcomer introduces themself.
        Popup::Make<PopupNpcScript>("PopupNpcScript")->Show(ID, Localize::Get(mBook.build_script), 0, [] {
            if (MenuBg::Instance != nullptr) MenuBg::Instance->HideBuildCompleteAnim();
        });
    } else if (MenuBg::Instance != nullptr) {
        MenuBg::Instance->HideBuildCompleteAnim();
    }
    if (Menu::Instance != nullptr) Menu::Instance->IsInputLock(false);
}

void NpcObj::StartTimer() {
    CancelCall(mTimerCall);
    mTimerCall = CallLater(0.01, [this] { CheckMissionTimer(); });
}

void NpcObj::CheckMissionTimer() {
    const int type = TYPE;
    if (Npc::GetMissionRemainTime(type) > 0) {
        mTimerCall = CallLater(1.0, [this] { CheckMissionTimer(); });
        return;
    }
    mTimerCall = 0;
    // The special townsperson's double deal is offered by the townsfolk popups, which are not part
    // of the town yet: its icon shows, its body takes no tap.
    mBody->SetTouchable(type == 0);
    mGroupStatus[static_cast<size_t>(type)]->SetActive(true);
    mGroupStatus[GROUP_BUBBLE]->SetActive(false);
    if (type == 0)
        for (int k = 0; k < 3; ++k) mGoods[static_cast<size_t>(k)]->SetActive(Npc::GetMission(0) == k + 1);
}

void NpcObj::Click() {
    CancelCall(mTimerCall);
    mTimerCall = 0;
    mBody->SetTouchable(false);
    for (auto* group : mGroupStatus) group->SetActive(false);
    if (TYPE <= 0 && Npc::GetOwnerMission(0) == ID && Npc::GetMissionRemainTime(0) <= 0) {
        const int item = Npc::GetMission(0);
        const int count = item >= 1 && item <= 3 ? Npc::MISSION_GIFT_CNT[static_cast<size_t>(item)] : 0;
        Item::AddCount(static_cast<eITEM_TYPE>(item), count, true);
        Item::Save();
        Npc::StartMission(0);
        if (MenuBg::Instance != nullptr) MenuBg::Instance->RefreshNpcMission(0);
        Util::PlaySoundEff("Sound/se_reward00", 1.0f);
        PopupCollect::OpenGift(mBody->GetSprite(), static_cast<eITEM_TYPE>(item), count);
    } else if (TYPE > 0 && Npc::GetOwnerMission(1) == ID && Npc::GetMissionRemainTime(1) <= 0) {
        // The special townsperson's bonus deal: accepted, the table deals it with every reward
        // doubled; declined, the next offer starts its wait.
        Npc::SetMissionStatus(1, 1);
        Npc::Save();
        Popup::Make<PopupDoubleMission>("PopupDoubleMission")
            ->Show(
                mBody->GetSprite(),
                [] {
                    Game::IsDoubleMission = true;
                    Loading::LoadScene("Game");
                },
                [] {
                    Npc::StartMission(1);
                    if (MenuBg::Instance != nullptr) MenuBg::Instance->RefreshNpcMission(1);
                });
    }
}
