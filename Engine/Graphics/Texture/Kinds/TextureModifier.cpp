/*
 * Passes questions about size, format, memory and pixels to the source texture, and answers
 * wrapping from the modifier's own fields. The forwards go through texForwardTo, so a null source
 * or too deep a chain gives the fallback named in each call. Pixel calls act on the source itself,
 * so locking or freeing through a modifier also concerns whoever else uses that source.
 */
#include "Engine/Graphics/Texture/Kinds/TextureModifier.h"
#include "Engine/Graphics/Texture/Kinds/TextureForwarding.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CTextureModifier::mdGetDataType(void) const { return mdTypeOf<CTextureModifier>(); }

PIX CTextureModifier::GetWidth(void) {
  return texForwardTo(txm_ptxSrc.Get(), (PIX)0, [](CTexture &tx) { return tx.GetWidth(); });
}
PIX CTextureModifier::GetHeight(void) {
  return texForwardTo(txm_ptxSrc.Get(), (PIX)0, [](CTexture &tx) { return tx.GetHeight(); });
}
SQUAD CTextureModifier::GetMemorySize(void) {
  // This is the source's own figure, so a total that adds up both a modifier and its source counts
  // the same memory twice.
  return texForwardTo(txm_ptxSrc.Get(), (SQUAD)0, [](CTexture &tx) { return tx.GetMemorySize(); });
}
ULONG CTextureModifier::GetFlags(void) {
  return texForwardTo(txm_ptxSrc.Get(), (ULONG)0, [](CTexture &tx) { return tx.GetFlags(); });
}
TexFormat CTextureModifier::GetFormat(void) {
  // Without a source the format is still a real one, unlike the multi-content texture, which
  // answers TXF_NONE.
  return texForwardTo(txm_ptxSrc.Get(), TXF_RGBA4, [](CTexture &tx) { return tx.GetFormat(); });
}
INDEX CTextureModifier::GetGfxTexture(void) {
  return texForwardTo(txm_ptxSrc.Get(), (INDEX)0, [](CTexture &tx) { return tx.GetGfxTexture(); });
}
UBYTE *CTextureModifier::LockPixels(INDEX iMode) {
  return texForwardTo(txm_ptxSrc.Get(), (UBYTE *)nullptr, [=](CTexture &tx) { return tx.LockPixels(iMode); });
}
BOOL CTextureModifier::HasPixels(void) {
  return texForwardTo(txm_ptxSrc.Get(), (BOOL)FALSE, [](CTexture &tx) { return tx.HasPixels(); });
}
BOOL CTextureModifier::FreePixels(void) {
  // With no source there is nothing to free, and that counts as success.
  return texForwardTo(txm_ptxSrc.Get(), (BOOL)TRUE, [](CTexture &tx) { return tx.FreePixels(); });
}

void CTextureModifier::GetWrapping(GfxTexWrap &gtwU, GfxTexWrap &gtwV) {
  gtwU = txm_eWrapU;
  gtwV = txm_eWrapV;
}

void CTextureModifier::SetWrapping(GfxTexWrap gtwU, GfxTexWrap gtwV) {
  txm_eWrapU = gtwU;
  // Clamp for u with 0 for v clamps both directions. SetWrapV has no such rule and stores a 0 as
  // it is.
  txm_eWrapV = gtwV == (GfxTexWrap)0 ? gtwU : gtwV;
}

namespace {
constexpr SDeclMember _admTextureModifier[] = {
  MD_MEMBER(CTextureModifier, txm_ptxSrc, mdByIndex(0)).Alias("1").Display("Texture"),
  MD_MEMBER(CTextureModifier, txm_eWrapU, "GfxTexWrap").Alias("2").Display("Wrapping U"),
  MD_MEMBER(CTextureModifier, txm_eWrapV, "GfxTexWrap").Alias("3").Display("Wrapping V"),
  MD_MEMBER(CTextureModifier, txm_colBorder, "COLOR").Alias("7").Display("Border color"),
};
constexpr SDeclRecord _adrTextureModifier[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdStruct<CTextureModifier>("CTextureModifier").Base("CTexture").Members(_admTextureModifier),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Graphics/TextureModifier", _adrTextureModifier);
