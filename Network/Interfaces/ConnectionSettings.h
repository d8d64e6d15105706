#pragma once
// Settings and program-wide values of the connections: the bandwidths a
// client asks for, the time-outs, whether clients may pause the server, and
// the rate of a demo recording. The connection password is
// net_strConnectPassword (Network/Messages/ConnectionMessages.h); the
// bandwidth a client wants to receive is cli_iMaxBPS there.

#include "Engine/Base/Types.h"

// Bytes per second of a client's socket towards its server.
extern INDEX cli_iMaxOutBPS;
// Seconds of silence after which a client that is still connecting gives up.
extern FLOAT net_fConnectionTimeout;
// Seconds of silence after which a connected client gives up, and after
// which a server drops a connection.
extern FLOAT net_fProblemsTimeout;
// Clients may pause and unpause the server's game.
extern INDEX net_bClientsMayPause;
// The bytes per second of a demo recording; a recording client raises it to
// the bandwidth it asks of its server.
extern INDEX net_iDemoRecordingBPS;
