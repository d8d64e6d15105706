#pragma once
// The script functions of puppets' damage, health, death, the corpse and
// stopping, as records of the puppet's declaration block: the block lists
// PUPPET_HEALTH_METHOD_RECORDS among its records and
// PUPPET_HEALTH_METHOD_LINKS among the puppet's methods.
//
// Level scripts may call them all (DTF_WORLDDATA): each acts on the puppet
// it is called on only, through the same operations the game itself uses,
// and none reaches files, the console or other machines. The corpse's own
// thinks call FadeOut, StartCorpseBurnOutEffect and
// DisappearCorpseIfPosible by name. OnLocalShutDown stays closed to levels:
// it ends the puppet without the usual deletion order.

#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace puppet_health_decl {
inline constexpr SDeclArgument adaImpact[] = {{"FLOAT", "fImpactRelX"}, {"FLOAT", "fImpactRelY"}, {"FLOAT", "fImpactRelZ"}};
inline constexpr SDeclArgument adaHealth[] = {{"INDEX", "iHealth"}};
inline constexpr SDeclArgument adaReceiveHealth[] = {{"SLONG", "slAmmount"}, {"BOOL", "bFillsAboveHalf"}};
inline constexpr SDeclArgument adaTurnOn[] = {{"BOOL", "bTurnOn"}};
inline constexpr SDeclArgument adaAllow[] = {{"BOOL", "bAllow"}};
}  // namespace puppet_health_decl

#define PUPPET_HEALTH_METHOD_RECORDS                                                                                 \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 260, CPuppetEntity, ReportDamage, "void"),                                        \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 261, CPuppetEntity, GetLastDamage, "SLONG"),                                      \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 262, CPuppetEntity, GetLastDamager, mdByIndex(3)),                                \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 263, CPuppetEntity, GetTimeFromLastDamage, "FLOAT"),                              \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 264, CPuppetEntity, DropDead, "void", puppet_health_decl::adaImpact),             \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 265, CPuppetEntity, GetHealth, "INDEX"),                                          \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 266, CPuppetEntity, SetHealth, "void", puppet_health_decl::adaHealth),            \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 267, CPuppetEntity, GetNominalHealth, "INDEX"),                                   \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 268, CPuppetEntity, ReceiveHealth, "void", puppet_health_decl::adaReceiveHealth), \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 269, CPuppetEntity, IsAlive, "BOOL"),                                             \
  /* The destroyed query belongs to the entity base; scripts reach it on the puppet. */                             \
  mdFunctionType<&CBaseEntity::IsDestroyed>(270, "CPuppetEntity", "IsDestroyed", "BOOL").Flags(DTF_WORLDDATA),     \
  mdFunctionGlobal<&CBaseEntity::IsDestroyed>("CPuppetEntity::IsDestroyed", 270),                                  \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 271, CPuppetEntity, BeInvulnerable, "void", puppet_health_decl::adaTurnOn),       \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 272, CPuppetEntity, MarkAsMiniBoss, "void"),                                      \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 273, CPuppetEntity, AllowRecharging, "void", puppet_health_decl::adaAllow),       \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 274, CPuppetEntity, FadeOut, "void"),                                             \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 275, CPuppetEntity, StartCorpseBurnOutEffect, "void"),                            \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 276, CPuppetEntity, DisappearCorpseIfPosible, "void"),                            \
  mdFunctionType<&CPuppetEntity::ScriptStopMoving>(277, "CPuppetEntity", "StopMoving", "void").Flags(DTF_WORLDDATA), \
  mdFunctionGlobal<&CPuppetEntity::ScriptStopMoving>("CPuppetEntity::StopMoving", 277)

#define PUPPET_HEALTH_METHOD_LINKS                                                                                   \
  mdByIndex(260), mdByIndex(261), mdByIndex(262), mdByIndex(263), mdByIndex(264), mdByIndex(265), mdByIndex(266),    \
  mdByIndex(267), mdByIndex(268), mdByIndex(269), mdByIndex(270), mdByIndex(271), mdByIndex(272), mdByIndex(273),    \
  mdByIndex(274), mdByIndex(275), mdByIndex(276), mdByIndex(277)
