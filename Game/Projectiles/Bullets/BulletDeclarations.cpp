// The reflection of the flying bullet and its properties, and the repairs
// of the values a saved or damaged record may hold that a bullet cannot
// fly with.

#include "Game/Projectiles/Bullets/BulletEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <cmath>
#include <set>
#include <string>

namespace {

// Saved games and parameter files load on the loader threads too.
struct SBulletRepairReports {
  // Guards the set below; each access takes it.
  CSyncMutex brr_smLock;
  std::set<std::string> brr_setReported;  // "class.member"
};
// Made on the first call and never deleted, so a load that still runs while the program's statics
// are destroyed finds it intact.
SBulletRepairReports &BulletRepairReports(void) {
  static SBulletRepairReports *pbrr = new SBulletRepairReports;
  return *pbrr;
}


}  // namespace

// Warns once for each pair of class and member: the insertion fails for a pair already in the set.
// A hundred bullets with a NaN speed give one line for "CBulletEntity.en_fVelocity", though each
// of them is repaired.
void bulReportBulletRepair(const char *strClass, const char *strMember, const char *strValue) {
  SBulletRepairReports &brr = BulletRepairReports();
  {
    // The lock ends with this block, before the warning is written, so other loading threads do
    // not wait for the log.
    CSyncLock sl(brr.brr_smLock);
    if (!brr.brr_setReported.insert(std::string(strClass) + "." + strMember).second) return;
  }
  conWarning("Member %1 of %2 holds a value that cannot be used; it takes %3.\n", CString(strMember),
             CString(strClass), CString(strValue));
}

// After this the next repair of any member is logged again.
void bulForgetBulletRepairReports(void) {
  SBulletRepairReports &brr = BulletRepairReports();
  CSyncLock sl(brr.brr_smLock);
  brr.brr_setReported.clear();
}

// Changes the caller's members in place. The prefix lets both classes share the checks: "ep_" and
// "fVelocity" are reported as "ep_fVelocity". Only NaN and the infinities count as unusable
// numbers; a negative or very large finite value stays as read.
void bulRepairBulletValues(const char *strClass, const char *strPrefix, FLOAT &fMaxDistance, FLOAT &fVelocity,
                           EDamageType &dmt) {
  const std::string strP(strPrefix);
  if (!std::isfinite(fMaxDistance)) {
    fMaxDistance = 0.0f;
    bulReportBulletRepair(strClass, (strP + "fMaxDistance").c_str(), "0");
  }
  if (!std::isfinite(fVelocity)) {
    fVelocity = 0.0f;
    bulReportBulletRepair(strClass, (strP + "fVelocity").c_str(), "0");
  }
  // A stored number need not match any defined damage type.
  if (!dmtIsDefined(dmt)) {
    dmt = DMT_NONE;
    bulReportBulletRepair(strClass, (strP + "btBulletType").c_str(), "DMT_NONE");
  }
}

CDataType *CBulletProperties::mdGetDataType(void) const { return mdTypeOf<CBulletProperties>(); }
CDataType *CBulletEntity::mdGetDataType(void) const { return mdTypeOf<CBulletEntity>(); }

void CBulletProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  bulRepairBulletValues("CBulletProperties", "ep_", ep_fMaxDistance, ep_fVelocity, ep_btBulletType);
  // Each axis is checked alone, so (2, NaN, 3) becomes (2, 1, 3). The neutral factor is 1, as 0
  // would flatten the bullet. The three axes share one reported name and so one warning.
  for (FLOAT *pf : {&ep_vStretch.x, &ep_vStretch.y, &ep_vStretch.z}) {
    if (std::isfinite(*pf)) continue;
    *pf = 1.0f;
    bulReportBulletRepair("CBulletProperties", "ep_vStretch", "1");
  }
}

void CBulletEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  bulRepairBulletValues("CBulletEntity", "en_", en_fMaxDistance, en_fVelocity, en_btBulletType);
}

namespace {
constexpr SDeclMember _admBulletProperties[] = {
  MD_MEMBER(CBulletProperties, ep_diInflictor, "CDamageInflictor"),
  MD_MEMBER(CBulletProperties, ep_fDamage, "FLOAT"),
  MD_MEMBER(CBulletProperties, ep_fMaxDistance, "FLOAT"),
  MD_MEMBER(CBulletProperties, ep_fVelocity, "FLOAT"),
  MD_MEMBER(CBulletProperties, ep_vStretch, "Vector3f"),
  MD_MEMBER(CBulletProperties, ep_fBulletImpulse, "FLOAT"),
  MD_MEMBER(CBulletProperties, ep_fBulletImpulseUpRatio, "FLOAT"),
  MD_MEMBER(CBulletProperties, ep_bPlaySound, "BOOL"),
  MD_MEMBER(CBulletProperties, ep_btBulletType, "EDamageType"),
};
// The body's type is given by number: 0 is the smart pointer record in _adrBulletEntity.
constexpr SDeclMember _admBulletEntity[] = {
  MD_MEMBER(CBulletEntity, en_diInflictor, "CDamageInflictor"),
  MD_MEMBER(CBulletEntity, en_fVelocity, "FLOAT"),
  MD_MEMBER(CBulletEntity, en_fMaxDistance, "FLOAT"),
  MD_MEMBER(CBulletEntity, en_fDamage, "FLOAT"),
  MD_MEMBER(CBulletEntity, en_btBulletType, "EDamageType"),
  MD_MEMBER(CBulletEntity, en_fBulletImpulse, "FLOAT"),
  MD_MEMBER(CBulletEntity, en_fBulletImpulseUpRatio, "FLOAT"),
  MD_MEMBER(CBulletEntity, en_bPlaySound, "BOOL"),
  MD_MEMBER(CBulletEntity, en_pmcBody, mdByIndex(0)),
  MD_MEMBER(CBulletEntity, en_tmPassThroughMaterial, "Time"),
};
// Number 1 is the function type record of NothingHit.
constexpr SDeclTypeLink _adtlBulletMethods[] = {mdByIndex(1)};
// The numbers 0 and 1 given to the first two records are the ones mdByIndex and the function
// global refer to; renumbering a record means changing those references too.
constexpr SDeclRecord _adrBulletEntity[] = {
  mdSmartPointerType(0, "Ptr<CModelConfiguration>", "CModelConfiguration"),
  mdFunctionType<&CBulletEntity::NothingHit>(1, "CBulletEntity", "NothingHit", "void"),
  mdFunctionGlobal<&CBulletEntity::NothingHit>("CBulletEntity::NothingHit", 1),
  mdStruct<CBulletProperties>("CBulletProperties").Base("SBaseProperties").Members(_admBulletProperties),
  mdStruct<CBulletEntity>("CBulletEntity").Base("SBaseEntity").Members(_admBulletEntity)
    .Methods(_adtlBulletMethods),
};
}  // namespace
// The module name here equals PRJ_MODULE_NAME, which the project's start-up passes to
// modDeclareProjectModule.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Projectiles/Bullets/BulletEntity", _adrBulletEntity);
