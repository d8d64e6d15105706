#pragma once
// The script functions of seats and mounting, as records of the puppet's
// declaration block: the block lists PUPPET_SEAT_METHOD_RECORDS among its
// records and PUPPET_SEAT_METHOD_LINKS among the puppet's methods.
//
// Level scripts seat their characters on rides and ask who sits where: both
// act on the puppets named only.

#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace puppet_seat_decl {
inline constexpr SDeclArgument adaMountRide[] = {{"IDENT", "idSeat"}, {mdByIndex(300), "henRidePuppet"}};
inline constexpr SDeclArgument adaSeatName[] = {{"IDENT", "idSeatName"}};
}  // namespace puppet_seat_decl

#define PUPPET_SEAT_METHOD_RECORDS                                                                            \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 720, CPuppetEntity, MountRide, "void", puppet_seat_decl::adaMountRide),    \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 721, CPuppetEntity, GetRiderOnSeat, mdByIndex(300),                        \
                    puppet_seat_decl::adaSeatName)

#define PUPPET_SEAT_METHOD_LINKS mdByIndex(720), mdByIndex(721)
