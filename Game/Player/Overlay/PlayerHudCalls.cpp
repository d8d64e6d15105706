// The player's HUD through the frame (the pass during the view render, the
// reset at boot), its commands, the cross-hair and first-person weapon
// switches, and the third-person view.
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Overlay/OverlaySettings.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/PuppetView.h"
#include "Game/Rules/GameInfo/Cheats.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Devices/InputDevice.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Network/NetworkState.h"
#include "Engine/Base/Log/Log.h"
#include "ScriptLua/GenericArgStack.h"

void CPlayerPuppetEntity::RenderHudInView(BOOL bCameraView) {
  if (!IsLocalPlayer() && !netIsPlayingDemo()) return;
  if (CHUD *phud = en_hhudHeadUpDisplay.Get()) phud->RenderInView(bCameraView);
}

void CPlayerPuppetEntity::BootHud(void) {
  if (CHUD *phud = en_hhudHeadUpDisplay.Get()) phud->ResetElements();
}

BOOL CPlayerPuppetEntity::ShowsCrosshair(void) {
  if (!CPuppetEntity::IsAlive() || menIsAnyScreenOpen()) return FALSE;
  BOOL bShow = hud_bShowCrosshair;
  if (CBaseWeaponEntity *penWeapon = GetHandWeapon(PH_RIGHT_HAND)) bShow = bShow && penWeapon->CanShowCrosshair();
  return bShow && en_henCarrying.Get() == nullptr;
}

void CPlayerPuppetEntity::RenderFirstPersonWeapons(void) {
  if (UsesThirdPersonView() || !hud_bShowWeapon || !CPuppetEntity::IsAlive()) return;
  for (PlayerHand ph : {PH_RIGHT_HAND, PH_LEFT_HAND}) {
    if (CBaseWeaponEntity *penWeapon = GetHandWeapon(ph)) penWeapon->AddRenderCommands();
  }
}

void CPlayerPuppetEntity::OnHudCommand(HudCommand hc) {
  // A peer's call may carry any number.
  if (hc < HC_SLOT_1 || hc > HC_COMMAND_2) {
    conWarning("Unknown HUD command %1; ignored.\n", (INDEX)hc);
    return;
  }
  CGenericArgStack as;
  gieBeginCall(as, this);
  as.PushINDEX(hc);
  if (!ClientCallRunsHere(as, "OnHudCommand", TRUE)) return;
  // By name: looking the device up answers the empty device when none has it.
  CInputDevice *pidCurrent = inpGetDevice(prjCurrentInputDevice);
  en_bStarShapedWeaponList = pidCurrent != nullptr && pidCurrent->GetName() == INP_GAMEPAD_ROUTER;
  if (CHUD *phud = en_hhudHeadUpDisplay.Get()) phud->OnHudCommand(hc);
}

BOOL CPlayerPuppetEntity::Is3rdPersonView(void) { return en_bAvatarViewMode; }

void CPlayerPuppetEntity::Set3rdPersonView(BOOL b3rdPerson) {
  CGenericArgStack as;
  gieBeginCall(as, this);
  as.PushINDEX(b3rdPerson);
  if (!ClientCallRunsHere(as, "Set3rdPersonView", TRUE)) return;
  // In deathmatch the view behind the player shows around corners: a cheat.
  if (prjIsDeathmatch() && cht_bEnableCheats < CHTL_DEVELOPER) return;
  en_bAvatarViewMode = b3rdPerson;
}

void CPlayerPuppetEntity::BeforeRenderScene(void) {
  CLeggedPuppetEntity::BeforeRenderScene();
  RenderFirstPersonWeapons();
}
