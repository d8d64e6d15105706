#include "Network/Transport/NetArguments.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <cstring>

namespace {
CNetBitWriter *net_pnbwOutgoing = nullptr;
}

void CNetBitWriter::WriteBits(ULONG ulValue, INDEX ctBits) {
  if (ctBits <= 0) return;
  if (ctBits > 32) ctBits = 32;
  for (INDEX i = 0; i < ctBits; i++) {
    const INDEX iByte = nbw_ctBits >> 3;
    if (iByte >= nbw_aubData.Count()) nbw_aubData.Push((UBYTE)0);
    if ((ulValue >> i) & 1) nbw_aubData[iByte] |= (UBYTE)(1 << (nbw_ctBits & 7));
    nbw_ctBits++;
  }
}

ULONG CNetBitReader::ReadBits(INDEX ctBits) {
  if (ctBits <= 0) return 0;
  if (ctBits > 32) ctBits = 32;
  const INDEX ctAvailable = nbr_paubData->Count() * 8;
  if (nbr_iBit + ctBits > ctAvailable) {
    nbr_bOverrun = TRUE;
    nbr_iBit = ctAvailable;
    return 0;
  }
  ULONG ul = 0;
  for (INDEX i = 0; i < ctBits; i++, nbr_iBit++) {
    if (((*nbr_paubData)[nbr_iBit >> 3] >> (nbr_iBit & 7)) & 1) ul |= (ULONG)1 << i;
  }
  return ul;
}

CNetBitWriter *netGetOutgoingBitStream(void) { return net_pnbwOutgoing; }
void netSetOutgoingBitStream(CNetBitWriter *pnbw) { net_pnbwOutgoing = pnbw; }

CString netJoinResourceName(const CString &strFile, const CString &strResource) {
  if (strResource.IsEmpty()) return strFile;
  return strFile + "|" + strResource;
}

ULONG pakPackStringToHash(const char *strText) {
  if (strText == nullptr) strText = "";
  const ULONG ulHash = strHash(strText);
  // Interning the text lets the receiving side turn the hash back into it.
  const IDENT id = IDENT::FromString(strText);
  const IDENT idResolved = IDENT::FromHash(ulHash);
  if (strcmp(idResolved.GetName(), id.GetName()) != 0) {
    conError("pakPackStringToHash: Hash [%1] does not resolve to string '%2', but '%3'.\n", ulHash, strText,
             idResolved.GetName());
  }
  return ulHash;
}

void netWriteCompactHash(CNetBitWriter &nbw, ULONG ulHash) {
  if (ulHash <= 254) {
    nbw.WriteBits(0, 2);
    nbw.WriteBits(ulHash, 8);
  } else if (ulHash <= 65534) {
    nbw.WriteBits(1, 2);
    nbw.WriteBits(ulHash, 16);
  } else if (ulHash < 0xFFFFFFUL) {
    nbw.WriteBits(2, 2);
    nbw.WriteBits(ulHash >> 16, 8);
    nbw.WriteBits(ulHash & 0xFFFF, 16);
  } else {
    nbw.WriteBits(3, 2);
    nbw.WriteBits(ulHash, 32);
  }
}

ULONG netReadCompactHash(CNetBitReader &nbr) {
  switch (nbr.ReadBits(2)) {
    case 0: return nbr.ReadBits(8);
    case 1: return nbr.ReadBits(16);
    case 2: {
      const ULONG ulHigh = nbr.ReadBits(8);
      return (ulHigh << 16) | nbr.ReadBits(16);
    }
    default: return nbr.ReadBits(32);
  }
}

void netPackStringAsHash(const char *strText) {
  CNetBitWriter *pnbw = netGetOutgoingBitStream();
  if (pnbw == nullptr) return;
  netWriteCompactHash(*pnbw, pakPackStringToHash(strText));
}
