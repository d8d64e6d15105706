/*
 * Decides which declared globals completion offers, and under what name, and turns a dotted path
 * into the struct type whose entries are to be listed. conResolvePathType takes its root from
 * conFindPathRoot, then builds a CTypeEntries of the type so far for each further component and
 * looks the name up among its members. The pointers handed out lead into the reflection data, so
 * callers do not own them. Nothing is cached: each lookup reads the declared globals again.
 */
#include "Console/Completion/CompletionCandidates.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Core/Cvars/CvarTypes.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include <algorithm>
#include <cstring>

// Bounds the walk of a base chain against a cycle in bad data.
static constexpr INDEX CC_MAX_BASE_DEPTH = 64;

BOOL conIsFunctionGlobal(const CDeclaredGlobal *pdg) {
  if (pdg == nullptr) return FALSE;
  const CDataType *pdt = pdg->dg_dtlType.GetDataType();
  return pdt != nullptr && pdt->dt_slKind == DTK_FUNCTION;
}

BOOL conIsCompletionGlobal(const CDeclaredGlobal *pdg) {
  if (pdg == nullptr || pdg->dg_idName.IsEmpty()) return FALSE;
  // Functions are settled here by the ':' test alone; only other globals reach
  // cvarIsConsoleVariable.
  if (conIsFunctionGlobal(pdg)) return strchr(pdg->dg_idName.GetName(), ':') == nullptr;
  return cvarIsConsoleVariable(pdg);
}

CString conOfferedName(const CDeclaredGlobal &dg) {
  CString strName(dg.dg_idName.GetName());
  if (conIsFunctionGlobal(&dg)) strName += "()";
  return strName;
}

const CDeclaredGlobal *conFindPathRoot(const char *strName) {
  if (strName == nullptr || strName[0] == 0) return nullptr;
  const CStaticStackArray<CDeclaredGlobal *> &apdg = GetDeclaredGlobals();
  // The newest of a name, as the meta index gives it; else the first alias.
  for (INDEX i = apdg.Count() - 1; i >= 0; i--) {
    if (apdg[i] != nullptr && strcmp(apdg[i]->dg_idName.GetName(), strName) == 0) {
      // The newest match decides: if it is no console variable the result is null, and neither
      // older globals of that name nor aliases are tried.
      return cvarIsConsoleVariable(apdg[i]) ? apdg[i] : nullptr;
    }
  }
  for (INDEX i = 0; i < apdg.Count(); i++) {
    if (apdg[i] != nullptr && !apdg[i]->dg_idAlias.IsEmpty() && strcmp(apdg[i]->dg_idAlias.GetName(), strName) == 0) {
      return cvarIsConsoleVariable(apdg[i]) ? apdg[i] : nullptr;
    }
  }
  return nullptr;
}

CTypeEntries::CTypeEntries(const CDataType_Struct &dts) {
  std::vector<const CDataType_Struct *> apdtsChain;
  // Walks from the type up to its bases; the reversal below then puts the topmost base first.
  for (const CDataType_Struct *pdts = &dts; pdts != nullptr && (INDEX)apdtsChain.size() < CC_MAX_BASE_DEPTH;
       pdts = pdts->GetBaseStruct()) {
    apdtsChain.push_back(pdts);
  }
  std::reverse(apdtsChain.begin(), apdtsChain.end());
  for (const CDataType_Struct *pdts : apdtsChain) {
    for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
      // Unnamed members are left out, so an index in this list can differ from the member's index
      // in its type. The pointers refer into the type, which must outlive this object.
      if (!pdts->dtst_astmMembers[i].stm_idName.IsEmpty()) te_apstmMembers.push_back(&pdts->dtst_astmMembers[i]);
    }
    for (INDEX i = 0; i < pdts->dtst_ctMethods; i++) {
      const CDataType *pdt = pdts->dtst_adtlMethods[i].GetDataType();
      if (pdt != nullptr && !pdt->dt_idName.IsEmpty()) te_apdtFunctions.push_back(pdt);
    }
  }
}

const char *CTypeEntries::MemberName(INDEX i) const { return te_apstmMembers[(size_t)i]->stm_idName.GetName(); }

const char *CTypeEntries::FunctionName(INDEX i) const { return te_apdtFunctions[(size_t)i]->GetNameText(); }

CDataType_Struct *conResolvePathType(const CStaticStackArray<CString> &astrComponents, INDEX ctSkip) {
  const INDEX ctComponents = astrComponents.Count();
  if (ctComponents == 0 || ctSkip < 0 || ctSkip >= ctComponents) return nullptr;
  const CDeclaredGlobal *pdg = conFindPathRoot(astrComponents[ctComponents - 1]);
  if (pdg == nullptr) return nullptr;
  CDataType_Struct *pdts = cvarGetStructType(pdg->dg_dtlType.GetDataType());
  // For "a.b.c" the list is c, b, a. With ctSkip 1 the root is a, the loop takes only b, and the
  // type of b is returned; with two components the loop does not run.
  for (INDEX iComponent = ctComponents - 2; pdts != nullptr && iComponent >= ctSkip; iComponent--) {
    const CTypeEntries te(*pdts);
    const CDataType_StructMember *pstm = nullptr;
    for (INDEX i = 0; i < te.MemberCount() && pstm == nullptr; i++) {
      // The first match wins, so a base's member is found before a derived one of the same name.
      if (strCompareNoCase(te.MemberName(i), astrComponents[iComponent]) == 0) pstm = te.te_apstmMembers[(size_t)i];
    }
    pdts = pstm != nullptr ? cvarGetStructType(pstm->stm_dtlType.GetDataType())
                           : nullptr;
  }
  return pdts;
}
