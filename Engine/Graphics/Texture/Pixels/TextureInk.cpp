// Which texels of a small texture hold ink: noted at the upload, while the
// content is still there, so that drawing can leave out quads whose texels
// are all clear (a frame's empty centre), which change no pixel.

#include "Engine/Graphics/Texture/BaseTexture.h"
#include <algorithm>

// Larger textures are pictures, not frames: they are not noted.
#define TEX_INK_MAX_SIDE 64

void CBaseTexture::NoteUploadedInk(BOOL bWholeAndPlain) {
  tx_aulInk.clear();
  const PIX pixW = tx_pixWidth, pixH = tx_pixHeight;
  if (!bWholeAndPlain || tx_eFormat != TXF_RGBA8 || GetFaceCount() != 1 || GetFrameCount() != 1) return;
  if (pixW < 1 || pixH < 1 || pixW > TEX_INK_MAX_SIDE || pixH > TEX_INK_MAX_SIDE) return;
  // The pixel block of the content, made for the while when there was none.
  const BOOL bHadPixels = tx_pubPixels != nullptr;
  const ULONG *pul = (const ULONG *)LockPixels(TEX_LOCK_READ);
  if (pul != nullptr) {
    const INDEX ctWords = (pixW + 31) / 32;
    std::vector<ULONG> aul((size_t)(ctWords * pixH), 0);
    for (PIX y = 0; y < pixH; y++) {
      for (PIX x = 0; x < pixW; x++) {
        if ((pul[(size_t)(y * pixW + x)] >> 24) != 0) aul[(size_t)(y * ctWords + x / 32)] |= 1UL << (x % 32);
      }
    }
    tx_aulInk.swap(aul);
  }
  if (!bHadPixels) FreePixels();
}

// Whether the noted ink fits the texture as it is now and is read in place
// (not through an atlas page).
static BOOL TexInkIsNoted(CBaseTexture &tx) {
  const PIX pixW = tx.tx_pixWidth, pixH = tx.tx_pixHeight;
  return !tx.tx_aulInk.empty() && pixW > 0 && pixH > 0 &&
         tx.tx_aulInk.size() == (size_t)(((pixW + 31) / 32) * pixH) && !tx.HasUVMapping();
}

static BOOL TexHasInkAt(const CBaseTexture &tx, PIX x, PIX y) {
  const INDEX ctWords = (tx.tx_pixWidth + 31) / 32;
  return (tx.tx_aulInk[(size_t)(y * ctWords + x / 32)] & (1UL << (x % 32))) != 0;
}

BOOL CBaseTexture::GetInkBox(Box2l &boxInk) {
  if (!TexInkIsNoted(*this)) return FALSE;
  boxInk = Box2l(tx_pixWidth, tx_pixHeight, 0, 0);
  for (PIX y = 0; y < tx_pixHeight; y++) {
    for (PIX x = 0; x < tx_pixWidth; x++) {
      if (!TexHasInkAt(*this, x, y)) continue;
      boxInk = Box2l(std::min(boxInk.x0, x), std::min(boxInk.y0, y), std::max(boxInk.x1, x + 1),
                     std::max(boxInk.y1, y + 1));
    }
  }
  if (boxInk.x1 <= boxInk.x0) boxInk = Box2l(0, 0, 0, 0);
  return TRUE;
}

BOOL CBaseTexture::IsClearIn(const Box2l &boxTexels) {
  const PIX pixW = tx_pixWidth, pixH = tx_pixHeight;
  if (!TexInkIsNoted(*this)) return FALSE;
  if (boxTexels.x0 < 0 || boxTexels.y0 < 0 || boxTexels.x1 > pixW || boxTexels.y1 > pixH) return FALSE;
  for (SLONG y = boxTexels.y0; y < boxTexels.y1; y++) {
    for (SLONG x = boxTexels.x0; x < boxTexels.x1; x++) {
      if (TexHasInkAt(*this, x, y)) return FALSE;
    }
  }
  return TRUE;
}
