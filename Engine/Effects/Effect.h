#pragma once
// CEffect: a particle effect resource, a list of particle effects that run
// together. The particle systems proper live elsewhere; what the renderers
// need of an effect is here: its culling distance, whether it casts shadows,
// its sort priority among translucent objects, how long it lives, and the
// particle effects that draw.
//
//   Ptr<CEffect> pef = ...;
//   FLOAT fCull = pef->GetCullingDistance(fStretch);
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Box.h"
#include "Engine/Base/Math/Quaternion.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Files/Resources/Resource.h"

class CParticleEffectInstance;
class CModelRenderable;

// What a particle effect instance draws with: where, how fast, at which
// level of detail, for which owner.
struct SParticleRenderParams {
  Box3f prp_boxAbs = Box3f::Empty();     // the effect's absolute box, grown by what is drawn
  QuatVect prp_qvPlacement = QuatVect::Identity();
  Vector3f prp_vVelocity = Vector3f(0, 0, 0);
  FLOAT prp_fLODDistance = 0.0f;
  FLOAT prp_fLODSizeDistance = 0.0f;     // LOD distance times the size scale
  FLOAT prp_fStretch = 1.0f;
  FLOAT prp_fPower = 1.0f;
  FLOAT prp_fAge = 0.0f;                 // seconds since emission started
  BOOL prp_bBatched = FALSE;             // append to the frame's batch instead of drawing
  BOOL prp_bOnGround = FALSE;
  CModelRenderable *prp_pmrOwner = nullptr;
};

// One particle effect of an effect: makes the running instance that draws.
class CParticleEffect : public CObject {
public:
  FLOAT pe_fFadeDistance = 100.0f;  // where it has faded out, for custom fading

  ~CParticleEffect() override;
  // A new running instance (owned by the caller).
  virtual CParticleEffectInstance *CreateInstance(void) const = 0;
};

// The running state of one particle effect.
class CParticleEffectInstance {
public:
  virtual ~CParticleEffectInstance();
  // Back to the first emission at a placement.
  virtual void Reset(const QuatVect &qvPlacement) = 0;
  // Drops every particle alive.
  virtual void Clear(void) = 0;
  // Draws the particles (or appends them to the frame's batch) and grows
  // the box by them.
  virtual void Render(SParticleRenderParams &prp) = 0;
};

// EffectKind (ef_ekKind): how the dying time is counted.
enum EffectKind : INDEX {
  EK_TIMED = 0,      // lives its existence time from the emission start
  EK_PERMANENT = 1,  // the existence time is the whole dying time
};

class CEffect : public CResource {
public:
  CDynamicContainer<CParticleEffect> ef_cpeParticleEffects;  // owned
  FLOAT ef_fFallOffDistance = 100.0f;  // culling distance at stretch 1
  BOOL ef_bCustomFading = FALSE;       // cull at the farthest particle effect's fade distance
  BOOL ef_bCastsShadows = FALSE;
  FLOAT ef_fAddSortPriority = 0.0f;    // added to the sort distance among translucent objects
  FLOAT ef_fExistanceTime = 1.0f;      // seconds
  EffectKind ef_ekKind = EK_TIMED;

  CEffect() = default;
  ~CEffect() override;
  CDataType *mdGetDataType(void) const override;

  // ef_fFallOffDistance x stretch x ren_fLODBias, or with custom fading the
  // largest fade distance of the particle effects.
  FLOAT GetCullingDistance(FLOAT fStretch) const;
  FLOAT GetExistanceTime(void) const { return ef_fExistanceTime; }
};
