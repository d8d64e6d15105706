// A climbing or fighting boss lets go of what it holds and wants to hold.
#include "Game/Tests/Puppet/Tools/ToolFixture.h"

TEST_F(ToolFixture, ClearingHeldToolsDetachesThemAndDropsEveryWish) {
  Ptr<CCharacterTool> pctAxe = NewTool("Axe");
  Ptr<CCharacterTool> pctShield = NewTool("Shield", "", "", "LeftHand");
  ASSERT_NE(tf_pen->AttachTool(pctAxe.Get(), CTA_DRAWN, nullptr), nullptr);
  tf_pen->SetDesiredTool(pctAxe.Get(), FALSE, nullptr);
  tf_pen->SetDesiredTool(pctShield.Get(), TRUE, nullptr);
  ASSERT_EQ(tf_pen->en_adctDesiredCharacterTools.Count(), 2);

  tf_pen->ClearHeldTools();
  EXPECT_FALSE(tf_pen->IsToolAttached(pctAxe.Get()));
  EXPECT_EQ(Attachment(pctAxe.Get()), nullptr);
  EXPECT_EQ(tf_pen->en_adctDesiredCharacterTools.Count(), 0);
  // The next step starts no action: nothing is wanted any more.
  tf_pen->UpdateToolActions();
  EXPECT_EQ(tf_pen->en_aactAttachedTools.Count(), 0);
}
