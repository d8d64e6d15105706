// Feelers: two short rays ahead of a moving puppet, 10 degrees to either
// side of its horizontal tempo, turn it away from the nearer steep
// obstacle or slide it along a wall it already touches. Only x and z of
// the tempo change, and only in direction.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Flocking/FlockingDebug.h"
#include "Game/Puppet/Flocking/FlockingSwitches.h"
#include "Game/Puppet/PuppetConstants.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr FLOAT FLK_NO_HIT = 3e38f;
constexpr FLOAT FLK_FEELER_LENGTH = 1.5f;
// Lower obstacles are stepped over, so the rays never start below this.
constexpr FLOAT FLK_MIN_FEELER_HEIGHT = 0.5f;
constexpr FLOAT FLK_FEELER_SPREAD = 0.17453294f;
constexpr FLOAT FLK_TURN = 0.7853982f;
constexpr FLOAT FLK_SHARP_TURN = 1.5707964f;
// Hits this close together or this near make the turn a right angle.
constexpr FLOAT FLK_EVEN_HITS = 0.1f;
constexpr FLOAT FLK_NEAR_HIT = 0.5f;
// A wall met more head-on than this is left straight backwards.
constexpr FLOAT FLK_HEAD_ON = 0.5f;

Vector3f HorizontalDirection(FLOAT fX, FLOAT fZ) {
  const FLOAT fInv = std::min(1.0f / std::sqrt(fX * fX + fZ * fZ), FLK_NO_HIT);
  return Vector3f(fX * fInv, 0.0f, fZ * fInv);
}

}  // namespace

FLOAT CPuppetEntity::GetJumpHeight(void) { return 0.0f; }

// The distance to a surface too steep to walk on along the feeler, or no
// hit.
static FLOAT FeelerHitDistance(CPuppetEntity *pen, const Vector3f &vOrigin, const Vector3f &vFeeler) {
  CLOSRequest lrq;
  lrq.lrq_henFromEntity = pen;
  lrq.TestAlongDirection(vOrigin, vFeeler, pup_idNavigationFeelers, pup_idNavigationFeelers, FLK_FEELER_LENGTH);
  if (lrq.lrq_henHitEntity.Get() == nullptr) return FLK_NO_HIT;
  if (lrq.lrq_vHitNormal.y > std::cos(pen->GetMaxFloorSlopeAngle())) return FLK_NO_HIT;
  return lrq.lrq_fHitDistance;
}

void CPuppetEntity::ApplyFeelers(void) {
  static const IDENT idScope("Feelers");
  CProfileScope ps(idScope);
  Vector3f &vT = en_vDesiredTempoAbs;
  if (!gam_bPuppetFeelers || en_bDisableFeelers) return;
  if (!cht_bPlayerFeelers && dynamic_cast<CPlayerPuppetEntity *>(this) != nullptr) return;
  if (vT.x == 0.0f && vT.z == 0.0f) return;

  const Vector3f vF = HorizontalDirection(vT.x, vT.z);
  Vector3f vOrigin = GetPlacement().v;
  vOrigin.y += std::max(FLK_MIN_FEELER_HEIGHT, GetJumpHeight());
  const FLOAT fC = std::cos(FLK_FEELER_SPREAD);
  const FLOAT fS = std::sin(FLK_FEELER_SPREAD);
  const Vector3f vL(fC * vF.x + fS * vF.z, 0.0f, fC * vF.z - fS * vF.x);
  const Vector3f vR(fC * vF.x - fS * vF.z, 0.0f, fS * vF.x + fC * vF.z);
  const FLOAT fDistL = FeelerHitDistance(this, vOrigin, vL);
  const FLOAT fDistR = FeelerHitDistance(this, vOrigin, vR);
  const Vector3f vOriginal = vT;
  const BOOL bShow = flkBeginFeelerDisplay(this);
  if (bShow) {
    flkShowFeelerVector(this, "L", vOrigin, vL * FLK_FEELER_LENGTH, 0xffff0000UL);
    flkShowFeelerVector(this, "R", vOrigin, vR * FLK_FEELER_LENGTH, 0xff0000ffUL);
    flkShowFeelerFloat(this, "L hit dist", fDistL);
    flkShowFeelerFloat(this, "R hit dist", fDistR);
  }

  const FLOAT fSpeed = std::sqrt(vT.x * vT.x + vT.z * vT.z);
  Vector3f vNew;
  if (fDistL == fDistR) {
    if (fDistL == FLK_NO_HIT || en_henTouchedWall.Get() == nullptr) return;
    // Both feelers equally blocked against a wall: back off a wall met
    // head-on, else slide along it.
    const Vector3f vW = HorizontalDirection(en_vWallContact.x, en_vWallContact.z);
    if (bShow) flkShowFeelerVector(this, "Wall contact direction", vOrigin, vW, 0xff00ffffUL);
    if (vF.x * vW.x + vF.z * vW.z <= FLK_HEAD_ON) {
      vNew = Vector3f(-vW.x, 0.0f, -vW.z);
    } else if (vW.z * vF.x - vW.x * vF.z <= 0.0f) {
      vNew = Vector3f(-vF.z, 0.0f, vF.x);
    } else {
      vNew = Vector3f(vF.z, 0.0f, -vF.x);
    }
  } else {
    // Away from the nearer hit; sharply when the hits are even or close.
    const FLOAT fSide = fDistL > fDistR ? 1.0f : -1.0f;
    const BOOL bSharp = std::fabs(fDistL - fDistR) <= FLK_EVEN_HITS || fDistL < FLK_NEAR_HIT || fDistR < FLK_NEAR_HIT;
    const FLOAT fAngle = fSide * (bSharp ? FLK_SHARP_TURN : FLK_TURN);
    const FLOAT fCa = std::cos(fAngle);
    const FLOAT fSa = std::sin(fAngle);
    vNew = Vector3f(vF.x * fCa + vF.z * fSa, 0.0f, vF.z * fCa - vF.x * fSa);
  }
  vT.x = fSpeed * vNew.x;
  vT.z = fSpeed * vNew.z;
  if (bShow) {
    flkShowFeelerVector(this, "Original tempo", vOrigin, vOriginal, 0xffffff00UL);
    flkShowFeelerVector(this, "Corrected tempo", vOrigin, vT, 0xffff00ffUL);
  }
}
