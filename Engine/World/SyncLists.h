#pragma once
// The current world's sync lists: per-frame outputs (sounds, movies,
// vibrations) that gather what plays and hand it to the output devices once
// per rendered frame. The world owns its lists and makes them current while
// it is the current world; without one every lookup gives null.
//
// Besides its sound and movie lists, every world made holds one instance of
// each sync-list type registered at that time (the vibration list's service
// registers its type while it runs):
//
//   wldAddSyncListType(mdTypeOf<CVibroSyncList>());      // service start
//   wldRemoveSyncListType(mdTypeOf<CVibroSyncList>());   // service stop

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
  // The world's output stops (a pause, a save, a change of world): the list
  // falls silent as its outputs need.
  virtual void Stop(void) = 0;
};

class CDataType;

// The registry of sync-list types, in the order added (at most
// WLD_MAXSYNCLISTTYPES). Adding null, a type already there or one past the
// capacity trips the code guard and adds nothing; so does removing a type
// that is not there.
#define WLD_MAXSYNCLISTTYPES 8
void wldAddSyncListType(CDataType *pdt);
void wldRemoveSyncListType(CDataType *pdt);
BOOL wldIsSyncListTypeRegistered(CDataType *pdt);
INDEX wldGetSyncListTypeCount(void);
CDataType *wldGetSyncListType(INDEX i);

// Makes the lists current (null: none, as without a world).
void wldSetCurrentSyncLists(CSoundSyncList *pssl, CVibroSyncList *pvsl, CMovieSyncList *pmsl = nullptr);
CVibroSyncList *wldGetVibroSyncList(void);
CSoundSyncList *wldGetSoundSyncList(void);
CMovieSyncList *wldGetMovieSyncList(void);
// Updates the current lists (sounds, movies, then vibrations) with the time.
void wldUpdateSyncLists(const Time &tmNow);
void wldStopSyncLists(void);
