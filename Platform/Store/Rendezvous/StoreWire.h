#pragma once
// The loopback service's datagrams: magic, version, kind, sequence, payload
// and a CRC-32 over all before it, every field little-endian. The same frame
// carries the directory's requests, answers and notices and the packets
// between users. A reader checks each length against what is left.

#include "Engine/Base/Types.h"
#include <string>
#include <vector>

#define STO_WIRE_MAGIC 0x4F545356UL  // "VSTO"
#define STO_WIRE_VERSION 1
// magic 4, version 1, kind 1, sequence 4; the CRC-32 follows the payload.
#define STO_WIRE_HEADER 10
#define STO_WIRE_TRAILER 4
// What a datagram on 127.0.0.1 may carry at most (kept under UDP's limit).
#define STO_WIRE_MAX_DATAGRAM 65000
// A persona name travels and is kept cut to this many bytes.
#define STO_PERSONA_MAX 128

enum StoreWireKind {
  // To the directory (answered with SWK_ANSWER and the request's sequence).
  SWK_REGISTER = 1,  // user, persona (the peer port is the one it comes from)
  SWK_UNREGISTER,    // user (not answered)
  SWK_KEEPALIVE,     // user
  SWK_LOOKUP,        // user, whom
  SWK_CREATE_LOBBY,  // user, type, max members
  SWK_RESTORE_LOBBY, // user, lobby, type, max members (an owner after a take-over)
  SWK_JOIN_LOBBY,    // user, lobby
  SWK_LEAVE_LOBBY,   // user, lobby
  SWK_SET_DATA,      // user, lobby, key, value
  SWK_GET_DATA,      // user, lobby
  SWK_LIST,          // user, filter count, filters (key, value, comparison)
  SWK_INVITE,        // user, lobby, whom
  // From the directory.
  SWK_ANSWER = 32,   // status, then what the request asks for
  SWK_NOTICE_JOINED, // lobby, member (user, port, persona)
  SWK_NOTICE_LEFT,   // lobby, user
  SWK_NOTICE_DATA,   // lobby, key, value
  SWK_NOTICE_CLOSED, // lobby
  SWK_NOTICE_INVITE, // lobby, who invites
  // Between users.
  SWK_PEER_DATA = 64,  // from, to, bytes
};

// The status word of an answer.
enum StoreWireStatus {
  SWS_OK = 0,
  SWS_NOT_REGISTERED,  // the directory does not know the user: register again
  SWS_NOT_FOUND,
  SWS_DENIED,
  SWS_FULL,
  SWS_LIMIT,
  SWS_BAD_REQUEST,
};

class CStoreWriter {
public:
  std::string sw_str;
  void UByte(UBYTE ub) { sw_str += (char)ub; }
  void UWord(UWORD uw);
  void ULong(ULONG ul);
  void UQuad(UQUAD uq);
  // A 16-bit length and the bytes.
  void Text(const std::string &str);
  void Bytes(const void *pv, size_t ct) { sw_str.append((const char *)pv, ct); }
};

class CStoreReader {
public:
  CStoreReader(const UBYTE *pub, size_t ct) : sr_pub(pub), sr_ct(ct) {}
  // Each read fails (FALSE, the value left 0 or empty) past the end; a text
  // longer than its limit fails too. Once failed, every later read fails.
  BOOL UByte(UBYTE &ub);
  BOOL UWord(UWORD &uw);
  BOOL ULong(ULONG &ul);
  BOOL UQuad(UQUAD &uq);
  BOOL Text(std::string &str, size_t ctMax);
  // A user or lobby identifier that must be valid of its type.
  BOOL User(UQUAD &uq);
  BOOL Lobby(UQUAD &uq);
  size_t Left(void) const { return sr_ct - sr_iPos; }
  const UBYTE *Here(void) const { return sr_pub + sr_iPos; }
  void Skip(size_t ct) { sr_iPos += ct <= Left() ? ct : Left(); }
  BOOL AtEnd(void) const { return sr_bOK && sr_iPos == sr_ct; }
  BOOL IsOK(void) const { return sr_bOK; }

private:
  const UBYTE *sr_pub;
  size_t sr_ct;
  size_t sr_iPos = 0;
  BOOL sr_bOK = TRUE;
};

ULONG stoCrc32(const void *pv, size_t ct);
// A whole datagram around a payload.
std::string stoWireFrame(UBYTE ubKind, ULONG ulSequence, const std::string &strPayload);
// Checks size, magic, version and CRC: the kind, the sequence and the
// payload's place in the bytes. FALSE for anything else.
BOOL stoWireOpen(const UBYTE *pub, size_t ct, UBYTE &ubKind, ULONG &ulSequence, const UBYTE *&pubPayload,
                 size_t &ctPayload);
// A persona name as kept: cut to STO_PERSONA_MAX bytes without splitting a
// UTF-8 sequence, control characters replaced by "?" .
std::string stoCleanPersona(const std::string &str);
