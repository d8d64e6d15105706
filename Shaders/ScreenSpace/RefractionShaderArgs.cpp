/*
 * Keeps the refraction shader's arguments usable: sets their defaults, copies and clones them,
 * limits their ranges and checks their textures and UV maps. Validate is the central step, reached
 * from the mdPostRead and mdPostChange hooks, from mdVerify and from each draw that gets that far,
 * so the shader can count on the limits.
 */
#include "Shaders/ScreenSpace/RefractionShader.h"
#include "Engine/Graphics/Shader/Args/ShaderArgChecks.h"
#include "Engine/Graphics/Shader/Args/ShaderArgRanges.h"
#include "Engine/Graphics/Shader/Render/SceneDepthConstants.h"

CRefractionShaderArgs::CRefractionShaderArgs()
  : sp_fEdgeSoftness(1.0f), sp_fBumpStrength(0.5f), sp_fBumpStretchU(1.0f), sp_fBumpStretchV(1.0f) {}

CDataType *CRefractionShaderArgs::mdGetDataType(void) const { return mdTypeOf<CRefractionShaderArgs>(); }

// Copies value by value, so a new argument needs its own line here or the target keeps its old
// value. Arguments of another class change nothing.
void CRefractionShaderArgs::CopyFrom(const CShaderArgs &saOther) {
  const CRefractionShaderArgs *p = dynamic_cast<const CRefractionShaderArgs *>(&saOther);
  if (p == nullptr) return;
  sp_fDistortion.CopyFrom(p->sp_fDistortion);
  sp_fEdgeSoftness.CopyFrom(p->sp_fEdgeSoftness);
  sp_fBumpStrength.CopyFrom(p->sp_fBumpStrength);
  sp_ptxBumpMap.CopyFrom(p->sp_ptxBumpMap);
  sp_idBumpUVMap.CopyFrom(p->sp_idBumpUVMap);
  sp_fBumpStretchU.CopyFrom(p->sp_fBumpStretchU);
  sp_fBumpStretchV.CopyFrom(p->sp_fBumpStretchV);
  sp_fBumpOffsetU.CopyFrom(p->sp_fBumpOffsetU);
  sp_fBumpOffsetV.CopyFrom(p->sp_fBumpOffsetV);
  sp_fBumpRotation.CopyFrom(p->sp_fBumpRotation);
  sp_ptxMaskMap.CopyFrom(p->sp_ptxMaskMap);
  sp_idMaskUVMap.CopyFrom(p->sp_idMaskUVMap);
  sp_bDoubleSided.CopyFrom(p->sp_bDoubleSided);
  sp_bFaceForward.CopyFrom(p->sp_bFaceForward);
}

void CRefractionShaderArgs::CheckUVMaps(INDEX ctUVMaps, const IDENT *aidUVMaps) {
  shaCheckUVMap(this, "Refraction", shaResolveTextureRef(sp_ptxBumpMap.value), sp_idBumpUVMap.value, "bump uvmap",
                ctUVMaps, aidUVMaps);
  shaCheckUVMap(this, "Refraction", shaResolveTextureRef(sp_ptxMaskMap.value), sp_idMaskUVMap.value, "mask uvmap",
                ctUVMaps, aidUVMaps);
}

void CRefractionShaderArgs::Validate(void) {
  shaClampArg(sp_fDistortion, -1.0f, 1.0f);
  // The upper limit of 10 keeps shaRefractionEdgeSoftness well away from its division by zero at
  // 20. Stretches and offsets have no limits here.
  shaClampArg(sp_fEdgeSoftness, 0.0f, 10.0f);
  shaClampArg(sp_fBumpStrength, -1.0f, 1.0f);
  shaReduceRotation(sp_fBumpRotation);
}

CShaderArgs *CRefractionShaderArgs::Clone(void) const { return shaCloneArgs(*this); }

void CRefractionShaderArgs::mdVerify(void) {
  Validate();
  shaCheckTexture(this, "Refraction", shaResolveTextureRef(sp_ptxBumpMap.value), "bump map");
}
