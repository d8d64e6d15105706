#pragma once
// The script functions of projectiles, ammunition and gifts, as records of
// the puppet's declaration block: the block lists
// PUPPET_PROJECTILE_METHOD_RECORDS among its records and
// PUPPET_PROJECTILE_METHOD_LINKS among the puppet's methods.
//
// Level scripts may fire projectiles through their characters, count the
// rounds of their turrets and rides and hand out weapons and ammunition:
// each acts on the puppet it is called on, and a projectile is made only
// where the simulation is owned.

#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Properties/EntityParams.h"

namespace puppet_projectile_decl {
inline constexpr SDeclArgument adaSpawnProjectile[] = {
  {mdByIndex(850), "pgppParams"},      {"QuatVect", "qvPlacement"},          {"FLOAT", "fFireingPower"},
  {"FLOAT", "fLaunchVelocity"},        {mdByIndex(3), "henImmediatellyHit"}, {"IDENT", "idWeapon"},
};
inline constexpr SDeclArgument adaAmmo[] = {{"INDEX", "ctAmmo"}};
inline constexpr SDeclArgument adaReceiveWeapon[] = {{"WeaponIndex", "wiWeapon"}};
inline constexpr SDeclArgument adaReceiveAmmo[] = {{"AmmoIndex", "aiAmmo"}, {"INDEX", "ctAmount"}};
}  // namespace puppet_projectile_decl

#define PUPPET_PROJECTILE_RENAMED(ulFlags, iIndex, Method, strName, dtlReturn, ...)                              \
  mdFunctionType<&CPuppetEntity::Method __VA_OPT__(,) __VA_ARGS__>(iIndex, "CPuppetEntity", strName, dtlReturn) \
    .Flags(ulFlags),                                                                                            \
  mdFunctionGlobal<&CPuppetEntity::Method>("CPuppetEntity::" strName, iIndex)

#define PUPPET_PROJECTILE_METHOD_RECORDS                                                                          \
  mdSmartPointerType(850, "Ptr<CEntityParams>", "CEntityParams"),                                                 \
  PUPPET_PROJECTILE_RENAMED(DTF_WORLDDATA, 851, ScriptSpawnProjectile, "SpawnProjectile", "void",                 \
                            puppet_projectile_decl::adaSpawnProjectile),                                          \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 852, CPuppetEntity, GetPrimaryAmmo, "INDEX"),                                  \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 853, CPuppetEntity, SetPrimaryAmmo, "void", puppet_projectile_decl::adaAmmo),  \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 854, CPuppetEntity, GetSecondaryAmmo, "INDEX"),                                \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 855, CPuppetEntity, SetSecondaryAmmo, "void", puppet_projectile_decl::adaAmmo), \
  PUPPET_PROJECTILE_RENAMED(DTF_WORLDDATA, 856, ScriptReceiveWeapon, "ReceiveWeapon", "void",                     \
                            puppet_projectile_decl::adaReceiveWeapon),                                            \
  PUPPET_PROJECTILE_RENAMED(DTF_WORLDDATA, 857, ScriptReceiveAmmo, "ReceiveAmmo", "void",                         \
                            puppet_projectile_decl::adaReceiveAmmo)

#define PUPPET_PROJECTILE_METHOD_LINKS                                                                            \
  mdByIndex(851), mdByIndex(852), mdByIndex(853), mdByIndex(854), mdByIndex(855), mdByIndex(856), mdByIndex(857)
