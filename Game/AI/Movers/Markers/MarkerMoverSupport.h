#pragma once
// Shared by the marker movers' files.

#include "Game/AI/Movers/MoveCharacter.h"

class CPathMarkerEntity;
class CPuppetEntity;

// The script event for the puppet, sent only when a script handles it.
void aiPostMarkerEvent(CPuppetEntity *pen, const char *strEvent);
// A period or wait read as no finite number counts as 0.
void aiFixMarkerPeriod(FLOAT &fValue, const char *strOwner, const char *strMember);
// MoveToPoint to the marker's position, not shortened by the period.
void aiSendToMarker(SMoveCharacter *pmc, CPathMarkerEntity *penMarker, BOOL bPassThrough);
// Time as a number of seconds, for the movers' negative start times.
inline Time aiSecondsTime(DOUBLE dSeconds) { return Time{(SQUAD)(dSeconds * (DOUBLE)TIM_ONESECOND)}; }
// How the log names a marker: its entity number.
CString aiMarkerIdentity(CPathMarkerEntity *penMarker);
