/*
 * Copies the curves and pitch limits of a camera from its properties into the entity, and clamps
 * view pitches to those limits. Creation and later property changes share one path,
 * OnUpdateProperties, so both leave the entity in the same state. Height, distance and clamping
 * are then answered from the entity's own copies, without going back to the properties.
 */
#include "Game/Environment/CameraDescriptionEntity.h"
#include "Engine/Base/Math/Constants.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

CDataType *CCameraDescriptionProperties::mdGetDataType(void) const {
  return mdTypeOf<CCameraDescriptionProperties>();
}
CDataType *CCameraDescriptionEntity::mdGetDataType(void) const { return mdTypeOf<CCameraDescriptionEntity>(); }

void CCameraDescriptionEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  OnUpdateProperties(pep);
}

void CCameraDescriptionEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  // Null or properties of another type fail the cast and leave the present values alone; on a new
  // entity these are the defaults, height 1, distance 10 and limits -90 and 90.
  const CCameraDescriptionProperties *pcdp = dynamic_cast<CCameraDescriptionProperties *>(pep);
  if (pcdp == nullptr) return;
  en_ghHeight = pcdp->ep_ghHeight;
  en_ghDistance = pcdp->ep_ghDistance;
  en_fMinPitch = pcdp->ep_fMinPitch;
  en_fMaxPitch = pcdp->ep_fMaxPitch;
}

FLOAT CCameraDescriptionEntity::ClampPitch(FLOAT fPitch) const {
  // Limits that are not numbers leave that side open.
  const FLOAT fA = std::isfinite(en_fMinPitch) ? en_fMinPitch : -90.0f;
  const FLOAT fB = std::isfinite(en_fMaxPitch) ? en_fMaxPitch : 90.0f;
  const FLOAT fToRad = MTH_PI / 180.0f;
  // The limits are in degrees and the pitch in radians, hence the factor. std::clamp needs its low
  // bound first, so min and max sort the pair: limits 60 and -30 become -30..60, and a pitch of
  // 1.2 (about 69 degrees) comes back as about 1.047.
  return std::clamp(fPitch, std::min(fA, fB) * fToRad, std::max(fA, fB) * fToRad);
}

namespace {
constexpr SDeclMember _admCameraDescriptionProperties[] = {
  MD_MEMBER(CCameraDescriptionProperties, ep_ghHeight, "CGraphHolder").Display("Height over pitch"),
  MD_MEMBER(CCameraDescriptionProperties, ep_ghDistance, "CGraphHolder").Display("Distance over pitch"),
  MD_MEMBER(CCameraDescriptionProperties, ep_fMinPitch, "FLOAT").Display("Min pitch"),
  MD_MEMBER(CCameraDescriptionProperties, ep_fMaxPitch, "FLOAT").Display("Max pitch"),
};
// The entity's members carry no display names, unlike the same four in the properties.
constexpr SDeclMember _admCameraDescriptionEntity[] = {
  MD_MEMBER(CCameraDescriptionEntity, en_ghHeight, "CGraphHolder"),
  MD_MEMBER(CCameraDescriptionEntity, en_ghDistance, "CGraphHolder"),
  MD_MEMBER(CCameraDescriptionEntity, en_fMinPitch, "FLOAT"),
  MD_MEMBER(CCameraDescriptionEntity, en_fMaxPitch, "FLOAT"),
};
constexpr SDeclRecord _adrCameraDescriptionEntity[] = {
  mdStruct<CCameraDescriptionProperties>("CCameraDescriptionProperties")
    .Base("SBaseProperties")
    .Members(_admCameraDescriptionProperties),
  mdStruct<CCameraDescriptionEntity>("CCameraDescriptionEntity")
    .Base("SBaseEntity")
    .Members(_admCameraDescriptionEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/CameraDescriptionEntity", _adrCameraDescriptionEntity);
