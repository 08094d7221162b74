// The toast.
#include "ui/Toast.h"

#include "engine/Engine.h"
#include "engine/Texture.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"

namespace {
constexpr float TOAST_WIDTH = 600;
constexpr float TOAST_Y = -380;
constexpr int TOAST_RADIUS = 32;
constexpr float FRAME_STEP = 1.0f / 60.0f;
}  // namespace

Toast* Toast::Instance() {
    if (!mInst) {
        auto& root = engine::Engine::Get().Root();
        auto* toast = root.AddChild<Toast>();
        toast->DontDestroyOnLoad();
    }
    return mInst.Get();
}

void Toast::OnInit() {
    mInst = this;
    mCanvas = AddChild<engine::Canvas>("Canvas", SORTING_ORDER);
    mCanvasGroup = mCanvas->AddChild<engine::Node>("Group");
    mCanvasGroup->SetPosition(0, TOAST_Y);
    // A plain rounded box: the toast is drawn translucent, where seam bars would show as a darker cross.
    mBg = mCanvasGroup->AddChild<engine::SpriteNode>("Bg", engine::SpriteStore::RoundedRect(TOAST_RADIUS));
    mBg->SetColor(UiStyle::TOAST_BG.WithAlpha(1));
    mBg->SetSize(TOAST_WIDTH, 100);
    mText = UiStyle::AddLabel(*mCanvasGroup, "Message", 0, UiStyle::BODY_FONT, {0, 0},
                              {TOAST_WIDTH - 2 * UiStyle::PADDING, 10}, engine::Color::White());
    mText->SetLineSpacing(UiStyle::BODY_LINE_SPACING);
    mCanvas->SetActive(false);
}

void Toast::OnDestroy() {
    if (mInst.Get() == this) mInst.Reset();
    OBJ::OnDestroy();
}

void Toast::Show(const std::string& _msg) {
    mText->SetSize(TOAST_WIDTH - 2 * UiStyle::PADDING, 10);
    mText->SetText(_msg);
    const float height = mText->preferredHeight();
    mText->SetSize(TOAST_WIDTH - 2 * UiStyle::PADDING, height);
    mBg->SetSize(mBg->Size().x, height + BG_MARGIN);
    mCanvas->SetActive(true);
    if (mRoutine != 0) StopRoutine(mRoutine);
    mRoutine = StartRoutine(ProcessShow());
}

void Toast::Hide() {
    if (mRoutine != 0) StopRoutine(mRoutine);
    mRoutine = 0;
    mCanvas->SetActive(false);
}

bool Toast::IsVisible() const {
    return mCanvas->IsActiveSelf();
}
float Toast::Opacity() const {
    return mCanvasGroup->Alpha();
}
const std::string& Toast::Message() const {
    return mText->text();
}

engine::Routine Toast::ProcessShow() {
    // The fades step by a fixed 1/60 per frame, the wait between them is real time.
    float t = 0;
    mCanvasGroup->SetAlpha(0);
    while (t < FADE_TIME) {
        co_await engine::NextFrame();
        t += FRAME_STEP;
        mCanvasGroup->SetAlpha(MAX_ALPHA * std::min(1.f, t / FADE_TIME));
    }
    co_await engine::RealSeconds(SHOW_TIME);
    t = 0;
    while (t < FADE_TIME) {
        co_await engine::NextFrame();
        t += FRAME_STEP;
        mCanvasGroup->SetAlpha(MAX_ALPHA * std::max(0.f, 1.f - t / FADE_TIME));
    }
    mCanvas->SetActive(false);
    mRoutine = 0;
}
