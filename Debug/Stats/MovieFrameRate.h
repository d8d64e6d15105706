#pragma once
// Frame-rate statistics of a movie's playback: the rate of every frame, of
// windows of ten frames and on average, drawn over the movie and logged when
// it stops. Frames of the first second are the warm-up: they count for the
// average only. Runs while prf_iMovieFrameRateStats is set; main thread.

#include "Engine/Base/Types.h"

class CDrawPort;

// Console variable: the movie frame-rate statistics (0 off).
extern INDEX prf_iMovieFrameRateStats;

struct SMovieFrameRateStats {
  FLOAT mfs_fMinFPS = 3.0e38f;
  FLOAT mfs_fMaxFPS = -3.0e38f;
  FLOAT mfs_fAvgFPS = 0.0f;
  FLOAT mfs_fWindowFPS = 0.0f;
  FLOAT mfs_fMinWindowFPS = 3.0e38f;
  FLOAT mfs_fMaxWindowFPS = -3.0e38f;
  SQUAD mfs_sqFirstFrame = 0;     // high-precision counter ticks
  SQUAD mfs_sqPreviousFrame = 0;
  SQUAD mfs_sqWindowStart = 0;
  INDEX mfs_ctFrames = 0;
  INDEX mfs_ctInvalidFrames = 0;
  FLOAT mfs_fWarmUp = 1.0f;       // seconds
  FLOAT mfs_fInvalidBelow = 30.0f;
  INDEX mfs_ctWindowFrames = 10;
  FLOAT mfs_fFrameFPS = 0.0f;     // the last frame's own rate
};

// Counts one frame at the counter's value (ticks of timGetCounterFrequency).
void dbgCountMovieFrame(SMovieFrameRateStats &mfs, SQUAD sqNow);
// The report's lines, as logged when the movie stops.
void dbgLogMovieFrameRateStats(const SMovieFrameRateStats &mfs);

// The playback's calls: a movie starts (a fresh record while the switch is
// on), renders a frame (counted and drawn while the device has a canvas) and
// stops (the report while the switch is on; the record goes).
void dbgStartMovieFrameRateStats(void);
void dbgUpdateMovieFrameRateStats(CDrawPort *pdp);
void dbgStopMovieFrameRateStats(void);
// The playback's record; null outside a movie or with the switch off.
const SMovieFrameRateStats *dbgGetMovieFrameRateStats(void);
