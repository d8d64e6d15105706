#pragma once
// A box centred on the emitter: width along x, height along y, length along
// z. Particles are born uniformly inside it and launched away from the
// pivot; the normal override bends them towards the face they are nearest.

#include "Engine/Effects/Emitters/EmitterShape.h"

class CBoxEmitterShape : public CEmitterShape {
public:
  CGraphHolder bes_ghBoxW = CGraphHolder(1.0f);
  CGraphHolder bes_ghBoxH = CGraphHolder(1.0f);
  CGraphHolder bes_ghBoxL = CGraphHolder(1.0f);

  CDataType *mdGetDataType(void) const override;
  // Three draws: length, height, width.
  void GetEmitPlacement(FLOAT fLifeRatio, FLOAT fSpawnFraction, const Matrix34f &mEmitter, FLOAT fStretch,
                        Vector3f &vPosition, Matrix33f &mLaunch, BOOL bLocal) override;
};
