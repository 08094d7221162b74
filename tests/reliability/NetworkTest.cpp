// The tests never depend on the network of the machine they run on.
#include <gtest/gtest.h>

#include "engine/Platform.h"
#include "harness/TestApp.h"
#include "platform/NativeUtil.h"

namespace {

TEST(Network, TestsCountAsOnlineWhateverTheMachineHasAndOfflineStillWins) {
    testing_support::TestApp app;
    NativeUtil::SetForcedOffline(false);
    EXPECT_TRUE(NativeUtil::Instance()->IsInternetConnected());
    NativeUtil::SetForcedOffline(true);
    EXPECT_FALSE(NativeUtil::Instance()->IsInternetConnected());
    NativeUtil::SetForcedOffline(false);

    // Without the switch the machine's interfaces decide, as in the game.
    NativeUtil::SetAssumedOnline(false);
    EXPECT_EQ(NativeUtil::Instance()->IsInternetConnected(), engine::Platform::IsInternetReachable());
    NativeUtil::SetAssumedOnline(true);
}

}  // namespace
