#pragma once
// The current world's sync lists: per-frame outputs (sounds, vibrations)
// that gather what plays and hand it to the output devices once per
// rendered frame. The world owns its lists and makes them current while it
// is the current world; without one every lookup gives null.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time.h"
#include "Engine/Reflection/Object.h"

class CVibroSyncList;
class CSoundSyncList;

class CBaseSyncList : public CObject {
public:
  CDataType *mdGetDataType(void) const override { return nullptr; }
  // Once per rendered frame with the current time.
  virtual void Update(const Time &tmNow) = 0;
  // Stops every output of the list.
  virtual void Stop(void) = 0;
};

// Makes the lists current (null: none, as without a world).
void wldSetCurrentSyncLists(CSoundSyncList *pssl, CVibroSyncList *pvsl);
CVibroSyncList *wldGetVibroSyncList(void);
CSoundSyncList *wldGetSoundSyncList(void);
// Updates the current lists (sounds, then vibrations) with the time.
void wldUpdateSyncLists(const Time &tmNow);
void wldStopSyncLists(void);
