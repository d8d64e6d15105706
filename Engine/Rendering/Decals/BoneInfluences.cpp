/*
 * Reduces twelve bone influences to the four strongest and packs them into two 32-bit words, one
 * byte an influence with the strongest in the lowest byte.
 */
#include "Engine/Rendering/Decals/ModelDecals.h"
#include <algorithm>
#include <cmath>

void renPackBoneInfluences(const SLONG aiIndices[12], const FLOAT afWeights[12], ULONG &ulIndices, ULONG &ulWeights) {
  struct SInfluence {
    SLONG i;
    FLOAT w;
  };
  SInfluence ai[12];
  INDEX ct = 0;
  for (INDEX i = 0; i < 12; i++) {
    if (afWeights[i] > 0.0f) ai[ct++] = {aiIndices[i], afWeights[i]};
  }
  // Stable, so equal weights keep their input order and the same input picks the same four.
  std::stable_sort(ai, ai + ct, [](const SInfluence &a, const SInfluence &b) { return a.w > b.w; });
  SInfluence aiTop[4] = {{0, 0.0f}, {0, 0.0f}, {0, 0.0f}, {0, 0.0f}};
  FLOAT fSum = 0.0f;
  for (INDEX i = 0; i < std::min<INDEX>(ct, 4); i++) {
    aiTop[i] = ai[i];
    fSum += ai[i].w;
  }
  INDEX aiBytes[4];
  INDEX iSum = 0;
  for (INDEX i = 0; i < 4; i++) {
    // Divided by the sum of the kept four, which spreads the dropped weight over them: five
    // weights of 0.2 leave four of 0.25, each rounding to 64. They total 256, so the last drops to
    // 63.
    const FLOAT w = fSum > 0.0f ? aiTop[i].w / fSum : 0.0f;
    aiBytes[i] = std::clamp<INDEX>((INDEX)std::lround(w * 255.0f), 0, 255);
    iSum += aiBytes[i];
  }
  // Rounding can miss 255 by a few: take from the weakest, give to the
  // strongest. Without any weight the bytes stay 0 (nothing could be raised).
  while (iSum > 255) {
    for (INDEX i = 3; i >= 0 && iSum > 255; i--) {
      if (aiBytes[i] != 0) aiBytes[i]--, iSum--;
    }
  }
  while (iSum > 0 && iSum < 255) {
    BOOL bRaised = FALSE;
    for (INDEX i = 0; i < 4 && iSum < 255; i++) {
      if (aiBytes[i] != 0 && aiBytes[i] != 255) aiBytes[i]++, iSum++, bRaised = TRUE;
    }
    if (!bRaised) break;
  }
  ulIndices = 0;
  ulWeights = 0;
  for (INDEX i = 0; i < 4; i++) {
    ulIndices |= ((ULONG)aiTop[i].i & 0xFFUL) << (8 * i);
    ulWeights |= (ULONG)aiBytes[i] << (8 * i);
  }
}
