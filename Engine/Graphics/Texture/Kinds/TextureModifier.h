#pragma once
// A texture that shows another texture with its own wrapping and border
// colour, so that one picture can be bound with different addressing
// without a copy. Everything but the addressing comes from the source.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/Texture/Texture.h"

class CTextureModifier : public CTexture {
public:
  Ptr<CTexture> txm_ptxSrc;
  GfxTexWrap txm_eWrapU = GFX_REPEAT;
  GfxTexWrap txm_eWrapV = GFX_REPEAT;
  COLOR txm_colBorder = 0;

  CDataType *mdGetDataType(void) const override;

  PIX GetWidth(void) override;
  PIX GetHeight(void) override;
  SQUAD GetMemorySize(void) override;
  ULONG GetFlags(void) override;
  void SetFlags(ULONG) override {}
  TexFormat GetFormat(void) override;
  BOOL HasUVMapping(void) override { return TRUE; }
  COLOR GetBorderColor(void) override { return txm_colBorder; }
  GfxTexWrap GetWrapU(void) override { return txm_eWrapU; }
  GfxTexWrap GetWrapV(void) override { return txm_eWrapV; }
  void GetWrapping(GfxTexWrap &gtwU, GfxTexWrap &gtwV) override;
  void SetBorderColor(COLOR col) override { txm_colBorder = col; }
  void SetWrapU(GfxTexWrap gtw) override { txm_eWrapU = gtw; }
  void SetWrapV(GfxTexWrap gtw) override { txm_eWrapV = gtw; }
  // A v of 0 means the same as u.
  void SetWrapping(GfxTexWrap gtwU, GfxTexWrap gtwV) override;
  INDEX GetGfxTexture(void) override;
  UBYTE *LockPixels(INDEX iMode) override;
  BOOL HasPixels(void) override;
  BOOL FreePixels(void) override;
};
