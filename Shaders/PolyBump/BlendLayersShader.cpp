/*
 * Holds the arguments of a shader with four texture layers, adapts the constant colour of older
 * stored data, and reports the first layer as the shader's state.
 */
#include "Shaders/PolyBump/BlendLayersShader.h"
#include "Engine/Graphics/Shader/Args/ShaderArgRanges.h"

// Each layer starts with a stretch of 1, so its texture is neither enlarged nor repeated. The
// second layer alone starts with its mask and shade flags set here.
CBlendLayersShaderArgs::CBlendLayersShaderArgs()
  : sp_colConstant(SHA_HALF_GREY), sp_fStretchU1(1.0f), sp_fStretchV1(1.0f), sp_bMask2(TRUE), sp_bShade2(TRUE),
    sp_fStretchU2(1.0f), sp_fStretchV2(1.0f), sp_fStretchU3(1.0f), sp_fStretchV3(1.0f), sp_fStretchU4(1.0f),
    sp_fStretchV4(1.0f) {}

CDataType *CBlendLayersShaderArgs::mdGetDataType(void) const { return mdTypeOf<CBlendLayersShaderArgs>(); }

void CBlendLayersShaderArgs::CopyFrom(const CShaderArgs &saOther) {
  const CBlendLayersShaderArgs *p = dynamic_cast<const CBlendLayersShaderArgs *>(&saOther);
  // Arguments of another class are refused before the common part is touched, so there is no half
  // copy. The list below must grow with the class, because Clone and CopyFrom are expected to give
  // equal arguments.
  if (p == nullptr) return;
  CShaderCommonParams::CopyFrom(saOther);
  sp_colConstant.CopyFrom(p->sp_colConstant);
  sp_idColorMap.CopyFrom(p->sp_idColorMap);
  sp_ptxTexture1.CopyFrom(p->sp_ptxTexture1);
  sp_idUVMap1.CopyFrom(p->sp_idUVMap1);
  sp_bMask1.CopyFrom(p->sp_bMask1);
  sp_bShade1.CopyFrom(p->sp_bShade1);
  sp_fStretchU1.CopyFrom(p->sp_fStretchU1);
  sp_fStretchV1.CopyFrom(p->sp_fStretchV1);
  sp_fOffsetU1.CopyFrom(p->sp_fOffsetU1);
  sp_fOffsetV1.CopyFrom(p->sp_fOffsetV1);
  sp_fRotation1.CopyFrom(p->sp_fRotation1);
  sp_ptxTexture2.CopyFrom(p->sp_ptxTexture2);
  sp_idUVMap2.CopyFrom(p->sp_idUVMap2);
  sp_bMask2.CopyFrom(p->sp_bMask2);
  sp_bShade2.CopyFrom(p->sp_bShade2);
  sp_fStretchU2.CopyFrom(p->sp_fStretchU2);
  sp_fStretchV2.CopyFrom(p->sp_fStretchV2);
  sp_fOffsetU2.CopyFrom(p->sp_fOffsetU2);
  sp_fOffsetV2.CopyFrom(p->sp_fOffsetV2);
  sp_fRotation2.CopyFrom(p->sp_fRotation2);
  sp_ptxTexture3.CopyFrom(p->sp_ptxTexture3);
  sp_idUVMap3.CopyFrom(p->sp_idUVMap3);
  sp_bMask3.CopyFrom(p->sp_bMask3);
  sp_bShade3.CopyFrom(p->sp_bShade3);
  sp_fStretchU3.CopyFrom(p->sp_fStretchU3);
  sp_fStretchV3.CopyFrom(p->sp_fStretchV3);
  sp_fOffsetU3.CopyFrom(p->sp_fOffsetU3);
  sp_fOffsetV3.CopyFrom(p->sp_fOffsetV3);
  sp_fRotation3.CopyFrom(p->sp_fRotation3);
  // The fourth layer is copied without a rotation, mask or shade flag, unlike the three before it.
  sp_ptxTexture4.CopyFrom(p->sp_ptxTexture4);
  sp_idUVMap4.CopyFrom(p->sp_idUVMap4);
  sp_fStretchU4.CopyFrom(p->sp_fStretchU4);
  sp_fStretchV4.CopyFrom(p->sp_fStretchV4);
  sp_fOffsetU4.CopyFrom(p->sp_fOffsetU4);
  sp_fOffsetV4.CopyFrom(p->sp_fOffsetV4);
}

CShaderArgs *CBlendLayersShaderArgs::Clone(void) const { return shaCloneArgs(*this); }

CDataType *CBlendLayersShader::mdGetDataType(void) const { return mdTypeOf<CBlendLayersShader>(); }

// The class format from which the constant colour is stored at its
// strength.
#define BLSA_FORMAT_CONSTANT_KEPT 2

void CBlendLayersShaderArgs::mdPostRead(void) {
  // Only data read in a format below 2 is converted: a colour from format 1 goes through
  // shaHalveColor, one from format 2 is kept as it is. Without the check the colour would be
  // halved again each time newer data is loaded.
  if (WasReadBefore(BLSA_FORMAT_CONSTANT_KEPT)) {
    sp_colConstant.value = shaHalveColor(sp_colConstant.value);
  }
}

void CBlendLayersShader::FillState(const CBlendLayersShaderArgs &sa, SShaderState *pss) {
  // The common part is filled first and the texture of layer 1 is then reported on top of it.
  // Layers 2 to 4 do not appear in the state, so whoever reads it sees the surface as if it had
  // this single texture with its own UV map, stretch and offset.
  FillCommonState(sa, pss, 0);
  shaReportStateTexture(pss, sa.sp_ptxTexture1, sa.sp_idUVMap1,
                        sa.sp_fStretchU1, sa.sp_fStretchV1, sa.sp_fOffsetU1, sa.sp_fOffsetV1);
}
