#pragma once
// CAtomicParticleEffect: an "atom" of orbits tilted evenly around the
// effect's placement, on each of which a head particle flies with a trail
// behind it. Every particle is a closed-form function of the time since the
// effect instance started, so instances keep no particles.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Color/Gradient.h"
#include "Engine/Base/Color/Gradient4f.h"
#include "Engine/Effects/Particles/ParticleEffect.h"

class CAtomicParticleEffectInstance : public CParticleEffectInstance {
public:
  CDataType *mdGetDataType(void) const override;
};

class CAtomicParticleEffect : public CParticleEffect {
public:
  INDEX ape_ctEllipses = 3;             // E: orbits
  INDEX ape_ctTrails = 10;              // P: particles per orbit, the head first
  FLOAT ape_fSize = 1.0f;               // radius of the orbits
  CGradient ape_grdTrailColor;          // along the trail, head 0 .. tail 1
  CGradient ape_grdTrailAlpha;          // its alpha byte is used
  CGradient4f ape_grdIllumination = CGradient4f(0.0f, 0.0f, 0.0f, 1.0f);
  CGraphHolder ape_ghTrailWidth = CGraphHolder(1.0f);
  FLOAT ape_fTrailLoopsOverLife = 0.0f; // turns of each particle over the effect's life
  FLOAT ape_fFlyingSpeed = 4.0f;        // radians per second
  FLOAT ape_fLoopRatio = 2.0f / 3.0f;   // frequency of the second orbit axis to the first
  FLOAT ape_fTrailCircleRatio = 0.5f;   // trail length as a part of the angle flown per second

  CAtomicParticleEffect();
  CDataType *mdGetDataType(void) const override;

  BOOL UpdateAndRender(CEffectInstance &ei, CParticleEffectInstance &pei, Box3f &boxAbs, const QuatVect &qvPlacement,
                       const Vector3f &vVelocity, BOOL bEmitting, BOOL bVelocityValid, FLOAT fDistance) override;
  // E x P.
  INDEX GetParticleCount(CParticleEffectInstance &pei) override;
  // E and P as drawn: none below 0, and together at most 65536 particles.
  INDEX GetEllipseCount(void) const;
  INDEX GetTrailCount(void) const;

  // The particles of every orbit t seconds after the start, around the
  // placement, written to the current particle output; the box grows by
  // each position.
  void WriteParticles(const QuatVect &qvPlacement, FLOAT fSeconds, Box3f &boxAbs);
  // The particles an orbit draws: P, times the distance's emit factor when
  // it fades the emission.
  INDEX GetOrbitParticleCount(void) const;
};
