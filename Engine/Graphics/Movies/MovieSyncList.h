#pragma once
// The world's movie sync list: the channels that play, in the order they
// started. Every rendered frame the list updates each of them; a movie that
// ends leaves the list. The feeders run on the global current time, so the
// frame's time handed to Update is not read here.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/World/SyncLists.h"

class CMovieChannel;

class CMovieSyncList : public CBaseSyncList {
public:
  CDynamicContainer<CMovieChannel> msl_cmcMovies;   // not owned

  CMovieSyncList() { msl_cmcMovies.SetAllocationStep(4); }
  // Stops the channels still playing, so none stays marked playing in a
  // list that is gone.
  ~CMovieSyncList() override { Stop(); }
  CDataType *mdGetDataType(void) const override;
  // Takes the channel out, keeping the order of the rest.
  void RemoveChannel(CMovieChannel *pmc);
  void Update(const Time &tmNow) override;
  // Stops every channel.
  void Stop(void) override;
};
