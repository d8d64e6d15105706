#pragma once
// The script functions of leaps and launches, as records of the legged
// puppet's declaration block: the block lists LEGGED_LEAP_METHOD_RECORDS
// among its records and LEGGED_LEAP_METHOD_LINKS among its methods.
//
// The leap and its thinks are the AI's and the puppet's own; the launches
// travel from the server to its clients. None is open to level content.

#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace legged_leap_decl {
inline constexpr ULONG ulToClients = DTF_REMOTECALL | DTF_RELIABLE | DTF_SERVERSIDE;
inline constexpr SDeclArgument adaLeap[] = {{"IDENT", "idLeapAttack"}};
inline constexpr SDeclArgument adaLaunch[] = {{"Vector3f", "vLaunchVelocity"}};
}  // namespace legged_leap_decl

#define LEGGED_LEAP_METHOD_RECORDS                                                                             \
  MD_METHOD(70, CLeggedPuppetEntity, Leap, "void", legged_leap_decl::adaLeap),                                 \
  MD_METHOD(71, CLeggedPuppetEntity, Leap_imp, "void"),                                                        \
  MD_METHOD_FLAGGED(legged_leap_decl::ulToClients, 72, CLeggedPuppetEntity, DoLaunchOntoFoe, "void",           \
                    legged_leap_decl::adaLaunch),                                                              \
  MD_METHOD_FLAGGED(legged_leap_decl::ulToClients, 73, CLeggedPuppetEntity, DoLaunchOntoHidingSpot, "void",    \
                    legged_leap_decl::adaLaunch),                                                              \
  MD_METHOD(74, CLeggedPuppetEntity, Leap_AnimationAfterRunningAway, "void"),                                  \
  MD_METHOD(75, CLeggedPuppetEntity, Leap_AfterRunAwayAnimation, "void"),                                      \
  MD_METHOD(76, CLeggedPuppetEntity, Leap_RotatingTowardsFoe, "void")

#define LEGGED_LEAP_METHOD_LINKS \
  mdByIndex(70), mdByIndex(71), mdByIndex(72), mdByIndex(73), mdByIndex(74), mdByIndex(75), mdByIndex(76)
