/*
 * Supplies two comma-separated lists, built by the preprocessor, that make the shooting functions
 * of the puppet known to reflection. The first creates a record for each function under a fixed
 * index, with its return type and arguments given as text. The second names the same indices
 * again, which is how the puppet's type finds its methods. The two lists must therefore stay in
 * step.
 */
#pragma once
// The script functions of a puppet's shooting, as records of the puppet's
// declaration block: the block lists PUPPET_SHOOTING_METHOD_RECORDS among
// its records and PUPPET_SHOOTING_METHOD_LINKS among the puppet's methods.
// Level scripts start attacks and press fire buttons; the steps of the
// process are reflected only so that its scheduled thinks can name them.

#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace puppet_shooting_decl {
// The pairs hold the type and name of each argument in the order of the C++ parameters. Nothing
// but this order ties the text to the signature of Shoot, so a changed signature has to be changed
// here as well.
inline constexpr SDeclArgument adaShoot[] = {{"IDENT", "idAttack"}, {"INDEX", "ctRounds"}};
inline constexpr SDeclArgument adaAttackShoot[] = {{"IDENT", "idAttack"}, {"INDEX", "ctRounds"}, {"INDEX", "iKeep"}};
inline constexpr SDeclArgument adaAttack[] = {{"IDENT", "idAttack"}};
inline constexpr SDeclArgument adaButton[] = {{"INDEX", "iButton"}};
}  // namespace puppet_shooting_decl

// Steps take no arguments and return nothing, so only the index and the name vary.
#define PUPPET_SHOOTING_STEP(iIndex, Step) MD_METHOD(iIndex, CPuppetEntity, Step, "void")

// Index 343 is written out by hand because its reflected name, FireButtonPressed, differs from the
// C++ method ScriptFireButtonPressed; its type record and its global record share that index.
// Shooting_Aim has no record, since Shooting_Prepare and Shooting_PrepareEnded call it directly
// instead of scheduling it.
#define PUPPET_SHOOTING_METHOD_RECORDS                                                                               \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 340, CPuppetEntity, Shoot, "void", puppet_shooting_decl::adaShoot),               \
  MD_METHOD_FLAGGED(DTF_WORLDDATA | DTF_LATENT, 341, CPuppetEntity, AttackShoot, "LatentFuncID",                     \
                    puppet_shooting_decl::adaAttackShoot),                                                           \
  MD_METHOD_FLAGGED(DTF_WORLDDATA | DTF_LATENT, 342, CPuppetEntity, AttackMelee, "LatentFuncID",                     \
                    puppet_shooting_decl::adaAttack),                                                                \
  mdFunctionType<&CPuppetEntity::ScriptFireButtonPressed, puppet_shooting_decl::adaButton>(                          \
    343, "CPuppetEntity", "FireButtonPressed", "void").Flags(DTF_WORLDDATA),                                         \
  mdFunctionGlobal<&CPuppetEntity::ScriptFireButtonPressed>("CPuppetEntity::FireButtonPressed", 343),              \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 344, CPuppetEntity, FireButtonReleased, "void", puppet_shooting_decl::adaButton), \
  PUPPET_SHOOTING_STEP(345, Shooting_ApproachFoe), PUPPET_SHOOTING_STEP(346, Shooting_WaitBeforePrepare),           \
  PUPPET_SHOOTING_STEP(347, Shooting_Prepare), PUPPET_SHOOTING_STEP(348, Shooting_PrepareEnded),                     \
  PUPPET_SHOOTING_STEP(349, Shooting_AimingEnded), PUPPET_SHOOTING_STEP(350, Shooting_CountBlast),                   \
  PUPPET_SHOOTING_STEP(351, Shooting_AutoGenerateBlast), PUPPET_SHOOTING_STEP(352, Shooting_Reload),                 \
  PUPPET_SHOOTING_STEP(353, Shooting_ReloadEnded), PUPPET_SHOOTING_STEP(354, Shooting_FireOneRound)

// Covers 340 to 354 without a gap, and a record added above needs its index here too.
#define PUPPET_SHOOTING_METHOD_LINKS                                                                                 \
  mdByIndex(340), mdByIndex(341), mdByIndex(342), mdByIndex(343), mdByIndex(344), mdByIndex(345), mdByIndex(346),    \
  mdByIndex(347), mdByIndex(348), mdByIndex(349), mdByIndex(350), mdByIndex(351), mdByIndex(352), mdByIndex(353),    \
  mdByIndex(354)
