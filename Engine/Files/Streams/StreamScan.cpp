// Reading typed values out of a stream by a "%1" template: the base's scanner
// driven by the stream's text characters.

#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Format/FormatCore.h"
#include "Engine/Base/Log/Exception.h"

namespace {
struct SStreamInput {
  CStream *si_pstrm;
  CExceptionContext *si_pec;
  SLONG si_slLastBytes;  // bytes the last character took (2 for a line-end pair)
};
}  // namespace

INDEX CStream::VFScanF_t(CExceptionContext &ec, const char *strTemplate, const SFormatArgs &args) {
  if (ec.HasException()) return -1;
  const SLONG slStart = GetPos();
  SStreamInput si{this, &ec, 0};
  FScanInput pfInput = [](void *pvData, char &ch) -> BOOL {
    SStreamInput &si = *(SStreamInput *)pvData;
    if (si.si_pec->HasException() || si.si_pstrm->IsAtEOF()) return FALSE;
    const SLONG slBefore = si.si_pstrm->GetPos();
    if (!si.si_pstrm->ReadTextChar_t(*si.si_pec, ch)) return FALSE;
    si.si_slLastBytes = si.si_pstrm->GetPos() - slBefore;
    return TRUE;
  };
  BOOL bLookAhead = FALSE;
  const INDEX iResult = strScanCore(pfInput, &si, strTemplate, args, bLookAhead);
  if (ec.HasException()) return -1;
  // Give back the character read ahead, also when it was the stream's last.
  if (bLookAhead) {
    SeekRelative_t(ec, -si.si_slLastBytes);
    if (ec.HasException()) return -1;
  }
  if (iResult < 0) return -1;
  return GetPos() - slStart;
}
