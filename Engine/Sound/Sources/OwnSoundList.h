#pragma once
// A sound sync list that an object keeps for itself (the console, a menu,
// the movie player) instead of playing into the world's, with a number of
// channels bound to it. The owner updates the list once a frame.
//
//   COwnSoundList osl;  osl.Create(8);
//   osl.GetChannel(0)->Play(pbs, 0);
//   each frame: osl.Update(timGetRealTime());

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CSoundChannel;
class CSoundSyncList;

class COwnSoundList {
public:
  CSoundSyncList *osl_psslList = nullptr;                // owned
  CStaticStackArray<CSoundChannel *> osl_apscChannels;  // owned; bound to the list

  COwnSoundList() = default;
  COwnSoundList(const COwnSoundList &) = delete;
  COwnSoundList &operator=(const COwnSoundList &) = delete;
  ~COwnSoundList() { Destroy(); }

  // A new empty list with that many channels bound to it (an earlier one
  // goes first).
  void Create(INDEX ctChannels);
  // The channels stop and go, then the list.
  void Destroy(void);
  BOOL IsCreated(void) const { return osl_psslList != nullptr; }
  // The channel, or null outside the list's channels.
  CSoundChannel *GetChannel(INDEX iChannel) const;
  // The list's frame; nothing before Create.
  void Update(const Time &tmNow);
};
