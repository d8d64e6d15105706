/*
 * Gives the reflection arguments their defaults, copying, clamping and read-time conversion, and
 * fills the shader state from them. After a read, mdPostRead brings an old reflection colour to
 * today's strength and then calls Validate, which mdPostChange also calls on its own. FillState
 * passes on just the common parameters and the bone limit.
 */
#include "Shaders/Reflective/ReflectionShader.h"
#include "Engine/Graphics/Shader/Args/ShaderArgRanges.h"

// Each default that Validate clamps lies inside its range, the Fresnel angle of 90 right at the
// upper end.
CReflectionShaderArgs::CReflectionShaderArgs()
  : sp_colReflection(SHA_HALF_GREY), sp_fFresnelAngle(90.0f), sp_fBumpStrength(1.0f), sp_fBumpStretchU(1.0f),
    sp_fBumpStretchV(1.0f), sp_fHeightBias(1.0f), sp_fShadeAlpha(0.5f), sp_fShadeStretchU(1.0f),
    sp_fShadeStretchV(1.0f) {}

CDataType *CReflectionShaderArgs::mdGetDataType(void) const { return mdTypeOf<CReflectionShaderArgs>(); }

// Arguments of another class make the cast null, and the method returns before the base copy, so
// nothing is half copied. A new member needs its own line here.
void CReflectionShaderArgs::CopyFrom(const CShaderArgs &saOther) {
  const CReflectionShaderArgs *p = dynamic_cast<const CReflectionShaderArgs *>(&saOther);
  if (p == nullptr) return;
  CShaderCommonParams::CopyFrom(saOther);
  sp_colReflection.CopyFrom(p->sp_colReflection);
  sp_ptxReflection.CopyFrom(p->sp_ptxReflection);
  sp_fFresnelTerm.CopyFrom(p->sp_fFresnelTerm);
  sp_fFresnelAngle.CopyFrom(p->sp_fFresnelAngle);
  sp_fBumpStrength.CopyFrom(p->sp_fBumpStrength);
  sp_ptxBumpMap.CopyFrom(p->sp_ptxBumpMap);
  sp_idBumpUVMap.CopyFrom(p->sp_idBumpUVMap);
  sp_fBumpStretchU.CopyFrom(p->sp_fBumpStretchU);
  sp_fBumpStretchV.CopyFrom(p->sp_fBumpStretchV);
  sp_fBumpOffsetU.CopyFrom(p->sp_fBumpOffsetU);
  sp_fBumpOffsetV.CopyFrom(p->sp_fBumpOffsetV);
  sp_ptxHeight.CopyFrom(p->sp_ptxHeight);
  sp_fHeightBias.CopyFrom(p->sp_fHeightBias);
  sp_fShadeAlpha.CopyFrom(p->sp_fShadeAlpha);
  sp_ptxShade.CopyFrom(p->sp_ptxShade);
  sp_idShadeUVMap.CopyFrom(p->sp_idShadeUVMap);
  sp_fShadeStretchU.CopyFrom(p->sp_fShadeStretchU);
  sp_fShadeStretchV.CopyFrom(p->sp_fShadeStretchV);
  sp_fShadeOffsetU.CopyFrom(p->sp_fShadeOffsetU);
  sp_fShadeOffsetV.CopyFrom(p->sp_fShadeOffsetV);
}

CShaderArgs *CReflectionShaderArgs::Clone(void) const { return shaCloneArgs(*this); }

CDataType *CReflectionShader::mdGetDataType(void) const { return mdTypeOf<CReflectionShader>(); }

// The bump strength may reach 2 here, while the poly-bump arguments stop at 1. The Fresnel term is
// the one value that may be negative: -3 becomes -1.
void CReflectionShaderArgs::Validate(void) {
  shaClampArg(sp_fShadeAlpha, 0.0f, 1.0f);
  shaClampArg(sp_fBumpStrength, 0.0f, 2.0f);
  shaClampArg(sp_fFresnelTerm, -1.0f, 1.0f);
  shaClampArg(sp_fFresnelAngle, 0.0f, 90.0f);
  shaClampArg(sp_fHeightBias, 0.0f, 2.0f);
}

// The class format from which the reflection colour is stored at its
// strength.
#define RSA_FORMAT_REFLECTION_KEPT 4

// Content of format 3 has its colour halved, content of format 4 does not. Validate runs in both
// cases, since newer content can hold values out of range as well.
void CReflectionShaderArgs::mdPostRead(void) {
  if (WasReadBefore(RSA_FORMAT_REFLECTION_KEPT)) {
    sp_colReflection.value = shaHalveColor(sp_colReflection.value);
  }
  Validate();
}

// Registers the reflection skinning program keeps for other constants.
#define RS_RESERVED_REGISTERS 24

void CReflectionShader::FillState(const CReflectionShaderArgs &sa, SShaderState *pss) {
  FillCommonState(sa, pss, shaBoneLimitBeside(RS_RESERVED_REGISTERS));
}
