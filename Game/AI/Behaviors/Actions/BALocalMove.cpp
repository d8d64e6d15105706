/*
 * Starts a short move of the puppet's own and describes it in text. Execute passes the whole
 * action to the local-move behaviour by pointer, so the settings are not copied field by field
 * here. GetMoveDescription builds the one summary that both display texts wrap, and mdPostRead
 * brings enumeration values back into range.
 */
#include "Game/AI/Behaviors/Actions/BALocalMove.h"
#include "Game/AI/Behaviors/Actions/ActionSupport.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/GenericBehaviors/GenericBehaviorKinds.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"

CDataType *CBALocalMove::mdGetDataType(void) const { return mdTypeOf<CBALocalMove>(); }

INDEX CBALocalMove::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CBrainEntity *pbr = aiActionBrain(penBrain);
  // A mover set for any other reason refuses the move, and no properties are created in that case.
  if (pbr == nullptr || pbr->en_mrMoverReason != MR_AREA) return 0;
  CGBALocalMoveBehaviorProperties *pep = new (mdTypeOf<CGBALocalMoveBehaviorProperties>())
    CGBALocalMoveBehaviorProperties;
  pep->ep_henBrain = pbr;
  pep->ep_pbaLocalMove = this;
  return aiStartGenericBehavior(pbr, pep, FALSE, FALSE);
}

// Time, angle and forward ratio are always shown, the rest only when set. An up ratio of 0.5 with
// look ahead on adds ", up: 0.5, look ahead" to them.
CString CBALocalMove::GetMoveDescription(void) {
  CString str = CString("tm: ") + aiNumberText(balm_fAutoOffTime) + ", ang: " + aiNumberText(balm_fHeading) +
                ", fwd: " + aiNumberText(balm_fFwdVelocityRatio);
  if (balm_fUpVelocityRatio != 0.0f) str += CString(", up: ") + aiNumberText(balm_fUpVelocityRatio);
  // Tests the pose value and not balm_bForcePose, so a pose can appear in the text without being
  // forced.
  if (balm_mapPose != 0) str += CString(", pose: ") + mdGetEnumValueName(IDENT("MovingAnimationPose"), balm_mapPose);
  if (balm_bLookAhead) str += ", look ahead";
  if (balm_bDisableStrafing) str += ", no strafing";
  return str;
}

CString CBALocalMove::GetNameText(void) { return CString("Local move (") + GetMoveDescription() + ")"; }

CString CBALocalMove::GetTypeDisplayName(void) {
  return CBehaviorAction::GetTypeDisplayName() + " (local move: " + GetMoveDescription() + ")";
}

void CBALocalMove::mdPostRead(void) {
  // Both range tests rest on the order of the enumerations. A value added past MAP_RIDDEN or
  // MAR_READY would be reset unless the bound moves with it.
  if (balm_mapPose < MAP_ANY || balm_mapPose > MAP_RIDDEN) balm_mapPose = MAP_STAND;
  if (balm_marReadiness < MAR_ANY || balm_marReadiness > MAR_READY) balm_marReadiness = MAR_NOT_READY;
}

namespace {
// Enumeration members carry the enumeration's name as their type, the same name GetMoveDescription
// uses to look up the pose text.
constexpr SDeclMember _admLocalMove[] = {
  MD_MEMBER(CBALocalMove, balm_fHeading, "FLOAT").Display("Moving angle"),
  MD_MEMBER(CBALocalMove, balm_fFwdVelocityRatio, "FLOAT").Display("Forward velocity ratio"),
  MD_MEMBER(CBALocalMove, balm_fUpVelocityRatio, "FLOAT").Display("Up velocity ratio"),
  MD_MEMBER(CBALocalMove, balm_fVelocityRatioClamp, "FLOAT").Display("Velocity ratio clamp"),
  MD_MEMBER(CBALocalMove, balm_bForcePose, "BOOL").Display("Force pose"),
  MD_MEMBER(CBALocalMove, balm_mapPose, "MovingAnimationPose").Display("Pose to force"),
  MD_MEMBER(CBALocalMove, balm_bForceReadiness, "BOOL").Display("Force readiness"),
  MD_MEMBER(CBALocalMove, balm_marReadiness, "MovingAnimationReadiness").Display("Readiness to force"),
  MD_MEMBER(CBALocalMove, balm_bDisableStrafing, "BOOL").Display("Disable strafing"),
  MD_MEMBER(CBALocalMove, balm_bLookAhead, "BOOL").Display("Look ahead"),
  MD_MEMBER(CBALocalMove, balm_fWaitBeforeMove, "FLOAT").Display("Wait before move"),
  MD_MEMBER(CBALocalMove, balm_fAutoOffTime, "FLOAT").Display("Moving time"),
  MD_MEMBER(CBALocalMove, balm_fWaitAfterMove, "FLOAT").Display("Wait after move"),
};
constexpr SDeclRecord _adrLocalMove[] = {
  mdStruct<CBALocalMove>("CBALocalMove").Base("CBehaviorAction").Display("Local move").Members(_admLocalMove),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/BALocalMove", _adrLocalMove);
