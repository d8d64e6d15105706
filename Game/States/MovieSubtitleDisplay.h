#pragma once
// What the subtitle drawing of a playing movie keeps between frames: the
// screen ranges the shown lines took (empty until something is drawn), the
// scale, the frame rate of the fades and the most lines shown at once. The
// movie state makes one when a movie starts with subtitles on; stopping the
// movie frees it.

#include "Engine/Base/Types.h"

class CDataType;

// A range that holds nothing: any value widens it.
#define MSD_EMPTY_MIN 3e38f
#define MSD_EMPTY_MAX -3e38f

struct CMovieSubtitleDisplay {
  FLOAT msd_fFirstMin = MSD_EMPTY_MIN;
  FLOAT msd_fFirstMax = MSD_EMPTY_MAX;
  INDEX msd_iFirstA = 0;
  INDEX msd_iFirstB = 0;
  FLOAT msd_fSecondMin = MSD_EMPTY_MIN;
  FLOAT msd_fSecondMax = MSD_EMPTY_MAX;
  INDEX msd_aiWords[8] = {};
  FLOAT msd_fScale = 1.0f;
  FLOAT msd_fFrameRate = 30.0f;
  INDEX msd_ctMaxLines = 10;

  // Back to the values of a new record.
  void Reset(void) { *this = CMovieSubtitleDisplay(); }
};

// A new record charged to its type.
CMovieSubtitleDisplay *prjNewMovieSubtitleDisplay(void);
// Uncharges and frees; null is ignored.
void prjDeleteMovieSubtitleDisplay(CMovieSubtitleDisplay *pmsd);
