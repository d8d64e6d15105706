#pragma once
// The light map of one object: a rectangle in one page of the current
// world's light-map atlas. It has no pixels or device texture of its own
// and answers through its page, with the UV mapping of its rectangle, so a
// shader that binds it draws from the page. Writing a light map copies the
// pixels into the page's rectangle and updates the page on the device.
//
// The page is looked up by index in the atlas of the world current at each
// use, never kept across uses: a world or atlas that changed (and may have
// freed its pages) is never read through an old pointer. Without a page
// the texture is a neutral light map (the device's half-alpha white).

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Graphics/Texture/Texture.h"

class CLightmapTexture : public CTexture {
public:
  INDEX tx_iLightmapAtlasPage = -1;                 // in the atlas's la_aptxTextures
  CTexture *tx_ptxLightmapAtlasPage = nullptr;      // the page of the last use; no reference held
  PIX tx_pixSizeU = 0;                              // the rectangle's size
  PIX tx_pixSizeV = 0;
  Vector2l tx_vpixOffsetInAtlas = Vector2l(-1, -1); // its first pixel in the page
  Vector4f tx_vUVmad = Vector4f(1.0f, 1.0f, 0.0f, 0.0f);  // scale u, scale v, offset u, offset v in the page

  CDataType *mdGetDataType(void) const override;
  // The page in the current world's atlas, or null.
  CTexture *FindPage(void);

  PIX GetWidth(void) override { return tx_pixSizeU; }
  PIX GetHeight(void) override { return tx_pixSizeV; }
  // Its own mapping composed with the page's.
  Vector4f GetUVMapping(void) override;
  SQUAD GetMemorySize(void) override { return 0; }
  ULONG GetFlags(void) override;
  void SetFlags(ULONG) override {}
  TexFormat GetFormat(void) override;
  BOOL HasUVMapping(void) override { return TRUE; }
  COLOR GetBorderColor(void) override { return 0; }
  GfxTexWrap GetWrapU(void) override { return GFX_CLAMP; }
  GfxTexWrap GetWrapV(void) override { return GFX_CLAMP; }
  void GetWrapping(GfxTexWrap &gtwU, GfxTexWrap &gtwV) override { gtwU = gtwV = GFX_CLAMP; }
  void SetBorderColor(COLOR) override {}
  void SetWrapU(GfxTexWrap) override {}
  void SetWrapV(GfxTexWrap) override {}
  void SetWrapping(GfxTexWrap, GfxTexWrap) override {}
  INDEX GetGfxTexture(void) override;
  UBYTE *LockPixels(INDEX iMode) override;
  // Writes tx_pixSizeU x tx_pixSizeV pixels into the page's rectangle (only
  // when the rectangle lies inside the page), then remakes the page's
  // content from its pixels, counts the change and uploads the page.
  void SetContent(const UBYTE *pubPixels, BOOL bHasMips) override;
};
