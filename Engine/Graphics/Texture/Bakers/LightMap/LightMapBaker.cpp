/*
 * Bakes world lights into a light map in a fixed order: draw, dilate, fill the gaps with grey,
 * then shrink if supersampled, blur and apply contrast. Alpha carries the coverage between the
 * first steps, with 0 meaning that nothing reached the texel. The edit and read hooks keep the
 * settings in range and the occlusion mask cache in step with them; the bake itself does not clamp
 * the members.
 */
#include "Engine/Graphics/Texture/Bakers/LightMap/LightMapBaker.h"
#include "Engine/Graphics/Texture/Bakers/LightMap/LightMapFilters.h"
#include "Engine/Graphics/Texture/Bakers/LightMap/LightMapLights.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include <algorithm>
#include <cmath>
#include <vector>

FLOAT tex_fLightMapCoverageThreshold = 0.2f;

CDataType *CTextureBakerLightMap::mdGetDataType(void) const { return mdTypeOf<CTextureBakerLightMap>(); }

// tb_slReadFormat is not taken over, as it tells how this very object was read.
void CTextureBakerLightMap::CopyFrom(const CTextureBaker &tbOther) {
  const CTextureBakerLightMap *ptb = texBakerOfKind<CTextureBakerLightMap>(tbOther);
  if (ptb == nullptr || ptb == this) return;
  tb_fBlurStrength = ptb->tb_fBlurStrength;
  tb_bAntiAliasing = ptb->tb_bAntiAliasing;
  tb_fDepthPrecision = ptb->tb_fDepthPrecision;
  tb_fAmbientBrightness = ptb->tb_fAmbientBrightness;
  tb_bAmbientOcclusion = ptb->tb_bAmbientOcclusion;
  tb_fOcclusionRadius = ptb->tb_fOcclusionRadius;
  tb_iOcclusionBlurRadius = ptb->tb_iOcclusionBlurRadius;
  tb_ctNumSamples = ptb->tb_ctNumSamples;
  tb_fFillBrightness = ptb->tb_fFillBrightness;
  tb_fMaskPrecision = ptb->tb_fMaskPrecision;
  tb_fContrast = ptb->tb_fContrast;
  // The cache is shared, not copied.
  tb_pamcDirectionalAmbientMask = ptb->tb_pamcDirectionalAmbientMask;
  tb_fAspectRatio = ptb->tb_fAspectRatio;
  tb_fImportance = ptb->tb_fImportance;
}

CTextureBaker *CTextureBakerLightMap::Clone(void) const { return texCloneAs(*this); }

namespace {

// Clamps a float member; a NaN from an editor takes the low bound.
FLOAT ClampLightMapSetting(FLOAT f, FLOAT fMin, FLOAT fMax) {
  // std::clamp would hand a NaN back, because every comparison with it is false.
  if (std::isnan(f)) return fMin;
  return std::clamp(f, fMin, fMax);
}

}  // namespace

void CTextureBakerLightMap::ClampMembers(void) {
  tb_fBlurStrength = ClampLightMapSetting(tb_fBlurStrength, 0.0f, 1.0f);
  tb_fDepthPrecision = ClampLightMapSetting(tb_fDepthPrecision, 0.1f, 2.0f);
  tb_fAmbientBrightness = ClampLightMapSetting(tb_fAmbientBrightness, -1.0f, 1.0f);
  // A whole number of metres; the upper bound only keeps the float finite.
  tb_fOcclusionRadius = std::trunc(ClampLightMapSetting(tb_fOcclusionRadius, 0.0f, 3e38f));
  tb_iOcclusionBlurRadius = std::clamp<INDEX>(tb_iOcclusionBlurRadius, 0, 16);
  tb_ctNumSamples = std::clamp<INDEX>(tb_ctNumSamples, 6, 256);
  tb_fFillBrightness = ClampLightMapSetting(tb_fFillBrightness, 0.0f, 1.0f);
  tb_fMaskPrecision = ClampLightMapSetting(tb_fMaskPrecision, 0.1f, 1.0f);
  tb_fContrast = ClampLightMapSetting(tb_fContrast, 0.1f, 10.0f);
}

// An existing cache is kept, so repeated calls are harmless. Dropping it releases only this
// baker's reference; copies that share the cache keep theirs.
void CTextureBakerLightMap::KeepMaskCacheForOcclusion(void) {
  if (!tb_bAmbientOcclusion) {
    tb_pamcDirectionalAmbientMask = nullptr;
    return;
  }
  if (tb_pamcDirectionalAmbientMask.Get() == nullptr) {
    tb_pamcDirectionalAmbientMask = new (mdTypeOf<CAmbientMaskCache>()) CAmbientMaskCache;
  }
}

void CTextureBakerLightMap::mdPostChange(CMetaPointer, CMetaPointer mpChanged) {
  ClampMembers();
  // The mask depends on these; it is rebuilt by the lights' next drawing.
  const void *pvChanged = mpChanged.mp_pvObject;
  // The changed member is recognised by its address, so a call with default arguments only clamps
  // and does not drop the cache here.
  if (pvChanged == &tb_iOcclusionBlurRadius || pvChanged == &tb_fOcclusionRadius || pvChanged == &tb_ctNumSamples ||
      pvChanged == &tb_fFillBrightness) {
    // The reference is dropped rather than the cache emptied, since copies with the old settings
    // may share it. The call below then creates a fresh one if occlusion is on.
    tb_pamcDirectionalAmbientMask = nullptr;
  }
  KeepMaskCacheForOcclusion();
}

void CTextureBakerLightMap::mdPostRead(void) {
  // With occlusion off the brightness is left alone as well.
  if (!tb_bAmbientOcclusion) return;
  KeepMaskCacheForOcclusion();
  // Format 12 with brightness 0 gets 0.4, while format 13 keeps a stored 0. An object that was
  // never read has -1 and is skipped.
  if (tb_slReadFormat >= 0 && tb_slReadFormat < TEX_LIGHTMAP_BAKER_FORMAT && tb_fAmbientBrightness == 0.0f) {
    tb_fAmbientBrightness = 0.4f;
  }
}

INDEX CTextureBakerLightMap::GetBlurKernel(void) const {
  // Written as a negated test so that a NaN also means no blur. The fraction is cut off below:
  // strength 0.1 gives kernel 1, 0.5 gives 3 and 1 gives 6.
  if (!(tb_fBlurStrength > 0.0f)) return 0;
  return 1 + (INDEX)(5.0f * std::min(tb_fBlurStrength, 1.0f));
}

void CTextureBakerLightMap::LightAndCover(SBakeTarget &bt) {
  const SQUAD ctPixels = bt.CountImagePixels();
  // Everything starts at alpha 0, the mark that the coverage loop below looks for.
  texFillPixels(bt.bt_pulPixels, ctPixels, 0);

  CModelInstance *pmi = bt.bt_pmiModel;
  const Box3f boxModel = pmi != nullptr ? mthTransformBox(bt.bt_mPlacement, pmi->GetBoundingBox()) : Box3f::Empty();
  CDynamicContainer<CLightSource> cplsLights;
  texCollectLightMapLights(cplsLights, boxModel);
  texDrawLightsIntoLightMap(cplsLights, boxModel, bt, *this);
  texReleaseDepthReadback();

  texDilateLightMap(bt.bt_pulPixels, bt.bt_pixWidth, bt.bt_pixHeight);

  // Counted after the dilation, so texels it filled are not reported as missing. The grey keeps
  // alpha 0.
  SQUAD ctUncovered = 0;
  for (SQUAD i = 0; i < ctPixels; i++) {
    if ((bt.bt_pulPixels[i] >> 24) != 0) continue;
    bt.bt_pulPixels[i] = TEX_UNCOVERED_LIGHTMAP_TEXEL;
    ctUncovered++;
  }
  // The share must exceed the threshold: at 0.2 a 256 x 256 map warns from 13108 uncovered texels.
  // A threshold of 0 warns at the first one, and 1 never does.
  const FLOAT fThreshold = ClampLightMapSetting(tex_fLightMapCoverageThreshold, 0.0f, 1.0f);
  CResource *presModel = pmi != nullptr ? pmi->mi_presModel : nullptr;
  if (ctPixels > 0 && (DOUBLE)ctUncovered / (DOUBLE)ctPixels > fThreshold && presModel != nullptr) {
    conWarning("\"%1\" UV-map has too low lightmap texture coverage in model \"%2\".\n", bt.bt_idUVMap.GetName(),
               presModel->GetFileName());
  }
}

void CTextureBakerLightMap::Bake(SBakeTarget &bt) {
  if (wldGetCurrentWorld() == nullptr || bt.bt_pulPixels == nullptr) return;
  const SQUAD ctPixels = bt.CountImagePixels();
  if (ctPixels == 0) return;
  // This changes the baker's own setting, which stays off for later bakes. A 1024 x 1024 map is
  // still allowed and needs a block of 4194304 texels.
  if (ctPixels > TEX_LIGHTMAP_MAX_ANTIALIASED_PIXELS) tb_bAntiAliasing = FALSE;

  if (tb_bAntiAliasing) {
    // Baked at twice the size, then each 2 x 2 block averaged into the caller's.
    std::vector<ULONG> aulLarge((size_t)ctPixels * 4);
    // The copy shares model, placement and UV map with the caller's target; only the pixels and
    // the size are replaced.
    SBakeTarget btLarge = bt;
    btLarge.bt_pulPixels = aulLarge.data();
    btLarge.bt_pixWidth = bt.bt_pixWidth * 2;
    btLarge.bt_pixHeight = bt.bt_pixHeight * 2;
    LightAndCover(btLarge);
    // Gaps are already grey here, so the averaging reads grey instead of the initial zeros.
    texDownsampleBox(aulLarge.data(), bt.bt_pulPixels, btLarge.bt_pixWidth, btLarge.bt_pixHeight, 2);
  } else {
    LightAndCover(bt);
  }

  // Blur runs after the shrink, so its reach is in texels of the final map, and it filters the
  // image in place.
  const INDEX iKernel = GetBlurKernel();
  if (iKernel > 0) texFilter3x3(iKernel, bt.bt_pulPixels, bt.bt_pulPixels, bt.bt_pixWidth, bt.bt_pixHeight);
  texApplyLightMapContrast(bt.bt_pulPixels, ctPixels, tb_fContrast);
  // The flag is added to those the texture already has.
  if (bt.bt_ptxTarget != nullptr) bt.bt_ptxTarget->SetFlags(bt.bt_ptxTarget->GetFlags() | TXF_LIGHTMAP);
}
