/*
 * Describes the tool creators and the shooter properties to the reflection, and holds the parts of
 * the creators that are common to their kinds. Each mdGetDataType answers with the type of its own
 * class, so a creator held by its base pointer still tells its real kind. The record table lists
 * the types and their members, and the block at the end hands it over.
 */
#include "Game/Weapons/ToolEntityCreators.h"
#include "Game/LevelLogic/Spawning/Shooter/ShooterProperties.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/World/Entities/BaseEntity.h"

CDataType *CShooterProperties::mdGetDataType(void) const { return mdTypeOf<CShooterProperties>(); }
CDataType *CToolEntityCreator::mdGetDataType(void) const { return mdTypeOf<CToolEntityCreator>(); }
CDataType *CBaseItemToolEntityCreator::mdGetDataType(void) const { return mdTypeOf<CBaseItemToolEntityCreator>(); }
CDataType *CGenericProjectileToolEntityCreator::mdGetDataType(void) const {
  return mdTypeOf<CGenericProjectileToolEntityCreator>();
}

Handle<CEntity> CToolEntityCreator::CreateEntity(CPuppetEntity *, const Ptr<CModelConfiguration> &, const QuatVect &,
                                                 const Vector3f &, const Vector3f &, const Vector3f &) {
  return Handle<CEntity>();
}

// Deleting null does nothing, so a creator without properties needs no test.
CBaseItemToolEntityCreator::~CBaseItemToolEntityCreator() { delete bitec_pepBaseItemProperties; }

namespace {
constexpr SDeclMember _admBaseItemCreator[] = {
  MD_MEMBER(CBaseItemToolEntityCreator, bitec_pepBaseItemProperties, mdByIndex(0)).Display("Item properties")
    .Flags(MDF_OWNS),
};
constexpr SDeclMember _admProjectileCreator[] = {
  MD_MEMBER(CGenericProjectileToolEntityCreator, gptec_pgppProjectileParams, mdByIndex(1)).Display("Projectile params"),
};
// The numbers 0 and 1 are what mdByIndex in the member tables above refers to:
// gptec_pgppProjectileParams names 1 and so is a Ptr<CEntityParams>. Renumber both sides together.
constexpr SDeclRecord _adrToolCreators[] = {
  mdPointerType(0, "CEntityProperties*", "CEntityProperties"),
  mdSmartPointerType(1, "Ptr<CEntityParams>", "CEntityParams"),
  mdStruct<CShooterProperties>("CShooterProperties").Base("SBaseProperties").Display("Shooter"),
  mdStruct<CToolEntityCreator>("CToolEntityCreator").Base("CObject"),
  mdStruct<CBaseItemToolEntityCreator>("CBaseItemToolEntityCreator").Base("CToolEntityCreator")
    .Members(_admBaseItemCreator),
  mdStruct<CGenericProjectileToolEntityCreator>("CGenericProjectileToolEntityCreator").Base("CToolEntityCreator")
    .Members(_admProjectileCreator),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/ToolEntityCreators", _adrToolCreators);
