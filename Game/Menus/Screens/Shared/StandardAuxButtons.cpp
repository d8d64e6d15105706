// Back and Select, made the same way for every screen that shows them.
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Framework/Palette/MenuResources.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Engine/Base/Log/CodeGuard.h"

namespace {
// The bottom band of the screen frame, inside the safe area: from 58.5 to
// 18.5 units above its bottom edge, across its whole width.
constexpr FLOAT _fBarTop = 194150;
constexpr FLOAT _fBarBottom = 198150;
constexpr FLOAT _fSafeEdge = 200000;
}  // namespace

CAuxButtonHolder *menCreateStandardAuxButtons(CWidget *pwidRoot) {
  CAuxButtonHolder *pabh = widNewAuxButtonHolder(pwidRoot, Box2f(_fSafeEdge, _fBarTop, _fSafeEdge, _fBarBottom));
  // An empty caption reads "None" (the holder's own rule).
  pabh->SetButtonLabel(0, MC_BACK, "RORUMenu.Back=Back", ABAA_BACK);
  CButtonWidget *pbwBack = pabh->GetButton(0);
  if (!CODEGUARD_CHECK(pbwBack == nullptr)) {
    if (CMenuScreen *pms = pabh->GetMenuScreen()) pms->MarkWidget(pbwBack);
  }
  pabh->SetButtonLabel(3, MC_OK, "RORUMenu.Select=Select", ABAA_SELECT);
  pabh->SetPrimaryButton(3);
  return pabh;
}

CAuxButtonHolder *menCreateAuxButtonHolder(CWidget *pwidRoot) {
  CAuxButtonHolder *pabh = widNewAuxButtonHolder(pwidRoot, Box2f(_fSafeEdge, 195500, _fSafeEdge, 197500));
  pabh->wid_idIdentifier = IDENT("AuxButtonHolder");
  pabh->wid_idFontTemplate = IDENT("WidgetFont");
  // Joining twice is refused by the holder itself.
  pabh->OnPostCreate();
  return pabh;
}

void menAddDefaultAuxButton(CAuxButtonHolder *pabh) {
  if (CODEGUARD_CHECK(pabh == nullptr)) return;
  const char *strDefault = "RORUMenu.Default=Default";
  CImageMatrix *pimPad = menGetResourceSet().GetImageMatrix(MTS_PAD_BUTTON_X_FRAME);
  pabh->SetButton(1, MC_F1, IDENT(MEN_INPUT_MODE_GAMEPAD), strDefault, pimPad, "");
  pabh->SetButton(1, MC_F2, IDENT(MEN_INPUT_MODE_KEYBOARD), strDefault, nullptr, "RORUKbdMInput.F2=F2");
  pabh->SetButton(1, MC_F2, IDENT(MEN_INPUT_MODE_MOUSE), strDefault, nullptr, "RORUKbdMInput.F2=F2");
  pabh->SetAutoAction(1, ABAA_NONE);
}
