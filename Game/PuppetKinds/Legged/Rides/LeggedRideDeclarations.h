#pragma once
// The script functions of legged riders, as records of the legged puppet's
// declaration block: the block lists LEGGED_RIDE_METHOD_RECORDS among its
// records and LEGGED_RIDE_METHOD_LINKS among its methods.
//
// Level scripts send a puppet into a ride or out of it; the steps of the
// sequences are the puppet's own thinks; the sequences travel from the
// server to its clients.

#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace legged_ride_decl {
inline constexpr ULONG ulToClients = DTF_REMOTECALL | DTF_RELIABLE | DTF_SERVERSIDE;
inline constexpr SDeclArgument adaEnter[] = {{mdByIndex(89), "henRidePuppet"},
                                             {"IDENT", "idSeat"},
                                             {"INDEX", "iWayToSeat"},
                                             {"BOOL", "bViolent"},
                                             {"BOOL", "bCanFixRide"}};
inline constexpr SDeclArgument adaSequence[] = {{mdByIndex(89), "henCurrentClimbingRidePuppet"},
                                                {mdByIndex(89), "henRidePuppet"},
                                                {"IDENT", "idSeat"},
                                                {"INDEX", "iWayToSeat"}};
}  // namespace legged_ride_decl

#define LEGGED_RIDE_METHOD_RECORDS                                                                               \
  mdHandleType(89, "Handle<CPuppetEntity>", "CPuppetEntity"),                                                    \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 90, CLeggedPuppetEntity, EnterIntoRide, "void", legged_ride_decl::adaEnter),  \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 91, CLeggedPuppetEntity, ExitFromRide, "void"),                               \
  MD_METHOD(92, CLeggedPuppetEntity, RiderLerpingFinished, "void"),                                              \
  MD_METHOD(93, CLeggedPuppetEntity, RidingIOAnimations, "void"),                                                \
  MD_METHOD_FLAGGED(legged_ride_decl::ulToClients, 94, CLeggedPuppetEntity, PlayEnteringIntoRideSequence, "void", \
                    legged_ride_decl::adaSequence),                                                              \
  MD_METHOD_FLAGGED(legged_ride_decl::ulToClients, 95, CLeggedPuppetEntity, PlayExitingFromRideSequence, "void",  \
                    legged_ride_decl::adaSequence)

#define LEGGED_RIDE_METHOD_LINKS \
  mdByIndex(90), mdByIndex(91), mdByIndex(92), mdByIndex(93), mdByIndex(94), mdByIndex(95)
