#pragma once
// The script function of a puppet's melee attacks, as records of the
// puppet's declaration block: the block lists PUPPET_MELEE_METHOD_RECORDS
// among its records and PUPPET_MELEE_METHOD_LINKS among the puppet's
// methods. Level scripts order their characters to strike as they order
// them to shoot; the attack is one of the character's own.

#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace puppet_melee_decl {
inline constexpr SDeclArgument adaMelee[] = {{"IDENT", "idAttack"}};
}  // namespace puppet_melee_decl

#define PUPPET_MELEE_METHOD_RECORDS \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 790, CPuppetEntity, Melee, "void", puppet_melee_decl::adaMelee)

#define PUPPET_MELEE_METHOD_LINKS mdByIndex(790)
