// One button of the stage strip.
#include "screens/StageItem.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/Clock.h"
#include "engine/Drawables.h"
#include "save/User.h"
#include "screens/Menu.h"
#include "ui/LocalizeImage.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"

namespace {

constexpr float BUTTON_SIZE = 140;
constexpr float CHEST_SIZE = 200;
constexpr engine::Color TEXT_WHITE = engine::Color::Rgb(0xFFFFFF);
constexpr engine::Color TEXT_GREY = engine::Color::Rgb(0xD5D9DE);
constexpr engine::Color TEXT_OUTLINE = engine::Color::Rgb(0x3A2A1E, 0.8f);
constexpr int PULSE_STEPS = 20;
constexpr float PULSE_STEP = 0.05f;

}  // namespace

void StageItem::OnInit() {
    SetSize(BUTTON_SIZE, BUTTON_SIZE);
    mImageBg = AddChild<UIButton>("Button");
    mImageBg->SetSize(BUTTON_SIZE, BUTTON_SIZE);
    mImageBg->AddOnClick([this] { Click(); });
    mTextNum = mImageBg->AddChild<UITextFont>("Num");
    mTextNum->SetFontSize(54);
    mTextNum->SetBold(true);
    mTextNum->SetOutline(3, TEXT_OUTLINE);
    mTextNum->SetSize(BUTTON_SIZE - 16, BUTTON_SIZE - 30);
    mTextNum->SetPosition(0, 4);
    mChest = AddChild<engine::Node>("Chest");
    mImageChest = mChest->AddChild<engine::SpriteNode>("Image");
    mImageChest->SetSize(CHEST_SIZE, CHEST_SIZE);
    mChest->SetActive(false);
}

void StageItem::Set(int64_t _stage, int64_t _curr) {
    Stage = _stage;
    SetActive(_stage >= 1);
    mTextNum->SetText(std::to_string(_stage));
    if (_stage < _curr) {
        ImageIndex = IMAGE_CLEARED;
        mTextNum->SetColor(TEXT_WHITE);
    } else if (_stage > _curr) {
        ImageIndex = IMAGE_LOCKED;
        mTextNum->SetColor(TEXT_GREY);
    } else {
        ImageIndex = IMAGE_CURRENT;
        mTextNum->SetColor(TEXT_WHITE);
    }
    RefreshLocalize();
    RefreshChest(_curr);
}

void StageItem::RefreshLocalize() {
    mImageBg->SetSprite(LocalizeImage::GetSprite(fmt::format("bt_stage{:02}", ImageIndex)));
}

void StageItem::RefreshChest(int64_t _curr) {
    mChest->SetActive(false);
    mChestSlot = 0;
    for (int slot = 1; slot <= 3; ++slot) {
        if (User::GetRewardStage(slot) != Stage || User::IsStageReward(slot)) continue;
        mChest->SetActive(true);
        mImageChest->SetSprite(engine::SpriteStore::Get("Town/town#chest_" + std::to_string(slot)));
        mChestSlot = slot;
    }
    const bool current = Stage == _curr;
    mChest->SetScale(current ? CHEST_SCALE_CURRENT : CHEST_SCALE_OTHER);
    mChest->SetPosition(0, current ? CHEST_Y_CURRENT : CHEST_Y_OTHER);
}

void StageItem::SetPos(float _x) {
    SetPosition(_x, Position().y);
}

void StageItem::SetButtonLock(bool _b) {
    mIsLock = _b;
    mImageBg->SetTouchable(!_b);
}

void StageItem::PlayAnim() {
    StopAnim();
    if (!IsActiveInHierarchy()) return;
    mPulse = StartRoutine(ProcessPulse());
}

void StageItem::StopAnim() {
    StopAllRoutines();
    mPulse = 0;
}

engine::Routine StageItem::ProcessPulse() {
    // One step per 1/60 s of game time, however often frames come (the idle loop draws at 30 Hz).
    constexpr double STEP_S = 1.0 / 60.0;
    constexpr double STEP_SLACK = 1e-3;  // of a step: the sum of fixed frame steps falls just short
    const engine::Clock& clock = engine::Clock::Main();
    const float s0 = Scale().x;
    const double start = clock.Time();
    float a = 1.0f, b = 1.1f;
    int i = 0;
    int64_t done = 0;
    while (true) {
        const auto due = static_cast<int64_t>(std::floor((clock.Time() - start) / STEP_S + STEP_SLACK)) + 1;
        for (; done < due; ++done) {
            if (i == PULSE_STEPS) {
                std::swap(a, b);
                i = 0;
            }
            ++i;
        }
        SetScale(s0 * (a + (b - a) * PULSE_STEP * i));
        co_await engine::NextFrame();
    }
}

void StageItem::Click() {
    if (mIsLock || Menu::Instance == nullptr) return;
    Menu::Instance->GameStart(Stage);
}

engine::Node* StageItem::Chest() const {
    return mChest;
}
