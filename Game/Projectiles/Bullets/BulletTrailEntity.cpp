/*
 * Shows a bullet's path for a short time by pairing an entity with a trail renderable. OnCreate
 * builds the renderable from the properties and schedules ScriptDelete for when the trail's life
 * time has passed. The entity reaches the renderable only through en_hreBulletTrail, which
 * OnDelete and the destructor both use to remove it. Values read from a file and values set in
 * code go through the same repair function.
 */
#include "Game/Projectiles/Bullets/BulletTrailEntity.h"
#include "Game/Projectiles/Bullets/BulletEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include <cmath>
#include <string>

void bulRepairTrailValues(const char *strClass, const char *strPrefix, FLOAT &fTargetDistance,
                          EBulletTrailType &btt) {
  const std::string strP(strPrefix);
  // NaN compares false with everything, so the sign test alone would let it through; isfinite
  // catches it and the infinities. A distance of -3 becomes 0, while 0 and 50 stay.
  if (!std::isfinite(fTargetDistance) || fTargetDistance < 0.0f) {
    fTargetDistance = 0.0f;
    bulReportBulletRepair(strClass, (strP + "fTargetDistance").c_str(), "0");
  }
  // The test relies on BTT_STATIC being the lowest enumerator and BTT_ELECTRICITY the highest; a
  // type added outside them would be turned into BTT_STATIC here.
  if (btt < BTT_STATIC || btt > BTT_ELECTRICITY) {
    btt = BTT_STATIC;
    bulReportBulletRepair(strClass, (strP + "bttBulletTrailType").c_str(), "BTT_STATIC");
  }
}

CDataType *CBulletTrailProperties::mdGetDataType(void) const { return mdTypeOf<CBulletTrailProperties>(); }
CDataType *CBulletTrailEntity::mdGetDataType(void) const { return mdTypeOf<CBulletTrailEntity>(); }

void CBulletTrailProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  bulRepairTrailValues("CBulletTrailProperties", "ep_", ep_fTargetDistance, ep_bttBulletTrailType);
}

void CBulletTrailEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  if (CBulletTrailRenderable *pbtr = en_hreBulletTrail.Get()) {
    bulRepairTrailValues("CBulletTrailRenderable", "btr_", pbtr->btr_fTargetDistance, pbtr->btr_bttBulletTrailType);
  }
}

CBulletTrailEntity::~CBulletTrailEntity() {
  if (CBulletTrailRenderable *pbtr = en_hreBulletTrail.Get()) pbtr->DeleteSubtree();
}

void CBulletTrailEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CBulletTrailProperties *pbtp = dynamic_cast<CBulletTrailProperties *>(pep);
  // Null or another class of properties leaves the entity without a trail and without a scheduled
  // deletion.
  if (pbtp == nullptr) return;
  // The repair works on copies, so the caller's properties stay as they were.
  FLOAT fTargetDistance = pbtp->ep_fTargetDistance;
  EBulletTrailType btt = pbtp->ep_bttBulletTrailType;
  // Properties made in code skip the reader's repairs.
  bulRepairTrailValues("CBulletTrailProperties", "ep_", fTargetDistance, btt);
  CBulletTrailRenderable *pbtr = new (mdTypeOf<CBulletTrailRenderable>()) CBulletTrailRenderable;
  en_hreBulletTrail = pbtr;
  pbtr->as_ulFlags |= ASF_VIS_DONT_CLASSIFY;
  pbtr->btr_bttBulletTrailType = btt;
  pbtr->btr_fTargetDistance = fTargetDistance;
  pbtr->as_penOwner = this;
  pbtr->Activate();
  pbtr->SetAbsolutePlacement(pbtp->GetAbsolutePlacement());
  pbtr->btr_penShooter = pbtp->ep_penShooter;
  ScheduleThink(pbtr->GetLifeTime(), &mdMethodThunk<&SBaseEntity::ScriptDelete>);
}

void CBulletTrailEntity::OnDelete(void) {
  if (CBulletTrailRenderable *pbtr = en_hreBulletTrail.Get()) pbtr->DeleteSubtree();
  // With the handle cleared, the destructor finds no renderable and does not delete the subtree a
  // second time.
  en_hreBulletTrail = nullptr;
  SBaseEntity::OnDelete();
}

void CBulletTrailEntity::OnShutDown(void) { Delete(); }

namespace {
constexpr SDeclMember _admBulletTrailProperties[] = {
  MD_MEMBER(CBulletTrailProperties, ep_fTargetDistance, "FLOAT"),
  MD_MEMBER(CBulletTrailProperties, ep_bttBulletTrailType, "EBulletTrailType"),
  MD_MEMBER(CBulletTrailProperties, ep_penShooter, mdByIndex(0)),
};
constexpr SDeclMember _admBulletTrailEntity[] = {
  MD_MEMBER(CBulletTrailEntity, en_hreBulletTrail, mdByIndex(1)),
};
// The member tables' mdByIndex(0) and mdByIndex(1) name the records numbered 0 and 1 here, so the
// numbers must change together.
constexpr SDeclRecord _adrBulletTrailEntity[] = {
  mdPointerType(0, "CEntity*", "CEntity"),
  mdHandleType(1, "Handle<CBulletTrailRenderable>", "CBulletTrailRenderable"),
  mdStruct<CBulletTrailProperties>("CBulletTrailProperties").Base("SBaseProperties")
    .Members(_admBulletTrailProperties),
  mdStruct<CBulletTrailEntity>("CBulletTrailEntity").Base("SBaseEntity").Members(_admBulletTrailEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Projectiles/Bullets/BulletTrailEntity", _adrBulletTrailEntity);
