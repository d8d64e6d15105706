#pragma once
// The subtitles and credits of a playing full-screen movie: the entries
// that the movie time has reached show, a subtitle's sounds play once when
// it first shows, and its events fire once, each signalled to the scripts
// of the main console as "Movie_" and its name.

#include "Engine/Base/Types.h"
#include "Engine/Sound/Resources/Subtitles/SubtitleEvents.h"
#include "Engine/Sound/Sources/OwnSoundList.h"

class CDrawPort;
class CJorrMovieSubtitles;

// The prefix of the script events that movie events signal.
#define MST_EVENT_PREFIX "Movie_"

class CMovieSubtitleTrack : public ISubtitleEventTarget {
public:
  CJorrMovieSubtitles *mst_pjms = nullptr;  // owned
  FLOAT mst_fTime = 0.0f;                   // the movie time of the last update
  COwnSoundList mst_oslSounds;               // the list the subtitles' channels join

  // Takes the subtitles over.
  explicit CMovieSubtitleTrack(CJorrMovieSubtitles *pjms);
  ~CMovieSubtitleTrack() override;
  CMovieSubtitleTrack(const CMovieSubtitleTrack &) = delete;
  CMovieSubtitleTrack &operator=(const CMovieSubtitleTrack &) = delete;

  // The subtitles of the movie file, with its credits when asked; null
  // when it has none.
  static CMovieSubtitleTrack *Load(const char *strMovieFile, BOOL bCredits);
  // The time moves on: subtitles reached for the first time play their
  // sounds, and the events due fire.
  void Update(FLOAT fMovieTime);
  // The set's drawing at the time of the last update.
  void Render(CDrawPort *pdp);
  void OnSubtitleEvent(const CSubtitleEvent &se) override;
};
