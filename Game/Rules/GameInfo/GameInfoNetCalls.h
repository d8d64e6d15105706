#pragma once
// How the game information's methods travel. A method that changes the
// game runs on the authority, which first sends it to every client; a
// client runs it only while executing the call the server sent. A client's
// request goes to the server and runs there.

#include "Engine/Base/Types.h"
#include "ScriptLua/GenericArgStack.h"

class CEntity;

// An argument stack that starts with the entity's handle.
void gieBeginCall(CGenericArgStack &as, CEntity *pen);
// Whether the method's body runs here; on the authority the call is sent
// first (a failed send is logged and the body still runs).
BOOL gieRunsFromAuthority(IArgumentStack &as, const char *strFunction);
// On a client the request is sent to the server and FALSE is answered;
// elsewhere TRUE.
BOOL gieRequestRunsHere(IArgumentStack &as, const char *strFunction);
// Whether a call received from the other side is being executed, and its
// sending client (-1 for none); the mark is used up by asking.
BOOL gieTakeReceivedCall(INDEX *piSender = nullptr);
// Whether this machine is a server with clients.
BOOL gieIsServer(void);
