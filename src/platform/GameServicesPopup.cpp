// The local leaderboard and achievement screens.
#include "platform/GameServicesPopup.h"

#include "data/Localize.h"
#include "engine/Engine.h"
#include "platform/LocalGameServices.h"
#include "platform/ServiceIds.h"
#include "platform/ServicesTextId.h"
#include "progress/Achievement.h"
#include "save/UtilBigNumber.h"
#include "ui/UIButton.h"
#include "ui/UIScrollView.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"

POPUP_FACTORY(GameServicesPopup)

namespace {

constexpr float PANEL_HEIGHT = 1120;
constexpr float ROW_HEIGHT = 44;
constexpr float LIST_WIDTH = UiStyle::PANEL_WIDTH - 2 * UiStyle::PADDING;
constexpr float SECTION_GAP = 18;
constexpr float ROW_FONT = 26;
// From the top of the panel's content to the top of the list, under the player's name.
constexpr float LIST_TOP_GAP = 70 - ROW_HEIGHT * 0.5f;
// The lines and tiers in the order of the achievement table's text ids (win .. rich).
constexpr int LINE_NAME_FIRST = TextId::ACHIEVEMENT_NAME_FIRST;
// The progress each tier asks, shown under its name (as the game reports them).
constexpr int64_t TIER_GOALS[5][ServiceIds::TIER_CNT] = {
    {10, 100, 300, 500, 1000, 3000},
    {10, 30, 50, 100, 500, 1000},
    {10, 50, 100, 300, 500, 1000},
    {5, 10, 20, 30, 50, 64},
    {1000, 10000, 100000, 1000000, 10000000, 100000000},
};

}  // namespace

bool GameServicesPopup::Open(LocalGameServices& _client, Page _page, std::function<void()> _onClosed) {
    if (!engine::Engine::Exists() || engine::Node::IsQuitting() || !_client.IsSignedIn()) return false;
    auto* popup = Popup::Make<GameServicesPopup>("GameServicesPopup");
    popup->mClient = &_client;
    popup->Show(true, std::move(_onClosed));
    popup->Fill(_page);
    return true;
}

void GameServicesPopup::OnInit() {
    Popup::OnInit();
    engine::Node& panel = *Panel();
    mTitle = UiStyle::DressPanel(panel, PANEL_HEIGHT, TextId::LEADERBOARDS);
    const float top = UiStyle::ContentTop(PANEL_HEIGHT);
    mPlayer = UiStyle::AddLabel(panel, "Player", 0, UiStyle::SMALL_FONT, {0, top - 24}, {LIST_WIDTH, 40},
                                UiStyle::INK_SOFT);
    const float bottom = -PANEL_HEIGHT * 0.5f + UiStyle::PADDING + UiStyle::BUTTON_HEIGHT * 0.5f;
    const float listTop = top - LIST_TOP_GAP;
    const float listBottom = bottom + UiStyle::BUTTON_HEIGHT * 0.5f + UiStyle::GAP;
    mList = panel.AddChild<UIScrollView>("List", true);
    mList->SetSize(LIST_WIDTH, listTop - listBottom);
    mList->SetPosition(0, (listTop + listBottom) * 0.5f);
    auto* signOut =
        UiStyle::AddButton(panel, "SignOut", TextId::SIGN_OUT, UiStyle::ButtonKind::Neutral, {0, bottom});
    signOut->AddOnClick([this] { ClickSignOut(); });
    auto* close = UiStyle::AddCloseButton(panel, PANEL_HEIGHT);
    close->AddOnClick([this] { ClickBack(); });
}

void GameServicesPopup::ClickSignOut() {
    if (IsLocked()) return;
    if (mClient != nullptr) mClient->SignOut();
    ClickBack();
}

void GameServicesPopup::Fill(Page _page) {
    engine::Node& content = *mList->Content();
    for (const auto& child : content.Children()) child->Destroy();
    const auto& player = mClient->SignedInPlayer();
    mPlayer->SetText(player ? Localize::Format(TextId::SIGNED_IN_AS, player->name) : std::string());
    float y = 0;
    auto row = [&](const std::string& _name, const std::string& _text, engine::Color _color, bool _bold) {
        auto* label = UiStyle::AddLabel(content, _name, 0, ROW_FONT, {0, y - ROW_HEIGHT * 0.5f},
                                        {LIST_WIDTH, ROW_HEIGHT}, _color, _bold);
        label->SetText(_text);
        y -= ROW_HEIGHT;
    };
    if (_page == Page::leaderboards) {
        mTitle->SetID(TextId::LEADERBOARDS);
        const auto scores = mClient->Scores();
        const std::pair<std::string, int> boards[] = {
            {ServiceIds::LeaderboardWins(), TextId::LEADERBOARD_WINS},
            {ServiceIds::LeaderboardWinStreak(), TextId::LEADERBOARD_WIN_STREAK}};
        for (size_t i = 0; i < 2; ++i) {
            const auto& [id, textId] = boards[i];
            row("Board" + std::to_string(i), Localize::Get(textId), UiStyle::RIBBON, true);
            const auto score = scores.find(id);
            if (score == scores.end() || score->second <= 0) {
                row("Empty" + std::to_string(i), Localize::Get(TextId::NO_SCORES), UiStyle::INK_SOFT, false);
                row("Gap" + std::to_string(i), "", UiStyle::INK_SOFT, false);
            } else {
                // One player per installation: the board shows where this player stands.
                row("Rank" + std::to_string(i),
                    Localize::Get(TextId::RANK) + " 1   " + Localize::Get(TextId::YOU) + "   " +
                        std::to_string(score->second),
                    UiStyle::INK, false);
            }
            y -= SECTION_GAP;
        }
        FitList(-y);
        return;
    }
    mTitle->SetID(TextId::ACHIEVEMENTS);
    const auto unlocked = mClient->UnlockedAchievements();
    int count = 0;
    for (size_t line = 0; line < ServiceIds::ACHIEVEMENT_LINES.size(); ++line) {
        for (int tier = 1; tier <= ServiceIds::TIER_CNT; ++tier) {
            count += unlocked.count(ServiceIds::Achievement(ServiceIds::ACHIEVEMENT_LINES[line], tier)) > 0;
        }
    }
    row("Count", Localize::Format(TextId::ACHIEVEMENTS_UNLOCKED_COUNT, count, 5 * ServiceIds::TIER_CNT),
        UiStyle::RIBBON, true);
    for (size_t line = 0; line < ServiceIds::ACHIEVEMENT_LINES.size(); ++line) {
        for (int tier = 1; tier <= ServiceIds::TIER_CNT; ++tier) {
            const bool done =
                unlocked.count(ServiceIds::Achievement(ServiceIds::ACHIEVEMENT_LINES[line], tier)) > 0;
            const std::string name = Achievement::ARR_STR_ROMA_NUM[static_cast<size_t>(tier)] + ". " +
                                     Localize::Get(LINE_NAME_FIRST + static_cast<int>(line));
            const std::string goal = Localize::Format(
                TextId::ACHIEVEMENT_GOAL,
                Util::BigIntegerToString(mpz_class(static_cast<long>(TIER_GOALS[line][tier - 1]))));
            row("Line" + std::to_string(line) + "Tier" + std::to_string(tier),
                name + "   " + goal + "   " +
                    Localize::Get(done ? TextId::ACHIEVEMENT_UNLOCKED : TextId::ACHIEVEMENT_IN_PROGRESS),
                done ? UiStyle::CONFIRM_SHADE : UiStyle::INK_SOFT, done);
        }
    }
    FitList(-y);
}

void GameServicesPopup::FitList(float _height) {
    mList->SetContentSize({LIST_WIDTH, _height});
    mList->SetContentPos({0, 0});
    mList->SetEnabled(_height > mList->Size().y);
}
