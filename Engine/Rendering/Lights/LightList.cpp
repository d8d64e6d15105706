/*
 * Fills a renderable's light record and later replays it into the shader state. Collection takes
 * candidates from the domain's grid by world box, lets each light's IsInfluencing test the
 * oriented box, and stores the survivors as weak handles with a key made from their serials.
 * Giving resets the shader lights and calls GiveToShader on the lights that still resolve,
 * reporting whether one was gone.
 */
#include "Engine/Rendering/Lights/LightList.h"
#include "Engine/Rendering/Lights/LightSource.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Memory/ObjectSerial.h"

FGiveLightsHook ren_pGiveLightsHook = nullptr;

void CLightList::Clear(void) {
  ll_ahlsLights.PopAll();
  ll_prRenderable = nullptr;
  ll_iFrameStamp = -1;
  ll_ulKey = 0;
}

ULONG renLightSetKey(const CDynamicContainer<CLightSource> &cLights) {
  ULONG ulCRC = CRC32_INITIAL;
  for (INDEX i = cLights.Count() - 1; i >= 0; i--) ulCRC = crcFoldULONG(ulCRC, cLights[i]->ls_ulSerial);
  return crcFinish(ulCRC);
}

ULONG renCollectLights(CLightList &ll, const Matrix34f &mPlacement, const Box3f &box, CRenderable *pre,
                       BOOL bNoDistant) {
  // The record is emptied and stamped before the early return below, so a renderable without
  // lights still has a valid record with key 0 and is not collected again until that record is
  // released.
  ll.ll_ahlsLights.PopAll();
  ll.ll_prRenderable = pre;
  ll.ll_iFrameStamp = (INDEX)gfx_ulFrameCounter;
  ll.ll_ulKey = 0;
  CWorld *pwo = wldGetCurrentWorld();
  CRenderingDomain *prd = pwo != nullptr ? pwo->wo_prdRendering : nullptr;
  if (prd == nullptr || prd->rd_cliLights.Count() == 0 || box.IsEmpty()) return 0;

  const Box3f boxWorld = mthTransformBox(mPlacement, box);
  const OBox3f obox = renMakeOBox(mPlacement, box);
  // Kept between calls; not re-entrant, like the grid query that fills it.
  static CDynamicContainer<CLightSource> cFound;
  cFound.SetAllocationStep(16);
  cFound.PopAll();
  prd->FindLightsInBox(cFound, boxWorld, TRUE, bNoDistant);

  // Last to first: a failing light takes the last one's place, which was
  // already seen.
  ULONG ulCRC = CRC32_INITIAL;
  for (INDEX i = cFound.Count() - 1; i >= 0; i--) {
    CLightSource *pls = cFound[i];
    if (!pls->IsInfluencing(obox)) {
      // With lights A, B, C, D and B failing, D moves into B's slot and the list becomes A, D, C.
      // The walk goes on at A, so D is neither tested nor folded twice.
      cFound[i] = cFound[cFound.Count() - 1];
      cFound.Pop();
      continue;
    }
    ulCRC = crcFoldULONG(ulCRC, pls->ls_ulSerial);
  }
  ll.ll_ulKey = crcFinish(ulCRC);
  for (INDEX i = 0; i < cFound.Count(); i++) ll.ll_ahlsLights.Push(Handle<CLightSource>(cFound[i]));
  // Emptied at once, so the static list holds no raw light pointers between calls.
  cFound.PopAll();
  return ll.ll_ulKey;
}

BOOL renGiveLightsToShader(const CLightList &ll) {
  renResetShaderLights();
  BOOL bAllThere = TRUE;
  for (INDEX i = 0; i < ll.ll_ahlsLights.Count(); i++) {
    CLightSource *pls = ll.ll_ahlsLights[i].Get();
    if (pls == nullptr) {
      // The remaining lights are still given. The record is const here, so releasing it is left to
      // the caller, which acts on the FALSE.
      bAllThere = FALSE;
      continue;
    }
    pls->GiveToShader();
  }
  return bAllThere;
}
