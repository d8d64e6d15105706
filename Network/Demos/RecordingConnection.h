#pragma once
// The demo-recording pseudo-connection: a connection on peer 17 whose
// socket records instead of transmitting. It starts accepted and receives
// what a newly accepted viewer receives; every message added to one of its
// batches and every entity update it packs goes into the demo, and its
// batches count as delivered at once.
//
//   demOpenRecordingConnection(nc);
//   if (demQueueConnectResponse(nc, 16)) {
//     demQueueWorldRemapList(nc);
//     demQueueModuleIndex(nc, mnModules);
//     nc.nc_erReplication.CollectEntities();
//   }
//   demFinishRecordingStart(nc);     // the rate, and the first batch

#include "Engine/Base/Types.h"

class CNetworkConnection;
class CModuleNames;

// Description of the recorded connect response.
#define DEM_CONNECTION_DESCRIPTION "DemoRec"

// Opens the connection on the recording peer, recording, accepted.
void demOpenRecordingConnection(CNetworkConnection &nc);
// Queues the accepted connect response with the client index, the running
// world's file name and the application state's connection data. Without
// an application state: the code guard once, nothing queued, false.
BOOL demQueueConnectResponse(CNetworkConnection &nc, INDEX iClient);
// The remap list of the current world's static entities.
void demQueueWorldRemapList(CNetworkConnection &nc);
// One module-index message per module name.
void demQueueModuleIndex(CNetworkConnection &nc, const CModuleNames &mn);
// The demo-recording rate, then the connection's first send.
void demFinishRecordingStart(CNetworkConnection &nc);
