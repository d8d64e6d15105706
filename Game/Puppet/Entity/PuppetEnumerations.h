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

// PuppetFlags (en_pnfNetFlags).
enum PuppetFlags : ULONG {
  // Set while the puppet lives; its health bar is shown.
  PNF_ALIVE = 0x10000UL,
};
