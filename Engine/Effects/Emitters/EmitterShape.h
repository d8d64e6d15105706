#pragma once
// Emitter shapes: where a new particle of a machine particle effect is born
// and which way it is launched. When the live update spawns n particles in a
// frame it lets the shape prepare for n, then asks it once per particle. The
// launch direction is the launch rotation's negative z axis.
//
//   pes->Prepare(pmrParent, ctNew);
//   pes->GetEmitPlacement(fLifeRatio, (FLOAT)i / ctNew, mEmitter, fStretch, vPos, mLaunch, FALSE);
//
// Every graph of a shape is evaluated at the effect's life ratio; a graph
// that gives no finite number counts as 0. Random numbers come from the
// global generator: main thread only.
//
// Kinds: a sphere section and a cylinder section (here), a box
// (BoxEmitterShape.h) and the bones of a model (BonesEmitterShape.h).

#include "Engine/Base/Types.h"
#include "Engine/Base/Curves/GraphHolder.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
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
  // What the normal override bends the launch direction towards.
  enum LaunchNormal {
    LN_NONE,          // nothing: the direction stays
    LN_LARGEST_AXIS,  // the signed axis of the direction's largest component
    LN_GIVEN,         // the shape's own normal at the birth position
  };
  // The launch rotation along the direction from the pivot to the birth
  // position, bent by the override.
  Matrix33f LaunchRotation(FLOAT fLifeRatio, FLOAT fStretch, const Vector3f &vPosition, LaunchNormal ln,
                           const Vector3f &vNormal = Vector3f(0, 0, 0)) const;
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

// A section of a cylinder standing along y, centred on the emitter, from
// -height/2 to +height/2: the radius ranges at its top and bottom (blended
// between by height) and a heading range in degrees. Its normal faces out
// of the axis, tilted by the difference of the largest radii.
class CCylinderEmitterShape : public CEmitterShape {
public:
  CGraphHolder ces_ghHeight = CGraphHolder(5.0f);
  CGraphHolder ces_ghTopRMin = CGraphHolder(2.0f), ces_ghTopRMax = CGraphHolder(3.0f);
  CGraphHolder ces_ghBottomRMin = CGraphHolder(2.0f), ces_ghBottomRMax = CGraphHolder(3.0f);
  CGraphHolder ces_ghHMin, ces_ghHMax = CGraphHolder(360.0f);

  CDataType *mdGetDataType(void) const override;
  // Three draws: height (which also blends the bottom and top radius),
  // radius within the ranges, heading.
  void GetEmitPlacement(FLOAT fLifeRatio, FLOAT fSpawnFraction, const Matrix34f &mEmitter, FLOAT fStretch,
                        Vector3f &vPosition, Matrix33f &mLaunch, BOOL bLocal) override;
};
