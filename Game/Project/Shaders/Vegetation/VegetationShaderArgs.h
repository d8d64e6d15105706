#pragma once
// The arguments of the vegetation shader: a diffuse texture with a normal
// map and a translucency map on one UV map, the colours of the leaves, of
// their specular highlights and of the light passing through them, and the
// wind: how fast and how far whole trees, branches and leaf edges sway.

#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"

class CVegetationShaderArgs : public CShaderCommonParams {
public:
  CShaderArgValTexture sp_ptxDiffuse;                 // "diffuse texture"
  CShaderArgValTexture sp_ptxTranslucency;            // "translucency texture"
  CShaderArgValTexture sp_ptxNormal;                  // "normal map texture"
  CShaderArgValUVMap sp_idUVMap;                      // "uvmap"
  CShaderArgValCOLOR sp_colDiffuse;                   // "diffuse color", opaque white
  CShaderArgValCOLOR sp_colSpecularity;               // "specularity color", white, alpha 128
  CShaderArgValFLOAT sp_fSpecularityPower;            // "specularity strength", 2.0, at least 0
  CShaderArgValFLOAT sp_fBumpStrength;                // "bump strength", 1.0, 0..1
  CShaderArgValCOLOR sp_colLeavesTranslucency;        // "translucency color", grey 63
  CShaderArgValFLOAT sp_fAmbientOcclusionInfluence;   // "ambient occlusion influence", 1.0
  CShaderArgValFLOAT sp_fTreeSwaySpeed;               // "tree sway tempo", 1.0
  CShaderArgValFLOAT sp_fTreeSwayStrength;            // "tree sway strength", 0.1
  CShaderArgValFLOAT sp_fBranchSwaySpeed;             // "branch/edge sway tempo", 0.5
  CShaderArgValFLOAT sp_fBranchSwayStrength;          // "branch sway strength", 0.1
  CShaderArgValFLOAT sp_fEdgeSwayStrength;            // "edge sway strength", 0.05

  CVegetationShaderArgs();
  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderArgs &saOther) override;
  void CheckUVMaps(INDEX ctUVMaps, const IDENT *aidUVMaps) override;
  // Bump strength to 0..1, specularity strength to at least 0, the alpha
  // threshold to 0..1.
  void Validate(void) override;
  CShaderArgs *Clone(void) const override;
  void mdPostRead(void);
  void mdPostChange(void);
  // Reports a normal map member that holds no normal map.
  void mdVerify(void);
};
