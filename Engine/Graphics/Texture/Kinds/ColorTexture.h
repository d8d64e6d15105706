#pragma once
// A texture that shows another texture through a colour correction (hue,
// saturation, brightness, contrast, gamma, levels, per-channel bias and
// balance). The source's pixels are processed once on the CPU, kept, and
// uploaded as device textures of its own, frame by frame for an animated
// source. An editing aid: loading one not marked as editing data warns.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include <vector>

class CColorTexture : public CTexture {
public:
  Ptr<CTexture> txc_ptxSrc;
  INDEX txc_iHueShift = 0;
  FLOAT txc_fSaturation = 1.0f;
  FLOAT txc_fBrightness = 0.0f;
  FLOAT txc_fContrast = 1.0f;
  FLOAT txc_fGammaCorr = 1.0f;
  INDEX txc_iLevels = 256;
  FLOAT txc_fRedBias = 1.0f;
  FLOAT txc_fGreenBias = 1.0f;
  FLOAT txc_fBlueBias = 1.0f;
  FLOAT txc_fRedBalance = 0.0f;
  FLOAT txc_fGreenBalance = 0.0f;
  FLOAT txc_fBlueBalance = 0.0f;
  BOOL txc_bPreserveLuma = FALSE;
  BOOL txc_bEditData = FALSE;

  // Run-time: the processed RGBA8 chains of every frame and face, the shape
  // they were made for, and one device texture per frame.
  UBYTE *txc_pulPixels = nullptr;
  PIX txc_pixBuiltWidth = 0;
  PIX txc_pixBuiltHeight = 0;
  INDEX txc_ctBuiltFrames = 0;
  ULONG txc_ulBuiltFlags = 0;
  std::vector<INDEX> txc_ahFrameTextures;

  CColorTexture() = default;
  CColorTexture(const CColorTexture &other);
  ~CColorTexture() override;

  CDataType *mdGetDataType(void) const override;
  PIX GetWidth(void) override;
  PIX GetHeight(void) override;
  SQUAD GetMemorySize(void) override;
  ULONG GetFlags(void) override;
  void SetFlags(ULONG) override {}
  TexFormat GetFormat(void) override;
  COLOR GetBorderColor(void) override;
  GfxTexWrap GetWrapU(void) override;
  GfxTexWrap GetWrapV(void) override;
  void GetWrapping(GfxTexWrap &gtwU, GfxTexWrap &gtwV) override;
  void SetBorderColor(COLOR) override {}
  void SetWrapU(GfxTexWrap) override {}
  void SetWrapV(GfxTexWrap) override {}
  void SetWrapping(GfxTexWrap, GfxTexWrap) override {}
  INDEX GetGfxTexture(void) override;
  FLOAT GetGfxTextures(INDEX &iTextureA, INDEX &iTextureB) override;
  UBYTE *LockPixels(INDEX iMode) override;
  BOOL HasPixels(void) override { return txc_pulPixels != nullptr; }
  BOOL FreePixels(void) override;
  void ReleaseGfxTextures(void) override;
  BOOL Upload(void) override;
  BOOL LoadContent(BOOL bDeferred) override;
  SLONG GetContentOffset(void) override { return -1; }

  void mdPostChange(CMetaPointer mpMember = CMetaPointer(), CMetaPointer mpChanged = CMetaPointer());
  void mdVerify(void);
  void mdPreWrite(void);
  // Device textures, handles and pixels go; the next use rebuilds them.
  void DropProcessedContent(void);
  BOOL HasAllGfxTextures(void);
  // Brings the members into their ranges (stored back).
  void ClampMembers(void);
  // Processes the source's pixels and uploads them, unless already done.
  void BuildContent(void);

private:
  CTexture *Source(void) const { return txc_ptxSrc.Get(); }
  // The source's processed frames are ready: built and on the device.
  BOOL PrepareFrames(void);
  INDEX FrameTexture(INDEX iFrame) const;
};

// Top levels to drop until a texture fits: halves width and height while
// their product exceeds the most pixels or the largest of width, height and
// depth exceeds the largest dimension (itself halved with them). Ends at
// 1 x 1 whatever the limits.
INDEX texCountMipsToSkip(SQUAD sqMostPixels, PIX pixLargestDimension, PIX pixWidth, PIX pixHeight, PIX pixDepth);
// A largest-size setting brought into 16..4096 and down to a power of two.
PIX texRoundDownMaxSize(PIX pixSize);
