/*
 * Steers bones toward a look direction by blending recorded rotations, and makes those recordings.
 * A query arrives at AdjustQuery, which passes it to the base handler or, while pa_iRecordPose is
 * not -1, copies its results into one recording. AdjustRotation handles a single bone: the three
 * state masks select an entry, heading and pitch select four of its recordings and two weights,
 * and the blend is added to the animated rotation. Masks, look direction and ranges therefore have
 * to be set before evaluation. The tables at the end describe the same members to the reflection
 * system.
 */
#include "Engine/Model/Animation/Adjusters/PoseAdjuster.h"
#include "Engine/Model/Animation/EnvelopeEvaluation.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include <algorithm>
#include <cmath>

Quaternion mdlPoseSlerp(const Quaternion &qA, const Quaternion &qB, FLOAT fT) {
  Quaternion qTo = qB;
  FLOAT fCos = Dot(qA, qB);
  // A quaternion and its negative are the same rotation, so a negative dot product means qB lies
  // on the longer arc; flipping its sign takes the shorter one.
  if (fCos < 0.0f) {
    qTo = -qTo;
    fCos = -fCos;
  }
  // The sine weights divide by the sine of the angle, which nears 0 as the two meet, so close
  // pairs go to the lerp below. The lerp shortens the result only slightly: at a dot product of
  // 0.99 and fT 0.5 its length is about 0.9975.
  if (fCos < 0.99f) {
    const FLOAT fAngle = std::acos(std::clamp(fCos, -1.0f, 1.0f));
    const FLOAT fSin = std::sin(fAngle);
    return qA * (std::sin((1.0f - fT) * fAngle) / fSin) + qTo * (std::sin(fT * fAngle) / fSin);
  }
  return qA + (qTo - qA) * fT;
}

namespace {

// How far toward the side recording an angle goes: its share of the range,
// at most all of it. A range of 0 has no share to give: nothing at 0,
// everything past it.
FLOAT PoseShare(FLOAT fAngle, FLOAT fRange) {
  if (fRange == 0.0f) return fAngle == 0.0f ? 0.0f : 1.0f;
  // Angle and range carry the same sign, so the share comes out positive on either side: -0.2 in a
  // range of -0.8 gives 0.25.
  const FLOAT fShare = fAngle / fRange;
  return fShare < 1.0f ? fShare : 1.0f;
}

// The placement of the bone at the index in the recording, when it is there.
const CBonePlacement *PoseBoneAt(const CPoseLookPlacements &plp, INDEX iBone, const IDENT &idBone) {
  // The index comes from another recording of the same entry, which may hold fewer bones or a
  // different order; checking count and name there replaces a second search.
  if (iBone >= plp.plp_abpBones.Count()) return nullptr;
  const CBonePlacement &bp = plp.plp_abpBones[iBone];
  return bp.bp_idName == idBone ? &bp : nullptr;
}

}  // namespace

CPosePlacements *CPoseAdjuster::FindCurrentPose(void) {
  for (INDEX i = 0; i < pa_appPoses.Count(); i++) {
    CPosePlacements &pp = pa_appPoses[i];
    // Each of the three masks must share a bit, so a current mask of 0 matches no entry. An entry
    // with pose mask 5 serves a current pose of 4 or 1. Where entries overlap, the earlier one
    // wins.
    if ((pp.pp_ulPose & pa_ulPose) != 0 && (pp.pp_ulLean & pa_ulLean) != 0 &&
        (pp.pp_ulWeaponPos & pa_ulWeaponPos) != 0) {
      return &pp;
    }
  }
  conReportOnce(LL_INFO, "Current pose has not been recorded with the pose adjuster\n");
  return nullptr;
}

BOOL CPoseAdjuster::AdjustQuery(CEvaluationQuery &eq) {
  const INDEX ctTargets = eq.eq_aidEnvelopes.Count();
  // The three arrays are read with one index, so unequal counts are refused before anything is
  // touched.
  if (eq.eq_apePositions.Count() != ctTargets || eq.eq_areRotations.Count() != ctTargets) return FALSE;
  if (pa_iRecordPose == -1) return CMotionHandler::AdjustQuery(eq);
  // Recording only reads the query, hence the FALSE. It does not look at pa_bActive, and a
  // negative index other than -1 also comes here, to be turned down by Record.
  Record(eq);
  return FALSE;
}

void CPoseAdjuster::Record(CEvaluationQuery &eq) {
  // The indices come from files: one outside its array records nothing.
  const BOOL bPoseOutside = pa_iRecordPose < 0 || pa_iRecordPose >= pa_appPoses.Count();
  // The pose test has to come first: the look direction count is read from the entry that
  // pa_iRecordPose names.
  const BOOL bOutside = bPoseOutside || pa_iRecordLookDir < 0 ||
                        pa_iRecordLookDir >= pa_appPoses[pa_iRecordPose].pp_plpLookPlacements.Count();
  if (CODEGUARD_CHECK(bOutside)) return;
  CStaticStackArray<CBonePlacement> &abp =
    pa_appPoses[pa_iRecordPose].pp_plpLookPlacements[pa_iRecordLookDir].plp_abpBones;
  const INDEX ctTargets = eq.eq_aidEnvelopes.Count();
  abp.Reserve(ctTargets);
  for (INDEX i = 0; i < ctTargets; i++) abp.Push();
  // A recording made again grows, and its first bones take the new pose.
  for (INDEX i = 0; i < ctTargets; i++) {
    CBonePlacement &bp = abp[i];
    bp.bp_qRotation = eq.eq_areRotations[i].er_vResult;
    bp.bp_vPosition = eq.eq_apePositions[i].er_vResult;
    bp.bp_idName = eq.eq_aidEnvelopes[i];
  }
}

BOOL CPoseAdjuster::AdjustRotation(const IDENT &idEnvelope, const Quaternion &, Quaternion &qResult) {
  if (!pa_bActive) return FALSE;
  const CPosePlacements *ppp = FindCurrentPose();
  if (ppp == nullptr) return FALSE;

  const FLOAT fHeading = pa_vRelLookDirEul.x;
  const FLOAT fPitch = pa_vRelLookDirEul.y;
  INDEX iColumn = 0;
  FLOAT fWeightH = 0.0f;
  // Left is column -1 and right is +1. A disabled side keeps column 0 and weight 0, so the
  // straight-ahead recording stands in for it and heading adds nothing.
  if (fHeading >= 0.0f && !(ppp->pp_ulDisabledDirs & PDF_LEFT)) {
    iColumn = -1;
    fWeightH = PoseShare(fHeading, ppp->pp_fMaxH);
  } else if (fHeading < 0.0f && !(ppp->pp_ulDisabledDirs & PDF_RIGHT)) {
    iColumn = +1;
    fWeightH = PoseShare(fHeading, ppp->pp_fMinH);
  }
  INDEX iRow = 0;
  FLOAT fWeightP = 0.0f;
  // Same scheme for pitch, with rows: up is -1 and down is +1, each worth three recordings in the
  // index.
  if (fPitch >= 0.0f && !(ppp->pp_ulDisabledDirs & PDF_UP)) {
    iRow = -1;
    fWeightP = PoseShare(fPitch, ppp->pp_fMaxP);
  } else if (fPitch < 0.0f && !(ppp->pp_ulDisabledDirs & PDF_DOWN)) {
    iRow = +1;
    fWeightP = PoseShare(fPitch, ppp->pp_fMinP);
  }

  // The bone by name in the straight-ahead recording, and at the same place
  // in the three others blended; an entry short of its nine recordings, or
  // missing the bone in one, does not have it.
  const CStaticStackArray<CPoseLookPlacements> &aplp = ppp->pp_plpLookPlacements;
  const CBonePlacement *pbpC = nullptr, *pbpV = nullptr, *pbpH = nullptr, *pbpD = nullptr;
  if (aplp.Count() >= POSE_LOOK_DIRECTIONS) {
    const CStaticStackArray<CBonePlacement> &abpStraight = aplp[POSE_LOOK_STRAIGHT].plp_abpBones;
    for (INDEX i = 0; i < abpStraight.Count(); i++) {
      if (!(abpStraight[i].bp_idName == idEnvelope)) continue;
      pbpC = &abpStraight[i];
      // With heading 0.25 of a maximum of 0.5 and pitch -0.2 of a minimum of -0.8, the column is
      // -1 with weight 0.5 and the row +1 with weight 0.25. That reads recordings 7 (down), 3
      // (left) and 6 (left and down) besides 4.
      pbpV = PoseBoneAt(aplp[POSE_LOOK_STRAIGHT + 3 * iRow], i, idEnvelope);
      pbpH = PoseBoneAt(aplp[POSE_LOOK_STRAIGHT + iColumn], i, idEnvelope);
      pbpD = PoseBoneAt(aplp[POSE_LOOK_STRAIGHT + iColumn + 3 * iRow], i, idEnvelope);
      break;
    }
  }
  // All four are needed even at weight 0: looking straight ahead still reads the up and left
  // recordings unless those directions are disabled. qResult is untouched up to here, so a refused
  // bone keeps its animated rotation.
  if (CODEGUARD_CHECK(pbpC == nullptr || pbpV == nullptr || pbpH == nullptr || pbpD == nullptr)) return FALSE;

  const Quaternion &qC = pbpC->bp_qRotation;
  // Pitch is blended first, once in the straight column and once in the side column; heading then
  // blends between these two results.
  const Quaternion qX1 = mdlPoseSlerp(qC, pbpV->bp_qRotation, fWeightP);
  const Quaternion qX2 = mdlPoseSlerp(pbpH->bp_qRotation, pbpD->bp_qRotation, fWeightP);
  const Quaternion qX = mdlPoseSlerp(qX1, qX2, fWeightH);
  // The conjugate undoes the straight-ahead rotation, which holds for unit quaternions, so only
  // the difference is added to the animation. With both weights 0, qX equals qC and the product
  // leaves qResult as it was.
  qResult = qResult * (qC.Conjugate() * qX);
  return TRUE;
}

// ---- reflection

#include "Engine/Reflection/Declare/Declare.h"

CDataType *CBonePlacement::mdGetDataType(void) const { return mdTypeOf<CBonePlacement>(); }
CDataType *CPoseLookPlacements::mdGetDataType(void) const { return mdTypeOf<CPoseLookPlacements>(); }
CDataType *CPosePlacements::mdGetDataType(void) const { return mdTypeOf<CPosePlacements>(); }
CDataType *CPoseAdjuster::mdGetDataType(void) const { return mdTypeOf<CPoseAdjuster>(); }

namespace {

constexpr SDeclEnumEntry _adeePoseDirectionFlags[] = {
  {PDF_NONE, "PDF_NONE", "None"},
  {PDF_LEFT, "PDF_LEFT", "Left"},
  {PDF_RIGHT, "PDF_RIGHT", "Right"},
  {PDF_UP, "PDF_UP", "Up"},
  {PDF_DOWN, "PDF_DOWN", "Down"},
};

constexpr SDeclMember _admBonePlacement[] = {
  MD_MEMBER(CBonePlacement, bp_qRotation, "Quaternion4f").Alias("1"),
  MD_MEMBER(CBonePlacement, bp_vPosition, "Vector3f").Alias("2"),
  MD_MEMBER(CBonePlacement, bp_idName, "IDENT").Alias("3"),
};
// The number given to mdByIndex matches the first argument of an array type in _adrPoseAdjuster; 0
// is the array of bone placements.
constexpr SDeclMember _admPoseLookPlacements[] = {
  MD_MEMBER(CPoseLookPlacements, plp_abpBones, mdByIndex(0)).Alias("1"),
};
constexpr SDeclMember _admPosePlacements[] = {
  MD_MEMBER(CPosePlacements, pp_ulPose, "ULONG").Alias("1"),
  MD_MEMBER(CPosePlacements, pp_ulLean, "ULONG").Alias("2"),
  MD_MEMBER(CPosePlacements, pp_ulWeaponPos, "ULONG").Alias("3"),
  MD_MEMBER(CPosePlacements, pp_fMinH, "FLOAT").Alias("4"),
  MD_MEMBER(CPosePlacements, pp_fMaxH, "FLOAT").Alias("5"),
  MD_MEMBER(CPosePlacements, pp_fMinP, "FLOAT").Alias("6"),
  MD_MEMBER(CPosePlacements, pp_fMaxP, "FLOAT").Alias("7"),
  MD_MEMBER(CPosePlacements, pp_ulDisabledDirs, "PoseDirectionFlags").Alias("8"),
  MD_MEMBER(CPosePlacements, pp_plpLookPlacements, mdByIndex(1)).Alias("9"),
};
constexpr SDeclMember _admPoseAdjuster[] = {
  MD_MEMBER(CPoseAdjuster, pa_bActive, "BOOL").Alias("1"),
  MD_MEMBER(CPoseAdjuster, pa_iRecordPose, "INDEX").Alias("2"),
  MD_MEMBER(CPoseAdjuster, pa_iRecordLookDir, "INDEX").Alias("3"),
  MD_MEMBER(CPoseAdjuster, pa_vRelLookDirEul, "Vector3f").Alias("4"),
  MD_MEMBER(CPoseAdjuster, pa_ulPose, "ULONG").Alias("5"),
  MD_MEMBER(CPoseAdjuster, pa_ulLean, "ULONG").Alias("6"),
  MD_MEMBER(CPoseAdjuster, pa_ulWeaponPos, "ULONG").Alias("7"),
  MD_MEMBER(CPoseAdjuster, pa_appPoses, mdByIndex(2)).Alias("8"),
};

// The three array types stand first, at the positions their numbers name. Inserting or reordering
// them means changing the mdByIndex numbers in the member tables too.
constexpr SDeclRecord _adrPoseAdjuster[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CBonePlacement>", "CBonePlacement"),
  mdStaticStackArrayType(1, "CStaticStackArray<CPoseLookPlacements>", "CPoseLookPlacements"),
  mdStaticStackArrayType(2, "CStaticStackArray<CPosePlacements>", "CPosePlacements"),
  mdFlagSet<PoseDirectionFlags>("PoseDirectionFlags", _adeePoseDirectionFlags),
  mdStruct<CBonePlacement>("CBonePlacement").Format(1).Members(_admBonePlacement),
  mdStruct<CPoseLookPlacements>("CPoseLookPlacements").Format(2).Members(_admPoseLookPlacements),
  mdStruct<CPosePlacements>("CPosePlacements").Format(6).Members(_admPosePlacements),
  mdStruct<CPoseAdjuster>("CPoseAdjuster").Base("CMotionHandler").Format(5).Members(_admPoseAdjuster),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Model/Animation/Adjusters/PoseAdjuster", _adrPoseAdjuster);
