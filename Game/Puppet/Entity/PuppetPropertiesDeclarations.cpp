/*
 * Describes CPuppetProperties to the reflection, so that mdGetDataType can hand out its type. A
 * table of member rows feeds one struct record that names SBaseProperties as the base, and the
 * block at the end declares that record under this file's path.
 */
#include "Game/Puppet/Entity/PuppetProperties.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/AI/CharacterBehavior.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/Declare.h"

CPuppetProperties::~CPuppetProperties() = default;

CDataType *CPuppetProperties::mdGetDataType(void) const { return mdTypeOf<CPuppetProperties>(); }

namespace {
// A row gives the member's type as text, so changing a type in the header means changing the
// string here too. Display adds a label to some rows, such as "State" for ep_idDefaultState.
constexpr SDeclMember _admPuppetProperties[] = {
  MD_MEMBER(CPuppetProperties, ep_idPuppetObsolete, "IDENT"),
  MD_MEMBER(CPuppetProperties, ep_idDefaultState, "IDENT").Display("State"),
  MD_MEMBER(CPuppetProperties, ep_bMultiSpawnerTemplate, "BOOL").Display("Multi spawner template"),
  MD_MEMBER(CPuppetProperties, ep_ulAutoPatrolMarkerEntityID, "ULONG"),
  MD_MEMBER(CPuppetProperties, ep_bIsSpawned, "BOOL"),
  MD_MEMBER(CPuppetProperties, ep_fStretch, "FLOAT").Display("Instance stretch"),
  MD_MEMBER(CPuppetProperties, ep_fFlockingRange, "FLOAT").Display("Flocking radius override"),
  MD_MEMBER(CPuppetProperties, ep_fFlockingCacheTime, "FLOAT").Display("Flocking cache time override"),
  MD_MEMBER(CPuppetProperties, ep_fGiveUpTime, "FLOAT").Display("Give up time"),
  MD_MEMBER(CPuppetProperties, ep_bSpawnEffect, "BOOL"),
};
constexpr SDeclRecord _adrPuppetProperties[] = {
  mdStruct<CPuppetProperties>("CPuppetProperties").Base("SBaseProperties").Members(_admPuppetProperties),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Puppet/Entity/PuppetProperties", _adrPuppetProperties);
