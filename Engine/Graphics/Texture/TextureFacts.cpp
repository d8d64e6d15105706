/*
 * Walks the live textures under the list lock to find the one whose per-frame handles include a
 * given device handle, and words the quality settings for the same report. The walk checks the
 * type before it casts, since the handle comparison needs a CBaseTexture.
 */
#include "Engine/Graphics/Texture/TextureFacts.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Graphics/Texture/BaseTexture.h"
#include "Engine/Graphics/Texture/TextureUpload.h"
#include "Engine/Reflection/Types/TypeRelations.h"

namespace {

BOOL HoldsGfxTexture(CBaseTexture &tx, INDEX iGfxTexture) {
  const INDEX *piHandles = tx.GetGfxTextureArray();
  if (piHandles == nullptr) return FALSE;
  const INDEX ctFrames = tx.GetFrameCount();
  for (INDEX iFrame = 0; iFrame < ctFrames; iFrame++) {
    if (piHandles[iFrame] == iGfxTexture) return TRUE;
  }
  return FALSE;
}

}  // namespace

CTexture *texFindTextureOfGfxTexture(INDEX iGfxTexture) {
  // Zero is refused first, or it would match a frame slot that holds 0.
  if (iGfxTexture == 0) return nullptr;
  CSyncLock sl(texGetTextureListLock());
  const INDEX ctTextures = texGetLiveTextureCount();
  for (INDEX i = 0; i < ctTextures; i++) {
    CTexture *ptx = texGetLiveTexture(i);
    if (ptx == nullptr || !mdIsDerivedFrom(ptx->mdGetDataType(), mdTypeOf<CBaseTexture>())) continue;
    if (!ptx->IsInFile() && !ptx->IsExposed()) continue;
    // The texture is returned after the lock ends, so the pointer alone does not keep it alive.
    if (HoldsGfxTexture(*static_cast<CBaseTexture *>(ptx), iGfxTexture)) return ptx;
  }
  return nullptr;
}

void texDescribeQuality(BOOL bLowQuality, CString &strQuality, CString &strHDR) {
  if (bLowQuality) {
    strQuality = "Compressed";
    strHDR = "32-bit HDR";
    return;
  }
  strQuality = "Default";
  strHDR = tex_bHighQualityRGBE ? "64-bit HDR" : "32-bit HDR";
}
