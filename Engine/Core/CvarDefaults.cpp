/*
 * Answers questions about hints and defaults straight from the declared records, without state of
 * its own. A null dg_pvDefault in a record means that the variable has no default, and both
 * default functions then do nothing more.
 */
#include "Engine/Core/CvarDefaults.h"
#include "Engine/Core/ConsoleVariables.h"
#include "Engine/Core/CvarTypes.h"
#include "Engine/Base/StringFunctions.h"

BOOL cvarHasHint(const CDeclaredGlobal *pdg, const char *strHint) {
  if (pdg == nullptr || strHint == nullptr || strHint[0] == 0 || pdg->dg_ctHints <= 0) return FALSE;
  return pdg->FindHint(strHint) != nullptr;
}

void cvarCollectHinted(CStaticStackArray<CDeclaredGlobal *> &apdgHinted, const char *strHint) {
  CStaticStackArray<CDeclaredGlobal *> &apdg = GetDeclaredGlobals();
  const INDEX ctGlobals = apdg.Count();
  for (INDEX i = 0; i < ctGlobals; i++) {
    // The flag test keeps out other declared globals that carry the same hint. The array is not
    // cleared first, so results of several hints can be gathered in one array.
    if ((apdg[i]->dg_ulFlags & MDGF_CONSOLEVAR) && cvarHasHint(apdg[i], strHint)) apdgHinted.Push(apdg[i]);
  }
}

BOOL cvarGetDefaultValue(const CDeclaredGlobal *pdg, CDataType *&pdt, const void *&pvDefault) {
  pdt = nullptr;
  pvDefault = nullptr;
  if (pdg == nullptr || pdg->dg_pvDefault == nullptr) return FALSE;
  pdt = pdg->dg_dtlType.GetDataType();
  pvDefault = pdg->dg_pvDefault;
  return TRUE;
}

void cvarRestoreDefaultValue(CDeclaredGlobal *pdg) {
  if (pdg == nullptr || pdg->dg_pvDefault == nullptr || pdg->dg_pvAddress == nullptr) return;
  cvarCopyValue(cvarGetValueKind(pdg->dg_dtlType.GetDataType()), pdg->dg_pvAddress, pdg->dg_pvDefault);
}
