/*
 * Combines the images of two owned bakers into one target. The first baker draws straight into the
 * target and the second into scratch memory; each pixel pair is then swizzled, mixed, masked and
 * laid over the first image in place. A missing baker is replaced by a constant colour, so the mix
 * still runs.
 */
#include "Engine/Graphics/Texture/Bakers/Mix/MixTexturesBaker.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Graphics/Texture/Bakers/Base/BakerChannels.h"
#include "Engine/Graphics/Texture/Bakers/Layers/LayerBlending.h"

namespace {

// What an image without its baker holds.
constexpr COLOR _colMissingImage = 0xFFFF0000UL;

// The bytes of the channels a mask text mixes ('1' or '+'), by position
// from the top byte after the text's rotation.
ULONG MixMask(const CString &strMask) {
  // After rotation, position 0 stands for the top byte, so a rotated "1001" gives the mask
  // 0xFF0000FF.
  char achRotated[4];
  texRotateChannelText(strMask, "1111", achRotated);
  ULONG ulMask = 0;
  for (INDEX iPosition = 0; iPosition < 4; iPosition++) {
    if (achRotated[iPosition] == '1' || achRotated[iPosition] == '+') ulMask |= 0xFFUL << (24 - 8 * iPosition);
  }
  return ulMask;
}

// Shade, add, multiply and grayfade have no weight of their own, so opacity works by fading the
// second colour towards a constant: grey, black or white. The two texture modes ignore opacity,
// and an unknown mode returns the first colour.
COLOR MixPixels(MixTexturesMode mtm, COLOR colA, COLOR colB, INDEX iOpacity) {
  switch (mtm) {
    case MTM_BLEND: return colLerp(colA, colB, iOpacity);
    case MTM_SHADE: return texShadeChannels(colA, colLerp(colB, 0xFF7F7F7FUL, 255 - iOpacity));
    case MTM_ADD: return texAddChannels(colA, colLerp(colB, 0xFF000000UL, 255 - iOpacity));
    case MTM_MULTIPLY: return texMultiplyChannels(colA, colLerp(colB, 0xFFFFFFFFUL, 255 - iOpacity));
    case MTM_GRAYFADE: return texGrayFadeChannels(colA, colLerp(colB, 0xFFFFFFFFUL, 255 - iOpacity));
    case MTM_TEXTURE_2: return colB;
    default: return colA;
  }
}

}  // namespace

CTextureBakerMixTextures::~CTextureBakerMixTextures() {
  texDeleteBaker(tb_ptbTextureBaker1);
  texDeleteBaker(tb_ptbTextureBaker2);
}

CDataType *CTextureBakerMixTextures::mdGetDataType(void) const { return mdTypeOf<CTextureBakerMixTextures>(); }

void CTextureBakerMixTextures::CopyFrom(const CTextureBaker &tbOther) {
  const CTextureBakerMixTextures *ptb = texBakerOfKind<CTextureBakerMixTextures>(tbOther);
  // A baker of another kind leaves this one unchanged, and copying onto itself stops before its
  // children are replaced.
  if (ptb == nullptr || ptb == this) return;
  tb_mtmMixMode = ptb->tb_mtmMixMode;
  tb_fOpacity = ptb->tb_fOpacity;
  tb_strSwizzle1 = ptb->tb_strSwizzle1;
  tb_strSwizzle2 = ptb->tb_strSwizzle2;
  tb_strMask = ptb->tb_strMask;
  // Both clones are made before the old children are deleted, because the source may itself sit
  // beneath one of them and would be destroyed with it.
  CTextureBaker *ptb1 = texCloneBaker(ptb->tb_ptbTextureBaker1);
  CTextureBaker *ptb2 = texCloneBaker(ptb->tb_ptbTextureBaker2);
  texDeleteBaker(tb_ptbTextureBaker1);
  texDeleteBaker(tb_ptbTextureBaker2);
  tb_ptbTextureBaker1 = ptb1;
  tb_ptbTextureBaker2 = ptb2;
}

CTextureBaker *CTextureBakerMixTextures::Clone(void) const { return texCloneAs(*this); }

void CTextureBakerMixTextures::Bake(SBakeTarget &bt) {
  if (bt.bt_pulPixels == nullptr) return;
  const SQUAD ctPixels = bt.CountAllPixels();
  if (tb_ptbTextureBaker1 != nullptr) tb_ptbTextureBaker1->Bake(bt);
  else texFillPixels(bt.bt_pulPixels, ctPixels, _colMissingImage);
  // Must outlive the loop below, which reads the second image through it.
  const CBakeScratch bsSecond(bt, tb_ptbTextureBaker2);
  SSwizzleMatrix sm1, sm2;
  CLayerBlending::GetSwizzleMatrix(tb_strSwizzle1, sm1);
  CLayerBlending::GetSwizzleMatrix(tb_strSwizzle2, sm2);
  const ULONG ulMask = MixMask(tb_strMask);
  const INDEX iOpacity = texFactorToByte(tb_fOpacity);
  for (SQUAD i = 0; i < ctPixels; i++) {
    // Read before the target is overwritten, since the same pixel serves as input, as fallback for
    // masked channels and as the base of the final blend.
    const COLOR colFirst = bt.bt_pulPixels[i];
    const COLOR colSecond = bsSecond.Pixels() != nullptr ? bsSecond.Pixels()[i] : _colMissingImage;
    COLOR colResult = MixPixels(tb_mtmMixMode, texApplySwizzle(colFirst, sm1), texApplySwizzle(colSecond, sm2), iOpacity);
    // Unmixed channels keep the first image's pixel as it was.
    colResult = (colResult & ulMask) | (colFirst & ~ulMask);
    // The weight is the alpha left after masking. If the mask leaves out alpha, that is the first
    // image's own alpha, so where this is 0 the mix does not show.
    bt.bt_pulPixels[i] = colLerp(colFirst, colResult, colResult >> 24);
  }
}
