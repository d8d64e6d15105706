#pragma once
// What the input controllers and the quick-save hint use of the player's
// puppet (and of the puppet core beneath it).

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Math/Quaternion.h"
#include "Engine/Base/Memory/Handle.h"

class CCameraEntity;
class CEntity;
class CHudEntity;
class CWeaponParams;

// PlayerProfileFlags: the puppet's player flags.
#define PPF_SAWQUICKSAVEHINT  0x01UL
#define PPF_SAWSNIPERZOOMHINT 0x02UL
#define PPF_SHOWPLAYERLIST    0x04UL
#define PPF_VOTING_MODE       0x08UL

// PuppetState
#define PS_SHUT_DOWN 3

// The puppet's properties flag that asks for an initial appearance in
// network games, and the puppet flag that tells it already happened.
#define PPRF_INITIAL_APPEAR 0x10000UL
#define PUF_APPEARED        0x800UL

// Weapon kinds the controller treats apart.
#define WK_RELOAD_ZOOM_A 2
#define WK_RELOAD_ZOOM_B 3
#define WK_ZOOMING       12

enum HudCommand : INDEX {
  HC_SLOT_1 = 1, HC_SLOT_2, HC_SLOT_3, HC_SLOT_4, HC_SLOT_5, HC_SLOT_6, HC_SLOT_7, HC_SLOT_8,
  HC_COMMAND_1, HC_COMMAND_2,
};

// The profile settings a player puppet takes.
struct SPuppetProfileData {
  CString ppd_strPlayerName;
  CString ppd_strModel;
  INDEX ppd_iAutoAiming = 0;
  INDEX ppd_iAutoChangeWeapon = 0;
  BOOL ppd_bViewBobbing = TRUE;
  BOOL ppd_bPickOnlyNeededItems = FALSE;
};

class CPlayerPuppetEntity {
public:
  // The player's head-up display; empty while it has none.
  Handle<CHudEntity> en_hhudHeadUpDisplay;

  virtual ~CPlayerPuppetEntity() = default;

  virtual ULONG GetPlayerFlags(void) = 0;
  virtual void SetPlayerFlags(ULONG ulFlags) = 0;
  // The alive flag of the puppet core.
  virtual BOOL IsAlive(void) = 0;
  virtual INDEX GetState(void) = 0;
  virtual Time GetDeathTime(void) = 0;
  virtual INDEX GetHealth(void) = 0;
  virtual BOOL HasHud(void) = 0;
  // The flags of the puppet's properties and of the puppet itself.
  virtual ULONG GetPropertiesFlags(void) = 0;
  virtual ULONG GetFlags(void) = 0;
  // -1 without a current weapon.
  virtual INDEX GetWeaponKind(void) = 0;
  virtual void ReloadWeapon(void) = 0;
  virtual FLOAT GetLookSpeedFactor(void) = 0;
  virtual void AdjustLookToConstraints(Vector3f &vLookAngles) = 0;
  // The pitch-snapping condition with its time stamp at most 0.11 s old.
  virtual BOOL CanSnapPitch(void) = 0;
  // Speed and delay of the view's auto-centring; FALSE without parameters.
  virtual BOOL GetAutoCenterParams(FLOAT &fSpeed, FLOAT &fDelay) = 0;
  // Null when no camera sequence runs for the puppet.
  virtual CCameraEntity *GetCamera(void) = 0;
  // Shown by the deathmatch HUD while set.
  virtual void SetDisplayOrvanta(BOOL bDisplay) = 0;
  virtual void OnHudCommand(HudCommand hc) = 0;
  virtual BOOL Is3rdPersonView(void) = 0;
  virtual void Set3rdPersonView(BOOL b3rdPerson) = 0;
  virtual void SetProfileData(const SPuppetProfileData &ppd) = 0;
  virtual void ShowCenterMessage(const char *strTemplate, const char *strArgument, FLOAT fSeconds, ULONG ulFlags) = 0;
  virtual void OnAddLife(void) = 0;
  // The entity behind the puppet, its placement and velocity (for views).
  virtual CEntity *GetEntity(void) = 0;
  virtual QuatVect GetPlacement(void) = 0;
  virtual Vector3f GetVelocity(void) = 0;
  // The parameters of the current weapon, or of the second (left-hand) one;
  // null when there is no such weapon.
  virtual CWeaponParams *GetWeaponParams(BOOL bSecond) = 0;
  // Both weapons read their parameters again.
  virtual void ReloadWeaponParams(void) = 0;
  // The player's two view operations, run in this order (argument 0 for the
  // saved-game picture): the player's camera effects (its post-processing
  // sets) are added to the frame, then the player's view is rendered into
  // the current draw port.
  virtual void AddCameraEffects(INDEX iArgument) = 0;
  virtual void RenderPlayerView(INDEX iArgument) = 0;
  // The quick-save hint of single-player games (see ShowQuickSaveHint.cpp).
  void ShowQuickSaveHint(void);
};

// A camera sequence: fire skips with the first operation, alternative fire
// or use with the second. While it runs, the player views (and hears)
// through it.
class CCameraEntity {
public:
  virtual ~CCameraEntity() = default;
  virtual BOOL IsRunning(void) = 0;
  virtual void SkipFirst(void) = 0;
  virtual void SkipSecond(void) = 0;
  // The entity behind the camera, its placement and velocity (for views).
  virtual CEntity *GetEntity(void) = 0;
  virtual QuatVect GetPlacement(void) = 0;
  virtual Vector3f GetVelocity(void) = 0;
};
