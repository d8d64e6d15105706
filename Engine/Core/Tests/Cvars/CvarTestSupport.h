/*
 * Declares a small set of console variables to the reflection system and returns them to known
 * values around each test. The inline globals hold the values, constexpr records describe them,
 * and DeclareOnce hands those records over a single time per process and then takes the default
 * copies. ResetState relies on these copies, so it calls DeclareOnce before anything else, and the
 * fixture calls ResetState on both sides of a test. The variables are shared by all test files of
 * the program, so a changed initial value or flag also changes what other tests expect.
 */
#pragma once
// Console variables of the console-variable tests, declared once per test
// program, and their fixture; CLogLines keeps the log lines a test produced.

#include "Engine/Base/Tests/TempFolder.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareProcess.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace cvt {

// pt_iHidden is flagged below as not saved or copied, so only the other two members show up in a
// settings file.
struct SCvtPoint {
  INDEX pt_iX = 1;
  FLOAT pt_fY = 2.0f;
  INDEX pt_iHidden = 3;
};

// The structure that hinted variables are synchronised with.
struct SCvtOptions {
  // The zeros here differ from the 11, 2.5 and 33 of the hinted globals, so a copy in either
  // direction can be seen.
  INDEX opt_iOptA = 0;
  FLOAT opt_fOptB = 0.0f;
  INDEX cvtOptC = 0;
};

// Based on INDEX, so a value takes the same storage as a plain INDEX variable.
enum ECvtMode : INDEX { CVTM_OFF = 0, CVTM_ON = 1 };

// Inline gives one object for the whole program, whichever test file uses it. The initial values
// become the defaults, and tests compare with them directly, such as 5 here and 1.5 below.
inline INDEX cvt_iCount = 5;
inline FLOAT cvt_fScale = 1.5f;
inline CString cvt_strName = "default";
inline CString cvt_strPassword = "";
inline BOOL cvt_bPlain = FALSE;
inline UBYTE cvt_ubSmall = 7;
inline SWORD cvt_swWord = -2;
inline INDEX cvt_iVersioned = 10;
inline INDEX cvt_iUnsaved = 0;
inline ECvtMode cvt_eMode = CVTM_OFF;
inline SCvtPoint cvt_ptPos;
inline INDEX cvt_ctChanges = 0;
// Described only by the separate late block, so it stays undeclared until a test processes that
// block.
inline INDEX cvtlate_iValue = 0;
inline CString cvt_strName2 = "second";
inline INDEX cvt_iProfile = 0;
inline FLOAT cvt_fSystem = 0.0f;
inline INDEX cvt_iOptA = 11;
inline FLOAT cvt_fOptB = 2.5f;
inline INDEX cvtOptC = 33;
inline CString cvt_strOptMissing = "";

// Counts its calls, so a test can tell whether and how often the hook ran. ResetState sets the
// counter back to 0.
inline void CvtOnChange(void) { cvt_ctChanges++; }
// Takes an argument and returns a value, unlike CvtOnChange. It is hinted on cvt_iUnsaved to
// provide a change hook of the wrong form.
inline INDEX CvtWrongShape(INDEX i) { return i; }

// Differs from CVT_CONSOLE only in MDGF_SAVED, the flag that decides whether a variable goes into
// the INI file.
inline constexpr ULONG CVT_SAVED = MDGF_CONSOLEVAR | MDGF_SAVED | MDGF_CONSOLEMARK;
inline constexpr ULONG CVT_CONSOLE = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK;

inline constexpr SDeclEnumEntry _adeeMode[] = {{CVTM_OFF, "CVTM_OFF", "Off"}, {CVTM_ON, "CVTM_ON", "On"}};
inline constexpr SDeclMember _admPoint[] = {
  MD_MEMBER(SCvtPoint, pt_iX, "INDEX").Display("Horizontal"),
  MD_MEMBER(SCvtPoint, pt_fY, "FLOAT"),
  MD_MEMBER(SCvtPoint, pt_iHidden, "INDEX").Flags(MDF_NOTSAVEDORCOPIED),
};
inline constexpr SDeclMember _admOptions[] = {
  MD_MEMBER(SCvtOptions, opt_iOptA, "INDEX"),
  MD_MEMBER(SCvtOptions, opt_fOptB, "FLOAT"),
  MD_MEMBER(SCvtOptions, cvtOptC, "INDEX"),
};
inline constexpr SDeclHint _adhProfile[] = {{"profileoption", ""}};
inline constexpr SDeclHint _adhSystem[] = {{"systemoption", ""}};
inline constexpr SDeclHint _adhOption[] = {{"cvtoption", ""}};
inline constexpr SDeclHint _adhBadOption[] = {{"cvtbadoption", ""}};
inline constexpr SDeclHint _adhVersion2[] = {{"version", "2"}};
// The hook is named by text, which must equal the name given to mdFunctionGlobal below, including
// "cvt::".
inline constexpr SDeclHint _adhOnChange[] = {{"onChange_func", "cvt::CvtOnChange"},
                                             {"onChange_message", "cvt changed"}};
inline constexpr SDeclArgument _adaWrongShape[] = {{"INDEX", "i"}};
inline constexpr SDeclHint _adhWrongShape[] = {{"onChange_func", "cvt::CvtWrongShape"}};

// Records refer to types and functions by text, so the compiler does not notice a misspelled name.
// Two variables share the alias "cvtname" while the other aliases are unique, and cvt_bPlain alone
// among the variables has no flags.
inline constexpr SDeclRecord _adrCvars[] = {
  mdEnum<ECvtMode>("ECvtMode", _adeeMode),
  mdStructType("SCvtPoint", (SLONG)sizeof(SCvtPoint)).Members(_admPoint),
  mdFunctionType<&CvtOnChange>(0, "", "CvtOnChange", "void"),
  mdFunctionGlobal<&CvtOnChange>("cvt::CvtOnChange", 0),
  mdFunctionType<&CvtWrongShape, _adaWrongShape>(1, "", "CvtWrongShape", "INDEX"),
  mdFunctionGlobal<&CvtWrongShape>("cvt::CvtWrongShape", 1),
  mdGlobal("cvt_iCount", &cvt_iCount, "INDEX").Alias("cvtcount").Flags(CVT_SAVED).Hints(_adhOnChange),
  mdGlobal("cvt_fScale", &cvt_fScale, "FLOAT").Flags(CVT_SAVED),
  mdGlobal("cvt_strName", &cvt_strName, "CString").Alias("cvtname").Flags(CVT_SAVED),
  mdGlobal("cvt_strPassword", &cvt_strPassword, "CString").Alias("cvtpass").Flags(CVT_SAVED | MDGF_SECRET),
  mdGlobal("cvt_bPlain", &cvt_bPlain, "BOOL").Alias("cvtplain"),
  mdGlobal("cvt_ubSmall", &cvt_ubSmall, "UBYTE").Flags(CVT_SAVED),
  mdGlobal("cvt_swWord", &cvt_swWord, "SWORD").Flags(CVT_SAVED),
  mdGlobal("cvt_iVersioned", &cvt_iVersioned, "INDEX").Flags(CVT_SAVED).Hints(_adhVersion2),
  mdGlobal("cvt_iUnsaved", &cvt_iUnsaved, "INDEX").Flags(CVT_CONSOLE).Hints(_adhWrongShape),
  mdGlobal("cvt_eMode", &cvt_eMode, "ECvtMode").Flags(CVT_SAVED),
  mdGlobal("cvt_ptPos", &cvt_ptPos, "SCvtPoint").Flags(CVT_SAVED),
  mdGlobal("cvt_strName2", &cvt_strName2, "CString").Alias("cvtname").Flags(CVT_CONSOLE),
  mdGlobal("cvt_iProfile", &cvt_iProfile, "INDEX").Flags(CVT_SAVED).Hints(_adhProfile),
  mdGlobal("cvt_fSystem", &cvt_fSystem, "FLOAT").Flags(CVT_CONSOLE).Hints(_adhSystem),
  mdStructType("SCvtOptions", (SLONG)sizeof(SCvtOptions)).Members(_admOptions),
  mdGlobal("cvt_iOptA", &cvt_iOptA, "INDEX").Flags(CVT_CONSOLE).Hints(_adhOption),
  mdGlobal("cvt_fOptB", &cvt_fOptB, "FLOAT").Flags(CVT_CONSOLE).Hints(_adhOption),
  mdGlobal("cvtOptC", &cvtOptC, "INDEX").Flags(CVT_CONSOLE).Hints(_adhOption),
  mdGlobal("cvt_strOptMissing", &cvt_strOptMissing, "CString").Flags(CVT_CONSOLE).Hints(_adhBadOption),
};
inline constexpr SDeclBlock _dbCvars{"CvarTests", "Cvars", _adrCvars};

// A variable of a module that is declared later in a test.
inline constexpr SDeclRecord _adrLate[] = {
  mdGlobal("cvtlate_iValue", &cvtlate_iValue, "INDEX").Flags(CVT_SAVED),
};
// DeclareOnce leaves this block out, so a test can load a value for cvtlate_iValue first and
// declare the variable afterwards.
inline constexpr SDeclBlock _dbLate{"CvarTests", "Late", _adrLate};

// The static flag of an inline function is shared by all test files, so the block is processed
// once however many fixtures run. The default copies come last: they need the declared records,
// and must be taken before a test changes a value.
inline void DeclareOnce(void) {
  static bool bDeclared = false;
  if (bDeclared) return;
  bDeclared = true;
  mdDeclareBuiltinTypes();
  mdProcessDeclarations(&_dbCvars);
  cvarTakeDefaultCopies();
}

// Back to the declared values, no assignments, no test folder.
inline void ResetState(void) {
  DeclareOnce();
  cvarClearAssignments();
  cvarRestoreDefaultValues();
  // This variable is not a console variable, so it is set by hand. The point below is rebuilt
  // whole, which also resets its hidden member.
  cvt_bPlain = FALSE;
  cvt_ptPos = SCvtPoint();
  // Cleared after the defaults are restored, so a hook call during that step would not count
  // towards the next test.
  cvt_ctChanges = 0;
  cvarSetStealthMode(FALSE);
}

// Tests start and end with the declared values.
class CCvarFixture : public ::testing::Test {
protected:
  void SetUp() override { ResetState(); }
  // Also runs when an ASSERT has ended the test early, so values left half changed do not reach
  // the next one.
  void TearDown() override { ResetState(); }
};


}  // namespace cvt
