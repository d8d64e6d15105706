// The on-screen profile's lines: the overlay's registered writer, and the
// system controller's pending moves and commands reaching the line output.

#include "Debug/Stats/ProfileOverlayLines.h"
#include "Debug/Stats/ProfilerNavigation.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Profiler/ProfileReport.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/DrawPorts/ProfileOverlay.h"
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The tree is the program's: the test's nodes have names no other test
// uses, and the report state, the navigation and the open flags go back.
class DebugProfileOverlayLines : public testing::Test {
protected:
  SProfileReportState pol_prsSaved;
  CProfileTimer *pol_pptScope = nullptr;
  CProfileTimer *pol_pptChild = nullptr;
  INDEX pol_iSelected = 0;
  INDEX pol_ctLines = 0;
  void SetUp() override {
    pol_prsSaved = prfReportState;
    prfReportState.prs_strOutputFilter.Clear();
    dbgProfilerNavigation = SProfilerNavigation();
    pol_pptScope = prfGetChildNode(prfGetRootNode(), IDENT("OverlayLinesScope"));
    pol_pptChild = prfGetChildNode(pol_pptScope, IDENT("OverlayLinesChild"));
    pol_pptScope->pt_ulFlags &= ~PTF_OPEN;
  }
  void TearDown() override {
    pol_pptScope->pt_ulFlags &= ~PTF_OPEN;
    dbgProfilerNavigation = SProfilerNavigation();
    prfReportState = pol_prsSaved;
  }
  std::vector<std::string> Write(void) {
    std::istringstream iss(std::string(dbgWriteProfileOverlayLines(80, pol_iSelected, pol_ctLines).ConstData()));
    std::vector<std::string> astr;
    for (std::string str; std::getline(iss, str);) astr.push_back(str);
    return astr;
  }
  // The first line holding the text (a name with its mark), or -1.
  static INDEX LineOf(const std::vector<std::string> &astr, const std::string &strPart) {
    for (size_t i = 0; i < astr.size(); i++) {
      if (astr[i].find(strPart) != std::string::npos) return (INDEX)i;
    }
    return -1;
  }
};

TEST_F(DebugProfileOverlayLines, TheOverlayDrawsTheseLines) {
  EXPECT_EQ(gfx_pProfileLinesWriter, &dbgWriteProfileOverlayLines);
  const std::vector<std::string> astr = Write();
  EXPECT_EQ(pol_ctLines, (INDEX)astr.size());
  // The hidden top prints nothing; the root's heading and its empty line.
  const INDEX iGlobals = LineOf(astr, "globals:");
  ASSERT_GE(iGlobals, 0);
  EXPECT_EQ(astr[iGlobals], "globals:");
  EXPECT_EQ(astr[iGlobals + 1], "");
  EXPECT_GE(LineOf(astr, "+OverlayLinesScope"), 0);
  EXPECT_EQ(LineOf(astr, " OverlayLinesChild"), -1);
}

TEST_F(DebugProfileOverlayLines, MovesAndCommandsReachTheSelectedLine) {
  const INDEX iScope = LineOf(Write(), "+OverlayLinesScope");
  ASSERT_GT(iScope, 0);
  // Up past the first line stays there.
  dbgProfilerNavigation.pn_ctUp = 3;
  Write();
  EXPECT_EQ(pol_iSelected, 0);
  // Down to the scope and expand: its child follows in the same output.
  pol_iSelected = iScope - 1;
  dbgProfilerNavigation.pn_ctDown = 1;
  dbgProfilerNavigation.pn_ctExpand = 1;
  std::vector<std::string> astr = Write();
  EXPECT_EQ(pol_iSelected, iScope);
  EXPECT_NE(pol_pptScope->pt_ulFlags & PTF_OPEN, 0u);
  EXPECT_EQ(LineOf(astr, " OverlayLinesChild"), iScope + 1);
  EXPECT_EQ(dbgProfilerNavigation.pn_ctExpand, 0);
  // Collapse at the child closes the scope and selects its line.
  dbgProfilerNavigation.pn_ctDown = 1;
  dbgProfilerNavigation.pn_ctCollapse = 1;
  Write();
  EXPECT_EQ(pol_iSelected, iScope);
  EXPECT_EQ(pol_pptScope->pt_ulFlags & PTF_OPEN, 0u);
  EXPECT_EQ(LineOf(Write(), " OverlayLinesChild"), -1);
  // Enter toggles the filter: the output starts at the scope alone.
  CLogLines ll(LL_INFO);
  dbgProfilerNavigation.pn_ctOpen = 1;
  Write();
  EXPECT_STREQ(prfReportState.prs_strOutputFilter, "OverlayLinesScope");
  EXPECT_EQ(ll.Count(LL_INFO, "Profile output filter set to \"OverlayLinesScope\"\n"), 1);
  astr = Write();
  ASSERT_EQ(astr.size(), 1u);
  EXPECT_EQ(astr[0].rfind("+OverlayLinesScope ", 0), 0u) << astr[0];
  // Selecting it again (the selection back among the one line) clears it.
  dbgProfilerNavigation.pn_ctOpen = 1;
  Write();
  EXPECT_STREQ(prfReportState.prs_strOutputFilter, "");
  // A filter that finds nothing leaves the whole tree.
  prfReportState.prs_strOutputFilter = "nowhere-in-this-tree";
  astr = Write();
  EXPECT_GE(LineOf(astr, "globals:"), 0);
  EXPECT_GE(LineOf(astr, "+OverlayLinesScope"), 0);
}

}  // namespace
