// The saved-game slot's two operations.
#include "platform/CloudSlot.h"

#include <string>

#include "engine/Clock.h"
#include "engine/PreferenceStore.h"
#include "platform/GameCenter.h"
#include "platform/ServiceUi.h"
#include "progress/Cloud.h"
#include "save/User.h"

void CloudSlot::Save(std::function<void()> _onSignedIn, std::function<void(bool)> _done) {
    User::Login(false, [onSignedIn = std::move(_onSignedIn), done = std::move(_done)] {
        if (onSignedIn) onSignedIn();
        engine::PreferenceStore::Main().Flush();
        const int64_t before = User::LastSaveTime();
        // Set before packing, so the profile in the bundle carries the moment of this save.
        User::SetLastSaveTime(engine::Clock::Main().LocalTicks());
        GameCenter::Instance()->SaveGame(Cloud::SAVE_KEY(), Cloud::SaveDataToString(),
                                         [done, before](bool _saved) {
                                             ServiceUi::HideBusy();
                                             if (!_saved) User::SetLastSaveTime(before);
                                             User::Save();
                                             if (done) done(_saved);
                                         });
    });
}

void CloudSlot::Load(std::function<void()> _onSignedIn, std::function<void(Loaded)> _done) {
    User::Login(false, [onSignedIn = std::move(_onSignedIn), done = std::move(_done)] {
        if (onSignedIn) onSignedIn();
        GameCenter::Instance()->LoadGame(Cloud::SAVE_KEY(), [done](bool _read, std::string _text) {
            ServiceUi::HideBusy();
            Loaded loaded = Loaded::done;
            if (_read && _text.empty()) {
                loaded = Loaded::empty;
            } else if (!_read || !Cloud::StringToSaveData(_text)) {
                loaded = Loaded::failed;
            }
            if (done) done(loaded);
        });
    });
}
