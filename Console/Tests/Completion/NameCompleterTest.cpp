// The shell's name completer: global names and the member steps over a
// console variable of a structure type.

#include "Console/Completion/NameCompleter.h"
#include "Console/RCon/RConInputWrapper.h"
#include "Console/Tests/Completion/CompletionTestSupport.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// conCompleteForward and conCompleteBackward keep their place between calls without being handed
// an object for it. The reset on both sides keeps one test's walk from going on in the next.
class NameCompleter : public ::testing::Test {
protected:
  void SetUp(void) override {
    cmpt::DeclareOnce();
    conResetCompletion();
  }
  void TearDown(void) override { conResetCompletion(); }

  // ctSteps completions of the same typed text (as the input line asks for
  // them), each as "text|cursor"; iDirection > 0 forward.
  static std::vector<std::string> Walk(const char *strText, INDEX iCursor, INDEX ctSteps, INDEX iDirection) {
    std::vector<std::string> astr;
    for (INDEX i = 0; i < ctSteps; i++) {
      // A value no completion gives, so a cursor left unset shows up in the compared text.
      INDEX iNewCursor = -99;
      // Only the first call starts a new completion. Later ones pass the same typed text and move
      // on from the candidate reached before.
      const CString str = iDirection > 0 ? conCompleteForward(strText, iCursor, iNewCursor, i == 0)
                                         : conCompleteBackward(strText, iCursor, iNewCursor, i == 0);
      astr.push_back(std::string(str) + "|" + std::to_string(iNewCursor));
    }
    return astr;
  }
  static std::vector<std::string> Walk(const char *strText, INDEX ctSteps, INDEX iDirection) {
    return Walk(strText, (INDEX)strlen(strText), ctSteps, iDirection);
  }
  // Needs DeclareOnce to have run. The cast holds because CCmptBox is declared with mdStruct.
  static const CDataType_Struct &BoxType(void) {
    const CDataType *pdt = mdFindDataTypeByName("CCmptBox");
    EXPECT_NE(pdt, nullptr);
    return *static_cast<const CDataType_Struct *>(pdt);
  }
};

// The number of components is one more than the number of points, so a closing point gives an
// empty first component and an empty path gives a single empty one.
TEST_F(NameCompleter, SplitPathGivesTheComponentsLastFirst) {
  struct SCase {
    const char *strPath;
    std::vector<std::string> astrComponents;
  } acases[] = {
    {"a.b.c", {"c", "b", "a"}},
    {"cmpt_bxCrate.", {"", "cmpt_bxCrate"}},
    {"abc", {"abc"}},
    {"a..b", {"b", "", "a"}},
    {"", {""}},
  };
  for (const SCase &c : acases) {
    CStaticStackArray<CString> astr;
    // An entry left from earlier use must be gone after the split, not stand before the
    // components.
    astr.Push() = "stale";
    SplitPath(c.strPath, astr);
    std::vector<std::string> astrGot;
    for (INDEX i = 0; i < astr.Count(); i++) astrGot.push_back(astr[i].ConstData());
    EXPECT_EQ(astrGot, c.astrComponents) << c.strPath;
  }
}

TEST_F(NameCompleter, MemberStepsWalkMembersThenFunctionsAndStartOverAfterTheLast) {
  const CDataType_Struct &dts = BoxType();
  struct SStep {
    const char *strCandidate;
    INDEX ctCursorBack;
  };
  // The second value is how far the cursor goes back from the end of the candidate: 1 puts it
  // between the brackets of a function. An empty candidate marks the end of a round.
  const std::vector<SStep> asForward = {
    {"bx_iWidth", 0}, {"bx_iHeight", 0}, {"bx_fDepth", 0}, {"Clear()", 1}, {"Area()", 1}, {"Shrink()", 1},
    {"", 0}, {"bx_iWidth", 0},
  };
  // Not the forward order reversed: members still come before functions, and each group runs from
  // its last to its first.
  const std::vector<SStep> asBackward = {
    {"bx_fDepth", 0}, {"bx_iHeight", 0}, {"bx_iWidth", 0}, {"Shrink()", 1}, {"Area()", 1}, {"Clear()", 1},
    {"", 0}, {"bx_fDepth", 0},
  };
  for (INDEX iDirection : {1, -1}) {
    CNameCompleter nc;
    nc.Reset();
    const std::vector<SStep> &as = iDirection > 0 ? asForward : asBackward;
    for (size_t i = 0; i < as.size(); i++) {
      INDEX ctBack = -1;
      const CString str = iDirection > 0 ? NextMember(nc, dts, ctBack) : PreviousMember(nc, dts, ctBack);
      EXPECT_STREQ(str, as[i].strCandidate) << iDirection << " step " << i;
      EXPECT_EQ(ctBack, as[i].ctCursorBack) << iDirection << " step " << i;
      if (str.IsEmpty()) {
        // At the end of a round both positions are back at -1, which is why the eighth step gives
        // the first candidate again.
        EXPECT_TRUE(nc.nc_iMember == -1 && nc.nc_iFunction == -1);
      }
    }
  }
  // The typed prefix picks, case ignored.
  CNameCompleter nc;
  nc.Reset();
  // Two members begin with "bx_i", so the third step finds neither a member nor a function and
  // gives the empty text.
  nc.nc_strMemberPrefix = "BX_I";
  INDEX ctBack = 0;
  EXPECT_STREQ(NextMember(nc, dts, ctBack), "bx_iWidth");
  EXPECT_STREQ(NextMember(nc, dts, ctBack), "bx_iHeight");
  EXPECT_STREQ(NextMember(nc, dts, ctBack), "");
}

TEST_F(NameCompleter, CycleMemberWrapsBothWays) {
  const CDataType_Struct &dts = BoxType();
  CNameCompleter nc;
  nc.Reset();
  INDEX ctBack = 0;
  struct SCase {
    // The cycle counts members and functions as one row: 0 to 2 are the members, 3 to 5 the
    // functions. An index outside it wraps, and the wrapped value is stored back in nc_iCycle, so
    // the next step counts on from there.
    INDEX iCycle;
    const char *strCandidate;
    INDEX iStored;
  } acases[] = {
    {0, "bx_iWidth", 0}, {2, "bx_fDepth", 2}, {3, "Clear()", 3}, {5, "Shrink()", 5},
    {6, "bx_iWidth", 0},   // above the end: the first
    {-1, "Shrink()", 5},   // below 0: the last
  };
  for (const SCase &c : acases) {
    nc.nc_iCycle = c.iCycle;
    EXPECT_STREQ(CycleMember(nc, dts, ctBack), c.strCandidate) << c.iCycle;
    EXPECT_EQ(nc.nc_iCycle, c.iStored) << c.iCycle;
    EXPECT_EQ(ctBack, strchr(c.strCandidate, '(') != nullptr ? 1 : 0) << c.iCycle;
  }
}

TEST_F(NameCompleter, TabCompletesMembersOfAStructureVariable) {
  // A typed member prefix: the members that begin with it, then the typed
  // text again, then the first again.
  EXPECT_EQ(Walk("cmpt_bxCrate.bx_i = 5", 17, 4, 1),
            (std::vector<std::string>{"cmpt_bxCrate.bx_iWidth = 5|22", "cmpt_bxCrate.bx_iHeight = 5|23",
                                      "cmpt_bxCrate.bx_i = 5|17", "cmpt_bxCrate.bx_iWidth = 5|22"}));
  // The first step backward takes the last match. Its cursor is 13 for "cmpt_bxCrate." plus 10 for
  // "bx_iHeight", which is 23.
  EXPECT_EQ(Walk("cmpt_bxCrate.bx_i", 2, -1),
            (std::vector<std::string>{"cmpt_bxCrate.bx_iHeight|23", "cmpt_bxCrate.bx_iWidth|22"}));
  // A function member: "()" and the cursor between the brackets; by alias.
  EXPECT_EQ(Walk("cmptcrate.sh", 1, 1), (std::vector<std::string>{"cmptcrate.Shrink()|17"}));
  // Nothing after the point: every member and function, wrapping.
  EXPECT_EQ(Walk("cmpt_bxCrate.", 7, 1),
            (std::vector<std::string>{"cmpt_bxCrate.bx_iWidth|22", "cmpt_bxCrate.bx_iHeight|23",
                                      "cmpt_bxCrate.bx_fDepth|22", "cmpt_bxCrate.Clear()|19",
                                      "cmpt_bxCrate.Area()|18", "cmpt_bxCrate.Shrink()|20",
                                      "cmpt_bxCrate.bx_iWidth|22"}));
  // With nothing typed after the point, backward starts at the last function, as -1 does in
  // CycleMember, while PreviousMember would start at the last member. The cursor is 13 + 8 - 1 =
  // 20.
  EXPECT_EQ(Walk("cmpt_bxCrate.", 1, -1), (std::vector<std::string>{"cmpt_bxCrate.Shrink()|20"}));
  // A deeper path resolves member by member.
  EXPECT_EQ(Walk("cmpt_shShelf.sh_bxTop.", 1, 1), (std::vector<std::string>{"cmpt_shShelf.sh_bxTop.bx_iWidth|31"}));
  EXPECT_EQ(Walk("cmpt_shShelf.", 2, 1),
            (std::vector<std::string>{"cmpt_shShelf.sh_bxTop|21", "cmpt_shShelf.sh_ctBoxes|23"}));
}

TEST_F(NameCompleter, PathsWithoutACandidateStayAsTyped) {
  // The first path goes two steps deep and has a member prefix typed; it stays as it is, though
  // the same path ending in its point completes. The others fail on an unknown name, a variable
  // without members, one not for the console, an empty first component or a prefix nothing
  // matches.
  for (const char *str : {"cmpt_shShelf.sh_bxTop.bx_i", "cmpt_shShelf.nothing.", "cmpt_iAlpha.", "cmpt_iHidden.",
                          "nothing.x", ".bx_i", "cmpt_bxCrate.zz"}) {
    // Two steps are asked for, so the typed text must also survive a repeated call, with the
    // cursor at its end both times.
    EXPECT_EQ(Walk(str, 2, 1), (std::vector<std::string>(2, std::string(str) + "|" + std::to_string(strlen(str)))))
      << str;
  }
}

TEST_F(NameCompleter, AGlobalFunctionGetsItsCursorBetweenTheBrackets) {
  // "cmptRun()" is 9 characters long, and one back from its end is 8.
  EXPECT_EQ(Walk("cmptRu", 1, 1), (std::vector<std::string>{"cmptRun()|8"}));
  // An alias completes as the alias, not as cmpt_bxCrate. The text after the cursor is kept, and
  // the cursor lands at 4 + 9 = 13.
  EXPECT_EQ(Walk("x = cmptcra + 1", 11, 1, 1), (std::vector<std::string>{"x = cmptcrate + 1|13"}));
}

TEST_F(NameCompleter, TwoInputLinesWalkTheirOwnCandidates) {
  CRConInputWrapper rciwA, rciwB;
  rciwA.SetString("cmpt_bxCrate.");
  rciwB.SetString("cmpt_iAl");
  const auto fLine = [](const CRConInputWrapper &rciw) {
    return std::string(rciw.GetString()) + "|" + std::to_string(rciw.GetCursor());
  };
  // The calls alternate on purpose. If the two lines shared one completion state, each call would
  // disturb the other's walk, and the second step of line A would not reach bx_iHeight.
  rciwA.AutoComplete(1);
  rciwB.AutoComplete(1);
  rciwA.AutoComplete(1);
  rciwB.AutoComplete(1);
  EXPECT_EQ(fLine(rciwA), "cmpt_bxCrate.bx_iHeight|23");
  EXPECT_EQ(fLine(rciwB), "cmpt_iAlpha|11");
  // A change of direction goes on from the current candidate: one back from bx_iHeight is
  // bx_iWidth.
  rciwA.AutoComplete(-1);
  EXPECT_EQ(fLine(rciwA), "cmpt_bxCrate.bx_iWidth|22");
}

}  // namespace
