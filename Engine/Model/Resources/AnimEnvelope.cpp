#include "Engine/Model/Resources/AnimEnvelope.h"

void CAnimEnvelope::DeriveKeyFrameInfo(void) {
  ae_ctKeyFrames = GetKeyFrameCount();
  if (ae_ctKeyFrames <= 0) {
    ae_iFirstFrame = 0;
    ae_iLastFrame = 0;
    ae_fOoFrameNum = 1.0f;
    return;
  }
  ae_iFirstFrame = GetKeyFrameNumber(0);
  ae_iLastFrame = GetKeyFrameNumber(ae_ctKeyFrames - 1);
  // Keys out of order give no span; the search then starts from key 0.
  const SQUAD sqSpan = (SQUAD)ae_iLastFrame - (SQUAD)ae_iFirstFrame + 1;
  ae_fOoFrameNum = sqSpan > 0 ? (FLOAT)(1.0 / (DOUBLE)sqSpan) : 0.0f;
}
