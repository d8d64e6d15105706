#pragma once
// CEffectRenderable: shows a particle effect (CEffect with its running
// CEffectInstance) in a world. It keeps the absolute box the instance
// reports, finds where the effect sits (a placement provider, an attachment
// of its parent model, or its own placement) and how fast it moves, and
// hands the drawing to the instance. A batched effect's particles go to the
// frame's particle batch, which the view's flushing command draws among the
// translucent objects. Scripts drive it through its script methods.
//
//   CEffectRenderable *per = new (mdTypeOf<CEffectRenderable>()) CEffectRenderable;
//   per->SetParticleEffect(pef, 1.0f, 1.0f);
//   per->StartEffect(FALSE);
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Effects/Instances/EffectInstance.h"
#include "Engine/World/Aspects/EffectPlacementProvider.h"
#include "Engine/Rendering/Renderables/Renderable.h"

#include "Engine/Model/Animators/GenericAnimator.h"
class CMetaPointer;

// Whatever moves an effect: answers its velocity.
class CEffectVelocityProvider : public CObject {
public:
  ~CEffectVelocityProvider() override;
  virtual Vector3f GetEffectVelocity(void) = 0;
};

class CEffectRenderable : public CRenderable {
public:
  CEffectInstance er_ei;
  Box3f er_boxBoundingAbs = Box3f::Empty();
  IDENT er_idAttachment;
  Handle<CEffectPlacementProvider> er_hfxppPlacementProvider;
  Handle<CEffectVelocityProvider> er_hcvpVelocityProvider;   // owned
  BOOL er_bOnGround = FALSE;
  Ptr<CGenericAnimator> er_pgaGenericAnimator;

  // Drawn in views down to the effects' mirror level.
  CEffectRenderable();
  // Deletes the velocity provider (when it still lives) and releases the
  // animator.
  ~CEffectRenderable() override;
  CDataType *mdGetDataType(void) const override;

  void OnPlacementChanged(const QuatVect &qvOld, const QuatVect &qvNew) override;
  // The absolute box in the renderable's own frame; empty when it is.
  Box3f GetBoundingBox(void) const override;
  // er_boxBoundingAbs, or the empty box.
  Box3f GetBoundingBoxAbs(void) const override;
  // Key 0x78000 when batched and batching is allowed, else 0x80000; the
  // distance negated plus the effect's sort priority.
  CObjRenCmd *CollectRenderCommands(void) override;
  // Only effects that cast shadows draw into depth.
  void RenderDepth(FLOAT fLODDistance, FLOAT fFadeDistance, const FLOAT *pfDepthRange, BOOL bShadow) override;
  FLOAT TestRay(void) override { return 0.0f; }
  void UpdatePlacementModifiers(void) override;
  void Render(CObjRenCmd *porc) override;
  // Its own slots.
  virtual void SetOwner(const CMetaPointer &mpOwner);
  virtual void SetAbsPlacement(const QuatVect &qvAbsolute);

  // The drawing distance of the effect at the instance's stretch; 0 without.
  FLOAT GetCullingDistance(void) const;
  // Engine code's SetEffect.
  void SetParticleEffect(CEffect *pef, FLOAT fStretch, FLOAT fPower);
  // Draws (or batches) the particles at LOD distance d and d x f.
  void RenderParticles(FLOAT fLODDistance, FLOAT fLODSizeScale);

  // ---- script methods
  void SetEffect(const Ptr<CEffect> &pef, FLOAT fStretch, FLOAT fPower);
  void StartEffect(INDEX iWarmStart);
  void EnableEmitting(INDEX iWarmStart);
  void StopEffect(void);
  void DisableEmitting(void);
  FLOAT GetDyingTime(void);
  FLOAT GetExistanceTime(void);
  void SetEffectPower(FLOAT fPower);
  void SetRelevantEntity(const Handle<CEntity> &hen);
  void Clear(void);
  void SetModelAttachment(const IDENT &idAttachment);
  Box3f GetBoundingBoxScript(void);
  Box3f GetBoundingBoxAbsScript(void);
  INDEX CheckRay(void);

private:
  // The placement to draw at; FALSE when a provider answers none.
  BOOL FindPlacement(QuatVect &qvPlacement, CModelRenderable *&pmrOwner);
  Vector3f FindVelocity(void);
};
