#pragma once
// The per-surface arguments of the sub-surface shader (skin and flesh): a
// base texture and colour, a "sub" texture and colour for the light that
// scatters under the surface, a normal map with a detail normal map, and a
// gloss mask that drives a rough specular term.

#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"

// The name the sub-surface shader's warnings give.
#define SHA_SUBSURFACE_SHADER_NAME "SubSurface"

class CSubSurfaceShaderArgs : public CShaderCommonParams {
public:
  // Base
  CShaderArgValCOLOR sp_colSpecular;          // "specularity", 0x00FFFFFF
  CShaderArgValFLOAT sp_fRoughness;           // "roughness", 1.0, 0..1
  CShaderArgValFLOAT sp_fScattering;          // "scattering", 0.4, 0..1
  // Layers
  CShaderArgValCOLOR sp_colBase;              // "base color", 0xFFFFFFFF
  CShaderArgValTexture sp_ptxBase;            // "base texture"
  CShaderArgValCOLOR sp_colHemo;              // "sub color", 0xFFFFFFFF
  CShaderArgValTexture sp_ptxHemo;            // "sub texture"
  CShaderArgValUVMap sp_idTexUVMap;           // "tex uvmap", of both textures
  CShaderArgValFLOAT sp_fTexStretchU;         // 1.0
  CShaderArgValFLOAT sp_fTexStretchV;         // 1.0
  CShaderArgValFLOAT sp_fTexOffsetU;
  CShaderArgValFLOAT sp_fTexOffsetV;
  CShaderArgValFLOAT sp_fTexRotation;         // degrees, reduced modulo 360
  // Normal
  CShaderArgValTexture sp_ptxNormal;          // "normal map"
  CShaderArgValUVMap sp_idNormalUVMap;        // "normal uvmap"
  CShaderArgValFLOAT sp_fBumpStrength;        // "bump strength", 1.0, 0..2
  CShaderArgValFLOAT sp_fNormStretchU;        // 1.0
  CShaderArgValFLOAT sp_fNormStretchV;        // 1.0
  CShaderArgValFLOAT sp_fNormOffsetU;
  CShaderArgValFLOAT sp_fNormOffsetV;
  CShaderArgValFLOAT sp_fNormRotation;        // degrees, reduced modulo 360
  // Detail
  CShaderArgValTexture sp_ptxDetail;          // "detail normalmap"
  CShaderArgValUVMap sp_idDetailUVMap;        // "detail uvmap"
  CShaderArgValFLOAT sp_fDetStrength;         // "detail roughness", 1.0, 0..2
  CShaderArgValFLOAT sp_fDetStretchU;         // 1.0
  CShaderArgValFLOAT sp_fDetStretchV;         // 1.0
  CShaderArgValFLOAT sp_fDetOffsetU;
  CShaderArgValFLOAT sp_fDetOffsetV;
  // Reflection (uploaded; the programs do not read them yet)
  CShaderArgValColor3f sp_vcolReflection;     // "reflectivity", (1, 1, 1)
  CShaderArgValFLOAT sp_fReflBumpAtt;         // "reflection roughness", 0.5, 0..2
  // Gloss
  CShaderArgValTexture sp_ptxGloss;           // "gloss mask"
  CShaderArgValUVMap sp_idGlossUVMap;         // "gloss uvmap"
  CShaderArgValFLOAT sp_fGlosStretchU;        // 1.0
  CShaderArgValFLOAT sp_fGlosStretchV;        // 1.0
  CShaderArgValFLOAT sp_fGlosOffsetU;
  CShaderArgValFLOAT sp_fGlosOffsetV;
  CShaderArgValFLOAT sp_fGlosRotation;        // degrees, not reduced

  CSubSurfaceShaderArgs();
  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderArgs &saOther) override;
  // Warns about the UV maps of the base, normal, detail and gloss textures
  // that the mesh lacks.
  void CheckUVMaps(INDEX ctUVMaps, const IDENT *aidUVMaps) override;
  // Brings every member into range; also run at the start of every draw.
  void Validate(void) override;
  CShaderArgs *Clone(void) const override;
  // After a read: validates; "shade" blending becomes unlit multiply.
  void mdPostRead(void);
  void mdPostChange(void);
  // Checks that the normal and detail maps hold normal maps.
  void mdVerify(void);
};
