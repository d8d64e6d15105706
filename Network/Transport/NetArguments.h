#pragma once
// How remote calls name things: resources as "file|resource", and texts as
// their string hashes in the outgoing bit stream.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"

// Bits written least significant first into a growing byte buffer.
class CNetBitWriter {
public:
  CStaticStackArray<UBYTE> nbw_aubData;
  INDEX nbw_ctBits = 0;

  // The low ctBits bits of the value (1..32).
  void WriteBits(ULONG ulValue, INDEX ctBits);
};

// Reads what CNetBitWriter wrote; reading past the end gives 0 bits and
// marks the reader as overrun.
class CNetBitReader {
public:
  const CStaticStackArray<UBYTE> *nbr_paubData;
  INDEX nbr_iBit = 0;
  BOOL nbr_bOverrun = FALSE;

  explicit CNetBitReader(const CStaticStackArray<UBYTE> &aub) : nbr_paubData(&aub) {}
  ULONG ReadBits(INDEX ctBits);
};

// The bit stream outgoing messages are written to, or null; the caller
// keeps ownership.
CNetBitWriter *netGetOutgoingBitStream(void);
void netSetOutgoingBitStream(CNetBitWriter *pnbw);

// "file|resource", or the file name alone when the resource name is empty.
CString netJoinResourceName(const CString &strFile, const CString &strResource);
// The text's string hash; the text is kept as an identifier so that the
// receiver's side resolves the hash. Logs when the hash already stands for
// another text.
ULONG pakPackStringToHash(const char *strText);
// The compact form of a hash: a 2-bit size tag, then 8 bits (up to 254),
// 16 bits (up to 65534), 8 and 16 bits (below 0xFFFFFF) or 32 bits.
void netWriteCompactHash(CNetBitWriter &nbw, ULONG ulHash);
ULONG netReadCompactHash(CNetBitReader &nbr);
// Writes the text's hash in the compact form into the outgoing bit stream;
// nothing without one.
void netPackStringAsHash(const char *strText);
