#pragma once
// What the rest of the game and the renderer use of a weapon: its owner,
// its reload, its first-person drawing, and what the animation events of
// its model do to it (its hand, its model, its effects). The weapon makes
// its view commands (CreateRenderCommands); the renderer calls back through
// the weapon renderer installed here, which finds the owner's first-person
// view placement and has the weapon draw itself there.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Matrix.h"
#include "Engine/Base/Math/Quaternion.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Game/Weapons/WeaponAnimEventHandler.h"
#include "Game/Weapons/AmmoTypes.h"
#include "Game/Weapons/WeaponParams.h"
#include "Engine/World/Properties/EntityProperties.h"

class CEntity;
class CModelInstance;
class CJorrEffectAnimEvent;
class CCharacterTool;

// An owner that gives the placement its weapon is seen from in first
// person; any other owner is seen from the identity placement.
class IFirstPersonViewer {
public:
  virtual ~IFirstPersonViewer() = default;
  virtual QuatVect GetFirstPersonViewPlacement(void) const = 0;
};

// The state of a weapon in its owner's hand.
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

class CBaseWeaponEntity : public SBaseEntity {
public:
  // The entity holding the weapon; empty once it is gone.
  Handle<CEntity> wpn_henOwner;
  // The weapon's own model (the one seen in first person), when it has one.
  Handle<CModelInstance> en_hmiWeapon;
  // Held in the right hand (else the left); one-hand effect events play
  // only for their own hand.
  BOOL en_bRightHandWeapon = TRUE;
  // Evaluates the animation events of the weapon's own model for it.
  CWeaponAnimEventHandler en_waehAnimEvents;
  // The name of the weapon's model among the children of its owner's model.
  IDENT wpn_idOwnerChild;
  // The attachment whose muzzle flash is showing; empty when none is.
  IDENT wpn_idMuzzleFlash;

  CDataType *mdGetDataType(void) const override;
  // Starts reloading; the base weapon has nothing to reload.
  virtual void StartReload(void);
  // Every step of a stepping weapon: the animation events its model passed.
  void OnStep(void) override;
  // Starts the events of its own model's queue passed since the last
  // evaluation; nothing without a model.
  void EvaluateAnimEvents(void);
  // The weapon's command and its depth twin in the view being built.
  virtual void CreateRenderCommands(void);
  // Draws the weapon at the placement; with bDepthOnly only its depth. The
  // base draws nothing.
  virtual void RenderFirstPerson(const Matrix34f &mPlacement, BOOL bDepthOnly);
  // Whether the cross-hair shows while the weapon is in the right hand,
  // given the player's setting; the plain weapon keeps the setting.
  virtual BOOL ShowsCrosshair(BOOL bSetting) { return bSetting; }
  // Shows the muzzle flash at the attachment of the weapon's models; only
  // for a weapon a player holds and while no flash shows. The flash is
  // added to the weapon's own model (its stretch times fStretch) and to the
  // weapon model on the owner's model (unscaled), each rolled at random.
  virtual void ShowMuzzleFlash(const IDENT &idAttachment, FLOAT fStretch);
  // An effect event of the weapon's animation (one for its own hand among
  // them): the base spawns the effect on the weapon's own model, untracked,
  // and answers FALSE. TRUE keeps the event active until
  // TerminateEffectEvent with the same serial.
  virtual BOOL StartEffectEvent(CJorrEffectAnimEvent *pjeae, ULONG ulEventSerial);
  virtual void TerminateEffectEvent(ULONG ulEventSerial);

  // ---- The plain weapon: state, hands and buttons ----
  // The full weapons bring themselves up and put themselves down through
  // their animations; this one is up at once, goes down in one step and is
  // never busy, so that the player's hands work before they exist.
  WeaponState en_wsState = WS_IDLE;
  WeaponIndex en_wiWeaponIndex = WI_NONE;
  // Seconds of the weapon's item stay already used (a dropped weapon).
  FLOAT en_fWastedTime = 0.0f;
  BOOL en_bAlternativeFirePressed = FALSE;
  Ptr<CBaseWeaponParams> en_pbwpWeaponParams;

  // Takes owner, hand and index from CBaseWeaponProperties and the
  // weapon's parameters from its file, then steps.
  void OnCreate(CEntityProperties *pep) override;
  virtual void BringUp(BOOL bInstant);
  // Starts putting the weapon away; the next step tells the owner it is
  // gone and deletes the weapon.
  virtual void PutDown(BOOL bForce);
  virtual void OnWeaponPutDown(void);
  virtual BOOL IsBusy(void);
  // The owner crossed into another world with the weapon in its hand.
  virtual void OnWorldChanged(void);
  virtual void FirePressed(void);
  virtual void FireReleased(void);
  virtual void AltFirePressed(void);
  virtual void AltFireReleased(void);
  // The tool the owner holds in its hand for this weapon: the parameters'
  // right- or left-hand tool; null without parameters.
  CCharacterTool *GetHandTool(void) const;
  // Where the weapon fires from, given its holder's view: the plain weapon
  // fires from the view itself.
  virtual QuatVect GetFirePlacement(const QuatVect &qvView) { return qvView; }
  // What the weapon does to its holder's view (zoom, recoil): nothing for
  // the plain weapon.
  virtual void AdjustView(QuatVect &qvView) { (void)qvView; }
};

// The creation record of a weapon: who holds it, in which hand, which one.
class CBaseWeaponProperties : public SBaseProperties {
public:
  Handle<CEntity> ep_henOwner;
  BOOL ep_bRightHandWeapon = TRUE;
  WeaponIndex ep_wiWeaponIndex = WI_NONE;

  CDataType *mdGetDataType(void) const override;
};

// New properties for the weapon of that index, to be freed with
// obDeleteObject by the caller; null outside WI_KNIFE..WI_BROVIK_BOMB.
CBaseWeaponProperties *wpnCreateWeaponProperties(WeaponIndex wi);

// The weapon renderer the renderer calls: nothing without an owner, else
// the weapon's RenderFirstPerson at its owner's first-person view placement.
void wpnRenderFirstPerson(CBaseWeaponEntity *penWeapon, BOOL bDepthOnly);
