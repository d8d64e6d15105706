#pragma once
// The world's movie sync list: movie textures whose playing follows the
// simulation. Every rendered frame the list hands each playing movie the
// frame's time; stopping it stops them all.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/World/SyncLists.h"

// A movie that follows a world's time; the movie textures derive from it.
class CMovieSyncable {
public:
  virtual ~CMovieSyncable() = default;
  virtual void SyncTo(const Time &tmNow) = 0;
  virtual void StopPlaying(void) = 0;
};

class CMovieSyncList : public CBaseSyncList {
public:
  CStaticStackArray<CMovieSyncable *> msl_apmsMovies;   // not owned

  CMovieSyncList() { msl_apmsMovies.SetAllocationStep(4); }
  CDataType *mdGetDataType(void) const override;
  void AddMovie(CMovieSyncable *pms);
  void RemoveMovie(CMovieSyncable *pms);
  void Update(const Time &tmNow) override;
  // Stops every movie and forgets them.
  void Stop(void) override;
};
