#pragma once
// The lerp-to-animation adjuster hides the jump when a new animation takes
// over a model whose placement changed abruptly (a character standing up
// where its body lies): its first evaluation after Start captures the pose
// the model shows, and for the fade-in time afterwards every captured bone
// blends from that pose to the animation's. The root bone's captured
// placement is carried from the old model placement into the new one.
//
//   CLerpToAnimAdjuster *plta = new (mdTypeOf<CLerpToAnimAdjuster>()) CLerpToAnimAdjuster;
//   plta->lta_idRootBone = IDENT("Pelvis");
//   plta->lta_fFadeInTime = 0.5f;
//   plta->lta_qvOld = qvBefore;  plta->lta_qvNew = qvAfter;
//   pmi->AddMotionHandler(plta);
//   plta->Start(pmi);
//   ...                                       // the fade is over:
//   pmi->RemoveMotionHandler(plta);  obDeleteObject(plta);

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Model/Animation/MotionHandler.h"
#include "Engine/Model/Animation/Adjusters/PoseAdjuster.h"

class CDataType;
class CModelInstance;

class CLerpToAnimAdjuster : public CMotionHandler {
public:
  CStaticStackArray<CBonePlacement> lta_abpBonesPlacements;  // the captured pose
  BOOL lta_bFirstEvaluation = TRUE;      // the next evaluation captures
  Time lta_tmStarted = {0};              // when the pose was captured
  IDENT lta_idRootBone;                  // compensated for the placement change
  FLOAT lta_fFadeInTime = 1.0f;          // seconds of blending
  QuatVect lta_qvOld = QuatVect::Identity();  // the model's placement before
  QuatVect lta_qvNew = QuatVect::Identity();  // and after the change

  CLerpToAnimAdjuster() { lta_abpBonesPlacements.SetAllocationStep(16); }
  CDataType *mdGetDataType(void) const override;

  // The next evaluation captures the pose again.
  void Start(CModelInstance *pmi);

  // Captures on the first evaluation (changing nothing), then blends the
  // captured bones toward the animation while the fade runs. Needs position
  // and rotation results for every target; otherwise changes nothing.
  BOOL AdjustQuery(CEvaluationQuery &eq) override;

private:
  void Capture(const CEvaluationQuery &eq);
  // How far the fade has come: 0 at the capture, 1 at its end.
  FLOAT FadeFactor(void) const;
};
