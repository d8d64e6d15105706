/*
 * Holds the argument set of a surface with diffuse, custom specular, detail and shade inputs, and
 * turns part of it into a shader state. Stored values pass through mdPostRead, which converts the
 * diffuse colour of older formats and then clamps through Validate; an edit runs Validate again.
 * FillState reads the arguments without changing them and passes on the diffuse texture with its
 * mapping, but not the detail and shade maps.
 */
#include "Shaders/Reflective/SpecularShader.h"
#include "Engine/Graphics/Shader/Args/ShaderArgRanges.h"

CSpecularShaderArgs::CSpecularShaderArgs()
  : sp_colDiffuse(0xFF000000UL), sp_fDiffStretchU(1.0f), sp_fDiffStretchV(1.0f), sp_fGlossiness(0.5f),
    sp_colCustomSpec(SHA_HALF_GREY), sp_fSpecPower(10.0f), sp_fDetailStretchU(1.0f), sp_fDetailStretchV(1.0f),
    sp_fShadeStretchU(1.0f), sp_fShadeStretchV(1.0f) {}

CDataType *CSpecularShaderArgs::mdGetDataType(void) const { return mdTypeOf<CSpecularShaderArgs>(); }

void CSpecularShaderArgs::CopyFrom(const CShaderArgs &saOther) {
  // The type test comes before the base copy, so arguments of another class leave this object
  // wholly unchanged. Members are copied by hand: one added to the class keeps its old value here
  // until it gets a line of its own.
  const CSpecularShaderArgs *p = dynamic_cast<const CSpecularShaderArgs *>(&saOther);
  if (p == nullptr) return;
  CShaderCommonParams::CopyFrom(saOther);
  sp_colDiffuse.CopyFrom(p->sp_colDiffuse);
  sp_ptxDiffuse.CopyFrom(p->sp_ptxDiffuse);
  sp_idDiffUVMap.CopyFrom(p->sp_idDiffUVMap);
  sp_fDiffStretchU.CopyFrom(p->sp_fDiffStretchU);
  sp_fDiffStretchV.CopyFrom(p->sp_fDiffStretchV);
  sp_fDiffOffsetU.CopyFrom(p->sp_fDiffOffsetU);
  sp_fDiffOffsetV.CopyFrom(p->sp_fDiffOffsetV);
  sp_fDiffRotation.CopyFrom(p->sp_fDiffRotation);
  sp_fGlossiness.CopyFrom(p->sp_fGlossiness);
  sp_colCustomSpec.CopyFrom(p->sp_colCustomSpec);
  sp_fSpecPower.CopyFrom(p->sp_fSpecPower);
  sp_ptxDetail.CopyFrom(p->sp_ptxDetail);
  sp_idDetailUVMap.CopyFrom(p->sp_idDetailUVMap);
  sp_fDetailStretchU.CopyFrom(p->sp_fDetailStretchU);
  sp_fDetailStretchV.CopyFrom(p->sp_fDetailStretchV);
  sp_fDetailOffsetU.CopyFrom(p->sp_fDetailOffsetU);
  sp_fDetailOffsetV.CopyFrom(p->sp_fDetailOffsetV);
  sp_ptxShade.CopyFrom(p->sp_ptxShade);
  sp_idShadeUVMap.CopyFrom(p->sp_idShadeUVMap);
  sp_fShadeStretchU.CopyFrom(p->sp_fShadeStretchU);
  sp_fShadeStretchV.CopyFrom(p->sp_fShadeStretchV);
  sp_fShadeOffsetU.CopyFrom(p->sp_fShadeOffsetU);
  sp_fShadeOffsetV.CopyFrom(p->sp_fShadeOffsetV);
}

CShaderArgs *CSpecularShaderArgs::Clone(void) const { return shaCloneArgs(*this); }

CDataType *CSpecularShader::mdGetDataType(void) const { return mdTypeOf<CSpecularShader>(); }

void CSpecularShaderArgs::Validate(void) {
  // A power of 0 becomes 1 and one of 200 becomes 127.
  shaClampArg(sp_fSpecPower, 1.0f, 127.0f);
  shaClampArg(sp_fGlossiness, 0.0f, 1.0f);
}

// The class format from which the diffuse colour is stored at its strength.
#define SPSA_FORMAT_DIFFUSE_KEPT 10

void CSpecularShaderArgs::mdPostRead(void) {
  // A colour stored in format 9 is halved, one stored in format 10 is left alone; without the
  // check newer colours would be darkened on load.
  if (WasReadBefore(SPSA_FORMAT_DIFFUSE_KEPT)) {
    sp_colDiffuse.value = shaHalveColor(sp_colDiffuse.value);
  }
  Validate();
}

// Registers the specular skinning program keeps for other constants.
#define SPS_RESERVED_REGISTERS 23

void CSpecularShader::FillState(const CSpecularShaderArgs &sa, SShaderState *pss) {
  FillCommonState(sa, pss, shaBoneLimitBeside(SPS_RESERVED_REGISTERS));
  shaReportStateTexture(pss, sa.sp_ptxDiffuse, sa.sp_idDiffUVMap,
                        sa.sp_fDiffStretchU, sa.sp_fDiffStretchV, sa.sp_fDiffOffsetU, sa.sp_fDiffOffsetV);
}
