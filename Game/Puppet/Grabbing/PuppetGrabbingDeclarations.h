#pragma once
// The script functions of carrying objects, as records of the puppet's
// declaration block: the block lists PUPPET_GRABBING_METHOD_RECORDS among
// its records and PUPPET_GRABBING_METHOD_LINKS among the puppet's methods.
// They are the game's own (behaviours and the player's code); levels do not
// call them.

#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace puppet_grabbing_decl {
inline constexpr SDeclArgument adaCharge[] = {{"FLOAT", "fCharge"}};
}  // namespace puppet_grabbing_decl

#define PUPPET_GRABBING_METHOD_RECORDS                                                   \
  MD_METHOD(880, CPuppetEntity, ThrowObject, "void", puppet_grabbing_decl::adaCharge), \
  MD_METHOD(881, CPuppetEntity, GetThrownObject, mdByIndex(3))

#define PUPPET_GRABBING_METHOD_LINKS mdByIndex(880), mdByIndex(881)
