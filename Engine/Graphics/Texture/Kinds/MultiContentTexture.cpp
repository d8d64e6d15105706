/*
 * Answers texture calls by picking one entry of the contents array and repeating the call on it.
 * GetContentIndex, supplied by a derived kind, makes the choice again for each call, so two calls
 * in a row can reach different textures if the index moves between them. The forward goes through
 * texForwardTo, which gives the fallback passed beside the lambda when the entry is missing or the
 * chain of forwards is too deep. The array is the one member declared to reflection here.
 */
#include "Engine/Graphics/Texture/Kinds/MultiContentTexture.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/Texture/Kinds/TextureForwarding.h"
#include "Engine/Reflection/Declare/Declare.h"

CTexture *CMultiContentTexture::GetCurrentContent(void) {
  const INDEX iContent = GetContentIndex();
  // The index comes from the derived kind and the array from data, so they may disagree: with 3
  // contents, an index of -1 or 3 gives null instead of a read outside the array.
  const BOOL bInArray = iContent >= 0 && iContent < tx_aptxContents.Count();
  CTexture *ptx = bInArray ? tx_aptxContents[iContent].Get() : nullptr;
  if (CODEGUARD_CHECK(ptx == nullptr)) return nullptr;
  return ptx;
}

PIX CMultiContentTexture::GetWidth(void) {
  return texForwardTo(GetCurrentContent(), (PIX)0, [](CTexture &tx) { return tx.GetWidth(); });
}
PIX CMultiContentTexture::GetHeight(void) {
  return texForwardTo(GetCurrentContent(), (PIX)0, [](CTexture &tx) { return tx.GetHeight(); });
}
Vector4f CMultiContentTexture::GetUVMapping(void) {
  // The fallback is an argument, so it is worked out even when a content answers. The qualified
  // name calls the base version directly; an unqualified call would come back into this override.
  return texForwardTo(GetCurrentContent(), CTexture::GetUVMapping(), [](CTexture &tx) { return tx.GetUVMapping(); });
}
void CMultiContentTexture::SetUVMapping(const Vector4f &vUVmad) {
  // Only the content current at this moment gets the call. Once the index moves, the next content
  // answers with its own mapping.
  texForwardTo(GetCurrentContent(), [&](CTexture &tx) { tx.SetUVMapping(vUVmad); });
}
ULONG CMultiContentTexture::GetFlags(void) {
  return texForwardTo(GetCurrentContent(), (ULONG)0, [](CTexture &tx) { return tx.GetFlags(); });
}
TexFormat CMultiContentTexture::GetFormat(void) {
  return texForwardTo(GetCurrentContent(), TXF_NONE, [](CTexture &tx) { return tx.GetFormat(); });
}
COLOR CMultiContentTexture::GetBorderColor(void) {
  return texForwardTo(GetCurrentContent(), (COLOR)0, [](CTexture &tx) { return tx.GetBorderColor(); });
}
GfxTexWrap CMultiContentTexture::GetWrapU(void) {
  return texForwardTo(GetCurrentContent(), GFX_REPEAT, [](CTexture &tx) { return tx.GetWrapU(); });
}
GfxTexWrap CMultiContentTexture::GetWrapV(void) {
  return texForwardTo(GetCurrentContent(), GFX_REPEAT, [](CTexture &tx) { return tx.GetWrapV(); });
}
void CMultiContentTexture::GetWrapping(GfxTexWrap &gtwU, GfxTexWrap &gtwV) {
  // Both results are set first because the void form of texForwardTo returns without running the
  // lambda when there is no content, which would leave the caller's variables untouched.
  gtwU = gtwV = GFX_REPEAT;
  texForwardTo(GetCurrentContent(), [&](CTexture &tx) { tx.GetWrapping(gtwU, gtwV); });
}
INDEX CMultiContentTexture::GetGfxTexture(void) {
  return texForwardTo(GetCurrentContent(), (INDEX)0, [](CTexture &tx) { return tx.GetGfxTexture(); });
}
UBYTE *CMultiContentTexture::LockPixels(INDEX iMode) {
  return texForwardTo(GetCurrentContent(), (UBYTE *)nullptr, [=](CTexture &tx) { return tx.LockPixels(iMode); });
}
void CMultiContentTexture::AllocateContent(void) {
  texForwardTo(GetCurrentContent(), [](CTexture &tx) { tx.AllocateContent(); });
}
void CMultiContentTexture::Initialize(PIX pixWidth, PIX pixHeight, TexFormat tf, ULONG ulFlags) {
  texForwardTo(GetCurrentContent(), [=](CTexture &tx) { tx.Initialize(pixWidth, pixHeight, tf, ulFlags); });
}
void CMultiContentTexture::SetContent(const UBYTE *pubPixels, BOOL bHasMips) {
  texForwardTo(GetCurrentContent(), [=](CTexture &tx) { tx.SetContent(pubPixels, bHasMips); });
}
BOOL CMultiContentTexture::Upload(void) {
  return texForwardTo(GetCurrentContent(), (BOOL)FALSE, [](CTexture &tx) { return tx.Upload(); });
}

namespace {
// mdByIndex(1) refers to the array type numbered 1 in the records below, whose element is in turn
// the pointer type numbered 0, so the numbers have to change together.
constexpr SDeclMember _admMultiContentTexture[] = {
  MD_MEMBER(CMultiContentTexture, tx_aptxContents, mdByIndex(1)).Alias("1"),
};
constexpr SDeclRecord _adrMultiContentTexture[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdStaticArrayType(1, "CStaticArray<Ptr<CTexture> >", mdByIndex(0)),
  mdStruct<CMultiContentTexture>("CMultiContentTexture").Base("CTexture").Members(_admMultiContentTexture),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Graphics/MultiContentTexture", _adrMultiContentTexture);
