// The static texture, the default texture and the textures made from
// images and platform pictures.

#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Graphics/Texture/Atlas/TextureAtlasMembership.h"
#include "Engine/Graphics/Texture/TextureUpload.h"
#include "Engine/Graphics/Texture/ImageFiles/ExrFiles.h"
#include "Engine/Graphics/Texture/ImageFiles/HdrFiles.h"
#include "Engine/Graphics/Texture/ImageFiles/TgaFiles.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Platform/PlatformImages.h"
#include <vector>

// Only the base part is copied. The members of this class start from their defaults, so the copy
// has no page and no device handles of its own class, and doesn't share those of the source.
CStaticTexture::CStaticTexture(const CStaticTexture &other) : CBaseTexture(other) {}

// The release happens here because virtual calls still reach this class's GetGfxTextureArray and
// GetGfxProxy; from the base destructor they no longer would.
CStaticTexture::~CStaticTexture() {
  if (HasAtlasGroup()) texUnregisterAtlasTexture(this);
  ReleaseGfxTextures();
}

CDataType *CStaticTexture::mdGetDataType(void) const { return mdTypeOf<CStaticTexture>(); }

Vector4f CStaticTexture::GetUVMapping(void) {
  // Without a group the mapping isn't an atlas placement, so the lock can be skipped. With one,
  // the lock keeps the four values from being read halfway through a new placement.
  if (!HasAtlasGroup()) return tx_vUVmad;
  CSyncLock sl(texGetAtlasLock());
  return tx_vUVmad;
}

BOOL CStaticTexture::HasUVMapping(void) {
  if (!HasAtlasGroup()) return FALSE;
  CSyncLock sl(texGetAtlasLock());
  // Being in a group isn't enough: until a page is assigned the answer is FALSE.
  return tx_ptxAtlasPage != nullptr;
}

void CStaticTexture::Finalize(ULONG ulPlatform, const CString &strName) {
  // Other platforms take an atlas texture's pixels from its page.
  if (HasAtlasGroup() && ulPlatform != PLA_PC) {
    tx_aubContent.Clear();
    FreeUnpacked();
    return;
  }
  CBaseTexture::Finalize(ulPlatform, strName);
}

INDEX CStaticTexture::GetGfxTexture(void) {
  if (tx_iGfxTexture == 0 && HasAtlasGroup()) {
    // The loader thread may register a texture meanwhile, which resets the
    // placements: page and flags are read under the atlas lock.
    CTexture *ptxPage = nullptr;
    {
      CSyncLock sl(texGetAtlasLock());
      // Groups are assigned on first use, and only while this texture has neither a page nor the
      // flag that says it was already considered. The flag keeps a texture that found no place
      // from starting the assignment at every call.
      if (tx_ptxAtlasPage == nullptr && !(tx_ulFlags & TXF_ATLASINGCHECKED)) texAssignAtlasGroups();
      ptxPage = tx_ptxAtlasPage;
    }
    // The page's handle is returned but not stored. tx_iGfxTexture stays 0, so the next call looks
    // the page up again and follows a changed placement.
    if (ptxPage != nullptr) return ptxPage->GetGfxTexture();
    // A grouped texture without a page gets its own device texture. The call names the base class
    // because the override below refuses every texture with a group.
    CBaseTexture::Upload();
  } else if (tx_iGfxTexture == 0) {
    Upload();
  }
  // The result of the upload isn't looked at; a handle that is still 0 shows that there is nothing
  // to draw with.
  return tx_iGfxTexture != 0 ? UseGfxTexture() : 0;
}

BOOL CStaticTexture::Upload(void) {
  // A general upload request makes no device texture for a grouped texture; GetGfxTexture decides
  // between the page and a separate one.
  if (HasAtlasGroup()) return FALSE;
  return CBaseTexture::Upload();
}

BOOL CStaticTexture::LoadContent(BOOL bDeferred) {
  // A placed texture draws from its page, so its own content isn't brought back.
  if (tx_ptxAtlasPage != nullptr) return FALSE;
  return CBaseTexture::LoadContent(bDeferred);
}

void CStaticTexture::ClearContent(void) {
  ReleaseGfxTextures();
  CBaseTexture::ClearContent();
}

void CStaticTexture::AdoptGfxTextures(const INDEX *piHandles, INDEX ctHandles) {
  CBaseTexture::AdoptGfxTextures(piHandles, ctHandles);
  // Only the first handle is kept, as this kind has one frame. A null array or a count of 0 resets
  // the handle to 0.
  tx_iGfxTexture = piHandles != nullptr && ctHandles > 0 ? piHandles[0] : 0;
}

void CStaticTexture::mdPostRead(void) {
  if (HasAtlasGroup()) {
    texRegisterAtlasTexture(this);
    // Finalize empties the content of grouped textures for platforms other than PLA_PC. Such a
    // texture is registered, but the base step is skipped as there is no content.
    if (tx_aubContent.Count() == 0) return;
  }
  CBaseTexture::mdPostRead();
}

void CStaticTexture::mdPreChange(void) {
  // This must come before the change, while tx_idAtlasGroup still holds the group it was
  // registered with; mdPostChange registers it again under the value it has then.
  if (HasAtlasGroup()) texUnregisterAtlasTexture(this);
}

void CStaticTexture::mdPostChange(CMetaPointer mpMember, CMetaPointer mpChanged) {
  CBaseTexture::mdPostChange(mpMember, mpChanged);
  if (HasAtlasGroup()) texRegisterAtlasTexture(this);
}

void CStaticTexture::mdPostCopy(void) {
  if (HasAtlasGroup()) texRegisterAtlasTexture(this);
}

// ---- Made textures

static CStaticTexture *NewStaticTexture(void) { return new (mdTypeOf<CStaticTexture>()) CStaticTexture; }

// The test for above 0 is needed because 0 would pass the bit test. 32 & 31 is 0, so 32 passes; 48
// & 47 is 32, so 48 fails.
static BOOL IsPowerOfTwoSide(PIX pix) { return pix > 0 && (pix & (pix - 1)) == 0; }

CStaticTexture *texCreateDefaultTexture(void) {
  // Black lines on row and column 0 and 16 around four coloured squares.
  static const COLOR acolSquares[2][2] = {{0xFF00FF00, 0xFF00FFFF}, {0xFFFF00FF, 0xFFFFFF00}};
  ULONG aulPicture[32 * 32];
  for (INDEX y = 0; y < 32; y++) {
    for (INDEX x = 0; x < 32; x++) {
      const BOOL bLine = (y % 16) == 0 || (x % 16) == 0;
      // Integer division picks the square: x = 17, y = 3 gives acolSquares[0][1], while x = 16
      // falls on a line and is black.
      aulPicture[y * 32 + x] = bLine ? 0xFF000000 : acolSquares[y / 16][x / 16];
    }
  }
  CStaticTexture *ptx = NewStaticTexture();
  ptx->Initialize(32, 32, TXF_RGBA8, TXF_MIPMAPS);
  ptx->SetContent((const UBYTE *)aulPicture, FALSE);
  return ptx;
}

namespace {

// The texture of a picture read from an image file: mips only for sides that
// are powers of two, the pixels dropped once uploaded, and the warning that
// the picture should become a ".tex" file.
CStaticTexture *CreateTextureFromImage(ULONG *pulPixels, PIX pixWidth, PIX pixHeight, TexFormat eFormat,
                                       const char *strKind, CStream &strm) {
  CStaticTexture *ptx = NewStaticTexture();
  const BOOL bMips = IsPowerOfTwoSide(pixWidth) && IsPowerOfTwoSide(pixHeight);
  ptx->Initialize(pixWidth, pixHeight, eFormat, bMips ? (ULONG)TXF_MIPMAPS : 0UL);
  ptx->SetContent((const UBYTE *)pulPixels, FALSE);
  // This function takes over pulPixels from the image reader, so callers must not use or free the
  // block after the call.
  memFree(pulPixels);
  ptx->tx_ulFlags |= TXF_RELEASE;
  if (tex_bAutoUploading) resAddResourceTask(ptx, new (mdTypeOf<CTextureUploadTask>()) CTextureUploadTask);
  if (texImageFileWarnings) {
    conWarning("Texture (%1) was loaded from %2 file. Please create TEX file.\n", strm.GetDescription(), strKind);
  }
  return ptx;
}

}  // namespace

CStaticTexture *texCreateTextureFromTGA(CExceptionContext &ec, CStream &strm) {
  PIX pixWidth = 0, pixHeight = 0;
  BOOL bAlpha = FALSE;
  ULONG *pulPixels = texLoadTGA(ec, strm, pixWidth, pixHeight, bAlpha);
  if (pulPixels == nullptr) return nullptr;
  // The alpha the reader reports picks the format: 4 bits for each of four channels with it, RGB5
  // without it.
  return CreateTextureFromImage(pulPixels, pixWidth, pixHeight, bAlpha ? TXF_RGBA4 : TXF_RGB5, "TGA", strm);
}

CStaticTexture *texCreateTextureFromHDR(CExceptionContext &ec, CStream &strm) {
  PIX pixWidth = 0, pixHeight = 0;
  ULONG *pulPixels = texLoadHDR(ec, strm, pixWidth, pixHeight);
  if (pulPixels == nullptr) return nullptr;
  return CreateTextureFromImage(pulPixels, pixWidth, pixHeight, TXF_RGBE8, "HDR", strm);
}

CStaticTexture *texCreateTextureFromEXR(CExceptionContext &ec, CStream &strm) {
  PIX pixWidth = 0, pixHeight = 0;
  ULONG *pulPixels = texLoadEXR(ec, strm, pixWidth, pixHeight);
  if (pulPixels == nullptr) return nullptr;
  return CreateTextureFromImage(pulPixels, pixWidth, pixHeight, TXF_RGBE8, "EXR", strm);
}

// Each failure returns before a texture is made, so null leaves nothing to clean up. The bytes 11
// 22 33 FF become 33 22 11 FF, which a little-endian machine reads as 0xFF112233.
CStaticTexture *texCreateTextureFromPlatformImage(INDEX iImage) {
  PIX pixWidth = 0, pixHeight = 0;
  if (!pltGetImageSize(iImage, pixWidth, pixHeight) || pixWidth < 1 || pixHeight < 1) return nullptr;
  // Widening before the multiplication keeps the pixel count from overflowing the PIX type.
  const size_t ctPixels = (size_t)pixWidth * pixHeight;
  std::vector<UBYTE> aubRGBA(ctPixels * 4);
  if (!pltGetImageRGBA(iImage, aubRGBA.data(), (SQUAD)aubRGBA.size())) return nullptr;
  // RGBA bytes into 0xAARRGGBB pixels: red and blue exchanged.
  for (size_t i = 0; i < ctPixels; i++) std::swap(aubRGBA[i * 4], aubRGBA[i * 4 + 2]);
  CStaticTexture *ptx = NewStaticTexture();
  ptx->Initialize(pixWidth, pixHeight, TXF_RGB5, TXF_CONSTANT);
  ptx->SetContent(aubRGBA.data(), FALSE);
  return ptx;
}
