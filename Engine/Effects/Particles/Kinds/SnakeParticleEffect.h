#pragma once
// CSnakeParticleEffect: a snake of particles winding around the effect's
// placement. Three angle curves (degrees over the effect's life) move the
// head along the placement's axes, each between -1 and 1; each particle
// behind it runs the same path a little later. Nothing is simulated: every
// frame the chain is computed again from the frame context.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Color/Gradient.h"
#include "Engine/Effects/Particles/ParticleEffect.h"

class CSnakeParticleEffectInstance : public CParticleEffectInstance {
public:
  CDataType *mdGetDataType(void) const override;
};

class CSnakeParticleEffect : public CParticleEffect {
public:
  INDEX spe_ctTrails = 50;                  // particles, the head first
  CGradient spe_grdTrailColor;              // along the snake, head 0 .. tail 1
  CGradient spe_grdTrailAlpha;              // its alpha byte is used
  CGraphHolder spe_ghTrailWidth = CGraphHolder(1.0f);
  FLOAT spe_fTrailLoopsOverLife = 1.0f;     // turns of each particle over the effect's life
  FLOAT spe_fTrailLateness = 0.1f;          // life ratio between two particles
  CGraphHolder spe_ghAngleX, spe_ghAngleY, spe_ghAngleZ;  // degrees over the life ratio

  // Each angle a sine curve of Y stretch 360, starting at 0.2, 0.4 and 0.7.
  CSnakeParticleEffect();
  CDataType *mdGetDataType(void) const override;
  BOOL UpdateAndRender(CEffectInstance &ei, CParticleEffectInstance &pei, Box3f &boxAbs, const QuatVect &qvPlacement,
                       const Vector3f &vVelocity, BOOL bEmitting, BOOL bVelocityValid, FLOAT fDistance) override;
  // spe_ctTrails, none below 0 and at most 65536.
  INDEX GetParticleCount(CParticleEffectInstance &pei) override;

  // Where the path is at a value of the curve parameter, for a placement:
  // its position plus its axes, each by the sine of its angle curve.
  Vector3f GetPosition(const QuatVect &qvPlacement, FLOAT fCurveParameter) const;
};
