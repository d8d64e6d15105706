#pragma once
// Time as the puppet's movement reads it: the simulation's clock, spans in
// seconds, and the fixed quarter second between patrol arrival checks.

#include "Engine/Base/Time/Time.h"
#include "Game/Project/Running/ProjectGame.h"

// 0.25 s exactly.
constexpr SQUAD MOV_QUARTER_SECOND_TICKS = (SQUAD)1073741824;

// Seconds from the moment to now.
inline FLOAT movSecondsSince(const Time &tm) { return timToSeconds(prjGetCurrentTime() - tm); }
// Whether less than the seconds have passed since the moment.
inline BOOL movWithin(const Time &tm, FLOAT fSeconds) { return movSecondsSince(tm) < fSeconds; }
