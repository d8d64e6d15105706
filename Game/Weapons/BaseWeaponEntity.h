#pragma once
// The weapon a puppet (in practice a player) holds in one hand: its own
// entity beside the owner, stepped every step, with the first-person model,
// its animations and sounds, and the state machine that brings it up, fires
// it (runs of shots, recoil, reload, charging, the spinning barrel) and puts
// it down. The kinds override the virtual operations below.
//
// Where the code lives: lifecycle and owner binding in BaseWeaponEntity.cpp,
// the step and animation events in WeaponStep.cpp, the declarations in
// WeaponDeclarations.cpp, states and their entry actions in WeaponStates.cpp,
// animations in WeaponAnimations.cpp, firing in WeaponFiring.cpp, placements
// in WeaponPlacement.cpp, the parameter files in Params/.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "ScriptLua/Interface/ScriptObjectContainer.h"
#include "Game/Weapons/AmmoTypes.h"
#include "Game/Weapons/AnimEvents/WeaponAnimEventHandler.h"
#include "Game/Weapons/Params/WeaponParams.h"

class CEntity;
class CPuppetEntity;
class CModelInstance;
class CModelConfigChild;
class CMotionHandler;
class CSoundSource;
class CVibroSource;
class CJorrEffectAnimEvent;
class CJorrSoundAnimEvent;
class CCharacterTool;
class CWeaponEffectPlacementProvider;

// The state of a weapon in its owner's hand; there is no state 0.
enum WeaponState : INDEX {
  WS_IDLE = 1,
  WS_PUTTING_DOWN = 2,
  WS_BRINGING_UP = 3,
  WS_SPIN_FIRING = 4,
  WS_CHARGING = 5,
  WS_CANT_FIRE = 6,
  WS_BORING = 7,
  WS_RECOIL = 8,
  WS_RELOAD = 9,
  WS_WAIT_FUSE_TO_BURN = 10,
};

// en_ulWeaponChargingType.
enum WeaponChargingFlags : ULONG {
  WCF_CHARGING = 1,  // fire power grows while fire is held
  WCF_SPIN_UP = 2,   // fires once the barrel spins at full speed
};

// Where the player's first-person weapon model is drawn (a player option).
enum WeaponModelPlacement : INDEX {
  WMP_RIGHT_HAND = 0,
  WMP_LEFT_HAND = 1,
  WMP_INVISIBLE = 2,
};

// A time that has never happened (all 64 bits set).
inline constexpr Time WPN_TIME_NONE{-1};
// The last fire of a weapon that has not fired yet: -100 s
// (timFromSeconds(-100.0f)).
Time wpnTimeLongAgo(void);

class CBaseWeaponEntity : public SBaseEntity {
public:
  Handle<CModelInstance> en_hmiWeapon;              // the first-person model (owned)
  Handle<CEntity> en_henOwner;                      // the owner puppet
  BOOL en_bAlternativeFirePressed = FALSE;
  Time en_tmLastFire;                               // -100 s; the remainder of a period carries over
  BOOL en_bFirstInARawFiring = TRUE;                // the next shot opens a run
  FLOAT en_fLastFirePower = 0.0f;                   // 0..1
  Time en_tmChargeStartTime;                        // -100 s
  BOOL en_bAnimationDefinedRecoilDuration = TRUE;
  BOOL en_bScalableRecoilDuration = FALSE;
  BOOL en_bDiscreteFirePower = FALSE;
  FLOAT en_fSpinningVelocityDeg = 0.0f;
  FLOAT en_fSpinningPartAngleRad = 0.0f;
  Handle<CMotionHandler> en_hsaPartMover;           // the spinning part (owned)
  ULONG en_ulWeaponChargingType = 0;                // WeaponChargingFlags
  Ptr<CBaseWeaponParams> en_pbwpWeaponParams;
  Ptr<CBaseWeaponRenderingParams> en_pbwrpWeaponRenderingParams;
  Handle<CWeaponAnimEventHandler> en_hwaehAnimEventHandler;  // owned
  CSoundSource *en_pssFire = nullptr;               // owned aspects
  CSoundSource *en_apssSoundSources[6] = {};
  CSoundSource *en_pssCharging = nullptr;
  CSoundSource *en_pssLoopingFireSoundSource = nullptr;  // one of the ring, while it loops
  INDEX en_iLastSoundSrc = 0;                       // next ring source
  CVibroSource *en_pvsFire = nullptr;               // owned aspects
  CVibroSource *en_pvsCharging = nullptr;
  CScriptObjectContainer en_csoSoundAnimEventsToTerminate;
  CScriptObjectContainer en_csoEffectAnimEventsToTerminate;
  Handle<CWeaponEffectPlacementProvider> en_hweppEffectPlacementProvider;  // owned
  INDEX en_ctShootsFiredFromRound = 0;
  WeaponState en_wsState = WS_IDLE;
  WeaponIndex en_wiWeaponIndex = WI_NONE;
  INDEX en_iPlayer = -1;
  BOOL en_bRightHandWeapon = TRUE;
  IDENT en_idMuzzleFlash;
  FLOAT en_fRecoilDuration = 0.0f;
  FLOAT en_fThreatSoundRange = 0.0f;
  IDENT en_idLoopingPlayerFireAnimPlayed;
  BOOL en_bDiveLoopingPlayerFireAnimPlayed = FALSE;
  Time en_tmLastBoringAnimPlayed = WPN_TIME_NONE;
  Handle<CModelConfigChild> en_hmccToolModelConfigChild;
  Handle<CEntity> en_henThis;
  // Seconds of a dropped weapon item's stay already used.
  FLOAT en_fWastedTime = 0.0f;

  CBaseWeaponEntity();
  ~CBaseWeaponEntity() override;
  CDataType *mdGetDataType(void) const override;

  // ---- Entity framework ----
  void OnCreate(CEntityProperties *pep) override;  // the initialisation
  void OnDelete(void) override;
  // A weapon restored from a saved game makes its model, handler, sound and
  // vibration sources and placement provider again and rebinds its owner.
  void OnAfterRestore(void) override;
  void OnStep(void) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  ENetBehavior GetNetBehavior(void) const override;  // NEB_DYNAMIC
  FLOAT GetRelevantDistance(void) const override;    // never culled: 3e38
  CAspect *GetAspect(const IDENT &idName) override;  // the owner's
  void ApplyReceivedState(INDEX iArgument) override;  // sanitises what the server sent
  void mdPostRead(void) override;                     // and what a save held
  // Loads both parameter resources (Params/WeaponParamsLoading.cpp).
  virtual void RefreshParams(void);
  // The parameters, following a replaced resource to its successor; never
  // null after the initialisation.
  CBaseWeaponParams *GetParams(void);
  CBaseWeaponRenderingParams *GetRenderingParams(void);
  // The class identifier ("ColtWeapon" for CColtWeaponEntity).
  IDENT GetClassIdentifier(void) const;

  // ---- The weapon's own operations, in slot order ----
  virtual void SetupSoundSources(void);
  virtual BOOL HasLoopingFireSound(void) { return FALSE; }
  virtual BOOL HasLoopingPlayerFireAnim(void) { return FALSE; }
  virtual void SetOwner(CEntity *penOwner);
  virtual void ReacquireOwner(void);
  virtual void PlayIdleAnim(void);
  virtual void SetState(WeaponState ws);
  virtual void GoIdle(void);
  virtual void HandleAnimEvents(void);
  virtual CMotionHandler *CreatePartMover(void) { return nullptr; }
  virtual void OnPartMoverCreated(void) {}
  virtual void AdjustOwnerViewPlacement(QuatVect &qvPlacement) { (void)qvPlacement; }
  virtual IDENT GetBarrelName(void);
  virtual void UpdateSpinning(void);
  virtual void GetFirePlacement(QuatVect &qvPlacement);
  virtual BOOL CanFire(void);
  virtual void PutDown(BOOL bForce);
  virtual void OnWeaponPutDown(void);
  virtual void BringUp(BOOL bInstant);
  virtual void OnWeaponBroughtUp(void);
  virtual Matrix34f GetWeaponViewPlacement(void);
  virtual Matrix34f GetChargeOffset(void);
  // The view commands and drawing of the first-person model.
  virtual void AddRenderCommands(void);
  // Draws the weapon for a view from the eye placement; bDepthOnly: the
  // depth pass of the view.
  virtual void RenderWeapon(const Matrix34f &mEye, BOOL bDepthOnly);
  virtual void StopFiring(void);
  virtual void FirePressed(void);
  virtual void AltFirePressed(void);
  virtual void FireReleased(void);
  virtual void AltFireReleased(void);
  virtual BOOL OnFire(FLOAT fFirePower, BOOL &bStop);
  virtual void OnAnimationsChanged(void) {}
  virtual IDENT GetFireAnim(void);
  virtual IDENT GetIdleAnim(void);
  virtual IDENT GetBringUpAnim(void);
  virtual IDENT GetBoringAnim(void);
  virtual IDENT GetReloadAnim(void);
  virtual BOOL IsFireHeld(void);
  virtual BOOL BeginFiring(BOOL *pbStop);
  virtual void FireDueShots(FLOAT fFirePower, BOOL *pbStop);
  virtual void StartBoring(void);
  virtual BOOL CanShowCrosshair(void) { return TRUE; }
  virtual INDEX GetWeaponQuery(void) { return -1; }
  virtual void OnBoringEnd(void);
  virtual BOOL NeedsReload(void);
  virtual BOOL FireOneShot(FLOAT fFirePower, BOOL *pbStop);
  // Animation events of the weapon's model (the base plays sounds on the
  // ring sources and effects on the weapon's own model). TRUE: the sound
  // loops until TerminateSoundAnimEvent with the key.
  virtual BOOL PlaySoundAnimEvent(CJorrSoundAnimEvent *pjsae, ULONG ulKey);
  virtual BOOL PlayEffectAnimEvent(CJorrEffectAnimEvent *pjeae, ULONG ulKey);
  virtual void TerminateSoundAnimEvent(ULONG ulKey);
  virtual void TerminateEffectAnimEvent(ULONG ulKey);
  // Every effect still kept ends (a looping one would outlive the weapon).
  void TerminateAllEffectAnimEvents(void);
  virtual void StartCharging(void);
  virtual void OnChargingEnd(void);
  virtual FLOAT GetRecoilDuration(void) { return en_fRecoilDuration; }
  virtual void StartRecoil(void);
  virtual void OnRecoilEnd(void);
  virtual BOOL IsInRecoil(void) { return en_wsState == WS_RECOIL; }
  virtual BOOL IsBusy(void);
  virtual void StartReload(void);
  virtual void OnWeaponReloaded(void);
  virtual void Explode(void);

  // ---- Helpers shared by the kinds ----
  // What the weapon makes for itself when it is created or restored:
  // parameters, model instance, part mover, event handler, stepping, sound
  // and vibration sources, effect placement provider.
  void CreateRunTimeParts(void);
  // Whether the weapon's model has the animation; its length in seconds (0
  // without it).
  BOOL HasWeaponAnim(const IDENT &idAnim);
  FLOAT GetWeaponAnimLength(const IDENT &idAnim);
  // A new state of the weapon model's queue: empty, or carrying over the
  // looping animations of the newest one.
  void NewWeaponAnimState(BOOL bClear, FLOAT fFadeIn);
  // Adds the animation (when the model has it) to the newest state with
  // strength 1 and the play flags (PAF_...), then OnAnimationsChanged.
  void AddWeaponAnim(const IDENT &idAnim, ULONG ulFlags, FLOAT fSpeed);
  // A think of the weapon after a delay computed from content: one that is
  // not a positive finite number comes as soon as possible.
  void ScheduleWeaponThink(FLOAT fDelay, FFunctionThunk pfThink);
  // The owner when it is a puppet, else null.
  CPuppetEntity *GetOwnerPuppet(void) const;
  // The tool the owner holds for this weapon in its hand (the parameters'
  // right- or left-hand tool); null without one.
  CCharacterTool *GetHandTool(void);
  // Whether the owner holds weapons in both hands.
  BOOL IsInDoubleWeaponMode(void) const;
  // The barrel in view space (identity without the attachment).
  Matrix34f GetRelativeShootingPlacement(void);
  // The weapon's world placement for an eye placement (owner required).
  Matrix34f GetWorldPlacement(const Matrix34f &mEye);
  // The recoil duration for a fire animation of fLength seconds.
  FLOAT ComputeRecoilDuration(FLOAT fLength);
  // The term of the weapon model's sound scheme on the source, with the
  // variation's volume and pitch and the play flags.
  void PlaySchemeSound(const IDENT &idTerm, CSoundSource *pss, ULONG ulFlags);
  // The next ring source (advances en_iLastSoundSrc).
  CSoundSource *NextRingSource(void);
  // The owner's fire animation for the recoil; StopFiring ends a looping one.
  void PlayOwnerFireAnim(void);
  void StopOwnerFireAnim(void);
  // Shows the muzzle flash at the attachment of the weapon's models; only
  // for a weapon a player holds and while no flash shows.
  virtual void ShowMuzzleFlash(const IDENT &idAttachment, FLOAT fStretch);
  // Removes the muzzle flash shown now from both models.
  void RemoveMuzzleFlash(void);
};

// The creation record of a weapon: who holds it, in which hand.
class CBaseWeaponProperties : public SBaseProperties {
public:
  Handle<CEntity> ep_henOwner;
  BOOL ep_bRightHandWeapon = TRUE;

  CDataType *mdGetDataType(void) const override;
};

// The weapon renderer the renderer calls: nothing without an owner, else
// the weapon's RenderWeapon for the eye of the view being drawn.
void wpnRenderFirstPerson(CBaseWeaponEntity *penWeapon, const Matrix34f &mEye, BOOL bDepthOnly);

// The double-weapon gate: an idle right-hand weapon may start a run; an idle
// left-hand one only after the right-hand one fired and the double-weapon
// delay has passed since, so that a pair alternates.
BOOL wpnMayStartFiring(CBaseWeaponEntity *pen);
