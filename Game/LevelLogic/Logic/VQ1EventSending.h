#pragma once
// Sending first-episode events by name, for scripts and the puppet's
// scripted logic. The names are the display texts of EventEType ("Trigger
// event"); the episode's own events come with its level logic.

#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/String.h"

class SBaseEntity;

// Sends the event of that name to the target on behalf of the cause (either
// may be null); an unknown name sends nothing and logs a warning.
void SendVQ1EventToTargetByName(SBaseEntity *penTarget, const CString &strName, SBaseEntity *penCause);
// The script function: stale handles are passed on as none.
void SendVQ1EventToTarget(const Handle<SBaseEntity> &henTarget, const CString &strName,
                          const Handle<SBaseEntity> &henCause);
