// The notices, the busy indicator and the question that the service flows show.
#pragma once

#include <cstdint>
#include <functional>

class ServiceUi {
public:
    // A notice with the text of _textId; _closes false: its button only runs _onClose and the
    // notice stays (the caller moves on, as the restart after a cloud load does).
    static void Notice(int32_t _textId, std::function<void()> _onClose = {}, bool _closes = true);
    // The busy indicator; a touch on it once it may be dismissed (or the back key) runs _onCancel.
    static void ShowBusy(std::function<void()> _onCancel = {});
    static void HideBusy();
    // A yes/no question; only yes runs _onYes.
    static void Ask(int32_t _textId, std::function<void()> _onYes);
};
