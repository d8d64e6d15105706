/*
 * Keeps the current drop placement and a registry of shader classes that can draw placed drops,
 * and loads a placement's constants and ground map into the device. A renderable first asks
 * shaLayersPlaceDrops, which runs the registered readiness test for each layer's shader, and then
 * sets the placement around its draw. The pointer and the registry are shared state without locks.
 */
#include "Engine/Graphics/Shader/Common/DropPlacement.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Render/ExecutionModes.h"
#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Shader/ShaderLayers.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include <utility>
#include <vector>

// Only the address is kept, so the placement must outlive the drawing and be reset to null
// afterwards.
static const SShaderDropPlacement *_psdpCurrent = nullptr;

// The shader classes that place drops, with their tests.
static std::vector<std::pair<CDataType *, ShaDropPlacerReady>> &DropPlacers(void) {
  // Created on first use, so a class may register even while other globals are still being
  // constructed.
  static std::vector<std::pair<CDataType *, ShaDropPlacerReady>> s_apPlacers;
  return s_apPlacers;
}

void shaSetDropPlacement(const SShaderDropPlacement *psdp) { _psdpCurrent = psdp; }
const SShaderDropPlacement *shaGetDropPlacement(void) { return _psdpCurrent; }

void shaApplyDropPlacement(const SShaderDropPlacement &sdp) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  pgd->SetVertexProgramConstantsF(SHA_DROP_FIRST_REGISTER, SHA_DROP_REGISTERS, sdp.sdp_afRegisters);
  pgd->SetTexture(SHA_DROP_GROUND_SAMPLER, sdp.sdp_iGroundTexture, FALSE);
  pgd->SetTextureFiltering(SHA_DROP_GROUND_SAMPLER, GFX_NEAREST, 1, 0.0f);
  pgd->SetTextureWrapping(SHA_DROP_GROUND_SAMPLER, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);
}

void shaSetDropPlacer(CDataType *pdtShader, ShaDropPlacerReady pfnReady) {
  auto &apPlacers = DropPlacers();
  for (auto it = apPlacers.begin(); it != apPlacers.end(); ++it) {
    if (it->first != pdtShader) continue;
    if (pfnReady != nullptr) {
      it->second = pfnReady;
    } else {
      // Erasing invalidates the iterator, which is why the function returns right after the change
      // instead of looping on.
      apPlacers.erase(it);
    }
    return;
  }
  // Reached only when the class has no entry, so a class never appears twice. Removing an unknown
  // class does nothing.
  if (pdtShader != nullptr && pfnReady != nullptr) apPlacers.emplace_back(pdtShader, pfnReady);
}

ShaDropPlacerReady shaGetDropPlacer(CDataType *pdtShader) {
  for (const auto &p : DropPlacers()) {
    // Matches the exact class only, unlike shaShaderPlacesDrops, which also accepts bases.
    if (p.first == pdtShader) return p.second;
  }
  return nullptr;
}

BOOL shaShaderPlacesDrops(CShader *psh) {
  if (psh == nullptr) return FALSE;
  CDataType *pdt = psh->mdGetDataType();
  for (const auto &p : DropPlacers()) {
    // The search goes on after a test that fails, so a ready base class can still answer for a
    // derived shader.
    if ((pdt == p.first || mdIsDerivedFrom(pdt, p.first)) && p.second()) return TRUE;
  }
  return FALSE;
}

BOOL shaLayersPlaceDrops(CShaderLayerList *psll) {
  // The empty list is refused here because the loop below would otherwise let it through as TRUE.
  if (psll == nullptr || psll->Count() == 0 || shaGetForcedShader() != nullptr) return FALSE;
  const CViewRenCmd &vrc = renGetCurrentView();
  if (vrc.vrc_eRenderingMode != RSM_NORMAL || vrc.vrc_iTextureMetricsMode != TMM_NONE || vrc.vrc_bWireframeOverlay) {
    return FALSE;
  }
  for (INDEX i = 0; i < psll->Count(); i++) {
    // One layer that cannot place drops rules out the whole list, as all layers draw from the same
    // streams.
    if (!shaShaderPlacesDrops(shaResolveShader((*psll)[i].sl_pshShader))) return FALSE;
  }
  return TRUE;
}
