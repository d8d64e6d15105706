// The renderable's side of light caching: its record in the rendering
// domain's pool, filled by CollectLights and handed to the shader state.
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Rendering/Lights/LightList.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Core/Profiler/Profiler.h"

BOOL ren_bRecacheLightsEveryFrame = FALSE;

// The domain whose pool holds the renderable's record: the one it
// registered with, else the current world's.
static CRenderingDomain *CacheDomain(const CRenderable *pre) {
  if (pre->re_prdDomain != nullptr) return pre->re_prdDomain;
  CWorld *pwo = wldGetCurrentWorld();
  return pwo != nullptr ? pwo->wo_prdRendering : nullptr;
}

ULONG CRenderable::CollectLights(CObjRenCmd *porc) {
  CRenderingDomain *prd = CacheDomain(this);
  if (prd == nullptr) return 0;
  CLightList *pll = prd->GetLightCache(re_iLightCache);
  if (pll == nullptr) {
    re_iLightCache = prd->AllocateLightCache();
    pll = prd->GetLightCache(re_iLightCache);
  } else if (!ren_bRecacheLightsEveryFrame || pll->ll_iFrameStamp == (INDEX)gfx_ulFrameCounter) {
    return pll->ll_ulKey;
  }
  static const IDENT idCollect("CollectLights()");
  CProfileScope ps;
  if (prfIsProfilingActive()) ps.Begin(idCollect);
  Box3f boxA, boxB;
  GetLightingBoxes(porc, boxA, boxB, nullptr);
  return renCollectLights(*pll, GetAbsolutePlacement().ToMatrix(), boxB, this,
                          (as_ulFlags & ASF_OCCLUDED_FROM_LIGHT) != 0);
}

void CRenderable::GiveLightsToShader(void) {
  static const IDENT idGive("GiveLightsToShader()");
  CProfileScope ps;
  if (prfIsProfilingActive()) ps.Begin(idGive);
  CRenderingDomain *prd = CacheDomain(this);
  CLightList *pll = prd != nullptr ? prd->GetLightCache(re_iLightCache) : nullptr;
  if (pll == nullptr) {
    renResetShaderLights();
    renGetObjectLightList().oll_bLightsGiven = FALSE;
    return;
  }
  if (ren_pGiveLightsHook != nullptr) {
    ren_pGiveLightsHook(*pll);
    return;
  }
  // A light destroyed since the record was filled is skipped now; the
  // record goes, so the next collection finds the lights anew.
  if (!renGiveLightsToShader(*pll)) ReleaseLightCache();
}

void CRenderable::ReleaseLightCache(void) {
  if (re_iLightCache < 0) return;
  CRenderingDomain *prd = CacheDomain(this);
  if (prd != nullptr) prd->ReleaseLightCache(re_iLightCache);
  re_iLightCache = -1;
}
