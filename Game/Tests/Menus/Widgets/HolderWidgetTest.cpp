// A holder moves the focus among its own children with the arrows: to the
// nearest one in the direction, within a cone of twice the forward distance
// sideways, by the squared distance of the relative boxes' centres.
#include "Game/Tests/Menus/Framework/WidgetTestSupport.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include <string>
#include <vector>

using namespace wts;

namespace {

class HolderWidget : public WidgetFixture {
protected:
  CHolderWidget *hw_phw = nullptr;

  void SetUp() override {
    WidgetFixture::SetUp();
    wf_pms->CreateRootWidget();
    hw_phw = static_cast<CHolderWidget *>(wf_pms->ms_pwidRoot);
  }
  // A focusable 10 x 10 child centred on the point (plain units).
  CRecordingWidget *At(CWidget *pwidParent, FLOAT fX, FLOAT fY, const char *strName) {
    CRecordingWidget *pwid = NewWidget(pwidParent, Box2f(fX - 5, fY - 5, fX + 5, fY + 5), strName);
    pwid->SetFocusable(TRUE);
    return pwid;
  }
  std::string Focused(void) const {
    const CWidget *pwid = wf_pms->GetFocusedWidget();
    return pwid != nullptr ? pwid->wid_idIdentifier.GetName() : "";
  }
};

// The focused child F at (100, 100) and candidates around it; which one the
// command reaches ("" for none, the command then unhandled).
TEST_F(HolderWidget, TheArrowChoosesTheNearestChildInsideTheConeOfItsDirection) {
  struct SCandidate {
    FLOAT c_fX, c_fY;
    const char *c_strName;
  };
  struct SCase {
    const char *c_strCase;
    INDEX c_iCommand;
    std::vector<SCandidate> c_ac;
    const char *c_strExpected;
  } acase[] = {
    {"nothing to the right", MC_RIGHT, {{80, 100, "L"}, {100, 130, "D"}}, ""},
    {"right", MC_RIGHT, {{80, 100, "L"}, {130, 100, "R"}}, "R"},
    {"left", MC_LEFT, {{80, 100, "L"}, {130, 100, "R"}}, "L"},
    {"up", MC_UP, {{100, 70, "U"}, {100, 130, "D"}}, "U"},
    {"down", MC_DOWN, {{100, 70, "U"}, {100, 130, "D"}}, "D"},
    // Sideways exactly twice the forward distance is still inside.
    {"on the cone's edge", MC_DOWN, {{120, 110, "E"}}, "E"},
    {"sideways more than twice the forward distance", MC_DOWN, {{121, 110, "S"}}, ""},
    {"level with the focus", MC_RIGHT, {{130, 100, "R"}, {100, 100, "Same"}}, "R"},
    // Straight below at 10 scores 100: a diagonal at 6 / 6 (72) wins, one
    // at 8 / 8 (128) does not.
    {"the diagonal scores less", MC_DOWN, {{100, 110, "Straight"}, {106, 106, "Diagonal"}}, "Diagonal"},
    {"the straight one scores less", MC_DOWN, {{100, 110, "Straight"}, {108, 108, "Diagonal"}}, "Straight"},
    {"equal scores: the earlier child", MC_DOWN, {{95, 110, "First"}, {105, 110, "Second"}}, "First"},
    {"not an arrow", MC_OK, {{130, 100, "R"}}, ""},
  };
  for (const SCase &c : acase) {
    CRecordingWidget *pwidF = At(hw_phw, 100, 100, "F");
    std::vector<CWidget *> apwid{pwidF};
    for (const SCandidate &cand : c.c_ac) apwid.push_back(At(hw_phw, cand.c_fX, cand.c_fY, cand.c_strName));
    wf_pms->SetFocusedWidget(pwidF, FALSE);
    const BOOL bHandled = hw_phw->OnCommandPressed(c.c_iCommand, 0);
    const std::string strExpected = c.c_strExpected;
    EXPECT_EQ(bHandled != FALSE, !strExpected.empty()) << c.c_strCase;
    EXPECT_EQ(Focused(), strExpected.empty() ? "F" : strExpected) << c.c_strCase;
    for (CWidget *pwid : apwid) delete pwid;
  }
}

TEST_F(HolderWidget, HiddenAndUnfocusableChildrenAreSkippedAndGrayedOnesTaken) {
  CRecordingWidget *pwidF = At(hw_phw, 100, 100, "F");
  CRecordingWidget *pwidHidden = At(hw_phw, 110, 100, "Hidden");
  pwidHidden->Hide();
  CRecordingWidget *pwidPlain = At(hw_phw, 115, 100, "Plain");
  pwidPlain->SetFocusable(FALSE);
  CRecordingWidget *pwidGrayed = At(hw_phw, 120, 100, "Grayed");
  pwidGrayed->Gray();
  At(hw_phw, 125, 100, "Far");
  wf_pms->SetFocusedWidget(pwidF, FALSE);
  EXPECT_TRUE(hw_phw->OnCommandPressed(MC_RIGHT, 0));
  EXPECT_EQ(Focused(), "Grayed");
  EXPECT_EQ(hw_phw->FindSpatialTarget(pwidGrayed, MC_RIGHT)->wid_idIdentifier.GetName(), std::string("Far"));
}

// The centres come from the relative boxes as stored, whatever they decode
// to: a child anchored at the right edge has its centre near 1000000.
TEST_F(HolderWidget, CentresAreThoseOfTheStoredRelativeBoxes) {
  CRecordingWidget *pwidF = At(hw_phw, 100, 100, "F");
  CRecordingWidget *pwidAnchored = NewWidget(hw_phw, Box2f(999900, 95, 1000000, 105), "Anchored");
  pwidAnchored->SetFocusable(TRUE);
  At(hw_phw, 60, 100, "Left");
  wf_pms->SetFocusedWidget(pwidF, FALSE);
  EXPECT_EQ(hw_phw->FindSpatialTarget(pwidF, MC_RIGHT), pwidAnchored);
  // From the anchored one, F is nearer than Left.
  EXPECT_EQ(hw_phw->FindSpatialTarget(pwidAnchored, MC_LEFT), pwidF);
}

// Within a column holder the focused row has nothing to its right; the
// outer holder has a widget there, but the focused row is not its child, so
// the command stays unhandled and the focus where it was.
TEST_F(HolderWidget, TheFocusNeverLeavesTheHolderThatHoldsIt) {
  CRecordingWidget *pwidColumn = NewWidget(hw_phw, Box2f(0, 0, 200, 400), "Column");
  CRecordingWidget *pwidRow1 = At(pwidColumn, 100, 100, "Row1");
  At(pwidColumn, 100, 130, "Row2");
  CRecordingWidget *pwidBeside = At(hw_phw, 300, 100, "Beside");
  wf_pms->SetFocusedWidget(pwidRow1, FALSE);
  EXPECT_FALSE(wf_pms->DispatchEvent(MC_RIGHT, 0));
  EXPECT_EQ(Focused(), "Row1");
  EXPECT_FALSE(hw_phw->OnCommandPressed(MC_RIGHT, 0));
  // Down stays inside the column and is handled there.
  EXPECT_TRUE(wf_pms->DispatchEvent(MC_DOWN, 0));
  EXPECT_EQ(Focused(), "Row2");
  // Focused itself, the outer holder's child moves on its own level.
  wf_pms->SetFocusedWidget(pwidBeside, FALSE);
  pwidColumn->SetFocusable(TRUE);
  EXPECT_TRUE(wf_pms->DispatchEvent(MC_LEFT, 0));
  EXPECT_EQ(Focused(), "Column");
}

TEST_F(HolderWidget, WithoutAScreenOrAFocusTheArrowsAreNotHandled) {
  CRecordingWidget *pwidF = At(hw_phw, 100, 100, "F");
  At(hw_phw, 130, 100, "R");
  EXPECT_FALSE(hw_phw->OnCommandPressed(MC_RIGHT, 0));
  EXPECT_EQ(hw_phw->FindSpatialTarget(nullptr, MC_RIGHT), nullptr);
  CHolderWidget *phwLoose = new CHolderWidget;
  At(phwLoose, 100, 100, "G")->SetFocusable(TRUE);
  EXPECT_FALSE(phwLoose->OnCommandPressed(MC_RIGHT, 0));
  delete phwLoose;
  wf_pms->SetFocusedWidget(pwidF, FALSE);
  EXPECT_TRUE(hw_phw->OnCommandPressed(MC_RIGHT, 0));
}

}  // namespace
