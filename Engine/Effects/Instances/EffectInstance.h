#pragma once
// CEffectInstance: the playing state of one effect for its owner (effect
// renderables, destruction effects, puppets, weapons, debris): start and
// stop times, the placement history, the fading inputs and one particle
// effect instance per particle effect, in the effect's order.
//
//   ei.SetEffect(pef, fStretch, fPower, boxAbs, qvPlacement);
//   ei.StartEffect(FALSE, qvPlacement);
//   ei.Render(boxAbs, qvPlacement, vVelocity, fViewerDistance, fFadingDistance, pmrParent);  // each frame
//   ei.DisableEmitting();                 // dying: the particles run out
//   if (ei.GetDyingTime() == 0) ...       // gone
//
// States: empty -> bound (SetEffect) -> playing (StartEffect) -> dying
// (DisableEmitting, or a once effect's life ends) -> stopped (StopEffect).
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Effects/Instances/Effect.h"

class CEntity;
class CModelRenderable;

// The largest time: not started or not stopped yet.
#define EI_TIME_NEVER Time{INT64_MAX}
// Minus one second: the start is deferred to the next render.
#define EI_TIME_DEFERRED Time{-((SQUAD)1 << 32)}

class CEffectInstance {
public:
  BOOL ei_bEffectStarted = FALSE;
  BOOL ei_bWarmStartup = FALSE;
  Time ei_tmStartedEmitting = EI_TIME_NEVER;
  Time ei_tmStoppedEmitting = EI_TIME_NEVER;
  Time ei_tmLastFrame = Time{0};
  QuatVect ei_qvPlacement = QuatVect::Identity();  // the effect's relative motion
  CDynamicContainer<CParticleEffectInstance> ei_cpeiParticleEffectInstances;  // owned
  Ptr<CEffect> ei_pefEffect;
  FLOAT ei_fEffectStretch = 1.0f;
  FLOAT ei_fEffectPower = 1.0f;
  Vector3f ei_vCollisionNormal = Vector3f(0, 0, 0);
  Vector3f ei_vCollisionReflection = Vector3f(0, 0, 0);
  Vector3f ei_vCollisionPenetration = Vector3f(0, 0, 0);
  Handle<CEntity> ei_henRelevantEntity;
  BOOL ei_bBatched = FALSE;
  BOOL ei_bOnGround = FALSE;
  CStaticStackArray<Matrix34f> ei_amLastPlacements;  // newest first, 0.05 s apart
  Box3f ei_boxPlacements = Box3f::Empty();
  Time ei_tmLastRecordedPlacement = EI_TIME_DEFERRED;
  QuatVect ei_qvLastRecordedPlacement = QuatVect::Identity();

  CEffectInstance();
  CEffectInstance(const CEffectInstance &) = delete;
  CEffectInstance &operator=(const CEffectInstance &) = delete;
  // Deletes the particle effect instances.
  virtual ~CEffectInstance();
  // Runs the effect's update from its particle effects (prebake and box).
  virtual void PrebakeEffect(void);

  // Sets the effect, stretch and power, writes the effect's box at the
  // placement and makes one particle effect instance per particle effect
  // (the old ones are deleted). TRUE when every particle effect is batched.
  // A null effect keeps the old particle effect instances.
  BOOL SetEffect(CEffect *pef, FLOAT fStretch, FLOAT fPower, Box3f &boxAbs, const QuatVect &qvPlacement);
  // The same at the origin, the box not wanted.
  BOOL SetEffect(CEffect *pef, FLOAT fStretch, FLOAT fPower);
  // The same keeping the instance's stretch and power.
  BOOL SetEffect(CEffect *pef);
  // Marks it started, runs Reset and enables emitting at the placement.
  INDEX StartEffect(BOOL bWarmStartup, const QuatVect &qvPlacement);
  // Clears the started flag and every particle.
  void StopEffect(void);
  // Emission from now (or from the next render while no simulation runs).
  void EnableEmitting(BOOL bWarmStartup, const QuatVect &qvPlacement);
  // Emission ends now; the living particles run out.
  void DisableEmitting(void);
  // Drops the particles of every particle effect instance.
  void Clear(void);
  // Matches the particle effect instances to the effect again; the relative
  // motion and the placement recording start over.
  void Reset(void);
  // Records the placement (movable emitters) and runs the effect's render;
  // FALSE when not started or without an effect.
  BOOL Render(Box3f &boxAbs, const QuatVect &qvPlacement, const Vector3f &vVelocity, FLOAT fViewerDistance,
              FLOAT fFadingDistance, CModelRenderable *pmrParent);
  // Records a new placement of a started instance (placement changes of its
  // owner).
  void OnPlacementChanged(const QuatVect &qvNew);
  // Moves every particle effect instance's times forward by the seconds
  // (a looping effect after a long pause).
  void ShiftParticleTimes(FLOAT fSeconds);

  // The effect's existence time, 0 without an effect.
  FLOAT GetExistanceTime(void);
  // Seconds until the particles are gone: 0 without an effect or while not
  // started; the existence time for a looping effect; for a once effect the
  // existence time less the time since the start (not below 0).
  FLOAT GetDyingTime(void);
  // ei_henRelevantEntity takes the entity's handle (empty for none).
  void SetRelevantEntity(CEntity *pen);

  // One particle effect instance per particle effect of the effect, each
  // initialised with the box. TRUE when every one made is batched.
  BOOL CreateParticleInstances(CEffect &ef, const Box3f &boxAbs);
  // The history of a movable emitter: entry 0 follows the placement, and
  // every 0.05 s tick passed since the last call gets an entry placed
  // between the last placement and this one (at most
  // ef_ctUsesLastPlacements + 1 entries, newest first).
  void RecordLastPlacements(const QuatVect &qvPlacement);
  // The latched start of a deferred instance at the current time.
  void LatchDeferredStart(void);
  // The warm start of a looping effect: started earlier by its existence
  // and life time, unless that is a minute or more.
  void ApplyWarmStart(void);

  // The script forms: an entity by pointer; the box of a render is the
  // call's own.
  void SetRelevantEntityScript(CEntity *pen);
  INDEX StartEffectScript(INDEX iWarmStartup, QuatVect qvPlacement);
  INDEX RenderScript(Box3f boxAbs, QuatVect qvPlacement, Vector3f vVelocity, FLOAT fViewerDistance,
                     FLOAT fFadingDistance, CModelRenderable *pmrParent);
  void SetEffectScript(Ptr<CEffect> pef, FLOAT fStretch, FLOAT fPower, Box3f boxAbs, QuatVect qvPlacement);
  void EnableEmittingScript(INDEX iWarmStartup, QuatVect qvPlacement);

  // The effect, followed to a reloaded successor.
  CEffect *GetEffect(void) const { return ei_pefEffect.Get(); }

private:
  void DeleteParticleInstances(void);
  // A new entry at the index, the later ones moved up by one.
  Matrix34f &InsertLastPlacement(INDEX iAt);
  // The history as debug view points, numbered from the newest.
  void ShowLastPlacements(void);
};
