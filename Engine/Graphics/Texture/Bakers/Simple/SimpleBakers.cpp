/*
 * Fills a bake target with a flat colour, with a stretched and tinted texture, or with the output
 * of a list of bakers. Each baker writes straight into the target's pixels, so in a list the later
 * ones work on what the earlier ones left. Copying checks the other baker's kind first, and Clone
 * goes through one shared helper.
 */
#include "Engine/Graphics/Texture/Bakers/Simple/SimpleBakers.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Texture/Texture.h"

CDataType *CTextureBakerSimpleColor::mdGetDataType(void) const { return mdTypeOf<CTextureBakerSimpleColor>(); }

void CTextureBakerSimpleColor::CopyFrom(const CTextureBaker &tbOther) {
  const CTextureBakerSimpleColor *ptb = texBakerOfKind<CTextureBakerSimpleColor>(tbOther);
  // A baker of another kind is ignored and this one keeps its settings.
  if (ptb == nullptr) return;
  tb_colColor = ptb->tb_colColor;
}

CTextureBaker *CTextureBakerSimpleColor::Clone(void) const { return texCloneAs(*this); }

void CTextureBakerSimpleColor::Bake(SBakeTarget &bt) { texFillPixels(bt.bt_pulPixels, bt.CountAllPixels(), tb_colColor); }

CDataType *CTextureBakerSimpleTexture::mdGetDataType(void) const { return mdTypeOf<CTextureBakerSimpleTexture>(); }

void CTextureBakerSimpleTexture::CopyFrom(const CTextureBaker &tbOther) {
  const CTextureBakerSimpleTexture *ptb = texBakerOfKind<CTextureBakerSimpleTexture>(tbOther);
  if (ptb == nullptr) return;
  tb_colColor = ptb->tb_colColor;
  tb_ptxTexture = ptb->tb_ptxTexture;
  tb_fStretchU = ptb->tb_fStretchU;
  tb_fStretchV = ptb->tb_fStretchV;
}

CTextureBaker *CTextureBakerSimpleTexture::Clone(void) const { return texCloneAs(*this); }

void CTextureBakerSimpleTexture::Bake(SBakeTarget &bt) {
  if (bt.bt_pulPixels == nullptr) return;
  CTexture *ptx = tb_ptxTexture.Get();
  const PIX pixSourceWidth = ptx != nullptr ? ptx->GetWidth() : 0;
  const PIX pixSourceHeight = ptx != nullptr ? ptx->GetHeight() : 0;
  // The texture is locked only when both sides are positive; a missing or empty one, or a failed
  // lock, falls through to the plain fill.
  const ULONG *pulSource = (pixSourceWidth > 0 && pixSourceHeight > 0)
    ? (const ULONG *)ptx->LockPixels(TEX_LOCK_READ) : nullptr;
  if (pulSource == nullptr) {
    texFillPixels(bt.bt_pulPixels, bt.CountAllPixels(), tb_colColor);
    return;
  }
  if (bt.CountImagePixels() == 0) return;
  texResampleBilinear(pulSource, pixSourceWidth, pixSourceHeight, bt.bt_pulPixels, bt.bt_pixWidth, bt.bt_pixHeight,
                      tb_fStretchU, tb_fStretchV);
  // Has to follow the resample, as it works in place. The default colour darkens slightly: a
  // channel of 255 becomes (255 x 127) >> 7 = 253, and alpha 255 becomes 254.
  texTintPixels(bt.bt_pulPixels, bt.CountImagePixels(), tb_colColor);
}

CArrayBaker::CArrayBaker() { tb_ctbBakers.SetAllocationStep(16); }

CArrayBaker::~CArrayBaker() {
  for (INDEX i = 0; i < tb_ctbBakers.Count(); i++) texDeleteBaker(tb_ctbBakers[i]);
}

CDataType *CArrayBaker::mdGetDataType(void) const { return mdTypeOf<CArrayBaker>(); }

void CArrayBaker::CopyFrom(const CTextureBaker &tbOther) {
  const CArrayBaker *ptb = texBakerOfKind<CArrayBaker>(tbOther);
  // Copying from itself would only replace the children with their own clones.
  if (ptb == nullptr || ptb == this) return;
  // Clones first: the other may be one of our own children.
  CDynamicContainer<CTextureBaker> ctbClones;
  ctbClones.SetAllocationStep(16);
  for (INDEX i = 0; i < ptb->tb_ctbBakers.Count(); i++) ctbClones.Add(texCloneBaker(ptb->tb_ctbBakers[i]));
  for (INDEX i = 0; i < tb_ctbBakers.Count(); i++) texDeleteBaker(tb_ctbBakers[i]);
  // The clones now belong to this baker, whose destructor deletes them.
  tb_ctbBakers = ctbClones;
}

CTextureBaker *CArrayBaker::Clone(void) const { return texCloneAs(*this); }

void CArrayBaker::Bake(SBakeTarget &bt) {
  for (INDEX i = 0; i < tb_ctbBakers.Count(); i++) {
    // Empty entries are skipped. A flat colour listed after a texture leaves nothing of the
    // texture visible.
    if (tb_ctbBakers[i] != nullptr) tb_ctbBakers[i]->Bake(bt);
  }
}
