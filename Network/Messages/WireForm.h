#pragma once
// The wire and stream forms every network message shares: little-endian
// fields without padding, texts as a 16-bit length and their bytes. Every
// reader is bounded by the bytes received (or the stream's end).
//
//   UBYTE *pub = aub; SLONG slLeft = sizeof(aub);
//   netPackString(pub, slLeft, "ab");            // 02 00 'a' 'b'

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CExceptionContext;
class CStream;

// What a reader of a message that runs past its bytes logs (the caller drops
// the rest of the batch or the demo chunk).
#define NET_CORRUPT_MESSAGE "Corrupted data buffer - invalid message.\n"

// Writes nothing and answers false (with an error line) when fewer than the
// text's length + 2 bytes remain.
BOOL netPackString(UBYTE *&pub, SLONG &slLeft, const CString &str);
// False (with an error line) when the length field is missing or the text
// runs past the bytes remaining; the string is then left unchanged.
BOOL netUnpackString(const UBYTE *&pub, SLONG &slLeft, CString &str);
void netWriteString_t(CExceptionContext &ec, CStream &strm, const CString &str);
// Assigns the text only when the length and all its bytes were read.
void netReadString_t(CExceptionContext &ec, CStream &strm, CString &str);

// A little-endian number of ctBytes (1..8); false when it does not fit.
BOOL netPackNumber(UBYTE *&pub, SLONG &slLeft, UQUAD uqValue, INDEX ctBytes);
// False when fewer than ctBytes remain (nothing is consumed then).
BOOL netUnpackNumber(const UBYTE *&pub, SLONG &slLeft, UQUAD &uqValue, INDEX ctBytes);
void netWriteNumber_t(CExceptionContext &ec, CStream &strm, UQUAD uqValue, INDEX ctBytes);
UQUAD netReadNumber_t(CExceptionContext &ec, CStream &strm, INDEX ctBytes);
// The low ctBytes bytes of the value widened with its sign bit.
SQUAD netSignExtend(UQUAD uqValue, INDEX ctBytes);
