#pragma once
// The particle effect entity: an entity that plays a particle effect
// through an effect renderable at its placement, with a sound, placed in a
// level or spawned by code. A spawned entity of a once effect goes once its
// effect and sound have run out, and one that is terminated goes once its
// particles have died. Level scripts and events drive an entity marked
// "Controlled from script": start, stop, terminate, and emitting on and off.
//
//   ppep->SetPlacement(qv);  ppep->CreateEffectEntity(wpe, 1.0f);

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

#include "Engine/Effects/Particles/ParticleEffect.h"

class CAspect;
class CBaseSound;
class CEffect;
class CEffectRenderable;
class CSoundSource;
struct CWeightedParticlesEffect;

enum ParticleEffectState : INDEX {
  PES_NONE = 0,
  PES_STARTED = 1,
  PES_TERMINATING = 2,
  PES_STOPPED = 3,
};

class CParticleEffectProperties : public SBaseProperties {
public:
  Ptr<CEffect> ep_pefEffect;
  FLOAT ep_fStretch = 1.0f;
  BOOL ep_bSpawnedEffect = FALSE;  // made by code: goes when the effect has died
  BOOL ep_bAutoStart = TRUE;
  BOOL ep_bControlledFromScript = FALSE;
  Ptr<CBaseSound> ep_pbsSound;
  ULONG ep_ulSndFlags = 2;  // SndFlags: SCF_3D
  FLOAT ep_fPitch = 1.0f;
  FLOAT ep_fPitchRnd = 0.0f;

  CDataType *mdGetDataType(void) const override;
  // Values that are not finite take their defaults.
  void mdPostRead(void) override;
  // The entity of a weighted entry, stretched by the entry's stretch times
  // the factor, at the placement already set; null when none is made.
  CEntity *CreateEffectEntity(const CWeightedParticlesEffect &wpe, FLOAT fStretchFactor);
};

class CParticleEffectEntity : public SBaseEntity {
public:
  CEffectRenderable *en_pre = nullptr;  // owned; null without an effect
  CSoundSource *en_pss = nullptr;       // owned; null without a sound
  BOOL en_bSpawnedEffect = FALSE;
  BOOL en_bAutoStart = TRUE;
  Time en_tmEnd = TIME_NEVER;           // when a spawned effect has died
  ParticleEffectState en_pesEffectState = PES_NONE;
  ParticleEffectState en_pesNetEffectState = PES_NONE;  // the replicated copy
  BOOL en_bEmitting = FALSE;
  BOOL en_bNetEmitting = FALSE;                         // the replicated copy
  BOOL en_bControlledFromScript = FALSE;
  EffectLifeType en_fxltLifeType = FXLT_LOOPING;
  Ptr<CBaseSound> en_pbsSound;
  ULONG en_ulSndFlags = 2;  // SndFlags
  FLOAT en_fPitch = 1.0f;
  FLOAT en_fPitchRnd = 0.0f;

  ~CParticleEffectEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Makes the renderable from particle-effect properties and starts the
  // effect when asked to start by itself.
  void OnCreate(CEntityProperties *pep) override;
  // Terminates the effect, then lets go of the renderable and the sound.
  void OnDelete(void) override;
  // EActivate starts, EDeactivate stops (scripted effects only).
  INDEX HandleEvent(const CEntityEvent &ee) override;
  // The replicated copies: taken before sending, applied when they differ.
  void PrepareNetSync(void) override;
  void ApplyReceivedState(INDEX iArgument) override;

  // ---- Effect state (ParticleEffectControl.cpp) ----
  // Stores the state and acts on it: started from the beginning, terminated
  // gracefully, or stopped at once.
  void SetEffectState(ParticleEffectState pesNew);
  // Emission ends now and the sound stops; a spawned effect goes once its
  // particles have died (at once without a renderable).
  void TerminateEffect(void);
  // Script-callable; only for an entity "Controlled from script", else an
  // error names the function.
  void Terminate(void);
  void Stop(void);
  void EnableEmitting(void);
  void DisableEmitting(void);
  // A spawned entity goes once its effect has died.
  void OnStep(void) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;

private:
  // The effect from the beginning, the sound, and a spawned once effect's
  // end.
  void StartEffect(BOOL bStartValue);
  void PlaySound(void);
  void StopSound(void);
  // Whether script functions may act; the error otherwise.
  BOOL IsScriptControlled(const char *strFunction) const;
};
