#pragma once
// The script functions of pushes, leaps, teleports and the movement
// switches, as records of the puppet's declaration block: the block lists
// PUPPET_PUSH_METHOD_RECORDS among its records and PUPPET_PUSH_METHOD_LINKS
// among the puppet's methods.
//
// Level scripts may push, launch and teleport their characters and change
// their moving abilities, alignment and altitude limit: each acts on the
// puppet it is called on only. The local move's phases are the puppet's
// own thinks and stay closed to levels.

#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace puppet_push_decl {
inline constexpr SDeclArgument adaPush[] = {{"FLOAT", "fHeading"}, {"FLOAT", "fPitch"}, {"FLOAT", "fForceImpulse"}};
inline constexpr SDeclArgument adaLeap[] = {{"IDENT", "idLeap"}};
inline constexpr SDeclArgument adaTeleport[] = {{mdByIndex(3), "penEntity"}, {"BOOL", "bSpawnEffect"}};
inline constexpr SDeclArgument adaAbility[] = {{"CString", "strAbility"}};
inline constexpr SDeclArgument adaAlignment[] = {{"CString", "strAligment"}};
inline constexpr SDeclArgument adaMaxAltitude[] = {{"FLOAT", "fMaxAltitude"}};
}  // namespace puppet_push_decl

#define PUPPET_PUSH_RENAMED(ulFlags, iIndex, Method, strName, dtlReturn, ...)                                    \
  mdFunctionType<&CPuppetEntity::Method __VA_OPT__(,) __VA_ARGS__>(iIndex, "CPuppetEntity", strName, dtlReturn) \
    .Flags(ulFlags),                                                                                            \
  mdFunctionGlobal<&CPuppetEntity::Method>("CPuppetEntity::" strName, iIndex)

#define PUPPET_PUSH_METHOD_RECORDS                                                                                   \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 760, CPuppetEntity, PushRel, "void", puppet_push_decl::adaPush),                  \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 761, CPuppetEntity, PushAbs, "void", puppet_push_decl::adaPush),                  \
  PUPPET_PUSH_RENAMED(DTF_WORLDDATA, 762, ScriptLeap, "Leap", "void", puppet_push_decl::adaLeap),                    \
  PUPPET_PUSH_RENAMED(DTF_WORLDDATA, 763, ScriptTeleport, "Teleport", "void", puppet_push_decl::adaTeleport),        \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 764, CPuppetEntity, EnableMovingAbility, "void", puppet_push_decl::adaAbility),   \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 765, CPuppetEntity, DisableMovingAbility, "void", puppet_push_decl::adaAbility),  \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 766, CPuppetEntity, SetAlignment, "void", puppet_push_decl::adaAlignment),        \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 767, CPuppetEntity, SetMaxAltitude, "void", puppet_push_decl::adaMaxAltitude),    \
  MD_METHOD(768, CPuppetEntity, BeforeLocalMove, "void"),                                                            \
  MD_METHOD(769, CPuppetEntity, DuringLocalMove, "void"),                                                            \
  MD_METHOD(770, CPuppetEntity, AfterLocalMove, "void"),                                                             \
  MD_METHOD(771, CPuppetEntity, AfterLocalMoveFinished, "void")

#define PUPPET_PUSH_METHOD_LINKS                                                                                     \
  mdByIndex(760), mdByIndex(761), mdByIndex(762), mdByIndex(763), mdByIndex(764), mdByIndex(765), mdByIndex(766),    \
  mdByIndex(767), mdByIndex(768), mdByIndex(769), mdByIndex(770), mdByIndex(771)
