#pragma once
// A movie channel joins a source movie to its targets, a movie texture and a
// movie sound, and owns the feeder of the current playback. While it plays
// it is a member of a movie sync list, which updates it once per frame.
//
//   CMovieChannel *pmc = CMovieChannel::New();
//   pmc->Setup(pmsl, pbmMovie, ptxTarget, pmsTarget, FALSE);
//   pmc->Play();
//   ...
//   CMovieChannel::Delete(pmc);    // stops it first

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Memory/Ptr.h"

class CBaseMovie;
class CMovieFeeder;
class CMovieSound;
class CMovieSyncList;
class CMovieTexture;

enum MovieChannelFlags : ULONG {
  MCF_PLAYING = 1,
  // Held at its last picture: the channel stays in its list unupdated.
  MCF_PAUSED = 2,
  // The feeder reads the file while playing instead of loading it whole.
  MCF_STREAMING = 4,
};

class CMovieChannelImp : public CObject {
public:
  ULONG mci_ulFlags = 0;                      // MovieChannelFlags
  Ptr<CBaseMovie> mci_pbmSource;
  Ptr<CMovieTexture> mci_ptxTarget;           // may be null
  Ptr<CMovieSound> mci_pmsTarget;             // may be null
  Handle<CMovieSyncList> mci_hmslList;
  CMovieFeeder *mci_pmfFeeder = nullptr;      // owned

  ~CMovieChannelImp() override;
  CDataType *mdGetDataType(void) const override;
};

class CMovieChannel : public CObject {
public:
  CMovieChannelImp *mc_pmcImp = nullptr;      // owned; null when it could not be made

  CMovieChannel();
  // Stops the channel first and ends its playback; its target texture drops
  // the pictures it got.
  ~CMovieChannel() override;
  CDataType *mdGetDataType(void) const override;

  // A new stopped channel, and its deletion (null ignored).
  static CMovieChannel *New(void);
  static void Delete(CMovieChannel *pmc);

  // Stores the list and the targets and, with a source, makes and opens the
  // feeder of a new playback.
  void Setup(CMovieSyncList *pmsl, CBaseMovie *pbmSource, CMovieTexture *ptxTarget, CMovieSound *pmsTarget,
             BOOL bStreaming);
  // Joins the list and updates once; nothing while already playing.
  void Play(void);
  // Leaves the list; nothing while not playing.
  void Stop(void);
  BOOL IsPlaying(void) const { return mc_pmcImp != nullptr && (mc_pmcImp->mci_ulFlags & MCF_PLAYING); }
  // Whether the playback has a feeder that opened its movie.
  BOOL IsOpen(void) const;
  // The feeder's update; a movie that ended stops the channel. A paused
  // channel is not updated.
  void Update(void);
};
