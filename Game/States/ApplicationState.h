#pragma once
// An application state of the running game (menus, a level being played ...).
// What the entity framework reads of the current one: the spawn filter, the
// SpawnFlags word of the difficulties and game types that are active.

#include "Engine/Base/Types.h"

class CApplicationState {
public:
  ULONG as_ulSpawnFilter = 0xFFFFFFFFUL;

  virtual ~CApplicationState() = default;
  virtual ULONG GetSpawnFilter(void) const { return as_ulSpawnFilter; }
};

// The current state, or null; the caller keeps ownership.
CApplicationState *appGetCurrentState(void);
void appSetCurrentState(CApplicationState *pas);
