#pragma once
// CItemFlareParticleEffect: the glow over a pickable item, one particle
// whose opacity and size follow curves over the viewer's distance. It fades
// by its own rule: seen wherever its opacity curve is not 0.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Effects/Particles/ParticleEffect.h"

class CItemFlareParticleEffectInstance : public CParticleEffectInstance {
public:
  CDataType *mdGetDataType(void) const override;
};

class CItemFlareParticleEffect : public CParticleEffect {
public:
  CGraphHolder ifpe_ghOpacityMul = CGraphHolder(1.0f);  // over the viewer's distance
  CGraphHolder ifpe_ghSize = CGraphHolder(1.0f);        // over the viewer's distance
  COLOR ifpe_colDiffuseColor = 0xFFFFFFFFUL;
  Color3f ifpe_vIllumination = Color3f(0.0f, 0.0f, 0.0f);

  CDataType *mdGetDataType(void) const override;
  BOOL UpdateAndRender(CEffectInstance &ei, CParticleEffectInstance &pei, Box3f &boxAbs, const QuatVect &qvPlacement,
                       const Vector3f &vVelocity, BOOL bEmitting, BOOL bVelocityValid, FLOAT fDistance) override;
  BOOL HasCustomFading(void) override;
  // 1 where the opacity curve (held to 0..1) is not 0, else 0.
  FLOAT CustomFade(FLOAT fFade, FLOAT fDistance) override;
  // The X of the opacity curve's last point when it is a linear curve
  // (as stored, without the curve's X stretch); else 100000.
  FLOAT GetVisibleDistance(FLOAT fStretch) override;
  // One.
  INDEX GetParticleCount(CParticleEffectInstance &pei) override;
};
