#pragma once
// A seed of the HUD parameter database fuzz entry (HudParamsDatabaseFuzzing.h)
// that reaches the bars' drawing: the default records with the bars always
// shown, the common bar fill and border and the air icon each a small
// texture held in the bytes.

#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Hud/Elements/Bars/BarHudElements.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <string>
#include <vector>

inline std::string hudBarsParamsDatabaseSeed(void) {
  Ptr<CHudElementsParamsDatabase> phed(hudNewDefaultElementsParamsDatabase());
  auto NewTexture = [](void) {
    const std::vector<ULONG> aul(16, 0xFFFFFFFFUL);
    CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    ptx->Initialize(4, 4, TXF_RGBA8, 0);
    ptx->SetContent((const UBYTE *)aul.data(), FALSE);
    return ptx;
  };
  CCommonSimpleHudElmParams &cshep = phed->hed_chpCommonSimpleHudElmParams;
  cshep.cshep_pimBarFill = new (mdTypeOf<CImageMatrix>()) CImageMatrix(NewTexture());
  cshep.cshep_pimBarBorder = new (mdTypeOf<CImageMatrix>()) CImageMatrix(NewTexture());
  cshep.cshep_pimFilter = new (mdTypeOf<CImageMatrix>()) CImageMatrix(NewTexture());
  for (INDEX i = 0; i < phed->hed_chepHudElementsParams.Count(); i++) {
    CBarHudElementParams *pbhep = dynamic_cast<CBarHudElementParams *>(phed->hed_chepHudElementsParams[i]);
    if (pbhep == nullptr) continue;
    // Drawn without a world that would give them something to show.
    pbhep->hep_rheRender = RHE_ALWAYS;
    if (auto *pabhep = dynamic_cast<CAirBarHudElementParams *>(pbhep)) pabhep->hep_ptxAirIcon = NewTexture();
  }
  return filFuzzObjectBytes(mdTypeOf<CHudElementsParamsDatabase>(), phed.Get());
}
