// The box that refuses a second vote, as the menu state shows it over the
// vote screens: its OK closes every menu screen, the screen it was opened
// over and those under it.
#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Menus/Screens/Multiplayer/Votes/InitiateVote.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include <gtest/gtest.h>

namespace {

class VoteRefusalBox : public frt::FrameFixture {};

TEST_F(VoteRefusalBox, ItsOkClosesEveryMenuScreen) {
  ASSERT_NE(menPushScreen("CMSInitiateVote", nullptr), nullptr);
  menShowCouldNotStartVote();
  auto *pmb = dynamic_cast<CMSMessageBox *>(menGetActiveScreen());
  ASSERT_NE(pmb, nullptr);
  EXPECT_STREQ(pmb->ms_strMenuName.ConstData(), "CouldNotStartVote");
  EXPECT_STREQ(pmb->ms_strMessage.ConstData(),
               "RORUMenu.CouldNotInitiateVote=Could not initiate vote because another vote is already in progress.");
  ASSERT_NE(pmb->GetButtonBar(), nullptr);
  ASSERT_NE(pmb->GetButtonBar()->GetButton(0), nullptr);
  EXPECT_EQ(pmb->GetButtonBar()->GetButton(3), nullptr);
  pmb->GetButtonBar()->GetButton(0)->OnCommandPressed(MC_OK, 0);
  EXPECT_FALSE(menIsAnyScreenOpen());
}

}  // namespace
