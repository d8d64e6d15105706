/*
 * Stands in for real data: reading, peeking, writing, seeking and resizing put an error in the
 * context and leave the buffer untouched, so a caller that checks its context notices at the first
 * access.
 */
#include "Engine/Files/Streams/DummyStream.h"
#include "Engine/Base/Log/Exception.h"

CDummyStreamImp::CDummyStreamImp(const char *strDescription) : ds_strDescription(strDescription) {}

void CDummyStreamImp::Peek_t(CExceptionContext &ec, void *, SLONG) {
  ec.SetErrorF("Cannot peek into dummy stream!");
}

void CDummyStreamImp::Read_t(CExceptionContext &ec, void *, SLONG) {
  ec.SetErrorF("Cannot read from dummy stream!");
}

void CDummyStreamImp::Write_t(CExceptionContext &ec, const void *, SLONG) {
  ec.SetErrorF("Cannot write to dummy stream!");
}

void CDummyStreamImp::SetPos_t(CExceptionContext &ec, SLONG) {
  ec.SetErrorF("Cannot seek in dummy stream!");
}

void CDummyStreamImp::SeekEnd_t(CExceptionContext &ec, SLONG) {
  ec.SetErrorF("Cannot seek in dummy stream!");
}

void CDummyStreamImp::SeekRelative_t(CExceptionContext &ec, SLONG) {
  ec.SetErrorF("Cannot seek in dummy stream!");
}

void CDummyStreamImp::SetSize_t(CExceptionContext &ec, SLONG) {
  ec.SetErrorF("Cannot set size to dummy stream!");
}

// Reports no error, unlike the operations above: it returns 0 and does not write the buffer, so
// trying to read ahead does not turn into a failure.
INDEX CDummyStreamImp::ReadAhead_t(CExceptionContext &, SLONG, void *) {
  return 0;
}

void CDummyStreamImp::GetSizes(SStreamSizes &ss) {
  ss.ss_slWritten = ss.ss_slWrittenAgain = ss.ss_slBacking = 0;
}
