#pragma once
// The subtitles and credits of a playing full-screen movie: the entries
// that the movie time has reached show, and a subtitle's sounds play once
// when it first shows.

#include "Engine/Base/Types.h"
#include "Engine/Sound/Sources/OwnSoundList.h"

class CDrawPort;
class CJorrMovieSubtitles;

class CMovieSubtitleTrack {
public:
  CJorrMovieSubtitles *mst_pjms = nullptr;  // owned
  FLOAT mst_fTime = 0.0f;                   // the movie time of the last update
  COwnSoundList mst_oslSounds;               // the list the subtitles' channels join

  // Takes the subtitles over.
  explicit CMovieSubtitleTrack(CJorrMovieSubtitles *pjms);
  ~CMovieSubtitleTrack();
  CMovieSubtitleTrack(const CMovieSubtitleTrack &) = delete;
  CMovieSubtitleTrack &operator=(const CMovieSubtitleTrack &) = delete;

  // The subtitles of the movie file, with its credits when asked; null
  // when it has none.
  static CMovieSubtitleTrack *Load(const char *strMovieFile, BOOL bCredits);
  // The time moves on: subtitles reached for the first time play their
  // sounds.
  void Update(FLOAT fMovieTime);
  // The entries showing at the time of the last update: subtitles centred
  // at the bottom, credits where they say on a 640 x 480 screen (centred
  // when they do not say).
  void Render(CDrawPort *pdp);
};
