#pragma once
// The enumerations and flag sets of puppets, shared by the puppet kinds,
// brains and the rules.

#include "Engine/Base/Types.h"

// The side a puppet fights on.
enum EBrainAligment : INDEX {
  BA_GOOD = 0,
  BA_EVIL = 1,
  BA_NEUTRAL = 2,
  BA_SEMI_NEUTRAL = 3,
  BA_HATE_ALL = 4,
};

// What a puppet notices of its surroundings.
enum EThreatSensitivity : INDEX {
  TS_INVALID = 0,
  TS_DEADHORSE = 1,
  TS_DAMAGEONLY = 2,
  TS_BLINDANDDEAF = 3,
  TS_SHORTSIGHTED = 4,
  TS_STANDARD = 5,
  TS_LONGSIGHTED = 6,
  TS_OBSOLETE = 7,
  TS_INFINITE_SENSE = 8,
  TS_BLIND = 9,
  TS_DEAF = 10,
};
#define TS_COUNT 11

// The ways of perceiving another puppet.
enum ThreatTypeFlags : ULONG {
  TTF_SENSE = 0x1UL,    // within the sense range, without sight
  TTF_SIGHT = 0x2UL,    // within the field of view and a free line of sight
  TTF_HEARING = 0x4UL,  // threat sounds
  TTF_DAMAGE = 0x8UL,
};

// What a puppet of the sensitivity perceives (ThreatTypeFlags); nothing for a
// value outside the enumeration. TS_INFINITE_SENSE needs no tests at all.
inline ULONG pupThreatTypeFlags(EThreatSensitivity ts) {
  static constexpr ULONG aulFlags[TS_COUNT] = {
    0,                                                 // TS_INVALID
    0,                                                 // TS_DEADHORSE
    TTF_DAMAGE,                                        // TS_DAMAGEONLY
    TTF_SENSE | TTF_DAMAGE,                            // TS_BLINDANDDEAF
    0,                                                 // TS_SHORTSIGHTED
    TTF_SENSE | TTF_SIGHT | TTF_HEARING | TTF_DAMAGE,  // TS_STANDARD
    0,                                                 // TS_LONGSIGHTED
    0,                                                 // TS_OBSOLETE
    0,                                                 // TS_INFINITE_SENSE
    TTF_SENSE | TTF_HEARING | TTF_DAMAGE,              // TS_BLIND
    TTF_SENSE | TTF_SIGHT | TTF_DAMAGE,                // TS_DEAF
  };
  return ts >= 0 && ts < TS_COUNT ? aulFlags[ts] : 0UL;
}

// A puppet's state; values from 18 on belong to puppet kinds that share
// this one enumeration.
enum PuppetState : INDEX {
  PS_NONE = 0,
  PS_DEFAULT = 1,
  PS_IDLE = 2,
  PS_SHUT_DOWN = 3,
  PS_LOCAL_MOVE = 4,
  PS_GENERIC_ANIMATION = 5,
  PS_SHOOTING = 6,
  PS_MELEE = 7,
  PS_RUN_OVER_FOE = 8,
  PS_FADE_OUT = 9,
  PS_AUTO_FIXING_RIDE = 10,
  PS_BEING_SPAWN_SOURCE = 11,
  PS_DISAPPEARING = 12,
  PS_APPEARING = 13,
  PS_SPAWNEE_RISING = 14,
  PS_FROZEN = 15,
  PS_SLEEPING = 16,
  PS_WAKING_UP = 17,
  LPS_KNOCK_OUT = 18,
  LPS_LETHAL_KNOCK_OUT = 19,
  LPS_RIDING_IO = 20,
  LPS_LEAP = 21,
  LPS_LAUNCHING_ONTO_HIDING_SPOT = 22,
  LPS_LAUNCHING_ONTO_FOE = 23,
  LPS_ON_HIDING_SPOT = 24,
  LPS_ABYSS_DEATH = 25,
  LPS_SPIKES_DEATH = 26,
  UZS_STARTING_LOW_POWER_ATTACK = 27,
  UZS_JUMP_INTO_SPIRE = 28,
  UZS_START_SPIRE_FIGHT = 29,
};

// Where a puppet is in mounting, riding and leaving a ride.
enum RidingState : INDEX {
  RS_NOT_RIDING = 0,
  RS_APPROACHING = 1,
  RS_ENTERING = 2,
  RS_RIDING = 3,
  RS_EXITING = 4,
};

// How a puppet meets the barriers of the world.
enum BarrierCollision : INDEX {
  BC_BLOCKED_BY_BARRIER = 0,
  BC_PASS_THROUGH_BARRIER = 1,
  BC_BLOCKED_BY_CUSTOM_BARRIER = 2,
};

// How a puppet's movement was last commanded.
enum EMoveType : INDEX {
  MT_NONE = 0,
  MT_GOAL_POINT = 1,
  MT_DESIRED_TEMPO_LOOK = 2,
  MT_DRIVE_STEER_LOOK = 3,
};

// Flags that every peer sees (en_pnfNetFlags).
enum PuppetFlags : ULONG {
  PNF_INVULNERABILITY = 0x1UL,
  PNF_CAN_BE_USED = 0x4UL,
  PNF_DISALLOW_RECHAGING = 0x8UL,
  PNF_LAUNCHED = 0x10UL,
  PNF_UPSIDEDOWN = 0x20UL,
  PNF_MINI_BOSS = 0x40UL,
  PNF_HAS_FOE = 0x80UL,
  PNF_EXPLODED = 0x100UL,
  PNF_BURNING_OUT = 0x200UL,
  PNF_ALIVE = 0x10000UL,
  PNF_CREATE_SPAWN_EFFECT = 0x20000UL,
};

// Flags local to each machine (en_plfLocalFlags).
enum PuppetLocalFlags : ULONG {
  PLF_CURRENTLY_RIDING = 0x1UL,
  PLF_ALL_RIDERS_RIDING = 0x2UL,
  PLF_ON = 0x8UL,
  PLF_REPORT_DAMAGE = 0x10UL,
  PLF_NOTIFY_IDLE = 0x20UL,
  PLF_NOTIFY_AI_ENABLED = 0x40UL,
  PLF_UPSIDEDOWN = 0x80UL,
  PLF_MINI_BOSS = 0x100UL,
  PLF_APPLIED_REST_STAIN = 0x200UL,
  PLF_APPLIED_RAGDOLL_FALL_FX = 0x400UL,
  PLF_EXPLODED = 0x800UL,
  PLF_BURNING_OUT = 0x1000UL,
  PLF_LETHAL_KNOCK_OUT_STARTED = 0x2000UL,
  PLF_RAGDOLL_MECH_SET = 0x4000UL,
  PLF_APPLIED_RAGDOLL_PART_FALL = 0x8000UL,
  PLF_CURRENTLY_EXPLODING = 0x10000UL,
  PLF_USES_MOVING_SOUNDS = 0x1000000UL,
  PLF_FINAL_SHUT_DOWN = 0x2000000UL,
};

// What a puppet may carry out (en_ulPuppetExecutionAbilities).
enum PuppetExecutionAbilities : ULONG {
  PEAF_MACRO_ACTIONS = 0x1UL,
  PEAF_LERP_TO_DESIRED = 0x2UL,
  PEAF_ENABLE_ROTATION = 0x4UL,
  PEAF_APPLY_OPERATOR_MOVE = 0x8UL,
};

// How a kind of puppet can move.
enum MoveAbilities : ULONG {
  MA_WALK = 0x1UL,
  MA_FLY = 0x2UL,
  MA_SWIM = 0x4UL,
  MA_CANSTRAFEH = 0x8UL,
  MA_CANSTRAFEV = 0x10UL,
  MA_CANMOVEBACKWARD = 0x20UL,
};

// What a puppet's body can breathe.
enum PuppetBodyAbilities : ULONG {
  PBF_HASLUNGS = 0x1UL,
  PBF_HASGILLS = 0x2UL,
};

// How a puppet's mechanism meets the world.
enum MechanismFlags : ULONG {
  MF_CANCEL_FRICTION = 0x1UL,
  MF_CANCEL_BOUNCINESS = 0x2UL,
  MF_STRAIGHTEN_UP = 0x4UL,
  MF_PRESERVE_VELOCITY = 0x8UL,
};
