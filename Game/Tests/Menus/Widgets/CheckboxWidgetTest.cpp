// The check box: a click toggles only a focused box, inside its click area;
// a toggle writes the linked variable before the handler hears of it; the
// box follows the variable at each layout.
#include "Game/Tests/Menus/Widgets/OptionWidgetsTestSupport.h"
#include "Game/Menus/Widgets/Options/CheckboxWidget.h"
#include "Engine/Input/Bindings/SystemCommands.h"

using namespace owt;

namespace {

class CheckboxWidget : public OptionWidgetFixture {
protected:
  // 200 x 40 pixels: the box is the square (100, 6)-(128, 34); the caption
  // "Flag" at size 40 is 80 pixels wide from x 0.
  CCheckboxWidget *NewCheckbox(void) {
    CCheckboxWidget *pcw = NewRow<CCheckboxWidget>(Box2f(0, 0, 200, 40), "Flag");
    pcw->wid_mtxtWidgetText.SetStoredText("Flag");
    return pcw;
  }
};

TEST_F(CheckboxWidget, AClickTogglesOnlyAFocusedBoxInsideItsClickArea) {
  CCheckboxWidget *pcw = NewCheckbox();
  EXPECT_EQ(pcw->GetBoxBox(), Box2l(100, 6, 128, 34));
  EXPECT_EQ(pcw->GetClickArea(), Box2f(0, 6, 128, 34));
  // Unfocused: the click only focuses it (that is the screen's part).
  CWidget::DeliverMouseEvent(pcw, WME_LMOUSE_DOWN, Vector2f(110, 20));
  EXPECT_FALSE(pcw->wid_bChecked);
  wf_pms->SetFocusedWidget(pcw, FALSE);
  const struct {
    INDEX iEvent;
    Vector2f vAt;
    BOOL bChecked;
  } acases[] = {
    {WME_LMOUSE_DOWN, Vector2f(110, 20), TRUE},    // on the box
    {WME_LMOUSE_DOWN2X, Vector2f(10, 20), FALSE},  // on the caption, second press
    {WME_LMOUSE_DOWN, Vector2f(128, 34), TRUE},    // the far corner
    {WME_LMOUSE_DOWN, Vector2f(129, 20), TRUE},    // right of the box
    {WME_LMOUSE_DOWN, Vector2f(110, 3), TRUE},     // above it
    {WME_LMOUSE_UP, Vector2f(110, 20), TRUE},
    {WME_RMOUSE_DOWN, Vector2f(110, 20), TRUE},
  };
  for (const auto &c : acases) {
    CWidget::DeliverMouseEvent(pcw, c.iEvent, c.vAt);
    EXPECT_EQ(pcw->wid_bChecked, c.bChecked) << c.iEvent << " " << c.vAt.x << "," << c.vAt.y;
  }
  // Without a caption only the box takes clicks.
  pcw->wid_mtxtWidgetText.SetStoredText("");
  EXPECT_EQ(pcw->GetClickArea(), Box2f(100, 6, 128, 34));
}

TEST_F(CheckboxWidget, TogglingWritesOneOrZeroToTheVariableBeforeTheHandlerRuns) {
  CCheckboxWidget *pcw = NewCheckbox();
  Link(pcw, "owt_bTestFlag");
  LayOutTree(pcw);
  EXPECT_TRUE(pcw->wid_bChecked);  // as the variable is
  wf_pms->SetFocusedWidget(pcw, FALSE);
  // OK through the screen, twice.
  EXPECT_TRUE(wf_pms->DispatchEvent(MC_OK, 0));
  EXPECT_FALSE(pcw->wid_bChecked);
  EXPECT_FALSE(owt_bTestFlag);
  EXPECT_TRUE(wf_pms->DispatchEvent(MC_OK, 0));
  EXPECT_TRUE(owt_bTestFlag);
  EXPECT_EQ(Screen().os_astrChanges, (std::vector<std::string>{"Flag 0", "Flag 1"}));
  EXPECT_FALSE(pcw->OnCommandPressed(MC_LEFT, 0));
  // Set silently: no variable, no event.
  pcw->SetChecked(FALSE, TRUE, MC_OK);
  EXPECT_FALSE(pcw->wid_bChecked);
  EXPECT_TRUE(owt_bTestFlag);
  EXPECT_EQ(Screen().os_astrChanges.size(), 2u);
}

TEST_F(CheckboxWidget, TheBoxFollowsTheVariableAtEachLayout) {
  CCheckboxWidget *pcw = NewCheckbox();
  Link(pcw, "owt_bTestFlag");
  const struct {
    BOOL bVariable;
    BOOL bChecked;
  } acases[] = {{FALSE, FALSE}, {TRUE, TRUE}, {FALSE, FALSE}};
  for (const auto &c : acases) {
    owt_bTestFlag = c.bVariable;
    LayOutTree(pcw);
    EXPECT_EQ(pcw->wid_bChecked, c.bChecked) << c.bVariable;
  }
  // A variable that is not there leaves the box as it was.
  pcw->wid_bChecked = TRUE;
  pcw->wid_pwclCvarLink->wcl_strCvarName = "owt_bNoSuchVariable";
  LayOutTree(pcw);
  EXPECT_TRUE(pcw->wid_bChecked);
  EXPECT_TRUE(Screen().os_astrChanges.empty());
}

class CheckboxDrawing : public OptionDrawingFixture {};

TEST_F(CheckboxDrawing, TheMarkFillsTheBoxInsideItsFrameWhileChecked) {
  CCheckboxWidget *pcw = NewRow<CCheckboxWidget>(Box2f(0, 0, 200, 40), "Flag");
  // A frame 3 texels wide at the sides and 2 high at the top and bottom.
  CImageMatrix *pimBorder = NewImage();
  pimBorder->wim_slVLine2 = 3, pimBorder->wim_slVLine3 = 5;
  pimBorder->wim_slHLine2 = 2, pimBorder->wim_slHLine3 = 6;
  pcw->wid_pimBorder = pimBorder;
  pcw->wid_pimFill = NewImage();
  EXPECT_TRUE(Drawn(pcw, pcw->wid_pimFill.Get()).empty());
  pcw->SetChecked(TRUE, TRUE, MC_NONE);
  // The square (100, 6)-(128, 34) less the frame.
  EXPECT_EQ(Drawn(pcw, pcw->wid_pimFill.Get()), std::vector<Vector2f>{Vector2f(22, 24)});
}

}  // namespace
