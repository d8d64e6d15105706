#pragma once
// The arguments of the architecture shader: two diffuse layers blended by
// a mask, a normal map for each, a shade texture and a light map, each with
// its UV map and mapping. Display names are stored data: the light map's
// "light map" and "light uvmap" are what the light-map oven sets.

#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Graphics/Shader/Args/ShaderArgs.h"

// The name the architecture shader's warnings give.
#define PRJ_ARCHITECTURE_SHADER_NAME "Architecture"

class CArchitectureShaderArgs : public CShaderArgs {
public:
  CShaderArgValTexture sp_ptxDiffuse1;        // "diffuse 1 texture"
  CShaderArgValUVMap sp_idDiffuse1UVMap;      // "diffuse 1 uvmap"
  CShaderArgValFLOAT sp_fDiffuse1StretchU;    // 1.0
  CShaderArgValFLOAT sp_fDiffuse1StretchV;    // 1.0
  CShaderArgValFLOAT sp_fDiffuse1OffsetU;
  CShaderArgValFLOAT sp_fDiffuse1OffsetV;
  CShaderArgValFLOAT sp_fDiffuse1Rotation;    // degrees
  CShaderArgValTexture sp_ptxNormal1;         // "normal map 1"
  CShaderArgValUVMap sp_idNormal1UVMap;       // "normal 1 uvmap"
  CShaderArgValFLOAT sp_fNormal1Strength;     // 1.0, 0..1
  CShaderArgValFLOAT sp_fNormal1StretchU;     // 1.0
  CShaderArgValFLOAT sp_fNormal1StretchV;     // 1.0
  CShaderArgValFLOAT sp_fNormal1OffsetU;
  CShaderArgValFLOAT sp_fNormal1OffsetV;
  CShaderArgValTexture sp_ptxMask;            // "mask texture"
  CShaderArgValUVMap sp_idMaskUVMap;          // "mask uvmap"
  CShaderArgValFLOAT sp_fMaskStretchU;        // 1.0
  CShaderArgValFLOAT sp_fMaskStretchV;        // 1.0
  CShaderArgValFLOAT sp_fMaskOffsetU;
  CShaderArgValFLOAT sp_fMaskOffsetV;
  CShaderArgValFLOAT sp_fMaskRotation;        // degrees
  CShaderArgValTexture sp_ptxDiffuse2;        // "diffuse 2 texture"
  CShaderArgValUVMap sp_idDiffuse2UVMap;      // "diffuse 2 uvmap"
  CShaderArgValFLOAT sp_fDiffuse2StretchU;    // 1.0
  CShaderArgValFLOAT sp_fDiffuse2StretchV;    // 1.0
  CShaderArgValFLOAT sp_fDiffuse2OffsetU;
  CShaderArgValFLOAT sp_fDiffuse2OffsetV;
  CShaderArgValFLOAT sp_fDiffuse2Rotation;    // degrees
  CShaderArgValTexture sp_ptxNormal2;         // "normal map 2"
  CShaderArgValUVMap sp_idNormal2UVMap;       // "normal 2 uvmap"
  CShaderArgValFLOAT sp_fNormal2Strength;     // 1.0, 0..1
  CShaderArgValFLOAT sp_fNormal2StretchU;     // 1.0
  CShaderArgValFLOAT sp_fNormal2StretchV;     // 1.0
  CShaderArgValFLOAT sp_fNormal2OffsetU;
  CShaderArgValFLOAT sp_fNormal2OffsetV;
  CShaderArgValTexture sp_ptxShade;           // "shade"
  CShaderArgValUVMap sp_idShadeUVMap;         // "shade uvmap"
  CShaderArgValFLOAT sp_fShadeStretchU;       // 1.0
  CShaderArgValFLOAT sp_fShadeStretchV;       // 1.0
  CShaderArgValFLOAT sp_fShadeOffsetU;
  CShaderArgValFLOAT sp_fShadeOffsetV;
  CShaderArgValFLOAT sp_fShadeRotation;       // degrees
  CShaderArgValTexture sp_ptxLight;           // "light map"
  CShaderArgValUVMap sp_idLightUVMap;         // "light uvmap"

  CArchitectureShaderArgs();
  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderArgs &saOther) override;
  // Warns about the UV maps of the seven textures that the mesh lacks.
  void CheckUVMaps(INDEX ctUVMaps, const IDENT *aidUVMaps) override;
  // The two normal strengths to 0..1.
  void Validate(void) override;
  CShaderArgs *Clone(void) const override;
  void mdPostRead(void);
  void mdPostChange(void);
  // Checks that the two normal-map members hold normal maps.
  void mdVerify(void);
};
