#pragma once
// The particle effect entity: an entity that plays a particle effect
// through an effect renderable at its placement, with a companion sound and
// an editor box, placed in a level or spawned by code. A spawned entity of a
// once effect goes once its effect and its sound have run out, and one that
// is terminated once its particles have died. Level scripts and the events
// EActivate and EDeactivate drive an entity marked "Controlled from script":
// start, stop, terminate, and emitting off and on. Its state replicates when
// scripts drive it or when it hangs on a parent that asks for it.
//
//   CWeightedParticlesEffect wpe;  wpe.wpe_pefEffect = pef;
//   ppep->SetPlacement(qv);
//   Handle<CEntity> hen = ppep->CreateEffectEntity(&wpe, 1.0f);
//
//   ParticleEffectEntity.cpp     properties, set-up, aspects, life cycle
//   ParticleEffectControl.cpp    the effect's state, script functions,
//                                events and the network update

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Effects/Particles/ParticleEffect.h"
#include "Game/Environment/ParticleEffects/ParticleEffectSound.h"

class CAspect;
class CBaseSound;
class CEditorPrimitiveRenderable;
class CEffect;
class CEffectPlacementProvider;
class CEffectRenderable;
class CGenericAnimator;
class CSoundSource;
struct CWeightedParticlesEffect;

enum ParticleEffectState : INDEX {
  PES_NONE = 0,
  PES_STARTED = 1,
  PES_TERMINATING = 2,
  PES_STOPPED = 3,
};

// The editor box's look.
inline constexpr COLOR PFX_EDITOR_BOX_COLOR = 0x80FFFF9FUL;

class CParticleEffectProperties : public SBaseProperties {
public:
  Ptr<CEffect> ep_pefEffect;
  CParticleEffectSound ep_pesSound;
  FLOAT ep_fStretch = 1.0f;
  IDENT ep_idParentPart;
  IDENT ep_idParentPartAttachment;
  BOOL ep_bSpawnedEffect = FALSE;  // made by code: goes when the effect has died
  BOOL ep_bAutoStart = TRUE;
  Handle<CEntityProperties> ep_hepRelevantEntity;
  BOOL ep_bControlledFromScript = FALSE;
  CString ep_strCustomVisSectors;
  Ptr<CGenericAnimator> ep_pgaGenericAnimator;

  CDataType *mdGetDataType(void) const override;
  // Numbers that are not finite take their defaults.
  void mdPostRead(void) override;
  // The entity's box once it exists, else a box of half-size 0.5.
  Box3f GetEditorBox(void) override;
  // The editor's size is the stretch: set from x, given on all three axes.
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
  // A spawned effect of the weighted entry, stretched by the entry's stretch
  // times fStretch, at the placement the caller has set. Empty without an
  // entry or an effect (nothing is made), and when the class registered for
  // these properties is no base entity.
  Handle<CEntity> CreateEffectEntity(CWeightedParticlesEffect *pwpe, FLOAT fStretch);
};

class CParticleEffectEntity : public SBaseEntity {
public:
  CEditorPrimitiveRenderable *en_pedr = nullptr;  // owned
  CEffectRenderable *en_pre = nullptr;            // owned; null without an effect
  EffectLifeType en_fxltLifeType = FXLT_ONCE;     // the effect's
  BOOL en_bSpawnedEffect = FALSE;                 // made by code; deletes itself
  BOOL en_bAutoStart = TRUE;                      // also the warm start of every start
  IDENT en_idParentPart;
  IDENT en_idParentPartAttachment;
  Handle<CEntity> en_henParent;                   // owner of the parent part
  CSoundSource *en_pss = nullptr;                 // owned; null without an effect
  ULONG en_ulSndFlags = 0;                        // SndFlags
  Ptr<CBaseSound> en_pbsSound;
  FLOAT en_fPitch = 0.0f;
  FLOAT en_fPitchRnd = 0.0f;
  QuatVect en_qvOrgPlacement = QuatVect::Identity();
  ParticleEffectState en_pesEffectState = PES_NONE;
  ParticleEffectState en_pesNetEffectState = PES_NONE;  // replicated copy
  BOOL en_bEmitting = TRUE;
  BOOL en_bControlledFromScript = FALSE;
  BOOL en_bNetEmitting = TRUE;                          // replicated copy

  ~CParticleEffectEntity() override;
  CDataType *mdGetDataType(void) const override;
  // A state out of range from a file is none; numbers that are not finite
  // take their defaults.
  void mdPostRead(void) override;
  // Renderable, editor box and sound source from the properties, and the
  // start when the effect starts by itself. Without an effect nothing is
  // made.
  void OnCreate(CEntityProperties *pep) override;
  // The sound source again (it is not saved); a looping sound plays on.
  void OnAfterRestore(void) override;
  // Name and chapter, then the parent part and the relevant entity.
  void OnUpdateProperties(CEntityProperties *pep) override;
  // Lets go of the renderable and the editor box, deletes the sound source.
  void OnDelete(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  // The parent first.
  void OrderForIteration(void) override;
  ENetBehavior GetNetBehavior(void) const override;
  FLOAT GetRelevantDistance(void) const override;
  // The replicated copies: taken before sending, applied when they differ.
  void PrepareNetSync(void) override;
  void ApplyReceivedState(INDEX iArgument) override;
  void GetBoundingBox(Box3f &boxBounds) const override;
  // A spawned effect goes at once; a placed one stops and hides.
  void OnShutDown(void) override;
  // Back at its first placement and on its parent's part; starts again when
  // it starts by itself.
  void OnBoot(void) override;
  // Ends gracefully.
  void OnDestroy(INDEX iReason) override;
  // EActivate starts, EDeactivate stops (scripted effects only).
  INDEX HandleEvent(const CEntityEvent &ee) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;
  // The renderable, the editor box and the sound source hang on the aspect;
  // the renderable follows its model attachment.
  void AttachToPart(CAspect *pasParent, const IDENT &idAttachment);
  void SetPlacementProvider(const Handle<CEffectPlacementProvider> &hfxpp);

  // ---- Effect state (ParticleEffectControl.cpp) ----
  // Stores the state and acts on it: started, terminated gracefully, or
  // stopped at once; none only stores it.
  void ChangeEffectState(ParticleEffectState pesNew);
  // Emission ends now and the sound stops; a spawned effect goes once its
  // particles have died (at once without a renderable).
  void TerminateEffect(void);
  // Script-callable; all but ClearEmittedParticles only for an entity
  // "Controlled from script", else an error names the function.
  void Start(void);
  void Terminate(void);
  void Stop(void);
  void EnableEmitting(void);
  void DisableEmitting(void);
  void ClearEmittedParticles(void);

private:
  // The effect from the beginning and the sound; a spawned once effect
  // schedules its deletion.
  void StartEffect(void);
  void StopEffectAndSound(void);
  void SetUpSoundSource(CParticleEffectProperties *ppep);
  BOOL PlaySound(void);
  void StopSound(void);
  // Whether script functions may act; the error otherwise.
  BOOL IsScriptControlled(const char *strFunction) const;
};
