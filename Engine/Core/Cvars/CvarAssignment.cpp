#include "Engine/Core/Cvars/CvarAssignment.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Core/Cvars/CvarTypes.h"
#include "Engine/Core/Startup/CommandLine.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include <cstring>
#include <new>

// Both lists live to the end of the run; made on first use so that nothing
// depends on the order of static construction.
static CStaticStackArray<SCvarAssignment> &NewList(void) {
  auto *pa = new (memAllocateRaw(sizeof(CStaticStackArray<SCvarAssignment>))) CStaticStackArray<SCvarAssignment>;
  pa->SetAllocationStep(16);
  return *pa;
}

CStaticStackArray<SCvarAssignment> &cvarGetPendingAssignments(void) {
  static CStaticStackArray<SCvarAssignment> &aca = NewList();
  return aca;
}

CStaticStackArray<SCvarAssignment> &cvarGetAppliedAssignments(void) {
  static CStaticStackArray<SCvarAssignment> &aca = NewList();
  return aca;
}

void cvarClearAssignments(void) {
  cvarGetPendingAssignments().Clear();
  cvarGetAppliedAssignments().Clear();
}

void cvarQueueAssignment(SLONG slPriority, const char *strName, const char *strValue, SLONG slVersion) {
  SCvarAssignment &ca = cvarGetPendingAssignments().Push();
  ca.ca_slPriority = slPriority;
  ca.ca_idName = IDENT::FromString(strNonNull(strName));
  ca.ca_strValue = strNonNull(strValue);
  ca.ca_slVersion = slVersion;
}

void cvarQueueCommandLine(const CCommandLine &cl) {
  CString strName, strValue;
  for (INDEX i = 1; (i = cl.FindAssignment(i, strName, strValue)) < cl.cl_ctArguments; i += 2) {
    cvarQueueAssignment(CVAR_PRIORITY_COMMANDLINE, strName, strValue, CVAR_VERSION_ANY);
  }
}

void cvarApplyCommandLine(void) {
  cvarQueueCommandLine(sys_clArguments);
  cvarApplyPendingAssignments();
}

// What an assignment's name text stands for: the variable it resolves to
// (through its name or its alias) and, for "variable.member", the member.
struct SAssignmentTarget {
  const CDeclaredGlobal *at_pdg = nullptr;
  const CDataType_StructMember *at_pstm = nullptr;
};

static SAssignmentTarget ResolveTarget(const char *strName) {
  SAssignmentTarget at;
  const char *pchPoint = strchr(strName, '.');
  if (pchPoint == nullptr || pchPoint == strName) {
    at.at_pdg = cvarFindGlobal(strName);
    return at;
  }
  const CString strVariable = CString(strName).Left((INDEX)(pchPoint - strName));
  at.at_pdg = cvarFindGlobal(strVariable);
  if (at.at_pdg != nullptr && pchPoint[1] != 0) {
    at.at_pstm = cvarFindStructMember(cvarGetStructType(at.at_pdg->dg_dtlType.GetDataType()),
                                      IDENT::FromNonNull(pchPoint + 1));
  }
  return at;
}

// The applied record of the same variable (or member), whichever of its name
// or alias either record was written with: "+maxfps" on the command line and
// "gfx_iMaxFPSActive" in a file assign one variable.
static INDEX FindApplied(const IDENT &idName) {
  CStaticStackArray<SCvarAssignment> &acaApplied = cvarGetAppliedAssignments();
  for (INDEX i = 0; i < acaApplied.Count(); i++) {
    if (acaApplied[i].ca_idName == idName) return i;
  }
  const SAssignmentTarget at = ResolveTarget(idName.GetName());
  if (at.at_pdg == nullptr) return -1;
  for (INDEX i = 0; i < acaApplied.Count(); i++) {
    const SAssignmentTarget atApplied = ResolveTarget(acaApplied[i].ca_idName.GetName());
    if (atApplied.at_pdg == at.at_pdg && atApplied.at_pstm == at.at_pstm) return i;
  }
  return -1;
}

void cvarApplyPendingAssignments(void) {
  // Defaults are what the variables hold before anything is assigned.
  cvarTakeDefaultCopies();
  CStaticStackArray<SCvarAssignment> &acaPending = cvarGetPendingAssignments();
  CStaticStackArray<SCvarAssignment> &acaApplied = cvarGetAppliedAssignments();
  INDEX i = 0;
  while (i < acaPending.Count()) {
    const char *strName = acaPending[i].ca_idName.GetName();
    if (!cvarExists(strName)) {
      i++;
      continue;
    }
    const SCvarAssignment ca = acaPending[i];
    acaPending.RemoveAtKeepOrder(i);
    const INDEX iApplied = FindApplied(ca.ca_idName);
    if (iApplied >= 0) {
      if (ca.ca_slPriority < acaApplied[iApplied].ca_slPriority) continue;
      acaApplied.RemoveAtKeepOrder(iApplied);
    }
    acaApplied.Push() = ca;
    const char *pchPoint = strchr(strName, '.');
    if (pchPoint != nullptr && pchPoint != strName) {
      cvarAssignMember(strName, ca.ca_strValue, ca.ca_slVersion);
    } else {
      cvarAssign(strName, ca.ca_strValue, ca.ca_slVersion);
    }
  }
}

// The console variable of a name or alias whose type resolves, or null.
static CDeclaredGlobal *FindAssignable(const char *strName) {
  CDeclaredGlobal *pdg = cvarFindGlobal(strName);
  if (!cvarIsConsoleVariable(pdg) || pdg->dg_dtlType.GetDataType() == nullptr) return nullptr;
  return pdg;
}

template<class T> static BOOL ScanWhole(const char *strText, T &value);

static void AssignNamed(const char *strName, const char *strValue, CDataType *pdt, void *pvAddress) {
  if (cvarAssignTyped(strValue, pdt, pvAddress)) return;
  const ECvarValueKind eKind = cvarGetValueKind(pdt);
  SLONG slMin = 0, slMax = 0, slValue = 0;
  if (cvarGetIntegerRange(eKind, slMin, slMax) && ScanWhole(strValue, slValue)) {
    conWarning("Cannot assign to %1: the value is outside %2..%3.\n", strName, slMin, slMax);
  } else if (cvarIsNumericKind(eKind)) {
    conWarning("Cannot assign to %1: the value is not a number.\n", strName);
  }
}

void cvarAssign(const char *strName, const char *strValue, SLONG slVersion) {
  strName = strNonNull(strName);
  CDeclaredGlobal *pdg = FindAssignable(strName);
  if (pdg == nullptr) {
    conTrace("Cannot assign value to cvar %1. The variable is not declared.\n", strName);
    return;
  }
  if (!cvarCheckVersion(pdg, slVersion, strName)) return;
  AssignNamed(strName, strValue, pdg->dg_dtlType.GetDataType(), pdg->dg_pvAddress);
}

void cvarAssignMember(const char *strNameAndMember, const char *strValue, SLONG slVersion) {
  CString strMember(strNonNull(strNameAndMember));
  const CString strVariable = CString::SplitAtFirst(strMember, ".");
  CDeclaredGlobal *pdg = FindAssignable(strVariable);
  if (pdg == nullptr) return;
  if (!cvarCheckVersion(pdg, slVersion, strVariable)) return;
  const CDataType_StructMember *pstm =
    strMember.IsEmpty() ? nullptr
                        : cvarFindStructMember(cvarGetStructType(pdg->dg_dtlType.GetDataType()), IDENT(strMember));
  if (pstm == nullptr || pstm->stm_slOffset < 0) {
    conError("Attempted assignment to an unknown struct member(%1).\n", strNameAndMember);
    return;
  }
  AssignNamed(strNameAndMember, strValue, pstm->stm_dtlType.GetDataType(),
              (UBYTE *)pdg->dg_pvAddress + pstm->stm_slOffset);
}

BOOL cvarCheckVersion(const CDeclaredGlobal *pdg, SLONG slVersion, const char *strName) {
  const INDEX iCurrent = cvarGetVersion(pdg);
  if (slVersion < 0 || slVersion == iCurrent) return TRUE;
  conLog("Skipped assigning to %1 because the saved version (%2) is different than the current version (%3).\n",
         strNonNull(strName), slVersion, iCurrent);
  return FALSE;
}

// Whether the whole text, but for white space around it, reads with the
// scanner into the variable.
template<class T> static BOOL ScanWhole(const char *strText, T &value) {
  while (*strText != 0 && strIsSpace(*strText)) strText++;
  const INDEX ctRead = strScanF(strText, "%1", &value);
  if (ctRead <= 0) return FALSE;
  for (const char *pch = strText + ctRead; *pch != 0; pch++) {
    if (!strIsSpace(*pch)) return FALSE;
  }
  return TRUE;
}

// The text without one leading and one trailing double quote, when it
// begins with one.
static CString Unquoted(const char *strValue) {
  CString strUnquoted(strValue);
  if (strUnquoted.GetChar(0) == '"') {
    strUnquoted.RemoveLeft(1);
    if (strUnquoted.GetChar(strUnquoted.Length() - 1) == '"') strUnquoted.RemoveRight(1);
  }
  return strUnquoted;
}

// An empty text clears a smart-pointer variable. A file name is obtained
// from the resource stock (official content only) as the pointer's class;
// a pointer to a class that is no resource keeps its value.
static BOOL AssignSmartPointer(const char *strValue, const CDataType *pdtPointer, void *pvAddress) {
  const CString strFileName = Unquoted(strValue);
  if (strFileName.IsEmpty()) {
    *(Ptr<CSmartObject> *)pvAddress = nullptr;
    return TRUE;
  }
  CDataType *pdtClass = pdtPointer->GetElementLink()->GetDataType();
  if (pdtClass == nullptr || !resIsResourceType(pdtClass)) {
    conError("Cannot assign resource %1: %2 is not a resource class.\n", strFileName,
             pdtClass != nullptr ? pdtClass->GetNameText() : "");
    return FALSE;
  }
  Ptr<CResource> pres;
  resObtainResource(pres, pdtClass, 0, FALSE, TRUE, 3, strFileName, "");
  *(Ptr<CSmartObject> *)pvAddress = pres.Get();
  return pres.Get() != nullptr;
}

BOOL cvarAssignTyped(const char *strValue, CDataType *pdt, void *pvAddress) {
  strValue = strNonNull(strValue);
  if (pdt == nullptr || pvAddress == nullptr) return FALSE;
  const ECvarValueKind eKind = cvarGetValueKind(pdt);
  if (eKind == CVK_STRING) {
    *(CString *)pvAddress = Unquoted(strValue);
    return TRUE;
  }
  if (eKind == CVK_NONE) {
    const CDataType *pdtResolved = cvarResolveTypedefs(pdt);
    if (pdtResolved != nullptr && pdtResolved->dt_slKind == DTK_SMARTPOINTER) return AssignSmartPointer(strValue, pdtResolved, pvAddress);
    conError("Attempted assignment to an unsupported type (%1).\n", pdt->dt_idName);
    return FALSE;
  }
  // A value that is not a number leaves the variable as it was. An integer
  // also takes a number written as a float ("1.0"), cut as the scanner cuts it.
  FLOAT fValue = 0.0f;
  const BOOL bFloat = ScanWhole(strValue, fValue);
  if (eKind == CVK_FLOAT || eKind == CVK_DOUBLE) {
    if (!bFloat) return FALSE;
    if (eKind == CVK_FLOAT) *(FLOAT *)pvAddress = fValue;
    else *(DOUBLE *)pvAddress = (DOUBLE)fValue;
    return TRUE;
  }
  SLONG slValue = 0;
  if (!ScanWhole(strValue, slValue)) {
    if (!bFloat) return FALSE;
    const char *pchText = strValue;
    while (*pchText != 0 && strIsSpace(*pchText)) pchText++;
    if (strScanF(pchText, "%1", &slValue) <= 0) return FALSE;
  }
  // A small integer refuses a value it cannot hold rather than keeping some
  // of its bits. Values are written signed, so an unsigned type also takes
  // the negative form of its upper half.
  SLONG slMin = 0, slMax = 0;
  if (cvarGetIntegerRange(eKind, slMin, slMax) && (slValue < slMin || slValue > slMax)) return FALSE;
  switch (eKind) {
    case CVK_UBYTE: case CVK_SBYTE: *(UBYTE *)pvAddress = (UBYTE)(ULONG)slValue; break;
    case CVK_UWORD: case CVK_SWORD: *(UWORD *)pvAddress = (UWORD)(ULONG)slValue; break;
    default: *(SLONG *)pvAddress = slValue; break;
  }
  return TRUE;
}
