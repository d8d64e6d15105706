#pragma once
// The bones of the model the effect is on: before a frame's particles are
// spawned the shape lays out one frame per particle along the skeleton, in
// proportion to the bones' lengths and starting at a random bone; each
// particle is then born at its frame and launched along the frame's
// rotation. Without a frame for it (no renderable, no bones) a particle
// takes the emitter placement.
//
// The frames live in one list for the whole program (main thread only),
// valid until the next preparation of any bones shape. A preparation
// without a renderable (or for no particles) leaves the list as it was.

#include "Engine/Effects/Emitters/EmitterShape.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CBonesEmitterShape : public CEmitterShape {
public:
  // How far (in steps between frames) each frame may stray along the
  // skeleton: 0 spaces the frames evenly.
  FLOAT bes_fRandomization = 0.0f;

  CDataType *mdGetDataType(void) const override;
  void Prepare(CModelRenderable *pmr, INDEX ctParticles) override;
  // The pivot, the override and bLocal play no part: bone frames are
  // absolute.
  void GetEmitPlacement(FLOAT fLifeRatio, FLOAT fSpawnFraction, const Matrix34f &mEmitter, FLOAT fStretch,
                        Vector3f &vPosition, Matrix33f &mLaunch, BOOL bLocal) override;
};

// The frames of the last preparation and the particle count it was for.
struct SEmitterBoneFrames {
  CStaticStackArray<Matrix34f> ebf_amFrames;
  INDEX ebf_ctParticles = 0;
};
SEmitterBoneFrames &pfxGetEmitterBoneFrames(void);
