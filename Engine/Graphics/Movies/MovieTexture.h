#pragma once
// The texture a movie plays into: two device textures, one sampled while the
// next picture is uploaded into the other. It holds no pixels of its own and
// always clamps.

#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Graphics/Texture/Pixels/YV12Pictures.h"

class CMovieTexture : public CTexture {
public:
  PIX mt_pixWidth = 0;
  PIX mt_pixHeight = 0;
  INDEX mt_ahTextures[2] = {0, 0};   // device textures of the double buffer
  INDEX mt_iCurrent = 0;             // which of them holds the newest picture
  INDEX mt_iFrame = -1;              // pictures uploaded less one; -1 without a movie

  ~CMovieTexture() override;
  CDataType *mdGetDataType(void) const override;

  PIX GetWidth(void) override { return mt_pixWidth; }
  PIX GetHeight(void) override { return mt_pixHeight; }
  SQUAD GetMemorySize(void) override { return (SQUAD)mt_pixWidth * mt_pixHeight * 4; }
  ULONG GetFlags(void) override { return 0; }
  void SetFlags(ULONG) override {}
  TexFormat GetFormat(void) override { return TXF_YV12; }
  COLOR GetBorderColor(void) override { return 0; }
  GfxTexWrap GetWrapU(void) override { return GFX_CLAMP; }
  GfxTexWrap GetWrapV(void) override { return GFX_CLAMP; }
  void GetWrapping(GfxTexWrap &gtwU, GfxTexWrap &gtwV) override { gtwU = gtwV = GFX_CLAMP; }
  void SetBorderColor(COLOR) override {}
  void SetWrapU(GfxTexWrap) override {}
  void SetWrapV(GfxTexWrap) override {}
  void SetWrapping(GfxTexWrap, GfxTexWrap) override {}
  INDEX GetCurrentFrame(void) override { return 0; }
  INDEX GetGfxTexture(void) override { return mt_ahTextures[mt_iCurrent]; }
  FLOAT GetGfxTextures(INDEX &iTextureA, INDEX &iTextureB) override;
  UBYTE *LockPixels(INDEX) override { return nullptr; }
  BOOL HasPixels(void) override { return FALSE; }
  BOOL FreePixels(void) override { return TRUE; }
  void AllocateContent(void) override {}
  void Initialize(PIX, PIX, TexFormat, ULONG) override {}
  void SetContent(const UBYTE *, BOOL) override {}
  INDEX GetFrameCount(void) override { return 1; }
  void ReleaseGfxTextures(void) override;
  // Makes the two device textures once there is a size.
  BOOL Upload(void) override;
  BOOL LoadContent(BOOL) override { return TRUE; }
  SLONG GetContentOffset(void) override { return -1; }
  BOOL LoadFromImage_t(CExceptionContext &, CStream &) override { return FALSE; }
  BOOL ReloadContent_t(CExceptionContext &, CStream &) override { return FALSE; }

  // The number of the picture it holds, counted from 0 since the last
  // reset; -1 while it has none.
  INDEX GetMovieFrame(void) const { return mt_iFrame; }
  // Drops the device textures, the size and the picture number.
  virtual void Reset(void);
  // The channel's pictures go with it: the same as Reset.
  void ReleaseMoviePictures(void) override { Reset(); }
  // The size of the pictures to come. Device textures of another size are
  // made anew, so an upload never writes past its target.
  void SetSize(PIX pixWidth, PIX pixHeight);
  // Uploads a picture of the texture's size into the device texture that is
  // not sampled, which then becomes the current one.
  void UploadFrame(const SYV12Planes &yp);
};
