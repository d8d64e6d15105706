// Lookups, values as text, differences, hints, change handlers and secrets
// of console variables.

#include "Engine/Core/Tests/Cvars/CvarTestSupport.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <cctype>
#include <string>

using namespace cvt;

namespace {

// Adds nothing to its base and only names the suite; the test after the second include further
// down uses it too.
class ConsoleVariable : public CCvarFixture {};

TEST_F(ConsoleVariable, ExistsByNameAliasAndMember) {
  const struct {
    const char *strName;
    BOOL bExists;
  } _aCases[] = {
    {"cvt_iCount", TRUE},
    {"cvtcount", TRUE},                 // an alias
    {"cvt_bPlain", TRUE},               // a plain global is seen too
    {"CVT_ICOUNT", FALSE},              // names are case-sensitive
    {".cvt_iCount", FALSE},             // a leading point: the whole text is the name
    {"cvt_ptPos.pt_iX", TRUE},
    {"cvt_ptPos.Horizontal", TRUE},     // a member's display name
    {"cvt_ptPos.pt_iNope", FALSE},
    {"cvt_ptPos.", FALSE},
    {"cvt_ptPos.pt_iX.more", FALSE},    // split at the last point
    {"cvt_iCount.pt_iX", FALSE},        // not a structure
    {"cvtplain.x", FALSE},              // a plain global has no members to assign
    {"", FALSE},
  };
  for (const auto &c : _aCases) EXPECT_EQ(cvarExists(c.strName), c.bExists) << c.strName;
  // Null is answered like the empty name, with FALSE.
  EXPECT_FALSE(cvarExists(nullptr));
}

TEST_F(ConsoleVariable, AliasFindsTheFirstDeclared) {
  const CDeclaredGlobal *pdg = mdFindGlobalByAlias("cvtname");
  ASSERT_NE(pdg, nullptr);
  EXPECT_STREQ(pdg->dg_idName.GetName(), "cvt_strName");
  EXPECT_EQ(mdFindGlobalByAlias(""), nullptr);
  EXPECT_EQ(mdFindGlobalByAlias(nullptr), nullptr);
  // Comparing addresses shows that the record points at the variable itself and not at a copy.
  EXPECT_EQ(cvarFindGlobal("cvt_strName2")->dg_pvAddress, (void *)&cvt_strName2);
}

TEST_F(ConsoleVariable, VersionHint) {
  EXPECT_EQ(cvarGetVersion(mdFindGlobal("cvt_iVersioned")), 2);
  // No version hint and a null record both give 0, the number cvarParseLine also gives a line
  // without a version, so unversioned lines match unversioned variables.
  EXPECT_EQ(cvarGetVersion(mdFindGlobal("cvt_iCount")), 0);
  EXPECT_EQ(cvarGetVersion(nullptr), 0);
}

TEST_F(ConsoleVariable, GetValuesByNameIgnoringCaseNotByAlias) {
  CString strCurrent, strDefault;
  cvt_strName = "changed";
  // This lookup ignores case but knows no aliases; cvarExists is the reverse, refusing
  // "CVT_ICOUNT" and accepting "cvtcount". A name that works in one may fail in the other.
  ASSERT_TRUE(cvarGetValues("CVT_STRNAME", strCurrent, strDefault));
  EXPECT_STREQ(strCurrent, "changed");
  EXPECT_STREQ(strDefault, "default");

  CLogLines ll;
  EXPECT_FALSE(cvarGetValues("cvtname", strCurrent, strDefault));
  EXPECT_EQ(ll.Count(LL_TRACE, "Cannot get values for cvar cvtname. The variable is not declared.\n"), 1);
  // An enumeration reads as its number, as an assignment takes it.
  cvt_eMode = CVTM_ON;
  ASSERT_TRUE(cvarGetValues("cvt_eMode", strCurrent, strDefault));
  EXPECT_STREQ(strCurrent, "1");
  EXPECT_STREQ(strDefault, "0");
  // A structure has no text form: both texts empty.
  strCurrent = "x";
  EXPECT_FALSE(cvarGetValues("cvt_ptPos", strCurrent, strDefault));
  EXPECT_STREQ(strCurrent, "");
}

TEST_F(ConsoleVariable, FindDeclaredIgnoresCaseAndPassesOverOtherGlobals) {
  const struct {
    const char *strName;
    const char *strFound;  // null: none
  } _aCases[] = {
    {"CVT_ICOUNT", "cvt_iCount"},
    {"cvt_icount", "cvt_iCount"},
    {"cvtcount", nullptr},           // an alias is no name
    {"cvt_bPlain", nullptr},         // declared, but no console variable
    {"cvt::CvtOnChange", nullptr},   // a function
    {"cvt_iCoun", nullptr},
    {"", nullptr},
  };
  for (const auto &c : _aCases) {
    const CDeclaredGlobal *pdg = cvarFindDeclared(c.strName);
    if (c.strFound == nullptr) {
      EXPECT_EQ(pdg, nullptr) << c.strName;
    } else {
      // An ASSERT, because the next line reads through the pointer.
      ASSERT_NE(pdg, nullptr) << c.strName;
      EXPECT_STREQ(pdg->dg_idName.GetName(), c.strFound);
    }
  }
  EXPECT_EQ(cvarFindDeclared(nullptr), nullptr);
  // What the index answers is what a walk over the list in order finds.
  const CStaticStackArray<CDeclaredGlobal *> &apdg = GetDeclaredGlobals();
  // Looks up every declared global, functions and plain globals included. For those the walk
  // usually ends at null, and the index has to agree.
  for (INDEX i = 0; i < apdg.Count(); i++) {
    // Upper case makes the lookup depend on ignoring case; with the declared spelling, a
    // case-sensitive index would pass as well.
    std::string strUpper = apdg[i]->dg_idName.GetName();
    // toupper is undefined for negative values, which a plain char may hold, hence the cast.
    for (char &ch : strUpper) ch = (char)toupper((unsigned char)ch);
    const CDeclaredGlobal *pdgWalk = nullptr;
    // Stops at the first match, so if two names differ only in case, the earlier one in the list
    // is the right answer.
    for (INDEX j = 0; j < apdg.Count() && pdgWalk == nullptr; j++) {
      if (cvarIsConsoleVariable(apdg[j]) && strCompareNoCase(apdg[j]->dg_idName.GetName(), strUpper.c_str()) == 0) {
        pdgWalk = apdg[j];
      }
    }
    EXPECT_EQ(cvarFindDeclared(strUpper.c_str()), pdgWalk) << strUpper;
  }
}

TEST_F(ConsoleVariable, FindDeclaredSeesAVariableDeclaredAfterAnEarlierLookup) {
  // Has to come before the declaration: it makes the lookup run once without this name, so an
  // index that was never refreshed would go on answering null below. The name must not be declared
  // anywhere else.
  EXPECT_EQ(cvarFindDeclared("CVTFIND_IVALUE"), nullptr);
  // Static because the declared record keeps this address after the test returns, and because a
  // constexpr record can hold only the address of a static object.
  static INDEX cvtfind_iValue = 3;
  static constexpr SDeclRecord _adrFind[] = {
    mdGlobal("cvtfind_iValue", &cvtfind_iValue, "INDEX").Flags(CVT_CONSOLE),
  };
  static constexpr SDeclBlock _dbFind{"CvarTests", "Find", _adrFind};
  mdProcessDeclarations(&_dbFind);
  const CDeclaredGlobal *pdg = cvarFindDeclared("CVTFIND_IVALUE");
  ASSERT_NE(pdg, nullptr);
  EXPECT_EQ(pdg->dg_pvAddress, (void *)&cvtfind_iValue);
}

TEST_F(ConsoleVariable, FormatValuesByType) {
  cvt_strName = "changed";
  // Reads as "A" and not as 65. Saved files differ: there a byte is written as a signed number.
  cvt_ubSmall = 'A';
  cvt_swWord = -300;
  cvt_eMode = CVTM_ON;
  cvt_fScale = 0.25f;
  const struct {
    const char *strName;
    BOOL bFormats;
    const char *strCurrent, *strDefault;
  } _aCases[] = {
    {"cvt_strName", TRUE, "changed", "default"},
    {"cvt_ubSmall", TRUE, "A", "\x07"},  // a byte is the character of its code
    {"cvt_swWord", TRUE, "-300", "-2"},
    {"cvt_eMode", TRUE, "1", "0"},
    {"cvt_fScale", TRUE, "0.25", "1.5"},
    {"cvt_iCount", TRUE, "5", "5"},
    {"cvt_ptPos", FALSE, "before", "before"},  // a structure: false, texts untouched
  };
  for (const auto &c : _aCases) {
    // The starting text tells an output left alone from one that was emptied.
    CString strCurrent = "before", strDefault = "before";
    EXPECT_EQ(cvarFormatValues(cvarFindDeclared(c.strName), strCurrent, strDefault), c.bFormats) << c.strName;
    EXPECT_STREQ(strCurrent, c.strCurrent) << c.strName;
    EXPECT_STREQ(strDefault, c.strDefault) << c.strName;
  }
  CString strCurrent = "before", strDefault;
  EXPECT_FALSE(cvarFormatValues(nullptr, strCurrent, strDefault));
  EXPECT_STREQ(strCurrent, "before");
  // Numbers read exactly as the formatter's "%1" writes them.
  for (const FLOAT f : {0.0f, -0.001f, 3.14159265f, 1e10f, 1.5e-7f, 123456.7f, -1e30f}) {
    cvt_fScale = f;
    ASSERT_TRUE(cvarFormatValues(cvarFindDeclared("cvt_fScale"), strCurrent, strDefault));
    EXPECT_STREQ(strCurrent, CString::PrintF("%1", f)) << f;
  }
  // The smallest INDEX is built by subtraction, since 2147483648 doesn't fit an int: the literal
  // would get a wider type, and the elements of the list must all have the same one.
  for (const INDEX i : {0, -1, 2147483647, (INDEX)-2147483647 - 1}) {
    cvt_iCount = i;
    ASSERT_TRUE(cvarFormatValues(cvarFindDeclared("cvt_iCount"), strCurrent, strDefault));
    EXPECT_STREQ(strCurrent, CString::PrintF("%1", i)) << i;
  }
  cvt_swWord = -32768;
  ASSERT_TRUE(cvarFormatValues(cvarFindDeclared("cvt_swWord"), strCurrent, strDefault));
  EXPECT_STREQ(strCurrent, "-32768");
}

TEST_F(ConsoleVariable, SecretsAreMaskedAndKnownByName) {
  cvt_strPassword = "hunter2";
  CString strCurrent, strDefault;
  ASSERT_TRUE(cvarGetValues("cvt_strPassword", strCurrent, strDefault));
  EXPECT_STREQ(strCurrent, CVAR_SECRET_MASK);
  // The empty default comes back as empty text, not as the mask.
  EXPECT_STREQ(strDefault, "");

  // A name counts as secret if it is known beforehand, if its variable carries the flag, or if it
  // is the alias of such a variable. "RCONPASS" shows that case doesn't matter.
  const struct {
    const char *strName;
    BOOL bSecret;
  } _aCases[] = {
    {"rcts_strAdminPassword", TRUE},  // known before anything is declared
    {"rconpass", TRUE},
    {"RCONPASS", TRUE},
    {"cvt_strPassword", TRUE},        // by its flag
    {"cvtpass", TRUE},                // by the alias of a flagged record
    {"cvt_strName", FALSE},
    {"cvtname", FALSE},
    {"", FALSE},
  };
  for (const auto &c : _aCases) EXPECT_EQ(cvarIsSecretName(c.strName), c.bSecret) << c.strName;
  EXPECT_FALSE(cvarIsSecretName(nullptr));
}

TEST_F(ConsoleVariable, PrintDiffsListsChangedVariablesOnly) {
  // With the values at their defaults no cvt_ variable may be listed, so the lines found later
  // come from the changes made below.
  CLogLines llBefore;
  cvarPrintDiffs();
  EXPECT_FALSE(llBefore.HasSubstring("cvt_"));

  // Four variables change but two are listed: the secret is left out altogether, not shown masked,
  // and so is the enumeration.
  cvt_iCount = 9;
  cvt_strName = "x";
  cvt_strPassword = "hunter2";
  cvt_eMode = CVTM_ON;
  CLogLines ll;
  cvarPrintDiffs();
  // The current value comes first and the default follows in brackets; the next line shows that
  // texts are put in quotes.
  EXPECT_EQ(ll.Count(LL_INFO, "cvt_iCount = 9  (5)\n"), 1);
  EXPECT_EQ(ll.Count(LL_INFO, "cvt_strName = \"x\"  (\"default\")\n"), 1);
  EXPECT_FALSE(ll.HasSubstring("hunter2"));
  EXPECT_FALSE(ll.HasSubstring("cvt_strPassword"));
  EXPECT_FALSE(ll.HasSubstring("cvt_eMode"));
  EXPECT_EQ(ll.Count(LL_INFO, "No variable that differs"), 0);
}

TEST_F(ConsoleVariable, DifferencesIgnoreCase) {
  // Differs from "default" in case alone, which the comparison takes as equal, so the variable is
  // not listed.
  cvt_strName = "DEFAULT";
  CLogLines ll;
  cvarPrintDiffs();
  EXPECT_FALSE(ll.HasSubstring("cvt_strName"));
}

TEST_F(ConsoleVariable, CheckHintsReportsBothViolations) {
  CLogLines ll;
  cvarCheckHints();
  // The check reports and changes nothing in the declaration: cvarSaveIni still writes
  // cvt_iProfile, as the file tests expect.
  EXPECT_EQ(ll.Count(LL_ERROR, "Since it is hinted with \"profileoption\", cvar 'cvt_iProfile' mustn't be flagged as SAVED.\n"), 1);
  EXPECT_EQ(ll.Count(LL_ERROR, "Since it is hinted with \"systemoption\", cvar 'cvt_fSystem' must be also flagged as SAVED"), 1);
}

TEST_F(ConsoleVariable, SyncHintedCvarsInAllDirections) {
  CDataType *pdtOptions = mdFindDataTypeByName("SCvtOptions");
  ASSERT_NE(pdtOptions, nullptr);
  SCvtOptions opt;
  CLogLines ll;

  // Set to 12, away from the default of 11, so that copying current values can be told from
  // copying defaults further down.
  cvt_iOptA = 12;
  cvarSyncHintedCvars(pdtOptions, &opt, "cvtoption", CVAR_SYNC_TOSTRUCT);
  // The names pair up by what follows their prefix: cvt_iOptA goes with opt_iOptA and cvt_fOptB
  // with opt_fOptB.
  EXPECT_EQ(opt.opt_iOptA, 12);
  EXPECT_EQ(opt.opt_fOptB, 2.5f);
  EXPECT_EQ(opt.cvtOptC, 33);  // matched by its whole name

  opt.opt_iOptA = 40;
  opt.opt_fOptB = 4.0f;
  cvarSyncHintedCvars(pdtOptions, &opt, "cvtoption", CVAR_SYNC_FROMSTRUCT);
  EXPECT_EQ(cvt_iOptA, 40);
  EXPECT_EQ(cvt_fOptB, 4.0f);

  // Variables and structure both hold 40 and 4.0 by now, so 11 and 2.5 can come only from the
  // declared defaults.
  cvarSyncHintedCvars(pdtOptions, &opt, "cvtoption", CVAR_SYNC_DEFAULTTOSTRUCT);
  EXPECT_EQ(opt.opt_iOptA, 11);
  EXPECT_EQ(opt.opt_fOptB, 2.5f);

  cvarSyncHintedCvars(pdtOptions, &opt, "cvtoption", 7);  // no such direction
  // The collector has run since before the first call, so these two checks also show that the
  // three valid directions reported no mismatch.
  EXPECT_EQ(ll.Count(LL_ERROR, "Cvar"), 0);
  EXPECT_EQ(ll.Count(LL_ERROR, "Number of"), 0);

  // The variables with this hint don't fit the structure in name or in number, and each mismatch
  // gets its own error.
  cvarSyncHintedCvars(pdtOptions, &opt, "cvtbadoption", CVAR_SYNC_TOSTRUCT);
  EXPECT_EQ(ll.Count(LL_ERROR, "Cvar cvt_strOptMissing hinted as 'cvtbadoption' doesn't have a matching member in 'SCvtOptions'"), 1);
  EXPECT_EQ(ll.Count(LL_ERROR, "Number of (non-struct)  members of class SCvtOptions doesn't match the number of 'cvtbadoption' cvars!\n"), 1);
}

TEST_F(ConsoleVariable, ChangeHandlersCallTheFunctionAndPrintTheMessage) {
  CLogLines ll;
  // Run straight from the record with no assignment first: the function is called and the message
  // printed although the value is unchanged.
  cvarRunChangeHandlers(mdFindGlobal("cvt_iCount"));
  EXPECT_EQ(cvt_ctChanges, 1);
  EXPECT_EQ(ll.Count(LL_INFO, "cvt changed\n"), 1);

  // A function of another shape is refused (through the code guard).
  cvarRunChangeHandlers(mdFindGlobal("cvt_iUnsaved"));
  EXPECT_EQ(cvt_ctChanges, 1);
}

TEST_F(ConsoleVariable, RestoreDefaultValues) {
  cvt_iCount = 99;
  cvt_strName = "other";
  cvt_fScale = 3.0f;
  cvarRestoreDefaultValues();
  EXPECT_EQ(cvt_iCount, 5);
  EXPECT_STREQ(cvt_strName, "default");
  EXPECT_EQ(cvt_fScale, 1.5f);
}

}  // namespace

// Hints by name and the declared defaults.
#include "Engine/Core/Cvars/CvarDefaults.h"

namespace {

TEST_F(ConsoleVariable, HintedVariablesAndDefaults) {
  CStaticStackArray<CDeclaredGlobal *> apdgLower, apdgUpper, apdgEmpty;
  cvarCollectHinted(apdgLower, "systemoption");
  cvarCollectHinted(apdgUpper, "SystemOption");
  cvarCollectHinted(apdgEmpty, "");
  // Rules out two empty lists, which would pass the comparison below without testing anything. The
  // equal counts are asserted next because the loop indexes both lists.
  ASSERT_GT(apdgLower.Count(), 0);
  ASSERT_EQ(apdgUpper.Count(), apdgLower.Count());
  // The same records in the same order, so the case of the hint has no effect on the result.
  for (INDEX i = 0; i < apdgLower.Count(); i++) EXPECT_EQ(apdgUpper[i], apdgLower[i]);
  // An empty hint matches nothing; it doesn't stand for every variable.
  EXPECT_EQ(apdgEmpty.Count(), 0);
  EXPECT_FALSE(cvarHasHint(mdFindGlobal("cvt_fSystem"), nullptr));
  EXPECT_TRUE(cvarHasHint(mdFindGlobal("cvt_fSystem"), "SYSTEMOPTION"));

  CMetaPointer mpDefault;
  ASSERT_TRUE(cvarGetDefaultValue(mdFindGlobal("cvt_iCount"), mpDefault));
  // The type has to be the variable's own, since the next line reads the default through an INDEX
  // pointer.
  EXPECT_EQ(mpDefault.mp_pdtDataType, mdFindGlobal("cvt_iCount")->dg_dtlType.GetDataType());
  EXPECT_EQ(*(const INDEX *)mpDefault.mp_pvObject, 5);
  // A plain global is no console variable and has no default copy.
  EXPECT_FALSE(cvarGetDefaultValue(mdFindGlobal("cvt_bPlain"), mpDefault));
  EXPECT_FALSE(mpDefault.IsValid());
  EXPECT_EQ(mpDefault.mp_pdtDataType, nullptr);
  // Stays TRUE after the call below: with no default copy to go back to, restoring leaves a plain
  // global as it is.
  cvt_bPlain = TRUE;
  cvarRestoreDefaultValue(mdFindGlobal("cvt_bPlain"));
  EXPECT_TRUE(cvt_bPlain);
  cvt_iCount = 9;
  cvarRestoreDefaultValue(mdFindGlobal("cvt_iCount"));
  EXPECT_EQ(cvt_iCount, 5);
  // A text is copied into the variable itself, which stays where it is.
  cvt_strName = "changed";
  cvarRestoreDefaultValue(mdFindGlobal("cvt_strName"));
  EXPECT_STREQ(cvt_strName.ConstData(), "default");
  EXPECT_EQ(mdFindGlobal("cvt_strName")->dg_pvAddress, (void *)&cvt_strName);
}

}  // namespace
