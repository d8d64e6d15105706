#pragma once
// An application state of the running game (menus, a level being played ...).
// What the entity framework reads of the current one: the spawn filter, the
// SpawnFlags word of the difficulties and game types that are active; what
// the simulation tells it while it loads a world.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CApplicationState {
public:
  ULONG as_ulSpawnFilter = 0xFFFFFFFFUL;

  virtual ~CApplicationState() = default;
  virtual ULONG GetSpawnFilter(void) const { return as_ulSpawnFilter; }
  // One step of the state in the application's queue; FALSE: finished.
  virtual BOOL Step(void) { return TRUE; }

  // The simulation is about to load the world; FALSE holds the load for
  // this frame. A plain state lets it go on.
  virtual BOOL OnWorldLoading(const CString &strWorld) {
    (void)strWorld;
    return TRUE;
  }
  // The requested world was loaded and taken over (or failed to load).
  virtual void OnWorldLoaded(void) {}
  // The simulation stopped the old world to load another; FALSE holds the
  // load for this frame.
  virtual BOOL OnWorldStopped(const CString &strOldWorld) {
    (void)strOldWorld;
    return TRUE;
  }
};

// The current state, or null; the caller keeps ownership.
CApplicationState *appGetCurrentState(void);
void appSetCurrentState(CApplicationState *pas);
