/*
 * Gives the poly-bump arguments their defaults, copying, clamping and read-time conversion, and
 * fills the shader state from them. Stored content passes through mdPostRead, which first converts
 * an old constant colour and then calls Validate; mdPostChange runs the same clamping without the
 * conversion. FillState passes on the common parameters, the bone limit and the diffuse texture
 * with its stretch and offset.
 */
#include "Shaders/PolyBump/PolyBumpShader.h"
#include "Engine/Graphics/Shader/Args/ShaderArgRanges.h"

CPolyBumpShaderArgs::CPolyBumpShaderArgs()
  : sp_colConstant(SHA_HALF_GREY), sp_fBumpStrength(1.0f), sp_fBaseStretchU(1.0f), sp_fBaseStretchV(1.0f),
    sp_colSpecular(SHA_HALF_GREY), sp_fSpecPower(10.0f), sp_fNormStretchU(1.0f), sp_fNormStretchV(1.0f),
    sp_fHeightBias(1.0f) {}

CDataType *CPolyBumpShaderArgs::mdGetDataType(void) const { return mdTypeOf<CPolyBumpShaderArgs>(); }

// The pointer form of dynamic_cast yields null for arguments of another class, and the check comes
// before the base copy, so a mismatch leaves even the common parameters untouched. A member added
// to the class needs a line here, or a copy keeps the destination's old value.
void CPolyBumpShaderArgs::CopyFrom(const CShaderArgs &saOther) {
  const CPolyBumpShaderArgs *p = dynamic_cast<const CPolyBumpShaderArgs *>(&saOther);
  if (p == nullptr) return;
  CShaderCommonParams::CopyFrom(saOther);
  sp_colConstant.CopyFrom(p->sp_colConstant);
  sp_fBumpStrength.CopyFrom(p->sp_fBumpStrength);
  sp_ptxBase.CopyFrom(p->sp_ptxBase);
  sp_idBaseUVMap.CopyFrom(p->sp_idBaseUVMap);
  sp_fBaseStretchU.CopyFrom(p->sp_fBaseStretchU);
  sp_fBaseStretchV.CopyFrom(p->sp_fBaseStretchV);
  sp_fBaseOffsetU.CopyFrom(p->sp_fBaseOffsetU);
  sp_fBaseOffsetV.CopyFrom(p->sp_fBaseOffsetV);
  sp_fBaseRotation.CopyFrom(p->sp_fBaseRotation);
  sp_colSpecular.CopyFrom(p->sp_colSpecular);
  sp_fSpecPower.CopyFrom(p->sp_fSpecPower);
  sp_ptxNormal.CopyFrom(p->sp_ptxNormal);
  sp_idNormalUVMap.CopyFrom(p->sp_idNormalUVMap);
  sp_fNormStretchU.CopyFrom(p->sp_fNormStretchU);
  sp_fNormStretchV.CopyFrom(p->sp_fNormStretchV);
  sp_fNormOffsetU.CopyFrom(p->sp_fNormOffsetU);
  sp_fNormOffsetV.CopyFrom(p->sp_fNormOffsetV);
  sp_ptxHeight.CopyFrom(p->sp_ptxHeight);
  sp_fHeightBias.CopyFrom(p->sp_fHeightBias);
}

CShaderArgs *CPolyBumpShaderArgs::Clone(void) const { return shaCloneArgs(*this); }

CDataType *CPolyBumpShader::mdGetDataType(void) const { return mdTypeOf<CPolyBumpShader>(); }

// A specular power of 0 becomes 1 and one of 200 becomes 127. The constructor's 10, 1 and 1
// already lie inside these ranges.
void CPolyBumpShaderArgs::Validate(void) {
  shaClampArg(sp_fSpecPower, 1.0f, 127.0f);
  shaClampArg(sp_fHeightBias, 0.0f, 2.0f);
  shaClampArg(sp_fBumpStrength, 0.0f, 1.0f);
}

// The class format from which the constant colour is stored at its
// strength.
#define PBSA_FORMAT_CONSTANT_KEPT 6

// Content of format 5 has its colour halved, content of format 6 does not. The halving belongs
// here and not in Validate, which also runs after changes and would darken the colour each time.
void CPolyBumpShaderArgs::mdPostRead(void) {
  if (WasReadBefore(PBSA_FORMAT_CONSTANT_KEPT)) {
    sp_colConstant.value = shaHalveColor(sp_colConstant.value);
  }
  Validate();
}

// Registers the poly-bump skinning program keeps for other constants.
#define PBS_RESERVED_REGISTERS 22

// The diffuse rotation and the normal and height maps are not passed to the state here.
void CPolyBumpShader::FillState(const CPolyBumpShaderArgs &sa, SShaderState *pss) {
  FillCommonState(sa, pss, shaBoneLimitBeside(PBS_RESERVED_REGISTERS));
  shaReportStateTexture(pss, sa.sp_ptxBase, sa.sp_idBaseUVMap,
                        sa.sp_fBaseStretchU, sa.sp_fBaseStretchV, sa.sp_fBaseOffsetU, sa.sp_fBaseOffsetV);
}
