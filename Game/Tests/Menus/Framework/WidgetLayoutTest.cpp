// Widgets placed by their encoded relative boxes in logical units and in
// pixels, and the sizes a layout gives them.
#include "Game/Tests/Menus/Framework/WidgetTestSupport.h"

using namespace wts;

namespace {

class WidgetLayout : public WidgetFixture {};

TEST(WidgetBoxCoding, EachRangeOfValuesDecodesByItsOwnRule) {
  // Parent 640, reference 640, safe area 0.9 (margin 32), plain scale 2,
  // logical units.
  const struct {
    FLOAT fValue;
    BOOL bMaximum;
    FLOAT fExpected;
  } acases[] = {
    // A fraction of the parent.
    {-999500.0f, FALSE, 320.0f}, {-1000000.0f, FALSE, 0.0f}, {-999000.0f, TRUE, 640.0f},
    // Anchored to an edge: 1000000 is the near edge of a minimum and the far
    // edge of a maximum; 999000 is one unit before the far edge, 1001000 one
    // unit after the near one.
    {1000000.0f, FALSE, 0.0f}, {1000000.0f, TRUE, 640.0f}, {999000.0f, FALSE, 639.0f}, {999000.0f, TRUE, 639.0f},
    {1001000.0f, TRUE, 1.0f}, {1001000.0f, FALSE, 1.0f}, {1050000.0f, FALSE, 50.0f},
    // Anchored to the safe area: the margin is added at the near edge and
    // taken off at the far one.
    {200000.0f, FALSE, 32.0f}, {200000.0f, TRUE, 608.0f}, {205000.0f, FALSE, 82.0f}, {195000.0f, TRUE, 558.0f},
    // The range limits themselves are plain values.
    {300000.0f, FALSE, 600000.0f}, {100000.0f, TRUE, 200000.0f}, {-300000.0f, FALSE, -600000.0f},
    {12.5f, FALSE, 25.0f}, {0.0f, TRUE, 0.0f},
  };
  for (const auto &c : acases) {
    EXPECT_FLOAT_EQ(widDecodeCoordinate(c.fValue, c.bMaximum, 640.0f, 640.0f, 0.9f, 2.0f, 1.0f), c.fExpected)
      << c.fValue << (c.bMaximum ? " as a maximum" : " as a minimum");
  }
  // In pixels (2 per logical unit) the offsets are converted, the parent's
  // size is already in pixels.
  EXPECT_FLOAT_EQ(widDecodeCoordinate(999000.0f, TRUE, 1280.0f, 640.0f, 0.9f, 2.0f, 2.0f), 1278.0f);
  EXPECT_FLOAT_EQ(widDecodeCoordinate(205000.0f, FALSE, 1280.0f, 640.0f, 0.9f, 2.0f, 2.0f), 164.0f);
  EXPECT_FLOAT_EQ(widDecodeCoordinate(-999500.0f, FALSE, 1280.0f, 640.0f, 0.9f, 2.0f, 2.0f), 640.0f);
}

TEST_F(WidgetLayout, TheRightHalfOfTheParentIsItsRightHalfInUnitsAndInPixels) {
  wf_pms->ms_vClientSize = Vector2l(1280, 960);
  CWidget *pwidRoot = NewWidget(nullptr, WTS_FULL);
  CWidget *pwidHalf = NewWidget(pwidRoot, Box2f(-999500, 0, 1000000, 1000000));
  EXPECT_EQ(CWidget::GetLogicalBox(pwidRoot), Box2f(0, 0, 640, 480));
  EXPECT_EQ(CWidget::GetLogicalBox(pwidHalf), Box2f(320, 0, 640, 480));
  EXPECT_EQ(CWidget::GetPixelBoxInParent(pwidRoot), Box2l(0, 0, 1280, 960));
  EXPECT_EQ(CWidget::GetPixelBoxInParent(pwidHalf), Box2l(640, 0, 1280, 960));
  // Within a parent that is itself the right half.
  CWidget *pwidQuarter = NewWidget(pwidHalf, Box2f(-999500, 0, 1000000, -999500));
  EXPECT_EQ(CWidget::GetLogicalBox(pwidQuarter), Box2f(160, 0, 320, 240));
  EXPECT_EQ(CWidget::GetPixelBoxInParent(pwidQuarter), Box2l(320, 0, 640, 480));
  delete pwidRoot;
}

TEST_F(WidgetLayout, PlainValuesFollowTheMenuScaleOrItsOverride) {
  wf_pms->ms_vClientSize = Vector2l(1280, 960);
  wf_pms->ms_fScale = 2.0f;
  CWidget *pwid = NewWidget(nullptr, Box2f(10, 20, 110, 60));
  // Reference pixels at scale 2 on a screen twice the reference: one
  // logical unit each, two pixels each.
  EXPECT_EQ(CWidget::GetLogicalBox(pwid), Box2f(10, 20, 110, 60));
  EXPECT_EQ(CWidget::GetPixelBoxInParent(pwid), Box2l(20, 40, 220, 120));
  men_fScaleOverride = 3.0f;
  EXPECT_EQ(CWidget::GetLogicalBox(pwid), Box2f(15, 30, 165, 90));
  EXPECT_EQ(CWidget::GetPixelBoxInParent(pwid), Box2l(30, 60, 330, 180));
  // Not positive: the screen's scale again.
  men_fScaleOverride = -1.0f;
  EXPECT_EQ(CWidget::GetPixelBoxInParent(pwid), Box2l(20, 40, 220, 120));
  delete pwid;
}

// The reference box is the box on a 640 x 480 screen whatever the client
// size: fractions and edge offsets in reference units, plain values at the
// menu scale of that screen, every ancestor included.
TEST_F(WidgetLayout, TheReferenceBoxIsTheBoxOnThe640By480Screen) {
  wf_pms->ms_vClientSize = Vector2l(1920, 1080);
  wf_pms->ms_fScale = 2.25f;
  men_fScaleOverride = 1.5f;
  CWidget *pwidRoot = NewWidget(nullptr, WTS_FULL);
  CWidget *pwidHalf = NewWidget(pwidRoot, Box2f(-999500, 0, 1000000, 1000000));
  CWidget *pwidInset = NewWidget(pwidHalf, Box2f(1010000, 1020000, 990000, -999500));
  CWidget *pwidPlain = NewWidget(pwidHalf, Box2f(10, 20, 110, 60));
  const struct {
    const CWidget *pwid;
    Box2f boxExpected;
  } acases[] = {
    {pwidRoot, Box2f(0, 0, 640, 480)},
    {pwidHalf, Box2f(320, 0, 640, 480)},
    {pwidInset, Box2f(330, 20, 630, 240)},
    {pwidPlain, Box2f(335, 30, 485, 90)},
    {nullptr, Box2f(0, 0, 0, 0)},
  };
  for (const auto &c : acases) {
    Box2f box(-1, -1, -1, -1);
    WidgetReferenceBox(box, c.pwid);
    EXPECT_EQ(box, c.boxExpected);
  }
  // Scrolling moves nothing here.
  pwidHalf->wid_vPhysicalOffset = Vector2f(0, -100);
  Box2f box;
  WidgetReferenceBox(box, pwidInset);
  EXPECT_EQ(box, Box2f(330, 20, 630, 240));
  delete pwidRoot;
}

TEST_F(WidgetLayout, ThePixelBoxTruncatesItsMinimumAndRoundsItsMaximum) {
  // 1.5625 pixels per logical unit across.
  wf_pms->ms_vClientSize = Vector2l(1000, 480);
  const struct {
    Box2f box;
    Box2l boxExpected;
  } acases[] = {
    // 0.9 units is 1.406 pixels, 0.5 units 0.78 and 0.3 units 0.47.
    {Box2f(1000900, 0, 1000500, 1000000), Box2l(1, 0, 1, 480)},
    {Box2f(1000500, 0, 1000300, 1000000), Box2l(0, 0, 0, 480)},
    // 0.2 units before the far edge is 999.69: the edge.
    {Box2f(0, 0, 999800, 1000000), Box2l(0, 0, 1000, 480)},
    {Box2f(0, 0, 1000000, 1000000), Box2l(0, 0, 1000, 480)},
  };
  for (const auto &c : acases) {
    CWidget *pwid = NewWidget(nullptr, c.box);
    EXPECT_EQ(CWidget::GetPixelBoxInParent(pwid), c.boxExpected) << c.box.x0 << " " << c.box.x1;
    delete pwid;
  }
}

TEST_F(WidgetLayout, TheSafeAreaMovesAnchoredBoxesInside) {
  gfx_fSafeAreaX = 0.75f;
  gfx_fSafeAreaY = 0.875f;
  CWidget *pwid = NewWidget(nullptr, Box2f(200000, 200000, 200000, 200000));
  // Margins of 80 across and 30 down.
  EXPECT_EQ(CWidget::GetLogicalBox(pwid), Box2f(80, 30, 560, 450));
  EXPECT_EQ(CWidget::GetPixelBoxInParent(pwid), Box2l(80, 30, 560, 450));
  // Ten units in from the safe area's left edge, ten before its bottom.
  pwid->SetRelativeBox(Box2f(201000, 200000, 200000, 199000));
  EXPECT_EQ(CWidget::GetLogicalBox(pwid), Box2f(90, 30, 560, 440));
  delete pwid;
}

TEST_F(WidgetLayout, AWidgetWithoutChildrenIsAsLargeAsItsBoxAndAContainerAsItsChildrenFromTheOrigin) {
  // Twice the reference at scale 2: a plain value is a unit, two pixels.
  wf_pms->ms_vClientSize = Vector2l(1280, 960);
  wf_pms->ms_fScale = 2.0f;
  CWidget *pwidRoot = NewWidget(nullptr, WTS_FULL);
  CWidget *pwidList = NewWidget(pwidRoot, Box2f(100, 50, 300, 150));
  CWidget *pwidLeaf = NewWidget(pwidRoot, Box2f(10, 10, 60, 30));
  CWidget *apwidRows[3];
  for (INDEX i = 0; i < 3; i++) apwidRows[i] = NewWidget(pwidList, Box2f(20, 40 + 100 * i, 180, 130 + 100 * i));
  LayOut(pwidRoot);
  // The leaf: its own box's size, in units; its content is that in pixels.
  EXPECT_EQ(pwidLeaf->wid_vLogicalSize, Vector2f(50, 20));
  EXPECT_EQ(CWidget::GetVisibleContentSize(pwidLeaf), Vector2l(100, 40));
  EXPECT_EQ(pwidLeaf->wid_boxAbsolute, Box2l(20, 20, 120, 60));
  // The list: the union of its rows with its own origin, taller than its
  // box; the rows' pixel boxes are relative to it.
  EXPECT_EQ(pwidList->wid_vLogicalSize, Vector2f(180, 330));
  EXPECT_EQ(CWidget::GetVisibleContentSize(pwidList), Vector2l(400, 660));
  EXPECT_EQ(apwidRows[2]->wid_boxAbsolute, Box2l(40, 480, 360, 660));
  EXPECT_EQ(pwidRoot->wid_vLogicalSize, Vector2f(300, 150));
  // The root is larger than its children: its pixel box decides.
  EXPECT_EQ(CWidget::GetVisibleContentSize(pwidRoot), Vector2l(1280, 960));
  // A new box empties the pixel box until the next layout.
  pwidLeaf->SetRelativeBox(Box2f(0, 0, 5, 5));
  EXPECT_GT(pwidLeaf->wid_boxAbsolute.x0, pwidLeaf->wid_boxAbsolute.x1);
  delete pwidRoot;
}

TEST_F(WidgetLayout, AWidgetNeverPlacedHasNoSizeBeforeItsLayoutAndAFarBoxAfterIt) {
  CWidget *pwidRoot = NewWidget(nullptr, WTS_FULL);
  CWidget *pwid = new CRecordingWidget;
  pwid->SetParent(pwidRoot);
  // Empty as made: no size, no content.
  EXPECT_EQ(widPixelBoxSize(pwid->wid_boxAbsolute), Vector2l(0, 0));
  EXPECT_EQ(CWidget::GetVisibleContentSize(pwid), Vector2l(0, 0));
  LayOut(pwidRoot);
  // Its empty relative box decodes far out of the screen, turned, clamped to
  // the pixel range; it has no size still.
  EXPECT_EQ(widPixelBoxSize(pwid->wid_boxAbsolute), Vector2l(0, 0));
  EXPECT_EQ(pwid->wid_boxAbsolute.x0, 2147483647);
  delete pwidRoot;
}

TEST_F(WidgetLayout, TheScrollOffsetInPixels) {
  wf_pms->ms_vClientSize = Vector2l(1280, 720);
  CWidget *pwid = NewWidget(nullptr, WTS_FULL);
  pwid->wid_vPhysicalOffset = Vector2f(-10.7f, -33.0f);
  // 2 pixels a unit across, 1.5 down; truncated.
  EXPECT_EQ(CWidget::GetScrollOffsetPixels(pwid), Vector2l(-21, -49));
  delete pwid;
}

// The boxes of the screen road's layouts, decoded from the root down on a
// 1280 x 960 screen (two pixels a unit) at the menu scale 1.
TEST_F(WidgetLayout, CodedBoxesCoverTheParentItsSafeAreaOrAPartOfIt) {
  wf_pms->ms_vClientSize = Vector2l(1280, 960);
  men_fScaleOverride = 1.0f;
  gfx_fSafeAreaX = 0.75f;  // 160 pixels free at each side
  gfx_fSafeAreaY = 1.0f;
  CWidget *pwidRoot = NewWidget(nullptr, WTS_FULL);
  CWidget *pwidPanel = NewWidget(pwidRoot, Box2f(1050000, 1040000, 950000, 960000));  // (100, 80)-(1180, 880)
  CWidget *pwid = NewWidget(pwidPanel, WTS_FULL);
  const struct {
    const char *strCase;
    Box2f box;
    Box2f boxExpected;
  } acases[] = {
    {"whole parent", Box2f(1000000, 1000000, 1000000, 1000000), Box2f(100, 80, 1180, 880)},
    // Ten units in from the safe area's sides, five from the top and bottom.
    {"inside the safe area", Box2f(201000, 1005000, 199000, 995000), Box2f(280, 90, 1000, 870)},
    {"free at the bottom", Box2f(1000000, 1000000, 1000000, 995000), Box2f(100, 80, 1180, 870)},
    {"lower right half", Box2f(-999500, -999500, 1000000, 1000000), Box2f(640, 480, 1180, 880)},
    {"plain size", Box2f(10, 20, 110, 60), Box2f(110, 100, 210, 140)},
  };
  for (const auto &c : acases) {
    pwid->SetRelativeBox(c.box);
    EXPECT_EQ(widGetAbsoluteBox(pwid, Vector2l(1280, 960), 1.0f, FALSE), c.boxExpected) << c.strCase;
  }
  // The whole safe area of the screen, and with the whole screen safe the
  // safe-area rule is the edge rule with the same offset.
  EXPECT_EQ(widGetAbsoluteBox(pwidRoot, Vector2l(1280, 960), 1.0f, FALSE), Box2f(0, 0, 1280, 960));
  pwidPanel->SetRelativeBox(Box2f(200000, 200000, 200000, 200000));
  EXPECT_EQ(widGetAbsoluteBox(pwidPanel, Vector2l(1280, 960), 1.0f, FALSE), Box2f(160, 0, 1120, 960));
  gfx_fSafeAreaX = 1.0f;
  pwidPanel->SetRelativeBox(Box2f(201000, 1005000, 199000, 995000));
  const Box2f boxSafe = widGetAbsoluteBox(pwidPanel, Vector2l(1280, 960), 1.0f, FALSE);
  pwidPanel->SetRelativeBox(Box2f(1010000, 1005000, 990000, 995000));
  EXPECT_EQ(boxSafe, widGetAbsoluteBox(pwidPanel, Vector2l(1280, 960), 1.0f, FALSE));
  // Plain values take the scale given.
  pwid->SetRelativeBox(Box2f(10, 20, 110, 60));
  EXPECT_EQ(widGetAbsoluteBox(pwid, Vector2l(1280, 960), 2.5f, FALSE), Box2f(45, 60, 295, 160));
  delete pwidRoot;
}

TEST_F(WidgetLayout, TheScrolledAbsoluteBoxMovesWithEveryContainersOffset) {
  wf_pms->ms_vClientSize = Vector2l(1280, 720);  // 2 pixels a unit across, 1.5 down
  CWidget *pwidRoot = NewWidget(nullptr, WTS_FULL);
  CWidget *pwidList = NewWidget(pwidRoot, Box2f(1100000, 1100000, 1300000, 1300000));
  CWidget *pwidRow = NewWidget(pwidList, Box2f(1000000, 1040000, 1000000, 1060000));
  pwidRoot->wid_vPhysicalOffset = Vector2f(0, -2);
  pwidList->wid_vPhysicalOffset = Vector2f(-5, -20);
  const Vector2l vScreen(1280, 720);
  EXPECT_EQ(widGetAbsoluteBox(pwidRow, vScreen, 1.0f, FALSE), Box2f(200, 210, 600, 240));
  EXPECT_EQ(widGetAbsoluteBox(pwidRow, vScreen, 1.0f, TRUE), Box2f(190, 177, 590, 207));
  // The widget's own offset moves its content, not itself.
  EXPECT_EQ(widGetAbsoluteBox(pwidList, vScreen, 1.0f, TRUE), Box2f(200, 147, 600, 447));
  EXPECT_EQ(widGetAbsoluteBox(nullptr, vScreen, 1.0f, TRUE), Box2f(0, 0, 0, 0));
  delete pwidRoot;
}

TEST_F(WidgetLayout, ThePixelRectangleTruncatesLeftAndTopAndRoundsRightAndBottomUpToTheScreensEdge) {
  wf_pms->ms_vClientSize = Vector2l(1280, 720);
  const Vector2l vScreen(1280, 720);
  const struct {
    Box2f box;
    Box2l boxExpected;
  } acases[] = {
    {Box2f(10.7f, 20.99f, 30.4f, 40.5f), Box2l(10, 20, 30, 41)},
    {Box2f(0, 0, 1279.6f, 719.5f), Box2l(0, 0, 1280, 720)},
    {Box2f(0, 0, 1279.4f, 719.51f), Box2l(0, 0, 1279, 720)},
    {Box2f(0, 0, 1280.4f, 720.2f), Box2l(0, 0, 1280, 720)},
    {Box2f(0, 0, 1280.5f, 720.5f), Box2l(0, 0, 1280, 720)},
    {Box2f(0, 0, 1280.6f, 720.6f), Box2l(0, 0, 1281, 721)},
    {Box2f(0, 0, 1278.6f, 1280.0f), Box2l(0, 0, 1279, 1280)},
  };
  for (const auto &c : acases) EXPECT_EQ(widRoundPixelRect(c.box, vScreen), c.boxExpected) << c.box.x1;
  // A widget whose right edge computes to 1279.6: 0.2 units before the edge.
  CWidget *pwidRoot = NewWidget(nullptr, WTS_FULL);
  CWidget *pwid = NewWidget(pwidRoot, Box2f(1000300, 1000300, 999800, 1000000));
  EXPECT_EQ(widGetPixelRect(pwid), Box2l(0, 0, 1280, 720));
  // The scale is the override when positive, else the screen's.
  pwid->SetRelativeBox(Box2f(10, 10, 20.3f, 20.3f));
  wf_pms->ms_fScale = 2.0f;
  EXPECT_EQ(widGetPixelRect(pwid), Box2l(20, 20, 41, 41));
  men_fScaleOverride = 3.0f;
  EXPECT_EQ(widGetPixelRect(pwid), Box2l(30, 30, 61, 61));
  // Laid out, the widget's pixel box in its parent is the rectangle taken
  // into the parent.
  pwidRoot->SetRelativeBox(Box2f(1001000, 1001000, 1000000, 1000000));  // from (2, 1.5)
  LayOut(pwidRoot);
  EXPECT_EQ(widGetPixelRect(pwid), Box2l(32, 31, 63, 62));
  EXPECT_EQ(pwidRoot->wid_boxAbsolute, Box2l(2, 1, 1280, 720));
  EXPECT_EQ(pwid->wid_boxAbsolute, Box2l(30, 30, 61, 61));
  EXPECT_EQ(widGetPixelRect(nullptr).x0, 2147483647);
  delete pwidRoot;
}

}  // namespace
