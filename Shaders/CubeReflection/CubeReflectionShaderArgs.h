#pragma once
// The per-surface arguments of the cube-reflection shader: an unlit
// reflective coating (chrome, glass, wet or polished layers) from an
// environment cube map, tinted, masked and blurred by a gloss map, darkened
// by a height map's depth and occlusion, with a Fresnel term. Stored data
// may name the class by its older name "CCubeReflectionArgs".

#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"

// The name the cube-reflection shader's warnings give.
#define SHA_CUBEREFLECTION_SHADER_NAME "CubeReflection"

class CCubeReflectionShaderArgs : public CShaderCommonParams {
public:
  // Reflection
  CShaderArgValColor4f sp_vcolReflection;     // "reflection color", (1, 1, 1, 1)
  CShaderArgValTexture sp_ptxReflection;      // "reflection map", a cube map
  CShaderArgValFLOAT sp_fReflBlur;            // "reflection blur", 0..1
  CShaderArgValFLOAT sp_fFresnelTerm;         // "fresnel term", 0..1
  // Normal
  CShaderArgValTexture sp_ptxHeight;          // "occlusion/height map"
  CShaderArgValFLOAT sp_fHeightBias;          // "height bias", 5.0, 0..100
  CShaderArgValFLOAT sp_fHeightDepth;         // "depth attenuation", 0.5
  CShaderArgValTexture sp_ptxNormal;          // "normal map"
  CShaderArgValUVMap sp_idNormalUVMap;        // "normal uvmap", also of the height map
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
  // Gloss
  CShaderArgValTexture sp_ptxGloss;           // "gloss mask"
  CShaderArgValUVMap sp_idGlossUVMap;         // "gloss uvmap"
  CShaderArgValFLOAT sp_fGlosStretchU;        // 1.0
  CShaderArgValFLOAT sp_fGlosStretchV;        // 1.0
  CShaderArgValFLOAT sp_fGlosOffsetU;
  CShaderArgValFLOAT sp_fGlosOffsetV;
  CShaderArgValFLOAT sp_fGlosRotation;        // degrees, not reduced

  CCubeReflectionShaderArgs();
  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderArgs &saOther) override;
  // Warns about the UV maps of the normal, detail and gloss textures that
  // the mesh lacks.
  void CheckUVMaps(INDEX ctUVMaps, const IDENT *aidUVMaps) override;
  // Brings every member into range and the surface to full bright; a height
  // map without alpha loses its bias and depth. Also run at the start of
  // every draw.
  void Validate(void) override;
  CShaderArgs *Clone(void) const override;
  // After a read: validates; "shade" blending becomes multiply with the
  // reflection colour doubled.
  void mdPostRead(void);
  void mdPostChange(void);
  // Checks that the normal and detail maps hold normal maps.
  void mdVerify(void);
};
