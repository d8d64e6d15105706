#include "Platform/Store/Rendezvous/StoreWire.h"
#include "Platform/Store/StoreIDs.h"
#include <zlib.h>

void CStoreWriter::UWord(UWORD uw) {
  UByte((UBYTE)uw);
  UByte((UBYTE)(uw >> 8));
}
void CStoreWriter::ULong(ULONG ul) {
  UWord((UWORD)ul);
  UWord((UWORD)(ul >> 16));
}
void CStoreWriter::UQuad(UQUAD uq) {
  ULong((ULONG)uq);
  ULong((ULONG)(uq >> 32));
}
void CStoreWriter::Text(const std::string &str) {
  const size_t ct = str.size() < 0xFFFF ? str.size() : 0xFFFF;
  UWord((UWORD)ct);
  Bytes(str.data(), ct);
}

BOOL CStoreReader::UByte(UBYTE &ub) {
  ub = 0;
  if (!sr_bOK || Left() < 1) return sr_bOK = FALSE;
  ub = sr_pub[sr_iPos++];
  return TRUE;
}
BOOL CStoreReader::UWord(UWORD &uw) {
  uw = 0;
  if (!sr_bOK || Left() < 2) return sr_bOK = FALSE;
  uw = (UWORD)(sr_pub[sr_iPos] | (sr_pub[sr_iPos + 1] << 8));
  sr_iPos += 2;
  return TRUE;
}
BOOL CStoreReader::ULong(ULONG &ul) {
  UWORD uwLow, uwHigh;
  ul = 0;
  if (!UWord(uwLow) || !UWord(uwHigh)) return FALSE;
  ul = (ULONG)uwLow | ((ULONG)uwHigh << 16);
  return TRUE;
}
BOOL CStoreReader::UQuad(UQUAD &uq) {
  ULONG ulLow, ulHigh;
  uq = 0;
  if (!ULong(ulLow) || !ULong(ulHigh)) return FALSE;
  uq = (UQUAD)ulLow | ((UQUAD)ulHigh << 32);
  return TRUE;
}
BOOL CStoreReader::Text(std::string &str, size_t ctMax) {
  str.clear();
  UWORD uw;
  if (!UWord(uw)) return FALSE;
  if (uw > ctMax || uw > Left()) return sr_bOK = FALSE;
  str.assign((const char *)Here(), uw);
  sr_iPos += uw;
  return TRUE;
}
BOOL CStoreReader::User(UQUAD &uq) {
  if (!UQuad(uq)) return FALSE;
  if (!stoIsValidID(uq) || stoTypeOf(uq) != STO_ACCOUNT_INDIVIDUAL) return sr_bOK = FALSE;
  return TRUE;
}
BOOL CStoreReader::Lobby(UQUAD &uq) {
  if (!UQuad(uq)) return FALSE;
  if (!stoIsValidID(uq) || stoTypeOf(uq) != STO_ACCOUNT_CHAT) return sr_bOK = FALSE;
  return TRUE;
}

ULONG stoCrc32(const void *pv, size_t ct) {
  uLong ul = crc32(0L, Z_NULL, 0);
  return (ULONG)crc32(ul, (const Bytef *)pv, (uInt)ct);
}

std::string stoWireFrame(UBYTE ubKind, ULONG ulSequence, const std::string &strPayload) {
  CStoreWriter sw;
  sw.ULong(STO_WIRE_MAGIC);
  sw.UByte(STO_WIRE_VERSION);
  sw.UByte(ubKind);
  sw.ULong(ulSequence);
  sw.sw_str += strPayload;
  sw.ULong(stoCrc32(sw.sw_str.data(), sw.sw_str.size()));
  return sw.sw_str;
}

BOOL stoWireOpen(const UBYTE *pub, size_t ct, UBYTE &ubKind, ULONG &ulSequence, const UBYTE *&pubPayload,
                 size_t &ctPayload) {
  ubKind = 0;
  ulSequence = 0;
  pubPayload = nullptr;
  ctPayload = 0;
  if (pub == nullptr || ct < STO_WIRE_HEADER + STO_WIRE_TRAILER || ct > STO_WIRE_MAX_DATAGRAM) return FALSE;
  CStoreReader srTrailer(pub + ct - STO_WIRE_TRAILER, STO_WIRE_TRAILER);
  ULONG ulCrc;
  srTrailer.ULong(ulCrc);
  if (stoCrc32(pub, ct - STO_WIRE_TRAILER) != ulCrc) return FALSE;
  CStoreReader sr(pub, ct - STO_WIRE_TRAILER);
  ULONG ulMagic;
  UBYTE ubVersion;
  sr.ULong(ulMagic);
  sr.UByte(ubVersion);
  sr.UByte(ubKind);
  sr.ULong(ulSequence);
  if (!sr.IsOK() || ulMagic != STO_WIRE_MAGIC || ubVersion != STO_WIRE_VERSION) return FALSE;
  pubPayload = sr.Here();
  ctPayload = sr.Left();
  return TRUE;
}

std::string stoCleanPersona(const std::string &str) {
  std::string strOut;
  for (const char ch : str) strOut += ((UBYTE)ch < 0x20 || ch == 0x7F) ? '?' : ch;
  if (strOut.size() > STO_PERSONA_MAX) {
    size_t ct = STO_PERSONA_MAX;
    // Back off continuation bytes so that no sequence is split.
    while (ct > 0 && ((UBYTE)strOut[ct] & 0xC0) == 0x80) ct--;
    strOut.resize(ct);
  }
  return strOut;
}
