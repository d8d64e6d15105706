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

class CEntity;
class CModelInstance;
class CJorrEffectAnimEvent;

// An owner that gives the placement its weapon is seen from in first
// person; any other owner is seen from the identity placement.
class IFirstPersonViewer {
public:
  virtual ~IFirstPersonViewer() = default;
  virtual QuatVect GetFirstPersonViewPlacement(void) const = 0;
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
};

// The weapon renderer the renderer calls: nothing without an owner, else
// the weapon's RenderFirstPerson at its owner's first-person view placement.
void wpnRenderFirstPerson(CBaseWeaponEntity *penWeapon, BOOL bDepthOnly);
