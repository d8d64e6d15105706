/*
 * Keeps the pair of device textures a movie is shown from. SetSize stores the picture size and has
 * Upload make the pair; UploadFrame then switches to the other texture and fills it. Sampling
 * reads whichever one mt_iCurrent selects. Reset and the destructor free the pair through
 * ReleaseGfxTextures.
 */
#include "Engine/Graphics/Movies/MovieTexture.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CMovieTexture::mdGetDataType(void) const { return mdTypeOf<CMovieTexture>(); }

CMovieTexture::~CMovieTexture() { ReleaseGfxTextures(); }

FLOAT CMovieTexture::GetGfxTextures(INDEX &iTextureA, INDEX &iTextureB) {
  // The other half of the pair is the target of the next upload, so it is not handed out as the
  // second texture.
  iTextureA = iTextureB = GetGfxTexture();
  return 0.0f;
}

void CMovieTexture::ReleaseGfxTextures(void) {
  for (INDEX &hTexture : mt_ahTextures) {
    if (hTexture != 0 && gfx_pGfxDevice != nullptr) gfx_pGfxDevice->DeleteTexture(hTexture);
    // The handle is cleared even when no device is left to delete through, so a second call finds
    // nothing to free.
    hTexture = 0;
  }
}

BOOL CMovieTexture::Upload(void) {
  if (mt_pixWidth <= 0 || mt_pixHeight <= 0 || gfx_pGfxDevice == nullptr) return FALSE;
  for (INDEX &hTexture : mt_ahTextures) {
    // Only a missing texture is made, so repeated calls keep the pair; SetSize releases it first
    // when the size changes.
    if (hTexture == 0) hTexture = gfx_pGfxDevice->CreateTexture(mt_pixWidth, mt_pixHeight, 1, FALSE, GFX_YUV);
  }
  return mt_ahTextures[0] != 0 && mt_ahTextures[1] != 0;
}

void CMovieTexture::Reset(void) {
  ReleaseGfxTextures();
  mt_pixWidth = 0;
  mt_pixHeight = 0;
  mt_iCurrent = 0;
  mt_iFrame = -1;
}

void CMovieTexture::SetSize(PIX pixWidth, PIX pixHeight) {
  if (pixWidth != mt_pixWidth || pixHeight != mt_pixHeight) ReleaseGfxTextures();
  mt_pixWidth = pixWidth;
  mt_pixHeight = pixHeight;
  Upload();
}

void CMovieTexture::UploadFrame(const SYV12Planes &yp) {
  mt_iCurrent ^= 1;
  const INDEX hTarget = mt_ahTextures[mt_iCurrent];
  if (hTarget == 0 || gfx_pGfxDevice == nullptr) return;
  // The device texture must be of the picture's size: the planes hold that
  // many pixels, no more.
  PIX pixWidth = 0, pixHeight = 0;
  gfxGetTextureSize(hTarget, pixWidth, pixHeight);
  if (pixWidth != mt_pixWidth || pixHeight != mt_pixHeight) return;
  gfx_pGfxDevice->UploadTexture(hTarget, &yp, GFX_YV12, 0, 0, 0, 0);
  mt_iFrame++;
}

static constexpr SDeclRecord _adrMovieTexture[] = {
  mdStruct<CMovieTexture>("CMovieTexture").Base("CTexture"),
};
MD_DECLARE_BLOCK("Engine", "Graphics/MovieTexture", _adrMovieTexture);
