// A texture-oven modifier from outside bytes: its baker tree (arrays, mixes,
// layers, gradients nested as the bytes say) read through the metadata
// reader, then baked once into a 32 x 32 static texture on the dummy device
// and applied once. Nothing reads or writes outside the target's pixels.

#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Graphics/Shader/Modifiers/OvenShaderModifiers.h"
#include "Engine/Graphics/Shader/Render/ModifierStack.h"
#include "Engine/Graphics/Texture/Bakers/Gradient/GradientBakers.h"
#include "Engine/Graphics/Texture/Bakers/Mix/MixTexturesBaker.h"
#include "Engine/Graphics/Texture/Bakers/Simple/SimpleBakers.h"
#include "Engine/Graphics/Texture/Fuzz/TextureFuzzing.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include <cstdlib>

namespace {

template<class T> T *NewOvenFuzzObject(void) { return memNewTypedObject<T>(mdTypeOf<T>()); }

std::string OvenFuzzSeed(CTextureBaker *ptbBaker) {
  CTextureOvenShaderModifier *psm = NewOvenFuzzObject<CTextureOvenShaderModifier>();
  psm->sm_idDstTex = IDENT("base texture");
  psm->sm_idDstMap = IDENT("base uvmap");
  psm->sm_valMap.value = IDENT("Texture");
  psm->sm_ptbBaker = ptbBaker;
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CTextureOvenShaderModifier>(), psm);
  FUZZ_CHECK(!ec.HasException());
  obDeleteObject(psm);
  return fuzzStreamBytes(strm);
}

CTextureBaker *NewOvenFuzzColor(COLOR col) {
  CTextureBakerSimpleColor *ptb = NewOvenFuzzObject<CTextureBakerSimpleColor>();
  ptb->tb_colColor = col;
  return ptb;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  texFuzzStart();
  fuzzWriteSeed("TextureOvenFuzz", "color", OvenFuzzSeed(NewOvenFuzzColor(0xFF336699UL)));
  CArrayBaker *ptbArray = NewOvenFuzzObject<CArrayBaker>();
  ptbArray->tb_ctbBakers.Add(NewOvenFuzzColor(0x80FF0000UL));
  CGradientBaker *ptbGradient = NewOvenFuzzObject<CGradientBaker>();
  ptbGradient->tb_fDisplace = 0.5f;
  ptbArray->tb_ctbBakers.Add(ptbGradient);
  fuzzWriteSeed("TextureOvenFuzz", "array", OvenFuzzSeed(ptbArray));
  CTextureBakerMixTextures *ptbMix = NewOvenFuzzObject<CTextureBakerMixTextures>();
  ptbMix->tb_strMask = "1010";
  ptbMix->tb_ptbTextureBaker1 = NewOvenFuzzColor(0xFF00FF00UL);
  ptbMix->tb_ptbTextureBaker2 = NewOvenFuzzColor(0x400000FFUL);
  fuzzWriteSeed("TextureOvenFuzz", "mix", OvenFuzzSeed(ptbMix));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  texFuzzStart();
  CTextureOvenShaderModifier *psm = texFuzzReadObject<CTextureOvenShaderModifier>(pubData, ctBytes);
  if (psm == nullptr) return 0;
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(32, 32, TXF_RGBA8, TXF_MIPMAPS);
  // The bytes may name a texture of their own; the oven bakes this one.
  psm->sm_valTex.value = ptx.Get();
  psm->UpdateForInstance(nullptr, Matrix34f::Identity());
  FUZZ_CHECK(ptx->GetWidth() == 32 && ptx->GetHeight() == 32);
  CShaderModifierList sml;
  sml.Add(psm);
  shaPushModifiers(&sml);
  shaPopModifiers();
  return 0;
}
