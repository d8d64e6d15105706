/*
 * Gives the completion tests a fixed set of console variables, a function and structure types,
 * together with the reflection records that describe them. The records hold the addresses of the
 * inline variables, so a value set by a test is what the console sees, and it stays set for later
 * tests unless put back. DeclareOnce has to run before names are looked up, which the fixtures do
 * in SetUp. Described then turns a list of choices into plain strings that tests compare in one
 * step. Names, their lengths and the order of the tables are part of the expected results, so a
 * change here changes the tests.
 */
#pragma once
// The console variables, function and types that the completion tests
// complete, declared once per test program in a module of their own.

#include "Console/Completion/RConInputChoices.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <string>
#include <vector>

namespace cmpt {

enum ECmptLevel : INDEX { CMPTL_LOW = 0, CMPTL_HIGH = 1, CMPTL_EXTREME = 2 };

// The structure behind most member tests. It has three members and three methods, so a combined
// index runs from 0 to 5, with Clear at 3 and Shrink at 5.
class CCmptBox {
public:
  INDEX bx_iWidth = 1;
  INDEX bx_iHeight = 2;
  FLOAT bx_fDepth = 3.0f;
  void Clear(void) { bx_iWidth = bx_iHeight = 0; }
  INDEX Area(void) { return bx_iWidth * bx_iHeight; }
  void Shrink(void) { bx_iWidth--; }
};

// A structure within a structure, for paths of two steps such as cmpt_shShelf.sh_bxTop.bx_iWidth.
// It has no methods, so completion offers only its two members.
class CCmptShelf {
public:
  CCmptBox sh_bxTop;
  INDEX sh_ctBoxes = 0;
};

// These three share the prefix "cmpt_iAl". Sorted they run Album, Alpha, Alpine, the reverse of
// the order they are declared in, so a list that was not sorted would show.
inline INDEX cmpt_iAlpine = 0;
inline INDEX cmpt_iAlpha = 0;
inline INDEX cmpt_iAlbum = 0;
// Declared with MDGF_SECRET, so its help must leave the value out. The fixture that sets it
// empties it again in TearDown.
inline CString cmpt_strSecret = "";
inline ECmptLevel cmpt_eLevel = CMPTL_HIGH;
inline CCmptBox cmpt_bxCrate;
inline CCmptShelf cmpt_shShelf;
inline INDEX cmpt_iHidden = 0;  // declared, not a console variable
// Both begin with "vo" but neither with "vortz", so they are prefix candidates for the first and
// spelling suggestions for the second.
inline INDEX vortx = 0;
inline INDEX vortex_iDepth = 0;
// Each slot is declared below under a name of its own, cmptn_iValue00 to cmptn_iValue23. 24 close
// names are more than the 20 suggestions allowed, so the limit is really reached.
inline INDEX cmptn_aiValues[24] = {};
inline INDEX cmptRunCount = 0;
inline void cmptRun(void) { cmptRunCount++; }

// Completion and help take a variable only when it is declared with these flags. cmpt_iHidden goes
// without them and must never be offered.
inline constexpr ULONG CMPT_CVAR = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK;

inline constexpr SDeclEnumEntry _adeeLevel[] = {
  {CMPTL_LOW, "CMPTL_LOW", "Low"}, {CMPTL_HIGH, "CMPTL_HIGH", "High"}, {CMPTL_EXTREME, "CMPTL_EXTREME", "Extreme"}};
// Member steps follow the order of this table, not the alphabet: width, height, depth.
inline constexpr SDeclMember _admBox[] = {
  MD_MEMBER(CCmptBox, bx_iWidth, "INDEX"),
  MD_MEMBER(CCmptBox, bx_iHeight, "INDEX"),
  MD_MEMBER(CCmptBox, bx_fDepth, "FLOAT"),
};
// The indices are the numbers passed to MD_METHOD below, and their order here is the order in
// which completion offers the methods.
inline constexpr SDeclTypeLink _adtlBoxMethods[] = {mdByIndex(0), mdByIndex(1), mdByIndex(2)};
inline constexpr SDeclMember _admShelf[] = {
  MD_MEMBER(CCmptShelf, sh_bxTop, "CCmptBox"),
  MD_MEMBER(CCmptShelf, sh_ctBoxes, "INDEX"),
};

// The first argument of a method or function type is its number, which links refer to, and not its
// place in the table: number 3, the type of cmptRun, stands near the end. Numbers must stay
// distinct and agree with _adtlBoxMethods and the cmptRun global.
inline constexpr SDeclRecord _adrCompletion[] = {
  MD_METHOD(0, CCmptBox, Clear, "void"),
  MD_METHOD(1, CCmptBox, Area, "INDEX"),
  MD_METHOD(2, CCmptBox, Shrink, "void"),
  mdStruct<CCmptBox>("CCmptBox").Members(_admBox).Methods(_adtlBoxMethods),
  mdStruct<CCmptShelf>("CCmptShelf").Members(_admShelf),
  mdEnum<ECmptLevel>("ECmptLevel", _adeeLevel),
  // Out of name order on purpose.
  mdGlobal("cmpt_iAlpine", &cmpt_iAlpine, "INDEX").Flags(CMPT_CVAR),
  mdGlobal("cmpt_iAlpha", &cmpt_iAlpha, "INDEX").Flags(CMPT_CVAR),
  mdGlobal("cmpt_iAlbum", &cmpt_iAlbum, "INDEX").Flags(CMPT_CVAR),
  mdGlobal("cmpt_strSecret", &cmpt_strSecret, "CString").Flags(CMPT_CVAR | MDGF_SECRET),
  mdGlobal("cmpt_eLevel", &cmpt_eLevel, "ECmptLevel").Flags(CMPT_CVAR),
  mdGlobal("cmpt_bxCrate", &cmpt_bxCrate, "CCmptBox").Alias("cmptcrate").Flags(CMPT_CVAR),
  mdGlobal("cmpt_shShelf", &cmpt_shShelf, "CCmptShelf").Flags(CMPT_CVAR),
  mdGlobal("cmpt_iHidden", &cmpt_iHidden, "INDEX"),
  mdGlobal("vortx", &vortx, "INDEX").Flags(CMPT_CVAR),
  mdGlobal("vortex_iDepth", &vortex_iDepth, "INDEX").Flags(CMPT_CVAR),
  mdGlobal("cmptn_iValue00", &cmptn_aiValues[0], "INDEX").Flags(CMPT_CVAR),
  mdGlobal("cmptn_iValue01", &cmptn_aiValues[1], "INDEX").Flags(CMPT_CVAR),
  mdGlobal("cmptn_iValue02", &cmptn_aiValues[2], "INDEX").Flags(CMPT_CVAR),
  mdGlobal("cmptn_iValue03", &cmptn_aiValues[3], "INDEX").Flags(CMPT_CVAR),
  mdGlobal("cmptn_iValue04", &cmptn_aiValues[4], "INDEX").Flags(CMPT_CVAR),
  mdGlobal("cmptn_iValue05", &cmptn_aiValues[5], "INDEX").Flags(CMPT_CVAR),
  mdGlobal("cmptn_iValue06", &cmptn_aiValues[6], "INDEX").Flags(CMPT_CVAR),
  mdGlobal("cmptn_iValue07", &cmptn_aiValues[7], "INDEX").Flags(CMPT_CVAR),
  mdGlobal("cmptn_iValue08", &cmptn_aiValues[8], "INDEX").Flags(CMPT_CVAR),
  mdGlobal("cmptn_iValue09", &cmptn_aiValues[9], "INDEX").Flags(CMPT_CVAR),
  mdGlobal("cmptn_iValue10", &cmptn_aiValues[10], "INDEX").Flags(CMPT_CVAR),
  mdGlobal("cmptn_iValue11", &cmptn_aiValues[11], "INDEX").Flags(CMPT_CVAR),
  mdGlobal("cmptn_iValue12", &cmptn_aiValues[12], "INDEX").Flags(CMPT_CVAR),
  mdGlobal("cmptn_iValue13", &cmptn_aiValues[13], "INDEX").Flags(CMPT_CVAR),
  mdGlobal("cmptn_iValue14", &cmptn_aiValues[14], "INDEX").Flags(CMPT_CVAR),
  mdGlobal("cmptn_iValue15", &cmptn_aiValues[15], "INDEX").Flags(CMPT_CVAR),
  mdGlobal("cmptn_iValue16", &cmptn_aiValues[16], "INDEX").Flags(CMPT_CVAR),
  mdGlobal("cmptn_iValue17", &cmptn_aiValues[17], "INDEX").Flags(CMPT_CVAR),
  mdGlobal("cmptn_iValue18", &cmptn_aiValues[18], "INDEX").Flags(CMPT_CVAR),
  mdGlobal("cmptn_iValue19", &cmptn_aiValues[19], "INDEX").Flags(CMPT_CVAR),
  mdGlobal("cmptn_iValue20", &cmptn_aiValues[20], "INDEX").Flags(CMPT_CVAR),
  mdGlobal("cmptn_iValue21", &cmptn_aiValues[21], "INDEX").Flags(CMPT_CVAR),
  mdGlobal("cmptn_iValue22", &cmptn_aiValues[22], "INDEX").Flags(CMPT_CVAR),
  mdGlobal("cmptn_iValue23", &cmptn_aiValues[23], "INDEX").Flags(CMPT_CVAR),
  mdFunctionType<&cmptRun>(3, "", "cmptRun", "void"),
  mdFunctionGlobal<&cmptRun>("cmptRun", 3),
};

inline void DeclareOnce(void) {
  rttDeclareCore("CompletionTests");
  // Default copies are taken a single time, after registration and before a test has changed a
  // value. Taken again later, they could make a test's value the default, and help would no longer
  // show "Current value: 42  Default value: 0".
  static bool bTaken = false;
  if (bTaken) return;
  bTaken = true;
  cvarTakeDefaultCopies();
}

// Every choice as "name|full line|cursor|kind|priority".
inline std::vector<std::string> Described(const CRConInputChoices &rcic) {
  std::vector<std::string> astr;
  for (INDEX i = 0; i < rcic.Count(); i++) {
    const CRConChoiceItem &rcci = rcic[i];
    // The variable cmpt_iAlbum offered for "cmpt_iAl" becomes
    // "cmpt_iAlbum|cmpt_iAlbum|11|CvarType.Variable|1"; a suggestion ends in 0.
    astr.push_back(std::string(rcci.rcci_strName) + "|" + rcci.rcci_strFullLine.ConstData() + "|" +
                   std::to_string(rcci.rcci_iCursorOffset) + "|" + rcci.rcci_idType.GetName() + "|" +
                   std::to_string(rcci.rcci_bHighPriority));
  }
  return astr;
}

}  // namespace cmpt
