#pragma once
// The arguments of the multi-layer shader, the project's terrain-style
// shader: up to five diffuse layers, each with its normal map, mapping,
// bump settings and fade-out distance, blended by a mask under a shade
// texture and a light map. Display names are stored data.

#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Graphics/Shader/Args/ShaderArgs.h"

// The name the multi-layer shader's warnings give.
#define PRJ_MULTILAYER_SHADER_NAME "MultiLayer"
#define PRJ_MULTILAYER_LAYERS 5

class CMultiLayerShaderArgs : public CShaderArgs {
public:
  CShaderArgValTexture sp_ptxMask;          // "mask texture"
  CShaderArgValUVMap sp_idMaskUVMap;        // "mask uvmap"
  CShaderArgValTexture sp_ptxLight;         // "light map"
  CShaderArgValUVMap sp_idLightUVMap;       // "light uvmap"
  CShaderArgValTexture sp_ptxShade;         // "shade texture"
  CShaderArgValUVMap sp_idShadeUVMap;       // "shade uvmap"
  CShaderArgValFLOAT sp_fShadeStretchU;     // "shade stretch U", 1.0
  CShaderArgValFLOAT sp_fShadeStretchV;     // "shade stretch V", 1.0
  CShaderArgValFLOAT sp_fShadeOffsetU;      // "shade offset U"
  CShaderArgValFLOAT sp_fShadeOffsetV;      // "shade offset V"
  CShaderArgValFLOAT sp_fShadeRotation;     // "shade rotation"
  CShaderArgValFLOAT sp_fDetailPower;       // "detail power", 1.0
  CShaderArgValSLONG sp_slFadeRatio;        // "distance fade ratio", 25
  CShaderArgValTexture sp_ptxLayer1;        // "layer 1 diffuse"
  CShaderArgValTexture sp_ptxLayer1Normap;  // "layer 1 normalmap"
  CShaderArgValUVMap sp_idLayer1UVMap;      // "layer 1 uvmap"
  CShaderArgValFLOAT sp_fLayer1StretchU;    // "layer 1 stretch U", 1.0
  CShaderArgValFLOAT sp_fLayer1StretchV;    // "layer 1 stretch V", 1.0
  CShaderArgValFLOAT sp_fLayer1OffsetU;     // "layer 1 offset U"
  CShaderArgValFLOAT sp_fLayer1OffsetV;     // "layer 1 offset V"
  CShaderArgValFLOAT sp_fLayer1BumpBias;    // "layer 1 bump bias", 1.0
  CShaderArgValFLOAT sp_fLayer1BumpSize;    // "layer 1 bump stretch", 1.0
  CShaderArgValFLOAT sp_fLayer1MaxDist;     // "layer 1 max distance", 10000.0
  CShaderArgValTexture sp_ptxLayer2;        // "layer 2 diffuse"
  CShaderArgValTexture sp_ptxLayer2Normap;  // "layer 2 normalmap"
  CShaderArgValUVMap sp_idLayer2UVMap;      // "layer 2 uvmap"
  CShaderArgValFLOAT sp_fLayer2StretchU;    // "layer 2 stretch U", 1.0
  CShaderArgValFLOAT sp_fLayer2StretchV;    // "layer 2 stretch V", 1.0
  CShaderArgValFLOAT sp_fLayer2OffsetU;     // "layer 2 offset U"
  CShaderArgValFLOAT sp_fLayer2OffsetV;     // "layer 2 offset V"
  CShaderArgValFLOAT sp_fLayer2BumpBias;    // "layer 2 bump bias", 1.0
  CShaderArgValFLOAT sp_fLayer2BumpSize;    // "layer 2 bump stretch", 1.0
  CShaderArgValFLOAT sp_fLayer2MaxDist;     // "layer 2 max distance", 10000.0
  CShaderArgValTexture sp_ptxLayer3;        // "layer 3 diffuse"
  CShaderArgValTexture sp_ptxLayer3Normap;  // "layer 3 normalmap"
  CShaderArgValUVMap sp_idLayer3UVMap;      // "layer 3 uvmap"
  CShaderArgValFLOAT sp_fLayer3StretchU;    // "layer 3 stretch U", 1.0
  CShaderArgValFLOAT sp_fLayer3StretchV;    // "layer 3 stretch V", 1.0
  CShaderArgValFLOAT sp_fLayer3OffsetU;     // "layer 3 offset U"
  CShaderArgValFLOAT sp_fLayer3OffsetV;     // "layer 3 offset V"
  CShaderArgValFLOAT sp_fLayer3BumpBias;    // "layer 3 bump bias", 1.0
  CShaderArgValFLOAT sp_fLayer3BumpSize;    // "layer 3 bump stretch", 1.0
  CShaderArgValFLOAT sp_fLayer3MaxDist;     // "layer 3 max distance", 10000.0
  CShaderArgValTexture sp_ptxLayer4;        // "layer 4 diffuse"
  CShaderArgValTexture sp_ptxLayer4Normap;  // "layer 4 normalmap"
  CShaderArgValUVMap sp_idLayer4UVMap;      // "layer 4 uvmap"
  CShaderArgValFLOAT sp_fLayer4StretchU;    // "layer 4 stretch U", 1.0
  CShaderArgValFLOAT sp_fLayer4StretchV;    // "layer 4 stretch V", 1.0
  CShaderArgValFLOAT sp_fLayer4OffsetU;     // "layer 4 offset U"
  CShaderArgValFLOAT sp_fLayer4OffsetV;     // "layer 4 offset V"
  CShaderArgValFLOAT sp_fLayer4BumpBias;    // "layer 4 bump bias", 1.0
  CShaderArgValFLOAT sp_fLayer4BumpSize;    // "layer 4 bump stretch", 1.0
  CShaderArgValFLOAT sp_fLayer4MaxDist;     // "layer 4 max distance", 10000.0
  CShaderArgValTexture sp_ptxLayer5;        // "layer 5 diffuse"
  CShaderArgValTexture sp_ptxLayer5Normap;  // "layer 5 normalmap"
  CShaderArgValUVMap sp_idLayer5UVMap;      // "layer 5 uvmap"
  CShaderArgValFLOAT sp_fLayer5StretchU;    // "layer 5 stretch U", 1.0
  CShaderArgValFLOAT sp_fLayer5StretchV;    // "layer 5 stretch V", 1.0
  CShaderArgValFLOAT sp_fLayer5OffsetU;     // "layer 5 offset U"
  CShaderArgValFLOAT sp_fLayer5OffsetV;     // "layer 5 offset V"
  CShaderArgValFLOAT sp_fLayer5BumpBias;    // "layer 5 bump bias", 1.0
  CShaderArgValFLOAT sp_fLayer5MaxDist;     // "layer 5 max distance", 10000.0

  CMultiLayerShaderArgs();
  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderArgs &saOther) override;
  // Warns about the UV maps of the mask, light map, shade and layers that
  // the mesh lacks.
  void CheckUVMaps(INDEX ctUVMaps, const IDENT *aidUVMaps) override;
  // Detail power and bump biases to 0..1, the fade ratio to 0..100, the
  // maximum distances to at least 1.
  void Validate(void) override;
  CShaderArgs *Clone(void) const override;
  void mdPostRead(void);
  void mdPostChange(void);
  // Checks that the layers' normal maps are normal maps.
  void mdVerify(void);

  // One layer's members (k from 0): texture, normal map, UV map, mapping,
  // bump bias, bump size (null for the last layer) and maximum distance.
  struct SLayer {
    CShaderArgValTexture *l_ptxDiffuse;
    CShaderArgValTexture *l_ptxNormal;
    CShaderArgValUVMap *l_pidUVMap;
    CShaderArgValFLOAT *l_pfStretchU, *l_pfStretchV, *l_pfOffsetU, *l_pfOffsetV;
    CShaderArgValFLOAT *l_pfBumpBias, *l_pfBumpSize, *l_pfMaxDist;
  };
  SLayer GetLayer(INDEX iLayer);
};
