// The diamond: out to a corner beside the start, along the line parallel to
// the start-to-foe line, and in to the foe over the focusing distance.
#include "Game/AI/Movers/Approach/ApproachPaths.h"
#include "Game/AI/Movers/MoverDebug.h"
#include "Game/AI/Brains/AIConstants.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Debug/Objects/DebugObjects.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include <algorithm>

namespace {

// The names are also the keys for finding the debug vectors again, so drawing and removal both
// take them from this table.
const char *const _astrDiamondVectors[] = {"Diamond: dispersion", "Diamond: offset", "Diamond: focus"};

// Finds the vector by its name or adds it, then overwrites its values, so repeated steps move one
// object instead of piling up new ones.
void ShowDiamondVector(SMoveCharacter *pmc, const char *strName, const Vector3f &vFrom, const Vector3f &vTo,
                       COLOR col) {
  CBrainEntity *pbr = pmc->GetBrain();
  if (pbr == nullptr) return;
  CDebugViewPointVector *pdv = dbgFindOrAddDebugObject<CDebugViewPointVector>(
    CMetaHandle(pbr, pbr->mdGetDataType()), dbg_idCharacterMovers, strName, FALSE);
  pdv->dvpv_vPoint = vFrom;
  pdv->dvpv_vVector = vTo - vFrom;
  pdv->dvpv_col = col;
  pdv->dvpv_fSize = 0.05f;
}

}  // namespace

CDataType *CMCDiamond::mdGetDataType(void) const { return mdTypeOf<CMCDiamond>(); }

void CMCDiamond::mdPostRead(void) {
  static const char strOwner[] = "CMCDiamond::mdPostRead()";
  SMoveCharacter::mdPostRead();
  aiApproachFixDirections(mc_amdAllovedMovingDirections, strOwner);
  aiApproachFixZero({{&mc_fMinOffset, "mc_fMinOffset"},
                     {&mc_fMaxOffset, "mc_fMaxOffset"},
                     {&mc_fRandomOffset, "mc_fRandomOffset"},
                     {&mc_fRandomizeOffsetPeriod, "mc_fRandomizeOffsetPeriod"},
                     {&mc_fDispersionDistance, "mc_fDispersionDistance"},
                     {&mc_fFocusingDistance, "mc_fFocusingDistance"}},
                    strOwner);
  // Unlike the settings above, this falls back to its initial -1 rather than to 0.
  rvcFixFloat(mc_fOffsetRnd, -1.0f, strOwner, "mc_fOffsetRnd");
}

// Picks one of three targets from the progress so far: the corner, a point on the offset line, or
// the foe. The start stays fixed while the foe's position is read anew, so the whole shape swings
// with a moving foe.
CharacterMoverResult CMCDiamond::MoveStep(void) {
  const CharacterMoverResult cmr = SMoveCharacter::MoveStep();
  if (cmr != CMR_OK) return cmr;
  CBrainEntity *pbr = GetBrain();
  CPuppetEntity *pen = GetPuppet();
  if (pbr == nullptr || pen == nullptr) return CMR_OK;

  const Vector3f vS = mc_vStarted;
  const Vector3f vB = pbr->en_mcd.mcd_vBrain;
  const Vector3f vF = GetFoePosition();
  const FLOAT fL = Length(vF - vS);
  // A foe on the start point gives no direction: every point collapses onto
  // the start.
  const Vector3f vDir = aiNormalizeCapped(vF - vS);
  // Level and at right angles to the direction: (1, 0, 0) gives (0, 0, 1).
  const Vector3f vSide(-vDir.z, 0.0f, vDir.x);
  const Vector3f vFromStart = vB - vS;
  // Progress along the line ignores sideways distance, which fGone below includes. The focusing
  // test needs the first, the dispersion test uses the second.
  const FLOAT fAlong = vFromStart.x * vDir.x + vFromStart.z * vDir.z;
  const FLOAT fGone = Length(vFromStart);

  // With offsets of 5 to 10 and a random number of 0.4 this is 7 m, and -7 after a bend to the
  // left.
  FLOAT fOffset = mc_fMinOffset + (mc_fMaxOffset - mc_fMinOffset) * aiApproachPuppetRnd(pen);
  fOffset *= aiApproachSide(mc_amdAllovedMovingDirections, mc_fRnd);
  if (mc_fRandomizeOffsetPeriod > 0.0f) {
    const Time tmNow = prjGetCurrentTime();
    if (timToSeconds(tmNow - mc_tmLastOffsetRandomization) > mc_fRandomizeOffsetPeriod) {
      mc_fOffsetRnd = mthRndF() - 0.5f;
      mc_tmLastOffsetRandomization = tmNow;
    }
    // Added after the side is chosen, so the wandering does not flip with it: a draw of 0.9 is
    // kept as 0.4 and adds 2 m at a random offset of 5.
    fOffset += mc_fOffsetRnd * mc_fRandomOffset;
  }

  const FLOAT fDispersion = mc_fDispersionDistance;
  const FLOAT fFocusing = mc_fFocusingDistance;
  const Vector3f vCorner = vS + vDir * fDispersion + vSide * fOffset;
  Vector3f vTarget;
  // Tested first, so the puppet heads for the corner even when the foe is already within the
  // focusing distance.
  if (fGone < fDispersion) {
    vTarget = vCorner;
  } else if (fAlong > fL - fFocusing) {
    vTarget = vF;
  } else {
    // A tenth of the way ahead on the offset line; with no way at all the
    // whole way.
    const FLOAT fShare = fL > 0.0f ? aiApproachClamp01(aiApproachClamp01(fGone / fL) + 0.1f) : 1.0f;
    // On a 20 m line with 8 m gone the share is 0.4 + 0.1, so the target lies 10 m along the line
    // plus the full offset. It keeps moving ahead as the puppet advances.
    vTarget = vS + (vF - vS) * fShare + vSide * fOffset;
  }

  if (aiIsMoverDebugActive()) {
    // The middle stretch is what the other two leave over: 20 m with 5 m at each end gives 10 m.
    const Vector3f vOffsetEnd = vCorner + vDir * (fL - fDispersion - fFocusing);
    ShowDiamondVector(this, _astrDiamondVectors[0], vS, vCorner, 0xFFFF8000UL);
    ShowDiamondVector(this, _astrDiamondVectors[1], vCorner, vOffsetEnd, 0xFFFFFF00UL);
    ShowDiamondVector(this, _astrDiamondVectors[2], vOffsetEnd, vF, 0xFFFF0000UL);
  } else {
    // Clears vectors left from when debugging was on; otherwise they would stay at their last
    // place.
    for (const char *strName : _astrDiamondVectors) aiRemoveMoverDebugObject(this, strName);
  }

  AdjustAltitude(vTarget);
  return MoveToPoint(vTarget, FALSE, TRUE);
}
