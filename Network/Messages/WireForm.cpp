/*
 * Turns numbers and texts into little-endian bytes and back, in a memory buffer or a stream. The
 * buffer functions move the cursor and the count of bytes left together, and check the space
 * before they touch a byte. The stream functions report through the exception context instead,
 * which callers test before they use a result.
 */
#include "Network/Messages/WireForm.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/Streams/Stream.h"
#include <cstring>
#include <string>

BOOL netPackString(UBYTE *&pub, SLONG &slLeft, const CString &str) {
  // Only the low 16 bits of the length travel.
  const SLONG slLength = str.Length() & 0xFFFF;
  if (slLeft < slLength + 2) {
    conError("Not enough space in the buffer to store the string.\n");
    return FALSE;
  }
  // Low byte first: a length of 300 is stored as 2C 01.
  pub[0] = (UBYTE)slLength;
  pub[1] = (UBYTE)(slLength >> 8);
  memcpy(pub + 2, str.ConstData(), (size_t)slLength);
  pub += slLength + 2;
  slLeft -= slLength + 2;
  return TRUE;
}

BOOL netUnpackString(const UBYTE *&pub, SLONG &slLeft, CString &str) {
  if (slLeft < 2) {
    conError("Corrupted data buffer - invalid string.\n");
    return FALSE;
  }
  const SLONG slLength = (SLONG)pub[0] | ((SLONG)pub[1] << 8);
  // The prefix is consumed before the text is checked, so after a text that is too long the cursor
  // stands just behind the length.
  pub += 2;
  slLeft -= 2;
  if (slLength > slLeft) {
    conError("Corrupted data buffer - invalid string.\n");
    return FALSE;
  }
  str.Assign((const char *)pub, slLength);
  pub += slLength;
  slLeft -= slLength;
  return TRUE;
}

void netWriteString_t(CExceptionContext &ec, CStream &strm, const CString &str) {
  const SLONG slLength = str.Length() & 0xFFFF;
  netWriteNumber_t(ec, strm, (UQUAD)slLength, 2);
  if (ec.HasException() || slLength == 0) return;
  strm.Write_t(ec, str.ConstData(), slLength);
}

void netReadString_t(CExceptionContext &ec, CStream &strm, CString &str) {
  const SLONG slLength = (SLONG)netReadNumber_t(ec, strm, 2);
  if (ec.HasException()) return;
  // Tested before the buffer is allocated: with 10 bytes left, a length of 11 ends here.
  if (slLength > strm.GetSize() - strm.GetPos()) {
    ec.SetErrorF("Corrupted data buffer - invalid string.");
    return;
  }
  std::string strText((size_t)slLength, '\0');
  if (slLength > 0) strm.Read_t(ec, strText.data(), slLength);
  if (ec.HasException()) return;
  str.Assign(strText.data(), slLength);
}

BOOL netPackNumber(UBYTE *&pub, SLONG &slLeft, UQUAD uqValue, INDEX ctBytes) {
  if (slLeft < ctBytes) return FALSE;
  for (INDEX i = 0; i < ctBytes; i++) pub[i] = (UBYTE)(uqValue >> (8 * i));
  pub += ctBytes;
  slLeft -= ctBytes;
  return TRUE;
}

BOOL netUnpackNumber(const UBYTE *&pub, SLONG &slLeft, UQUAD &uqValue, INDEX ctBytes) {
  if (slLeft < ctBytes) return FALSE;
  uqValue = 0;
  // Widened before the shift, since a byte promoted to int cannot be shifted by 32 or more.
  for (INDEX i = 0; i < ctBytes; i++) uqValue |= (UQUAD)pub[i] << (8 * i);
  pub += ctBytes;
  slLeft -= ctBytes;
  return TRUE;
}

void netWriteNumber_t(CExceptionContext &ec, CStream &strm, UQUAD uqValue, INDEX ctBytes) {
  // Holds the widest number, so ctBytes must not exceed 8.
  UBYTE aub[8];
  for (INDEX i = 0; i < ctBytes; i++) aub[i] = (UBYTE)(uqValue >> (8 * i));
  strm.Write_t(ec, aub, ctBytes);
}

UQUAD netReadNumber_t(CExceptionContext &ec, CStream &strm, INDEX ctBytes) {
  UBYTE aub[8] = {};
  strm.Read_t(ec, aub, ctBytes);
  // A failed read also gives 0, so only the context tells it from a real zero.
  if (ec.HasException()) return 0;
  UQUAD uq = 0;
  for (INDEX i = 0; i < ctBytes; i++) uq |= (UQUAD)aub[i] << (8 * i);
  return uq;
}

SQUAD netSignExtend(UQUAD uqValue, INDEX ctBytes) {
  if (ctBytes >= 8) return (SQUAD)uqValue;
  // Moves the field's sign bit to bit 63, and the signed shift back copies it down: FF in one byte
  // shifts by 56 and gives -1, while 7F stays 127.
  const INDEX ctShift = 64 - 8 * ctBytes;
  return (SQUAD)(uqValue << ctShift) >> ctShift;
}
