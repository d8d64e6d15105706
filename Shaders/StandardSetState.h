#pragma once
// What the lit shaders of the standard set decide alike: the state they
// report (the bone limit of programs whose palette starts at register 40,
// one texture with its UV map, stretch and offset) and which surfaces lay
// depth.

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

// Whether a surface lays depth: an opaque one; in a shadow pass also a
// translucent one whose colour alpha is at least 0xF4 and that has no alpha
// source cutting holes into it. That one then counts as opaque, alpha
// tested at 0.95 unless it has a threshold of its own.
inline BOOL shaTakesPartInDepthPass(GfuBlendType gbt, COLOR col, FLOAT &fThreshold, BOOL bShadow,
                                    BOOL bAlphaSource) {
  if (bShadow && gbt == GFU_BT_TRANSLUCENT) {
    if (bAlphaSource || (col >> 24) < 0xF4) return FALSE;
    if (fThreshold < 0.0f) fThreshold = 0.95f;
    return TRUE;
  }
  return gbt == GFU_BT_OPAQUE;
}
