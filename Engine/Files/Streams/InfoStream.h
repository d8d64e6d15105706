#pragma once
// Information layers: the 8 characters "INFSTRM1" and a length-prefixed text
// at the start of a layer's data. Reading one leaves a layer that shows the
// data after the header as a stream of its own, starting at position 0.

#include "Engine/Files/Streams/Stream.h"

#define STRM_INFORMATION_MAGIC "INFSTRM1"

// Writes the header with the text.
void strmWriteInformationHeader_t(CExceptionContext &ec, CStream &strm, const CString &strText);
// Reads the header into the text; another magic fails with "Invalid info
// stream header".
void strmReadInformationHeader_t(CExceptionContext &ec, CStream &strm, CString &strText);

// The data of a stream from an offset on. The stream below is not owned.
class CInfoStreamImp : public CStreamImp {
public:
  CStream *is_pstrmBelow;
  SLONG is_slDataStart;

  CInfoStreamImp(CStream *pstrmBelow, SLONG slDataStart) : is_pstrmBelow(pstrmBelow), is_slDataStart(slDataStart) {}

  STREAMIMP_DATA_OVERRIDES
  SLONG GetSize(void) override;
  SLONG GetPos(void) override;
  BOOL IsAtEOF(void) override { return is_pstrmBelow->IsAtEOF(); }
  void GetDescription(CString &strDescription) override { is_pstrmBelow->GetDescription(strDescription); }

private:
  // Moves the stream below to a position of this layer's data.
  void MoveTo_t(CExceptionContext &ec, SQUAD sqPos);
};
