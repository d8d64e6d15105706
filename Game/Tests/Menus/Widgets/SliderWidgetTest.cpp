// The slider: steps that stop at the ends, a drag that pins the value,
// values outside the range refused, a linked variable followed, and the bar
// drawn filled up to the value.
#include "Game/Tests/Menus/Widgets/OptionWidgetsTestSupport.h"
#include "Game/Menus/Widgets/Options/SliderWidget.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include <cmath>

using namespace owt;

namespace {

class SliderWidget : public OptionWidgetFixture {
protected:
  // 200 x 40 pixels: the bar runs from x 100 to 200, y 6 to 34.
  CSliderWidget *NewSlider(void) {
    return NewRow<CSliderWidget>(Box2f(0, 0, 200, 40), "Volume");
  }
};

TEST_F(SliderWidget, StepsStopAtEitherEndAndWriteTheVariableBeforeTheHandlerRuns) {
  CSliderWidget *psw = NewSlider();
  Link(psw, "owt_fTestVolume");
  LayOutTree(psw);
  EXPECT_FLOAT_EQ(psw->wid_fValue, 40.0f);  // read from the variable
  const struct {
    FLOAT fFrom;
    INDEX iCommand;
    FLOAT fTo;
  } acases[] = {
    {50.0f, MC_RIGHT, 51.0f}, {50.0f, MC_LEFT, 49.0f}, {0.0f, MC_LEFT, 0.0f},
    {100.0f, MC_RIGHT, 100.0f}, {99.5f, MC_RIGHT, 100.0f}, {0.5f, MC_LEFT, 0.0f},
  };
  for (const auto &c : acases) {
    psw->SetValue(c.fFrom, TRUE);
    Screen().os_astrChanges.clear();
    EXPECT_TRUE(psw->OnCommandPressed(c.iCommand, 0)) << c.fFrom;
    EXPECT_FLOAT_EQ(psw->wid_fValue, c.fTo) << c.fFrom << " " << c.iCommand;
    EXPECT_FLOAT_EQ(owt_fTestVolume, c.fTo) << c.fFrom << " " << c.iCommand;
    ASSERT_EQ(Screen().os_astrChanges.size(), 1u);
    EXPECT_EQ(Screen().os_astrChanges[0], "Volume " + std::string(CString::PrintF("%1", c.fTo).ConstData()));
  }
  EXPECT_FALSE(psw->OnCommandPressed(MC_OK, 0));
  EXPECT_FALSE(psw->OnCommandPressed(MC_UP, 0));
}

TEST_F(SliderWidget, AValueOutsideTheRangeTripsTheGuardOnceAndChangesNothing) {
  CSliderWidget *psw = NewSlider();
  Link(psw, "owt_fTestVolume");
  psw->wid_fMinValue = 10.0f;
  psw->wid_fMaxValue = 20.0f;
  psw->SetValue(15.0f, TRUE);
  EXPECT_FLOAT_EQ(owt_fTestVolume, 40.0f);  // silent: not written
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  for (FLOAT f : {9.99f, 20.01f, -1e30f, NAN, INFINITY}) {
    psw->SetValue(f, FALSE);
    EXPECT_FLOAT_EQ(psw->wid_fValue, 15.0f) << f;
  }
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_FLOAT_EQ(owt_fTestVolume, 40.0f);
  EXPECT_TRUE(Screen().os_astrChanges.empty());
  // The ends themselves are in the range.
  psw->SetValue(10.0f, FALSE);
  psw->SetValue(20.0f, FALSE);
  EXPECT_FLOAT_EQ(owt_fTestVolume, 20.0f);
  EXPECT_EQ(Screen().os_astrChanges.size(), 2u);
}

TEST_F(SliderWidget, ARangeOfStepsSetsTheStepAndABadOneChangesNothing) {
  CSliderWidget *psw = NewSlider();
  psw->SetValue(90.0f, TRUE);
  psw->SetRange(-1.0f, 3.0f, 8);
  EXPECT_FLOAT_EQ(psw->wid_fMinValue, -1.0f);
  EXPECT_FLOAT_EQ(psw->wid_fMaxValue, 3.0f);
  EXPECT_FLOAT_EQ(psw->wid_fStep, 0.5f);
  EXPECT_FLOAT_EQ(psw->wid_fValue, 3.0f);  // brought into the range
  EXPECT_TRUE(Screen().os_astrChanges.empty());
  EXPECT_TRUE(psw->OnCommandPressed(MC_LEFT, 0));
  EXPECT_FLOAT_EQ(psw->wid_fValue, 2.5f);
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  const struct {
    FLOAT fMin, fMax;
    INDEX ctSteps;
  } acBad[] = {
    {0.0f, 1.0f, 0}, {0.0f, 1.0f, -4}, {1.0f, 1.0f, 2}, {2.0f, 1.0f, 2},
    {NAN, 1.0f, 2}, {0.0f, INFINITY, 2}, {-3e38f, 3e38f, 2},
  };
  for (const auto &c : acBad) {
    psw->SetRange(c.fMin, c.fMax, c.ctSteps);
    EXPECT_FLOAT_EQ(psw->wid_fMinValue, -1.0f) << c.fMin << " " << c.fMax << " " << c.ctSteps;
    EXPECT_FLOAT_EQ(psw->wid_fMaxValue, 3.0f);
    EXPECT_FLOAT_EQ(psw->wid_fStep, 0.5f);
  }
  EXPECT_GT(dbgGetCodeGuardReportCount(), ctReports);
  EXPECT_LE(dbgGetCodeGuardReportCount(), ctReports + 2);
}

TEST_F(SliderWidget, ALinkedValueOutsideTheRangeShowsClampedAtTheNextLayoutWithoutAnEvent) {
  CSliderWidget *psw = NewSlider();
  Link(psw, "owt_fTestVolume");
  psw->wid_fMinValue = 0.5f;
  psw->wid_fMaxValue = 2.0f;
  const struct {
    FLOAT fVariable;
    FLOAT fShown;
  } acases[] = {{150.0f, 2.0f}, {-3.0f, 0.5f}, {1.25f, 1.25f}, {2.0f, 2.0f}};
  for (const auto &c : acases) {
    owt_fTestVolume = c.fVariable;
    LayOutTree(psw);
    EXPECT_FLOAT_EQ(psw->wid_fValue, c.fShown) << c.fVariable;
    EXPECT_FLOAT_EQ(owt_fTestVolume, c.fVariable);
  }
  // A variable that is not there leaves the value as it was.
  psw->wid_pwclCvarLink->wcl_strCvarName = "owt_fNoSuchVariable";
  LayOutTree(psw);
  EXPECT_FLOAT_EQ(psw->wid_fValue, 2.0f);
  EXPECT_TRUE(Screen().os_astrChanges.empty());
}

TEST_F(SliderWidget, ADragPinsTheValueAtTheEndsAndStopsWithTheButton) {
  CSliderWidget *psw = NewSlider();
  // Fill borders of 4 pixels at the sides: the fill spans x 104 to 196.
  Ptr<CImageMatrix> pim = new (mdTypeOf<CImageMatrix>()) CImageMatrix;
  pim->wim_slVLine1 = 0, pim->wim_slVLine2 = 4, pim->wim_slVLine3 = 60, pim->wim_slVLine4 = 64;
  psw->wid_pimFill = pim;
  // Beside the bar: no capture, no change.
  CWidget::DeliverMouseEvent(psw, WME_LMOUSE_DOWN, Vector2f(99, 20));
  EXPECT_EQ(wf_pms->ms_hwidMouseTarget.Get(), nullptr);
  EXPECT_FLOAT_EQ(psw->wid_fValue, 25.0f);
  // On the bar: trunc(150 + 2) lies 48 of 92 pixels in.
  CWidget::DeliverMouseEvent(psw, WME_LMOUSE_DOWN, Vector2f(150, 20));
  EXPECT_EQ(wf_pms->ms_hwidMouseTarget.Get(), psw);
  EXPECT_NEAR(psw->wid_fValue, 100.0f * 48.0f / 92.0f, 1e-4f);
  // Mouse values are not rounded to the step; past the ends they pin.
  const struct {
    FLOAT fX;
    FLOAT fValue;
  } acases[] = {{-500.0f, 0.0f}, {5000.0f, 100.0f}, {102.0f, 0.0f}, {194.0f, 100.0f}, {125.0f, 25.0f}};
  for (const auto &c : acases) {
    CWidget::DeliverMouseEvent(psw, WME_MOUSE_MOVE, Vector2f(c.fX, 20));
    EXPECT_NEAR(psw->wid_fValue, c.fValue, 1e-4f) << c.fX;
  }
  EXPECT_EQ(Screen().os_astrChanges.size(), 6u);
  // A double press does nothing; the release ends the drag.
  CWidget::DeliverMouseEvent(psw, WME_LMOUSE_DOWN2X, Vector2f(190, 20));
  CWidget::DeliverMouseEvent(psw, WME_LMOUSE_UP, Vector2f(190, 20));
  EXPECT_EQ(wf_pms->ms_hwidMouseTarget.Get(), nullptr);
  CWidget::DeliverMouseEvent(psw, WME_MOUSE_MOVE, Vector2f(190, 20));
  EXPECT_NEAR(psw->wid_fValue, 25.0f, 1e-4f);
}

// The bar and its fill as drawn on a recording device.
class SliderDrawing : public OptionDrawingFixture {
protected:
  CSliderWidget *NewSlider(void) { return NewRow<CSliderWidget>(Box2f(0, 0, 200, 40), "Volume"); }
  // The widths of the quads drawn with the image's texture.
  std::vector<FLOAT> DrawnWidths(CSliderWidget *psw, CImageMatrix *pim) {
    std::vector<FLOAT> af;
    for (const Vector2f &v : Drawn(psw, pim)) af.push_back(v.x);
    return af;
  }
};

TEST_F(SliderDrawing, TheFillCoversTheBarUpToTheValue) {
  CSliderWidget *psw = NewSlider();
  psw->wid_pimBorder = NewImage();
  psw->wid_pimFill = NewImage();
  psw->SetValue(50.0f, TRUE);
  EXPECT_EQ(DrawnWidths(psw, psw->wid_pimBorder.Get()), std::vector<FLOAT>({100.0f}));
  EXPECT_EQ(DrawnWidths(psw, psw->wid_pimFill.Get()), std::vector<FLOAT>({50.0f}));
  psw->SetValue(100.0f, TRUE);
  EXPECT_EQ(DrawnWidths(psw, psw->wid_pimFill.Get()), std::vector<FLOAT>({100.0f}));
  psw->SetValue(0.0f, TRUE);
  EXPECT_TRUE(DrawnWidths(psw, psw->wid_pimFill.Get()).empty());
}

TEST_F(SliderDrawing, ABarWithoutWidthOrAnEmptyRangeSetsAndDrawsTheMinimum) {
  CSliderWidget *psw = NewSlider();
  psw->wid_pimBorder = NewImage();
  psw->wid_pimFill = NewImage();
  // No width: a click on the bar's one column gives the minimum.
  psw->wid_boxSlider.x0 = psw->wid_boxSlider.x1 = 0.75f;
  psw->SetValue(60.0f, TRUE);
  EXPECT_TRUE(DrawnWidths(psw, psw->wid_pimFill.Get()).empty());
  CWidget::DeliverMouseEvent(psw, WME_LMOUSE_DOWN, Vector2f(150, 20));
  EXPECT_FLOAT_EQ(psw->wid_fValue, 0.0f);
  CWidget::DeliverMouseEvent(psw, WME_LMOUSE_UP, Vector2f(150, 20));

  // A range of one value: keys, the mouse and a linked variable all give it.
  psw->wid_boxSlider.x0 = 0.5f;
  psw->wid_fMinValue = psw->wid_fMaxValue = 7.0f;
  Link(psw, "owt_fTestVolume");
  LayOutTree(psw);
  EXPECT_FLOAT_EQ(psw->wid_fValue, 7.0f);
  for (INDEX iCommand : {MC_RIGHT, MC_LEFT}) {
    psw->OnCommandPressed(iCommand, 0);
    EXPECT_FLOAT_EQ(psw->wid_fValue, 7.0f);
  }
  CWidget::DeliverMouseEvent(psw, WME_LMOUSE_DOWN, Vector2f(190, 20));
  EXPECT_FLOAT_EQ(psw->wid_fValue, 7.0f);
  EXPECT_FLOAT_EQ(owt_fTestVolume, 7.0f);
  EXPECT_TRUE(DrawnWidths(psw, psw->wid_pimFill.Get()).empty());
  EXPECT_EQ(DrawnWidths(psw, psw->wid_pimBorder.Get()).size(), 1u);
}

TEST_F(SliderWidget, SeparatorsAtZeroGiveABarOverTheWholeWidth) {
  CSliderWidget *psw = NewSlider();
  psw->SetSeparators(0.0f, 0.0f);
  EXPECT_EQ(psw->wid_boxText.x1, 0.0f);
  EXPECT_EQ(psw->GetBarBox(), Box2l(0, 6, 200, 34));
  CWidget::DeliverMouseEvent(psw, WME_LMOUSE_DOWN, Vector2f(50, 20));
  EXPECT_FLOAT_EQ(psw->wid_fValue, 25.0f);
}

}  // namespace
