// The local game services' own screens: the two leaderboards or the thirty achievements of the
// signed-in player, with a sign-out button.
#pragma once

#include <functional>

#include "ui/Popup.h"

class LocalGameServices;

class GameServicesPopup final : public Popup {
public:
    enum class Page { leaderboards, achievements };

    GameServicesPopup() : Popup("GameServicesPopup") {}
    std::string_view TypeName() const override { return "GameServicesPopup"; }

    // Shows _page of _client's player; _onClosed runs once the screen has gone. False when no
    // screen can be shown now.
    static bool Open(LocalGameServices& _client, Page _page, std::function<void()> _onClosed);

    void ClickSignOut();

protected:
    void OnInit() override;

private:
    void Fill(Page _page);
    // The list scrolls only when its _height of rows is more than it shows.
    void FitList(float _height);

    LocalGameServices* mClient = nullptr;
    // Thirty achievement rows are more than the panel holds: they scroll above the sign-out button.
    class UIScrollView* mList = nullptr;
    class UITextFont* mTitle = nullptr;
    class UITextFont* mPlayer = nullptr;
};
