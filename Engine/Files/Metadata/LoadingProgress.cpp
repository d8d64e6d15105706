/*
 * Computes loading progress from 0 to 1 under the read lock, going from the outermost load record
 * to the innermost and shrinking each record's share to one part of the file that waits for it.
 */
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Sync/Sync.h"

FLOAT mdGetLoadingProgress(void) {
  CSyncLock sl(mdGetCurrentReadLock());
  CStream *pstrmCurrent = mdGetReadState().mrs_pstrmCurrent;
  const INDEX ctDepth = mdGetLoadDepth();
  DOUBLE dSum = 0.0;
  DOUBLE dDivisor = 1.0;
  for (INDEX i = 0; i < ctDepth; i++) {
    const SMetaLoadRecord &mlr = *mdGetLoadRecord(i);
    // A file's own bytes count only once its dependencies are in: until then
    // the reader is still at its dependency section.
    DOUBLE dRead = 0.0;
    if (mlr.mlr_bDependenciesLoaded && mlr.mlr_slStreamSize > 0) {
      const SLONG slPos = (i == ctDepth - 1 && pstrmCurrent != nullptr) ? pstrmCurrent->GetPos()
                                                                         : mlr.mlr_slPosAfterDependencies;
      dRead = (DOUBLE)slPos / (DOUBLE)mlr.mlr_slStreamSize;
    }
    const DOUBLE dParts = (DOUBLE)mlr.mlr_ctDependenciesToLoad + 1.0;
    // With 1 of 3 dependencies finished, the outer file gives 1/4; a nested file without
    // dependencies, half read, adds 0.5/4, making 0.375.
    dSum += ((DOUBLE)mlr.mlr_ctDependenciesFinished + dRead) / dParts / dDivisor;
    dDivisor *= dParts;
  }
  if (dSum < 0.0) return 0.0f;
  if (dSum > 1.0) return 1.0f;
  return (FLOAT)dSum;
}
