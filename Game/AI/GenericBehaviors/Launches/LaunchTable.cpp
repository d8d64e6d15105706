/*
 * Simulates the flights of one launch speed for 61 pitches and records where each crosses every
 * half metre of distance. Lookup reads those records backwards, from distance and height to pitch
 * and time, by interpolating first over height and then between two neighbouring buckets.
 * SamplePath replays a single pitch with the speed and gravity stored by Build, so Build must have
 * succeeded before either gives a result. Finished tables stay in one static list, shared by
 * speed, until aiFreeLaunchTables.
 */
#include "Game/AI/GenericBehaviors/Launches/LaunchTable.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr DOUBLE _dLtPi = 3.14159265358979323846;
// What a new parameter record holds, for a game without one.
constexpr FLOAT _fLtDefaultRadius = 0.7f;

// Seconds a flight at the pitch takes to fall to the lowest height.
DOUBLE LtFallTime(DOUBLE dSpeed, DOUBLE dPitch, DOUBLE dGravity) {
  // The later root of dUp * t - g * t² / 2 = LT_LOWEST_HEIGHT. The lowest height is negative, so
  // the root is real for any pitch. At 10 m/s straight up under a gravity of 10 it is (10 +
  // sqrt(500)) / 10, about 3.24 s.
  const DOUBLE dUp = dSpeed * std::sin(dPitch);
  return (dUp + std::sqrt(dUp * dUp - 2.0 * dGravity * LT_LOWEST_HEIGHT)) / dGravity;
}

DOUBLE LtPitchRadians(INDEX iDegrees) { return (DOUBLE)iDegrees * (_dLtPi / 180.0); }

// The point goes before the first one higher than it.
void LtInsertByHeight(CStaticStackArray<CLaunchPoint> &alp, const CLaunchPoint &lp) {
  INDEX i = alp.Count();
  alp.Push(lp);
  // Points of equal height keep the order in which they came, as only strictly higher ones move
  // up.
  while (i > 0 && alp[i - 1].lp_fHeight > lp.lp_fHeight) {
    alp[i] = alp[i - 1];
    i--;
  }
  alp[i] = lp;
}

// Pitch and time at the height along one family's list of a bucket.
BOOL LtLookupFamily(const CStaticStackArray<CLaunchPoint> &alp, FLOAT fHeight, FLOAT &fPitch, FLOAT &fTime) {
  const INDEX ct = alp.Count();
  // A single point spans no segment to interpolate on, so a family with one flight counts as
  // empty.
  if (ct < 2) return FALSE;
  INDEX iAbove = 0;
  while (iAbove < ct && !(alp[iAbove].lp_fHeight > fHeight)) iAbove++;
  // Below all: the first segment; above all: the last.
  const INDEX i1 = iAbove == 0 ? 1 : (iAbove == ct ? ct - 1 : iAbove);
  const CLaunchPoint &lp0 = alp[i1 - 1];
  const CLaunchPoint &lp1 = alp[i1];
  const FLOAT fSpan = lp1.lp_fHeight - lp0.lp_fHeight;
  // Outside the list this extrapolates: with heights 1 and 3, a request for 2.5 gives 0.75 and one
  // for 5 gives 2. Two points of equal height would divide by zero, so the lower entry is taken.
  const FLOAT f = fSpan != 0.0f ? (fHeight - lp0.lp_fHeight) / fSpan : 0.0f;
  fPitch = lp0.lp_fPitch + (lp1.lp_fPitch - lp0.lp_fPitch) * f;
  fTime = lp0.lp_fTime + (lp1.lp_fTime - lp0.lp_fTime) * f;
  // A height far outside the list's (or a table of a speed and gravity near
  // nothing) carries the segment to no flight at all.
  return std::isfinite(fPitch) && std::isfinite(fTime) && fTime >= 0.0f;
}

// Extrapolation can carry a pitch out of the family it was read from, so the result is tested
// against the request again. Exactly 45 degrees passes for both the middle and the high arcs.
BOOL LtIsPitchAllowed(ULONG ulFlags, FLOAT fPitch) {
  constexpr FLOAT fRight = (FLOAT)(_dLtPi * 0.5), fHalfRight = (FLOAT)(_dLtPi * 0.25);
  // The table's launches point from straight down to straight up.
  if (!(fPitch >= -fRight && fPitch <= fRight)) return FALSE;
  // A downward launch passes for a low falling request only.
  if (fPitch < 0.0f) return !(ulFlags & LRF_RISING) && (ulFlags & LRF_FALLING_LOW);
  if ((ulFlags & LRF_FALLING_MID) && fPitch > fHalfRight) return FALSE;
  if ((ulFlags & LRF_FALLING_HIGH) && fPitch < fHalfRight) return FALSE;
  return TRUE;
}

CStaticStackArray<CLaunchTable *> &LtTables(void) {
  static CStaticStackArray<CLaunchTable *> aplt;
  return aplt;
}

}  // namespace

// The first matching flag wins, so LRF_ALL reads the rising family alone and LRF_FALLING by itself
// the high one. A caller who wants several families has to look up each in turn.
INDEX aiLaunchFamily(ULONG ulFlags) {
  if (ulFlags & LRF_RISING) return 0;
  if (ulFlags & LRF_FALLING_LOW) return 1;
  if (ulFlags & LRF_FALLING_MID) return 2;
  return 3;
}

FLOAT aiLaunchGravity(void) {
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  return pggp != nullptr ? pggp->ggp_fDefaultGravity : GGP_DEFAULT_GRAVITY;
}

FLOAT aiLaunchBodyRadius(void) {
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  return pggp != nullptr ? pggp->ggp_fCaveDemonRadius : _fLtDefaultRadius;
}

BOOL CLaunchTable::Build(FLOAT fLaunchSpeed) {
  const FLOAT fGravity = aiLaunchGravity();
  // The old contents go before the checks, so a refused build leaves no buckets, and both Lookup
  // and SamplePath then return FALSE.
  lt_albBuckets.Clear();
  lt_fLaunchSpeed = fLaunchSpeed;
  lt_fGravity = fGravity;
  lt_fLongestFlight = 0.0f;
  // Written so that NaNs fail too.
  BOOL bBuildable = std::isfinite(fLaunchSpeed) && fLaunchSpeed > 0.0f && fLaunchSpeed <= LT_MAX_LAUNCH_SPEED &&
                    std::isfinite(fGravity) && fGravity > 0.0f;
  const DOUBLE dV = fLaunchSpeed, dG = fGravity;
  // At launch speed one step covers 5 cm, so at 10 m/s it lasts 5 ms.
  const DOUBLE dStep = 0.05 / dV;
  // Straight up is the longest flight, so its step count bounds those of all other pitches.
  if (bBuildable) bBuildable = LtFallTime(dV, _dLtPi * 0.5, dG) / dStep <= LT_MAX_FLIGHT_STEPS;
  if (CODEGUARD_CHECK(!bBuildable)) return FALSE;

  // The farthest flight tells how many buckets there will be.
  DOUBLE dFarthest = 0.0;
  for (INDEX iDeg = LT_PITCH_MIN_DEGREES; iDeg <= LT_PITCH_MAX_DEGREES; iDeg += LT_PITCH_STEP_DEGREES) {
    const DOUBLE dPitch = LtPitchRadians(iDeg);
    dFarthest = std::max(dFarthest, dV * std::cos(dPitch) * LtFallTime(dV, dPitch, dG));
  }
  lt_albBuckets.Reserve((INDEX)(dFarthest / LT_BUCKET_WIDTH) + 2);

  for (INDEX iDeg = LT_PITCH_MIN_DEGREES; iDeg <= LT_PITCH_MAX_DEGREES; iDeg += LT_PITCH_STEP_DEGREES) {
    const DOUBLE dPitch = LtPitchRadians(iDeg);
    const FLOAT fPitch = (FLOAT)dPitch;
    // Falling flights are told apart by how they were launched.
    const INDEX iFallingFamily = iDeg <= 0 ? 1 : (iDeg <= 45 ? 2 : 3);
    const DOUBLE dVX = dV * std::cos(dPitch);
    DOUBLE dVY = dV * std::sin(dPitch);
    DOUBLE dX = 0.0, dY = 0.0, dT = 0.0;
    INDEX iNextBucket = 0;
    while (dY > LT_LOWEST_HEIGHT) {
      const DOUBLE dX0 = dX, dY0 = dY, dT0 = dT, dVY0 = dVY;
      dX += dVX * dStep;
      // The height has to be advanced with the speed from before the step; together with the half
      // g t² term this is exact under constant gravity, whatever the step size.
      dY += dVY * dStep - 0.5 * dG * dStep * dStep;
      dVY -= dG * dStep;
      dT += dStep;
      for (;;) {
        const DOUBLE dBucketDistance = (iNextBucket + 1) * (DOUBLE)LT_BUCKET_WIDTH;
        if (dX < dBucketDistance) break;
        // The share of the step at which the bucket's distance is crossed: going from 0.48 to 0.52
        // m, the 0.5 m mark lies at 0.5.
        const DOUBLE f = (dBucketDistance - dX0) / (dX - dX0);
        // The factor 2 is the inverse of LT_BUCKET_WIDTH and must change with it, here and in
        // Lookup. 0.5 m gives bucket 0 and 1.0 m bucket 1.
        const INDEX iBucket = (INDEX)(dBucketDistance * 2.0 + 0.5) - 1;
        while (lt_albBuckets.Count() <= iBucket) lt_albBuckets.Push();
        CLaunchPoint lp;
        lp.lp_fHeight = (FLOAT)(dY0 + (dY - dY0) * f);
        lp.lp_fPitch = fPitch;
        lp.lp_fTime = (FLOAT)(dT0 + dStep * f);
        // The vertical speed at the crossing decides, so one flight feeds two families: launched
        // at 60 degrees, it is filed under rising up to its peak and under high falling after it.
        const BOOL bRising = dVY0 - dG * dStep * f > 0.0;
        LtInsertByHeight(lt_albBuckets[iBucket].lb_alpFamilies[bRising ? 0 : iFallingFamily], lp);
        iNextBucket = iBucket + 1;
      }
    }
    lt_fLongestFlight = std::max(lt_fLongestFlight, (FLOAT)dT);
  }
  return TRUE;
}

BOOL CLaunchTable::Lookup(ULONG ulFlags, FLOAT fDistance, FLOAT fHeight, FLOAT &fPitch, FLOAT &fTime) const {
  fPitch = 0.0f;
  fTime = 0.0f;
  if (!std::isfinite(fDistance) || !std::isfinite(fHeight)) return FALSE;
  // Nearer than the first bucket or past the last; also keeps the index
  // below from overflowing.
  const INDEX ctBuckets = lt_albBuckets.Count();
  if (!(fDistance >= LT_BUCKET_WIDTH && fDistance < ctBuckets * LT_BUCKET_WIDTH)) return FALSE;
  // A distance of 7.3 is cut to 7.0 and gives bucket 13, which lies at (13 + 1) x 0.5 m. The
  // remaining 0.3 m makes the blend factor below 0.6.
  const INDEX iBucket = (INDEX)((fDistance - std::fmod(fDistance, LT_BUCKET_WIDTH)) * 2.0f + 0.5f) - 1;
  // The next bucket is read as well, so the last one cannot start a pair.
  if (iBucket < 0 || iBucket >= ctBuckets - 1) return FALSE;
  const INDEX iFamily = aiLaunchFamily(ulFlags);
  FLOAT fPitch0, fTime0, fPitch1, fTime1;
  if (!LtLookupFamily(lt_albBuckets[iBucket].lb_alpFamilies[iFamily], fHeight, fPitch0, fTime0)) return FALSE;
  if (!LtLookupFamily(lt_albBuckets[iBucket + 1].lb_alpFamilies[iFamily], fHeight, fPitch1, fTime1)) return FALSE;
  // The allowed pitches form one unbroken range, so when both ends pass, the blend between them
  // does too.
  if (!LtIsPitchAllowed(ulFlags, fPitch0) || !LtIsPitchAllowed(ulFlags, fPitch1)) return FALSE;
  const FLOAT f = (fDistance - (iBucket + 1) * LT_BUCKET_WIDTH) / LT_BUCKET_WIDTH;
  fPitch = fPitch0 + (fPitch1 - fPitch0) * f;
  fTime = fTime0 + (fTime1 - fTime0) * f;
  return TRUE;
}

BOOL CLaunchTable::SamplePath(FLOAT fPitch, FLOAT fDistance, FLOAT fHeight, CLaunchPath &lpPath) const {
  lpPath.lp_avPoints.PopAll();
  lpPath.lp_vArrival = Vector2f(0, 0);
  if (lt_albBuckets.Count() == 0 || !std::isfinite(fPitch) || !std::isfinite(fDistance) || !std::isfinite(fHeight)) {
    return FALSE;
  }
  const FLOAT fV = lt_fLaunchSpeed, fG = lt_fGravity;
  // Five times coarser than in Build, yet the points lie on the same curve because the step
  // formula is exact.
  const FLOAT fStep = 0.25f / fV;
  const FLOAT fVX = fV * std::cos(fPitch);
  FLOAT fVY = fV * std::sin(fPitch);
  // Points are kept once they are 0.2 s of launch speed apart, 6 m at 30 m/s, which limits the
  // number of rays a check casts.
  const FLOAT fMinMoveSq = (0.2f * fV) * (0.2f * fV);
  Vector2f vPos(0, 0), vLast(0, 0);
  lpPath.lp_avPoints.Push(vPos);
  lpPath.lp_vArrival = Normalize(Vector2f(fVX, fVY));
  if (fDistance <= 0.0f) return TRUE;
  // No flight of the table lasts longer: a target it cannot reach ends the
  // path wherever the flight is by then.
  const INDEX ctMaxSteps = (INDEX)(lt_fLongestFlight / fStep) + 2;
  for (INDEX iStep = 0; iStep < ctMaxSteps; iStep++) {
    const Vector2f vPrev = vPos;
    vPos.x += fVX * fStep;
    vPos.y += fVY * fStep - 0.5f * fG * fStep * fStep;
    fVY -= fG * fStep;
    const Vector2f vMove = vPos - vPrev;
    if (vPos.x >= fDistance) {
      // Cuts the last step at the target: from 9.9 to 10.1 m with the target at 10, f is 0.5.
      const FLOAT f = vMove.x > 0.0f ? (fDistance - vPrev.x) / vMove.x : 1.0f;
      lpPath.lp_avPoints.Push(Vector2f(fDistance, vPrev.y + vMove.y * f));
      lpPath.lp_vArrival = Normalize(vMove);
      return TRUE;
    }
    // Falling below the target's height ends the path short of its distance, still with TRUE; the
    // end tolerance in CheckLaunchPath is what rejects it. If the flight never rose above that
    // height there is no crossing to cut at, and the whole step is kept.
    if (fVY < 0.0f && vPos.y < fHeight) {
      const FLOAT f = vPrev.y > fHeight && vMove.y < 0.0f ? (fHeight - vPrev.y) / vMove.y : 1.0f;
      lpPath.lp_avPoints.Push(vPrev + vMove * f);
      lpPath.lp_vArrival = Normalize(vMove);
      return TRUE;
    }
    if (LengthSquared(vPos - vLast) >= fMinMoveSq) {
      lpPath.lp_avPoints.Push(vPos);
      vLast = vPos;
    }
  }
  // The flight ran out of steps; its last position is added unless it was just recorded.
  if (!(vLast == vPos)) lpPath.lp_avPoints.Push(vPos);
  lpPath.lp_vArrival = Normalize(Vector2f(fVX, fVY));
  return TRUE;
}

const CLaunchTable *aiGetLaunchTable(FLOAT fLaunchSpeed) {
  CStaticStackArray<CLaunchTable *> &aplt = LtTables();
  for (INDEX i = 0; i < aplt.Count(); i++) {
    // Speeds are matched exactly, so callers should pass the same constant, as the smallest
    // difference builds another table. A match keeps the gravity it was built with, even if the
    // default has changed since.
    if (aplt[i]->lt_fLaunchSpeed == fLaunchSpeed) return aplt[i];
  }
  CLaunchTable *plt = new CLaunchTable;
  if (!plt->Build(fLaunchSpeed)) {
    // A failed table is not remembered: the next request for that speed tries to build it again.
    delete plt;
    return nullptr;
  }
  aplt.Push(plt);
  return plt;
}

void aiFreeLaunchTables(void) {
  CStaticStackArray<CLaunchTable *> &aplt = LtTables();
  for (INDEX i = 0; i < aplt.Count(); i++) delete aplt[i];
  // Emptying the list lets a later request build anew, but pointers handed out before are dead
  // from here on.
  aplt.Clear();
}
