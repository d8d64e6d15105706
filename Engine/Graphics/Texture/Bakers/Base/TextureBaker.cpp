/*
 * Supplies what bakers share: pixel counts of a target, cloning and deleting, flat fills and the
 * scratch image a composing baker hands to a child.
 */
#include "Engine/Graphics/Texture/Bakers/Base/TextureBaker.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/Memory.h"
#include <cstring>
#include <algorithm>

SQUAD SBakeTarget::CountImagePixels(void) const {
  if (bt_pixWidth < 1 || bt_pixHeight < 1) return 0;
  // Widened before multiplying: 65536 x 65536 is 4294967296, too large for 32 bits.
  return (SQUAD)bt_pixWidth * bt_pixHeight;
}

SQUAD SBakeTarget::CountAllPixels(void) const {
  if (bt_ctDepth < 1 || bt_ctFaces < 1) return 0;
  return CountImagePixels() * bt_ctDepth * bt_ctFaces;
}

CTextureBaker *texCloneBaker(const CTextureBaker *ptb) { return ptb != nullptr ? ptb->Clone() : nullptr; }

void texDeleteBaker(CTextureBaker *&ptb) {
  CTextureBaker *ptbOld = ptb;
  // Cleared before the delete, so code reached from the destructor finds null here and not a
  // half-destroyed baker.
  ptb = nullptr;
  if (ptbOld != nullptr) obDeleteObject(ptbOld);
}

void texFillPixels(ULONG *pulPixels, SQUAD ctPixels, COLOR col) {
  if (pulPixels == nullptr || ctPixels <= 0) return;
  std::fill(pulPixels, pulPixels + ctPixels, (ULONG)col);
}

CBakeScratch::CBakeScratch(const SBakeTarget &bt, CTextureBaker *ptb) : bs_bt(bt) {
  // Every slice and face: a child may fill them all.
  const SQUAD ctPixels = bt.CountAllPixels();
  // The copied record still points at the caller's pixels. Without this, the early return below
  // would leave the destructor to free them.
  bs_bt.bt_pulPixels = nullptr;
  if (ptb == nullptr || ctPixels <= 0) return;
  bs_bt.bt_pulPixels = (ULONG *)memAllocateRaw((size_t)ctPixels * sizeof(ULONG));
  // A child that covers only part of the image leaves the rest defined.
  memset(bs_bt.bt_pulPixels, 0, (size_t)ctPixels * sizeof(ULONG));
  ptb->Bake(bs_bt);
}

CBakeScratch::~CBakeScratch() {
  if (bs_bt.bt_pulPixels != nullptr) memFree(bs_bt.bt_pulPixels);
}
