/*
 * Keeps the frame's layers sorted as they are added, so that a reader can walk them from the
 * lowest priority to the highest without sorting.
 */
#include "ProcRender/PostProcessing/PostProcessList.h"

// The frame's list; main thread only.
static CStaticStackArray<CPostProcessingLayer> &FrameLayers(void) {
  // Created on first use and never deleted, so it stays valid while other static objects are
  // destroyed.
  static CStaticStackArray<CPostProcessingLayer> *pappl = new CStaticStackArray<CPostProcessingLayer>;
  return *pappl;
}

void renAddPostProcessParams(FLOAT fWeight, FLOAT fPriority, CPostProcessParams *pppParams) {
  CStaticStackArray<CPostProcessingLayer> &appl = FrameLayers();
  INDEX iAt = appl.Count();
  for (INDEX i = 0; i < appl.Count(); i++) {
    if (appl[i].ppl_fPriority > fPriority) {
      iAt = i;
      break;
    }
  }
  appl.Push();
  // Moves from the end so that no entry is overwritten before it is copied. With priorities 0, 0.5
  // and 0.9, a new 0.5 gets iAt 2 and only 0.9 moves.
  for (INDEX i = appl.Count() - 1; i > iAt; i--) appl[i] = appl[i - 1];
  CPostProcessingLayer &ppl = appl[iAt];
  ppl.ppl_fWeight = fWeight;
  ppl.ppl_fPriority = fPriority;
  ppl.ppl_pppParams = pppParams;
}

const CStaticStackArray<CPostProcessingLayer> &renGetPostProcessLayers(void) { return FrameLayers(); }

void renClearPostProcessParams(void) { FrameLayers().PopAll(); }
