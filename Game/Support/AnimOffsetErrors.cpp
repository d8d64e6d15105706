#include "Game/Support/AnimOffsetErrors.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/GlobalParams/GlobalParamsRecords.h"
#include "Game/Project/Running/ProjectGame.h"
#include <cmath>

FLOAT gmCorrectAnimOffsetError(FLOAT &fError) {
  static const CJorrNetworkParams snpDefault;
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  const CJorrNetworkParams &snp = pggp != nullptr ? pggp->ggp_snpNetworkParams : snpDefault;
  const FLOAT fAbs = std::fabs(fError);
  // A broken error has nothing to say about the time.
  if (!std::isfinite(fError) || !(fAbs >= snp.snp_fIgnoredAnimOffsetError)) {
    fError = 0.0f;
    return 0.0f;
  }
  FLOAT fFactor = 1.0f;
  if (fAbs < snp.snp_fTeleportedAnimOffsetError) {
    fFactor = 1.0f - std::exp(-prjGetTimeStep() * snp.snp_fAnimOffsetErrorMeltingFactor);
    // Broken parameters or steps correct at once rather than never.
    if (!std::isfinite(fFactor)) fFactor = 1.0f;
  }
  const FLOAT fCorrection = -fError * fFactor;
  fError += fCorrection;
  return fCorrection;
}
