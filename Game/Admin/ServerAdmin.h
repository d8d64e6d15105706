#pragma once
// Administration of a server: kicking, banning and time-banning clients by
// slot, changing the map, and starting votes against clients. The script
// and console functions built on these are in AdminFunctions.h.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

// Disconnects the client of the slot (0..15) through the network.
void KickClient(INDEX iClient);
// Server only: ban or unban the address of the client of the slot (0..15;
// other slots log "Invalid client index.\n").
void BanClient(INDEX iClient);
void UnBanClient(INDEX iClient);
// Server only: bans the client's address for the minutes.
void TimeBanClient(INDEX iClient, INDEX ctMinutes);
// Starts a kick or time-ban vote against the client of the slot (0..15),
// started by this machine's own slot.
void VoteKickClient(INDEX iClient);
void VoteTimeBanClient(INDEX iClient);
// The address of the slot's client as its server knows it: the text before
// the first ":" of the connection's address; empty without one.
CString GetClientAddress(INDEX iClient);
// The slot this machine starts votes with: 16 on the server, the local
// client's slot on a client.
INDEX GetVoteStarterSlot(void);
// Changes the current simulation to the world file. A name that is not a
// content path or names no file logs "Error changing to map %1! Map file
// not found.\n" with the name as given; no running simulation trips the
// code guard.
void ChangeMap(const CString &strWorld);
