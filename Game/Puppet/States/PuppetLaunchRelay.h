#pragma once
// The replication step of a launch (DoLaunchOntoFoe, DoLaunchOntoHidingSpot):
// the machine with authority sends it to the clients and runs it; a client
// runs only the call the server sent. A launch from anyone else, or with a
// velocity that is not finite, is dropped with a warning.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CPuppetEntity;

// Whether the launch runs on this machine. A failed send is logged and the
// launch still runs here.
BOOL pupRelayLaunch(CPuppetEntity *pen, const char *strFunction, const Vector3f &vLaunchVelocity);
