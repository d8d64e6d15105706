#pragma once
// The server's ban list, kept in the console variable ser_strBanList:
// entries separated by ";", an address alone banned for good, or
// "address#expiry#" banned until the expiry (local date and time,
// "YYYY/MM/DD hh:mm:ss"). Reading the list drops the entries that expired
// and writes it back. Addresses compare ignoring case; one that is empty,
// shorter than 7 characters or holds ";" or "#" is never banned.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

BOOL serIsUsableBanAddress(const CString &strAddress);
// The address a peer is banned by: its address text without the ":port"
// (a client's port changes with every connection).
CString serGetBanAddress(const CString &strPeerAddress);
// The first entry of the address decides.
BOOL serIsBanned(const CString &strAddress);
BOOL serIsTemporarilyBanned(const CString &strAddress);

// Bans the address for good (an earlier entry of it goes first).
void jorrBanIP(const CString &strAddress);
// Removes the address's first entry.
void jorrUnBanIP(const CString &strAddress);
// Bans the address for the minutes from now (a negative count counts as
// 0); a timed ban already there moves to the later expiry, a lasting ban
// stays.
void jorrTimeBanIP(const CString &strAddress, INDEX ctMinutes);
// Logs the entries of the list.
void jorrShowBanList(void);
