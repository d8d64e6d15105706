#pragma once
// The current world's sync lists: per-frame outputs (sounds, movies,
// vibrations) that gather what plays and hand it to the output devices once
// per rendered frame. The world owns its lists and makes them current while
// it is the current world; without one every lookup gives null.
//
// Besides its sound and movie lists, every world holds one instance of each
// registered sync-list class (the vibration list is one):
//
//   static SYNCLIST_CLASS(CVibroSyncList);   // beside the class

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Memory/Object.h"

class CVibroSyncList;
class CSoundSyncList;
class CMovieSyncList;

class CBaseSyncList : public CObject {
public:
  // Once per rendered frame with the current time.
  virtual void Update(const Time &tmNow) = 0;
  // Stops every output of the list.
  virtual void Stop(void) = 0;
};

// The registry of sync-list classes, by reflected class name, in the order
// registered (at most WLD_MAXSYNCLISTCLASSES; more trips the code guard).
#define WLD_MAXSYNCLISTCLASSES 8
void wldRegisterSyncListClass(const char *strClass);
INDEX wldGetSyncListClassCount(void);
const char *wldGetSyncListClass(INDEX i);
struct SSyncListClassRegistration {
  explicit SSyncListClassRegistration(const char *strClass) { wldRegisterSyncListClass(strClass); }
};
#define SYNCLIST_CLASS(Class) SSyncListClassRegistration _sslcr##Class(#Class)

// Makes the lists current (null: none, as without a world).
void wldSetCurrentSyncLists(CSoundSyncList *pssl, CVibroSyncList *pvsl, CMovieSyncList *pmsl = nullptr);
CVibroSyncList *wldGetVibroSyncList(void);
CSoundSyncList *wldGetSoundSyncList(void);
CMovieSyncList *wldGetMovieSyncList(void);
// Updates the current lists (sounds, movies, then vibrations) with the time.
void wldUpdateSyncLists(const Time &tmNow);
void wldStopSyncLists(void);
