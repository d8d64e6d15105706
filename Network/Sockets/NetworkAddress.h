#pragma once
// The address record of the socket layer: an IPv4 address and a UDP port in
// host byte order, two words that the peer-to-peer sockets use in their
// place, an optional text form and a kind word (0 for UDP).

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

// The IP of an address that reaches every host of the local network.
#define NET_BROADCAST_IP 0xFFFFFFFFUL

struct SNetworkAddress {
  ULONG na_ulIP = 0;          // 0 = none, NET_BROADCAST_IP = broadcast
  UWORD na_uwPort = 0;
  ULONG na_ulPeerLow = 0;     // zero for UDP
  ULONG na_ulPeerHigh = 0;    // zero for UDP
  CString na_strHost;         // shown in place of the numbers when set
  ULONG na_ulKind = 0;        // 0 for UDP
};
