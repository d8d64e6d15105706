#include "tools/SampleLevel/Lights/SampleScreenEffects.h"
#include "tools/SampleLevel/Core/SamplePlacing.h"
#include "Game/Environment/Flares/FlareEntity.h"
#include "Game/Environment/PostProcessing/PostProcessingEffectEntity.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Rendering/Renderables/Flares/FlareRenderable.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ProcRender/PostProcessing/PostProcessParams.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A white glow fading out from its centre to black at the rim, 32 x 32:
// flares are added to the picture, so the glow is in the colour (the alpha
// follows it); a white square of fading alpha would add a square.
CStaticTexture *NewGlowTexture(void) {
  std::vector<ULONG> aul(32 * 32);
  for (INDEX y = 0; y < 32; y++) {
    for (INDEX x = 0; x < 32; x++) {
      const FLOAT fDX = (x - 15.5f) / 16.0f, fDY = (y - 15.5f) / 16.0f;
      const FLOAT fGlow = std::max(0.0f, 1.0f - std::sqrt(fDX * fDX + fDY * fDY));
      const UBYTE ub = (UBYTE)(fGlow * fGlow * 255.0f);
      aul[(size_t)(y * 32 + x)] = colFromRGBA(ub, ub, ub, ub);
    }
  }
  CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(32, 32, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  return ptx;
}

}  // namespace

namespace {
// The exposure (in stops) at which the sunlit floor shows mid-grey.
constexpr FLOAT smp_fSunlitFloorEV = 5.0f;
}  // namespace

ULONG smpAddScreenEffects(CWorld *pwo, ULONG ulFirstID) {
  CResourceFile *prf = pwo->GetFile();
  // A bright dot at the light and a fainter one halfway to the screen's
  // centre; the wider part reaches 1.5 times the distances.
  Ptr<CFlareConfiguration> pfc = new (mdTypeOf<CFlareConfiguration>()) CFlareConfiguration;
  pfc->fc_fCoverage = 0.1f;
  pfc->fc_afpParts.New(2);
  CStaticTexture *ptx = NewGlowTexture();
  for (CFlarePart &fp : pfc->fc_afpParts) fp.fp_ptxTexture = ptx;
  pfc->fc_afpParts[0].fp_fOffset = 0.0f;
  pfc->fc_afpParts[0].fp_fSizeOverScreen = 0.15f;
  pfc->fc_afpParts[0].fp_fFallOffFactor = 1.5f;
  pfc->fc_afpParts[1].fp_fOffset = 0.5f;
  pfc->fc_afpParts[1].fp_colColor = 0xFF80A0FFUL;
  pfc->fc_afpParts[1].fp_fSizeOverScreen = 0.05f;
  // Stored in the level's file with the flare that uses it.
  if (prf != nullptr) {
    prf->AssignResourceID(ptx, -1);
    prf->AssignResourceID(pfc.Get(), -1);
  }
  CFlareProperties *pfp = new (mdTypeOf<CFlareProperties>()) CFlareProperties;
  pfp->ep_strName = "OmniFlare";
  pfp->ep_pfcConfig = pfc;
  pfp->ep_vColor = Color4f(1.0f, 0.9f, 0.7f, 1.0f);
  pfp->ep_fHotSpot = 10.0f;
  pfp->ep_fFallOff = 30.0f;
  pfp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(1.0f, 2.5f, -2.0f)));
  smpPlaceEntity<CFlareEntity>(pwo, pfp, ulFirstID);

  // Half the colour gone inside the box; nothing else of the frame changes.
  CPostProcessingPreset *pppp = new (mdTypeOf<CPostProcessingPreset>()) CPostProcessingPreset;
  pppp->ppp_ppp.ppp_ulFlags = PPPF_SATURATIONADJUST;
  pppp->ppp_ppp.ppp_fSaturationAdjust = -0.5f;
  if (prf != nullptr) prf->AssignResourceID(pppp, -1);
  CPostProcessingEffectProperties *pepp = new (mdTypeOf<CPostProcessingEffectProperties>()) CPostProcessingEffectProperties;
  pepp->ep_strName = "GreyCorner";
  pepp->ep_pppp = Ptr<CPostProcessingPreset>(pppp);
  pepp->ep_bInfiniteRange = FALSE;
  pepp->ep_fFadeDistance = 1.5f;
  pepp->ep_fSizeX = 6.0f;
  pepp->ep_fSizeY = 4.0f;
  pepp->ep_fSizeZ = 6.0f;
  pepp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(-7.0f, 2.0f, -7.0f)));
  smpPlaceEntity<CPostProcessingEffectEntity>(pwo, pepp, ulFirstID + 1);

  // The level's exposure: the eye adapts half way from the sunlit floor's
  // level to what the view takes in, within two stops of it, so that a
  // pool of light stays brighter than the floor round it and the sky keeps
  // its colour beside the floor.
  CPostProcessingPreset *ppppExposure = new (mdTypeOf<CPostProcessingPreset>()) CPostProcessingPreset;
  CPostProcessParams &pppExposure = ppppExposure->ppp_ppp;
  pppExposure.ppp_ulFlags = PPPF_MINEV | PPPF_MAXEV | PPPF_MIDEV | PPPF_EVCOMPENSATION;
  pppExposure.ppp_fMidEV = smp_fSunlitFloorEV;
  pppExposure.ppp_fMinEV = smp_fSunlitFloorEV - 2.0f;
  pppExposure.ppp_fMaxEV = smp_fSunlitFloorEV + 2.0f;
  pppExposure.ppp_fEVCompensation = 0.5f;
  if (prf != nullptr) prf->AssignResourceID(ppppExposure, -1);
  CPostProcessingEffectProperties *peppExposure =
    new (mdTypeOf<CPostProcessingEffectProperties>()) CPostProcessingEffectProperties;
  peppExposure->ep_strName = "Exposure";
  peppExposure->ep_pppp = Ptr<CPostProcessingPreset>(ppppExposure);
  peppExposure->ep_bInfiniteRange = TRUE;
  peppExposure->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0.0f, 2.0f, 0.0f)));
  smpPlaceEntity<CPostProcessingEffectEntity>(pwo, peppExposure, ulFirstID + 2);
  return ulFirstID + 3;
}
