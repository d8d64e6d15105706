// The air attack: approach at a height that depends on the distance, pass
// over the foe, fly on along the frozen heading, turn back.
#include "Game/AI/Movers/Air/AirMovers.h"
#include "Game/AI/Movers/MoverParams.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Engine/Base/Curves/Graph.h"
#include <cmath>

namespace {

Vector3f AirHorizontal(const Vector3f &v) { return Vector3f(v.x, 0.0f, v.z); }
FLOAT AirHorizontalDot(const Vector3f &a, const Vector3f &b) { return a.x * b.x + a.z * b.z; }
// Exactly 0 stays 0, so a foe square to the side of the frozen heading makes MoveStep read the
// height curves at distance 0.
FLOAT AirSign(FLOAT f) { return f > 0.0f ? 1.0f : (f < 0.0f ? -1.0f : 0.0f); }

// cos(pi/4): the foe counts as ahead within 45 degrees.
constexpr FLOAT AIR_MOSTLY_FRONT_COS = 0.70710678f;

}  // namespace

CDataType *CMCAirAttack::mdGetDataType(void) const { return mdTypeOf<CMCAirAttack>(); }

CMCAirAttack::~CMCAirAttack() {
  for (CGraph **ppgr : {&mc_pgrAltitude, &mc_pgrMaxAltitude, &mc_pgrHorizontalOffset}) {
    grDeleteGraph(*ppgr);
    *ppgr = nullptr;
  }
}

void CMCAirAttack::mdPostRead(void) {
  static const char strOwner[] = "CMCAirAttack::mdPostRead()";
  rvcFixFloat(mc_fAltitudeCorrectingFactor, 0.8f, strOwner, "mc_fAltitudeCorrectingFactor");
  rvcFixFloat(mc_fFreezeDirectionDistance, 20.0f, strOwner, "mc_fFreezeDirectionDistance");
  // The fallback has to be -1, because MoveStep compares with exactly that value to leave the
  // turning back switched off.
  rvcFixFloat(mc_fMaxFlyAwayDistanceDistance, -1.0f, strOwner, "mc_fMaxFlyAwayDistanceDistance");
  for (FLOAT *pf : {&mc_vFrozenFoe.x, &mc_vFrozenFoe.y, &mc_vFrozenFoe.z}) rvcFixFloat(*pf, 0.0f, strOwner, "mc_vFrozenFoe");
  for (FLOAT *pf : {&mc_vFrozenFront.x, &mc_vFrozenFront.y, &mc_vFrozenFront.z}) {
    rvcFixFloat(*pf, 0.0f, strOwner, "mc_vFrozenFront");
  }
  SMoveCharacter::mdPostRead();
}

FLOAT CMCAirAttack::CurveAt(CGraph *pgr, FLOAT fDistance) {
  return pgr != nullptr ? aiFiniteOrZero(pgr->Evaluate(fDistance)) : 0.0f;
}

FLOAT CMCAirAttack::AltitudeAt(FLOAT fDistance) const {
  FLOAT fAltitude = CurveAt(mc_pgrAltitude, fDistance);
  // A random number of 0 keeps the first curve's height and 1 gives the second's: heights of 10
  // and 20 with 0.25 give 12.5. Without the first curve the blend starts from 0.
  if (mc_pgrMaxAltitude != nullptr) fAltitude += (CurveAt(mc_pgrMaxAltitude, fDistance) - fAltitude) * mc_fRnd;
  return fAltitude;
}

// Two phases share this step. While mc_bFrontFrozen is clear, the puppet aims towards the foe and
// watches for the pass; once it is set, the puppet follows mc_vFrozenFront and takes only its
// height from the foe.
CharacterMoverResult CMCAirAttack::MoveStep(void) {
  const CharacterMoverResult cmr = SMoveCharacter::MoveStep();
  if (cmr != CMR_OK) return cmr;
  CBrainEntity *pbr = GetBrain();
  CPuppetEntity *pen = GetPuppet();
  if (pbr == nullptr || pen == nullptr) return CMR_OK;
  if (GetFoePuppet() == nullptr) return CMR_REPLACE_ME;

  const Vector3f vP = pen->GetPlacement().v;
  const Vector3f vF = GetFoePosition();
  const FLOAT fSpeed = pen->GetMaxSpeed();
  const Vector3f vToFoe = AirHorizontal(vF - vP);
  const FLOAT fH = Length(vToFoe);

  // Tested before the phases branch, so the turn back already shapes this step's target.
  if (mc_bFrontFrozen && mc_fMaxFlyAwayDistanceDistance != -1.0f && fH > mc_fMaxFlyAwayDistanceDistance) {
    // Far enough: turn back for the next run.
    mc_bFrontFrozen = FALSE;
    // The foe has to come within 45 degrees again before the next pass counts. Otherwise a near
    // foe barely ahead during the turn would freeze the heading at once.
    mc_bWeWereMostlyFront = FALSE;
  }

  Vector3f vT;
  if (mc_bFrontFrozen) {
    // Without a period curve the period is -1, which aims behind.
    const FLOAT fPeriod = aiFiniteOrZero(GetMovingPeriodOverride(fH));
    const Vector3f vAhead = vP + mc_vFrozenFront * (fSpeed * fPeriod * 2.0f);
    // The sign tells the curves which side of the pass this is: a foe 15 m behind is looked up at
    // -15, one still ahead at +15.
    const FLOAT fSide = AirSign(AirHorizontalDot(mc_vFrozenFront, vToFoe));
    vT = Vector3f(vAhead.x, vF.y + AltitudeAt(fSide * fH), vAhead.z);
  } else {
    if (!mc_bTargetFrozen && fH < mc_fFreezeDirectionDistance) {
      mc_vFrozenFoe = vF;
      mc_bTargetFrozen = TRUE;
    }
    const Vector3f vFt = mc_bTargetFrozen ? mc_vFrozenFoe : vF;
    const Vector3f vForward = aiNormalizeCapped(AirHorizontal(pen->GetFrontDir()));
    const Vector3f vD = vFt - vP;
    const FLOAT fPeriod = aiFiniteOrZero(GetMovingPeriodOverride(Length(vD)));
    const Vector3f vQ = vP + vForward * (fSpeed * fPeriod);
    // Height and sideways offset are looked up from where one period of straight flight would
    // bring the puppet, not from where it is now.
    const FLOAT fE = Length(vQ - vFt);
    const FLOAT fAltitude = AltitudeAt(fE);
    const FLOAT fOffset = CurveAt(mc_pgrHorizontalOffset, fE);
    // d x (0, 1, 0), level.
    const Vector3f vSide = aiNormalizeCapped(Vector3f(-vD.z, 0.0f, vD.x));
    const Vector3f vN = aiNormalizeCapped(AirHorizontal(vD));
    const Vector3f vXZ = vP + vN * (fSpeed * fPeriod * 2.0f) + vSide * fOffset;
    // Only a share of the height error goes into the aim: from height 10 towards a wanted 20, the
    // factor 0.8 aims at 18.
    vT = Vector3f(vXZ.x, vP.y + ((vFt.y + fAltitude) - vP.y) * mc_fAltitudeCorrectingFactor, vXZ.z);

    // Once noted, this holds through the run: close to the foe even a slight miss puts it far off
    // the heading, and the pass must still be recognised.
    if (!mc_bWeWereMostlyFront && Dot(aiNormalizeCapped(vToFoe), vForward) > AIR_MOSTLY_FRONT_COS) {
      mc_bWeWereMostlyFront = TRUE;
    }
    if (mc_bWeWereMostlyFront) {
      // The foe is ahead but no farther than half a second's flight.
      const Vector3f vQ2 = vP + vForward * (fSpeed * 0.5f);
      // At a speed of 20 this freezes the heading when the foe is ahead by no more than 10 m,
      // measured along the heading.
      if (AirHorizontalDot(vForward, vToFoe) > 0.0f && AirHorizontalDot(vForward, vF - vQ2) <= 0.0f) {
        mc_vFrozenFront = vForward;
        mc_bFrontFrozen = TRUE;
      }
    }
  }
  // The kind sets its heights itself: no altitude from the behaviour.
  return MoveToPoint(vT, FALSE, TRUE);
}
