#pragma once
// The per-surface arguments of the standard shader, the shader of most
// static and animated geometry: base texture and colour, gloss and coating
// specularity, a normal map with an optional height map for parallax, a
// detail normal map, an environment reflection, a light map with
// illumination and a blend mask, each texture with its own UV map and UV
// transform.

#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"

// The name the standard shader's warnings give.
#define SHA_STANDARD_SHADER_NAME "Standard"

class CStandardShaderArgs : public CShaderCommonParams {
public:
  // Base
  CShaderArgValCOLOR sp_colBase;              // "base color", 0xFFFFFFFF
  CShaderArgValFLOAT sp_fBaseColorizer;       // "colorize mask strength", 0..1
  CShaderArgValFLOAT sp_fBaseSpec;            // "base specularity", 0..1
  CShaderArgValFLOAT sp_fFresnel;             // "fresnel term", 0..1
  CShaderArgValSLONG sp_iSmoothAngle;         // "edge smoothing angle", 0..90
  CShaderArgValTexture sp_ptxBase;            // "base texture"
  CShaderArgValUVMap sp_idBaseUVMap;          // "base uvmap"
  CShaderArgValFLOAT sp_fBaseStretchU;        // 1.0
  CShaderArgValFLOAT sp_fBaseStretchV;        // 1.0
  CShaderArgValFLOAT sp_fBaseOffsetU;
  CShaderArgValFLOAT sp_fBaseOffsetV;
  CShaderArgValFLOAT sp_fBaseRotation;        // degrees, reduced modulo 360
  // Coating
  CShaderArgValCOLOR sp_colCoat;              // "coating color", 0; alpha always 0
  CShaderArgValFLOAT sp_fCoatSpec;            // "coating specularity", 0..1
  // Gloss
  CShaderArgValTexture sp_ptxGloss;           // "gloss mask"
  CShaderArgValUVMap sp_idGlossUVMap;         // "gloss uvmap"
  CShaderArgValFLOAT sp_fGlosStretchU;        // 1.0
  CShaderArgValFLOAT sp_fGlosStretchV;        // 1.0
  CShaderArgValFLOAT sp_fGlosOffsetU;
  CShaderArgValFLOAT sp_fGlosOffsetV;
  CShaderArgValFLOAT sp_fGlosRotation;        // degrees, not reduced
  // Normal
  CShaderArgValTexture sp_ptxHeight;          // "occlusion/height map"
  CShaderArgValFLOAT sp_fHeightBias;          // "height bias", 5.0, 0..100
  CShaderArgValFLOAT sp_fHeightDepth;         // "depth attenuation", 0.5, 0..1
  CShaderArgValTexture sp_ptxNormal;          // "normal map"
  CShaderArgValUVMap sp_idNormalUVMap;        // "normal uvmap"
  CShaderArgValFLOAT sp_fBumpStrength;        // "bump strength", 1.0, 0..1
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
  // Reflection
  CShaderArgValColor3f sp_vcolReflection;     // "reflectivity", (1, 1, 1)
  CShaderArgValTexture sp_ptxReflection;      // "environment map"
  CShaderArgValFLOAT sp_fReflBumpAtt;         // "reflection roughness", 0.1, 0..2
  // Lightmap
  CShaderArgValColor3f sp_vcolIlluminate;     // "illumination", (0, 0, 0)
  CShaderArgValTexture sp_ptxLight;           // "light map"
  CShaderArgValUVMap sp_idLightUVMap;         // "light uvmap"
  // Mask
  CShaderArgValTexture sp_ptxBlendMask;       // "blend mask"
  CShaderArgValUVMap sp_idMaskUVMap;          // "mask uvmap"
  CShaderArgValFLOAT sp_fShadeStrength;       // "mask shade strength", 1.0, 0..1
  CShaderArgValFLOAT sp_fMaskStretchU;        // 1.0
  CShaderArgValFLOAT sp_fMaskStretchV;        // 1.0
  CShaderArgValFLOAT sp_fMaskOffsetU;
  CShaderArgValFLOAT sp_fMaskOffsetV;
  CShaderArgValFLOAT sp_fMaskRotation;        // degrees, reduced modulo 360
  // Color array
  CShaderArgValColorMap sp_idColorMap;        // "color map"

  CStandardShaderArgs();
  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderArgs &saOther) override;
  // Warns about the UV maps of the base, gloss, normal, detail, light and
  // mask textures that the mesh lacks.
  void CheckUVMaps(INDEX ctUVMaps, const IDENT *aidUVMaps) override;
  // Brings every member into range; a height map without alpha turns
  // parallax off. Also run at the start of every draw.
  void Validate(void) override;
  CShaderArgs *Clone(void) const override;
  // After a read: validates, then upgrades what older formats stored (the
  // Fresnel term, "shade" blending, a lone detail map).
  void mdPostRead(void);
  void mdPostChange(void);
  // Validates, then checks that the normal and detail maps hold normal maps.
  void mdVerify(void);
  // The normal-map check alone; TRUE when everything passed.
  BOOL CheckNormalMapTextures(void);
};
