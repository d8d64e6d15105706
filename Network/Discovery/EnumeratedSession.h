#pragma once
// A session found by a search: the host's address, the request it answered
// (its time and nonce), the ping measured from that request, the host's slot
// counts and its session properties. Every game environment delivers its
// results as these records; the local-network search reads them from the
// answers of servers, which write them in the serialised form:
//
//   offset 0   8 bytes  request time, echoed (little-endian)
//   offset 8   8 bytes  request nonce, echoed
//   offset 16  2 bytes  length n of the property text, at most 512
//   offset 18  n bytes  the property text
//
// The property text is name#value#name#value#...: each item followed by
// "#", and "#" and "%" inside an item written with a "%" before them.
//
//   CEnumeratedSession es;
//   es.es_smProperties.SetValue("Level", "Harbour");
//   UBYTE aub[NET_MAX_DATAGRAM];
//   const SLONG sl = es.Write(aub, sizeof(aub));
//   CEnumeratedSession esRead;
//   esRead.Read(aub, sl);

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/StringMap.h"
#include "Network/Sockets/NetworkAddress.h"

class CDataType;

// Bytes of the nonce of a request.
#define NET_SESSION_NONCE_SIZE 8
// Bytes of a serialised session before its property text.
#define NET_SESSION_HEADER 18
// The longest property text a session carries.
#define NET_MAX_PROPERTY_TEXT 512
// The ping of a session not measured yet, in milliseconds.
#define NET_UNMEASURED_PING 999

class CEnumeratedSession {
public:
  SNetworkAddress es_naAddress;
  // The real-time timer value of the request this answers (Time::value).
  SQUAD es_sqRequestTime = 0;
  ULONG es_ulPing = NET_UNMEASURED_PING;
  ULONG es_ulFreePublicSlots = 0;
  ULONG es_ulFullPublicSlots = 0;
  ULONG es_ulFreePrivateSlots = 0;
  ULONG es_ulFullPrivateSlots = 0;
  UBYTE es_aubNonce[NET_SESSION_NONCE_SIZE] = {};
  CStringMap es_smProperties;

  CEnumeratedSession() = default;
  virtual ~CEnumeratedSession() = default;
  virtual CDataType *mdGetDataType(void) const;

  // The serialised form into the buffer: its bytes (18 + n). When the
  // buffer cannot hold them, 18 zero bytes; a buffer shorter than that
  // gets nothing (0, code guard).
  SLONG Write(UBYTE *pubBuffer, SLONG slBufferSize) const;
  // Reads a serialised session: time, nonce and properties. FALSE, and
  // the session unchanged, for fewer than 18 bytes or fewer than 18 + n.
  // A text longer than 512 bytes is read as its first 512.
  BOOL Read(const UBYTE *pubData, SLONG slSize);
  // Whether the nonce is the one given (8 bytes).
  BOOL HasNonce(const UBYTE *pubNonce) const;
};

// The property text of the pairs, cut to its first 512 bytes.
CString netWriteSessionProperties(const CStringMap &smProperties);
// The pairs of a property text of the length: split at each "#" without a
// "%" before it, "%#" and "%%" undone (any other "%" stays). Only items that
// a "#" ends count, and an odd last item is ignored; a later pair of the
// same name replaces an earlier one.
void netReadSessionProperties(const char *pchText, INDEX ctLength, CStringMap &smProperties);
