// The rows the leaderboard's details are built from.
#include "Game/Tests/Menus/Framework/WidgetTestSupport.h"
#include "Game/Menus/Screens/Multiplayer/InfoRows.h"
#include "Game/Menus/DifficultyNames.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Engine/Base/Log/CodeGuard.h"

using namespace wts;

namespace {

// Builds rows with the menu's row functions and reads the resulting widgets back. SetUp gives the
// fixture's screen an empty root widget, which the functions take as the parent. The new rows are
// then found among the root's children in the order they were added, so a test can check their
// number, texts and layout without opening a real screen.
class InfoRows : public WidgetFixture {
protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    wf_pms->CreateRootWidget();
  }
};

TEST_F(InfoRows, AnInfoRowIsAFocusableReadOnlyTitleAndText) {
  // The text holds a placeholder and a tag, so it would come out changed if it were formatted or
  // parsed on the way to the screen.
  CLabelWidget *plwText = menAddInfoRow(wf_pms->ms_pwidRoot, "Score", "%1 <b>", IDENT("Rows"));
  CLabelWidget *plwDifficulty = menAddDifficultyInfoRow(wf_pms->ms_pwidRoot, "Difficulty", 2, IDENT("Rows"));
  ASSERT_NE(plwText, nullptr);
  ASSERT_NE(plwDifficulty, nullptr);
  ASSERT_EQ(wf_pms->ms_pwidRoot->wid_cwidWidgets.Count(), 2);
  EXPECT_EQ(wf_pms->ms_pwidRoot->wid_cwidWidgets[0], plwText);
  // A text from another machine is shown as it is.
  EXPECT_STREQ(plwText->wid_mtxtText.GetDisplayText(), "%1 <b>");
  EXPECT_STREQ(plwDifficulty->wid_mtxtText.GetDisplayText(), GetDifficultyName(2));
  for (CLabelWidget *plw : {plwText, plwDifficulty}) {
    EXPECT_TRUE(plw->IsFocusable());
    EXPECT_FALSE(plw->wid_bEditable);
    EXPECT_TRUE(plw->wid_mtxtTitle.mtxt_bColonSuffix);
    EXPECT_EQ(plw->wid_mtxtTitle.mtxt_idFontTemplate, IDENT("Rows"));
    EXPECT_EQ(plw->wid_mtxtText.mtxt_idFontTemplate, IDENT("Rows"));
    EXPECT_EQ(plw->wid_mtxtTitle.mtxt_taTextAlignH, GFU_TEXTALIGN_RIGHT);
    EXPECT_EQ(plw->wid_mtxtTitle.mtxt_taTextAlignV, GFU_TEXTALIGN_MIDDLE);
    EXPECT_EQ(plw->wid_mtxtText.mtxt_taTextAlignH, GFU_TEXTALIGN_LEFT);
    EXPECT_EQ(plw->wid_mtxtText.mtxt_taTextAlignV, GFU_TEXTALIGN_MIDDLE);
  }
  // The title was given as "Score"; the colon comes from the suffix flag checked above.
  EXPECT_STREQ(plwText->GetTitleText(), "Score:");
}

TEST_F(InfoRows, LabelRowsAreEmptyAndSplitAtHalfTheWidth) {
  menAddLabelRows(3, wf_pms->ms_pwidRoot, 18.0f, IDENT("Rows"));
  // A count of 0 adds nothing, so the root holds 3 + 0 rows.
  menAddLabelRows(0, wf_pms->ms_pwidRoot, 18.0f, IDENT("Rows"));
  const CDynamicContainer<CWidget> &cwid = wf_pms->ms_pwidRoot->wid_cwidWidgets;
  ASSERT_EQ(cwid.Count(), 3);
  for (INDEX i = 0; i < cwid.Count(); i++) {
    const CLabelWidget *plw = static_cast<const CLabelWidget *>(cwid[i]);
    EXPECT_STREQ(plw->wid_mtxtText.GetStoredText(), "");
    EXPECT_EQ(plw->wid_fFontSize, 18.0f);
    // The title ends at the point where the text begins, so the halves neither overlap nor leave a
    // gap.
    EXPECT_EQ(plw->wid_boxTitle.x1, 0.5f);
    EXPECT_EQ(plw->wid_boxText.x0, 0.5f);
    EXPECT_EQ(plw->wid_mtxtText.mtxt_idFontTemplate, IDENT("Rows"));
    // The alignment is the reverse of an info row's: here the title goes to the left edge and the
    // text to the right.
    EXPECT_EQ(plw->wid_mtxtTitle.mtxt_taTextAlignH, GFU_TEXTALIGN_LEFT);
    EXPECT_EQ(plw->wid_mtxtText.mtxt_taTextAlignH, GFU_TEXTALIGN_RIGHT);
    EXPECT_EQ(plw->wid_mtxtText.mtxt_taTextAlignV, GFU_TEXTALIGN_MIDDLE);
  }
}

TEST_F(InfoRows, WithoutAParentNoRowIsMadeAndTheCodeGuardTrips) {
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_EQ(menAddInfoRow(nullptr, "Score", "1", IDENT("Rows")), nullptr);
  menAddLabelRows(2, nullptr, 18.0f, IDENT("Rows"));
  // One report for each call, although the second call asked for two rows: the parent is refused
  // before any row is counted.
  EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, 2);
  dbgRearmCodeGuardSites();
}

}  // namespace
