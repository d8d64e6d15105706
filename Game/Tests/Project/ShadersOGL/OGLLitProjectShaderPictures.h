#pragma once
// Test textures and materials of the project's lit shaders on the GL
// device: small patterned textures made from pixels, and the architecture
// and multi-layer materials of the cube pictures (every texture on the
// default cube's "Default" UV map).

#include "Engine/Graphics/Tests/Shader/Meshes/CubePictureScene.h"
#include "Game/Project/Shaders/Architecture/ArchitectureShader.h"
#include "Game/Project/Shaders/Architecture/ArchitectureShaderArgs.h"
#include "Game/Project/Shaders/MultiLayer/MultiLayerShader.h"
#include "Game/Project/Shaders/MultiLayer/MultiLayerShaderArgs.h"
#include <functional>

#define LSP_TEXTURE_SIZE 16

// A 16 x 16 texture of 0xAARRGGBB pixels from (x, y).
inline Ptr<CTexture> lspMakeTexture(const std::function<ULONG(INDEX, INDEX)> &fPixel) {
  ULONG aul[LSP_TEXTURE_SIZE * LSP_TEXTURE_SIZE];
  for (INDEX y = 0; y < LSP_TEXTURE_SIZE; y++) {
    for (INDEX x = 0; x < LSP_TEXTURE_SIZE; x++) aul[y * LSP_TEXTURE_SIZE + x] = fPixel(x, y);
  }
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(LSP_TEXTURE_SIZE, LSP_TEXTURE_SIZE, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aul, FALSE);
  return Ptr<CTexture>(ptx.Get());
}

// Warm stripes, and a cool checker of opaque texels.
inline Ptr<CTexture> lspWarmStripes(void) {
  return lspMakeTexture([](INDEX, INDEX y) { return (y / 4) % 2 ? 0xFFC08040UL : 0xFF603010UL; });
}
inline Ptr<CTexture> lspCoolChecker(void) {
  return lspMakeTexture([](INDEX x, INDEX y) { return ((x / 4 + y / 4) % 2) ? 0xFF4070D0UL : 0xFF203870UL; });
}
// Light in alpha 0.5 (as it is), brighter toward the top.
inline Ptr<CTexture> lspLightMap(void) {
  return lspMakeTexture([](INDEX, INDEX y) {
    const ULONG ul = (ULONG)(0xFF - y * 8);
    return 0x80000000UL | (ul << 16) | (ul << 8) | ul;
  });
}

inline CShaderPreset *lspNewArchitectureMaterial(void) {
  static const IDENT idDefault("Default");
  Ptr<CArchitectureShader> psh = new (mdTypeOf<CArchitectureShader>()) CArchitectureShader;
  CArchitectureShaderArgs sa;
  sa.sp_ptxDiffuse1.value = lspWarmStripes();
  sa.sp_idDiffuse1UVMap.value = idDefault;
  sa.sp_ptxDiffuse2.value = lspCoolChecker();
  sa.sp_idDiffuse2UVMap.value = idDefault;
  // The mask's alpha grows from left to right: layer 2 takes over.
  sa.sp_ptxMask.value = lspMakeTexture([](INDEX x, INDEX) { return ((ULONG)(x * 17) << 24) | 0xFFFFFFUL; });
  sa.sp_idMaskUVMap.value = idDefault;
  sa.sp_ptxLight.value = lspLightMap();
  sa.sp_idLightUVMap.value = idDefault;
  return cubePictureNewMaterial(psh, &sa);
}

// Three layers: stripes below, the checker by the mask's red (left to
// right) and green stripes by its green (top to bottom); lit by the
// default light.
inline CShaderPreset *lspNewMultiLayerMaterial(void) {
  static const IDENT idDefault("Default");
  Ptr<CMultiLayerShader> psh = new (mdTypeOf<CMultiLayerShader>()) CMultiLayerShader;
  CMultiLayerShaderArgs sa;
  sa.sp_ptxLayer1.value = lspWarmStripes();
  sa.sp_idLayer1UVMap.value = idDefault;
  sa.sp_ptxLayer2.value = lspCoolChecker();
  sa.sp_idLayer2UVMap.value = idDefault;
  sa.sp_ptxLayer3.value = lspMakeTexture([](INDEX x, INDEX) { return (x / 2) % 2 ? 0xFF40C040UL : 0xFF106010UL; });
  sa.sp_idLayer3UVMap.value = idDefault;
  sa.sp_ptxMask.value = lspMakeTexture([](INDEX x, INDEX y) {
    return 0xFF000000UL | ((ULONG)(x * 17) << 16) | ((ULONG)(y * 17) << 8);
  });
  sa.sp_idMaskUVMap.value = idDefault;
  return cubePictureNewMaterial(psh, &sa);
}
