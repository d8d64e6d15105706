// The lava elemental's reflection: its state, its placed record and its
// members with their ids; peers keep the state, the kill count switch and
// the started transition equal, and the projectile records are made anew
// at creation.
#include "Game/PuppetKinds/FirstEpisode/LavaElemental/VQ1LavaElementalPuppetEntity.h"
#include "Game/Projectiles/FirstEpisode/VQ1LavaElementalProjectile.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CVQ1LavaElementalPuppetProperties::mdGetDataType(void) const {
  return mdTypeOf<CVQ1LavaElementalPuppetProperties>();
}
CDataType *CVQ1LavaElementalPuppetEntity::mdGetDataType(void) const {
  return mdTypeOf<CVQ1LavaElementalPuppetEntity>();
}

// The bounds are the first and last state, so a stored 7 reads as LES_NORMAL. A state added after
// LES_PROJECTILE must move the upper bound here and in the entity's mdPostRead(), or it would be
// reset on reading.
void CVQ1LavaElementalPuppetProperties::mdPostRead(void) {
  rvcFixEnum(ep_lesStartState, LES_NORMAL, LES_PROJECTILE, LES_NORMAL, "CVQ1LavaElementalPuppetProperties::mdPostRead()",
             "ep_lesStartState");
  CLeggedCharacterProperties::mdPostRead();
}

void CVQ1LavaElementalPuppetEntity::mdPostRead(void) {
  rvcFixEnum(en_lesCurrentState, LES_NORMAL, LES_PROJECTILE, LES_NORMAL, "CVQ1LavaElementalPuppetEntity::mdPostRead()",
             "en_lesCurrentState");
  CLeggedCharacterEntity::mdPostRead();
}

namespace {

constexpr SDeclEnumEntry _adeeLavaElementalState[] = {
  {LES_NORMAL, "LES_NORMAL", "Normal"},
  {LES_PUDDLE, "LES_PUDDLE", "Puddle of lava"},
  {LES_PROJECTILE, "LES_PROJECTILE", "Lava projectile"},
};

// Marks the members that peers keep equal. en_tmTransitionToNormalEnd goes without it, because
// each peer works out its own end in StartBornTransition().
constexpr SDeclHint _adhSync[] = {{"sync", ""}};

// The entity has members of the same meaning under other ids; OnCreate() copies the values over by
// name, so the two lists need not match.
constexpr SDeclMember _admLavaElementalProperties[] = {
  MD_MEMBER(CVQ1LavaElementalPuppetProperties, ep_bSpawnOnWound, "BOOL").Alias("1").Display("Spawn on wound"),
  MD_MEMBER(CVQ1LavaElementalPuppetProperties, ep_bSpawnOnDeath, "BOOL").Alias("2").Display("Spawn on death"),
  MD_MEMBER(CVQ1LavaElementalPuppetProperties, ep_lesStartState, "LavaElementalState").Alias("3").Display("Start state"),
  MD_MEMBER(CVQ1LavaElementalPuppetProperties, ep_bAddedToKilledCount, "BOOL").Alias("4"),
};

#define LEM(Member, dtlType) MD_MEMBER(CVQ1LavaElementalPuppetEntity, Member, dtlType)
// The two projectile records are owned but neither saved nor copied: a copied pointer would have
// two owners deleting one record. CreateProjectileRecords() makes them again after a restore.
// Their type, mdByIndex(0), is the pointer type declared with index 0 in _adrLavaElemental.
constexpr SDeclMember _admLavaElemental[] = {
  LEM(en_bSpawnOnWound, "BOOL").Alias("1"),
  LEM(en_bSpawnOnDeath, "BOOL").Alias("2"),
  LEM(en_lesCurrentState, "LavaElementalState").Alias("3").Hints(_adhSync),
  LEM(en_tmTransitionToNormalEnd, "Time").Alias("4"),
  LEM(en_pepSmallerLavaElementalProjectile, mdByIndex(0)).Alias("7").Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  LEM(en_pepNextSmallerLavaElementalProjectile, mdByIndex(0)).Alias("8").Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  LEM(en_bAddedToKilledCount, "BOOL").Alias("9").Hints(_adhSync),
  LEM(en_bNetStartTransitionToNormal, "BOOL").Alias("10").Hints(_adhSync),
};
#undef LEM

// The names given to Base() and to the members' types are plain strings, which the compiler does
// not check against the classes; a renamed type has to be changed here as well.
constexpr SDeclRecord _adrLavaElemental[] = {
  mdPointerType(0, "CVQ1LavaElementalProjectileProperties*", "CVQ1LavaElementalProjectileProperties"),
  mdEnum<LavaElementalState>("LavaElementalState", _adeeLavaElementalState),
  mdStruct<CVQ1LavaElementalPuppetProperties>("CVQ1LavaElementalPuppetProperties").Base("CLeggedCharacterProperties")
    .Display("VQ1 Lava Elemental").Members(_admLavaElementalProperties),
  mdStruct<CVQ1LavaElementalPuppetEntity>("CVQ1LavaElementalPuppetEntity").Base("CLeggedCharacterEntity")
    .Display("VQ1 Lava Elemental").Members(_admLavaElemental),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/PuppetKinds/FirstEpisode/LavaElemental", _adrLavaElemental);
