#include "tools/SampleLevel/Surfaces/SampleHudElements.h"
#include "tools/SampleLevel/Effects/SampleAnalyzerTone.h"
#include "tools/SampleLevel/Surfaces/SampleMaterials.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Hud/Elements/Analyzer/AnalyzeObject.h"
#include "Shaders/Standard/StandardShaderArgs.h"
#include <vector>

namespace {

// The analyser's noise: white specks of scattered strength, the same in
// every written file.
constexpr INDEX _iNoiseSize = 64;

CStaticTexture *NewNoiseTexture(void) {
  std::vector<ULONG> aul((size_t)(_iNoiseSize * _iNoiseSize));
  ULONG ulSeed = 0x2545F491UL;
  for (ULONG &ul : aul) {
    ulSeed = ulSeed * 1664525UL + 1013904223UL;
    const UBYTE ubAlpha = (UBYTE)(ulSeed >> 24);
    // Most texels stay clear, so that the frame flickers rather than greys.
    ul = colFromRGBA(255, 255, 255, ubAlpha > 160 ? ubAlpha : 0);
  }
  CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(_iNoiseSize, _iNoiseSize, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  return ptx;
}

// The tint over the analysed model: the standard shader unlit over a white
// texture, blended by its base colour, whose alpha the analyser pulses.
CShaderPreset *NewTintMaterial(CResourceFile *prf) {
  const std::vector<ULONG> aulWhite(4 * 4, 0xFFFFFFFFUL);
  CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(4, 4, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aulWhite.data(), FALSE);
  CShaderPreset *psp = smpNewBlendedMaterial(prf, "Material.AnalyzerTint", ptx);
  if (psp == nullptr) return nullptr;
  CStandardShaderArgs *psa = dynamic_cast<CStandardShaderArgs *>(psp->sc_ascShaderConfigs[0].sc_pspParams);
  if (psa != nullptr) {
    psa->sp_bFullBright.value = TRUE;
    psa->sp_bNoFastLights.value = TRUE;
    psa->sp_vcolIlluminate.value = Color3f(1.0f, 1.0f, 1.0f);
  }
  return psp;
}

// While the tint pulses the rest of the view loses most of its colour.
CPostProcessingPreset *NewAnalyzePostProcessing(CResourceFile *prf) {
  CPostProcessingPreset *pppp = new (mdTypeOf<CPostProcessingPreset>()) CPostProcessingPreset;
  pppp->ppp_ppp.ppp_ulFlags = PPPF_SATURATIONADJUST;
  pppp->ppp_ppp.ppp_fSaturationAdjust = -0.6f;
  prf->AssignResourceID(pppp, -1);
  return pppp;
}

}  // namespace

void smpDressHudAnalyzer(CResourceFile *prf, CHudElementsParamsDatabase *phed) {
  for (INDEX i = 0; i < phed->hed_chepHudElementsParams.Count(); i++) {
    CAnalyzeObjectParams *paop = dynamic_cast<CAnalyzeObjectParams *>(phed->hed_chepHudElementsParams[i]);
    if (paop == nullptr) continue;
    CStaticTexture *ptx = NewNoiseTexture();
    prf->AssignResourceID(ptx, -1);
    paop->aop_ptxNoise = ptx;
    paop->aop_pspShaderPreset = NewTintMaterial(prf);
    // The standard shader's base colour, which the analyser sets to its
    // overlay colour at the pulse's strength.
    paop->aop_idModifiedColorProperty = IDENT("base color");
    paop->aop_pppAnalyze = NewAnalyzePostProcessing(prf);
    paop->aop_pbsAnalyze = smpAnalyzerToneSound();
  }
}
