#pragma once
// The moving brush's path as a timeline. A segment belongs to a marker M:
// it starts at M's segment start S, the brush waits at M for the wait time
// W, then travels for the travel time T towards M's next marker; it ends
// at S + W + T. The brush's whole state is one path time; every operation
// that needs to know where it is walks a fresh cursor, seeded from the
// brush and updated by each marker it passes, to that time.
//
//   SMovingBrushCursor mbc;
//   mbrSeedCursor(pen, mbc);
//   mbrWalkCursor(mbc, pen->en_fCurrentPathDuration, FALSE);
//   // mbc.mbc_penMarker, mbc.mbc_fSegmentStart, mbc.mbc_fWaitTime ...
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/World/Events/EntityEvents.h"

class CEntity;
class SBaseEntity;
class CVQ1MovingBrushEntity;
class CVQ1MovingBrushMarkerEntity;
class CVQ1MovingBrushProperties;

// A walk gives up after this many segments: a far time on a loop of very
// short segments would take for ever.
#define MBR_MAX_WALK_SEGMENTS 10000

struct SMovingBrushCursor {
  FLOAT mbc_fTravelTime = 1.0f;  // seconds
  FLOAT mbc_fWaitTime = 0.0f;    // seconds
  BOOL mbc_bInverseRotate = FALSE;
  BOOL mbc_bMoveOnTouch = FALSE;
  BOOL mbc_bStopMoving = FALSE;
  FLOAT mbc_fBlockDamage = 0.0f;
  Handle<SBaseEntity> mbc_henTouchEvent;
  EventEType mbc_eetTouchEvent = EET_IGNORE;
  Handle<CEntity> mbc_henSoundStart;
  Handle<CEntity> mbc_henSoundStop;
  Handle<CEntity> mbc_henSoundFollow;
  BOOL mbc_bNoRotation = FALSE;
  FLOAT mbc_fBankingTime = 0.0f;   // signed seconds per roll
  FLOAT mbc_fSegmentStart = 0.0f;  // path time
  CVQ1MovingBrushMarkerEntity *mbc_penMarker = nullptr;
};

// The cursor at the path's start with the brush's own values. The brush's
// negative wait counts as none, as in the layout.
void mbrSeedCursor(const CVQ1MovingBrushEntity *pen, SMovingBrushCursor &mbc);
// The marker's overrides of the cursor.
void mbrApplyMarker(SMovingBrushCursor &mbc, const CVQ1MovingBrushMarkerEntity *penMarker);
// Advances the cursor to the segment that holds the path time; with
// events, each marker reached sends its marker event. When the markers run
// out the cursor keeps the last one it found.
void mbrWalkCursor(SMovingBrushCursor &mbc, FLOAT fPathTime, BOOL bEvents);
// The path time where the cursor's brush leaves its marker.
inline FLOAT mbrDeparture(const SMovingBrushCursor &mbc) { return mbc.mbc_fSegmentStart + mbc.mbc_fWaitTime; }
inline FLOAT mbrSegmentEnd(const SMovingBrushCursor &mbc) {
  return mbc.mbc_fSegmentStart + mbc.mbc_fWaitTime + mbc.mbc_fTravelTime;
}
// How far along its travel the path time is, 0 to 1; a travel time of 0
// (or less) is at its end as soon as the wait is over.
FLOAT mbrTravelFactor(const SMovingBrushCursor &mbc, FLOAT fPathTime);

// Lays the chain of marker properties out from the brush's first marker:
// the time to the start of the loop and the whole length. A marker with
// more restrictive spawn flags than the brush's leaves no path.
void mbrLayOutPath(CVQ1MovingBrushEntity *pen, CVQ1MovingBrushProperties *pbp);
// Past the end of the path a time comes round into the loop.
FLOAT mbrWrapPathTime(const CVQ1MovingBrushEntity *pen, FLOAT fPathTime);
// Compares two path times across the wrap: the lower one is taken a loop
// later when that brings the two nearer.
void mbrNormalizePair(const CVQ1MovingBrushEntity *pen, FLOAT &fA, FLOAT &fB);
// Whether b comes after a on the path.
BOOL mbrIsAhead(const CVQ1MovingBrushEntity *pen, FLOAT fA, FLOAT fB);
// The chain from the brush's first marker loops back on itself.
BOOL mbrPathLoops(const CVQ1MovingBrushEntity *pen);
// A path that loops in no time cannot be walked: its brush gets no valid
// marker.
BOOL mbrPathIsWalkable(const CVQ1MovingBrushEntity *pen);
