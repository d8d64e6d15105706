#pragma once
// A texture whose frames play in a loop over a fixed length of time. All
// frames live in one content block, each becomes its own device texture, and
// the frame shown follows from the global current time, so every user sees
// the same frame without per-texture state being advanced.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/Texture/BaseTexture.h"
#include <vector>

class CAnimTexture : public CBaseTexture {
public:
  INDEX tx_ctFrames = 0;
  FLOAT tx_fLength = 1.0f;               // seconds of one loop
  std::vector<INDEX> tx_ahFrameTextures;  // device texture per frame, 0 = not uploaded

  CAnimTexture() = default;
  CAnimTexture(const CAnimTexture &other);
  ~CAnimTexture() override;

  CDataType *mdGetDataType(void) const override;
  void SetAnimLength(FLOAT fSeconds) override;
  FLOAT GetAnimLength(void) override { return tx_fLength; }
  INDEX GetFrameCount(void) override { return tx_ctFrames; }
  INDEX GetCurrentFrame(void) override;
  FLOAT GetCurrentFrames(INDEX &iFrameA, INDEX &iFrameB) override;
  INDEX GetGfxTexture(void) override;
  FLOAT GetGfxTextures(INDEX &iTextureA, INDEX &iTextureB) override;
  using CBaseTexture::Initialize;
  // The base initialization, then the frame count and a handle array of
  // that many zeros.
  void Initialize(PIX pixWidth, PIX pixHeight, TexFormat tf, ULONG ulFlags, INDEX ctFrames);
  INDEX *GetGfxTextureArray(void) override;
  // Every handle the array holds, whatever the frame count says now.
  void ReleaseGfxTextures(void) override;
  void ClearContent(void) override;
  void AdoptGfxTextures(const INDEX *piHandles, INDEX ctHandles) override;

  // A frame count outside 0..TEX_MAX_FRAMES, or content that does not
  // hold the frames, empties the texture through the wrong-size error
  // before any handle array is sized.
  void mdPostRead(void);

private:
  void FreeFrameTextures(void);
};

// Where a time lies within a loop of fLength seconds, in seconds. The whole
// seconds are taken apart so that times far beyond float precision keep an
// exact phase.
FLOAT texAnimPhase(const Time &tm, FLOAT fLength);
// The frame at a phase and the blend factor towards the next one; the frame
// always lies within 0..ctFrames-1.
INDEX texAnimFrameAt(FLOAT fPhase, FLOAT fLength, INDEX ctFrames, FLOAT &fBlend);
