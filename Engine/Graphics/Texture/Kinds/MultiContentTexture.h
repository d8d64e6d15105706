#pragma once
// One texture resource standing for several complete textures (its
// contents), showing one of them at a time: the content that answers is
// chosen anew at every call, so users hold and bind the one texture while a
// run-time setting picks the picture. Device textures, pixels and memory
// belong to the contents; this texture reports no memory of its own and
// releases nothing itself.
//
// A current content that is missing (an index past the end of the array,
// or an empty entry, as a damaged file can leave it) answers as a texture
// without content: size 0, no device texture, no pixels.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/Texture/Texture.h"

class CMultiContentTexture : public CTexture {
public:
  CStaticArray<Ptr<CTexture> > tx_aptxContents;

  CDataType *mdGetDataType(void) const override = 0;
  // The index of the content that answers now.
  virtual INDEX GetContentIndex(void) = 0;
  // The content that answers now (a replaced one exchanged for its
  // successor in the array); null, with the code guard, when it is missing.
  CTexture *GetCurrentContent(void);

  PIX GetWidth(void) override;
  PIX GetHeight(void) override;
  Vector4f GetUVMapping(void) override;
  void SetUVMapping(const Vector4f &vUVmad) override;
  SQUAD GetMemorySize(void) override { return 0; }
  ULONG GetFlags(void) override;
  void SetFlags(ULONG) override {}
  TexFormat GetFormat(void) override;
  BOOL HasUVMapping(void) override { return TRUE; }
  COLOR GetBorderColor(void) override;
  GfxTexWrap GetWrapU(void) override;
  GfxTexWrap GetWrapV(void) override;
  void GetWrapping(GfxTexWrap &gtwU, GfxTexWrap &gtwV) override;
  void SetBorderColor(COLOR) override {}
  void SetWrapU(GfxTexWrap) override {}
  void SetWrapV(GfxTexWrap) override {}
  void SetWrapping(GfxTexWrap, GfxTexWrap) override {}
  INDEX GetGfxTexture(void) override;
  UBYTE *LockPixels(INDEX iMode) override;
  void AllocateContent(void) override;
  void Initialize(PIX pixWidth, PIX pixHeight, TexFormat tf, ULONG ulFlags) override;
  void SetContent(const UBYTE *pubPixels, BOOL bHasMips) override;
  BOOL Upload(void) override;
};
