#pragma once
// How remote calls name things: resources as "file|resource", and texts as
// their string hashes in the outgoing bit stream.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CNetUpdateWriter;

// The bit stream outgoing messages are written to (an update writer), or
// null; the caller keeps ownership.
CNetUpdateWriter *netGetOutgoingBitStream(void);
void netSetOutgoingBitStream(CNetUpdateWriter *pnuw);

// "file|resource", or the file name alone when the resource name is empty.
CString netJoinResourceName(const CString &strFile, const CString &strResource);
// The text's string hash; the text is kept as an identifier so that the
// receiver's side resolves the hash. Logs when the hash already stands for
// another text.
ULONG pakPackStringToHash(const char *strText);
// The text registered for the hash; an unknown hash other than 0 (the empty
// text's) is logged and gives the empty text.
CString pakUnpackStringFromHash(ULONG ulHash);
// Writes the text's hash into the outgoing bit stream as the update's
// unsigned number; nothing without one.
void netPackStringAsHash(const char *strText);
