// The moving brush over the network: the server sends its path time (as
// the float's bits), its movement and teleport counters and its state; a
// client follows the server's starts and stops, snaps where a time is far
// off and melts small errors away step by step.

#include "Game/WorldObjects/MovingBrushes/MovingBrushEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/GlobalParams/GlobalParamsRecords.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Model/ModelComponent.h"
#include "Engine/Physics/Bodies/Body.h"
#include <cmath>
#include <cstring>

namespace {

FLOAT MbrFloatOfBits(ULONG ul) {
  FLOAT f;
  memcpy(&f, &ul, sizeof(f));
  return f;
}

ULONG MbrBitsOfFloat(FLOAT f) {
  ULONG ul;
  memcpy(&ul, &f, sizeof(ul));
  return ul;
}

}  // namespace

void CVQ1MovingBrushEntity::PrepareNetSync(void) {
  en_fNetCurrentPathDuration = en_fCurrentPathDuration;
  en_ulNetCurrentPathDuration = MbrBitsOfFloat(en_fCurrentPathDuration);
  en_ubNetMovementStateChangeCounter = en_ubMovementStateChangeCounter;
  en_bNetMoving = en_bMoving;
  en_ubNetTeleportMovingBrushCounter = en_ubTeleportMovingBrushCounter;
  SBaseEntity::PrepareNetSync();
}

void CVQ1MovingBrushEntity::ApplyReceivedState(INDEX iArgument) {
  SBaseEntity::ApplyReceivedState(iArgument);
  // A banking time that is no number would spin the body for ever.
  if (!std::isfinite(en_fBankingRotationTime)) en_fBankingRotationTime = 0.0f;
  const FLOAT fNet = MbrFloatOfBits(en_ulNetCurrentPathDuration);
  // A path time that is no number says nothing this time.
  if (!std::isfinite(fNet)) return;
  en_fNetCurrentPathDuration = mbrWrapPathTime(this, fNet);

  if (en_bDestroyed) {
    if (en_pecoModel != nullptr && !en_pecoModel->IsHidden()) {
      // Destroy does nothing to what already says it is destroyed.
      en_bDestroyed = FALSE;
      Destroy(1);
      en_bDestroyed = TRUE;
    }
    en_pbo = nullptr;
  } else if (en_ubMovementStateChangeCounter != en_ubNetMovementStateChangeCounter) {
    if (en_bNetMoving) {
      en_fStopMovingPathDuration = -1.0f;
      if (!en_bMoving) {
        StartMoving();
        en_ubMovementStateChangeCounter = en_ubNetMovementStateChangeCounter;
      }
    } else if (en_ubTeleportMovingBrushCounter != en_ubNetTeleportMovingBrushCounter) {
      en_fCurrentPathDuration = en_fNetCurrentPathDuration;
      SetPathPosition(en_fCurrentPathDuration);
      en_ubTeleportMovingBrushCounter = en_ubNetTeleportMovingBrushCounter;
      en_ubMovementStateChangeCounter = en_ubNetMovementStateChangeCounter;
    } else if (en_bMoving) {
      if (mbrIsAhead(this, en_fCurrentPathDuration, en_fNetCurrentPathDuration)) {
        en_fStopMovingPathDuration = en_fNetCurrentPathDuration;
      } else {
        en_fStopMovingPathDuration = -1.0f;
        StopMoving();
      }
      en_ubMovementStateChangeCounter = en_ubNetMovementStateChangeCounter;
    } else if (en_fCurrentPathDuration != en_fNetCurrentPathDuration) {
      en_fCurrentPathDuration = en_fNetCurrentPathDuration;
      SetPathPosition(en_fCurrentPathDuration);
      en_ubTeleportMovingBrushCounter = en_ubNetTeleportMovingBrushCounter;
      en_ubMovementStateChangeCounter = en_ubNetMovementStateChangeCounter;
    }
  }
  if (!en_bMoving && !en_bNetMoving && en_fCurrentPathDuration != en_fNetCurrentPathDuration) {
    en_fCurrentPathDuration = en_fNetCurrentPathDuration;
    SetPathPosition(en_fCurrentPathDuration);
    en_ubTeleportMovingBrushCounter = en_ubNetTeleportMovingBrushCounter;
  }
  FLOAT fOwn = en_fCurrentPathDuration;
  FLOAT fServer = en_fNetCurrentPathDuration;
  mbrNormalizePair(this, fOwn, fServer);
  en_fPredictedPathDurationError = fOwn - fServer;

  if (en_bRotating) {
    ApplyBanking();
  } else if (CBody *pbo = GetBody()) {
    pbo->SetAngularVelocity(Vector3f(0, 0, 0));
  }
  if (en_bHidden) {
    Hide();
  } else {
    Show();
  }
}

BOOL CVQ1MovingBrushEntity::CorrectClientPathTime(void) {
  static const CJorrNetworkParams snpDefault;
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  const CJorrNetworkParams &snp = pggp != nullptr ? pggp->ggp_snpNetworkParams : snpDefault;
  FLOAT &fError = en_fPredictedPathDurationError;
  const FLOAT fAbs = std::fabs(fError);
  if (!std::isfinite(fError) || !(fAbs >= snp.snp_fIgnoredAnimOffsetError)) {
    fError = 0.0f;
    return FALSE;
  }
  FLOAT fFactor = 1.0f;
  if (fAbs < snp.snp_fTeleportedAnimOffsetError) {
    fFactor = 1.0f - std::exp(-prjGetTimeStep() * snp.snp_fAnimOffsetErrorMeltingFactor);
    // Broken parameters correct at once rather than never.
    if (!std::isfinite(fFactor)) fFactor = 1.0f;
  }
  const FLOAT fCorrection = -fFactor * fError;
  en_fCurrentPathDuration += fCorrection;
  fError += fCorrection;
  return fFactor == 1.0f;
}
