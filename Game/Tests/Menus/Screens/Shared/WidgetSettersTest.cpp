// The screens' plain widget setters and getters: each changes or reads
// its one member, and a missing widget trips the code guard.
#include "Game/Tests/Menus/Framework/WidgetTestSupport.h"
#include "Game/Menus/Screens/Shared/WidgetSetters.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Widgets/Options/SliderWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Lists/VirtualListWidget.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <gtest/gtest.h>

using namespace wts;

namespace {

// Calls the label setters and the slider, multichoice and list getters on bare widgets built on
// the stack, with no screen around them. After a setter runs, the neighbouring members are read
// too, so a write to the wrong one shows. The last part passes null to five of the functions and
// counts the code guard's reports.
class WidgetSetters : public WidgetFixture {};

TEST_F(WidgetSetters, LabelSettersChangeTheirMemberOnly) {
  CLabelWidget lbl;
  CTransString tsCaption;
  tsCaption.ts_strHeader = "0000ABCD";
  tsCaption.ts_strValue = "RORUMenu.Name=Name";
  menSetLabelCaption(&lbl, tsCaption);
  EXPECT_STREQ(lbl.wid_mtxtTitle.mtxt_strText.ts_strHeader.ConstData(), "0000ABCD");
  EXPECT_STREQ(lbl.wid_mtxtTitle.GetStoredText().ConstData(), "RORUMenu.Name=Name");
  // The title was set but the text must still be empty; the next pair of checks tests the same
  // thing the other way round.
  EXPECT_STREQ(lbl.wid_mtxtText.GetStoredText().ConstData(), "");
  menSetLabelText(&lbl, CTransString("Player"));
  EXPECT_STREQ(lbl.wid_mtxtText.GetStoredText().ConstData(), "Player");
  EXPECT_STREQ(lbl.wid_mtxtTitle.GetStoredText().ConstData(), "RORUMenu.Name=Name");
  for (BOOL b : {TRUE, FALSE}) {
    menSetLabelMultiline(&lbl, b);
    menSetLabelDecorateEditBox(&lbl, b);
    // Gets the opposite value of the two setters above, so a mix-up between this member and theirs
    // fails in both rounds.
    menSetLabelTargetSizeEditBox(&lbl, !b);
    EXPECT_EQ(lbl.wid_bMultiline, b);
    EXPECT_EQ(lbl.wid_bDecorateEditBox, b);
    EXPECT_EQ(lbl.wid_bTargetSizeEditBox, !b);
  }
}

TEST_F(WidgetSetters, GettersReadTheirMemberAndAMissingWidgetTripsTheCodeGuard) {
  CSliderWidget sw;
  sw.wid_fValue = 37.5f;
  EXPECT_EQ(menGetSliderValue(&sw), 37.5f);
  CMultichoiceWidget mcw;
  // Nothing is selected on a new widget, which reads as -1. A missing widget gives the same -1
  // further down, so the value alone does not tell the two cases apart.
  EXPECT_EQ(menGetMultichoiceSelectedItem(&mcw), -1);
  mcw.wid_iSelectedItem = 2;
  EXPECT_EQ(menGetMultichoiceSelectedItem(&mcw), 2);
  CVirtualListWidget vlw;
  EXPECT_EQ(menGetVirtualListSelectedIndex(&vlw), -1);
  vlw.wid_iSelectedVirtualIndex = 7;
  EXPECT_EQ(menGetVirtualListSelectedIndex(&vlw), 7);
  // No rows: no scroll column.
  EXPECT_FALSE(menIsVirtualListScrollBarVisible(&vlw));

  dbgRearmCodeGuardSites();
  const INDEX ctBefore = dbgGetCodeGuardReportCount();
  menSetLabelMultiline(nullptr, TRUE);
  EXPECT_EQ(menGetSliderValue(nullptr), -1.0f);
  EXPECT_EQ(menGetMultichoiceSelectedItem(nullptr), -1);
  EXPECT_EQ(menGetVirtualListSelectedIndex(nullptr), -1);
  EXPECT_FALSE(menIsVirtualListScrollBarVisible(nullptr));
  // Five different functions were called with null once each, so five sites report. Calling one of
  // them twice would not raise the count again without re-arming.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctBefore + 5);
  dbgRearmCodeGuardSites();
}

}  // namespace
