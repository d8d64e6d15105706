#pragma once
// The first-episode rolling stone: a prop made to be a boulder trap. A
// trigger launches it with a set velocity; while it rolls it crushes what
// lies under it, and its contacts with solid ground make hit and roll
// sounds, camera shakes and surface effects chosen by speed from a resource
// of effect parameters. It takes no damage of its own: only the script's
// destruction and a piercing projectile break it.
//
//   VQ1RollingStoneEntity.h        the classes
//   VQ1RollingStoneEntity.cpp      set-up, launch, stepping, sounds, touch
//   VQ1RollingStoneDeclarations.cpp reflection
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Curves/GraphHolder.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Rendering/ViewEffects/ShakerRenderable.h"
#include "Game/WorldObjects/Physical/PropEntity.h"

class CBaseSound;
class CBody;
class CSoundSource;
class CVibrationFX;

// The sound slots a stone plays its hits and rolls on, reused in turn.
#define RST_SOUND_SOURCES 10

// How a stone sounds, shakes and marks the ground by the speed of its
// contacts. Every member is read data: FLOAT members that are not finite
// take their defaults after reading.
class CVQ1RollingStoneEffectParams : public CResource {
public:
  Ptr<CBaseSound> rsep_pbsHitSound;
  CGraphHolder rsep_ghHitSoundVolumeOverVelocity;
  CGraphHolder rsep_ghHitSoundPitchOverVelocity;
  CShakingParams rsep_spHitShakingParams;
  Ptr<CVibrationFX> rsep_pvfxHitShakingVibration;
  CGraphHolder rsep_ghHitShakingStrengthOverVelocity;
  IDENT rsep_idHitMaterialEffect;
  Ptr<CBaseSound> rsep_pbsRollSound;
  CGraphHolder rsep_ghRollEffectPeriodOverVelocity;
  FLOAT rsep_fRollEffectPeriodRandom = 0.0f;
  CGraphHolder rsep_ghRollSoundVolumeOverVelocity;
  FLOAT rsep_fRollSoundVolumeRandom = 0.0f;
  CGraphHolder rsep_ghRollSoundPitchOverVelocity;
  FLOAT rsep_fRollSoundPitchRandom = 0.0f;
  CShakingParams rsep_spRollShakingParams;
  Ptr<CVibrationFX> rsep_pvfxRollShakingVibration;
  CGraphHolder rsep_ghRollShakingStrengthOverVelocity;
  IDENT rsep_idRollMaterialEffect;

  CVQ1RollingStoneEffectParams() = default;
  CVQ1RollingStoneEffectParams(const CVQ1RollingStoneEffectParams &) = delete;
  CVQ1RollingStoneEffectParams &operator=(const CVQ1RollingStoneEffectParams &) = delete;
  CDataType *mdGetDataType(void) const override;
  // Numbers that are not finite take their defaults, the shaking records'
  // too; graph values are read through their finite forms.
  void mdPostRead(void);
};

class CVQ1RollingStoneProperties : public CPropProperties {
public:
  FLOAT ep_fDamage = 1000.0f;                // crushing damage per m/s of impact, times 0.1
  FLOAT ep_fStartSpeed = 50.0f;
  Vector3f ep_vStartDirHPB = Vector3f(0, 0, 0);  // degrees: x heading, y pitch; z unused
  Ptr<CVQ1RollingStoneEffectParams> ep_prsepEffectParams;

  CDataType *mdGetDataType(void) const override;
  // The prop's repairs; the stone's numbers that are not finite take their
  // defaults.
  void mdPostRead(void) override;
};

class CVQ1RollingStoneEntity : public CPropEntity {
public:
  FLOAT en_fDamage = 1000.0f;
  Vector3f en_vStartVelocity = Vector3f(0, 0, 0);
  Handle<CSoundSource> en_apss[RST_SOUND_SOURCES];  // owned, made on first need
  INDEX en_iFreeSS = 0;                              // the slot the next sound takes
  Ptr<CVQ1RollingStoneEffectParams> en_prsepEffectParams;  // replicated
  Time en_tmLastHitEffect{-1};   // all bits set: never
  Time en_tmLastRollEffect{-1};
  FLOAT en_fMovingDuration = 0.0f;  // seconds of movement without a stop
  Handle<CBody> en_pbo;             // the mechanism's first body

  CVQ1RollingStoneEntity() = default;
  CVQ1RollingStoneEntity(const CVQ1RollingStoneEntity &) = delete;
  CVQ1RollingStoneEntity &operator=(const CVQ1RollingStoneEntity &) = delete;
  ~CVQ1RollingStoneEntity() override;
  CDataType *mdGetDataType(void) const override;
  // The prop's repairs; a slot index outside the ring starts at 0, numbers
  // that are not finite take safe values.
  void mdPostRead(void) override;

  // The prop's set-up; then the damage, the launch velocity from the start
  // direction and speed, and the effect parameters.
  void OnCreate(CEntityProperties *pep) override;
  // The prop's boot, which steps the stone once more than its mechanism
  // did: it steps once.
  void OnBoot(void) override;
  // The sound sources go, then the prop.
  void OnDelete(void) override;
  // A restored mechanism's first body is the stone's body again.
  void OnAfterRestore(void) override;
  // The prop's dust; after 0.21 s of movement the effects, the spin
  // damping and (not on clients) the crushing of what lies under it.
  void OnTouch(const SContactNotification &cn) override;
  // The prop's step; counts how long the stone has been moving.
  void OnStep(void) override;
  // The stone takes no damage.
  void ReceiveDamage(CDamage &dmg) override;
  // ETrigger launches the stone; other events are ignored.
  INDEX HandleEvent(const CEntityEvent &ee) override;
  // "rolling_stone".
  IDENT GetCollisionLayerName(void) const override;
  // The prop's; the first body is remembered and the stone steps.
  void CreateMechanism(void) override;

  // The slot's source, made in it when empty; the next call takes the next
  // slot, the eleventh the first again (even while it still plays).
  virtual CSoundSource *GetFreeSoundSource(void);

  // The stone's body; null without a mechanism.
  CBody *GetStoneBody(void) const;

private:
  void DeleteSoundSources(void);
  // The hit and roll sounds, shakes and surface effects of a contact.
  void RunHitAndRollEffects(const SContactNotification &cn);
  // The shaker and surface effect of a hit or a roll of strength k.
  void SpawnContactShake(const SContactNotification &cn, const CShakingParams &sp, CVibrationFX *pvfx,
                         const IDENT &idMaterialEffect, FLOAT fStrength);
  // Damage to what the stone rolls over (never on a client).
  void CrushTouched(const SContactNotification &cn);
};

// The launch velocity of that speed along heading x and pitch y (degrees).
Vector3f rstStartVelocity(FLOAT fSpeed, const Vector3f &vStartDirHPB);
