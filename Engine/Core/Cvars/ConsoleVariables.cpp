/*
 * Looks up console variables, turns their values into text, keeps their defaults and moves hinted
 * ones to and from option structures. Everything works on the shared list of declared globals,
 * where a record holds the variable's address, type, flags, hints and default copy. The value kind
 * derived from the type decides how raw memory is read or copied. Default copies have to be taken
 * before values change, since printing differences, reading value pairs and restoring all skip
 * variables without one. Secret variables are masked or left out wherever names and values are
 * reported here.
 */
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Core/Cvars/CvarDefaults.h"
#include "Engine/Core/Cvars/CvarFile.h"
#include "Engine/Core/Cvars/CvarTypes.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Format/FormatCore.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "ScriptLua/ArgumentStack.h"
#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <new>

// ---- lookups

CDeclaredGlobal *mdFindGlobalByAlias(const char *strAlias) {
  // An empty alias is refused up front, as it would otherwise match a record whose own alias is
  // empty.
  if (strAlias == nullptr || strAlias[0] == 0) return nullptr;
  const IDENT idAlias = IDENT::FromNonNull(strAlias);
  CStaticStackArray<CDeclaredGlobal *> &apdg = GetDeclaredGlobals();
  for (INDEX i = 0; i < apdg.Count(); i++) {
    if (apdg[i] != nullptr && apdg[i]->dg_idAlias == idAlias) return apdg[i];
  }
  return nullptr;
}

// A name wins over an alias: the alias search runs only when no global has the text as its name.
CDeclaredGlobal *cvarFindGlobal(const char *strNameOrAlias) {
  CDeclaredGlobal *pdg = mdFindGlobal(strNameOrAlias);
  return pdg != nullptr ? pdg : mdFindGlobalByAlias(strNameOrAlias);
}

BOOL cvarIsConsoleVariable(const CDeclaredGlobal *pdg) {
  return pdg != nullptr && (pdg->dg_ulFlags & MDGF_CONSOLEVAR) != 0;
}

// Accepts a plain name or "variable.member". The text is cut at its last point, so "a_v.x" looks
// up "a_v" and then the member "x". A text without a point, or with its only point in front, is
// looked up whole and may be any declared global, while the member form demands a console variable
// of structure type. "a_v." is refused for its empty member name.
BOOL cvarExists(const char *strName) {
  if (strName == nullptr || strName[0] == 0) return FALSE;
  const char *pchLastPoint = strrchr(strName, '.');
  if (pchLastPoint == nullptr || pchLastPoint == strName) return cvarFindGlobal(strName) != nullptr;
  const CString strVariable = CString(strName).Left((INDEX)(pchLastPoint - strName));
  const CDeclaredGlobal *pdg = cvarFindGlobal(strVariable);
  if (!cvarIsConsoleVariable(pdg)) return FALSE;
  const CDataType_Struct *pdts = cvarGetStructType(pdg->dg_dtlType.GetDataType());
  if (pdts == nullptr || pchLastPoint[1] == 0) return FALSE;
  return cvarFindStructMember(pdts, IDENT::FromNonNull(pchLastPoint + 1)) != nullptr;
}

// A whole decimal number (optional sign); false for anything else.
static BOOL ReadDecimal(const char *strText, SLONG &slValue) {
  if (strText == nullptr) return FALSE;
  char *pchEnd = nullptr;
  // strtoll reports overflow through errno but never resets it, so an older error would make a
  // good number fail.
  errno = 0;
  const long long llValue = strtoll(strText, &pchEnd, 10);
  if (pchEnd == strText || errno != 0) return FALSE;
  while (*pchEnd != 0 && strIsSpace(*pchEnd)) pchEnd++;
  // Parsing in 64 bits lets the 32-bit range be tested afterwards: "12 " gives 12, while "12a"
  // fails on the letter and "3000000000" fails on the range. The output is written only on
  // success.
  if (*pchEnd != 0 || llValue < INT32_MIN || llValue > INT32_MAX) return FALSE;
  slValue = (SLONG)llValue;
  return TRUE;
}

// A missing hint and one that is not a whole number both give 0, the same as a declared version of
// 0.
INDEX cvarGetVersion(const CDeclaredGlobal *pdg) {
  if (pdg == nullptr) return 0;
  const CDataType_Hint *phnt = pdg->FindHint(CVAR_HINT_VERSION);
  SLONG slVersion = 0;
  if (phnt == nullptr || !ReadDecimal(phnt->hnt_strValue, slVersion)) return 0;
  return slVersion;
}

// ---- secrets

BOOL cvarIsSecret(const CDeclaredGlobal *pdg) {
  return pdg != nullptr && (pdg->dg_ulFlags & MDGF_SECRET) != 0;
}

BOOL cvarIsSecretName(const char *strNameOrAlias) {
  if (strNameOrAlias == nullptr || strNameOrAlias[0] == 0) return FALSE;
  // The command line is logged before any declaration runs, so the secrets
  // must be known by name too. Names and aliases are matched ignoring case,
  // which only ever masks more.
  static const char *const _astrKnownSecrets[] = {"rcts_strAdminPassword", "rconpass"};
  for (const char *strSecret : _astrKnownSecrets) {
    if (strCompareNoCase(strNameOrAlias, strSecret) == 0) return TRUE;
  }
  if (cvarIsSecret(mdFindGlobal(strNameOrAlias))) return TRUE;
  // Any record that answers to the name as an alias.
  const IDENT idName = IDENT::FromNonNull(strNameOrAlias);
  // Walks the whole list instead of using mdFindGlobalByAlias, which stops at the first match: if
  // two records share an alias and only the second is secret, the name must still count as secret.
  CStaticStackArray<CDeclaredGlobal *> &apdg = GetDeclaredGlobals();
  for (INDEX i = 0; i < apdg.Count(); i++) {
    if (apdg[i] != nullptr && apdg[i]->dg_idAlias == idName && cvarIsSecret(apdg[i])) return TRUE;
  }
  // A member of a secret structure variable is secret as well.
  const char *pchPoint = strchr(strNameOrAlias, '.');
  // Cutting at the first point leaves a prefix without points, so the recursion goes one level
  // deep at most: "rconpass.x" is tested again as "rconpass" and found secret.
  if (pchPoint != nullptr && pchPoint != strNameOrAlias) {
    return cvarIsSecretName(CString(strNameOrAlias).Left((INDEX)(pchPoint - strNameOrAlias)));
  }
  return FALSE;
}

// ---- values as text

BOOL cvarFormatValue(CDataType *pdt, const void *pvValue, CString &strText) {
  // Clearing comes before the value is read, so strText must not be the string variable that
  // pvValue points to. A refused value leaves the text empty.
  strText.Clear();
  if (pvValue == nullptr) return FALSE;
  const ECvarValueKind eKind = cvarGetValueKind(pdt);
  switch (eKind) {
    case CVK_UBYTE: strText = CString::PrintF("%1", *(const UBYTE *)pvValue); return TRUE;
    case CVK_SBYTE: strText = CString::PrintF("%1", *(const SBYTE *)pvValue); return TRUE;
    case CVK_UWORD: strText = CString::PrintF("%1", *(const UWORD *)pvValue); return TRUE;
    case CVK_SWORD: strText = CString::PrintF("%1", *(const SWORD *)pvValue); return TRUE;
    case CVK_ULONG: strText = CString::PrintF("%1", *(const ULONG *)pvValue); return TRUE;
    case CVK_SLONG: strText = CString::PrintF("%1", *(const SLONG *)pvValue); return TRUE;
    case CVK_FLOAT: strText = CString::PrintF("%1", *(const FLOAT *)pvValue); return TRUE;
    case CVK_DOUBLE: {
      char achText[40];
      // Seventeen significant digits are enough to read back the identical double, at the price of
      // texts such as 0.10000000000000001 for 0.1. The longest result, with sign and three-digit
      // exponent, stays well inside the 40 characters.
      snprintf(achText, sizeof(achText), "%.17g", *(const DOUBLE *)pvValue);
      strText = achText;
      return TRUE;
    }
    case CVK_STRING: strText = *(const CString *)pvValue; return TRUE;
    default: return FALSE;  // enumerations and everything else
  }
}

// Current and default text of a console variable, secrets unmasked.
static BOOL GetValueTexts(const CDeclaredGlobal *pdg, CString &strCurrent, CString &strDefault) {
  // Fails for enumerations too, because cvarFormatValue refuses them; cvarPrintDiffs therefore
  // passes over such variables.
  CDataType *pdt = pdg->dg_dtlType.GetDataType();
  if (pdg->dg_pvDefault == nullptr) return FALSE;
  return cvarFormatValue(pdt, pdg->dg_pvAddress, strCurrent) && cvarFormatValue(pdt, pdg->dg_pvDefault, strDefault);
}

// A whole number as "%1" writes it; the option screens read hundreds of
// values a layout, so integers skip the template.
static void SetDecimalText(CString &strText, SQUAD sqValue) {
  // The longest 64-bit number, -9223372036854775808, takes 20 characters. to_chars writes no
  // terminator, so the last byte is held back from it for the zero.
  char achDigits[24];
  const std::to_chars_result tcr = std::to_chars(achDigits, achDigits + sizeof(achDigits) - 1, sqValue);
  *tcr.ptr = 0;
  strText = achDigits;
}

// A float as "%1" writes it, by the same printer without the template.
struct SCvarFloatText {
  char cft_achText[96];
  INDEX cft_ctText = 0;
};
static void PutCvarFloatChar(void *pvData, char ch) {
  SCvarFloatText &cft = *(SCvarFloatText *)pvData;
  // Characters beyond the buffer are dropped, and one byte always stays free for the terminator
  // that SetFloatText adds.
  if (cft.cft_ctText < (INDEX)sizeof(cft.cft_achText) - 1) cft.cft_achText[cft.cft_ctText++] = ch;
}
static void SetFloatText(CString &strText, FLOAT fValue) {
  SCvarFloatText cft;
  SFormatOutput fo{PutCvarFloatChar, &cft};
  const SFormatParsedArg fpa;
  fmtEmitFloat(fo, fValue, fpa);
  cft.cft_achText[cft.cft_ctText] = 0;
  strText = cft.cft_achText;
}

// One value as the option screens show and compare it.
static void FormatOptionValue(ECvarValueKind eKind, const void *pvValue, CString &strText) {
  // Unlike cvarFormatValue, this covers enumerations, read as signed 32-bit numbers, and narrows
  // doubles to float. Doubles that differ only beyond float precision therefore get the same text.
  switch (eKind) {
    case CVK_UBYTE: case CVK_SBYTE: {
      // A byte is a character (the one whose code it is), not a number.
      const char achOne[2] = {*(const char *)pvValue, 0};
      // A byte of 0 gives the empty text, since it ends the string at once.
      strText = achOne;
      return;
    }
    case CVK_UWORD: SetDecimalText(strText, *(const UWORD *)pvValue); return;
    case CVK_SWORD: SetDecimalText(strText, *(const SWORD *)pvValue); return;
    case CVK_ULONG: SetDecimalText(strText, *(const ULONG *)pvValue); return;
    case CVK_SLONG: case CVK_ENUM: SetDecimalText(strText, *(const SLONG *)pvValue); return;
    case CVK_FLOAT: SetFloatText(strText, *(const FLOAT *)pvValue); return;
    case CVK_DOUBLE: SetFloatText(strText, (FLOAT)*(const DOUBLE *)pvValue); return;
    case CVK_STRING: strText = *(const CString *)pvValue; return;
    default: strText.Clear(); return;
  }
}

// Both texts stay untouched when this returns FALSE. Secret values come out in the clear, so a
// caller that shows them has to mask them as cvarGetValues does.
BOOL cvarFormatValues(const CDeclaredGlobal *pdg, CString &strCurrent, CString &strDefault) {
  if (pdg == nullptr || pdg->dg_pvAddress == nullptr || pdg->dg_pvDefault == nullptr) return FALSE;
  const ECvarValueKind eKind = cvarGetValueKind(pdg->dg_dtlType.GetDataType());
  if (eKind == CVK_NONE) return FALSE;
  FormatOptionValue(eKind, pdg->dg_pvAddress, strCurrent);
  FormatOptionValue(eKind, pdg->dg_pvDefault, strDefault);
  return TRUE;
}

BOOL cvarGetValues(const char *strName, CString &strCurrent, CString &strDefault) {
  // Cleared first, so that an undeclared name or a variable without a default leaves empty texts
  // and not the caller's old ones.
  strCurrent.Clear();
  strDefault.Clear();
  const CDeclaredGlobal *pdg = cvarFindDeclared(strName);
  if (pdg == nullptr) {
    conTrace("Cannot get values for cvar %1. The variable is not declared.\n", strNonNull(strName));
    return FALSE;
  }
  if (!cvarFormatValues(pdg, strCurrent, strDefault)) return FALSE;
  if (cvarIsSecret(pdg)) {
    // Only a text that holds something is masked, so an unset secret can still be told from a set
    // one. Two set texts both become the mask, so comparing them no longer shows whether the
    // secret was changed.
    if (!strCurrent.IsEmpty()) strCurrent = CVAR_SECRET_MASK;
    if (!strDefault.IsEmpty()) strDefault = CVAR_SECRET_MASK;
  }
  return TRUE;
}

static bool LessByNameNoCase(const CDeclaredGlobal *pdg1, const CDeclaredGlobal *pdg2) {
  return strCompareNoCase(pdg1->dg_idName.GetName(), pdg2->dg_idName.GetName()) < 0;
}

void cvarPrintDiffs(void) {
  CStaticStackArray<CDeclaredGlobal *> &apdgDeclared = GetDeclaredGlobals();
  CStaticStackArray<const CDeclaredGlobal *> apdg;
  for (INDEX i = 0; i < apdgDeclared.Count(); i++) {
    if (cvarIsConsoleVariable(apdgDeclared[i])) apdg.Push(apdgDeclared[i]);
  }
  // The guard is needed because an empty array has no element 0 to take the address of. Only this
  // local list of pointers is sorted; the declaration order of the shared list stays as it is.
  // Names that differ only in case keep that order among themselves.
  if (apdg.Count() > 0) std::stable_sort(&apdg[0], &apdg[0] + apdg.Count(), LessByNameNoCase);
  INDEX ctPrinted = 0;
  for (INDEX i = 0; i < apdg.Count(); i++) {
    const CDeclaredGlobal *pdg = apdg[i];
    // Left out entirely, as even a masked line would reveal that the secret differs from its
    // default.
    if (cvarIsSecret(pdg)) continue;
    CString strCurrent, strDefault;
    if (!GetValueTexts(pdg, strCurrent, strDefault)) continue;
    // The comparison is made on the texts and ignores case, so a string changed from "High" to
    // "high" is not listed.
    if (strCompareNoCase(strCurrent, strDefault) == 0) continue;
    // Quotes are added for printing only, after the comparison has used the bare texts.
    if (cvarGetValueKind(pdg->dg_dtlType.GetDataType()) == CVK_STRING) {
      strCurrent = cvarQuoteString(strCurrent);
      strDefault = cvarQuoteString(strDefault);
    }
    conInfo("%1 = %2  (%3)\n", pdg->dg_idName, strCurrent, strDefault);
    ctPrinted++;
  }
  if (ctPrinted == 0) conInfo("No variable that differs from the default value.\n");
}

// ---- default copies

static void *NewValueCopy(ECvarValueKind eKind, const void *pvValue) {
  // Raw memory holds no string that could be assigned to, so the copy is constructed in place.
  if (eKind == CVK_STRING) {
    return new (memAllocateRaw(sizeof(CString))) CString(*(const CString *)pvValue);
  }
  // Eight bytes hold the widest scalar kind, a double. Zeroing them gives the bytes behind a
  // narrower value a defined content.
  void *pv = memAllocateRaw(8);
  memset(pv, 0, 8);
  cvarCopyValue(eKind, pv, pvValue);
  return pv;
}

// Whatever a variable holds at this moment becomes its default, so this has to run before saved
// settings or the command line change anything. A record that already has a default is skipped: a
// second call keeps the earlier copies and only serves variables declared since.
void cvarTakeDefaultCopies(void) {
  CStaticStackArray<CDeclaredGlobal *> &apdg = GetDeclaredGlobals();
  for (INDEX i = 0; i < apdg.Count(); i++) {
    CDeclaredGlobal *pdg = apdg[i];
    if (!cvarIsConsoleVariable(pdg) || pdg->dg_pvDefault != nullptr || pdg->dg_pvAddress == nullptr) continue;
    const ECvarValueKind eKind = cvarGetValueKind(pdg->dg_dtlType.GetDataType());
    if (eKind == CVK_NONE) continue;
    // Kept for the whole run, like the record.
    pdg->dg_pvDefault = NewValueCopy(eKind, pdg->dg_pvAddress);
  }
}

// Variables without a default keep their current value. The change handlers are not run from here;
// a caller that needs them calls cvarRunChangeHandlers.
void cvarRestoreDefaultValues(void) {
  CStaticStackArray<CDeclaredGlobal *> &apdg = GetDeclaredGlobals();
  for (INDEX i = 0; i < apdg.Count(); i++) {
    if (cvarIsConsoleVariable(apdg[i])) cvarRestoreDefaultValue(apdg[i]);
  }
}

// ---- hints

void cvarCheckHints(void) {
  // The two hints demand opposite flags: a "profileoption" variable must not be SAVED, a
  // "systemoption" variable must be. Violations are only reported, and neither flags nor values
  // are altered.
  CStaticStackArray<CDeclaredGlobal *> apdgProfile;
  cvarCollectHinted(apdgProfile, CVAR_HINT_PROFILEOPTION);
  for (INDEX i = 0; i < apdgProfile.Count(); i++) {
    if (apdgProfile[i]->dg_ulFlags & MDGF_SAVED) {
      conError("Since it is hinted with \"profileoption\", cvar '%1' mustn't be flagged as SAVED.\n",
               apdgProfile[i]->dg_idName);
    }
  }
  CStaticStackArray<CDeclaredGlobal *> apdgSystem;
  cvarCollectHinted(apdgSystem, CVAR_HINT_SYSTEMOPTION);
  for (INDEX i = 0; i < apdgSystem.Count(); i++) {
    if (!(apdgSystem[i]->dg_ulFlags & MDGF_SAVED)) {
      conError("Since it is hinted with \"systemoption\", cvar '%1' must be also flagged as SAVED in order to "
               "be saved properly into .ini file.\n",
               apdgSystem[i]->dg_idName);
    }
  }
}

// The name without its prefix up to and including the first "_".
static const char *WithoutPrefix(const char *strName) {
  // Only the first underscore counts: "a_b_c" gives "b_c", and a name without one is returned
  // whole. The result points into the given name and lives only as long as it.
  const char *pchUnderscore = strchr(strName, '_');
  return pchUnderscore != nullptr ? pchUnderscore + 1 : strName;
}

// Copies between the variables carrying a hint and the members of one structure, in the direction
// given. Partners are found by name without prefix, ignoring case, so a variable "gfx_iMode" pairs
// with a member "opt_iMode" through "iMode". A variable without a partner is reported and skipped,
// and the others are still copied.
void cvarSyncHintedCvars(CDataType *pdtStruct, void *pvStruct, const char *strHint, INDEX iDirection) {
  CDataType_Struct *pdts = cvarGetStructType(pdtStruct);
  if (CODEGUARD_CHECK(pdts == nullptr || pvStruct == nullptr || strHint == nullptr)) return;
  CStaticStackArray<CDeclaredGlobal *> apdg;
  cvarCollectHinted(apdg, strHint);
  for (INDEX i = 0; i < apdg.Count(); i++) {
    CDeclaredGlobal *pdg = apdg[i];
    const char *strShort = WithoutPrefix(pdg->dg_idName.GetName());
    const CDataType_StructMember *pstm = nullptr;
    for (INDEX iMember = 0; iMember < pdts->dtst_ctMembers; iMember++) {
      // The first member that fits is taken, so members of one structure should differ in more
      // than their prefix.
      if (strCompareNoCase(WithoutPrefix(pdts->dtst_astmMembers[iMember].stm_idName.GetName()), strShort) == 0) {
        pstm = &pdts->dtst_astmMembers[iMember];
        break;
      }
    }
    CDataType *pdtVariable = pdg->dg_dtlType.GetDataType();
    // Both sides must have the very same type object. The copy below uses the variable's kind for
    // both addresses, and a member of another type would be read or overwritten with the wrong
    // size.
    if (pstm == nullptr || pdtVariable == nullptr || pstm->stm_dtlType.GetDataType() != pdtVariable) {
      conError("Cvar %1 hinted as '%2' doesn't have a matching member in '%3', or it doesn't match its type!\n",
               pdg->dg_idName, strHint, pdts->dt_idName);
      continue;
    }
    const ECvarValueKind eKind = cvarGetValueKind(pdtVariable);
    void *pvMember = (UBYTE *)pvStruct + pstm->stm_slOffset;
    switch (iDirection) {
      case CVAR_SYNC_TOSTRUCT: cvarCopyValue(eKind, pvMember, pdg->dg_pvAddress); break;
      case CVAR_SYNC_FROMSTRUCT: cvarCopyValue(eKind, pdg->dg_pvAddress, pvMember); break;
      case CVAR_SYNC_DEFAULTTOSTRUCT: {
        CMetaPointer mpDefault;
        if (!cvarGetDefaultValue(pdg, mpDefault)) {
          // The member keeps what it held before, and the loop goes on with the next variable.
          conError("Cvar %1 hinted as '%2' doesn't have a default value which could be synced to structure '%3'!\n",
                   pdg->dg_idName, strHint, pdts->dt_idName);
        } else {
          cvarCopyValue(eKind, pvMember, mpDefault.mp_pvObject);
        }
        break;
      }
      // An unknown direction copies nothing, but the matching and counting checks still run.
      default: break;
    }
  }
  // The loop above finds variables without a member; this count finds the reverse, a member that
  // no variable serves. Members that are structures themselves are left out: five members, one of
  // them a structure, agree with four hinted variables. A member whose type is unresolved counts
  // as an ordinary one.
  INDEX ctNonStruct = 0;
  for (INDEX iMember = 0; iMember < pdts->dtst_ctMembers; iMember++) {
    CDataType *pdtMember = pdts->dtst_astmMembers[iMember].stm_dtlType.GetDataType();
    if (pdtMember == nullptr || pdtMember->dt_slKind != DTK_STRUCT) ctNonStruct++;
  }
  if (ctNonStruct != apdg.Count()) {
    conError("Number of (non-struct)  members of class %1 doesn't match the number of '%2' cvars!\n",
             pdts->dt_idName, strHint);
  }
}

// ---- change handlers


static void CallChangeFunction(const char *strFunction) {
  // The hint names its function by text, so that name is resolved among the declared globals at
  // each call and can turn out missing or to be something other than a function.
  if (CODEGUARD_CHECK(strFunction == nullptr || strFunction[0] == 0)) return;
  const CDeclaredGlobal *pdgFunction = mdFindGlobal(strFunction);
  if (CODEGUARD_CHECK(pdgFunction == nullptr || pdgFunction->dg_pvAddress == nullptr)) return;
  CDataType *pdt = pdgFunction->dg_dtlType.GetDataType();
  const CDataType_Function *pdtf =
    pdt != nullptr && pdt->dt_slKind == DTK_FUNCTION ? static_cast<const CDataType_Function *>(pdt) : nullptr;
  const CDataType *pdtReturn = pdtf != nullptr ? pdtf->dtfn_dtlReturn.GetDataType() : nullptr;
  // The thunk below gets an empty argument stack and its result is not read, so the function must
  // take no arguments, belong to no class and return nothing. A missing return type counts as
  // void.
  const BOOL bShapeOK = pdtf != nullptr && pdtf->dtfn_ctArguments == 0 && pdtf->dtfn_dtlOwner.IsEmpty() &&
                        (pdtReturn == nullptr || pdtReturn->dt_slKind == DTK_VOID);
  if (CODEGUARD_CHECK(!bShapeOK)) return;
  CEmptyArgumentStack as;
  pdgFunction->GetThunk()(as);
}

// Does not test whether the value really changed; that is up to the caller. Hints are handled in
// the order they are stored, and repeated ones each take effect, so a message placed after a
// function hint is printed once that function has returned.
void cvarRunChangeHandlers(const CDeclaredGlobal *pdg) {
  if (!cvarIsConsoleVariable(pdg)) return;
  for (INDEX i = 0; i < pdg->dg_ctHints; i++) {
    const CDataType_Hint &hnt = pdg->dg_ahntHints[i];
    if (strCompareNoCase(hnt.hnt_strName, CVAR_HINT_ONCHANGEFUNC) == 0) {
      CallChangeFunction(hnt.hnt_strValue);
    } else if (strCompareNoCase(hnt.hnt_strName, CVAR_HINT_ONCHANGEMESSAGE) == 0) {
      conInfo("%1\n", hnt.hnt_strValue);
    }
  }
}
