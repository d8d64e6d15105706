#pragma once
// The Ved-Ozi's own enumerations: the life cycle of the devil, the stage of
// its fight, and the commands its markers and scripts give its brain.

#include "Engine/Base/Types.h"

enum DevilState : INDEX {
  DS_NOT_EXISTING = 0,
  DS_SCHEDULED_TO_RAISE = 1,
  DS_DESTROYING_CITY = 2,
  DS_ENEMY = 3,
  DS_JUMPING_INTO_SPIRE = 4,
  DS_SPIRE_FIGHT = 5,
  DS_REGENERATION_IMPULSE = 6,
};
#define DS_LAST DS_REGENERATION_IMPULSE

// No value 0; nothing sets DAP_FULL_POWER_ATTACK.
enum DevilAttackPower : INDEX {
  DAP_PLAYER_HUNT = 1,
  DAP_LOW_POWER_ATTACK = 2,
  DAP_MEDIUM_POWER_ATTACK = 3,
  DAP_FULL_POWER_ATTACK = 4,
  DAP_NOT_ATTACKING = 5,
};
#define DAP_FIRST DAP_PLAYER_HUNT
#define DAP_LAST DAP_NOT_ATTACKING

enum DevilCommandType : INDEX {
  DC_GRAB_LOWER_WEAPONS = 0,
  DC_FORCE_ACTION = 1,
  DC_STOP_MOVING = 2,
  DC_STOP_ATTACK = 3,
  DC_JUMP_INTO_SPIRE = 4,
  DC_FORCE_ATTACK_RADIUS = 5,
  DC_DECREASE_ATTACK_RADIUS = 6,
  DC_TELEPORT_INTO_SPIRE = 7,
};
#define DC_LAST DC_TELEPORT_INTO_SPIRE
