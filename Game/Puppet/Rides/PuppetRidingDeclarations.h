#pragma once
// The script functions of riding, as records of the puppet's declaration
// block: the block lists PUPPET_RIDING_METHOD_RECORDS among its records and
// PUPPET_RIDING_METHOD_LINKS among the puppet's methods.
//
// Level scripts may ask for the ride and its riders and make the riders
// leave or fall out: each acts on the ride it is called on and its riders
// only. The two sequences are network functions the authority relays, and
// the uprighting's callbacks belong to the puppet's own thinks: both stay
// closed to levels.

#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace puppet_riding_decl {
inline constexpr ULONG ulToClients = DTF_REMOTECALL | DTF_RELIABLE | DTF_SERVERSIDE;
inline constexpr SDeclArgument adaSequence[] = {{mdByIndex(300), "henCurrentClimbingRidePuppet"},
                                                {mdByIndex(300), "henRidePuppet"},
                                                {"IDENT", "idSeat"},
                                                {"INDEX", "iWayToSeat"}};
}  // namespace puppet_riding_decl

#define PUPPET_RIDING_METHOD_RECORDS                                                                                 \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 600, CPuppetEntity, GetRide, mdByIndex(300)),                                     \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 601, CPuppetEntity, GetCountOfRidersInRide, "INDEX"),                             \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 602, CPuppetEntity, ExitAllRidersFromRide, "void"),                               \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 603, CPuppetEntity, FallOutAllRidersFromRide, "void"),                            \
  MD_METHOD_FLAGGED(puppet_riding_decl::ulToClients, 604, CPuppetEntity, PlayEnteringIntoRideSequence, "void",       \
                    puppet_riding_decl::adaSequence),                                                                \
  MD_METHOD_FLAGGED(puppet_riding_decl::ulToClients, 605, CPuppetEntity, PlayExitingFromRideSequence, "void",        \
                    puppet_riding_decl::adaSequence),                                                                \
  MD_METHOD(606, CPuppetEntity, FinishedRideFixing, "void"),                                                         \
  MD_METHOD(607, CPuppetEntity, StopAutoFixing, "void")

#define PUPPET_RIDING_METHOD_LINKS                                                                                   \
  mdByIndex(600), mdByIndex(601), mdByIndex(602), mdByIndex(603), mdByIndex(604), mdByIndex(605), mdByIndex(606),    \
  mdByIndex(607)
