// Pending assignments from the command line and files: priorities, late
// declarations, versions, members and the conversion of value texts.

#include "Engine/Core/Tests/Cvars/CvarTestSupport.h"
#include "Engine/Core/Startup/CommandLine.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Base/Memory/Ptr.h"

using namespace cvt;

namespace {

class CvarAssignment : public CCvarFixture {};

TEST_F(CvarAssignment, PrioritiesDecideWhichValueStays) {
  struct SStep {
    SLONG slPriority;
    const char *strValue;
    const char *strName = "cvt_iCount";
  };
  const struct {
    const char *strCase;
    std::vector<SStep> aSteps;
    BOOL bApplyEach;  // apply after each step, as reading files does
    INDEX iExpected;
  } _aCases[] = {
    {"file after command line is dropped", {{1000, "1"}, {100, "2"}}, TRUE, 1},
    {"later file replaces earlier file", {{100, "2"}, {100, "3"}}, TRUE, 3},
    {"command line after file wins", {{100, "2"}, {1000, "1"}}, TRUE, 1},
    {"second command line replaces first", {{1000, "1"}, {1000, "4"}}, TRUE, 4},
    {"queued together, applied in order", {{1000, "1"}, {100, "2"}}, FALSE, 1},
    {"queued together, file then command line", {{100, "2"}, {1000, "6"}}, FALSE, 6},
    // The priority belongs to the variable, whichever name or alias set it.
    {"alias on command line, name in file", {{1000, "55", "cvtcount"}, {100, "77"}}, TRUE, 55},
    {"name on command line, alias in file", {{1000, "55"}, {100, "77", "cvtcount"}}, TRUE, 55},
    {"alias queued with name, file last", {{1000, "55", "cvtcount"}, {100, "77"}}, FALSE, 55},
    {"file by alias replaced by file by name", {{100, "3", "cvtcount"}, {100, "8"}}, TRUE, 8},
  };
  for (const auto &c : _aCases) {
    ResetState();
    for (const SStep &s : c.aSteps) {
      cvarQueueAssignment(s.slPriority, s.strName, s.strValue, s.slPriority == 1000 ? -1 : 0);
      if (c.bApplyEach) cvarApplyPendingAssignments();
    }
    cvarApplyPendingAssignments();
    EXPECT_EQ(cvt_iCount, c.iExpected) << c.strCase;
    EXPECT_EQ(cvarGetPendingAssignments().Count(), 0) << c.strCase;
    EXPECT_EQ(cvarGetAppliedAssignments().Count(), 1) << c.strCase;
  }
}

TEST_F(CvarAssignment, CommandLinePairs) {
  CCommandLine cl;
  cl.Split("+cvtname Demo -x +cvtcount 7 ignored +cvtplain 1 + orphan +cvt_strName2");
  cvt_strName2 = "before";
  CLogLines ll;
  cvarQueueCommandLine(cl);
  cvarApplyPendingAssignments();

  EXPECT_STREQ(cvt_strName, "Demo");     // "cvtname" is the first record's alias
  EXPECT_EQ(cvt_iCount, 7);
  EXPECT_STREQ(cvt_strName2, "");        // a trailing "+name" assigns the empty text
  EXPECT_EQ(cvt_bPlain, FALSE);          // plain globals are not assigned ...
  EXPECT_EQ(ll.Count(LL_TRACE, "Cannot assign value to cvar cvtplain. The variable is not declared.\n"), 1);
  // ... and "+" alone names nothing and stays pending.
  ASSERT_EQ(cvarGetPendingAssignments().Count(), 1);
  EXPECT_TRUE(cvarGetPendingAssignments()[0].ca_idName.IsEmpty());
  EXPECT_STREQ(cvarGetPendingAssignments()[0].ca_strValue, "orphan");
  EXPECT_EQ(cvarGetPendingAssignments()[0].ca_slPriority, CVAR_PRIORITY_COMMANDLINE);
  EXPECT_EQ(cvarGetPendingAssignments()[0].ca_slVersion, CVAR_VERSION_ANY);
}

TEST_F(CvarAssignment, PendingUntilTheVariableIsDeclared) {
  // Declared once per program; the test runs once.
  static bool bRan = false;
  if (bRan) GTEST_SKIP() << "the late block is declared once per program";
  bRan = true;

  cvarQueueAssignment(CVAR_PRIORITY_COMMANDLINE, "cvtlate_iValue", "42", CVAR_VERSION_ANY);
  cvarApplyPendingAssignments();
  EXPECT_FALSE(cvarExists("cvtlate_iValue"));
  ASSERT_EQ(cvarGetPendingAssignments().Count(), 1);

  mdProcessDeclarations(&_dbLate);
  // A file read after the command line must not undo it.
  cvarQueueAssignment(CVAR_PRIORITY_FILE, "cvtlate_iValue", "5", 0);
  cvarApplyPendingAssignments();
  EXPECT_EQ(cvtlate_iValue, 42);
  EXPECT_EQ(cvarGetPendingAssignments().Count(), 0);

  // The default is what the program declared, not what was assigned.
  CString strCurrent, strDefault;
  ASSERT_TRUE(cvarGetValues("cvtlate_iValue", strCurrent, strDefault));
  EXPECT_STREQ(strCurrent, "42");
  EXPECT_STREQ(strDefault, "0");
  cvtlate_iValue = 0;
}

TEST_F(CvarAssignment, VersionsOfFileValues) {
  CLogLines ll;
  cvarQueueAssignment(CVAR_PRIORITY_FILE, "cvt_iVersioned", "20", 0);
  cvarApplyPendingAssignments();
  EXPECT_EQ(cvt_iVersioned, 10);
  EXPECT_EQ(ll.Count(LL_LOG, "Skipped assigning to cvt_iVersioned because the saved version (0) is different than the current version (2).\n"), 1);
  // Refused, yet applied for the priority rule.
  EXPECT_EQ(cvarGetAppliedAssignments().Count(), 1);

  cvarQueueAssignment(CVAR_PRIORITY_FILE, "cvt_iVersioned", "21", 2);
  cvarApplyPendingAssignments();
  EXPECT_EQ(cvt_iVersioned, 21);

  cvarQueueAssignment(CVAR_PRIORITY_COMMANDLINE, "cvt_iVersioned", "22", CVAR_VERSION_ANY);
  cvarApplyPendingAssignments();
  EXPECT_EQ(cvt_iVersioned, 22);

  // A variable without a version takes only unversioned lines.
  cvarQueueAssignment(CVAR_PRIORITY_FILE, "cvt_iCount", "8", 3);
  cvarApplyPendingAssignments();
  EXPECT_EQ(cvt_iCount, 5);
}

TEST_F(CvarAssignment, Members) {
  CLogLines ll;
  cvarQueueAssignment(CVAR_PRIORITY_FILE, "cvt_ptPos.Horizontal", "9", 0);
  cvarQueueAssignment(CVAR_PRIORITY_FILE, "cvt_ptPos.pt_fY", "0.25", 0);
  cvarApplyPendingAssignments();
  EXPECT_EQ(cvt_ptPos.pt_iX, 9);
  EXPECT_EQ(cvt_ptPos.pt_fY, 0.25f);

  cvarAssignMember("cvt_ptPos.pt_iNope", "1", 0);
  EXPECT_EQ(ll.Count(LL_ERROR, "Attempted assignment to an unknown struct member(cvt_ptPos.pt_iNope).\n"), 1);
  const size_t ctLines = ll.Lines().size();
  cvarAssignMember("cvt_nope.pt_iX", "1", 0);
  cvarAssignMember("cvtplain.pt_iX", "1", 0);
  EXPECT_EQ(ll.Lines().size(), ctLines);  // unknown variables are silent
}

TEST_F(CvarAssignment, TypedConversion) {
  CDataType *pdtINDEX = mdFindDataTypeByName("INDEX");
  CDataType *pdtUBYTE = mdFindDataTypeByName("UBYTE");
  CDataType *pdtSWORD = mdFindDataTypeByName("SWORD");
  CDataType *pdtFLOAT = mdFindDataTypeByName("FLOAT");
  CDataType *pdtString = mdFindDataTypeByName("CString");
  ASSERT_TRUE(pdtINDEX && pdtUBYTE && pdtSWORD && pdtFLOAT && pdtString);

  const struct {
    const char *strValue;
    BOOL bStored;
    INDEX iExpected;
  } _aIntegers[] = {
    {"12", TRUE, 12}, {" 12 ", TRUE, 12}, {"-3", TRUE, -3}, {"1.9", TRUE, 1},
    {"\"7\"", FALSE, 99},  // quoted: not a number, left as it was
    {"abc", FALSE, 99}, {"12abc", FALSE, 99}, {"", FALSE, 99},
  };
  for (const auto &c : _aIntegers) {
    INDEX i = 99;
    EXPECT_EQ(cvarAssignTyped(c.strValue, pdtINDEX, &i), c.bStored) << c.strValue;
    EXPECT_EQ(i, c.iExpected) << c.strValue;
  }

  // Small integers take their own range (an unsigned one also the signed
  // form files hold) and refuse the rest instead of keeping the low bits.
  const struct {
    const char *strType;
    const char *strValue;
    BOOL bStored;
    SLONG slExpected;
  } _aSmall[] = {
    {"UBYTE", "-56", TRUE, 200}, {"UBYTE", "255", TRUE, 255}, {"UBYTE", "300", FALSE, 9},
    {"UBYTE", "-129", FALSE, 9}, {"SBYTE", "-128", TRUE, -128}, {"SBYTE", "200", FALSE, 9},
    {"UWORD", "65535", TRUE, 65535}, {"UWORD", "65536", FALSE, 9}, {"SWORD", "-32768", TRUE, -32768},
    {"SWORD", "70000", FALSE, 9},
  };
  for (const auto &c : _aSmall) {
    CDataType *pdt = mdFindDataTypeByName(c.strType);
    ASSERT_NE(pdt, nullptr) << c.strType;
    UBYTE aub[2] = {9, 0};
    EXPECT_EQ(cvarAssignTyped(c.strValue, pdt, aub), c.bStored) << c.strType << " " << c.strValue;
    const SLONG slStored = pdt->dt_slSize == 1 ? (strcmp(c.strType, "SBYTE") == 0 ? (SLONG)(SBYTE)aub[0] : aub[0])
                                               : (strcmp(c.strType, "SWORD") == 0 ? (SLONG)*(SWORD *)aub
                                                                                   : (SLONG)*(UWORD *)aub);
    EXPECT_EQ(slStored, c.slExpected) << c.strType << " " << c.strValue;
  }
  {
    // By name, the refusal is reported; the variable keeps its value.
    CLogLines llRange;
    cvarAssign("cvt_ubSmall", "300", CVAR_VERSION_ANY);
    EXPECT_EQ(cvt_ubSmall, 7);
    EXPECT_EQ(llRange.Count(LL_WARNING, "Cannot assign to cvt_ubSmall: the value is outside -128..255.\n"), 1);
  }
  FLOAT f = 1.0f;
  EXPECT_TRUE(cvarAssignTyped("0.5", pdtFLOAT, &f));
  EXPECT_EQ(f, 0.5f);
  EXPECT_FALSE(cvarAssignTyped("fast", pdtFLOAT, &f));
  EXPECT_EQ(f, 0.5f);

  CString str;
  EXPECT_TRUE(cvarAssignTyped("\"a \"quoted\" text\"", pdtString, &str));
  EXPECT_STREQ(str, "a \"quoted\" text");
  EXPECT_TRUE(cvarAssignTyped("plain", pdtString, &str));
  EXPECT_STREQ(str, "plain");

  CLogLines ll;
  SCvtPoint pt;
  EXPECT_FALSE(cvarAssignTyped("1", mdFindDataTypeByName("SCvtPoint"), &pt));
  EXPECT_EQ(ll.Count(LL_ERROR, "Attempted assignment to an unsupported type (SCvtPoint).\n"), 1);
}

// A smart pointer of the tests' own, declared once.
class CCvtShared : public CSmartObject {
public:
  BOOL *cs_pbReleased = nullptr;
  void OnLastReferenceReleased(void) override { *cs_pbReleased = TRUE; }
  CDataType *mdGetDataType(void) const override { return nullptr; }
};
constexpr SDeclRecord _adrSmartPointer[] = {mdSmartPointerType(0, "Ptr<CSmartObject>", "CSmartObject")};
constexpr SDeclBlock _dbSmartPointer{"CvarTests", "SmartPointer", _adrSmartPointer};

TEST_F(CvarAssignment, SmartPointerClearsOrRefusesAFileName) {
  mdProcessDeclarations(&_dbSmartPointer);
  CDataType *pdtPtr = mdFindDataTypeByName("Ptr<CSmartObject>");
  ASSERT_NE(pdtPtr, nullptr);
  BOOL bReleased = FALSE;
  CCvtShared cs;
  cs.cs_pbReleased = &bReleased;
  Ptr<CSmartObject> p = &cs;

  CLogLines ll;
  // A file name becomes a resource only for a pointer to a resource class:
  // refused aloud, the pointer kept.
  EXPECT_FALSE(cvarAssignTyped("\"Textures/Wall.tex\"", pdtPtr, &p));
  EXPECT_EQ(p.Get(), &cs);
  EXPECT_EQ(ll.Count(LL_ERROR, "Cannot assign resource Textures/Wall.tex: CSmartObject is not a resource class.\n"), 1);
  // The empty text is the null pointer, letting the object go.
  EXPECT_TRUE(cvarAssignTyped("\"\"", pdtPtr, &p));
  EXPECT_EQ(p.Get(), nullptr);
  EXPECT_TRUE(bReleased);
}

TEST_F(CvarAssignment, NonNumericValueWarnsByName) {
  CLogLines ll;
  cvarQueueAssignment(CVAR_PRIORITY_FILE, "cvt_iCount", "\"x\"", 0);
  cvarQueueAssignment(CVAR_PRIORITY_FILE, "cvt_eMode", "1", 0);
  cvarApplyPendingAssignments();
  EXPECT_EQ(cvt_iCount, 5);
  EXPECT_EQ(ll.Count(LL_WARNING, "Cannot assign to cvt_iCount: the value is not a number.\n"), 1);
  EXPECT_EQ(cvt_eMode, CVTM_ON);  // enumerations take numbers
}

}  // namespace
