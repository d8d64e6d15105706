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

  CMovieSyncList() { msl_cmcMovies.SetAllocationStep(16); }
  // Stops the channels still playing, so none stays marked playing in a
  // list that is gone.
  ~CMovieSyncList() override;
  CDataType *mdGetDataType(void) const override;
  // Takes the channel out, keeping the order of the rest.
  void RemoveChannel(CMovieChannel *pmc);
  // Advances every playing channel that has a movie and a feeder; a channel
  // whose movie ended stops.
  void Update(const Time &tmNow) override;
  // Nothing: the world's output stops when the game pauses or is saved, and
  // a movie playing in the world goes on from where it was afterwards. The
  // channels stop with the list.
  void Stop(void) override {}
};
