/*
 * Composes a texture from a stack of layers. Each layer bakes its colour and mask into scratch
 * images, then walks the pixels once: mask weight, swizzle, alpha, blend, and last the channel
 * mask. The target's pixels are the only state passed from one layer to the next. Copies are deep,
 * since layers and bakers are deleted by their owners.
 */
#include "Engine/Graphics/Texture/Bakers/Layers/MultiLayerBaker.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Texture/Bakers/Base/BakerChannels.h"

namespace {

// Widens the channel bits to whole bytes of the packed colour: red and blue together give
// 0x00FF00FF.
ULONG ChannelMask(ULONG ulChannels) {
  ULONG ulMask = 0;
  if (ulChannels & LC_R) ulMask |= 0x00FF0000UL;
  if (ulChannels & LC_G) ulMask |= 0x0000FF00UL;
  if (ulChannels & LC_B) ulMask |= 0x000000FFUL;
  if (ulChannels & LC_A) ulMask |= 0xFF000000UL;
  return ulMask;
}

// The weight a mask pixel gives the layer; with the shading policy the
// mask also shades the layer's colour.
INDEX MaskWeight(MaskAlphaPolicy map, COLOR colMask, COLOR &colLayer) {
  switch (map) {
    case MAP_ALPHA_MASKS: return colMask >> 24;
    case MAP_R_MASKS: return (colMask >> 16) & 0xFF;
    case MAP_G_MASKS: return (colMask >> 8) & 0xFF;
    case MAP_B_MASKS: return colMask & 0xFF;
    // The division drops the remainder: 255, 128 and 0 give 127.
    case MAP_RGB_MASKS: return (((colMask >> 16) & 0xFF) + ((colMask >> 8) & 0xFF) + (colMask & 0xFF)) / 3;
    // Reached by the shading policy and by any value outside the enum. Only the layer's colour
    // bytes are shaded; its alpha is put back unchanged.
    default:
      colLayer = (colLayer & 0xFF000000UL) | (texShadeChannels(colMask, colLayer) & 0x00FFFFFFUL);
      return colMask >> 24;
  }
}

// Shade and add first mix the layer toward a constant by 255 - iAlpha, mid grey for shade and
// black for add, so a weak layer has less effect. An unknown blend type returns the pixel beneath.
COLOR BlendLayerPixel(LayerBlendType lbt, COLOR colBelow, COLOR colLayer, INDEX iAlpha) {
  switch ((INDEX)lbt) {
    case LBT_OPAQUE: return ((ULONG)iAlpha << 24) | (colLayer & 0x00FFFFFFUL);
    case LBT_INVERT_OPAQUE: return ~(((ULONG)iAlpha << 24) | (colLayer & 0x00FFFFFFUL));
    case LBT_BLEND: return colLerp(colBelow, colLayer, iAlpha);
    case LBT_SHADE: return texShadeChannels(colLerp(colLayer, 0xFF7F7F7FUL, 255 - iAlpha), colBelow);
    case LBT_ADD: return texAddChannels(colLerp(colLayer, 0xFF000000UL, 255 - iAlpha), colBelow);
    case LBT_MULTIPLY: return texMultiplyChannels(colLayer, colLerp(colBelow, 0xFFFFFFFFUL, 255 - iAlpha));
    case LBT_GRAYFADE: return texGrayFadeChannels(colLayer, colLerp(colBelow, 0xFFFFFFFFUL, 255 - iAlpha));
    default: return colBelow;
  }
}

}  // namespace

CBakeLayer::~CBakeLayer() {
  texDeleteBaker(bl_ctbTextureBaker);
  texDeleteBaker(bl_ctbMaskBaker);
}

CDataType *CBakeLayer::mdGetDataType(void) const { return mdTypeOf<CBakeLayer>(); }

CString CBakeLayer::mdGetName(void) { return bl_strLayerName; }

void CBakeLayer::CopyFrom(const CBakeLayer &blOther) {
  if (&blOther == this) return;
  bl_strLayerName = blOther.bl_strLayerName;
  bl_bActive = blOther.bl_bActive;
  bl_lbLayerBlending = blOther.bl_lbLayerBlending;
  // Both clones are made before the old bakers go, because the other layer may itself sit inside a
  // baker that this layer owns.
  CTextureBaker *ptbTexture = texCloneBaker(blOther.bl_ctbTextureBaker);
  CTextureBaker *ptbMask = texCloneBaker(blOther.bl_ctbMaskBaker);
  texDeleteBaker(bl_ctbTextureBaker);
  texDeleteBaker(bl_ctbMaskBaker);
  bl_ctbTextureBaker = ptbTexture;
  bl_ctbMaskBaker = ptbMask;
}

CBakeLayer *CBakeLayer::Clone(void) const {
  CBakeLayer *pbl = new (mdTypeOf<CBakeLayer>()) CBakeLayer;
  pbl->CopyFrom(*this);
  return pbl;
}

void CBakeLayer::Apply(SBakeTarget &bt) {
  if (!bl_bActive || bt.bt_pulPixels == nullptr) return;
  const SQUAD ctPixels = bt.CountImagePixels();
  // Missing bakers count as opaque white and a full mask.
  const CBakeScratch bsTexture(bt, bl_ctbTextureBaker), bsMask(bt, bl_ctbMaskBaker);
  const CLayerBlending &lb = bl_lbLayerBlending;
  SSwizzleMatrix sm;
  const BOOL bSwizzle = CLayerBlending::GetSwizzleMatrix(lb.lb_strChannelSwizzling, sm);
  const ULONG ulChannelMask = ChannelMask(lb.lb_lcChannels);
  // The clear colour's alpha is only the strength of the clear. The colour mixed in is made
  // opaque, so alpha 128 moves the pixel about halfway to the opaque clear colour.
  const INDEX iClear = lb.lb_colCanvasClear >> 24;
  const COLOR colClear = lb.lb_colCanvasClear | 0xFF000000UL;
  for (SQUAD i = 0; i < ctPixels; i++) {
    const COLOR colBefore = bt.bt_pulPixels[i];
    COLOR colLayer = bsTexture.Pixels() != nullptr ? bsTexture.Pixels()[i] : 0xFFFFFFFFUL;
    const COLOR colMask = bsMask.Pixels() != nullptr ? bsMask.Pixels()[i] : 0xFFFFFFFFUL;
    const COLOR colBelow = iClear > 0 ? colLerp(colBefore, colClear, iClear) : colBefore;
    // The weight comes before the swizzle, so mask shading acts on the channels as the texture
    // baker wrote them.
    const INDEX iWeight = MaskWeight(lb.lb_mapMaskAlphaPolicy, colMask, colLayer);
    if (bSwizzle) colLayer = texApplySwizzle(colLayer, sm);
    // Alpha is read after the swizzle, so a swizzle can take the layer's opacity from another
    // channel. Layer alpha 128 under a full mask of 255 gives 32640 >> 8 = 127.
    const INDEX iAlpha = std::min<INDEX>(255, ((INDEX)(colLayer >> 24) * iWeight) >> 8);
    const COLOR colResult = BlendLayerPixel(lb.lb_lmmMixMode, colBelow, colLayer, iAlpha);
    // Inactive channels keep the pixel as it was before the layer.
    bt.bt_pulPixels[i] = (colBefore & ~ulChannelMask) | (colResult & ulChannelMask);
  }
}

CMultiLayerBaker::CMultiLayerBaker() { tb_cblLayers.SetAllocationStep(16); }

CMultiLayerBaker::~CMultiLayerBaker() {
  for (INDEX i = 0; i < tb_cblLayers.Count(); i++) {
    if (tb_cblLayers[i] != nullptr) obDeleteObject(tb_cblLayers[i]);
  }
}

CDataType *CMultiLayerBaker::mdGetDataType(void) const { return mdTypeOf<CMultiLayerBaker>(); }

void CMultiLayerBaker::CopyFrom(const CTextureBaker &tbOther) {
  // A baker of another kind leaves this one unchanged.
  const CMultiLayerBaker *ptb = texBakerOfKind<CMultiLayerBaker>(tbOther);
  if (ptb == nullptr || ptb == this) return;
  CDynamicContainer<CBakeLayer> cblClones;
  cblClones.SetAllocationStep(16);
  for (INDEX i = 0; i < ptb->tb_cblLayers.Count(); i++) {
    const CBakeLayer *pbl = ptb->tb_cblLayers[i];
    // Null entries are copied as null, which keeps every layer at its index.
    cblClones.Add(pbl != nullptr ? pbl->Clone() : nullptr);
  }
  for (INDEX i = 0; i < tb_cblLayers.Count(); i++) {
    if (tb_cblLayers[i] != nullptr) obDeleteObject(tb_cblLayers[i]);
  }
  // The clones belong to this baker from here on; the old layers were deleted just above, so their
  // pointers must not outlive this assignment.
  tb_cblLayers = cblClones;
}

CTextureBaker *CMultiLayerBaker::Clone(void) const { return texCloneAs(*this); }

// Nothing is cleared first, so what the target already holds is the lowest layer.
void CMultiLayerBaker::Bake(SBakeTarget &bt) {
  for (INDEX i = 0; i < tb_cblLayers.Count(); i++) {
    if (tb_cblLayers[i] != nullptr) tb_cblLayers[i]->Apply(bt);
  }
}
