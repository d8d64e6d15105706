/*
 * Gives the shade arguments their defaults, copying and read-time conversion, and fills the shader
 * state from them. mdPostRead deals with two old layouts, a constant colour of double strength and
 * an illumination alpha kept in a float of its own, before it calls Validate. FillState passes on
 * the common parameters, the bone limit and the texture of layer 0.
 */
#include "Shaders/Reflective/ShadeShader.h"
#include "Engine/Graphics/Shader/Args/ShaderArgRanges.h"
#include <cmath>

// The illumination starts as white with an alpha byte of 0, the alpha being the top byte. Fade
// start and end begin equal, so the default fade has no width.
CShadeShaderArgs::CShadeShaderArgs()
  : sp_colConstant(SHA_HALF_GREY), sp_colIlluminate(0x00FFFFFFUL), sp_fBaseStretchU(1.0f), sp_fBaseStretchV(1.0f),
    sp_fShade1StretchU(1.0f), sp_fShade1StretchV(1.0f), sp_fShade2StretchU(1.0f), sp_fShade2StretchV(1.0f),
    sp_fShade3StretchU(1.0f), sp_fShade3StretchV(1.0f), sp_fFadeOutStart(10000.0f), sp_fFadeOutEnd(10000.0f) {}

CDataType *CShadeShaderArgs::mdGetDataType(void) const { return mdTypeOf<CShadeShaderArgs>(); }

// A source of another class leaves this object unchanged, common parameters included, because the
// check precedes the base copy. sp_fAddAlphaLast is copied like the rest, although mdPostRead is
// the one place here that uses its value.
void CShadeShaderArgs::CopyFrom(const CShaderArgs &saOther) {
  const CShadeShaderArgs *p = dynamic_cast<const CShadeShaderArgs *>(&saOther);
  if (p == nullptr) return;
  CShaderCommonParams::CopyFrom(saOther);
  sp_colConstant.CopyFrom(p->sp_colConstant);
  sp_colIlluminate.CopyFrom(p->sp_colIlluminate);
  sp_idColorMap.CopyFrom(p->sp_idColorMap);
  sp_fAddAlphaLast.CopyFrom(p->sp_fAddAlphaLast);
  sp_ptxBase.CopyFrom(p->sp_ptxBase);
  sp_idBaseUVMap.CopyFrom(p->sp_idBaseUVMap);
  sp_fBaseStretchU.CopyFrom(p->sp_fBaseStretchU);
  sp_fBaseStretchV.CopyFrom(p->sp_fBaseStretchV);
  sp_fBaseOffsetU.CopyFrom(p->sp_fBaseOffsetU);
  sp_fBaseOffsetV.CopyFrom(p->sp_fBaseOffsetV);
  sp_fBaseRotation.CopyFrom(p->sp_fBaseRotation);
  sp_ptxShade1.CopyFrom(p->sp_ptxShade1);
  sp_idShade1UVMap.CopyFrom(p->sp_idShade1UVMap);
  sp_fShade1StretchU.CopyFrom(p->sp_fShade1StretchU);
  sp_fShade1StretchV.CopyFrom(p->sp_fShade1StretchV);
  sp_fShade1OffsetU.CopyFrom(p->sp_fShade1OffsetU);
  sp_fShade1OffsetV.CopyFrom(p->sp_fShade1OffsetV);
  sp_ptxShade2.CopyFrom(p->sp_ptxShade2);
  sp_idShade2UVMap.CopyFrom(p->sp_idShade2UVMap);
  sp_fShade2StretchU.CopyFrom(p->sp_fShade2StretchU);
  sp_fShade2StretchV.CopyFrom(p->sp_fShade2StretchV);
  sp_fShade2OffsetU.CopyFrom(p->sp_fShade2OffsetU);
  sp_fShade2OffsetV.CopyFrom(p->sp_fShade2OffsetV);
  sp_ptxShade3.CopyFrom(p->sp_ptxShade3);
  sp_idShade3UVMap.CopyFrom(p->sp_idShade3UVMap);
  sp_fShade3StretchU.CopyFrom(p->sp_fShade3StretchU);
  sp_fShade3StretchV.CopyFrom(p->sp_fShade3StretchV);
  sp_fShade3OffsetU.CopyFrom(p->sp_fShade3OffsetU);
  sp_fShade3OffsetV.CopyFrom(p->sp_fShade3OffsetV);
  sp_fFadeOutStart.CopyFrom(p->sp_fFadeOutStart);
  sp_fFadeOutEnd.CopyFrom(p->sp_fFadeOutEnd);
}

CShaderArgs *CShadeShaderArgs::Clone(void) const { return shaCloneArgs(*this); }

CDataType *CShadeShader::mdGetDataType(void) const { return mdTypeOf<CShadeShader>(); }

// Formats below this stored the constant colour at twice its strength.
#define SHSA_FORMAT_CONSTANT_KEPT 2
// The one format that kept the illumination's alpha in sp_fAddAlphaLast.
#define SHSA_FORMAT_ALPHA_APART 5

// The two conversions exclude each other: format 1 gets the halved constant colour, format 5 the
// merged alpha, and formats 2 to 4 and from 6 on neither.
void CShadeShaderArgs::mdPostRead(void) {
  if (WasReadBefore(SHSA_FORMAT_CONSTANT_KEPT)) {
    sp_colConstant.value = shaHalveColor(sp_colConstant.value);
  }
  // Tests for equality and not for an older format, since in other formats the float does not hold
  // the alpha and would overwrite the one in the colour. A factor of 0.5 gives 127.5, which lround
  // takes away from zero to 128, or 0x80.
  if (sa_slReadFormat == SHSA_FORMAT_ALPHA_APART) {
    // A stored factor outside 0..1 (or a NaN) would not fit the alpha byte.
    const COLOR colAlpha = (COLOR)std::lround(shaClampFloat(sp_fAddAlphaLast.value, 0.0f, 1.0f) * 255.0f);
    // The mask clears the old alpha first, as the OR would otherwise mix its bits with the new
    // ones: 0x00336699 with 0x80 becomes 0x80336699.
    sp_colIlluminate.value = (sp_colIlluminate.value & 0x00FFFFFFUL) | (colAlpha << 24);
  }
  Validate();
}

// Registers the shade skinning program keeps for other constants.
#define SHS_RESERVED_REGISTERS 24

// Layers 1 to 3, the rotation of layer 0 and the fade distances are not passed to the state here.
void CShadeShader::FillState(const CShadeShaderArgs &sa, SShaderState *pss) {
  FillCommonState(sa, pss, shaBoneLimitBeside(SHS_RESERVED_REGISTERS));
  shaReportStateTexture(pss, sa.sp_ptxBase, sa.sp_idBaseUVMap,
                        sa.sp_fBaseStretchU, sa.sp_fBaseStretchV, sa.sp_fBaseOffsetU, sa.sp_fBaseOffsetV);
}
