/*
 * Writes and reads the information header, and shows the bytes behind it as a stream that starts
 * at 0. The layer keeps no position of its own: it uses that of the stream below, shifted by
 * is_slDataStart, so moving either one moves both.
 */
#include "Engine/Files/Streams/InfoStream.h"
#include "Engine/Base/Log/Exception.h"
#include <climits>
#include <cstring>

void strmWriteInformationHeader_t(CExceptionContext &ec, CStream &strm, const CString &strText) {
  strm.Write_t(ec, STRM_INFORMATION_MAGIC, 8);
  if (ec.HasException()) return;
  strText.WriteCounted_t(ec, strm);
}

// The 8 bytes are consumed before they are compared, so after a wrong magic the stream stands
// behind them and the text is unchanged.
void strmReadInformationHeader_t(CExceptionContext &ec, CStream &strm, CString &strText) {
  char achMagic[8];
  strm.Read_t(ec, achMagic, 8);
  if (ec.HasException()) return;
  if (memcmp(achMagic, STRM_INFORMATION_MAGIC, 8) != 0) {
    ec.SetErrorF("Invalid info stream header");
    return;
  }
  strText.ReadCounted_t(ec, strm, INT_MAX);
}

// With the data starting at 20, position 5 becomes 25 below. A negative position is refused even
// where the sum would not be negative, because it would land in the header.
void CInfoStreamImp::MoveTo_t(CExceptionContext &ec, SQUAD sqPos) {
  const SQUAD sqBelow = sqPos + is_slDataStart;
  if (sqPos < 0 || sqBelow > INT_MAX) {
    ec.SetFileError("Invalid seek position.", is_pstrmBelow->GetDescription());
    return;
  }
  is_pstrmBelow->SetPos_t(ec, (SLONG)sqBelow);
}

void CInfoStreamImp::Peek_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount) {
  is_pstrmBelow->Peek_t(ec, pvBuffer, slCount);
}

void CInfoStreamImp::Read_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount) {
  is_pstrmBelow->Read_t(ec, pvBuffer, slCount);
}

void CInfoStreamImp::Write_t(CExceptionContext &ec, const void *pvBuffer, SLONG slCount) {
  is_pstrmBelow->Write_t(ec, pvBuffer, slCount);
}

void CInfoStreamImp::SetPos_t(CExceptionContext &ec, SLONG slOffset) {
  MoveTo_t(ec, slOffset);
}

void CInfoStreamImp::SeekEnd_t(CExceptionContext &ec, SLONG slOffset) {
  MoveTo_t(ec, (SQUAD)GetSize() + slOffset);
}

void CInfoStreamImp::SeekRelative_t(CExceptionContext &ec, SLONG slOffset) {
  MoveTo_t(ec, (SQUAD)GetPos() + slOffset);
}

void CInfoStreamImp::SetSize_t(CExceptionContext &ec, SLONG slSize) {
  const SQUAD sqBelow = (SQUAD)slSize + is_slDataStart;
  if (slSize < 0 || sqBelow > INT_MAX) {
    ec.SetFileError("Invalid byte count!", is_pstrmBelow->GetDescription());
    return;
  }
  is_pstrmBelow->SetSize_t(ec, (SLONG)sqBelow);
}

INDEX CInfoStreamImp::ReadAhead_t(CExceptionContext &ec, SLONG slCount, void *pvBuffer) {
  return is_pstrmBelow->ReadAhead_t(ec, slCount, pvBuffer);
}

// A stream below that is shorter than the header gives 0, not a negative size.
SLONG CInfoStreamImp::GetSize(void) {
  const SLONG slSize = is_pstrmBelow->GetSize() - is_slDataStart;
  return slSize > 0 ? slSize : 0;
}

SLONG CInfoStreamImp::GetPos(void) {
  const SLONG slPos = is_pstrmBelow->GetPos() - is_slDataStart;
  return slPos > 0 ? slPos : 0;
}
