// The spire ship's path: the loop of its markers checked when a path
// starts, the step from marker to marker that prepares a segment of the
// tension-continuity-bias spline (positions, rotations by squad and the
// spin speed), and its evaluation every server step.

#include "Game/WorldObjects/SpireShip/SpireShipEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <cmath>

namespace {

CVQ1SpireSpaceShipMarkerEntity *SssAsMarker(CEntity *pen) { return dynamic_cast<CVQ1SpireSpaceShipMarkerEntity *>(pen); }
// Null in gives null out, so lookups can be chained along the loop and checked once at the end.
CVQ1SpireSpaceShipMarkerEntity *SssNextOf(CVQ1SpireSpaceShipMarkerEntity *pen) {
  return pen != nullptr ? pen->GetNextSpireMarker() : nullptr;
}

// 2 D / (D0 + D1); a sum of zero scales by 1.
FLOAT SssTimeScale(FLOAT fDelta, FLOAT fSum) { return fSum != 0.0f ? 2.0f * fDelta / fSum : 1.0f; }

// The conjugate brought to unit length, which is the inverse rotation. A zero quaternion gives the
// identity instead of a division by zero.
Quaternion SssInverse(const Quaternion &q) {
  const FLOAT fLength = Length(q);
  return fLength > 0.0f ? q.Conjugate() * (1.0f / fLength) : Quaternion::Identity();
}

// The four markers of the segment that starts at the marker just reached.
struct SSegmentMarkers {
  // C is the marker just reached, L the one before it, N the one flown to next and NN the one
  // after that. In a loop of two markers L and N are the same, and so are C and NN.
  CVQ1SpireSpaceShipMarkerEntity *sm_apen[4];  // L, C, N, NN
};

}  // namespace

// The result is the rotation axis times half the angle: a quarter turn has w = 0.7071, so fTheta
// is 0.7854 and the vector gets that length. Near no rotation the ratio fTheta / fSin tends to 1,
// so the vector part is returned as it is.
Vector3f sssQuatLog(const Quaternion &q) {
  const Vector3f v = q.Vector();
  if (std::fabs(q.w) >= 1.0f) return v;
  const FLOAT fTheta = std::acos(std::clamp(q.w, -1.0f, 1.0f));
  const FLOAT fSin = std::sin(fTheta);
  if (std::fabs(fSin) < 0.001f) return v;
  return v * (fTheta / fSin);
}

Quaternion sssQuatExp(const Vector3f &v) {
  const FLOAT fTheta = Length(v);
  const FLOAT fSin = std::sin(fTheta);
  const FLOAT fCos = std::cos(fTheta);
  // Also covers a zero vector, where fSin / fTheta would divide by zero.
  if (std::fabs(fSin) < 0.001f) return Quaternion(v.x, v.y, v.z, fCos);
  const Vector3f vScaled = v * (fSin / fTheta);
  return Quaternion(vScaled.x, vScaled.y, vScaled.z, fCos);
}

Quaternion sssSlerp(const Quaternion &qa, const Quaternion &qb, FLOAT fU) {
  Quaternion qTo = qb;
  FLOAT fDot = Dot(qa, qb);
  // A quaternion and its negative are the same rotation; flipping one makes the blend take the
  // shorter way round.
  if (fDot < 0.0f) {
    qTo = -qb;
    fDot = -fDot;
  }
  // As the ends come together fSin goes to zero, so close pairs are blended without dividing by
  // it.
  if (fDot >= 0.99f) return qa * (1.0f - fU) + qTo * fU;
  const FLOAT fTheta = std::acos(std::clamp(fDot, -1.0f, 1.0f));
  const FLOAT fSin = std::sin(fTheta);
  return qa * (std::sin((1.0f - fU) * fTheta) / fSin) + qTo * (std::sin(fU * fTheta) / fSin);
}

Quaternion sssSquad(const Quaternion &q0, const Quaternion &q1, const Quaternion &a0, const Quaternion &a1, FLOAT fS) {
  // The outer weight is 0 at both ends and 0.5 at fS = 0.5. The curve therefore passes through q0
  // and q1, and a0 and a1 only bend it in between.
  return sssSlerp(sssSlerp(q0, q1, fS), sssSlerp(a0, a1, fS), 2.0f * fS * (1.0f - fS));
}

void CVQ1SpireSpaceShipEntity::Redirect(CEntity *penMarker) {
  if (en_epssState == PSSS_IDLE) return;
  en_penTarget = penMarker;
  StartPath(penMarker);
}

void CVQ1SpireSpaceShipEntity::StartPath(CEntity *penMarker) {
  if (netIsClient()) return;
  en_penTarget = penMarker;
  en_epssState = PSSS_MOVING;
  CVQ1SpireSpaceShipMarkerEntity *penStart = SssAsMarker(penMarker);
  if (penStart == nullptr) return;
  CVQ1SpireSpaceShipMarkerEntity *penNext = SssNextOf(penStart);
  if (penNext == nullptr || penNext == penStart) {
    conWarning("Space ship path requires at least 2 markers in order to work!\n");
    return;
  }
  // Walks until it finds the marker whose next is the start, because the first segment's tangent
  // needs the marker before it. For A, B, C and back to A, started at A, penLast goes from B to C
  // and stops there.
  CVQ1SpireSpaceShipMarkerEntity *penLast = penNext;
  INDEX ctPassed = 0;
  for (;;) {
    CVQ1SpireSpaceShipMarkerEntity *pen = SssNextOf(penLast);
    if (pen == penStart) break;
    if (pen == nullptr) {
      conWarning("Space ship path - broken link!\n");
      return;
    }
    // Also a chain that loops without coming back to the start.
    if (++ctPassed > SPIRE_PATH_MAX_MARKERS) {
      conWarning("Space ship path - invalid marker loop!\n");
      return;
    }
    penLast = pen;
  }
  en_tmAtMarker = prjGetCurrentTime();
  // A zero duration makes the next PathStep advance at once and adds nothing to en_tmAtMarker, so
  // the first segment begins at the time set above.
  en_tmDelta = Time{0};
  en_bStopMoving = FALSE;
  en_penLast = penLast;
  en_bMoving = TRUE;
}

BOOL CVQ1SpireSpaceShipEntity::AdvanceSegment(void) {
  CVQ1SpireSpaceShipMarkerEntity *penC = SssAsMarker(en_penTarget.Get());
  if (penC != nullptr) {
    // The trigger goes out before any segment field changes, since its receiver may redirect the
    // ship during the call. In that case StartPath has zeroed en_tmDelta, and PathStep holds the
    // ship at the end of the old segment for this step.
    if (SBaseEntity *penTrigger = dynamic_cast<SBaseEntity *>(penC->en_penTrigger.Get())) {
      SendEntityEvent(this, penTrigger, EET_TRIGGER, this);
      // A trigger that restarted the path: the next step begins it.
      if (en_penTarget.Get() != penC || !en_bMoving) return en_bMoving;
    }
  }
  SSegmentMarkers sm;
  sm.sm_apen[0] = SssAsMarker(en_penLast.Get());
  sm.sm_apen[1] = penC;
  sm.sm_apen[2] = SssNextOf(penC);
  sm.sm_apen[3] = SssNextOf(sm.sm_apen[2]);
  for (CVQ1SpireSpaceShipMarkerEntity *pen : sm.sm_apen) {
    if (pen != nullptr) continue;
    // A marker of the loop was deleted since the path started.
    conWarning("Space ship path - broken link!\n");
    en_bMoving = FALSE;
    return FALSE;
  }
  CVQ1SpireSpaceShipMarkerEntity *penL = sm.sm_apen[0], *penN = sm.sm_apen[2], *penNN = sm.sm_apen[3];
  en_penTarget = penN;
  en_penLast = penC;
  // Adding the old duration, rather than reading the clock, keeps early or late steps from
  // building up drift along the loop.
  en_tmAtMarker += en_tmDelta;
  en_tmDelta = timFromSeconds(penC->en_fDeltaTime);

  const QuatVect qvL = penL->GetPlacement(), qvC = penC->GetPlacement();
  const QuatVect qvN = penN->GetPlacement(), qvNN = penNN->GetPlacement();
  Quaternion qL = qvL.q, qC = qvC.q, qN = qvN.q, qNN = qvNN.q;
  // Each quaternion is matched to its already corrected neighbour, so the order matters; the logs
  // below then measure the short rotations.
  if (Dot(qC, qL) < 0.0f) qC = -qC;
  if (Dot(qN, qC) < 0.0f) qN = -qN;
  if (Dot(qNN, qN) < 0.0f) qNN = -qNN;
  const FLOAT fDL = penL->en_fDeltaTime, fDC = penC->en_fDeltaTime, fDN = penN->en_fDeltaTime;
  // Weights of the incoming and outgoing chords for the tangent leaving C. With bias, tension and
  // continuity at 0 both are 0.5, the plain average; a tension of 1 makes the tangent zero.
  const FLOAT fA = (1 + penC->en_fBias) * (1 + penC->en_fContinuity) * (1 - penC->en_fTension) * 0.5f;
  const FLOAT fB = (1 - penC->en_fBias) * (1 - penC->en_fContinuity) * (1 - penC->en_fTension) * 0.5f;
  // Evens out speed between segments of unequal length in time. With fDL = 2 and fDC = 6 the
  // leaving tangent is scaled by 1.5, and the arriving one, computed a segment earlier, by 0.5;
  // per second both are 0.25.
  const FLOAT fSC = SssTimeScale(fDC, fDL + fDC);
  // For the tangent arriving at N the continuity signs are swapped, so a continuity other than 0
  // makes the two sides of a marker differ.
  const FLOAT fE = (1 + penN->en_fBias) * (1 - penN->en_fContinuity) * (1 - penN->en_fTension) * 0.5f;
  const FLOAT fF = (1 - penN->en_fBias) * (1 + penN->en_fContinuity) * (1 - penN->en_fTension) * 0.5f;
  const FLOAT fSN = SssTimeScale(fDC, fDC + fDN);

  en_vPNp0 = qvC.v;
  en_vPNp1 = qvN.v;
  en_vTNp0 = ((qvC.v - qvL.v) * fA + (qvN.v - qvC.v) * fB) * fSC;
  en_vTNp1 = ((qvN.v - qvC.v) * fE + (qvNN.v - qvN.v) * fF) * fSN;

  const FLOAT fRL = penL->en_fRotSpeed, fRC = penC->en_fRotSpeed, fRN = penN->en_fRotSpeed, fRNN = penNN->en_fRotSpeed;
  en_fRotSpeedp0 = fRC;
  en_fRotSpeedp1 = fRN;
  // The spin speed is splined with the same weights and scales as the position.
  en_fTRotSpeedp0 = fSC * (fA * (fRC - fRL) + fB * (fRN - fRC));
  en_fTRotSpeedp1 = fSN * (fE * (fRN - fRC) + fF * (fRNN - fRN));

  en_qPNp0 = qC;
  en_qPNp1 = qN;
  const Vector3f vG1 = sssQuatLog(SssInverse(qL) * qC);
  const Vector3f vG2 = sssQuatLog(SssInverse(qC) * qN);
  const Vector3f vG3 = sssQuatLog(SssInverse(qN) * qNN);
  const Vector3f vT0 = (vG1 * fA + vG2 * fB) * fSC;
  const Vector3f vT1 = (vG2 * fE + vG3 * fF) * fSN;
  // Squad's inner control rotations: each end is turned by half the difference between its tangent
  // and the direct rotation to the other end. When the two agree, the control equals the end
  // itself.
  en_qANp0 = qC * sssQuatExp((vT0 - vG2) * 0.5f);
  en_qANp1 = qN * sssQuatExp((vG2 - vT1) * 0.5f);

  // The ship stops at a stop marker only when the last step left no spin; otherwise it flies on
  // through the loop. PathStep acts on the flag after placing the ship.
  if (penC->en_bStopMoving && en_fRotSpeed == 0.0f) en_bStopMoving = TRUE;
  return TRUE;
}

void CVQ1SpireSpaceShipEntity::PathStep(void) {
  const Time tmNow = prjGetCurrentTime();
  if (tmNow > timAddTime(en_tmAtMarker + en_tmDelta, -SPIRE_PATH_ADVANCE_EARLY)) {
    if (!AdvanceSegment()) return;
    if (!en_bMoving) return;
  }
  const FLOAT fDelta = timToSeconds(en_tmDelta);
  // A segment of no duration puts the ship at its end.
  const FLOAT fS = fDelta != 0.0f ? timToSeconds(tmNow - en_tmAtMarker) / fDelta : 1.0f;
  const FLOAT fS2 = fS * fS, fS3 = fS2 * fS;
  // Hermite weights: at fS = 0 only h00 is 1, at fS = 1 only h01, and halfway they are 0.5, 0.5,
  // 0.125 and -0.125. Just after an early advance fS is slightly negative, down to about -0.015
  // for a 5 second segment.
  const FLOAT h00 = 2 * fS3 - 3 * fS2 + 1, h01 = 3 * fS2 - 2 * fS3, h10 = fS3 - 2 * fS2 + fS, h11 = fS3 - fS2;
  const Vector3f vPosition = en_vPNp0 * h00 + en_vPNp1 * h01 + en_vTNp0 * h10 + en_vTNp1 * h11;
  const FLOAT fR = en_fRotSpeedp0 * h00 + en_fRotSpeedp1 * h01 + en_fTRotSpeedp0 * h10 + en_fTRotSpeedp1 * h11;
  const Quaternion qPath = sssSquad(en_qPNp0, en_qPNp1, en_qANp0, en_qANp1, fS);
  const Matrix33f mSpin = mthAnglesToMatrix(Vector3f(en_fRot, 0.0f, 0.0f)) * mthQuaternionToMatrix(qPath);
  const QuatVect qv(mthMatrixToQuaternion(mSpin), vPosition);
  // Numbers that broke on the way leave the ship where it stands.
  if (std::isfinite(qv.v.x) && std::isfinite(qv.v.y) && std::isfinite(qv.v.z) && std::isfinite(qv.q.x) &&
      std::isfinite(qv.q.y) && std::isfinite(qv.q.z) && std::isfinite(qv.q.w)) {
    en_qvServer = qv;
    SetPlacement(qv);
  }
  en_fLastRotSpeed = en_fRotSpeed;
  en_fRotSpeed = std::isfinite(fR) ? fR : 0.0f;
  // The speed is per step, so no time factor is applied, and this turn shows from the next step
  // on.
  en_fRot += en_fRotSpeed;
  if (!std::isfinite(en_fRot)) en_fRot = 0.0f;
  if (en_bStopMoving) {
    en_bMoving = FALSE;
    en_epssState = PSSS_REACHED_DESTINATION;
  }
}
