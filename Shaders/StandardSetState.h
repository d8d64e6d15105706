#pragma once
// What the lit shaders of the standard set report alike through
// GetShaderState: the bone limit of programs whose palette starts at
// register 40, and one texture with its UV map, stretch and offset.

#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/ShaderState.h"

// Three registers a bone from register 40 on; never negative.
inline INDEX shaStandardSetBoneLimit(void) {
  return gfx_ctVertexConstantsF > 41 ? (gfx_ctVertexConstantsF - 41) / 3 : 0;
}

inline void shaReportStateTexture(SShaderState *pss, CTexture *ptx, const IDENT &idUVMap, FLOAT fStretchU,
                                  FLOAT fStretchV, FLOAT fOffsetU, FLOAT fOffsetV) {
  pss->ptexTexture = ptx;
  pss->idUVMap = idUVMap;
  pss->fStretchU = fStretchU;
  pss->fStretchV = fStretchV;
  pss->fOffsetU = fOffsetU;
  pss->fOffsetV = fOffsetV;
}

// A kind the shader has no texture of: none, the empty UV map, zero
// stretch and offset.
inline void shaReportNoStateTexture(SShaderState *pss) {
  shaReportStateTexture(pss, nullptr, IDENT(), 0.0f, 0.0f, 0.0f, 0.0f);
}
