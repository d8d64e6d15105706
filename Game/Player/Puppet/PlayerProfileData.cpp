// The profile settings of a player puppet: taken from this machine's
// profile, sent from a client to the server, and checked there, since
// another machine chose them.

#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/PlayerConstants.h"
#include "Game/Player/Puppet/PlayerProfileSafety.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Puppet/PuppetView.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "ScriptLua/GenericArgStack.h"

void CPlayerPuppetEntity::SetProfileData(const CString &strPlayerName, const CString &strMultiplayerModel,
                                         BOOL bMultiPlayerCharacterMale, INDEX iAutoAiming,
                                         AutoChangeWeapon acwAutoChangeWeapon, BOOL bViewBobbing,
                                         BOOL bPickItemsOnlyWhenNeeded) {
  CGenericArgStack as;
  gieBeginCall(as, this);
  as.PushCString(strPlayerName);
  as.PushCString(strMultiplayerModel);
  as.PushINDEX(bMultiPlayerCharacterMale);
  as.PushINDEX(iAutoAiming);
  as.PushINDEX(acwAutoChangeWeapon);
  as.PushINDEX(bViewBobbing);
  as.PushINDEX(bPickItemsOnlyWhenNeeded);
  if (!ClientCallRunsHere(as, "SetProfileData", TRUE)) return;

  en_strPlayerName = plrCutPlayerName(strPlayerName);
  if (filIsContentPath(strMultiplayerModel.ConstData())) {
    en_strMultiPlayerCharacterModel = strMultiplayerModel;
  } else {
    conWarning("Player model \"%1\" is not a content path under the player model folder; the default model is "
               "used.\n",
               strMultiplayerModel);
    en_strMultiPlayerCharacterModel = plr_strDefaultModel;
  }
  en_bMultiPlayerCharacterMale = bMultiPlayerCharacterMale;
  en_iAutoAiming = iAutoAiming;
  // A value outside the enumeration (from another machine) means the default.
  const BOOL bKnownChange = acwAutoChangeWeapon >= ACW_OFF && acwAutoChangeWeapon <= ACW_ONLY_IF_STRONGER;
  en_acwAutoChangeWeapon = bKnownChange ? acwAutoChangeWeapon : ACW_ON;
  en_bViewBobbing = bViewBobbing;
  en_bPickItemsOnlyWhenNeeded = bPickItemsOnlyWhenNeeded;
  // A local game shows every player with the default model.
  if (!netIsLocalGame() && en_strMultiPlayerCharacterModel != en_strCurrentCharacterModel) ChangeModel();
  if (en_strCurrentPlayerName != en_strPlayerName) en_strCurrentPlayerName = en_strPlayerName;
}

void CPlayerPuppetEntity::ApplyLocalProfile(void) {
  CPlayerProfile *ppp = prjGetPlayerProfile();
  if (ppp == nullptr) return;
  CString strModel = ppp->pp_poOptions2.po_strGameOptionMultiplayerModel;
  // The profile keeps no sex of its own character; every choice is male.
  const BOOL bMale = TRUE;
  if (strModel.IsEmpty()) strModel = plr_strDefaultModel;
  // Device 0 is the null device, which a missing game pad is found as.
  const INDEX iGamepad = inpFindDevice(INP_GAMEPAD_ROUTER);
  const BOOL bGamepad = iGamepad != 0 && prjCurrentInputDevice == iGamepad;
  const INDEX iAutoAiming = bGamepad ? prj_iGamepadAutoAiming : 0;
  const BOOL bPickOnlyNeeded = (ppp->po_poOptions.po_ulFlags & POF_PICK_ONLY_NEEDED_ITEMS) != 0;
  CString strName = ppp->GetPlayerName();
  CGameEnvInterface *pgei = genvGetCurrent();
  const CPlayerBrainEntity *pbr = dynamic_cast<const CPlayerBrainEntity *>(en_henBrain.Get());
  if (pgei != nullptr && pbr != nullptr && pgei->UsesPlatformSessions()) strName = genvGetPlayerName(pbr->en_iPlayer);
  SetProfileData(strName, strModel, bMale, iAutoAiming, (AutoChangeWeapon)prj_iGameOptionAutoChangeWeapon,
                 prj_bGameOptionViewBobbing, bPickOnlyNeeded);
}
