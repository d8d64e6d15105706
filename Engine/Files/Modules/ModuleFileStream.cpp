/*
 * Stands in for the data of a module file, which has only a name. Reading, writing, seeking and
 * resizing each set a file error carrying that name and touch no buffer.
 */
#include "Engine/Files/Modules/ModuleFileStream.h"
#include "Engine/Base/Log/Exception.h"

CModuleFileStreamImp::CModuleFileStreamImp(const char *strName) : mfs_strName(strName) {}

void CModuleFileStreamImp::Peek_t(CExceptionContext &ec, void *, SLONG) {
  ec.SetFileError("Peeking is forbidden", mfs_strName);
}

void CModuleFileStreamImp::Read_t(CExceptionContext &ec, void *, SLONG) {
  ec.SetFileError("Reading is forbidden", mfs_strName);
}

void CModuleFileStreamImp::Write_t(CExceptionContext &ec, const void *, SLONG) {
  ec.SetFileError("Writing is forbidden", mfs_strName);
}

void CModuleFileStreamImp::SetPos_t(CExceptionContext &ec, SLONG) {
  ec.SetFileError("Seeking is forbidden", mfs_strName);
}

void CModuleFileStreamImp::SeekEnd_t(CExceptionContext &ec, SLONG) {
  ec.SetFileError("Seeking is forbidden", mfs_strName);
}

void CModuleFileStreamImp::SeekRelative_t(CExceptionContext &ec, SLONG) {
  ec.SetFileError("Seeking is forbidden", mfs_strName);
}

void CModuleFileStreamImp::SetSize_t(CExceptionContext &ec, SLONG) {
  ec.SetFileError("SetSize_t is forbidden", mfs_strName);
}

// Unlike the other data calls this one sets no exception: zero bytes are available, which agrees
// with a size of 0 and a stream at its end.
INDEX CModuleFileStreamImp::ReadAhead_t(CExceptionContext &, SLONG, void *) {
  return 0;
}

void CModuleFileStreamImp::GetSizes(SStreamSizes &ss) {
  ss.ss_slWritten = ss.ss_slWrittenAgain = ss.ss_slBacking = 0;
}
