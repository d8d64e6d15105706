#include "tools/SampleLevel/Surfaces/SampleHudElements.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Hud/Elements/Analyzer/AnalyzeObject.h"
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

}  // namespace

void smpDressHudAnalyzer(CResourceFile *prf, CHudElementsParamsDatabase *phed) {
  for (INDEX i = 0; i < phed->hed_chepHudElementsParams.Count(); i++) {
    CAnalyzeObjectParams *paop = dynamic_cast<CAnalyzeObjectParams *>(phed->hed_chepHudElementsParams[i]);
    if (paop == nullptr) continue;
    CStaticTexture *ptx = NewNoiseTexture();
    prf->AssignResourceID(ptx, -1);
    paop->aop_ptxNoise = ptx;
  }
}
