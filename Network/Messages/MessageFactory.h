#pragma once
// Turns a message type into an empty message of its class.

#include "Engine/Base/Types.h"

class CNetworkMessage;

// A new, empty message of the type (the caller owns it), or null. Types 1-8
// and 10-19 are made here; every other type is the game environment's to
// make (the store platform's players and voice), null when it knows none.
CNetworkMessage *netCreateMessage(ULONG ulType);
