/*
 * Describes what a shader, or a whole list of layers, does to the surface it draws.
 * shaFillCommonShaderState and shaReportStateTexture write parts of a state from shader
 * parameters. shaGetShaderState asks one shader, with its effective arguments in scope, and
 * shaGetCombinedShaderState calls it for each layer and folds the answers into one state.
 */
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Graphics/Shader/ShaderLayers.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Render/ModifierStack.h"
#include "Engine/Core/Profiler/Profiler.h"

void SShaderState::ClearTexture(void) {
  ptexTexture = nullptr;
  idUVMap = IDENT();
  fStretchU = fStretchV = 1.0f;
  fOffsetU = fOffsetV = 0.0f;
}

void SShaderState::TakeTexture(const SShaderState &ssOther) {
  ptexTexture = ssOther.ptexTexture;
  idUVMap = ssOther.idUVMap;
  fStretchU = ssOther.fStretchU;
  fStretchV = ssOther.fStretchV;
  fOffsetU = ssOther.fOffsetU;
  fOffsetV = ssOther.fOffsetV;
}

void shaFillCommonShaderState(const CShaderCommonParams &scp, SShaderState *pss) {
  if (pss == nullptr) return;
  pss->bOpaque = scp.sp_eBlendType.value == GFU_BT_OPAQUE;
  pss->bDoubleSided = scp.sp_bDoubleSided.value;
  pss->bFullBright = scp.sp_bFullBright.value;
  // A negative threshold stands for no alpha test; the combined state tests for >= 0, so a
  // threshold of 0 still counts as alpha-tested.
  pss->fAlphaThreshold = scp.sp_bAlphaTest.value ? scp.sp_fAlphaThreshold.value : -1.0f;
  pss->eBlendType = scp.sp_eBlendType.value;
  pss->eDepthCompare = scp.sp_eDepthCompare.value;
}

void shaReportStateTexture(SShaderState *pss, const CShaderArgValTexture &savTexture, const CShaderArgValUVMap &savUVMap,
                           const CShaderArgValFLOAT &savStretchU, const CShaderArgValFLOAT &savStretchV,
                           const CShaderArgValFLOAT &savOffsetU, const CShaderArgValFLOAT &savOffsetV) {
  if (pss == nullptr) return;
  pss->ClearTexture();
  // Without a UV map the texture is not reported either, and the cleared values stand.
  if (savUVMap.value == IDENT()) return;
  pss->ptexTexture = savTexture.value.Get();
  pss->idUVMap = savUVMap.value;
  pss->fStretchU = savStretchU.value;
  pss->fStretchV = savStretchV.value;
  pss->fOffsetU = savOffsetU.value;
  pss->fOffsetV = savOffsetV.value;
}

INDEX shaBoneLimitBeside(INDEX ctReserved) {
  // Three constants go to each bone, rounded down: 100 free give 33, and a reservation that uses
  // up all constants gives 0.
  const INDEX ctFree = gfx_ctVertexConstantsF - ctReserved;
  return ctFree > 0 ? ctFree / 3 : 0;
}

void shaGetShaderState(CShader *psh, CShaderArgs *psa, SShaderState *pss, INDEX iKind) {
  if (psh == nullptr || pss == nullptr) return;
  CProfileScope ps;
  if (prfIsProfilingActive()) {
    static const IDENT idScope("shaGetShaderState()");
    ps.Begin(idScope);
  }
  // The shader answers for the arguments it would draw with.
  CShaderArgsScope sas(psh, psa);
  psh->GetShaderState(sas.GetArgs(), pss, iKind);
}

// No shader of the list may report more bones than this.
#define SHA_NO_BONE_LIMIT 999

INDEX shaGetCombinedShaderState(CShaderLayerList *psll, SShaderState *pss) {
  if (psll == nullptr || pss == nullptr) return 0;
  // An empty list returns 1 and leaves the state as the caller passed it.
  if (psll->Count() == 0) return 1;

  // Flags joined with AND start TRUE and the bone limit starts high, so that the first layer
  // decides. bDoubleSided is only ORed into and the texture is not cleared here, so the caller
  // passes a freshly constructed state.
  pss->eDepthCompare = GFX_LESS_EQUAL;
  pss->fAlphaThreshold = -1.0f;
  pss->bFullBright = TRUE;
  pss->bOpaque = FALSE;
  pss->bInstancing = TRUE;
  pss->bOccluding = TRUE;
  pss->iMaxBones = SHA_NO_BONE_LIMIT;
  BOOL bAlphaTestedSeen = FALSE;
  BOOL bBlendedSeen = FALSE;

  for (INDEX iLayer = 0; iLayer < psll->Count(); iLayer++) {
    SShaderLayer &sl = (*psll)[iLayer];
    SShaderState ssLayer;
    shaGetShaderState(shaResolveShader(sl.sl_pshShader), sl.sl_psaArgs, &ssLayer, TMM_DIFFUSE);

    pss->bDoubleSided |= ssLayer.bDoubleSided;
    pss->bFullBright &= ssLayer.bFullBright;
    pss->bInstancing &= ssLayer.bInstancing;
    pss->bOccluding &= ssLayer.bOccluding;
    if (ssLayer.iMaxBones < pss->iMaxBones) pss->iMaxBones = ssLayer.iMaxBones;
    // Once a plain opaque layer is found, later layers still narrow the flags and the bone limit
    // above but no longer touch blending or texture.
    if (pss->bOpaque) continue;

    if (ssLayer.bOpaque) {
      pss->eBlendType = GFU_BT_OPAQUE;
      if (ssLayer.fAlphaThreshold >= 0.0f) {
        // The first alpha-tested layer lends its texture to depth and
        // shadow passes, which test alpha with it.
        if (pss->fAlphaThreshold < 0.0f) {
          pss->fAlphaThreshold = ssLayer.fAlphaThreshold;
          pss->TakeTexture(ssLayer);
        }
        bAlphaTestedSeen = TRUE;
      } else if (ssLayer.eDepthCompare != GFX_EQUAL) {
        // A plain opaque layer with depth of its own hides everything.
        pss->bOpaque = TRUE;
        pss->ClearTexture();
      }
    } else if (!(bAlphaTestedSeen && ssLayer.eDepthCompare == GFX_EQUAL)) {
      // An overlay drawn on an alpha-tested layer's depth blends with that
      // layer only, not with what lies behind the surface.
      pss->eBlendType = ssLayer.eBlendType;
      // With several such layers the last one's blend type and texture stand.
      pss->TakeTexture(ssLayer);
      bBlendedSeen = TRUE;
    }
  }

  if (pss->iMaxBones == SHA_NO_BONE_LIMIT) pss->iMaxBones = 0;
  // An alpha-tested layer of threshold 0.5 with an overlay at GFX_EQUAL ends here as opaque,
  // keeping the 0.5 and the first layer's texture.
  if (!bBlendedSeen) pss->bOpaque = TRUE;
  return pss->iMaxBones;
}
