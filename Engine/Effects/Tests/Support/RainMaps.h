#pragma once
// A rain's height map over a box for tests: one sample per pixel of the
// area (the box grown by a pixel on each side), each the depth a function
// gives at the pixel's centre.

#include "Engine/Effects/Particles/Kinds/RainParticleEffect.h"
#include <vector>

template<class F> void fxtSetRainMap(CRainParticleEffect &rpe, const Box3f &box, F fnDepth) {
  rpe.rpe_boxRainAbs = box;
  const Vector2f vPP = rpe.rpe_vHeightMapSizePP;
  const INDEX ctX = (INDEX)((box.x1 - box.x0) / vPP.x) + 2, ctZ = (INDEX)((box.z1 - box.z0) / vPP.y) + 2;
  std::vector<FLOAT> af((size_t)ctX * ctZ);
  for (INDEX j = 0; j < ctZ; j++) {
    for (INDEX i = 0; i < ctX; i++) {
      af[(size_t)(i + j * ctX)] = fnDepth(box.x0 - vPP.x + (i + 0.5f) * vPP.x, box.z0 - vPP.y + (j + 0.5f) * vPP.y);
    }
  }
  rpe.SetHeightMapFromDepth(af.data(), ctX, ctZ);
  rpe.rpe_iHeightMapSizeX = ctX;
  rpe.rpe_iHeightMapSizeZ = ctZ;
}
