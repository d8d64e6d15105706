#pragma once
// The local player's controller: once per simulation step it reads the
// player commands of the profile's binding map and hands the player's brain
// fire bits, absolute look angles and a move vector, plus the discrete
// requests (weapons, reload, use, HUD commands, the assistant, third-person
// view, quick save and load, menus, voting, chat and voice).

#include "Engine/Input/Controllers/InputController.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"

class CPlayerBrainEntity;
class CPlayerPuppetEntity;
class CAutoTestBotEntity;

// Look sensitivity of the vertical axis (console variable, not saved).
extern FLOAT inp_fYLookSensitivity;
// Steering by stick direction: 0 off, 1 the look stick, 2 the move stick.
extern INDEX inp_iStickSteering;
// Whether a dead single-player player stays dead instead of loading the last
// saved game.
extern BOOL prj_bNoLoadOnDeath;
// Whether the program's version is drawn at the bottom left.
extern BOOL prj_bShowBuildLabel;

class CPlayerController : public CInputController {
public:
  INDEX plc_iLocalPlayer = -1;
  // When a client last asked the server for its player (real time; -1 for
  // never).
  Time plc_tmJoinRequested = Time{-1};
  Time plc_tmLastWeaponScroll = Time{0};
  Time plc_tmLastAssistantPress = Time{0};
  BOOL plc_bMoving = FALSE;
  Time plc_tmMoveStart = Time{0};
  Time plc_tmLastPitchInput = Time{0};
  Time plc_tmDPadDeadline = Time{0};
  // D-pad flags of weapon slots 5, 7, 1 and 3.
  BOOL plc_abDPad[4] = {FALSE, FALSE, FALSE, FALSE};
  BOOL plc_bPrevWeaponPending = FALSE;
  BOOL plc_bNextWeaponPending = FALSE;
  BOOL plc_bBlockFire = FALSE;
  // The test bot lives in the world; a world change deletes it with the
  // world and the next update makes a new one.
  Handle<CAutoTestBotEntity> plc_henBot;

  // Look state carried between steps.
  FLOAT plc_fLastRawH = 0.0f;
  FLOAT plc_fLastRawP = 0.0f;
  BOOL plc_bHeadingAccRunning = FALSE;
  FLOAT plc_fHeadingAccSeconds = 0.0f;
  BOOL plc_bPitchSnapRunning = FALSE;
  FLOAT plc_fPitchSnapSeconds = 0.0f;

  ~CPlayerController() override;
  const char *GetTypeName(void) const override { return "CPlayerController"; }
  void Update(CInputBindings &ib) override;
  void IdleUpdate(void) override;
  void RenderOverlay(CDrawPort *pdp) override;
  // A player command's control on the device in use.
  CString GetPlaceholderText(const char *strName, INDEX iValue) override;

  // Null while not joined or while the game information has no brain there.
  CPlayerBrainEntity *GetBrain(void);
  void HandleGlobalActions(CInputBindings &ib);
  void HandleNormalActions(CInputBindings &ib);
  void HandleDeadActions(CInputBindings &ib);
  void RequestRespawn(void);
  // Asks the game to add the local player; the index, or -1.
  INDEX Join(void);
  // Whether the player may be asked for now: a client asks once the server
  // knows its game, and again only after a while without an answer.
  BOOL MayJoin(void);
  // Hands the puppet the profile's settings.
  void ApplyProfileSettings(void);

private:
  BOOL IsGamepadInUse(void) const;
  BOOL IsKeyboardInUse(void) const;
  void UpdateTestBot(CPlayerBrainEntity *penBrain);
  static BOOL IsTestBotOn(void);
  void HandleWeaponSlots(CInputBindings &ib, CPlayerPuppetEntity *ppup);
  void HandleAssistant(CInputBindings &ib, CPlayerBrainEntity *penBrain, CPlayerPuppetEntity *ppup);
  void ComputeLook(CInputBindings &ib, CPlayerBrainEntity *penBrain, CPlayerPuppetEntity *ppup, Vector3f &vLook,
                   Vector3f &vMove);
  ULONG ComputeFireBits(CInputBindings &ib, CPlayerBrainEntity *penBrain, CPlayerPuppetEntity *ppup);
};

// A neutral action: no fire bits, the brain's current look, no move.
void inpApplyNeutralActions(CPlayerBrainEntity *penBrain);
// The brain's action with every value made finite.
void inpApplyActions(CPlayerBrainEntity *penBrain, ULONG ulFireBits, const Vector3f &vLook, const Vector3f &vMove);
// A pitch that crosses a quarter turn (from below, or from above for the
// negative one) is held there.
FLOAT inpLimitPitch(FLOAT fOldPitch, FLOAT fNewPitch);
// The stick curve: 0 within the dead zone, else the rest scaled to 0..1
// raised to the power; a dead zone of 1 or more reads every stick as 0.
FLOAT inpApplyDeadZone(FLOAT fValue, FLOAT fDeadZone, FLOAT fPower);
