#pragma once
// The constant registers a shader of the set fills for one draw, and the
// pieces every such draw sets alike: the object's matrices and the bone
// palette of skinned geometry.

#include "Engine/Base/Types.h"

template<INDEX ctVertex, INDEX ctPixel> struct SShaderProgramConstants {
  FLOAT spc_afVertex[ctVertex * 4] = {};
  FLOAT spc_afPixel[ctPixel * 4] = {};
  FLOAT *VS(INDEX iRegister) { return spc_afVertex + iRegister * 4; }
  FLOAT *PS(INDEX iRegister) { return spc_afPixel + iRegister * 4; }
  static void Set(FLOAT *pf, FLOAT f0, FLOAT f1, FLOAT f2, FLOAT f3) {
    pf[0] = f0;
    pf[1] = f1;
    pf[2] = f2;
    pf[3] = f3;
  }
};

// The identity rows of a UV transform.
extern const FLOAT sha_afIdentityUVMapping[8];

// The device's object-to-clip matrix into registers 0-3 and the object
// placement into registers 4-6 of the vertex constants.
void shaPutObjectMatrices(FLOAT *pfVertexConstants);
// With a bone palette: bone indices and weights to the two vertex inputs
// and the palette from register 40; TRUE then (the programs' b0).
BOOL shaBindSkinning(INDEX iIndicesInput, INDEX iWeightsInput);
