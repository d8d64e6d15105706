/*
 * Plays a texture's frames in a loop driven by the global current time. The time is reduced to a
 * phase within the loop, the phase to a frame number and a blend factor, and the frame number
 * picks a device texture from the handle array. Handles are created on demand: a 0 in the array
 * for the current frame starts an upload. The array must match the frame count, so access goes
 * through GetGfxTextureArray, which sizes it again when the two differ. Content read from a file
 * is checked before the base class works on it.
 */
#include "Engine/Graphics/Texture/Kinds/AnimTexture.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

// The handles are not copied: two textures holding the same ones would both delete them.
CAnimTexture::CAnimTexture(const CAnimTexture &other)
  : CBaseTexture(other), tx_ctFrames(other.tx_ctFrames), tx_fLength(other.tx_fLength) {}

CAnimTexture::~CAnimTexture() { FreeFrameTextures(); }

CDataType *CAnimTexture::mdGetDataType(void) const { return mdTypeOf<CAnimTexture>(); }

// The lower limit keeps a length of 0 or less out of the remainders and the division in the phase
// code.
void CAnimTexture::SetAnimLength(FLOAT fSeconds) { tx_fLength = std::max(fSeconds, 0.001f); }

// ---- Phase and frames

FLOAT texAnimPhase(const Time &tm, FLOAT fLength) {
  // The upper 32 bits of the time are whole seconds, the lower ones a fraction. The seconds are
  // split at 65536 and reduced part by part: 65538.5 s in a loop of 5 s leaves 1 from 65536, 2
  // from 2 and 0.5 from the fraction, so the phase is 3.5.
  const DOUBLE dLength = fLength;
  const SLONG slSeconds = (SLONG)(tm.value >> 32);
  const DOUBLE dHigh = (DOUBLE)(SLONG)((ULONG)slSeconds & 0xFFFF0000UL);
  const DOUBLE dLow = (DOUBLE)((ULONG)slSeconds & 0xFFFFUL);
  const FLOAT fFraction = (FLOAT)((DOUBLE)((ULONG)tm.value >> 1) / 2147483648.0);
  const FLOAT fH = (FLOAT)std::fmod(dHigh, dLength);
  const FLOAT fW = (FLOAT)std::fmod(dLow, dLength);
  const FLOAT fF = (FLOAT)std::fmod((DOUBLE)fFraction, dLength);
  const FLOAT fSum = (FLOAT)((DOUBLE)fF + ((DOUBLE)fW + (DOUBLE)fH));
  // The sum of three remainders can exceed one loop, so it is reduced once more.
  FLOAT fPhase = (FLOAT)std::fmod((DOUBLE)fSum, dLength);
  // Times before 0 loop the same way.
  if (fPhase < 0.0f) fPhase += fLength;
  return fPhase;
}

INDEX texAnimFrameAt(FLOAT fPhase, FLOAT fLength, INDEX ctFrames, FLOAT &fBlend) {
  fBlend = 0.0f;
  if (ctFrames < 1 || !(fLength > 0.0f)) return 0;
  // A phase of 1.25 s in a loop of 2 s with 4 frames gives 2.5: frame 2, blended halfway towards
  // frame 3.
  const FLOAT fX = fPhase / fLength * (FLOAT)ctFrames;
  const INDEX iFrame = (INDEX)fX;
  fBlend = fX - (FLOAT)iFrame;
  // Rounding at the very end of a loop must not name a frame past the last.
  return std::clamp<INDEX>(iFrame, 0, ctFrames - 1);
}

INDEX CAnimTexture::GetCurrentFrame(void) {
  FLOAT fBlend;
  return texAnimFrameAt(texAnimPhase(tim_tmCurrentTime, tx_fLength), tx_fLength, tx_ctFrames, fBlend);
}

FLOAT CAnimTexture::GetCurrentFrames(INDEX &iFrameA, INDEX &iFrameB) {
  FLOAT fBlend;
  iFrameA = texAnimFrameAt(texAnimPhase(tim_tmCurrentTime, tx_fLength), tx_fLength, tx_ctFrames, fBlend);
  // The last frame blends into frame 0, which closes the loop. The test avoids a remainder by 0
  // when there are no frames.
  iFrameB = tx_ctFrames > 0 ? (iFrameA + 1) % tx_ctFrames : 0;
  return fBlend;
}

// ---- Device textures

INDEX *CAnimTexture::GetGfxTextureArray(void) {
  if (tx_ctFrames <= 0 || tx_ctFrames > TEX_MAX_FRAMES) return nullptr;
  if ((INDEX)tx_ahFrameTextures.size() != tx_ctFrames) {
    // Handles of another count are released, never dropped.
    ReleaseGfxTextures();
    tx_ahFrameTextures.assign((size_t)tx_ctFrames, 0);
  }
  return tx_ahFrameTextures.data();
}

void CAnimTexture::ReleaseGfxTextures(void) {
  // Acquired handles belong to someone else: they are forgotten below but not deleted.
  const BOOL bOwned = !(tx_ulFlags & TXF_ACQUIRED);
  for (INDEX &iTexture : tx_ahFrameTextures) {
    if (iTexture != 0 && bOwned && gfx_pGfxDevice != nullptr) gfx_pGfxDevice->DeleteTexture(iTexture);
    iTexture = 0;
  }
}

INDEX CAnimTexture::GetGfxTexture(void) {
  const INDEX iFrame = GetCurrentFrame();
  // A null array also covers a frame count of 0, for which the frame number is 0 too; past this
  // test the index lies within the array.
  if (GetGfxTextureArray() == nullptr) return 0;
  if (tx_ahFrameTextures[iFrame] == 0) Upload();
  return tx_ahFrameTextures[iFrame];
}

FLOAT CAnimTexture::GetGfxTextures(INDEX &iTextureA, INDEX &iTextureB) {
  iTextureA = iTextureB = 0;
  INDEX iFrameA, iFrameB;
  const FLOAT fBlend = GetCurrentFrames(iFrameA, iFrameB);
  if (GetGfxTextureArray() == nullptr) return 0.0f;
  if (tx_ahFrameTextures[iFrameA] == 0) Upload();
  iTextureA = tx_ahFrameTextures[iFrameA];
  iTextureB = tx_ahFrameTextures[iFrameB];
  return fBlend;
}

void CAnimTexture::FreeFrameTextures(void) {
  ReleaseGfxTextures();
  // Swapping with an empty vector gives the memory back, which clear() need not do.
  std::vector<INDEX>().swap(tx_ahFrameTextures);
}

// ---- Content

void CAnimTexture::Initialize(PIX pixWidth, PIX pixHeight, TexFormat tf, ULONG ulFlags, INDEX ctFrames) {
  CBaseTexture::Initialize(pixWidth, pixHeight, tf, ulFlags);
  tx_ctFrames = std::clamp<INDEX>(ctFrames, 0, TEX_MAX_FRAMES);
  tx_ahFrameTextures.assign((size_t)tx_ctFrames, 0);
}

void CAnimTexture::ClearContent(void) {
  // Handles go first, while the flag that tells whether they are owned is still untouched by the
  // base class.
  FreeFrameTextures();
  CBaseTexture::ClearContent();
}

void CAnimTexture::AdoptGfxTextures(const INDEX *piHandles, INDEX ctHandles) {
  CBaseTexture::AdoptGfxTextures(piHandles, ctHandles);
  if (piHandles == nullptr || ctHandles < 1 || ctHandles > TEX_MAX_FRAMES) return;
  // The count grows to take the handles but does not shrink; frames beyond them keep the entries
  // they have.
  if (tx_ctFrames < ctHandles) tx_ctFrames = ctHandles;
  if (GetGfxTextureArray() == nullptr) return;
  std::copy(piHandles, piHandles + ctHandles, tx_ahFrameTextures.begin());
}

void CAnimTexture::mdPostRead(void) {
  FreeFrameTextures();
  // Split content is measured differently, so the flag is passed to the size check.
  const BOOL bSplit = (tx_ulFlags & TXF_SPLIT) != 0;
  BOOL bFits = TRUE;
  if (tx_ctFrames < 0 || tx_ctFrames > TEX_MAX_FRAMES) {
    // The expected size of such a count is refused, so this always reports.
    bFits = ValidateContentSize(tx_aubContent.Count(), FALSE, bSplit);
  } else if (tx_aubContent.Count() > 0 && tx_iReadVersion >= 11) {
    // Old content holds level 0 only; its conversion checks the frames.
    bFits = (tx_ulFlags & TXF_PACKED) ? MakeContentUsable() != nullptr
                                       : ValidateContentSize(tx_aubContent.Count(), FALSE, bSplit);
  }
  if (!bFits) {
    DropBadContent();
    // With no frames the handle array is refused and the texture getters return 0.
    tx_ctFrames = 0;
    return;
  }
  CBaseTexture::mdPostRead();
}

namespace {
constexpr SDeclMember _admAnimTexture[] = {
  MD_MEMBER(CAnimTexture, tx_ctFrames, "INDEX"),
  MD_MEMBER(CAnimTexture, tx_fLength, "FLOAT").Display("Anim length"),
};
constexpr SDeclRecord _adrAnimTexture[] = {
  mdStruct<CAnimTexture>("CAnimTexture").Base("CBaseTexture").Members(_admAnimTexture),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Graphics/AnimTexture", _adrAnimTexture);
