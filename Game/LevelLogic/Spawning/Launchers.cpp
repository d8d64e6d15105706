/*
 * Works out launch velocities for spawnees in two ways. The cone launcher turns one vector of a
 * random table into heading, pitch and speed, relative to the origin's rotation. The markers
 * launcher asks its formation markers for a target, takes a pitch from its curve or from the
 * caller, and has the ballistic solver find the speed that fits. Both work in radians inside,
 * while cone settings and curve values are in degrees. A zero velocity stands for no usable
 * launch.
 */
#include "Game/LevelLogic/Spawning/Launchers.h"
#include "Game/PuppetKinds/Vehicles/Cannons/BallisticLaunch.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Entities/Entity.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr FLOAT DEGREES_TO_RADIANS = std::numbers::pi_v<FLOAT> / 180.0f;

// The direction scaled to unit length; the reciprocal is capped so that a
// zero direction stays zero.
Vector3f LauncherNormalized(const Vector3f &v) { return v * std::min(1.0f / Length(v), 3e38f); }
}  // namespace

CLauncher::~CLauncher() {}
// The curve belongs to this launcher alone: copying is deleted in the class, so two launchers
// cannot free the same one.
CMarkersLauncher::~CMarkersLauncher() {
  if (ml_pgrSpawnSourceLaunchPitchOverDistance != nullptr) obDeleteObject(ml_pgrSpawnSourceLaunchPitchOverDistance);
  ml_pgrSpawnSourceLaunchPitchOverDistance = nullptr;
}
CDataType *CLauncher::mdGetDataType(void) const { return mdTypeOf<CLauncher>(); }
CDataType *CRelativeRandomConeLauncher::mdGetDataType(void) const { return mdTypeOf<CRelativeRandomConeLauncher>(); }
CDataType *CMarkersLauncher::mdGetDataType(void) const { return mdTypeOf<CMarkersLauncher>(); }

void CLauncher::UpdatePreview(CAspect *, CEntity *, const QuatVect &, FLOAT, FLOAT, INDEX) {}
void CLauncher::ResolveMarkers(void) {}
void CLauncher::ClearMarkers(void) {}
Vector3f CLauncher::GetLaunchVelocity(const Handle<CEntity> &, const QuatVect &, FLOAT, FLOAT, INDEX, INDEX) {
  return Vector3f(0, 0, 0);
}

// A freshly built launcher supplies the fallbacks, so the defaults are written once, in the class.
// Only single values are repaired; a minimum above its maximum is kept, and the interpolation then
// runs the other way.
void CRelativeRandomConeLauncher::mdPostRead(void) {
  const CRelativeRandomConeLauncher rclDefault;
  rcl_fMinPitch = gmSafeFloat(rcl_fMinPitch, rclDefault.rcl_fMinPitch, "CRelativeRandomConeLauncher", "rcl_fMinPitch");
  rcl_fMaxPitch = gmSafeFloat(rcl_fMaxPitch, rclDefault.rcl_fMaxPitch, "CRelativeRandomConeLauncher", "rcl_fMaxPitch");
  rcl_fAngleH = gmSafeFloat(rcl_fAngleH, rclDefault.rcl_fAngleH, "CRelativeRandomConeLauncher", "rcl_fAngleH");
  rcl_fMinVelocity =
    gmSafeFloat(rcl_fMinVelocity, rclDefault.rcl_fMinVelocity, "CRelativeRandomConeLauncher", "rcl_fMinVelocity");
  rcl_fMaxVelocity =
    gmSafeFloat(rcl_fMaxVelocity, rclDefault.rcl_fMaxVelocity, "CRelativeRandomConeLauncher", "rcl_fMaxVelocity");
}

// The spawn index, shifted by an offset from the random base, picks the table vector, so repeated
// calls with the same inputs agree. The sum is made in unsigned numbers, where overflow wraps
// instead of being undefined. The spawner, the given pitch and the total play no part.
Vector3f CRelativeRandomConeLauncher::GetLaunchVelocity(const Handle<CEntity> &, const QuatVect &qvOrigin, FLOAT,
                                                        FLOAT fRndBase, INDEX iSpawnee, INDEX) {
  // The table lookup wraps any index; the offset is that of the formations.
  const Vector3f &vR = mthGetRandomVector((INDEX)((ULONG)iSpawnee + (ULONG)frmSeedOffset(fRndBase)));
  // Centred on the origin's heading: with a range of 30, x = 0 gives -15 degrees, 0.5 straight
  // ahead and 1 gives +15.
  const FLOAT fHeading = (vR.x - 0.5f) * rcl_fAngleH * DEGREES_TO_RADIANS;
  // With the default pitches, y = 0.5 gives 45 + 15 * 0.5 = 52.5 degrees.
  const FLOAT fPitch = (rcl_fMinPitch + (rcl_fMaxPitch - rcl_fMinPitch) * vR.y) * DEGREES_TO_RADIANS;
  const FLOAT fSpeed = rcl_fMinVelocity + (rcl_fMaxVelocity - rcl_fMinVelocity) * vR.z;
  // The origin's rotation stands on the left, so the cone's angles are taken in the origin's own
  // frame and a tilted origin tilts the whole cone.
  const Quaternion q = qvOrigin.q * mthAnglesToQuaternion(Vector3f(fHeading, fPitch, 0.0f));
  // Forward is the negative Z axis. The rotated direction is brought back to unit length so that
  // fSpeed alone sets the magnitude.
  return LauncherNormalized(q.Rotate(Vector3f(0.0f, 0.0f, -1.0f))) * fSpeed;
}

void CMarkersLauncher::mdPostRead(void) {
  ml_fLaunchPower = gmSafeFloat(ml_fLaunchPower, 1.0f, "CMarkersLauncher", "ml_fLaunchPower");
}

void CMarkersLauncher::UpdatePreview(CAspect *, CEntity *, const QuatVect &, FLOAT, FLOAT fRndBase, INDEX ctTotal) {
  ml_wfmWeightedFormationMarkers.ShowShares(fRndBase, ctTotal);
}
void CMarkersLauncher::ResolveMarkers(void) { ml_wfmWeightedFormationMarkers.ResolveMarkerLinks(); }
void CMarkersLauncher::ClearMarkers(void) { ml_wfmWeightedFormationMarkers.ClearMarkerLinks(); }

// Heading comes from the target's position, pitch from the curve or the caller, and speed from the
// solver. The steps depend on each other: the target must be known before the curve can be read at
// its distance, and the pitch before the speed can be solved.
Vector3f CMarkersLauncher::GetLaunchVelocity(const Handle<CEntity> &henSpawner, const QuatVect &qvOrigin,
                                             FLOAT fLaunchPitch, FLOAT fRndBase, INDEX iSpawnee, INDEX ctTotal) {
  // Links are resolved on every call, before the markers are asked for a target.
  ResolveMarkers();
  CEntity *penSpawner = henSpawner.Get();
  // This position only serves to choose the closest player; the throw itself starts at qvOrigin.
  // Without a spawner the search is made from the world's origin.
  const Vector3f vSpawner = penSpawner != nullptr ? penSpawner->GetPlacement().v : Vector3f(0, 0, 0);
  const Handle<CEntity> henPlayer(GetClosestPlayerPuppet(vSpawner, 3e38f));
  BOOL bPlaced = FALSE;
  const QuatVect qvTarget = ml_wfmWeightedFormationMarkers.GetTargetPlacement(henPlayer, fRndBase, qvOrigin, iSpawnee,
                                                                             ctTotal, FALSE, bPlaced);
  FLOAT fPitch = fLaunchPitch;
  if (ml_pgrSpawnSourceLaunchPitchOverDistance != nullptr) {
    // The curve is read at the straight-line distance, height included, and its degrees become
    // radians like the caller's pitch, which it replaces.
    fPitch = ml_pgrSpawnSourceLaunchPitchOverDistance->Evaluate(Length(qvTarget.v - qvOrigin.v)) * DEGREES_TO_RADIANS;
  }
  SBallisticLaunch bl;
  // Origin and target are both passed without motion of their own. When no speed at this pitch
  // reaches the target, the spawnee gets no velocity.
  if (!SolveBallisticLaunch(qvOrigin.v, 0.0f, qvTarget.v, Vector3f(0, 0, 0), fPitch, qvOrigin.q, bl)) {
    return Vector3f(0, 0, 0);
  }
  // Towards the target along the ground, raised by the pitch.
  const Vector3f vDelta = qvTarget.v - qvOrigin.v;
  // Both signs are turned because forward is negative Z: a target at (0, 0, -10) from the origin
  // gives atan2(0, 10) = 0, and one at (-10, 0, 0) gives a quarter turn to the positive side.
  const FLOAT fHeading = std::atan2(-vDelta.x, -vDelta.z);
  // The power scales the solved speed and leaves the direction alone, so 1 keeps the solved arc
  // and other values depart from it.
  const Vector3f vVelocity = mthAnglesToDirection(Vector3f(fHeading, fPitch, 0.0f)) * (bl.bl_fSpeed * ml_fLaunchPower);
  // Catches an infinite or undefined result, for instance from an extreme launch power, before it
  // can reach a spawnee's movement.
  if (!std::isfinite(vVelocity.x) || !std::isfinite(vVelocity.y) || !std::isfinite(vVelocity.z)) {
    return Vector3f(0, 0, 0);
  }
  return vVelocity;
}

namespace {
constexpr SDeclMember _admRelativeRandomConeLauncher[] = {
  MD_MEMBER(CRelativeRandomConeLauncher, rcl_fMinPitch, "FLOAT").Display("Min pitch"),
  MD_MEMBER(CRelativeRandomConeLauncher, rcl_fMaxPitch, "FLOAT").Display("Max pitch"),
  MD_MEMBER(CRelativeRandomConeLauncher, rcl_fAngleH, "FLOAT").Display("Heading range"),
  MD_MEMBER(CRelativeRandomConeLauncher, rcl_fMinVelocity, "FLOAT").Display("Min velocity"),
  MD_MEMBER(CRelativeRandomConeLauncher, rcl_fMaxVelocity, "FLOAT").Display("Max velocity"),
};
// The curve is marked as owned, in agreement with the destructor that deletes it.
constexpr SDeclMember _admMarkersLauncher[] = {
  MD_MEMBER(CMarkersLauncher, ml_fLaunchPower, "FLOAT").Display("Launch power"),
  MD_MEMBER(CMarkersLauncher, ml_bClosestToPlayer, "BOOL"),
  MD_MEMBER(CMarkersLauncher, ml_bCTPFlagConverted, "BOOL"),
  MD_MEMBER(CMarkersLauncher, ml_wfmWeightedFormationMarkers, "CWeightedFormationMarkers")
    .Display("Target formation markers"),
  MD_MEMBER(CMarkersLauncher, ml_pgrSpawnSourceLaunchPitchOverDistance, mdByIndex(0))
    .Display("Launch pitch over distance").Flags(MDF_OWNS),
};
constexpr SDeclRecord _adrLaunchers[] = {
  mdPointerType(0, "CGraph*", "CGraph"),
  mdStruct<CLauncher>("CLauncher"),
  mdStruct<CRelativeRandomConeLauncher>("CRelativeRandomConeLauncher").Base("CLauncher")
    .Members(_admRelativeRandomConeLauncher),
  mdStruct<CMarkersLauncher>("CMarkersLauncher").Base("CLauncher").Members(_admMarkersLauncher),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Spawning/Launchers", _adrLaunchers);
