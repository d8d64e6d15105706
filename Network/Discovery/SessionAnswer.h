#pragma once
// A server's answer to a search of the local network: a discovery request
// (16 bytes: the requester's time and nonce) is answered with the session
// of the game environment's properties, the time and nonce echoed, sent to
// the broadcast address of the requester's port. A server whose environment
// advertises its games through the platform, or that has no project
// instance, stays silent; so does one given a shorter request.
//
//   void CServerInterface::OnDiscoveryPacket(const SPacket &pa) {
//     netAnswerSessionRequest(si_ciComm, pa);
//   }

#include "Network/Transport/CommInterface.h"

// Bytes of a discovery request's payload.
#define NET_SESSION_REQUEST_SIZE 16

// Queues the answer to the packet on the interface (sent by its next Poll);
// whether it did.
BOOL netAnswerSessionRequest(CCommInterface &ci, const SPacket &pa);
