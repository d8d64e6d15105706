/*
 * Keeps a bit count and the 32-bit words behind it in step. SetCount sizes the words and clears
 * the spare bits of the last one; SetAll and CountSet work on whole words and depend on that.
 */
#include "Engine/Base/Containers/BitArray.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <bit>

// Rounds up to whole words: 0 bits take 0 words, 32 take 1 and 33 take 2.
static INDEX WordsFor(INDEX ctBits) { return (ctBits + 31) / 32; }

void CBitArray::SetCount(INDEX ctBits) {
  if (ctBits < 0) ctBits = 0;
  const INDEX ctWords = WordsFor(ctBits);
  while (ba_aulBits.Count() > ctWords) ba_aulBits.Pop();
  while (ba_aulBits.Count() < ctWords) ba_aulBits.Push(0UL);
  // The bits past the count in the last word are kept clear, so growing
  // again gives cleared bits.
  if (ctBits % 32 != 0) ba_aulBits[ctWords - 1] &= (1UL << (ctBits % 32)) - 1UL;
  ba_ctUsedBits = ctBits;
}

BOOL CBitArray::IsInside(INDEX iBit) const {
  return iBit >= 0 && iBit < ba_ctUsedBits && iBit / 32 < ba_aulBits.Count();
}

BOOL CBitArray::IsSet(INDEX iBit) const {
  if (!IsInside(iBit)) return FALSE;
  return (ba_aulBits[iBit / 32] >> (iBit % 32)) & 1UL;
}

void CBitArray::Set(INDEX iBit, BOOL bOn) {
  if (CODEGUARD_CHECK(!IsInside(iBit))) return;
  const ULONG ulMask = 1UL << (iBit % 32);
  if (bOn) {
    ba_aulBits[iBit / 32] |= ulMask;
  } else {
    ba_aulBits[iBit / 32] &= ~ulMask;
  }
}

void CBitArray::SetAll(BOOL bOn) {
  for (INDEX i = 0; i < ba_aulBits.Count(); i++) ba_aulBits[i] = bOn ? 0xFFFFFFFFUL : 0UL;
  // The fill also set the spare bits past the count. SetCount with the same count masks them off
  // again, otherwise CountSet would include them.
  SetCount(ba_ctUsedBits);
}

INDEX CBitArray::CountSet(void) const {
  INDEX ct = 0;
  for (INDEX i = 0; i < ba_aulBits.Count(); i++) ct += std::popcount((ULONG)ba_aulBits[i]);
  return ct;
}

void CBitArray::Clear(void) {
  ba_aulBits.Clear();
  ba_ctUsedBits = 0;
}
