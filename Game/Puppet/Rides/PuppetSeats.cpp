// A ride's seats: look-up by index and name, where they are in the world,
// which one a viewer means to use, and what the ride offers to a user.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <algorithm>
#include <cmath>

namespace {

// Reciprocal lengths are clamped so that a degenerate axis stays finite.
Vector3f NormalizedClamped(const Vector3f &v) {
  const FLOAT fLength = Length(v);
  // A zero vector gets the factor 3e38 instead of a division by zero, and 0 times 3e38 is still 0.
  const FLOAT fInverse = fLength > 1.0f / 3e38f ? 1.0f / fLength : 3e38f;
  return v * fInverse;
}

// The rotation rebuilt from its x and y columns: x normalised, z = x cross y,
// y = z cross x; the translation is kept.
Matrix34f Orthonormalized(const Matrix34f &m) {
  const Vector3f vX = NormalizedClamped(Vector3f(m.m00, m.m10, m.m20));
  const Vector3f vY0(m.m01, m.m11, m.m21);
  // The incoming y only helps to fix the plane. If x and y are parallel the cross product is zero,
  // and z and y come out as zero vectors.
  const Vector3f vZ = NormalizedClamped(Cross(vX, vY0));
  const Vector3f vY = NormalizedClamped(Cross(vZ, vX));
  // The values go in row by row, so vX, vY and vZ end up as columns and the fourth column keeps
  // the translation.
  return Matrix34f(vX.x, vY.x, vZ.x, m.m03, vX.y, vY.y, vZ.y, m.m13, vX.z, vY.z, vZ.z, m.m23);
}

// The attachment's absolute matrix on the puppet's model; without the
// attachment (or a model) the puppet's own placement stands in.
Matrix34f AttachmentMatrix(CPuppetEntity *pen, const IDENT &idAttachment) {
  Matrix34f m;
  CModelRenderable *pmr = pen->GetModelRenderable();
  if (pmr != nullptr && pmr->GetAttachmentPlacement(idAttachment, m, TRUE)) return m;
  return pen->GetPlacement().ToMatrix();
}

// Half-angle of the cone a seat must lie in: 80 degrees at the viewer,
// narrowing by 60 degrees towards the allowed distance.
constexpr FLOAT SEAT_CONE_NEAR = 1.3962635f;
// At the full allowed distance the half-angle is 80 - 60 = 20 degrees.
constexpr FLOAT SEAT_CONE_NARROWING = 1.0471976f;

}  // namespace

// An entity ID with all bits set makes the puppet a mountee whatever en_bMountee says.
BOOL CPuppetEntity::IsMountee(void) { return en_ulEntityID == 0xFFFFFFFFUL || en_bMountee; }

Vector3f CPuppetEntity::GetOriginalPosition(void) { return en_qvOriginalPlacement.v; }

BOOL CPuppetEntity::HasSeats(void) { return GetSeatCount() > 0; }

INDEX CPuppetEntity::GetSeatCount(void) {
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  // Missing parameters count as no seats, so loops bounded by this count do not reach the null
  // pointer.
  return ppp != nullptr ? ppp->pp_csoSeats.Count() : 0;
}

// The range check also covers missing parameters, as the count is then 0. The result points into
// the shared parameters and is not the caller's to delete.
const CPuppetSeatData *CPuppetEntity::GetSeat(INDEX iSeat) {
  if (iSeat < 0 || iSeat >= GetSeatCount()) return nullptr;
  return &en_pppPuppetParams->pp_csoSeats[iSeat];
}

// With duplicate names the first seat wins; -1 means none, which GetSeat turns into null.
INDEX CPuppetEntity::FindSeatIndex(const IDENT &idSeat) {
  const INDEX ctSeats = GetSeatCount();
  for (INDEX i = 0; i < ctSeats; i++) {
    if (en_pppPuppetParams->pp_csoSeats[i].psd_idSeatName == idSeat) return i;
  }
  return -1;
}

// The variant for callers that expect the seat to exist: a miss is logged, yet null still comes
// back and must be checked.
const CPuppetSeatData *CPuppetEntity::GetSeatData(const IDENT &idSeat) {
  const CPuppetSeatData *psd = GetSeat(FindSeatIndex(idSeat));
  if (psd == nullptr) conError("Can't find data for seat '%1' in ride '%2'\n", idSeat, en_idPuppet);
  return psd;
}

// fBestScore is read as well as written: a seat must beat the score passed in, so one search can
// run over several rides. henRide is set even when nothing is found, so the caller must go by the
// return value.
BOOL CPuppetEntity::FindSeatToUse(const QuatVect &qvViewer, Handle<CEntity> &henRide, IDENT &idSeat,
                                  FLOAT &fBestScore) {
  henRide = this;
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  const FLOAT fAllowed = pggp != nullptr ? pggp->ggp_fAllowedPlayerDistanceFromSeat : 0.0f;
  // Written as a negated test so that a NaN is refused too; it also keeps the division by fAllowed
  // below valid.
  if (!(fAllowed > 0.0f)) return FALSE;
  // The viewer looks along its negative z axis.
  const Vector3f vForward = -qvViewer.ToMatrix().Rotation().Column(2);
  BOOL bFound = FALSE;
  const INDEX ctSeats = GetSeatCount();
  for (INDEX i = 0; i < ctSeats; i++) {
    const CPuppetSeatData &psd = en_pppPuppetParams->pp_csoSeats[i];
    if (psd.psd_sfSeatFlags & (SF_WAY_POINT_SEAT | SF_PLAYER_CANT_SEAT)) continue;
    if (GetRiderOnSeat(psd.psd_idSeatName).Get() != nullptr) continue;
    const Vector3f vDelta = GetSeatMatrix(psd.psd_idSeatName).Translation() - qvViewer.v;
    const FLOAT fDistance = Length(vDelta);
    if (!(fDistance <= fAllowed)) continue;
    const FLOAT fRatio = fDistance / fAllowed;
    // At zero distance the direction is zero, so the dot product is 0. That is below the threshold
    // of about 0.17, and the seat is skipped.
    const Vector3f vDir = fDistance > 0.0f ? vDelta / fDistance : Vector3f(0, 0, 0);
    const FLOAT fDot = Dot(vDir, vForward);
    // The cone narrows with distance. Halfway out the half-angle is 80 - 30 = 50 degrees, which
    // gives a threshold of about 0.64.
    const FLOAT fThreshold = std::cos(SEAT_CONE_NEAR - fRatio * SEAT_CONE_NARROWING);
    if (fDot < fThreshold) continue;
    // Nearness and aim each add up to 1. Halfway out, a dot product of 0.8 gives 0.5 + (0.8 -
    // 0.64) / 0.36, about 0.94, while a straight look gives 1.5. The threshold stays at or below
    // about 0.94, so the divisor does not reach zero.
    const FLOAT fScore = 1.0f - fRatio + std::clamp((fDot - fThreshold) / (1.0f - fThreshold), 0.0f, 1.0f);
    if (fScore > fBestScore) {
      idSeat = psd.psd_idSeatName;
      fBestScore = fScore;
      bFound = TRUE;
    }
  }
  return bFound;
}

IDENT CPuppetEntity::GetSeatAttachment(const IDENT &idSeat) {
  const CPuppetSeatData *psd = GetSeat(FindSeatIndex(idSeat));
  return psd != nullptr ? psd->psd_idSeatAttachment : IDENT();
}

// An unknown seat or a way out of range gives an empty name; GetWayToSeatPlacement still passes
// that on to AttachmentMatrix.
IDENT CPuppetEntity::GetWayToSeatAttachment(const IDENT &idSeat, INDEX iWay) {
  const CPuppetSeatData *psd = GetSeat(FindSeatIndex(idSeat));
  if (psd == nullptr || iWay < 0 || iWay >= psd->psd_csoWaysToSeat.Count()) return IDENT();
  return psd->psd_csoWaysToSeat[iWay].wts_idEnterPointAttachment;
}

QuatVect CPuppetEntity::GetWayToSeatPlacement(const IDENT &idSeat, INDEX iWay) {
  const Matrix34f m = Orthonormalized(AttachmentMatrix(this, GetWayToSeatAttachment(idSeat, iWay)));
  QuatVect qv = mthMatrixToPlacement(m);
  const Vector3f vAngles = mthQuaternionToAngles(qv.q);
  // Heading and pitch are kept and banking is set to zero, so whoever uses the placement does not
  // lean sideways with a tilted ride.
  qv.q = mthAnglesToQuaternion(Vector3f(vAngles.x, vAngles.y, 0.0f));
  return qv;
}

Matrix34f CPuppetEntity::GetSeatMatrix(const IDENT &idSeat) {
  return Orthonormalized(AttachmentMatrix(this, GetSeatAttachment(idSeat)));
}

void CPuppetEntity::GetUsageMessage(CString &strMessage) const {
  // The seat queries are not const, though nothing is changed through this pointer here.
  CPuppetEntity *pen = const_cast<CPuppetEntity *>(this);
  if (!pen->HasSeats()) {
    SBaseEntity::GetUsageMessage(strMessage);
    return;
  }
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  const FLOAT fMaxPitch = pggp != nullptr ? pggp->ggp_fWheeledVehicleFallOutPitch : 80.0f;
  const FLOAT fMaxBanking = pggp != nullptr ? pggp->ggp_fWheeledVehicleFallOutBanking : 80.0f;
  const Vector3f vAngles = mthQuaternionToAngles(pen->GetPlacement().q);
  // The angles are in radians and the limits in degrees. With the fallback of 80, a ride pitched
  // 10 and banked 85 degrees offers fixing instead of entering.
  const BOOL bUpright =
    std::fabs(mthRadToDeg(vAngles.y)) <= fMaxPitch && std::fabs(mthRadToDeg(vAngles.z)) <= fMaxBanking;
  strMessage = bUpright ? strTranslate("RORUObjectActionMessage.UseButtonToEnter=Press {plcmdUse} to enter")
                        : strTranslate("RORUObjectActionMessage.UseButtonToFix=Press {plcmdUse} to fix");
}
