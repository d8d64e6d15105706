/*
 * Gives the architecture shader's arguments their defaults, copying, range limits and checks.
 * Values are clamped after reading and after a change, so the normal strengths are back in range
 * once either hook has run. The checks resolve the texture references first and hand the result to
 * shared helpers, which receive the shader's name and a label for the member concerned.
 */
#include "Game/Project/Shaders/Architecture/ArchitectureShaderArgs.h"
#include "Game/Project/Shaders/ArgsMemberCopy.h"
#include "Engine/Graphics/Shader/Args/ShaderArgChecks.h"
#include "Engine/Graphics/Shader/Args/ShaderArgRanges.h"
#include "Engine/Graphics/Shader/Render/SceneDepthConstants.h"

// Stretches and strengths start at 1, so a fresh layer is unscaled and its normal map has full
// effect. Offsets and rotations are not listed and keep the default of their own type.
CArchitectureShaderArgs::CArchitectureShaderArgs()
  : sp_fDiffuse1StretchU(1.0f), sp_fDiffuse1StretchV(1.0f), sp_fNormal1Strength(1.0f), sp_fNormal1StretchU(1.0f),
    sp_fNormal1StretchV(1.0f), sp_fMaskStretchU(1.0f), sp_fMaskStretchV(1.0f), sp_fDiffuse2StretchU(1.0f),
    sp_fDiffuse2StretchV(1.0f), sp_fNormal2Strength(1.0f), sp_fNormal2StretchU(1.0f), sp_fNormal2StretchV(1.0f),
    sp_fShadeStretchU(1.0f), sp_fShadeStretchV(1.0f) {}

CDataType *CArchitectureShaderArgs::mdGetDataType(void) const { return mdTypeOf<CArchitectureShaderArgs>(); }

// Arguments of another shader type leave this object wholly unchanged; there is no partial copy of
// the members they might share.
void CArchitectureShaderArgs::CopyFrom(const CShaderArgs &saOther) {
  const CArchitectureShaderArgs *p = dynamic_cast<const CArchitectureShaderArgs *>(&saOther);
  if (p == nullptr) return;
  typedef CArchitectureShaderArgs A;
  // Names every argument member by pointer-to-member. A member added to the class must be added
  // here too, or a copy silently keeps its old value.
  prjCopyArgMembers(*this, *p, &A::sp_ptxDiffuse1, &A::sp_idDiffuse1UVMap, &A::sp_fDiffuse1StretchU,
                    &A::sp_fDiffuse1StretchV, &A::sp_fDiffuse1OffsetU, &A::sp_fDiffuse1OffsetV,
                    &A::sp_fDiffuse1Rotation, &A::sp_ptxNormal1, &A::sp_idNormal1UVMap, &A::sp_fNormal1Strength,
                    &A::sp_fNormal1StretchU, &A::sp_fNormal1StretchV, &A::sp_fNormal1OffsetU,
                    &A::sp_fNormal1OffsetV, &A::sp_ptxMask, &A::sp_idMaskUVMap, &A::sp_fMaskStretchU,
                    &A::sp_fMaskStretchV, &A::sp_fMaskOffsetU, &A::sp_fMaskOffsetV, &A::sp_fMaskRotation,
                    &A::sp_ptxDiffuse2, &A::sp_idDiffuse2UVMap, &A::sp_fDiffuse2StretchU, &A::sp_fDiffuse2StretchV,
                    &A::sp_fDiffuse2OffsetU, &A::sp_fDiffuse2OffsetV, &A::sp_fDiffuse2Rotation, &A::sp_ptxNormal2,
                    &A::sp_idNormal2UVMap, &A::sp_fNormal2Strength, &A::sp_fNormal2StretchU,
                    &A::sp_fNormal2StretchV, &A::sp_fNormal2OffsetU, &A::sp_fNormal2OffsetV, &A::sp_ptxShade,
                    &A::sp_idShadeUVMap, &A::sp_fShadeStretchU, &A::sp_fShadeStretchV, &A::sp_fShadeOffsetU,
                    &A::sp_fShadeOffsetV, &A::sp_fShadeRotation, &A::sp_ptxLight, &A::sp_idLightUVMap);
}

void CArchitectureShaderArgs::CheckUVMaps(INDEX ctUVMaps, const IDENT *aidUVMaps) {
  // Pairs each texture with the UV map that samples it. The references point into this object, so
  // the table is valid only during the call and always sees the current values.
  struct SPair {
    CShaderArgValTexture &tex;
    const CShaderArgValUVMap &uv;
    const char *strMember;
  } const apairs[] = {
    {sp_ptxDiffuse1, sp_idDiffuse1UVMap, "diffuse 1 uvmap"}, {sp_ptxNormal1, sp_idNormal1UVMap, "normal 1 uvmap"},
    {sp_ptxMask, sp_idMaskUVMap, "mask uvmap"},              {sp_ptxDiffuse2, sp_idDiffuse2UVMap, "diffuse 2 uvmap"},
    {sp_ptxNormal2, sp_idNormal2UVMap, "normal 2 uvmap"},    {sp_ptxShade, sp_idShadeUVMap, "shade uvmap"},
    {sp_ptxLight, sp_idLightUVMap, "light uvmap"},
  };
  // Every pair is passed on, including those whose texture is unset; the helper receives the
  // resolved texture and can judge by it.
  for (const SPair &pair : apairs) {
    shaCheckUVMap(this, PRJ_ARCHITECTURE_SHADER_NAME, shaResolveTextureRef(pair.tex.value), pair.uv.value,
                  pair.strMember, ctUVMaps, aidUVMaps);
  }
}

// Only the two strengths are limited: 1.7 becomes 1 and -0.2 becomes 0. Stretches, offsets and
// rotations pass through unchanged, so negative or large values are allowed there.
void CArchitectureShaderArgs::Validate(void) {
  shaClampArg(sp_fNormal1Strength, 0.0f, 1.0f);
  shaClampArg(sp_fNormal2Strength, 0.0f, 1.0f);
}

CShaderArgs *CArchitectureShaderArgs::Clone(void) const { return shaCloneArgs(*this); }

void CArchitectureShaderArgs::mdPostRead(void) { Validate(); }
void CArchitectureShaderArgs::mdPostChange(void) { Validate(); }

void CArchitectureShaderArgs::mdVerify(void) {
  // Only the normal maps are checked here; the diffuse, mask, shade and light textures are not
  // looked at.
  shaCheckTexture(this, PRJ_ARCHITECTURE_SHADER_NAME, shaResolveTextureRef(sp_ptxNormal1.value), "1st normal map");
  shaCheckTexture(this, PRJ_ARCHITECTURE_SHADER_NAME, shaResolveTextureRef(sp_ptxNormal2.value), "2nd normal map");
}
