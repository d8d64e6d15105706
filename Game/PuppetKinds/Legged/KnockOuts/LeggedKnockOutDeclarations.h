#pragma once
// The script functions of knock-outs and deaths, as records of the legged
// puppet's declaration block: the block lists LEGGED_KNOCKOUT_METHOD_RECORDS
// among its records and LEGGED_KNOCKOUT_METHOD_LINKS among its methods.
//
// Level scripts knock a puppet out; the knock-out's end is the puppet's own
// think; the function-call event "DeathAir" reaches OnAnimEventDeathAir; the
// wound sound is the authority's relay to the clients.

#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Engine/Model/AnimEvents/Kinds/FunctionCallAnimEvent.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace legged_knockout_decl {
inline constexpr ULONG ulToClients = DTF_REMOTECALL | DTF_RELIABLE | DTF_SERVERSIDE;
inline constexpr SDeclArgument adaKnockOut[] = {{"FLOAT", "fForceImpulse"}, {"FLOAT", "fPitch"}, {"FLOAT", "fHeading"}};
inline constexpr SDeclArgument adaAnimEvent[] = {{mdByIndex(60), "psfcae"}};
}  // namespace legged_knockout_decl

#define LEGGED_KNOCKOUT_METHOD_RECORDS                                                                              \
  mdPointerType(60, "CJorrFunctionCallAnimEvent*", "CJorrFunctionCallAnimEvent"),                                   \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 61, CLeggedPuppetEntity, KnockOutAbs, "void", legged_knockout_decl::adaKnockOut), \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 62, CLeggedPuppetEntity, KnockOutRel, "void", legged_knockout_decl::adaKnockOut), \
  MD_METHOD(63, CLeggedPuppetEntity, KnockOut_End, "void"),                                                         \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 64, CLeggedPuppetEntity, OnAnimEventDeathAir, "void",                           \
                    legged_knockout_decl::adaAnimEvent),                                                            \
  MD_METHOD_FLAGGED(legged_knockout_decl::ulToClients, 65, CLeggedPuppetEntity, PlayWoundSound, "void")

#define LEGGED_KNOCKOUT_METHOD_LINKS mdByIndex(61), mdByIndex(62), mdByIndex(63), mdByIndex(64), mdByIndex(65)
