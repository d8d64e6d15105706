#pragma once
// The sound effect entity: a fire-and-forget sound that code spawns for a
// destruction or a hit. Its source is set up when it is made; the boot plays
// the sound once and schedules the entity's deletion for when the sound has
// played. A sound with no flag besides looping (0 or SCF_LOOPING alone)
// plays until the entity is deleted otherwise. Every machine makes its own:
// it is not replicated.
//
//   psep->SetPlacement(qv);  psep->CreateEffectEntity(pdfxSound);
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CAspect;
class CBaseSound;
class CDFXSound;
class CSoundSource;

class CSoundEffectProperties : public SBaseProperties {
public:
  Ptr<CBaseSound> ep_pbsSound;
  FLOAT ep_fVolume = 1.0f;
  FLOAT ep_fPitch = 1.0f;
  FLOAT ep_fRndPitch = 0.05f;
  FLOAT ep_fHotSpot = 10.0f;
  FLOAT ep_fFallOff = 100.0f;
  INDEX ep_iConeAngle = 360;  // degrees
  INDEX ep_iSoftAngle = 360;
  FLOAT ep_fConeVolume = 0.0f;  // outside the cone
  ULONG ep_ulSoundFlags = 2;    // SndFlags: SCF_3D

  CDataType *mdGetDataType(void) const override;
  // Values that are not finite take their defaults.
  void mdPostRead(void) override;
  void RepairValues(void);
  // The sound of a destruction effect at the placement already set, its
  // ranges brought within their limits; an empty handle without the record
  // or when what was made is no CBaseEntity.
  Handle<CEntity> CreateEffectEntity(CDFXSound *pdfxs);
  // Hot spot, fall-off, cone, soft angle and outside-cone volume within
  // their limits, each after the one it depends on.
  void ClampRanges(void);
  Box3f GetEditorBox(void) override;
};

class CSoundEffectEntity : public SBaseEntity {
public:
  Handle<CSoundSource> en_hss;  // owned
  Ptr<CBaseSound> en_pbs;
  ULONG en_ulSoundFlags = 0;    // SndFlags

  CSoundEffectEntity() = default;
  CSoundEffectEntity(const CSoundEffectEntity &) = delete;
  CSoundEffectEntity &operator=(const CSoundEffectEntity &) = delete;
  ~CSoundEffectEntity() override;
  CDataType *mdGetDataType(void) const override;
  // The source, set up from the properties (their values clamped and
  // written back); nothing plays yet.
  void OnCreate(CEntityProperties *pep) override;
  // The sound keeps what it was made with.
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // Goes with its world.
  void OnShutDown(void) override;
  // Plays the sound; a one-shot is deleted when it has played. A sound effect
  // spawned without a sound has nothing to do and goes.
  void OnBoot(void) override;
  // The source is not saved: a sound restored from a saved game cannot go on
  // and goes.
  void OnAfterRestore(void) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;
};
