// The profile output filter: the display's selection sets and clears it,
// and the search walks the tree in its order ignoring case (where the
// profile's lines start: Debug/Tests/Stats/ProfileOverlayLinesTest.cpp).

#include "Engine/Core/Profiler/ProfileFilter.h"
#include "Engine/Core/Profiler/ProfileReport.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>

namespace {

// The report state is put back afterwards; the nodes, which live for the
// program, have names no other test uses.
class ProfileFilter : public testing::Test {
protected:
  SProfileReportState pf_prsSaved;
  CProfileTimer *pf_pptTop = nullptr, *pf_pptA = nullptr, *pf_pptDeep = nullptr, *pf_pptDup = nullptr;
  void SetUp() override {
    pf_prsSaved = prfReportState;
    pf_pptTop = prfGetChildNode(prfGetRootNode(), IDENT("FilterTestTop"));
    pf_pptA = prfGetChildNode(pf_pptTop, IDENT("ZqA"));
    pf_pptDeep = prfGetChildNode(pf_pptA, IDENT("ZqDeep"));
    pf_pptDup = prfGetChildNode(pf_pptTop, IDENT("ZqDup"));
  }
  void TearDown() override { prfReportState = pf_prsSaved; }
  CProfileTimer *Find(CProfileTimer *ppt, const char *strFilter) {
    prfReportState.prs_strOutputFilter = strFilter;
    return prfFindNodeByFilter(ppt);
  }
};

}  // namespace

TEST_F(ProfileFilter, SearchTakesTheNodeThenItsChildrenThenItsSiblings) {
  EXPECT_EQ(Find(pf_pptTop, "filtertesttop"), pf_pptTop);
  // Both hold "zqd": the child's subtree comes before the sibling.
  EXPECT_EQ(Find(pf_pptTop, "ZQD"), pf_pptDeep);
  EXPECT_EQ(Find(pf_pptTop, "zqdup"), pf_pptDup);
  // From a node, its next siblings are searched too, but not its parent.
  EXPECT_EQ(Find(pf_pptA, "zQdUp"), pf_pptDup);
  EXPECT_EQ(Find(pf_pptA, "FilterTestTop"), nullptr);
  EXPECT_EQ(Find(pf_pptDup, "ZqDeep"), nullptr);
  EXPECT_EQ(Find(prfGetRootNode(), "zqDEEP"), pf_pptDeep);
  EXPECT_EQ(Find(prfGetRootNode(), "nowhere-in-this-tree"), nullptr);
  EXPECT_EQ(Find(nullptr, "ZqA"), nullptr);
}

TEST_F(ProfileFilter, SelectingALineSetsTheFilterAndSelectingItAgainClearsIt) {
  CLogLines ll(LL_INFO);
  prfReportState.prs_strOutputFilter.Clear();
  prfSelectProfileOutputFilter("ZqA", "FilterTestTop/ZqA");
  EXPECT_STREQ(prfReportState.prs_strOutputFilter, "ZqA");
  EXPECT_EQ(ll.Count(LL_INFO, "Profile output filter set to \"FilterTestTop/ZqA\"\n"), 1);
  prfSelectProfileOutputFilter("ZqDup", "FilterTestTop/ZqDup");
  EXPECT_STREQ(prfReportState.prs_strOutputFilter, "ZqDup");
  // The same name (texts compare ignoring ASCII case) clears it, and the
  // clearing names the line too.
  prfSelectProfileOutputFilter("zqdup", "FilterTestTop/ZqDup");
  EXPECT_STREQ(prfReportState.prs_strOutputFilter, "");
  EXPECT_EQ(ll.Count(LL_INFO, "Profile output filter set to"), 3);
}
