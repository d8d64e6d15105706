/*
 * Turns the local player's commands into requests to its brain and puppet. Update handles the
 * global actions first and joins the game when there is no brain; after that the test bot or a
 * shown camera can end the step before weapon slots, the assistant and the live or dead actions
 * are reached. IdleUpdate joins as well, and otherwise hands over neutral actions. The link
 * between steps is plc_iLocalPlayer: Join supplies it, and GetBrain resolves it afresh on each
 * call instead of keeping a pointer.
 */
#include "Engine/Input/Controllers/PlayerController.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/InGame/InGameMenu.h"
#include "Game/Environment/Cameras/CameraEntity.h"
#include "Engine/Input/Controllers/SystemController.h"
#include "Engine/Input/Controllers/CommandPlaceholders.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Debug/TestBot/AutoTestBot.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Saving/GameSaving.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Puppet/PuppetView.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Network/NetworkState.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Engine/Base/Time/Time.h"
#include "Network/GameEnv/GameEnvInterface.h"

FLOAT inp_fYLookSensitivity = 1.0f;
INDEX inp_iStickSteering = 0;
BOOL prj_bNoLoadOnDeath = FALSE;
BOOL prj_bShowBuildLabel = FALSE;

static constexpr SDeclRecord _adrPlayerController[] = {
  MD_GLOBAL(inp_fYLookSensitivity, "FLOAT").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};
MD_DECLARE_BLOCK("Input", "Input/PlayerController", _adrPlayerController);

// Seconds of a D-pad chord and of an assistant double press.
static const DOUBLE _dDPadChord = 0.2;
static const DOUBLE _dDoublePress = 0.5;

// Time counts in units of 1/2^32 second, so 0.5 becomes 2147483648; the cast drops any fraction of
// a unit.
static Time Seconds(DOUBLE d) { return Time{(SQUAD)(d * 4294967296.0)}; }

CPlayerController::~CPlayerController() {
  if (plc_penBot != nullptr) plc_penBot->Stop();
  delete plc_penBot;
}

// With a device current that is neither the gamepad router nor keyboard and mouse, this and
// IsKeyboardInUse are both false, and HandleWeaponSlots takes no new slot presses.
BOOL CPlayerController::IsGamepadInUse(void) const {
  return prjCurrentInputDevice == inpFindDevice(INP_GAMEPAD_ROUTER);
}

BOOL CPlayerController::IsKeyboardInUse(void) const {
  return prjCurrentInputDevice == inpFindDevice(INP_KEYBOARD_MOUSE);
}

// The index can outlive the brain: after a world change it may still be 0 or more while the new
// game information has no brain for it. The null result then makes Update and IdleUpdate join
// again.
CPlayerBrainEntity *CPlayerController::GetBrain(void) {
  if (plc_iLocalPlayer < 0) return nullptr;
  CGameInfoEntity *pgie = wldGetGameInfo();
  return pgie != nullptr ? pgie->GetPlayerBrain(plc_iLocalPlayer) : nullptr;
}

// Returns the index without waiting for a brain to exist; callers find that out through GetBrain
// in a later step. A failure gives -1, which leaves the controller unjoined, so the next step
// tries again.
INDEX CPlayerController::Join(void) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie == nullptr) {
    conInfo("Cannot play on this world because there is no WorldInfo in it.\n");
    return -1;
  }
  CGameInfoEntity *pgie = pwie->GetGameInfo();
  if (pgie == nullptr) return -1;
  CPlayerProfile *ppp = prjGetPlayerProfile();
  if (CODEGUARD_CHECK(ppp == nullptr)) return -1;
  const INDEX iPlayer = netIsClient() ? netGetLocalClientIndex() : PLAYER_INDEX_LOCAL;
  pgie->AddPlayer(iPlayer, ppp->GetPlayerName());
  return iPlayer;
}

void CPlayerController::RequestRespawn(void) {
  CPlayerBrainEntity *penBrain = GetBrain();
  if (penBrain != nullptr) penBrain->DoRespawn();
}

void CPlayerController::ApplyProfileSettings(void) {
  CPlayerBrainEntity *penBrain = GetBrain();
  CPlayerPuppetEntity *ppup = penBrain != nullptr ? penBrain->GetPuppet() : nullptr;
  if (ppup != nullptr) ppup->ApplyLocalProfile();
}

void inpApplyActions(CPlayerBrainEntity *penBrain, ULONG ulFireBits, const Vector3f &vLook, const Vector3f &vMove) {
  const Vector3f vSafeLook(inpFiniteOrZero(vLook.x), inpFiniteOrZero(vLook.y), inpFiniteOrZero(vLook.z));
  const Vector3f vSafeMove(inpFiniteOrZero(vMove.x), inpFiniteOrZero(vMove.y), inpFiniteOrZero(vMove.z));
  // The cast keeps the low eight fire bits; a flag of 0x100 or above would be lost here.
  penBrain->ApplyActions((UBYTE)ulFireBits, vSafeLook, vSafeMove);
}

void inpApplyNeutralActions(CPlayerBrainEntity *penBrain) {
  // Look angles are absolute, so the current ones are handed back: zeros would turn the view
  // instead of leaving it alone.
  inpApplyActions(penBrain, 0, penBrain->GetLookAngles(), Vector3f(0, 0, 0));
}

// Creates or restarts the bot while its switch is on, else stops it.
void CPlayerController::UpdateTestBot(CPlayerBrainEntity *penBrain) {
  if (!dbg_bAutoTestBot) {
    // The bot is stopped but kept, so switching it on again starts the same one.
    if (plc_penBot != nullptr && plc_penBot->IsRunning()) plc_penBot->Stop();
    return;
  }
  if (plc_penBot == nullptr) {
    plc_penBot = dbgCreateAutoTestBot();
    if (plc_penBot == nullptr) return;
    plc_penBot->SetPlayerBrain(penBrain);
  }
  if (!plc_penBot->IsRunning()) plc_penBot->Start();
}

// Has a side effect: for a client, TRUE also records the time of the request. Call it only when
// Join follows, or the next real request is held up for nothing.
BOOL CPlayerController::MayJoin(void) {
  if (!netIsClient()) return TRUE;
  if (!netIsConnectedClient()) return FALSE;
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  CGameInfoEntity *pgie = pwie != nullptr ? pwie->GetGameInfo() : nullptr;
  if (pgie == nullptr || !netIsKnownToServer(pgie)) return FALSE;
  const Time tmNow = timGetRealTime();
  // The starting value of -1 lets the first request through. After a request at 10.0 s, others are
  // refused until 12.0 s.
  if (plc_tmJoinRequested.value >= 0 && tmNow.value - plc_tmJoinRequested.value < 2 * TIM_ONESECOND) return FALSE;
  plc_tmJoinRequested = tmNow;
  return TRUE;
}

void CPlayerController::IdleUpdate(void) {
  CPlayerBrainEntity *penBrain = GetBrain();
  // A game has its player even with no input captured (a windowless run, an
  // unfocused window): a client's request goes to the server.
  if (penBrain == nullptr && wldGetWorldInfo() != nullptr) {
    if (MayJoin()) plc_iLocalPlayer = Join();
    return;
  }
  // Returns before the neutral action below, so that none is sent to the brain while the bot is
  // switched on.
  if (cht_bEnableCheats > 0 && dbg_bAutoTestBot && penBrain != nullptr) {
    UpdateTestBot(penBrain);
    return;
  }
  if (prjGetProjectInstance() == nullptr || simIsPaused() || penBrain == nullptr) return;
  inpApplyNeutralActions(penBrain);
}

static void OpenMenuWhenPressed(CInputBindings &ib, const char *strCommand, const char *strScreen) {
  if (!ib.WasCommandPressed(strCommand)) return;
  prjShowSavingInProgress();
  if (prjGetProjectInstance() != nullptr) prjOpenMenu(strScreen, TRUE, 0.5f, nullptr);
}

void CPlayerController::Update(CInputBindings &ib) {
  // Comes before the player and pause checks below, so chat, voice, votes and quick load are still
  // read while the simulation is paused or no player has joined.
  HandleGlobalActions(ib);
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie == nullptr) return;
  CPlayerBrainEntity *penBrain = GetBrain();
  if (penBrain == nullptr) {
    if (MayJoin()) plc_iLocalPlayer = Join();
    return;
  }
  if (prjGetProjectInstance() == nullptr || simIsPaused()) return;
  CPlayerPuppetEntity *ppup = penBrain->GetPuppet();
  if (ppup == nullptr || !ppup->HasHud()) return;

  // Tested on each step until the puppet carries PUF_APPEARED, which ends the calls.
  if (prjIsNetworkGame() && (ppup->GetPropertiesFlags() & PPRF_INITIAL_APPEAR) && !(ppup->GetFlags() & PUF_APPEARED)) {
    penBrain->PerformInitialAppear();
  }
  if (cht_bEnableCheats > 1) {
    UpdateTestBot(penBrain);
    // The bot plays in place of the input: menus, weapon commands, look and fire are not read in
    // this step.
    if (dbg_bAutoTestBot && plc_penBot != nullptr) return;
  }

  if (!prjIsNetworkGame()) {
    OpenMenuWhenPressed(ib, "plcmdSaveGameMenu", "CMSSaveGame2");
    OpenMenuWhenPressed(ib, "plcmdLoadGameMenu", "CMSLoadGame2");
  }
  OpenMenuWhenPressed(ib, "plcmdOptionsMenu", "CMSOptions");

  // While a camera is shown the player's commands only break it.
  if (CCameraEntity *pcam = ppup->GetCurrentCamera()) {
    if (ib.WasCommandPressed("plcmdFire")) {
      pcam->UserBreak1();
      // ComputeFireBits takes this flag in the first live step after the camera and blocks the
      // fire commands that are still held. Without it, the press that broke the camera would fire
      // the weapon as well.
      plc_bBlockFire = TRUE;
    }
    if (ib.WasCommandPressed("plcmdAltFire") || ib.WasCommandPressed("plcmdUse")) {
      pcam->UserBreak2();
      plc_bBlockFire = TRUE;
    }
    // Repeated on each step of the camera, so the player neither moves nor fires and keeps the
    // present look.
    inpApplyNeutralActions(penBrain);
    return;
  }

  const BOOL bPrevPressed = ib.WasCommandPressed("plcmdPrevWeapon");
  const BOOL bNextPressed = ib.WasCommandPressed("plcmdNextWeapon");
  // Only noted here: HandleNormalActions changes the weapon on the release, and only with this
  // flag set. A press made while a camera is shown never gets this far, so its release changes
  // nothing.
  if (bPrevPressed) plc_bPrevWeaponPending = TRUE;
  if (bNextPressed) plc_bNextWeaponPending = TRUE;
  // One blocked command is enough to leave the time alone, even when the other one was pressed.
  if (!ib.IsCommandBlocked("plcmdPrevWeapon") && !ib.IsCommandBlocked("plcmdNextWeapon") &&
      (bPrevPressed || bNextPressed)) {
    plc_tmLastWeaponScroll = timGetRealTime();
  }

  HandleWeaponSlots(ib, ppup);
  HandleAssistant(ib, penBrain, ppup);
  if (ppup->IsAlive()) {
    HandleNormalActions(ib);
  } else {
    HandleDeadActions(ib);
  }
}

// A keyboard press selects its slot at once. The gamepad has four directions for eight slots, so a
// press there only sets a flag and starts a short wait: a second, neighbouring direction gives the
// even slot between the two, while a release or the end of the wait gives the odd slot itself.
// With the player list shown, the keyboard's slot commands are not read and the list's own
// commands take their place.
void CPlayerController::HandleWeaponSlots(CInputBindings &ib, CPlayerPuppetEntity *ppup) {
  static const char *const _astrSlots[8] = {"plcmdWeaponSlot1", "plcmdWeaponSlot2", "plcmdWeaponSlot3",
                                            "plcmdWeaponSlot4", "plcmdWeaponSlot5", "plcmdWeaponSlot6",
                                            "plcmdWeaponSlot7", "plcmdWeaponSlot8"};
  // The D-pad flags in their field order (slots 5, 7, 1, 3).
  static const INDEX _aiDPadSlots[4] = {5, 7, 1, 3};
  const BOOL bShowList = (ppup->GetPlayerFlags() & PPF_SHOWPLAYERLIST) != 0;
  const Time tmNow = timGetRealTime();

  if (IsKeyboardInUse()) {
    if (!bShowList) {
      for (INDEX i = 0; i < 8; i++) {
        if (ib.WasCommandPressed(_astrSlots[i])) ppup->OnHudCommand((HudCommand)(HC_SLOT_1 + i));
      }
    } else {
      if (ib.ConsumeCommandPress("plcmdPlayerListCommand1")) ppup->OnHudCommand(HC_COMMAND_1);
      if (ib.ConsumeCommandPress("plcmdPlayerListCommand2")) ppup->OnHudCommand(HC_COMMAND_2);
      // While the list is shown, HC_SLOT_5 and HC_SLOT_1 serve as its up and down.
      if (ib.ConsumeCommandPress("plcmdPlayerListUp")) ppup->OnHudCommand(HC_SLOT_5);
      if (ib.ConsumeCommandPress("plcmdPlayerListDown")) ppup->OnHudCommand(HC_SLOT_1);
    }
  } else if (IsGamepadInUse()) {
    for (INDEX i = 0; i < 4; i++) {
      // The table holds slot numbers from 1 and the names are indexed from 0, hence the minus one:
      // flag 0 stands for slot 5 and reads index 4, "plcmdWeaponSlot5".
      if (ib.WasCommandPressed(_astrSlots[_aiDPadSlots[i] - 1])) {
        plc_abDPad[i] = TRUE;
        // Each press moves the deadline for all flags: with a second direction pressed 0.15 s
        // after the first, the wait ends 0.35 s after the first.
        plc_tmDPadDeadline = tmNow + Seconds(_dDPadChord);
      }
    }
    // Two neighbours together choose the even slot between them.
    static const struct { INDEX iFlagA, iFlagB; HudCommand hc; } _aChords[4] = {
      {2, 3, HC_SLOT_2}, {3, 0, HC_SLOT_4}, {0, 1, HC_SLOT_6}, {1, 2, HC_SLOT_8},
    };
    for (const auto &c : _aChords) {
      // Flags 2 and 3 are slots 1 and 3 and give slot 2; the last pair, slots 7 and 1, wraps round
      // to slot 8. Both flags are cleared so that neither direction also sends its own slot when
      // it is released.
      if (plc_abDPad[c.iFlagA] && plc_abDPad[c.iFlagB]) {
        plc_abDPad[c.iFlagA] = FALSE;
        plc_abDPad[c.iFlagB] = FALSE;
        ppup->OnHudCommand(c.hc);
      }
    }
    if (bShowList) {
      if (ib.ConsumeCommandPress("plcmdDisplayOrvanta")) ppup->OnHudCommand(HC_COMMAND_1);
      if (ib.ConsumeCommandPress("plcmdQuickSave")) ppup->OnHudCommand(HC_COMMAND_2);
    }
  }

  // This loop and the deadline below run for every device, so a flag set just before a switch away
  // from the gamepad is still resolved.
  for (INDEX i = 0; i < 4; i++) {
    if (plc_abDPad[i] && ib.WasCommandReleased(_astrSlots[_aiDPadSlots[i] - 1])) {
      plc_abDPad[i] = FALSE;
      ppup->OnHudCommand((HudCommand)(HC_SLOT_1 + _aiDPadSlots[i] - 1));
    }
  }
  const BOOL bAnyFlag = plc_abDPad[0] || plc_abDPad[1] || plc_abDPad[2] || plc_abDPad[3];
  // At most two flags can be left here, and then they are opposite directions, as neighbours have
  // become a chord above. One slot is sent and the rest dropped: with slots 1 and 5 both waiting,
  // slot 1 goes out.
  if (bAnyFlag && tmNow > plc_tmDPadDeadline) {
    // In the order of slots 1, 3, 5, 7.
    static const INDEX _aiOrder[4] = {2, 3, 0, 1};
    for (INDEX iFlag : _aiOrder) {
      if (!plc_abDPad[iFlag]) continue;
      ppup->OnHudCommand((HudCommand)(HC_SLOT_1 + _aiDPadSlots[iFlag] - 1));
      break;
    }
    for (BOOL &b : plc_abDPad) b = FALSE;
    plc_tmDPadDeadline = Time{0};
  }
}

// In deathmatch the command acts as a hold, on with the press and off with the release. In other
// games a press stamps the request time on the brain, and the release means nothing.
void CPlayerController::HandleAssistant(CInputBindings &ib, CPlayerBrainEntity *penBrain, CPlayerPuppetEntity *ppup) {
  if (!prjIsDeathmatch()) {
    if (ib.WasCommandPressed("plcmdDisplayOrvanta")) {
      penBrain->SetAssistantRequestTime(timGetRealTime());
      // Zero means that no first press is waiting, so the next alternate-fire press in
      // ComputeFireBits is not paired with one made before this request.
      plc_tmLastAssistantPress = Time{0};
    }
    return;
  }
  if (ib.WasCommandPressed("plcmdDisplayOrvanta")) ppup->SetDisplayOrvanta(TRUE);
  if (ib.WasCommandReleased("plcmdDisplayOrvanta")) ppup->SetDisplayOrvanta(FALSE);
}

// Position 0 is Yes.
void CPlayerController::HandleGlobalActions(CInputBindings &ib) {
  if (wldGetWorldInfo() == nullptr) return;
  // A local game has its chat too (the player's own lines); a demo has no
  // player to type.
  if (ib.WasCommandPressed("plcmdTalk") && !netIsPlayingDemo() && !prjIsChatLineOpen()) {
    prjOpenChatLine();
  }
  CGameEnvInterface *pgei = genvGetCurrent();
  if (ib.WasCommandPressed("plcmdVoiceComm")) pgei->StartVoiceTransmit();
  if (ib.WasCommandReleased("plcmdVoiceComm")) pgei->StopVoiceTransmit();

  CPlayerBrainEntity *penBrain = GetBrain();
  CPlayerPuppetEntity *ppup = penBrain != nullptr ? penBrain->GetPuppet() : nullptr;
  if (IsVoteInProgress()) {
    // On a gamepad the vote commands count only after "plcmdQuickSave" has set PPF_VOTING_MODE; on
    // other devices they count at once. The flag is cleared by the vote itself or, in the branch
    // below, when the voting ends without one.
    BOOL bVoting = TRUE;
    if (IsGamepadInUse()) {
      if (ppup != nullptr && ib.ConsumeCommandPress("plcmdQuickSave")) {
        ppup->SetPlayerFlags(ppup->GetPlayerFlags() | PPF_VOTING_MODE);
      }
      bVoting = ppup != nullptr && (ppup->GetPlayerFlags() & PPF_VOTING_MODE);
    }
    if (bVoting) {
      BOOL bVoted = FALSE;
      if (ib.ConsumeCommandPress("plcmdVoteYes")) {
        jorrVoteYes();
        bVoted = TRUE;
      } else if (ib.ConsumeCommandPress("plcmdVoteNo")) {
        jorrVoteNo();
        bVoted = TRUE;
      }
      if (bVoted && ppup != nullptr) ppup->SetPlayerFlags(ppup->GetPlayerFlags() & ~PPF_VOTING_MODE);
    }
  } else if (ppup != nullptr && (ppup->GetPlayerFlags() & PPF_VOTING_MODE)) {
    ppup->SetPlayerFlags(ppup->GetPlayerFlags() & ~PPF_VOTING_MODE);
  }

  const BOOL bAlive = ppup != nullptr && ppup->IsAlive();
  if (bAlive && !prjIsNetworkGame() && ib.WasCommandPressed("plcmdQuickSave")) {
    ppup->SetPlayerFlags(ppup->GetPlayerFlags() | PPF_SAWQUICKSAVEHINT);
    prjShowSavingInProgress();
    prjQueueGameSaving(GetCurrentLevelTitle(), TRUE, nullptr);
    // When save and load are pressed in the same step, the save wins and the load is not looked
    // at.
    return;
  }
  // "plcmdQuickLoadTogglePlayerList" has two meanings, kept apart by the network test: here it
  // loads, while in a network game HandleNormalActions toggles the player list with it.
  if (!prjIsNetworkGame() &&
      (ib.WasCommandPressed("plcmdQuickLoad") || ib.WasCommandPressed("plcmdQuickLoadTogglePlayerList"))) {
    // The in-game menu's question and answer; a dead player reloads at once.
    if (bAlive) menAskQuickLoad();
    else CMSInGameMenu2::OnQuickLoadAnswer(0, 0);
  }
}

CString CPlayerController::GetPlaceholderText(const char *strName, INDEX iValue) {
  CPlayerProfile *ppp = prjGetPlayerProfile();
  CInputBindings *pib = ppp != nullptr ? ppp->po_poOptions.po_pibBindings : nullptr;
  if (pib == nullptr || pib->GetTable() == nullptr || pib->GetTable()->FindCommand(IDENT(strName)) < 0) {
    return CString();
  }
  // Uses the device current at the time of the call, so a text expanded earlier keeps naming the
  // former device's control after a switch.
  return inpGetCommandControlText(*pib, strName, prjCurrentInputDevice, iValue);
}
