// The moving brush's timeline: the layout of the marker chain, the cursor
// that walks it, and path times across the loop's wrap.

#include "Game/WorldObjects/MovingBrushes/MovingBrushEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/World/Events/EntityEventSender.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Steps along the chain through the properties. Null comes back at the chain's end and also when
// the target is no marker, so the layout ends in both cases.
CVQ1MovingBrushMarkerProperties *MbrNextMarkerProperties(CEntityProperties *pep) {
  auto *pmp = dynamic_cast<CVQ1MovingBrushMarkerProperties *>(pep);
  return pmp != nullptr ? dynamic_cast<CVQ1MovingBrushMarkerProperties *>(pmp->ep_hepTarget.Get()) : nullptr;
}

// The running travel and wait time of the layout, as a marker sets them.
void MbrUpdateLayoutTimes(const CVQ1MovingBrushMarkerProperties *pmp, FLOAT &fTravel, FLOAT &fWait) {
  // A travel time of 0 is no override, but a wait of 0 is: with 2 and 1 running, a marker holding
  // -1 and 0 leaves travel 2 and wait 0. mbrApplyMarker uses the same thresholds; changing only
  // one of them would shift the laid-out durations against the segments walked.
  if (pmp->ep_fSpeed > 0.0f) fTravel = pmp->ep_fSpeed;
  if (pmp->ep_fWaitTime >= 0.0f) fWait = pmp->ep_fWaitTime;
}

}  // namespace

// Sets the cursor to path time 0 with the brush's own values. The first marker is only pointed at;
// its overrides come in when mbrWalkCursor applies it.
void mbrSeedCursor(const CVQ1MovingBrushEntity *pen, SMovingBrushCursor &mbc) {
  mbc = SMovingBrushCursor();
  mbc.mbc_fTravelTime = pen->en_fSpeed;
  // Clamped just as in mbrLayOutPath, so a negative wait shortens neither the segment nor the
  // total.
  mbc.mbc_fWaitTime = std::max(0.0f, pen->en_fWaitTime);
  mbc.mbc_bInverseRotate = pen->en_bInverseRotate;
  mbc.mbc_bMoveOnTouch = pen->en_bMoveOnTouch;
  mbc.mbc_bStopMoving = FALSE;
  mbc.mbc_fBlockDamage = pen->en_fBlockDamage;
  mbc.mbc_henTouchEvent = pen->en_henTouchEvent;
  mbc.mbc_eetTouchEvent = pen->en_eetTouchEvent;
  mbc.mbc_henSoundStart = pen->en_henSoundStart;
  mbc.mbc_henSoundStop = pen->en_henSoundStop;
  mbc.mbc_henSoundFollow = pen->en_henSoundFollow;
  mbc.mbc_bNoRotation = pen->en_bNoRotation;
  mbc.mbc_fBankingTime = pen->en_fBankingRotationTime;
  mbc.mbc_fSegmentStart = 0.0f;
  mbc.mbc_penMarker = pen->en_penTarget.Get();
}

// Two kinds of settings meet here. Times, damage, touch behaviour, events and sounds change only
// when the marker sets them and otherwise carry on from earlier markers. The inverse rotation,
// stop and no-rotation flags are overwritten at each marker, so they last for one segment only.
void mbrApplyMarker(SMovingBrushCursor &mbc, const CVQ1MovingBrushMarkerEntity *penMarker) {
  if (penMarker == nullptr) return;
  if (penMarker->en_fSpeed > 0.0f) mbc.mbc_fTravelTime = penMarker->en_fSpeed;
  if (penMarker->en_fWaitTime >= 0.0f) mbc.mbc_fWaitTime = penMarker->en_fWaitTime;
  mbc.mbc_bInverseRotate = penMarker->en_bInverseRotate;
  if (penMarker->en_betMoveOnTouch == BET_TRUE) {
    mbc.mbc_bMoveOnTouch = TRUE;
  } else if (penMarker->en_betMoveOnTouch == BET_FALSE) {
    mbc.mbc_bMoveOnTouch = FALSE;
  }
  mbc.mbc_bStopMoving = penMarker->en_bStopMoving;
  if (penMarker->en_fBlockDamage >= 0.0f) mbc.mbc_fBlockDamage = penMarker->en_fBlockDamage;
  // Target and event type are taken as a pair; a marker whose target does not resolve changes
  // neither.
  if (penMarker->en_henTouchEvent.Get() != nullptr) {
    mbc.mbc_henTouchEvent = penMarker->en_henTouchEvent;
    mbc.mbc_eetTouchEvent = penMarker->en_eetTouchEvent;
  }
  if (penMarker->en_henSoundStart.Get() != nullptr) mbc.mbc_henSoundStart = penMarker->en_henSoundStart;
  if (penMarker->en_henSoundStop.Get() != nullptr) mbc.mbc_henSoundStop = penMarker->en_henSoundStop;
  if (penMarker->en_henSoundFollow.Get() != nullptr) mbc.mbc_henSoundFollow = penMarker->en_henSoundFollow;
  mbc.mbc_bNoRotation = penMarker->en_bNoRotation;
  // The sign carries the direction: a time of 3 that is not clockwise becomes -3. A time of 0
  // passes the test and ends the roll.
  if (penMarker->en_fBankingRotationTime >= 0.0f) {
    mbc.mbc_fBankingTime =
      penMarker->en_bBankingClockwise ? penMarker->en_fBankingRotationTime : -penMarker->en_fBankingRotationTime;
  }
}

// Moves the cursor forward until its segment contains the path time. It never steps back, so an
// earlier time needs a freshly seeded cursor. Applying the current marker again on each call is
// harmless, since its overrides are plain assignments.
void mbrWalkCursor(SMovingBrushCursor &mbc, FLOAT fPathTime, BOOL bEvents) {
  CVQ1MovingBrushMarkerEntity *penMarker = mbc.mbc_penMarker;
  // The cap ends the walk on a loop whose segments take no time, where the end would never pass
  // the path time.
  for (INDEX iSegment = 0; penMarker != nullptr && iSegment < MBR_MAX_WALK_SEGMENTS; iSegment++) {
    mbrApplyMarker(mbc, penMarker);
    mbc.mbc_penMarker = penMarker;
    const FLOAT fEnd = mbrSegmentEnd(mbc);
    // Not past the end (a time that is no number ends the walk here too).
    if (!(fEnd <= fPathTime)) return;
    CVQ1MovingBrushMarkerEntity *penNext = penMarker->en_penTarget.Get();
    if (penNext == nullptr) return;
    // The next segment starts at this one's end and not at the path time, so time left over from a
    // long step counts toward it.
    mbc.mbc_fSegmentStart = fEnd;
    // The event may delete markers: the next one is looked at again.
    const Handle<CVQ1MovingBrushMarkerEntity> henNext(penNext);
    if (bEvents) {
      // The event belongs to the marker being reached, so the first marker of the chain sends none
      // from here.
      SendEntityEvent(penNext, penNext->en_henMarkerEvent.Get(), penNext->en_eetMarkerEvent, nullptr);
    }
    penMarker = henNext.Get();
    if (penMarker != nullptr) mbc.mbc_penMarker = penMarker;
  }
}

// The share of the segment travelled: 0 during the wait, 1 from arrival on. With departure at 1
// and a travel time of 4, path time 2 gives 0.25.
FLOAT mbrTravelFactor(const SMovingBrushCursor &mbc, FLOAT fPathTime) {
  const FLOAT fDeparture = mbrDeparture(mbc);
  // Without a travel time the brush jumps at departure, and the division below is avoided.
  if (!(mbc.mbc_fTravelTime > 0.0f)) return fPathTime >= fDeparture ? 1.0f : 0.0f;
  const FLOAT f = (fPathTime - fDeparture) / mbc.mbc_fTravelTime;
  // Tested before the clamp, because std::clamp would let a NaN through.
  return std::clamp(std::isfinite(f) ? f : 0.0f, 0.0f, 1.0f);
}

// Sums wait plus travel for each marker, reading the placed properties rather than the marker
// entities. The brush's speed and wait must be copied into the entity before this runs. For a
// chain that ends, the loop target stays 0.
void mbrLayOutPath(CVQ1MovingBrushEntity *pen, CVQ1MovingBrushProperties *pbp) {
  pen->en_fPathDurationToLoopTarget = 0.0f;
  pen->en_fTotalPathDuration = 0.0f;
  if (pbp == nullptr) return;
  FLOAT fTravel = pen->en_fSpeed;
  FLOAT fWait = std::max(0.0f, pen->en_fWaitTime);
  std::vector<CVQ1MovingBrushMarkerProperties *> apmpVisited;
  auto *pmp = dynamic_cast<CVQ1MovingBrushMarkerProperties *>(pbp->ep_hepTarget.Get());
  while (pmp != nullptr) {
    // The marker must have every spawn flag the brush has: brush 6 with marker 7 passes, brush 6
    // with marker 2 does not. A refusal clears the partial sums and the first marker, which leaves
    // the cursor nothing to walk.
    if ((pen->en_ulSpawnFlags & pmp->ep_ulSpawnFlags) != pen->en_ulSpawnFlags) {
      conError("VQ1 moving brush (id = %1) will not work correctly because linked marker (id = %2) has more "
               "restrictive spawn flags!\n",
               pen->en_ulEntityID, pmp->ep_ulEntityID);
      pen->en_fPathDurationToLoopTarget = 0.0f;
      pen->en_fTotalPathDuration = 0.0f;
      pen->en_penTarget = nullptr;
      return;
    }
    if (std::find(apmpVisited.begin(), apmpVisited.end(), pmp) != apmpVisited.end()) {
      // The path loops back here: the time to this marker, then the loop.
      fTravel = pen->en_fSpeed;
      // The first pass left both running times as the last marker set them, so the sums start over
      // from the brush's values.
      fWait = std::max(0.0f, pen->en_fWaitTime);
      FLOAT fToLoop = 0.0f;
      size_t iMarker = 0;
      for (; apmpVisited[iMarker] != pmp; iMarker++) {
        MbrUpdateLayoutTimes(apmpVisited[iMarker], fTravel, fWait);
        fToLoop += fWait + fTravel;
      }
      // With A, B, C leading back to B, each waiting 1 and travelling 2, the time to the loop is 3
      // and the total 9, so one lap takes 6.
      FLOAT fTotal = fToLoop;
      for (; iMarker < apmpVisited.size(); iMarker++) {
        MbrUpdateLayoutTimes(apmpVisited[iMarker], fTravel, fWait);
        fTotal += fWait + fTravel;
      }
      pen->en_fPathDurationToLoopTarget = fToLoop;
      pen->en_fTotalPathDuration = fTotal;
      return;
    }
    MbrUpdateLayoutTimes(pmp, fTravel, fWait);
    pen->en_fTotalPathDuration += fWait + fTravel;
    apmpVisited.push_back(pmp);
    pmp = MbrNextMarkerProperties(pmp);
  }
}

FLOAT mbrWrapPathTime(const CVQ1MovingBrushEntity *pen, FLOAT fPathTime) {
  const FLOAT fTotal = pen->en_fTotalPathDuration;
  // Written negated so that a NaN, like a path without duration, returns unchanged.
  if (!(fPathTime >= fTotal) || !(fTotal > 0.0f)) return fPathTime;
  const FLOAT fLoopTarget = pen->en_fPathDurationToLoopTarget;
  // With loop target 3 and total 9, time 10 becomes 4. Whether the chain really loops is not
  // checked here; with a loop target of 0 the time goes back to the path's start.
  const FLOAT fWrapped = (fPathTime - fTotal) + fLoopTarget;
  if (fWrapped < fTotal) return fWrapped;
  // Many loops late (a far time from outside): round within the loop at
  // once.
  const FLOAT fLoop = fTotal - fLoopTarget;
  if (!(fLoop > 0.0f)) return fLoopTarget;
  // With the same numbers, time 30 is still 24 after one lap is taken off, so the remainder is
  // used: 27 mod 6 is 3, giving 6.
  const FLOAT fInLoop = std::fmod(fPathTime - fLoopTarget, fLoop);
  return std::isfinite(fInLoop) ? fLoopTarget + fInLoop : fLoopTarget;
}

// Makes two path times comparable across the wrap by lifting the lower one a lap when the way over
// the seam is shorter. The result may lie beyond the total, so it serves for comparing and is no
// wrapped path time.
void mbrNormalizePair(const CVQ1MovingBrushEntity *pen, FLOAT &fA, FLOAT &fB) {
  const FLOAT fLoopTarget = pen->en_fPathDurationToLoopTarget;
  const FLOAT fTotal = pen->en_fTotalPathDuration;
  auto Lift = [&](FLOAT &fLo, FLOAT fHi) {
    // With a loop from 3 to 9, times 8.5 and 3.5 are 5 apart directly but 1 over the seam, so 3.5
    // becomes 9.5. Times before the loop target are passed only once and are never lifted.
    if (fLo >= fLoopTarget && fHi - fLo > (fLo - fLoopTarget) + (fTotal - fHi)) {
      fLo = fLo - fLoopTarget + fTotal;
    }
  };
  if (fB > fA) {
    Lift(fA, fB);
  } else if (fB < fA) {
    Lift(fB, fA);
  }
}

// The times are taken by value, so lifting them leaves the caller's own alone. Equal times are not
// ahead.
BOOL mbrIsAhead(const CVQ1MovingBrushEntity *pen, FLOAT fA, FLOAT fB) {
  mbrNormalizePair(pen, fA, fB);
  return fB > fA;
}

BOOL mbrPathLoops(const CVQ1MovingBrushEntity *pen) {
  std::vector<const CVQ1MovingBrushMarkerEntity *> apenVisited;
  for (const CVQ1MovingBrushMarkerEntity *penMarker = pen->en_penTarget.Get(); penMarker != nullptr;
       penMarker = penMarker->en_penTarget.Get()) {
    // Each marker is compared with all earlier ones, since the chain may rejoin behind its first
    // marker; a test against the first alone would then never end.
    if (std::find(apenVisited.begin(), apenVisited.end(), penMarker) != apenVisited.end()) return TRUE;
    apenVisited.push_back(penMarker);
  }
  return FALSE;
}

BOOL mbrPathIsWalkable(const CVQ1MovingBrushEntity *pen) {
  if (!mbrPathLoops(pen)) return TRUE;
  // A loop that takes no time can never catch up with the path time, so mbrWalkCursor would only
  // stop at its cap. A chain that ends is walkable whatever its duration.
  return pen->en_fTotalPathDuration - pen->en_fPathDurationToLoopTarget > 0.0f;
}
