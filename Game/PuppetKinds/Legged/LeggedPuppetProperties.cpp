// The legged placed records: defaults, checks after a read, the generic
// monster's editor box, and their reflection.
#include "Game/PuppetKinds/Legged/LeggedPuppetProperties.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

// Gives the placed legged records their patrol defaults, mends them after a read, works out the
// generic monster's editor box and declares the records to the reflection. The constructor slows
// the patrol turns to 0.35 and takes MA_CANSTRAFEH out of the patrol abilities. The checks climb
// the class chain: the generic record mends its own values, then calls the legged check, which
// ends in that of CPuppetProperties.
CLeggedPuppetProperties::CLeggedPuppetProperties() {
  ep_fPatrolRotateSpeedMultiplier = 0.35f;
  ep_maPatrolMovingAbilities &= ~(ULONG)MA_CANSTRAFEH;
}

CDataType *CLeggedPuppetProperties::mdGetDataType(void) const { return mdTypeOf<CLeggedPuppetProperties>(); }
CDataType *CLeggedCharacterProperties::mdGetDataType(void) const { return mdTypeOf<CLeggedCharacterProperties>(); }
CDataType *CGenericLeggedPuppetProperties::mdGetDataType(void) const {
  return mdTypeOf<CGenericLeggedPuppetProperties>();
}

void CLeggedPuppetProperties::mdPostRead(void) {
  static const char strOwner[] = "CLeggedPuppetProperties::mdPostRead()";
  // The two limits are the first and last valid fly types, so a type added beyond EFT_FLY_AIR_AIR
  // needs the upper limit moved, or it is read back as EFT_IGNORE.
  rvcFixEnum(ep_eftEnemyFlyType, EFT_IGNORE, EFT_FLY_AIR_AIR, EFT_IGNORE, strOwner, "ep_eftEnemyFlyType");
  // A broken override becomes -1, which is below 0 and so means the height from the parameters.
  rvcFixFloat(ep_fJumpHeightOverride, -1.0f, strOwner, "ep_fJumpHeightOverride");
  rvcFixFloat(ep_fFallHeightOverride, -1.0f, strOwner, "ep_fFallHeightOverride");
  CPuppetProperties::mdPostRead();
}

void CGenericLeggedPuppetProperties::mdPostRead(void) {
  static const char strOwner[] = "CGenericLeggedPuppetProperties::mdPostRead()";
  // Each axis is mended by itself: a broken x becomes 1 while y and z keep their stretch. Zero and
  // negative values are finite and stay.
  for (FLOAT *pf : {&ep_vStretch.x, &ep_vStretch.y, &ep_vStretch.z}) rvcFixFloat(*pf, 1.0f, strOwner, "ep_vStretch");
  // The old parameters are a member, not a base, so their check has to be called by hand.
  ep_glppPuppetParamsObsolete.mdPostRead();
  CLeggedPuppetProperties::mdPostRead();
}

Box3f CGenericLeggedPuppetProperties::GetEditorBox(void) {
  const CModelConfiguration *pmc = ep_pmcModel.Get();
  // Without a model the stretch plays no part and the cube keeps its size.
  if (pmc == nullptr) return Box3f(-0.55f, -0.55f, -0.55f, 0.55f, 0.55f, 0.55f);
  const Box3f box = pmc->GetBoundingBox();
  // Both corners are scaled axis by axis. With a stretch of -2, an x range of -1 to 3 gives 2 and
  // -6, which the sorting turns into -6 to 2.
  const Vector3f v0(box.x0 * ep_vStretch.x, box.y0 * ep_vStretch.y, box.z0 * ep_vStretch.z);
  const Vector3f v1(box.x1 * ep_vStretch.x, box.y1 * ep_vStretch.y, box.z1 * ep_vStretch.z);
  // A negative stretch mirrors the box: each axis is sorted again.
  return Box3f(std::min(v0.x, v1.x), std::min(v0.y, v1.y), std::min(v0.z, v1.z), std::max(v0.x, v1.x),
               std::max(v0.y, v1.y), std::max(v0.z, v1.z));
}

namespace {

constexpr SDeclMember _admLeggedPuppetProperties[] = {
  MD_MEMBER(CLeggedPuppetProperties, ep_eftEnemyFlyType, "VQ1EnemyFlyType").Alias("1").Display("Fly type"),
  MD_MEMBER(CLeggedPuppetProperties, ep_fJumpHeightOverride, "FLOAT").Alias("6").Display("Jump Height Override"),
  MD_MEMBER(CLeggedPuppetProperties, ep_fFallHeightOverride, "FLOAT").Alias("7").Display("Fall Height Override"),
};
// mdByIndex(0) means the model pointer type, the first record of the table below. The obsolete
// parameters are declared so that they can still be read, but have no display name.
constexpr SDeclMember _admGenericLeggedPuppetProperties[] = {
  MD_MEMBER(CGenericLeggedPuppetProperties, ep_pmcModel, mdByIndex(0)).Alias("1").Display("Model"),
  MD_MEMBER(CGenericLeggedPuppetProperties, ep_vStretch, "Vector3f").Alias("2").Display("Stretch"),
  MD_MEMBER(CGenericLeggedPuppetProperties, ep_glppPuppetParamsObsolete, "CGenericLeggedPuppetParams").Alias("4"),
};
constexpr SDeclRecord _adrLeggedPuppetProperties[] = {
  mdSmartPointerType(0, "Ptr<CModelConfiguration>", "CModelConfiguration"),
  mdStruct<CLeggedPuppetProperties>("CLeggedPuppetProperties").Base("CPuppetProperties")
    .Members(_admLeggedPuppetProperties),
  mdStruct<CLeggedCharacterProperties>("CLeggedCharacterProperties").Base("CLeggedPuppetProperties")
    .Display("Legged character"),
  mdStruct<CGenericLeggedPuppetProperties>("CGenericLeggedPuppetProperties").Base("CLeggedPuppetProperties")
    .Display("Generic legged puppet").Members(_admGenericLeggedPuppetProperties),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Puppet/Legged/LeggedPuppetProperties", _adrLeggedPuppetProperties);
