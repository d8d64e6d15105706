/*
 * Saves a resource file by picking a file type and letting it write into a stream. Both overloads
 * ask resGetSavingFileType_t, which returns a type or leaves the reason in the context. The
 * overload without a stream opens the file on disk and passes it to the other, so one thread takes
 * the stock lock twice and that lock has to be re-entrant.
 */
#include "Engine/Files/Resources/CoreFileTypes.h"
#include "Engine/Files/Resources/ResourceStock.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Sync/Sync.h"

CResourceFileType *resGetSavingFileType_t(CResourceFile *prf, CExceptionContext &ec) {
  if (ec.HasException() || prf == nullptr) return nullptr;
  CResourceFileType *pft = resFindSavingFileType(prf);
  if (pft == nullptr) {
    ec.SetErrorF("Can't save '%1' file because no file type recognized it.\n", prf->GetName());
  } else if (prf->rf_ulFileFlags & RFF_SUBSTITUTES) {
    ec.SetErrorF("Can't save '%1' file because it wasn't properly loaded.\n", prf->GetName());
  } else if (prf->rf_ulFileFlags & RFF_REPLACEMENT) {
    ec.SetErrorF("Can't save '%1' file because it is was created as replacement for original file.\n", prf->GetName());
  } else {
    return pft;
  }
  return nullptr;
}

void CResourceFile::Save_t(CExceptionContext &ec, CStream &strm) {
  if (ec.HasException()) return;
  CSyncLock sl(resGetStockLock());
  CResourceFileType *pft = resGetSavingFileType_t(this, ec);
  if (pft == nullptr) return;
  pft->Save_t(ec, strm, this);
}

void CResourceFile::Save_t(CExceptionContext &ec) {
  if (ec.HasException()) return;
  CSyncLock sl(resGetStockLock());
  // Refused before the file on disk is opened (and emptied).
  if (resGetSavingFileType_t(this, ec) == nullptr) return;
  const CString strName = GetName();
  {
    // The inner block closes the stream before the file's time is read.
    CStream strm;
    strm.Open_t(ec, strName, "w");
    Save_t(ec, strm);
    strm.Finish_t(ec);
  }
  // A failed save also refreshes the time if the file exists, since opening it may have changed
  // it.
  if (!ec.HasException() || filFileExists(strName)) rf_tmFileTime = filGetFileTime2(strName);
}
