#pragma once
// The script functions of patrols, as records of the puppet's declaration
// block: the block lists PUPPET_PATROL_METHOD_RECORDS among its records and
// PUPPET_PATROL_METHOD_LINKS among the puppet's methods.
//
// Level scripts start, continue and stop patrols, pace them and ask for the
// last marker: each acts on the puppet it is called on and its own brain
// only. The patrol switch is the authority's relay to the other machines
// and stays closed to levels.

#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/AI/Navigation/Markers/EnemyMarkerEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace puppet_patrol_decl {
inline constexpr ULONG ulToClients = DTF_REMOTECALL | DTF_RELIABLE | DTF_SERVERSIDE;
inline constexpr SDeclArgument adaPatrol[] = {{mdByIndex(940), "henStartMarker"}, {"BOOL", "bRotateOnLastMarker"}};
inline constexpr SDeclArgument adaSpeed[] = {{"FLOAT", "fSpeedMultiplier"}};
inline constexpr SDeclArgument adaRotateSpeed[] = {{"FLOAT", "fRotateSpeedMultiplier"}};
inline constexpr SDeclArgument adaPath[] = {{mdByIndex(940), "henPathMarker"}};
}  // namespace puppet_patrol_decl

#define PUPPET_PATROL_METHOD_RECORDS                                                                                 \
  mdHandleType(940, "Handle<CPathMarkerEntity>", "CPathMarkerEntity"),                                               \
  MD_METHOD_FLAGGED(DTF_WORLDDATA | DTF_LATENT, 941, CPuppetEntity, PatrolMarkers, "LatentFuncID",                   \
                    puppet_patrol_decl::adaPatrol),                                                                  \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 942, CPuppetEntity, ContinuePatrolingMarkers, "void"),                            \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 943, CPuppetEntity, StopPatrolingMarkers, "void"),                                \
  MD_METHOD_FLAGGED(puppet_patrol_decl::ulToClients, 944, CPuppetEntity, DoStartPatroling, "void"),                 \
  MD_METHOD_FLAGGED(puppet_patrol_decl::ulToClients, 945, CPuppetEntity, DoStopPatroling, "void"),                  \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 946, CPuppetEntity, SetPatrolingSpeedMultiplier, "void",                          \
                    puppet_patrol_decl::adaSpeed),                                                                   \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 947, CPuppetEntity, SetPatrolingRotateSpeedMultiplier, "void",                    \
                    puppet_patrol_decl::adaRotateSpeed),                                                             \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 948, CPuppetEntity, GetLastReachedMarker, mdByIndex(940)),                        \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 949, CPuppetEntity, SetCurrentPath, "void", puppet_patrol_decl::adaPath)

#define PUPPET_PATROL_METHOD_LINKS                                                                                   \
  mdByIndex(941), mdByIndex(942), mdByIndex(943), mdByIndex(944), mdByIndex(945), mdByIndex(946), mdByIndex(947),    \
  mdByIndex(948), mdByIndex(949)
