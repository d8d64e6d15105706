/*
 * Hands out the memory and lists of a frame's commands and takes them back together. Commands are
 * carved from the arena and lists are named by their index in the pool. renFreeFrameCommands
 * closes the frame in a fixed order: destructors run while the arena still holds the commands, and
 * the arena is reset after that.
 */
#include "Engine/Rendering/RenCmds/Frame/FrameMemory.h"
#include "Engine/Rendering/RenCmds/Commands/RenCmd.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/Memory.h"

SRenderFrame ren_rfFrame;

static SLONG RoundUpTo16(SLONG slSize) { return (slSize + 15) & ~15; }

void CFrameArena::PushBlock(SLONG slSize) {
  SBlock &bl = fa_ablBlocks.Push();
  bl.b_slSize = slSize;
  bl.b_pubData = (UBYTE *)memAllocateRaw((size_t)bl.b_slSize);
  fa_pubNewest = bl.b_pubData;
  fa_slNewestSize = bl.b_slSize;
  fa_slUsed = 0;
}

void *CFrameArena::AllocateInNewBlock(SLONG slSize) {
  if (CODEGUARD_CHECK(slSize < 0 || slSize > fa_slMaxRequest)) return nullptr;
  // A size of 0 counts as 1 byte, so it too takes 16 bytes and gets an address of its own. A
  // request of 100 bytes rounds to 112, and a new block for it has 1792.
  const SLONG slRounded = RoundUpTo16(slSize > 0 ? slSize : 1);
  if (fa_ablBlocks.Count() == 0 || fa_slNewestSize - fa_slUsed < slRounded) PushBlock(slRounded * 16);
  void *pv = fa_pubNewest + fa_slUsed;
  fa_slUsed += slRounded;
  fa_pvLast = pv;
  fa_slLastSize = slRounded;
  return pv;
}

void CFrameArena::Free(void *pv) {
  // Just one step back is possible: after a Free there is no last allocation, so a second Free in
  // a row is refused until something new is allocated.
  if (CODEGUARD_CHECK(pv == nullptr || pv != fa_pvLast)) return;
  fa_slUsed = (SLONG)((const UBYTE *)pv - fa_pubNewest);
  fa_pvLast = nullptr;
  fa_slLastSize = 0;
}

void CFrameArena::Reset(void) {
  fa_pvLast = nullptr;
  fa_slLastSize = 0;
  fa_slUsed = 0;
  // A single block is kept and simply filled again from its start.
  if (fa_ablBlocks.Count() <= 1) return;
  SQUAD sqTotal = 0;
  for (INDEX i = 0; i < fa_ablBlocks.Count(); i++) sqTotal += fa_ablBlocks[i].b_slSize;
  // The old blocks go before the joined one is allocated, so both never exist at once. Blocks of
  // 1792 and 16128 bytes become one of 17920.
  FreeBlocks();
  // A frame that needed more than 2 GB keeps the largest block a size can name.
  if (sqTotal > 0x7FFFFFF0) sqTotal = 0x7FFFFFF0;
  PushBlock((SLONG)sqTotal);
}

BOOL CFrameArena::IsInLastAllocation(const void *pv) const {
  if (fa_pvLast == nullptr) return FALSE;
  const UBYTE *pub = (const UBYTE *)pv, *pubLast = (const UBYTE *)fa_pvLast;
  return pub >= pubLast && pub < pubLast + fa_slLastSize;
}

SLONG CFrameArena::GetNewestBlockSize(void) const {
  const INDEX ct = fa_ablBlocks.Count();
  return ct > 0 ? fa_ablBlocks[ct - 1].b_slSize : 0;
}

void CFrameArena::FreeBlocks(void) {
  for (INDEX i = 0; i < fa_ablBlocks.Count(); i++) memFree(fa_ablBlocks[i].b_pubData);
  fa_ablBlocks.PopAll();
  fa_pubNewest = nullptr;
  fa_slNewestSize = 0;
  fa_slUsed = 0;
  fa_pvLast = nullptr;
  fa_slLastSize = 0;
}

void *renAllocFrameMemory(SLONG slSize) { return ren_rfFrame.rf_faArena.Allocate(slSize); }

INDEX renNewFrameList(void) {
  SRenderFrame &rf = ren_rfFrame;
  if (rf.rf_ctPoolLists == rf.rf_alrcPool.Count()) {
    // A view's main list holds every object in view: it grows in large steps.
    rf.rf_alrcPool.Push().SetAllocationStep(256);
  }
  // A list taken over from an earlier frame is emptied before its index is handed out.
  rf.rf_alrcPool[rf.rf_ctPoolLists].PopAll();
  return rf.rf_ctPoolLists++;
}

CRenCmdList &renGetFrameList(INDEX iList) { return ren_rfFrame.rf_alrcPool[iList]; }

void renFreeFrameCommands(void) {
  SRenderFrame &rf = ren_rfFrame;
  // Last to first: later commands may refer to earlier ones.
  for (INDEX i = rf.rf_lrcAll.Count() - 1; i >= 0; i--) rf.rf_lrcAll[i]->~CRenCmd();
  rf.rf_lrcAll.PopAll();
  rf.rf_lrcGlobal.PopAll();
  rf.rf_lrcShadowBuffers.PopAll();
  rf.rf_faArena.Reset();
  for (INDEX i = 0; i < rf.rf_ctPoolLists; i++) rf.rf_alrcPool[i].PopAll();
  rf.rf_ctPoolLists = 0;
}
