/*
 * Selects console variables by hint and handles their stored defaults; a restore first reads the
 * default through the same lookup callers use, then copies it over the variable.
 */
#include "Engine/Core/Cvars/CvarDefaults.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Core/Cvars/CvarTypes.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/Metadata/ObjectGraph.h"

BOOL cvarHasHint(const CDeclaredGlobal *pdg, const char *strHint) {
  if (pdg == nullptr || strHint == nullptr || strHint[0] == 0 || pdg->dg_ctHints <= 0) return FALSE;
  return pdg->FindHint(strHint) != nullptr;
}

void cvarCollectHinted(CStaticStackArray<CDeclaredGlobal *> &apdgHinted, const char *strHint) {
  CStaticStackArray<CDeclaredGlobal *> &apdg = GetDeclaredGlobals();
  const INDEX ctGlobals = apdg.Count();
  // The array is not emptied first, so collecting two hints into it lists a variable carrying both
  // twice.
  for (INDEX i = 0; i < ctGlobals; i++) {
    if ((apdg[i]->dg_ulFlags & MDGF_CONSOLEVAR) && cvarHasHint(apdg[i], strHint)) apdgHinted.Push(apdg[i]);
  }
}

BOOL cvarGetDefaultValue(const CDeclaredGlobal *pdg, CMetaPointer &mpDefault) {
  // Cleared ahead of the checks, so a failed call cannot leave an earlier variable's default in a
  // reused meta pointer.
  mpDefault.Clear();
  if (pdg == nullptr || pdg->dg_pvDefault == nullptr) return FALSE;
  mpDefault = CMetaPointer(pdg->dg_dtlType.GetDataType(), pdg->dg_pvDefault);
  return TRUE;
}

void cvarRestoreDefaultValue(CDeclaredGlobal *pdg) {
  CMetaPointer mpDefault;
  if (pdg == nullptr || pdg->dg_pvAddress == nullptr || !cvarGetDefaultValue(pdg, mpDefault)) return;
  const CMetaPointer mpCopy =
    mdDuplicateObject(CMetaPointer(mpDefault.mp_pdtDataType, pdg->dg_pvAddress), mpDefault.mp_pdtDataType,
                      mpDefault.mp_pvObject);
  // A copy that made nothing leaves the variable where it was.
  if (mpCopy.mp_pvObject != nullptr) pdg->dg_pvAddress = mpCopy.mp_pvObject;
}
