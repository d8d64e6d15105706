#pragma once
// Emitter shapes: where a new particle of a machine particle effect is born
// and which way it is launched. When the live update spawns n particles in a
// frame it lets the shape prepare for n, then asks it once per particle. The
// launch direction is the launch rotation's negative z axis.
//
//   pes->Prepare(pmrParent, ctNew);
//   pes->GetEmitPlacement(fLifeRatio, (FLOAT)i / ctNew, mEmitter, fStretch, vPos, mLaunch, FALSE);
//
// Every graph of a shape is evaluated at the effect's life ratio. Random
// numbers come from the global generator: main thread only.
//
// Kinds: a sphere section and a cylinder section (here), a box
// (BoxEmitterShape.h) and the bones of a model (BonesEmitterShape.h).

#include "Engine/Base/Types.h"
#include "Engine/Base/Curves/GraphHolder.h"
#include "Engine/Base/Math/Matrix.h"
#include "Engine/Base/Memory/Object.h"

class CModelRenderable;

// What the launch direction is bent towards by the override ratio.
enum LaunchDirOverride : INDEX {
  LDO_X = 0,
  LDO_Y = 1,
  LDO_Z = 2,
  LDO_NORMAL = 3,
};

class CEmitterShape : public CObject {
public:
  CGraphHolder es_ghPivotOffsetX, es_ghPivotOffsetY, es_ghPivotOffsetZ;
  LaunchDirOverride es_ldoLaunchDirOverride = LDO_NORMAL;
  CGraphHolder es_ghOverrideRatio;

  CDataType *mdGetDataType(void) const override = 0;
  // Before n particles are spawned (on the renderable the effect is on).
  virtual void Prepare(CModelRenderable *pmr, INDEX ctParticles);
  // The birth position and launch rotation of the particle at the spawn
  // fraction (i / n); in the emitter's space when bLocal, else transformed
  // by the emitter placement.
  virtual void GetEmitPlacement(FLOAT fLifeRatio, FLOAT fSpawnFraction, const Matrix34f &mEmitter, FLOAT fStretch,
                                Vector3f &vPosition, Matrix33f &mLaunch, BOOL bLocal) = 0;

protected:
  // The launch rotation along the direction from the pivot to the birth
  // position, bent by the override (bNormalOverride: the normal override
  // bends towards the largest axis of the direction, as a box does).
  Matrix33f LaunchRotation(FLOAT fLifeRatio, FLOAT fStretch, const Vector3f &vPosition, BOOL bNormalOverride) const;
  // The local results made absolute unless bLocal.
  static void ToEmitterSpace(const Matrix34f &mEmitter, Vector3f &vPosition, Matrix33f &mLaunch, BOOL bLocal);
};

// A section of a sphere: heading, pitch and radius ranges (degrees and
// metres); the randomness spreads a frame's particles between evenly (0)
// and uniformly at random (1).
class CSphereEmitterShape : public CEmitterShape {
public:
  CGraphHolder ses_ghEmitPosHMin, ses_ghEmitPosHMax;
  FLOAT ses_fHRandomness = 1.0f;
  CGraphHolder ses_ghEmitPosPMin, ses_ghEmitPosPMax;
  FLOAT ses_fPRandomness = 1.0f;
  CGraphHolder ses_ghEmitPosRMin, ses_ghEmitPosRMax;

  CDataType *mdGetDataType(void) const override;
  void GetEmitPlacement(FLOAT fLifeRatio, FLOAT fSpawnFraction, const Matrix34f &mEmitter, FLOAT fStretch,
                        Vector3f &vPosition, Matrix33f &mLaunch, BOOL bLocal) override;
};

// A section of a cylinder standing along y, centred on the emitter: its
// height, the radius ranges at its top and bottom (blended between by
// height) and a heading range in degrees.
class CCylinderEmitterShape : public CEmitterShape {
public:
  CGraphHolder ces_ghHeight = CGraphHolder(1.0f);
  CGraphHolder ces_ghTopRMin, ces_ghTopRMax = CGraphHolder(1.0f);
  CGraphHolder ces_ghBottomRMin, ces_ghBottomRMax = CGraphHolder(1.0f);
  CGraphHolder ces_ghHMin, ces_ghHMax = CGraphHolder(360.0f);

  CDataType *mdGetDataType(void) const override;
  // Three draws: height, heading, radius.
  void GetEmitPlacement(FLOAT fLifeRatio, FLOAT fSpawnFraction, const Matrix34f &mEmitter, FLOAT fStretch,
                        Vector3f &vPosition, Matrix33f &mLaunch, BOOL bLocal) override;
};
