#pragma once
// The subtitles and credits of a full-screen movie: the ".srt" and ".crt"
// files found one folder above the movie's own. Subtitle entries may name
// sounds that the movie playback plays with them, and events that it fires
// (SubtitleEvents.h). The texts are drawn at the bottom of the screen and
// the credits, the captions, where they say.
//
//   CJorrMovieSubtitles *pjms = sndLoadMovieSubtitles("Content/Movies/Intro/Data/Intro.ogv", FALSE, TRUE);
//   ... null when no file was found ...

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Sound/Resources/Subtitles/SubtitleItem.h"
#include "Engine/Sound/Resources/Subtitles/SubtitleEvents.h"

class CBaseSound;
class CDrawPort;
class CSoundChannel;
class CSoundSyncList;

struct CCreditsItem {
  FLOAT ci_fTimeStart = 0.0f;
  FLOAT ci_fTimeStop = 0.0f;
  INDEX ci_iPosX = 0;   // 0 when not given
  INDEX ci_iPosY = 0;
  CStaticStackArray<CString> ci_astrLines;

  CCreditsItem() { ci_astrLines.SetAllocationStep(16); }
};

class CJorrMovieSubtitles : public CObject {
public:
  CStaticStackArray<CCreditsItem> jms_aciCredits;
  CStaticStackArray<CSubtitleItem> jms_asiSubtitles;
  CStaticStackArray<INDEX> jms_aiShown;   // kept by the movie playback
  CStaticStackArray<CSubtitleEventTrack> jms_asetEvents;  // in file order
  // The channels of the entries' sounds, owned. A finished channel is
  // reused; a new one comes only when all are playing.
  CStaticStackArray<CSoundChannel *> jms_apscChannels;

  CJorrMovieSubtitles();
  CJorrMovieSubtitles(const CJorrMovieSubtitles &) = delete;
  CJorrMovieSubtitles &operator=(const CJorrMovieSubtitles &) = delete;
  // Deletes the channels still held.
  ~CJorrMovieSubtitles() override;
  CDataType *mdGetDataType(void) const override;

  // Appends the subtitles (credits, event tracks) showing at the time:
  // start < t < stop, in file order.
  void GetActiveItems(CStaticStackArray<CSubtitleItem *> &apsi, FLOAT fTime);
  void GetActiveLines(CStaticStackArray<CCreditsItem *> &apci, FLOAT fTime);
  void GetActiveTracks(CStaticStackArray<CSubtitleEventTrack *> &apset, FLOAT fTime);
  // Fires every event not fired yet of the tracks showing at the time on
  // the target (none: they only count as fired), in order; each fires once.
  void FireEvents(ISubtitleEventTarget *pset, FLOAT fTime);
  // One event on the target; nothing for a null one.
  static void FireEvent(ISubtitleEventTarget *pset, const CSubtitleEvent *pse);
  // The texts showing at the time as one block of lines ending at y 420 of
  // a 640 x 480 screen, each line centred on a translucent black box, and
  // the captions, faded in over their first second and out over their
  // last. Defined with the movie drawing, which may use the fonts.
  void Draw(CDrawPort *pdp, FLOAT fTime);
  // Empties the out list, then copies every non-empty line of the groups
  // into it, in order; duplicates stay.
  static void CollectLines(CStaticStackArray<CString> &astrOut,
                           const CStaticStackArray<const CStaticStackArray<CString> *> &apastrGroups);
  // Plays the sound on the last idle channel, or on a new channel of the
  // movie's list when every channel plays.
  void PlaySound(CBaseSound *pbs, CSoundSyncList *pssl);
  // Stops and deletes every channel.
  void StopSounds(void);
  // The movie's step: each sound of the subtitles showing at the movie
  // time plays once, on the movie's list.
  void PlaySubtitleSounds(CSoundSyncList *pssl, FLOAT fMovieTime);

  // Each reads its file's entries behind those it holds. Never fails as a
  // whole: bad entries are logged and zeroed or end the reading.
  void LoadSubtitles(const char *strFileName);
  void LoadCredits(const char *strFileName);
  // Obtains the sounds the entries name, in order, loading them in the
  // background (bBackground) or at once. A name that is not a relative
  // content path gets no sound.
  void ObtainSounds(BOOL bBackground);
};

// The movie's subtitles (and credits when asked), or null when neither file
// is there: a movie in A/B/C has them in A/B, named after the movie.
CJorrMovieSubtitles *sndLoadMovieSubtitles(const char *strMovieFile, BOOL bBackground, BOOL bCredits);
