#include "Game/Menus/Screens/Difficulty/LinkedCvars.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Core/Cvars/CvarDefaults.h"
#include "Engine/Core/Cvars/CvarTypes.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"

namespace {

// The declared default as an assignment takes it: an enumeration as its
// number; empty when the variable has none.
BOOL GetDefaultText(const char *strCvar, CString &strDefault) {
  CString strCurrent;
  if (cvarGetValues(strCvar, strCurrent, strDefault)) return TRUE;
  const CDeclaredGlobal *pdg = cvarFindGlobal(strCvar);
  if (!cvarIsConsoleVariable(pdg) || cvarGetValueKind(pdg->dg_dtlType.GetDataType()) != CVK_ENUM) return FALSE;
  CMetaPointer mpDefault;
  if (!cvarGetDefaultValue(pdg, mpDefault) || mpDefault.mp_pvObject == nullptr) return FALSE;
  strDefault = CString::PrintF("%1", cvarReadInteger(CVK_ENUM, mpDefault.mp_pvObject));
  return TRUE;
}

void ResetTree(CWidget *pwid) {
  if (pwid == nullptr) return;
  const CWidgetCvarLink *pwcl = pwid->wid_pwclCvarLink;
  CString strDefault;
  if (pwcl != nullptr && GetDefaultText(pwcl->wcl_strCvarName, strDefault)) pwcl->SetValue(strDefault);
  for (INDEX i = 0; i < pwid->wid_cwidWidgets.Count(); i++) ResetTree(pwid->wid_cwidWidgets[i]);
}

}  // namespace

void menResetLinkedCvars(CMenuScreen *pms) {
  if (CODEGUARD_CHECK(pms == nullptr)) return;
  ResetTree(pms->ms_pwidRoot);
}
