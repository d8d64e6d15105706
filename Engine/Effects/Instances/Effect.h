#pragma once
// CEffect: the resource of "*.pfx" files. It groups particle effects under
// one life time, one bounding box, one relative motion and one rule for
// fading with the viewer's distance. Every playing copy of an effect is an
// effect instance (EffectInstance.h); RenderInstance runs every particle
// effect of the effect for one instance each frame.
//
//   Ptr<CEffect> pef = ...;
//   FLOAT fDistance = pef->GetFadeOutDistance(ei.ei_fEffectStretch);
//   BOOL bDrawn = pef->RenderInstance(ei, boxAbs, qvPlacement, vVelocity, fViewer, fFading, pmrParent);
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Curves/GraphHolder.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Effects/Particles/ParticleEffect.h"

class CEffectInstance;
class CModelRenderable;

class CEffect : public CResource {
public:
  EffectLifeType ef_fxltLifeType = FXLT_LOOPING;
  FLOAT ef_fEffectLifeTime = 10.0f;  // seconds of one life (one loop)
  Box3f ef_boxInitialBoundingBox = Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f);
  INDEX ef_ctMaxParticlesAtOnce = 0;  // stored only
  FLOAT ef_fHotSpotDistance = 50.0f;
  FLOAT ef_fFallOffDistance = 100.0f;
  CGraphHolder ef_ghStretchOverLife = CGraphHolder(1.0f);
  CGraphHolder ef_ghStretchOverDistance = CGraphHolder(1.0f);
  CRelativePlacement ef_rpRelPlacement;
  CDynamicContainer<CParticleEffect> ef_cpeParticleEffects;  // owned
  FLOAT ef_fAddSortPriority = 0.0f;
  BOOL ef_bCastsShadows = FALSE;
  BOOL ef_bMovableEmitter = FALSE;
  INDEX ef_ctUsesLastPlacements = 0;  // derived
  BOOL ef_bUsesCustomFading = FALSE;  // derived

  CEffect();
  CEffect(const CEffect &) = delete;
  CEffect &operator=(const CEffect &) = delete;
  // Deletes the particle effects.
  ~CEffect() override;
  CDataType *mdGetDataType(void) const override;
  // A row of "TextureRelated.csv": the measured size in KB (0 when measuring
  // fails) and the texture columns left empty.
  void GetStatistics(CString astrOut[3]) override;
  // Every particle effect, in order, bakes what it draws from (the flags
  // are the finalisation's; the particle effects do not read them).
  void Finalize(ULONG ulFlags) override;

  // After loading: infinite life becomes looping, a life time that is not
  // finite becomes 0, a bad hot spot and fall-off pair or a life time not
  // above 0 is reported once, and every particle effect checks its settings
  // and bakes if it needs to.
  virtual void CheckAfterReading(void);
  // The distance up to which the effect is drawn: the fall-off distance
  // times the scale and ren_fLODBias; with custom fading at least each
  // custom-fading particle effect's visible distance.
  virtual FLOAT GetFadeOutDistance(FLOAT fScale);

  // After reading: CheckAfterReading, then what an edit runs.
  void mdPostRead(void);
  // After an edit: the hot spot clamped to at least 0 and the fall off to at
  // least the hot spot, UpdateFromParticleEffects and the custom-fading flag
  // from the particle effects.
  void mdPostChange(void);

  // The largest existence time of the particle effects (0 without any).
  FLOAT GetExistanceTime(void);
  // The initial box from the particle effects' boxes (kept when they give
  // none) and the placement history length.
  void UpdateFromParticleEffects(void);
  // Runs every particle effect for the instance; TRUE when any drew.
  BOOL RenderInstance(CEffectInstance &ei, Box3f &boxAbs, const QuatVect &qvPlacement, const Vector3f &vVelocity,
                      FLOAT fViewerDistance, FLOAT fFadingDistance, CModelRenderable *pmrParent);
  // The largest start delay of the first n particle effects, not below 0.
  FLOAT GetLargestStartDelay(INDEX ct) const;
  // The name the effect's messages use: the file being read, else its own.
  CString GetNameForMessages(void) const;
};

// Start and stop of the service "Effect": the resource file type "*.pfx".
void svcStartEffect(void);
void svcStopEffect(void);
