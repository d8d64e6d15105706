/*
 * Lays squares out on a quadtree by working through a queue sorted by size class, smallest first.
 * Each pass places the squares of one class in Z order and stands a group node of the next class
 * for every four slots, until one entry is left. The places are written straight into the caller's
 * squares.
 */
#include "Engine/Graphics/Texture/ModelGroups/SquarePacking.h"
#include "Engine/Graphics/Texture/ModelGroups/ModelGroupCache.h"
#include <algorithm>
#include <deque>

namespace {

// A work entry: one of the caller's squares, or a group node standing for
// four slots of the level below.
struct SPackEntry {
  CTextureSpreadInfo *pe_ptsi;  // null for a group node
  PIX pe_pixClass;
};

PIX PackingClass(PIX pixClass) {
  // Starting at 1 turns zero and negative classes into 1; 5 becomes 8, and 9000 stops at 8192.
  PIX pix = 1;
  while (pix < pixClass && pix < TEX_MAX_SQUARE_SIZE) pix *= 2;
  return pix;
}

// Bits 0, 2, 4 ... of the slot make x; bits 1, 3, 5 ... make y.
void ZOrderCell(INDEX iSlot, SLONG &x, SLONG &y) {
  x = y = 0;
  for (INDEX iBit = 0; iBit < 16; iBit++) {
    x |= (SLONG)((iSlot >> (2 * iBit)) & 1) << iBit;
    y |= (SLONG)((iSlot >> (2 * iBit + 1)) & 1) << iBit;
  }
}

}  // namespace

Vector2l texPackSquares(CDynamicContainer<CTextureSpreadInfo, true> &atsi) {
  std::deque<SPackEntry> aeWork;
  for (INDEX i = 0; i < atsi.Count(); i++) {
    if (atsi[i] != nullptr) aeWork.push_back(SPackEntry{atsi[i], PackingClass(atsi[i]->tsi_pixSizeClass)});
  }
  if (aeWork.empty()) return Vector2l(0, 0);
  std::stable_sort(aeWork.begin(), aeWork.end(),
                   [](const SPackEntry &a, const SPackEntry &b) { return a.pe_pixClass < b.pe_pixClass; });

  const SPackEntry &peFirst = aeWork.front();
  const PIX pixFirst = std::clamp<PIX>(peFirst.pe_ptsi->tsi_pixSize, 1, peFirst.pe_pixClass);
  peFirst.pe_ptsi->tsi_boxPlace = Box2l(0, 0, pixFirst, pixFirst);
  Vector2l vSize(pixFirst, pixFirst);

  // A lone square skips this loop and keeps a box of its own size; otherwise the first square is
  // placed again, as a full slot.
  while (aeWork.size() > 1) {
    const PIX b = aeWork.front().pe_pixClass;
    INDEX iSlot = 0;
    while (!aeWork.empty() && aeWork.front().pe_pixClass == b) {
      const auto itBigger = std::find_if(aeWork.begin(), aeWork.end(),
                                         [b](const SPackEntry &pe) { return pe.pe_pixClass >= 2 * b; });
      // Nodes go ahead of the real squares of class 2 * b, so they take the very slots their
      // members already cover. Classes 4, 4, 8 land at (0, 0), (4, 0), (8, 0), 16 x 8 in all. The
      // node also keeps the queue from running empty in the loop below.
      aeWork.insert(itBigger, SPackEntry{nullptr, 2 * b});
      for (INDEX iTaken = 0; iTaken < 4 && aeWork.front().pe_pixClass == b; iTaken++, iSlot++) {
        const SPackEntry pe = aeWork.front();
        aeWork.pop_front();
        if (pe.pe_ptsi == nullptr) continue;
        SLONG x, y;
        ZOrderCell(iSlot, x, y);
        pe.pe_ptsi->tsi_boxPlace = Box2l(x * b, y * b, (x + 1) * b, (y + 1) * b);
        vSize.x = std::max(vSize.x, (x + 1) * b);
        vSize.y = std::max(vSize.y, (y + 1) * b);
      }
    }
  }
  return vSize;
}
