#pragma once
// Frame memory: every render command of a frame comes from one arena that is
// reset, not freed, when the frame ends, and the frame's command lists live
// in one set of frame-wide lists emptied once per frame. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CRenCmd;

typedef CStaticStackArray<CRenCmd *> CRenCmdList;

// Blocks of memory handed out front to back. Each allocation is rounded up to
// 16 bytes (commands hold matrices); a block too small for a request gives
// way to a new one of 16 times the request. At the end of a frame that
// needed several blocks they make way for one of their summed size, so the
// arena settles into one block large enough for a whole frame.
class CFrameArena {
public:
  struct SBlock {
    UBYTE *b_pubData = nullptr;
    SLONG b_slSize = 0;
  };
  CStaticStackArray<SBlock> fa_ablBlocks;
  UBYTE *fa_pubNewest = nullptr;    // the newest block's data, null without blocks
  SLONG fa_slNewestSize = 0;        // and its size
  SLONG fa_slUsed = 0;              // bytes used in the newest block
  void *fa_pvLast = nullptr;        // the last allocation; null once freed or reset
  SLONG fa_slLastSize = 0;          // its rounded size

  // The largest request: near 2 GB a size cannot be rounded or grown by 16
  // without overflow.
  static constexpr SLONG fa_slMaxRequest = 0x7FFFFFFF / 16 - 16;

  CFrameArena() { fa_ablBlocks.SetAllocationStep(16); }
  ~CFrameArena() { FreeBlocks(); }
  CFrameArena(const CFrameArena &) = delete;
  CFrameArena &operator=(const CFrameArena &) = delete;

  // Memory for slSize bytes, 16-byte aligned; null only for a size that
  // cannot be represented (negative or near 2 GB). Inline for the request
  // that fits the newest block: every command of a frame comes this way.
  void *Allocate(SLONG slSize) {
    if (slSize > 0 && slSize <= fa_slMaxRequest) {
      const SLONG slRounded = (slSize + 15) & ~15;
      if (fa_slNewestSize - fa_slUsed >= slRounded) {
        void *pv = fa_pubNewest + fa_slUsed;
        fa_slUsed += slRounded;
        fa_pvLast = pv;
        fa_slLastSize = slRounded;
        return pv;
      }
    }
    return AllocateInNewBlock(slSize);
  }
  // Gives back the last allocation; any other pointer trips the code guard
  // and the memory stays used until the reset.
  void Free(void *pv);
  // The end of a frame (see above).
  void Reset(void);
  // TRUE when the address lies within the last allocation.
  BOOL IsInLastAllocation(const void *pv) const;

  INDEX GetBlockCount(void) const { return fa_ablBlocks.Count(); }
  SLONG GetNewestBlockSize(void) const;
  // Returns every block to the heap.
  void FreeBlocks(void);

private:
  // Allocate for what the newest block cannot hold, and for sizes of 0 and
  // those that cannot be represented.
  void *AllocateInNewBlock(SLONG slSize);
  // A new newest block of the size, empty.
  void PushBlock(SLONG slSize);
};

// The frame's lists and memory (one instance, owned by the renderer).
struct SRenderFrame {
  CRenCmdList rf_lrcAll;            // every command constructed this frame, in creation order
  CRenCmdList rf_lrcGlobal;         // run by renRenderScene from last to first
  CRenCmdList rf_lrcShadowBuffers;  // run by renRenderScene first, in order
  // The views' lists, three per view. The first rf_ctPoolLists are this
  // frame's; the others wait, empty but with their room, for later frames,
  // so a frame's lists do not grow again from nothing.
  CStaticStackArray<CRenCmdList> rf_alrcPool;
  INDEX rf_ctPoolLists = 0;
  CFrameArena rf_faArena;

  SRenderFrame() {
    rf_lrcAll.SetAllocationStep(1024);
    rf_alrcPool.SetAllocationStep(16);
  }
};
extern SRenderFrame ren_rfFrame;

// Memory for one command from the frame arena.
void *renAllocFrameMemory(SLONG slSize);
// A new empty list in the frame's pool (one of an earlier frame's, with its
// room, where there is one); its index.
INDEX renNewFrameList(void);
// The pool's list at the index.
CRenCmdList &renGetFrameList(INDEX iList);
// The end of a frame's memory: destroys every command of the frame from the
// last to the first (memory is not freed one by one), empties the frame's
// lists and hands the pool's lists back, and resets the arena.
void renFreeFrameCommands(void);
