/*
 * Answers two kinds of question about input maps: which command text belongs to a game-pad
 * control, looked up in the map the caller passes, and which controls the profile binds to a
 * command. The profile query fetches its map through BindingSet at each call, so it follows a
 * change of profile. Layout items go into rows that must already be on the page.
 */
#include "Game/Menus/InputConfigScreens.h"
#include "Game/Menus/Widgets/Map/MapWidget.h"
#include "Game/Menus/Widgets/Options/InputBindingWidget.h"
#include "Engine/Core/Translation/Translation.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Base/Log/CodeGuard.h"

namespace {

// The system map of the running game (flag set) or the player profile's map;
// null when there is none.
CInputBindings *BindingSet(BOOL bSystem) {
  if (bSystem) {
    CProjectInstance *ppi = prjGetProjectInstance();
    return ppi != nullptr ? ppi->pi_pibSystemBindings : nullptr;
  }
  CPlayerProfile *ppp = prjGetPlayerProfile();
  return ppp != nullptr ? ppp->po_poOptions.po_pibBindings : nullptr;
}

}  // namespace

CString menGetGamepadControlActionText(const char *strControl, CInputBindings &ib) {
  CString strText;
  menGetGamepadControlCommandText(strControl, ib, strText);
  return strText;
}

void menGetProfileControlsForCommand(CStaticStackArray<ULONG> &aulControls, const IDENT &idCommand, INDEX iDevice) {
  CInputBindings *pib = BindingSet(FALSE);
  if (pib != nullptr) pib->GetBoundControls(aulControls, idCommand, iDevice);
}

void menAddGamepadLayoutItem(SGamepadLayoutPage &glp, INDEX iRow, const char *strLocalised, const Box2f &box,
                             CDataType *pdtObject, void *pvObject) {
  // With two rows, 0 and 1 pass; 2 returns before anything is pushed.
  if (CODEGUARD_CHECK(iRow < 0 || iRow >= glp.glp_aglrRows.Count())) return;
  SGamepadLayoutItem &gli = glp.glp_aglrRows[iRow].glr_agliItems.Push();
  // A null text becomes an empty one, so the item still carries its box and object.
  gli.gli_strText = strTranslate(strLocalised != nullptr ? strLocalised : "");
  gli.gli_box = box;
  gli.gli_mpObject = CMetaPointer(pdtObject, pvObject);
}

void inpGetControlPairText(CString &strText, CInputBindings &ib, const char *strFirst, const char *strSecond) {
  CString strA, strB;
  menGetGamepadControlCommandText(strFirst, ib, strA);
  menGetGamepadControlCommandText(strSecond, ib, strB);
  // The separator stays when a control has no text: "Jump" and an unbound control give "Jump / ".
  strText = CString::PrintF("%1 / %2", strA, strB);
}
