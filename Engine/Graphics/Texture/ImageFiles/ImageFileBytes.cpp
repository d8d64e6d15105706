/*
 * Gives picture readers the rest of a stream as one block, borrowed from the stream or copied.
 */
#include "Engine/Graphics/Texture/ImageFiles/ImageFileBytes.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/FileSystems/WholeReads.h"
#include <algorithm>

BOOL CImageFileBytes::TakeRest_t(CExceptionContext &ec, CStream &strm) {
  if (!filCheckWholeRead_t(ec, strm, FRK_IMAGE)) return FALSE;
  ifb_ctBytes = std::max<SQUAD>((SQUAD)strm.GetSize() - strm.GetPos(), 0);
  ifb_pubBytes = strm.TakeSpan((SLONG)ifb_ctBytes);
  if (ifb_pubBytes != nullptr) return TRUE;
  ifb_aubOwn.resize((size_t)ifb_ctBytes);
  if (ifb_ctBytes > 0) strm.Read_t(ec, ifb_aubOwn.data(), (SLONG)ifb_ctBytes);
  // An empty rest may leave this pointer null, so success is judged by the pending exception
  // instead.
  ifb_pubBytes = ifb_aubOwn.data();
  return !ec.HasException();
}
