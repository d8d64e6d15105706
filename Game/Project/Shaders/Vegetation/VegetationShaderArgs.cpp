/*
 * Holds the defaults of the vegetation arguments and the limits on their values. Validate is the
 * one place that limits them: mdPostRead and mdPostChange run it, and the colour and bake passes
 * run it again before they draw. The checks on the UV map and the normal map are handed to shared
 * routines.
 */
#include "Game/Project/Shaders/Vegetation/VegetationShaderArgs.h"
#include "Engine/Graphics/Shader/Args/ShaderArgChecks.h"
#include "Engine/Graphics/Shader/Render/SceneDepthConstants.h"

// Colours are packed with alpha in the top byte, then red, green and blue, so 0x80FFFFFF is white
// with alpha 128.
CVegetationShaderArgs::CVegetationShaderArgs()
  : sp_colDiffuse(0xFFFFFFFFUL), sp_colSpecularity(0x80FFFFFFUL), sp_fSpecularityPower(2.0f), sp_fBumpStrength(1.0f),
    sp_colLeavesTranslucency(0xFF3F3F3FUL), sp_fAmbientOcclusionInfluence(1.0f), sp_fTreeSwaySpeed(1.0f),
    sp_fTreeSwayStrength(0.1f), sp_fBranchSwaySpeed(0.5f), sp_fBranchSwayStrength(0.1f), sp_fEdgeSwayStrength(0.05f) {}

CDataType *CVegetationShaderArgs::mdGetDataType(void) const { return mdTypeOf<CVegetationShaderArgs>(); }

void CVegetationShaderArgs::CopyFrom(const CShaderArgs &saOther) {
  const CVegetationShaderArgs *pvsa = dynamic_cast<const CVegetationShaderArgs *>(&saOther);
  // Arguments of another class change nothing, not even the common parameters.
  if (pvsa == nullptr) return;
  CShaderCommonParams::CopyFrom(saOther);
  sp_ptxDiffuse.CopyFrom(pvsa->sp_ptxDiffuse);
  sp_ptxTranslucency.CopyFrom(pvsa->sp_ptxTranslucency);
  sp_ptxNormal.CopyFrom(pvsa->sp_ptxNormal);
  sp_idUVMap.CopyFrom(pvsa->sp_idUVMap);
  sp_colDiffuse.CopyFrom(pvsa->sp_colDiffuse);
  sp_colSpecularity.CopyFrom(pvsa->sp_colSpecularity);
  sp_fSpecularityPower.CopyFrom(pvsa->sp_fSpecularityPower);
  sp_fBumpStrength.CopyFrom(pvsa->sp_fBumpStrength);
  sp_colLeavesTranslucency.CopyFrom(pvsa->sp_colLeavesTranslucency);
  sp_fAmbientOcclusionInfluence.CopyFrom(pvsa->sp_fAmbientOcclusionInfluence);
  sp_fTreeSwaySpeed.CopyFrom(pvsa->sp_fTreeSwaySpeed);
  sp_fTreeSwayStrength.CopyFrom(pvsa->sp_fTreeSwayStrength);
  sp_fBranchSwaySpeed.CopyFrom(pvsa->sp_fBranchSwaySpeed);
  sp_fBranchSwayStrength.CopyFrom(pvsa->sp_fBranchSwayStrength);
  sp_fEdgeSwayStrength.CopyFrom(pvsa->sp_fEdgeSwayStrength);
}

void CVegetationShaderArgs::CheckUVMaps(INDEX ctUVMaps, const IDENT *aidUVMaps) {
  // The three textures share this UV map, so one check, made with the diffuse texture, covers the
  // name.
  shaCheckUVMap(this, "Vegetation", sp_ptxDiffuse.value.Get(), sp_idUVMap.value, "uvmap", ctUVMaps, aidUVMaps);
}

void CVegetationShaderArgs::Validate(void) {
  CShaderCommonParams::Validate();
  // A NaN read from a file falls to the low end.
  const FLOAT fBump = sp_fBumpStrength.value;
  // For example 1.7 becomes 1, 0.4 stays and -2 becomes 0.
  sp_fBumpStrength.value = fBump > 0.0f ? (fBump < 1.0f ? fBump : 1.0f) : 0.0f;
  const FLOAT fPower = sp_fSpecularityPower.value;
  // Only the low end is limited; a value of 50 passes unchanged.
  sp_fSpecularityPower.value = fPower > 0.0f ? fPower : 0.0f;
}

CShaderArgs *CVegetationShaderArgs::Clone(void) const { return shaCloneArgs(*this); }

void CVegetationShaderArgs::mdPostRead(void) { Validate(); }
void CVegetationShaderArgs::mdPostChange(void) { Validate(); }

void CVegetationShaderArgs::mdVerify(void) {
  // The reference is resolved first, so the check sees the texture itself.
  shaCheckTexture(this, "Vegetation", shaResolveTextureRef(sp_ptxNormal.value), "normal map");
}
