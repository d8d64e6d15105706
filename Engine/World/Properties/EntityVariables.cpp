/*
 * Converts a variable's separate target into a handle value after reading; a value that is already
 * set takes precedence over the target.
 */
#include "Engine/World/Properties/EntityVariables.h"
#include "Engine/World/Properties/EntityProperties.h"

void CEntityPropertyVariable::mdPostRead(void) {
  if (!epv_vntValue.IsVoid()) return;
  CEntityProperties *pep = epv_hepTarget.Get();
  if (pep == nullptr) return;
  epv_vntValue = CVariant::FromHandle(CMetaHandle(pep, pep->mdGetDataType()));
  epv_hepTarget = nullptr;
}

CString CEntityPropertyVariable::mdGetName(void) { return CString(epv_idVar.GetName()); }
