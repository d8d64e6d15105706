#pragma once
// CEffectInstance: a CEffect running at a place. It holds the effect and one
// running particle effect instance per particle effect, the stretch and
// power, whether it was started, when emission started and stopped, and the
// recent placements. Renderables embed it and forward to it.
//
//   ei.SetEffect(pef, 1.0f, 1.0f, boxAbs, qvPlacement);
//   ei.StartEffect(FALSE, qvPlacement);
//   ei.Render(boxAbs, qvPlacement, vVelocity, fLOD, fLODSize, nullptr);
//
// States: no effect -> set -> started (emitting) -> stopped emitting
// (dying) -> stopped. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Box.h"
#include "Engine/Base/Math/Quaternion.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Effects/Effect.h"

class CEntity;
class CModelRenderable;

// Placements kept in the history, newest last.
#define EI_PLACEMENT_HISTORY 4

class CEffectInstance {
public:
  Ptr<CEffect> ei_pefEffect;
  FLOAT ei_fEffectStretch = 1.0f;
  FLOAT ei_fEffectPower = 1.0f;
  BOOL ei_bEffectStarted = FALSE;
  BOOL ei_bWarmStartup = FALSE;
  Time ei_tmEmissionStart = Time{0};
  Time ei_tmEmissionStop = Time{INT64_MAX};  // no stop yet
  Handle<CEntity> ei_henRelevantEntity;
  BOOL ei_bBatched = FALSE;   // particles go to the frame's batch
  BOOL ei_bOnGround = FALSE;
  CStaticStackArray<QuatVect> ei_aqvPlacements;  // newest last
  CStaticStackArray<CParticleEffectInstance *> ei_apeiInstances;  // owned

  CEffectInstance() = default;
  CEffectInstance(const CEffectInstance &) = delete;
  CEffectInstance &operator=(const CEffectInstance &) = delete;
  ~CEffectInstance();

  // Stores effect, stretch and power and makes one particle instance per
  // particle effect at the placement (the old ones are deleted).
  void SetEffect(CEffect *pef, FLOAT fStretch, FLOAT fPower, const Box3f &boxAbs, const QuatVect &qvPlacement);
  // Marks it started, resets the particle instances and enables emission.
  void StartEffect(BOOL bWarmStart, const QuatVect &qvPlacement);
  // Clears the started flag and the particle instances.
  void StopEffect(void);
  // With an effect: stores the warm-start flag and, while a project runs,
  // the emission start (the current simulation time).
  void EnableEmitting(BOOL bWarmStart, const QuatVect &qvPlacement);
  // The stopped-emitting time becomes the current simulation time.
  void DisableEmitting(void);
  // Clears the particle instances, flags untouched.
  void Clear(void);
  // Resets the particle instances for a new placement.
  void Reset(const QuatVect &qvPlacement);
  // A replaced effect is followed to its successor; a started instance with
  // an effect records the new placement.
  void OnPlacementChanged(const QuatVect &qvNew);

  // The effect's existence time, 0 without an effect.
  FLOAT GetExistanceTime(void) const;
  // 0 without an effect or when not started; else the existence time less
  // the time since emission started (not below 0), unless the effect is
  // of kind EK_PERMANENT.
  FLOAT GetDyingTime(void) const;
  BOOL IsEmitting(void) const;

  // Records the placement and draws the particles (or batches them), growing
  // boxAbs by what they cover.
  void Render(Box3f &boxAbs, const QuatVect &qvPlacement, const Vector3f &vVelocity, FLOAT fLODDistance,
              FLOAT fLODSizeDistance, CModelRenderable *pmrOwner);

private:
  void DeleteInstances(void);
  void RecordPlacement(const QuatVect &qv);
};
