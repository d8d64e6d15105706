#pragma once
// The first-episode event vocabulary beyond the sender itself
// (Engine/World/Events/EntityEventSender.h): sending by script-event name
// for scripts, one event to every entity in a box, and a level message to
// the player who caused something.

#include "Engine/World/Events/EntityEvents.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/String.h"

class CEntity;
class SBaseEntity;

// Whether a level message plays the message display's information sound.
enum MessageSound : SLONG {
  MSS_NONE = 0,
  MSS_INFO = 1,
};

// The event type of a script-event name ("VQ1Trigger"), compared with case;
// FALSE for any other name (the two attack events have none).
BOOL SendVQ1FindEventName(const char *strName, EventEType &eet);
// Sends the named event to the target on behalf of the cause (either may be
// null; no sender); an unresolved target or an unknown name logs an error
// and sends nothing.
void SendVQ1EventToTargetByName(SBaseEntity *penTarget, const CString &strName, SBaseEntity *penCause);
// The script function: stale handles are passed on as none.
void SendVQ1EventToTarget(const Handle<SBaseEntity> &henTarget, const CString &strName,
                          const Handle<SBaseEntity> &henCause);

// Where this instance has authority: the event of the type (no causer) to
// every game entity owning a hull near the box, each once, straight to its
// HandleEvent (no script event, no trace). EET_IGNORE and values outside the
// type send nothing.
void SendVQ1EventInBox(SBaseEntity *penSender, EventEType eet, const Box3f &box);

// The text (a translation string) with the argument as "%1" in the centre
// message display of the causer when it is a player, else of the player
// closest to the sender, for the duration in seconds; nothing without one.
void ShowMessageToClosestPlayer(CEntity *penSender, CEntity *penCause, const CString &strText,
                                const CString &strArgument, FLOAT fDuration, MessageSound mss);
