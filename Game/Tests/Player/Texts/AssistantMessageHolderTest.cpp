// The assistant's message holder: its seven themes, where each
// message category is filed, and what a holder without its lists answers.

#include "Game/Player/Inventory/OrvantaMessageData.h"
#include "Game/Player/Inventory/OrvantaMessageHolder.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Reflection/Types/DataType.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

Ptr<COrvantaMessageData> NewHolderTestMessage(INDEX iCategory) {
  Ptr<COrvantaMessageData> pnmd(new (mdTypeOf<COrvantaMessageData>()) COrvantaMessageData);
  pnmd->nmd_nmcCategory = (OrvantaMessageCategory)iCategory;
  pnmd->nmd_ptrText = new (mdTypeOf<CTextResource>()) CTextResource;
  pnmd->nmd_ptrText->tr_str = "Title\nBody";
  return pnmd;
}

}  // namespace

TEST(AssistantMessageHolder, AResetHolderHasExactlyTheSevenCategoryLists) {
  COrvantaMessageHolder nmh;
  nmh.nmh_bNewMessages = TRUE;
  // What was held goes: messages, the last viewed, the age, flags and paths.
  nmh.nmh_antThemes[2].nt_anmMessages.Push(COrvantaMessage2{});
  nmh.nmh_antThemes[2].nt_iLastViewed = 0;
  nmh.nmh_iMessageCreateAge = 9;
  nmh.nmh_bShowLevelMessage = FALSE;
  nmh.nmh_nmpLevelMessage = OrvantaMessagePath{NT_MAP, 0};
  nmh.Reset();
  EXPECT_EQ(nmh.nmh_iMessageCreateAge, 1);
  EXPECT_TRUE(nmh.nmh_bShowDefaultMessage && nmh.nmh_bShowLevelMessage);
  EXPECT_EQ(nmh.nmh_nmpLevelMessage.nmp_ntTheme, -1);
  EXPECT_EQ(nmh.nmh_nmpLevelMessage.nmp_iMessageIndex, -1);
  std::vector<std::string> astrNames;
  for (INDEX i = 0; i < nmh.nmh_antThemes.Count(); i++) {
    const COrvantaTheme2 &nt = nmh.nmh_antThemes[i];
    astrNames.push_back(nt.nt_strName.ConstData());
    EXPECT_TRUE(nt.nt_anmMessages.Count() == 0);
    EXPECT_EQ(nt.nt_iLastViewed, -1);
  }
  EXPECT_EQ(astrNames,
            (std::vector<std::string>{"Strategy", "Hints", "Map", "Enemies", "Weapons", "Statistics", "Exit"}));
  // Resetting keeps whether there is something new to read.
  EXPECT_TRUE(nmh.nmh_bNewMessages);
}

TEST(AssistantMessageHolder, ClearAndTheDeletionCallbackLeaveNoCategory) {
  COrvantaMessageHolder nmh;
  nmh.Clear();
  EXPECT_TRUE(nmh.nmh_antThemes.Count() == 0);
  EXPECT_EQ(nmh.nmh_antThemes.sa_ctCapacity, 0);
  nmh.Reset();
  COrvantaMessageHolder::OnDelete(&nmh);
  EXPECT_TRUE(nmh.nmh_antThemes.Count() == 0);
  COrvantaMessageHolder::OnDelete(nullptr);
}

TEST(AssistantMessageHolder, EachCategoryIsFiledInItsListAndAnyOtherInTheFirstWithAnError) {
  const struct {
    INDEX iCategory;
    INDEX iList;
    BOOL bReported;
  } aCases[] = {
    {NMC_STRATEGY, 0, FALSE}, {NMC_HINT, 1, FALSE}, {NMC_ENEMY, 3, FALSE}, {NMC_WEAPON, 4, FALSE},
    {4, 0, TRUE},             {6, 0, TRUE},          {-1, 0, TRUE},
  };
  for (const auto &c : aCases) {
    COrvantaMessageHolder nmh;
    Ptr<COrvantaMessageData> pnmd = NewHolderTestMessage(c.iCategory);
    CLogLines ll(LL_ERROR);
    OrvantaMessagePath nmp;
    EXPECT_TRUE(nmh.AddMessage(pnmd.Get(), nmp, FALSE)) << c.iCategory;
    EXPECT_EQ(nmp.nmp_ntTheme, c.iList) << c.iCategory;
    EXPECT_EQ(nmp.nmp_iMessageIndex, 0) << c.iCategory;
    EXPECT_TRUE(nmh.HasMessage(pnmd.Get(), c.iCategory)) << c.iCategory;
    // Asked under another category, the message is looked for elsewhere.
    const INDEX iOther = c.iList == 0 ? NMC_HINT : NMC_STRATEGY;
    EXPECT_FALSE(nmh.HasMessage(pnmd.Get(), iOther)) << c.iCategory;
    // The error comes once for each look-up of the unsupported category.
    EXPECT_EQ(ll.Count(LL_ERROR, "Unsupported orvanta message category!\n"), c.bReported ? 2 : 0) << c.iCategory;
  }
}

TEST(AssistantMessageHolder, AHolderWithoutItsListsHoldsNothingAndTakesNothing) {
  COrvantaMessageHolder nmh;
  Ptr<COrvantaMessageData> pnmd = NewHolderTestMessage(NMC_WEAPON);
  OrvantaMessagePath nmp;
  ASSERT_TRUE(nmh.AddMessage(pnmd.Get(), nmp, FALSE));
  EXPECT_TRUE(nmh.HasMessage(pnmd.Get(), NMC_WEAPON));
  // Only the first lists are left: the weapons' list is beyond them.
  nmh.nmh_antThemes.PopUntil(2);
  EXPECT_FALSE(nmh.HasMessage(pnmd.Get(), NMC_WEAPON));
  nmh.Clear();
  for (INDEX iCategory : {NMC_STRATEGY, NMC_HINT, NMC_ENEMY, NMC_WEAPON}) {
    EXPECT_FALSE(nmh.HasMessage(pnmd.Get(), iCategory)) << iCategory;
  }
  // Nothing is filed under a list that is not there.
  nmp = OrvantaMessagePath();
  EXPECT_FALSE(nmh.AddMessage(pnmd.Get(), nmp, FALSE));
  EXPECT_EQ(nmp.nmp_ntTheme, -1);
  EXPECT_TRUE(nmh.nmh_antThemes.Count() == 0);
}
