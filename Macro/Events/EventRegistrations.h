#pragma once
// The listeners of the world's macro domain: which macro thread waits for
// which object's event, and the delivery of a sent event to them.
//
//   ULONG ulID = macRegisterThreadEvent(pen, pmt, idEvent);  // in Begin
//   macDeliverEvent(pen, idEvent);     // steps the threads that listen
//   macUnregisterThreadEvent(pmt, idEvent, ulID);             // when done

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"

class CObject;
class CMacroThread;

// The identifier given when no registration could be made.
#define MAC_NO_EVENT_REGISTRATION ((ULONG)-1)

// Records that the thread waits for the object's event in the current
// world's macro domain; the new registration's identifier, or
// MAC_NO_EVENT_REGISTRATION (and a code guard) without a current world.
ULONG macRegisterThreadEvent(CObject *pob, CMacroThread *pmt, const IDENT &idEvent);
// Removes the first registration of the thread with that event and
// identifier from the current world's macro domain.
void macUnregisterThreadEvent(CMacroThread *pmt, const IDENT &idEvent, ULONG ulEventID);
// The delivery of a sent event, macDeliverEvent, is declared with the
// interpreter (Macro/Runtime/MacroInterpreter.h) and defined beside these.
