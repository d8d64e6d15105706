// The larva's reflection: its firing state, its placed record with the
// links to its grid, charger and targets, its members with their ids, and
// the steps of its weapons that scripts and thinks call.
#include "Game/PuppetKinds/FirstEpisode/RezorazLarva/RezorazLarvaPuppetEntity.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"

// Describes the larva's placed record and its entity to the reflection system, in constant tables
// that refer to one another by number. The member tables name their types through mdByIndex or as
// strings, the method table points at the MD_METHOD rows, and _adrLarva gathers all of it for the
// one declare block at the end. The two mdGetDataType methods hand out the types declared there,
// and mdPostRead checks the firing state of an entity that has been read. The numbers in _adrLarva
// and those in the tables above it have to change together.
CDataType *CVQ1RezorazLarvaPuppetProperties::mdGetDataType(void) const {
  return mdTypeOf<CVQ1RezorazLarvaPuppetProperties>();
}
CDataType *CVQ1RezorazLarvaPuppetEntity::mdGetDataType(void) const {
  return mdTypeOf<CVQ1RezorazLarvaPuppetEntity>();
}

// The firing state is checked before the base class does its own work after reading. The check
// names LPFS_NONE and LPFS_FIRE_RIGHT as its bounds and LPFS_NONE as the fallback, so a new state
// beyond LPFS_FIRE_RIGHT needs a new bound here.
void CVQ1RezorazLarvaPuppetEntity::mdPostRead(void) {
  rvcFixEnum(en_lpfsPlasmaFiringState, LPFS_NONE, LPFS_FIRE_RIGHT, LPFS_NONE,
             "CVQ1RezorazLarvaPuppetEntity::mdPostRead()", "en_lpfsPlasmaFiringState");
  CPuppetEntity::mdPostRead();
}

namespace {

constexpr SDeclEnumEntry _adeeLarvaPlasmaFiringState[] = {
  {LPFS_NONE, "LPFS_NONE", "None"},
  {LPFS_FIRE_LEFT, "LPFS_FIRE_LEFT", "Fire left"},
  {LPFS_FIRE_RIGHT, "LPFS_FIRE_RIGHT", "Fire right"},
};

constexpr SDeclHint _adhLarvaThumbnail[] = {{"thumbnail", "Content/BrovikEditor/Thumbnails/VQ1RezorazLarvaPuppet.tga"}};

// Gives the five links the same handle type, index 0 of _adrLarva, and the same MDF_KEEPNULLS
// flag, so a link of another type cannot go through this macro.
#define RLP(Member) MD_MEMBER(CVQ1RezorazLarvaPuppetProperties, Member, mdByIndex(0)).Flags(MDF_KEEPNULLS)
constexpr SDeclMember _admLarvaProperties[] = {
  RLP(ep_hepMarkerNew).Alias("1").Display("Larva 1st Grid Marker"),
  RLP(ep_hepRecharger).Alias("2").Display("Larva Recharger"),
  RLP(ep_hepLeftArmDestroyTarget).Alias("3").Display("Larva ArmBlow#1 Target"),
  RLP(ep_hepRightArmDestroyTarget).Alias("4").Display("Larva ArmBlow#2 Target"),
  RLP(ep_hepDeathTarget).Alias("5").Display("Larva Death Target"),
};
#undef RLP

#define RLE(Member, dtlType) MD_MEMBER(CVQ1RezorazLarvaPuppetEntity, Member, dtlType)
// The marker and the recharger have handle types of their own, while both arm targets share index
// 3 and may be any entity. The aliases are distinct within the table: 1 to 4 for the links, 100 to
// 117 for the running state.
constexpr SDeclMember _admLarva[] = {
  RLE(en_henMarkerNew, mdByIndex(1)).Alias("1"),
  RLE(en_henRecharger, mdByIndex(2)).Alias("2"),
  RLE(en_henLeftArmDestroyTarget, mdByIndex(3)).Alias("3"),
  RLE(en_henRightArmDestroyTarget, mdByIndex(3)).Alias("4"),
  RLE(en_tmMovementUpdate, "Time").Alias("100"),
  RLE(en_tmNextFireTime, "Time").Alias("101"),
  RLE(en_lpfsPlasmaFiringState, "LarvaPlasmaFiringState").Alias("102"),
  RLE(en_iRemainingPlasmaFiringIterations, "INDEX").Alias("103"),
  RLE(en_bLeftArmActive, "BOOL").Alias("104"),
  RLE(en_bRightArmActive, "BOOL").Alias("105"),
  RLE(en_bRechargePose, "BOOL").Alias("106"),
  RLE(en_tmDontFireLaserBefore, "Time").Alias("107"),
  RLE(en_bRenderLeftLaser, "BOOL").Alias("108"),
  RLE(en_bRenderRightLaser, "BOOL").Alias("109"),
  RLE(en_vLeftLaserTarget, "Vector3f").Alias("110"),
  RLE(en_vRightLaserTarget, "Vector3f").Alias("111"),
  RLE(en_bMovingTowardsCharger, "BOOL").Alias("112"),
  RLE(en_tmLastRechargeStart, "Time").Alias("113"),
  RLE(en_bTransitioningToRechargePose, "BOOL").Alias("114"),
  RLE(en_tmStartRechargePose, "Time").Alias("115"),
  RLE(en_tmStopRechargePose, "Time").Alias("116"),
  RLE(en_tmNextTailProjectileLaunch, "Time").Alias("117"),
};
#undef RLE

// These are the numbers of the MD_METHOD rows below. A further step needs both its row there and
// its number here.
constexpr SDeclTypeLink _adtlLarvaMethods[] = {
  mdByIndex(4), mdByIndex(5), mdByIndex(6), mdByIndex(7), mdByIndex(8),
};

constexpr SDeclRecord _adrLarva[] = {
  mdHandleType(0, "Handle<CEntityProperties>", "CEntityProperties"),
  mdHandleType(1, "Handle<CVQ1NavigationMarkerEntity>", "CVQ1NavigationMarkerEntity"),
  mdHandleType(2, "Handle<CVQ1RezorazLarvaChargerEntity>", "CVQ1RezorazLarvaChargerEntity"),
  mdHandleType(3, "Handle<CEntity>", "CEntity"),
  MD_METHOD(4, CVQ1RezorazLarvaPuppetEntity, FirePlasma, "void"),
  MD_METHOD(5, CVQ1RezorazLarvaPuppetEntity, DelayAfterPlasmaFiringFinished, "void"),
  MD_METHOD(6, CVQ1RezorazLarvaPuppetEntity, FireLaser, "void"),
  MD_METHOD(7, CVQ1RezorazLarvaPuppetEntity, ExplodeLaser, "void"),
  MD_METHOD(8, CVQ1RezorazLarvaPuppetEntity, StopLaser, "void"),
  mdEnum<LarvaPlasmaFiringState>("LarvaPlasmaFiringState", _adeeLarvaPlasmaFiringState),
  mdStruct<CVQ1RezorazLarvaPuppetProperties>("CVQ1RezorazLarvaPuppetProperties").Base("CPuppetProperties")
    .Display("VQ1 Rezoraz larva puppet").Hints(_adhLarvaThumbnail).Members(_admLarvaProperties),
  mdStruct<CVQ1RezorazLarvaPuppetEntity>("CVQ1RezorazLarvaPuppetEntity").Base("CPuppetEntity")
    .Display("VQ1 Rezoraz larva puppet").Members(_admLarva).Methods(_adtlLarvaMethods),
};

}  // namespace
// Hands over the whole array, so a row added to _adrLarva needs no further registration.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/PuppetKinds/FirstEpisode/RezorazLarva", _adrLarva);
