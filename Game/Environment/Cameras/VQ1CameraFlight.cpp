// The first-episode camera's movement: the check of its marker ring, the
// arrival at each marker with the segment's Kochanek-Bartels tangents, the
// Hermite and squad interpolation between two markers with the view
// targets, and the auto rotation around a target.

#include "Game/Environment/Cameras/VQ1CameraEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Text/String.h"
#include <algorithm>
#include <cmath>

namespace {

// Degrees as the camera has always converted them.
constexpr FLOAT vqf_fDegrees = 3.1415927f * 0.0055555557f;

// One NaN or infinite component is enough to fail. StepPath and StepAutoRotation ask this before
// they move the camera.
BOOL FlightIsFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
BOOL FlightIsFinite(const Quaternion &q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// The inverse as the path has always taken it: the conjugate over the
// length.
Quaternion FlightInverse(const Quaternion &q) {
  // A unit quaternion gets its true inverse; one of length 2 gets half its conjugate. The negated
  // test also sends a NaN length to the identity.
  const FLOAT fLength = Length(q);
  if (!(fLength > 0.0f)) return Quaternion::Identity();
  return q.Conjugate() * (1.0f / fLength);
}

// Turns a unit quaternion (n sin a, cos a) into (n a, 0), so that turns can be scaled and added
// like vectors. A quarter turn about Y, (0, 0.7071, 0, 0.7071), gives (0, 0.7854, 0, 0).
Quaternion FlightLog(const Quaternion &q) {
  const Vector3f v = q.Vector();
  // With w at 1, beyond it or NaN there is no usable angle, so the vector part is returned as it
  // is. The sine test below likewise keeps a tiny sine out of the division.
  if (!(std::fabs(q.w) < 1.0f)) return Quaternion(v.x, v.y, v.z, 0.0f);
  const FLOAT fTheta = std::acos(std::clamp(q.w, -1.0f, 1.0f));
  const FLOAT fSin = std::sin(fTheta);
  if (std::fabs(fSin) < 0.001f) return Quaternion(v.x, v.y, v.z, 0.0f);
  const Vector3f vLog = v * (fTheta / fSin);
  return Quaternion(vLog.x, vLog.y, vLog.z, 0.0f);
}

// Undoes FlightLog: the vector's length is the angle a. For a tiny vector sin a / a is nearly 1,
// so it passes unscaled, and a zero vector gives the identity without dividing by zero.
Quaternion FlightExp(const Quaternion &q) {
  const Vector3f v = q.Vector();
  const FLOAT fTheta = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  const FLOAT fSin = std::sin(fTheta);
  if (std::fabs(fSin) < 0.001f) return Quaternion(v.x, v.y, v.z, std::cos(fTheta));
  const Vector3f vExp = v * (fSin / fTheta);
  return Quaternion(vExp.x, vExp.y, vExp.z, std::cos(fTheta));
}

// log(a^-1 b): the turn from a to b.
Quaternion FlightTurn(const Quaternion &qA, const Quaternion &qB) { return FlightLog(FlightInverse(qA) * qB); }

Quaternion FlightSlerp(const Quaternion &qA, const Quaternion &qBIn, FLOAT s) {
  Quaternion qB = qBIn;
  FLOAT fCos = Dot(qA, qB);
  // q and -q are the same rotation, so flipping one end when the dot product is negative takes the
  // shorter way.
  if (fCos < 0.0f) {
    qB = -qB;
    fCos = -fCos;
  }
  // Close ends have a sine near zero, so from a cosine of 0.99 the blend is linear. Its result is
  // slightly shorter than a unit quaternion (about 0.9975 halfway at 0.99), which is why StepPath
  // normalises at the end.
  if (fCos < 0.99f) {
    const FLOAT fTheta = std::acos(std::clamp(fCos, -1.0f, 1.0f));
    const FLOAT fSin = std::sin(fTheta);
    return qA * (std::sin((1.0f - s) * fTheta) / fSin) + qB * (std::sin(s * fTheta) / fSin);
  }
  return qA + (qB - qA) * s;
}

Quaternion FlightNormalized(const Quaternion &q) {
  // A zero, NaN or infinite squared length yields the identity instead of a division that would
  // spread NaN.
  const FLOAT fLength2 = Dot(q, q);
  if (!(fLength2 > 0.0f) || !std::isfinite(fLength2)) return Quaternion::Identity();
  return q * (1.0f / std::sqrt(fLength2));
}

// 2 dt / (dt + dt of the neighbour); 1 over a zero sum.
FLOAT FlightTimeAdjustment(FLOAT fDelta, FLOAT fNeighbour) {
  // A 2 second segment beside one of 6 seconds gives 2 * 2 / 8 = 0.5; equal times give 1.
  const FLOAT fSum = fDelta + fNeighbour;
  if (fSum == 0.0f) return 1.0f;
  return 2.0f * fDelta / fSum;
}

// A camera whose ring cannot be flown says so and stays where it is.
void FlightWarnRing(CVQ1CameraEntity *pen, const char *strTemplate) {
  conWarning(strTemplate, CString::FromObjectAddress(pen, "CVQ1CameraEntity"));
}

}  // namespace

Vector3f vq1camViewPoint(CEntity *pen, const Vector3f &vRatio) {
  const QuatVect qv = pen->GetPlacement();
  Box3f box;
  pen->GetBoundingBox(box);
  const Vector3f vMin = box.Min(), vMax = box.Max();
  if (vMax.x < vMin.x || vMax.y < vMin.y || vMax.z < vMin.z) return qv.v;
  // The ratios run between two transformed corners, not between the world minimum and maximum. On
  // an entity turned half round about Y, ratio 0 in x is therefore the side with the larger world
  // x. Ratios of 0.5 give the box's centre at every rotation.
  const Vector3f vMinAbs = qv.TransformPoint(vMin), vMaxAbs = qv.TransformPoint(vMax);
  return Vector3f(vMinAbs.x + (vMaxAbs.x - vMinAbs.x) * vRatio.x, vMinAbs.y + (vMaxAbs.y - vMinAbs.y) * vRatio.y,
                  vMinAbs.z + (vMaxAbs.z - vMinAbs.z) * vRatio.z);
}

Quaternion vq1camLookAlong(const Vector3f &vDirection) {
  const FLOAT fLength = std::sqrt(vDirection.x * vDirection.x + vDirection.y * vDirection.y +
                                  vDirection.z * vDirection.z);
  // A zero length makes the quotient infinite, and zero times infinity is NaN; the cap keeps a
  // zero direction at zero.
  const FLOAT fOneOver = std::min(1.0f / fLength, 3e38f);
  const Vector3f vDir = vDirection * fOneOver;
  // Rounding can push y just past 1, where asin returns NaN, hence the clamp. Nearly straight up
  // or down, x and z are too small for a steady heading, so it is fixed at 0. Otherwise heading 0
  // looks along -Z.
  const FLOAT fPitch = std::asin(std::clamp(vDir.y, -1.0f, 1.0f));
  const FLOAT fHeading = std::fabs(vDir.y) > 0.99999f ? 0.0f : std::atan2(-vDir.x, -vDir.z);
  return mthAnglesToQuaternion(Vector3f(fHeading, fPitch, 0.0f));
}

// ---- the ring

void CVQ1CameraEntity::StartFlight(void) {
  // A start during a flight changes nothing, so the running segment is not reset.
  if (IsStepping()) return;
  CVQ1CameraMarkerEntity *penFirst = MarkerOf(en_henTarget);
  if (penFirst == nullptr) return;
  if (penFirst->en_henTarget.Get() == nullptr) {
    FlightWarnRing(this, "Movable camera %1 requires at least 2 markers in order to work!\n");
    return;
  }
  // The walk leaves penLast at the marker whose link closes the ring. It becomes the first
  // marker's predecessor, which the first segment's starting tangent needs.
  CVQ1CameraMarkerEntity *penLast = penFirst;
  INDEX ctMarkers = 1;
  BOOL bAllSkip = penFirst->en_bSkipToNext;
  for (INDEX ctLinks = 0;; ctLinks++) {
    // Catches chains that loop without returning to the first marker, such as A to B to C to B. A
    // ring of 500 markers still passes, since its 500th link closes it.
    if (ctLinks >= VQ1CAM_MAX_RING_LINKS) {
      FlightWarnRing(this, "Movable camera %1- invalid marker loop!\n");
      return;
    }
    CVQ1CameraMarkerEntity *penNext = MarkerOf(penLast->en_henTarget);
    if (penNext == nullptr) {
      FlightWarnRing(this, "Movable camera %1 - broken link!\n");
      return;
    }
    if (penNext == penFirst) break;
    bAllSkip = bAllSkip && penNext->en_bSkipToNext;
    penLast = penNext;
    ctMarkers++;
  }
  // A first marker linked to itself closes the ring at once with a count of 1.
  if (ctMarkers < 2) {
    FlightWarnRing(this, "Movable camera %1 requires at least 2 markers in order to work!\n");
    return;
  }
  // StepPath starts a segment only at a marker that does not skip, so at least one is needed.
  if (bAllSkip) {
    FlightWarnRing(this, "Movable camera %1 requires at least 1 non-skipped marker!\n");
    return;
  }
  // The first step arrives at the first marker at once.
  en_tmAtMarker = prjGetCurrentTime();
  en_fTimeDelta = 0.0f;
  en_henLastMarker = Handle<CEntity>(penLast);
  en_colFade0 = en_colFade1 = penFirst->en_colFade;
  StartStepping(0);
}

void CVQ1CameraEntity::EndFlight(void) {
  StopStepping();
  StopCameraInternal();
}

// ---- the path

void CVQ1CameraEntity::StepPath(void) {
  const Time tmNow = prjGetCurrentTime();
  // A marker deleted under the flight ends it.
  if (MarkerOf(en_henTarget) == nullptr || MarkerOf(en_henLastMarker) == nullptr) {
    EndFlight();
    return;
  }
  // Due when the current segment's time is used up. One step loads one new segment at most, so
  // after a long step the following steps catch up.
  if (tmNow.value >= (en_tmAtMarker + timFromSeconds(en_fTimeDelta)).value) {
    Handle<CEntity> henPrev = en_henLastMarker, henM = en_henTarget;
    Handle<CEntity> henR = MarkerOf(henM)->en_henTarget, henW;
    // Every marker reached fires its trigger; the segment starts at the
    // first one that does not skip. A ring changed under the flight may
    // skip everywhere: one round is enough.
    for (INDEX ctPassed = 0;; ctPassed++) {
      CVQ1CameraMarkerEntity *penR = MarkerOf(henR);
      if (penR == nullptr || ctPassed > VQ1CAM_MAX_RING_LINKS) {
        EndFlight();
        return;
      }
      henW = penR->en_henTarget;
      SendFromCamera(MarkerOf(henM)->en_henTrigger, EET_TRIGGER);
      // The trigger may have deleted markers or the camera's own links.
      CVQ1CameraMarkerEntity *penM = MarkerOf(henM);
      if (penM == nullptr) {
        EndFlight();
        return;
      }
      if (!penM->en_bSkipToNext) break;
      // Moves the window on by one marker. With B skipping in the ring A, B, C, D, the markers A,
      // B, C become B, C, D: the stretch from B to C is not flown, but B still shapes the tangent
      // at C.
      henPrev = henM;
      henM = henR;
      henR = henW;
    }
    CVQ1CameraMarkerEntity *penPrev = MarkerOf(henPrev), *penM = MarkerOf(henM);
    CVQ1CameraMarkerEntity *penR = MarkerOf(henR), *penW = MarkerOf(henW);
    // The last trigger may have removed a marker other than the one checked in the loop, so all
    // four are looked up again before use.
    if (penPrev == nullptr || penM == nullptr || penR == nullptr || penW == nullptr) {
      EndFlight();
      return;
    }
    en_henTarget = henR;
    en_henLastMarker = henM;

    QuatVect qvPrev, qvM, qvR, qvW;
    penPrev->GetPlacement(qvPrev);
    penM->GetPlacement(qvM);
    penR->GetPlacement(qvR);
    penW->GetPlacement(qvW);
    en_colFade0 = penM->en_colFade;
    en_colFade1 = penR->en_colFade;
    CPlayerPuppetEntity *ppup = GetPlayer();
    // The player wins over the marker's own view target, which remains the fallback when there is
    // no player.
    auto ViewTargetOf = [&](CVQ1CameraMarkerEntity *pen) -> Handle<CEntity> {
      if (pen->en_bTargetCaller && ppup != nullptr) return Handle<CEntity>(ppup);
      return pen->en_henViewTarget;
    };
    en_henViewTarget0 = ViewTargetOf(penM);
    en_henViewTarget1 = ViewTargetOf(penR);
    en_vPosRatio0 = en_henViewTarget0.Get() != nullptr ? penM->en_vPosRatio : Vector3f(0, 0, 0);
    en_vPosRatio1 = en_henViewTarget1.Get() != nullptr ? penR->en_vPosRatio : Vector3f(0, 0, 0);

    // The shorter way round between neighbours.
    if (Dot(qvM.q, qvPrev.q) < 0.0f) qvM.q = -qvM.q;
    // The order matters: each rotation is compared with a neighbour whose sign is already settled.
    if (Dot(qvR.q, qvM.q) < 0.0f) qvR.q = -qvR.q;
    if (Dot(qvW.q, qvR.q) < 0.0f) qvW.q = -qvW.q;

    // Counts from the due time, not from now, so lateness does not add up: a segment due at 10.00
    // and stepped at 10.02 starts 0.02 seconds in. It must use the old en_fTimeDelta, before the
    // next line replaces it.
    en_tmAtMarker = en_tmAtMarker + timFromSeconds(en_fTimeDelta);
    en_fTimeDelta = penM->en_fDeltaTime;

    en_vPNp0 = qvM.v;
    en_vPNp1 = qvR.v;
    en_qPNp0 = qvM.q;
    en_qPNp1 = qvR.q;
    en_fFOVp0 = penM->en_fFOV;
    en_fFOVp1 = penR->en_fFOV;

    const FLOAT t0 = penM->en_fTension, c0 = penM->en_fContinuity, b0 = penM->en_fBias;
    const FLOAT t1 = penR->en_fTension, c1 = penR->en_fContinuity, b1 = penR->en_fBias;
    // The A factors weigh the chord after a marker, the B factors the chord before it. With all
    // settings 0 each is 0.5, the average of both chords; tension 1 makes the tangent zero, and
    // bias 1 drops the chord after.
    const FLOAT fA0 = (1 - t0) * (1 - c0) * (1 - b0) / 2, fB0 = (1 - t0) * (1 + c0) * (1 + b0) / 2;
    const FLOAT fA1 = (1 - t1) * (1 + c1) * (1 - b1) / 2, fB1 = (1 - t1) * (1 - c1) * (1 + b1) / 2;
    // Tangents are per segment, not per second. This scaling gives the same speed on both sides of
    // a marker with continuity 0, even when the segment times differ.
    const FLOAT fAdj0 = FlightTimeAdjustment(penM->en_fDeltaTime, penPrev->en_fDeltaTime);
    const FLOAT fAdj1 = FlightTimeAdjustment(penM->en_fDeltaTime, penR->en_fDeltaTime);

    en_vTNp0 = ((qvM.v - qvPrev.v) * fB0 + (qvR.v - qvM.v) * fA0) * fAdj0;
    en_vTNp1 = ((qvR.v - qvM.v) * fB1 + (qvW.v - qvR.v) * fA1) * fAdj1;
    en_fTFOVp0 = fAdj0 * (fB0 * (penM->en_fFOV - penPrev->en_fFOV) + fA0 * (penR->en_fFOV - penM->en_fFOV));
    en_fTFOVp1 = fAdj1 * (fB1 * (penR->en_fFOV - penM->en_fFOV) + fA1 * (penW->en_fFOV - penR->en_fFOV));

    const Quaternion qLMR = FlightTurn(qvM.q, qvR.q);
    const Quaternion qT0 = (FlightTurn(qvPrev.q, qvM.q) * fB0 + qLMR * fA0) * fAdj0;
    const Quaternion qT1 = (qLMR * fB1 + FlightTurn(qvR.q, qvW.q) * fA1) * fAdj1;
    // The inner control rotations for the squad blend. In a steady turn with equal times and
    // settings of 0, the tangent equals the turn, the exponent is zero and the control is the
    // marker's own rotation.
    en_qANp0 = qvM.q * FlightExp((qT0 - qLMR) * 0.5f);
    en_qANp1 = qvR.q * FlightExp((qLMR - qT1) * 0.5f);

    if (penM->en_bStopMoving) {
      // The rest of the step still puts the camera at the marker.
      StopStepping();
      StopCameraInternal();
    }
  }

  // A segment of no time (or less) is already at its end.
  const FLOAT fElapsed = timToSeconds(tmNow - en_tmAtMarker);
  FLOAT s = en_fTimeDelta > 0.0f ? fElapsed / en_fTimeDelta : 1.0f;
  if (!std::isfinite(s)) s = 1.0f;
  const FLOAT s2 = s * s, s3 = s2 * s;
  // Hermite weights: s = 0 gives the start position alone and s = 1 the end alone. At 0.5 the ends
  // weigh 0.5 each and the tangents 0.125 and -0.125.
  const FLOAT h00 = 2 * s3 - 3 * s2 + 1, h01 = 3 * s2 - 2 * s3, h10 = s3 - 2 * s2 + s, h11 = s3 - s2;
  const Vector3f vPosition = en_vPNp0 * h00 + en_vPNp1 * h01 + en_vTNp0 * h10 + en_vTNp1 * h11;
  const FLOAT fFOV = en_fFOVp0 * h00 + en_fFOVp1 * h01 + en_fTFOVp0 * h10 + en_fTFOVp1 * h11;
  // The outer weight 2s(1 - s) is 0 at both ends, so the path meets the marker rotations exactly,
  // and peaks at 0.5 halfway.
  const Quaternion qPath =
    FlightSlerp(FlightSlerp(en_qPNp0, en_qPNp1, s), FlightSlerp(en_qANp0, en_qANp1, s), 2.0f * s * (1.0f - s));

  CEntity *penView0 = en_henViewTarget0.Get(), *penView1 = en_henViewTarget1.Get();
  Quaternion qRotation = qPath;
  // View targets are aimed at from the position just computed. An end without one uses the path's
  // rotation, so the view can glide between looking at something and flying freely.
  if (penView0 != nullptr || penView1 != nullptr) {
    const Quaternion qR0 =
      penView0 != nullptr ? vq1camLookAlong(vq1camViewPoint(penView0, en_vPosRatio0) - vPosition) : qPath;
    const Quaternion qR1 =
      penView1 != nullptr ? vq1camLookAlong(vq1camViewPoint(penView1, en_vPosRatio1) - vPosition) : qPath;
    // s passes 1 when a step overshoots a short segment; the clamp stops the view from swinging
    // past its second target.
    qRotation = FlightSlerp(qR0, qR1, std::clamp(s, 0.0f, 1.0f));
  }
  qRotation = FlightNormalized(qRotation);
  // Markers placed beyond what the numbers hold leave the camera where it was.
  if (FlightIsFinite(vPosition) && FlightIsFinite(qRotation)) SetPlacement(QuatVect(qRotation, vPosition));
  if (std::isfinite(fFOV)) en_fFOV = fFOV;
}

// ---- auto rotation

void CVQ1CameraEntity::StepAutoRotation(void) {
  const FLOAT t = timToSeconds(prjGetCurrentTime() - en_tmMoveStart);
  if (t > en_fRotateTime) {
    StopStepping();
    ReleasePlayerLink();
    SendFromCamera(en_henAutoCameraEndTarget, en_eetAutoCameraEndEvent);
    return;
  }
  Vector3f vCentre(0, 0, 0);
  // The player comes first if the marker asks for it, then the marker's view target. With neither,
  // the circle is around the world origin and the target offset is not added.
  if (CVQ1CameraMarkerEntity *penFirst = MarkerOf(en_henTarget)) {
    if (CEntity *penView = penFirst->en_henViewTarget.Get()) vCentre = penView->GetPlacement().v + en_vRelTargetOffset;
    CPlayerPuppetEntity *ppup = GetPlayer();
    if (penFirst->en_bTargetCaller && ppup != nullptr) vCentre = ppup->GetPlacement().v + en_vRelTargetOffset;
  }
  // At 180 degrees per second from heading 0, half a second gives 90 degrees. With radii 8 and
  // height 4 the offset is (8, -4, 0), so the camera stands at the centre plus (-8, 4, 0) and
  // looks along the offset, back at the centre.
  const FLOAT fAngle = (en_fRotateSpeed * t + en_fStartHdg) * vqf_fDegrees;
  const Vector3f vOffset(en_fRadX * std::sin(fAngle), -en_fHeight, en_fRadZ * std::cos(fAngle));
  const Vector3f vPosition = vCentre - vOffset;
  // An all-zero offset can hold negative zeros, whose signs change what atan2 returns. Plain zeros
  // keep the heading the same at every angle.
  const BOOL bZero = vOffset.x == 0.0f && vOffset.y == 0.0f && vOffset.z == 0.0f;
  const Quaternion qRotation = vq1camLookAlong(bZero ? Vector3f(0, 0, 0) : vOffset);
  if (FlightIsFinite(vPosition) && FlightIsFinite(qRotation)) SetPlacement(QuatVect(FlightNormalized(qRotation), vPosition));
}
