#pragma once
// The behaviour actions that put a character to sleep and wake it up.

#include "Engine/Base/Types.h"

class CBrainEntity;
class CPuppetEntity;

// The brain enters its sleeping state and puts the puppet to sleep a tenth
// of a second later; the puppet's waking up ends the state.
class CBASleep {
public:
  // FALSE without a brain.
  BOOL Execute(CBrainEntity *pbr);
};

// The puppet wakes up: its waking animation, whose end finishes its action.
class CBAWakeUp {
public:
  // FALSE without a puppet.
  BOOL Execute(CPuppetEntity *pen);
};
