/*
 * Works out how two touching surfaces rub, roll and bounce, and how steep a slope a walker may
 * climb. Each contact value is the product of two sides, and each side is its material's value, or
 * a constant without one, times its body's multiplier. Slopes are kept as cosines, recomputed from
 * degrees after a change or a load. A shared default material is made on first request under a
 * mutex and can be released again; the contact functions do not consult it and fall back on the
 * constants instead.
 */
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

namespace {

// Constant initialization makes the mutex ready before any dynamic initializer runs.
constinit CSyncMutex _smDefaultAttributes;

// The static is built on the first call. Both users hold _smDefaultAttributes while they touch the
// reference.
Ptr<CMaterialAttributes> &DefaultAttributes(void) {
  static Ptr<CMaterialAttributes> s_pma;
  return s_pma;
}

// One side of a contact without a material.
constexpr FLOAT DEFAULT_SIDE_FRICTION = 0.7071f;
// Contacts multiply two sides, so two defaults give 0.1 * 0.1 = 0.01.
constexpr FLOAT DEFAULT_SIDE_ROLLING_FRICTION = 0.1f;
// The square of this is about 0.3, the bounce between two sides without materials.
constexpr FLOAT DEFAULT_SIDE_BOUNCE = 0.54772f;
// Ground without a material supports a walker up to 60 degrees.
constexpr FLOAT DEFAULT_CLIMB_SLOPE_COS = 0.5f;

// The material's value (or the side's default) times the body's multiplier
// (1 without a body).
FLOAT SideValue(const CMaterialAttributes *pma, FLOAT CMaterialAttributes::*pfValue, FLOAT fDefault,
                const CBody *pbo, FLOAT CBody::*pfMultiplier) {
  // The multiplier applies to the default too: no material and a friction multiplier of 2 give
  // 1.4142.
  const FLOAT fValue = pma != nullptr ? pma->*pfValue : fDefault;
  return fValue * (pbo != nullptr ? pbo->*pfMultiplier : 1.0f);
}

}  // namespace

FLOAT phySlopeCos(FLOAT fDegrees) {
  // The product stays in single precision before the cosine.
  const FLOAT fRadians = fDegrees * 3.1415927f * 0.0055555557f;
  return std::cos(fRadians);
}

// Starts from a literal 45 degrees and does not read ma_fClimbSlope; the two functions below do.
CMaterialAttributes::CMaterialAttributes() : ma_fClimbSlopeCos(phySlopeCos(45.0f)) {}

CDataType *CMaterialAttributes::mdGetDataType(void) const { return mdTypeOf<CMaterialAttributes>(); }

// The cosine is derived from ma_fClimbSlope, so code that sets the angle directly has to call this
// to bring it up to date.
void CMaterialAttributes::mdPostChange(void) { ma_fClimbSlopeCos = phySlopeCos(ma_fClimbSlope); }
// Recomputing here means that the angle decides, whatever cosine was read.
void CMaterialAttributes::mdPostRead(void) { mdPostChange(); }

// Swapping the sides changes nothing, and a side at 0 removes the friction altogether. Two sides
// without material or body give 0.7071 * 0.7071, about 0.5.
FLOAT phyContactFriction(const CMaterialAttributes *pmaSrc, const CBody *pboSrc, const CMaterialAttributes *pmaDst,
                         const CBody *pboDst) {
  return SideValue(pmaSrc, &CMaterialAttributes::ma_fFriction, DEFAULT_SIDE_FRICTION, pboSrc,
                   &CBody::bo_fFrictionMultiplier) *
         SideValue(pmaDst, &CMaterialAttributes::ma_fFriction, DEFAULT_SIDE_FRICTION, pboDst,
                   &CBody::bo_fFrictionMultiplier);
}

// Uses the bodies' ordinary friction multiplier, so halving it halves the rolling friction as
// well.
FLOAT phyContactRollingFriction(const CMaterialAttributes *pmaSrc, const CBody *pboSrc,
                                const CMaterialAttributes *pmaDst, const CBody *pboDst) {
  return SideValue(pmaSrc, &CMaterialAttributes::ma_fRollingFriction, DEFAULT_SIDE_ROLLING_FRICTION, pboSrc,
                   &CBody::bo_fFrictionMultiplier) *
         SideValue(pmaDst, &CMaterialAttributes::ma_fRollingFriction, DEFAULT_SIDE_ROLLING_FRICTION, pboDst,
                   &CBody::bo_fFrictionMultiplier);
}

FLOAT phyContactBounce(const CMaterialAttributes *pmaSrc, const CBody *pboSrc, const CMaterialAttributes *pmaDst,
                       const CBody *pboDst) {
  return SideValue(pmaSrc, &CMaterialAttributes::ma_fBounce, DEFAULT_SIDE_BOUNCE, pboSrc,
                   &CBody::bo_fBounceMultiplier) *
         SideValue(pmaDst, &CMaterialAttributes::ma_fBounce, DEFAULT_SIDE_BOUNCE, pboDst, &CBody::bo_fBounceMultiplier);
}

// No material is more lenient than a newly made one: 0.5 against about 0.7071.
FLOAT phyClimbSlopeCos(const CMaterialAttributes *pma) {
  return pma != nullptr ? pma->ma_fClimbSlopeCos : DEFAULT_CLIMB_SLOPE_COS;
}

// The static keeps the reference and the caller gets a plain pointer. A caller that needs the
// material beyond phyReleaseDefaultMaterial has to hold its own Ptr. A call after the release
// makes a new material.
CMaterialAttributes *phyGetDefaultMaterial(void) {
  CSyncLock sl(_smDefaultAttributes);
  Ptr<CMaterialAttributes> &pma = DefaultAttributes();
  if (pma.Get() == nullptr) pma = new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes;
  return pma.Get();
}

// Moves the reference out under the lock, so that no destructor runs while the mutex is held. If
// no material was made, there is nothing to release.
void phyReleaseDefaultMaterial(void) {
  Ptr<CMaterialAttributes> pmaOld;
  {
    CSyncLock sl(_smDefaultAttributes);
    pmaOld = std::move(DefaultAttributes());
  }
  // The last reference may go here, outside the lock.
  pmaOld = nullptr;
}

namespace {
// The cosine is the one member without a display label, since it follows from the slope in
// degrees.
constexpr SDeclMember _admMaterialAttributes[] = {
  MD_MEMBER(CMaterialAttributes, ma_fBuoyancyDensity, "FLOAT").Display("Buoyancy density"),
  MD_MEMBER(CMaterialAttributes, ma_fFriction, "FLOAT").Display("Friction"),
  MD_MEMBER(CMaterialAttributes, ma_fRollingFriction, "FLOAT").Display("Rolling friction"),
  MD_MEMBER(CMaterialAttributes, ma_fBounce, "FLOAT").Display("Bounce"),
  MD_MEMBER(CMaterialAttributes, ma_fDampingFactor, "FLOAT").Display("Damping"),
  MD_MEMBER(CMaterialAttributes, ma_fClimbSlopeCos, "FLOAT"),
  MD_MEMBER(CMaterialAttributes, ma_fClimbSlope, "FLOAT").Display("Maximum slope for climbing"),
};
constexpr SDeclRecord _adrMaterialAttributes[] = {
  mdStruct<CMaterialAttributes>("CMaterialAttributes")
    .Base("CResource")
    .Display("Material attributes")
    .Members(_admMaterialAttributes),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Physics/MaterialAttributes", _adrMaterialAttributes);
