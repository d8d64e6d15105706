#pragma once
// Helpers shared by the stream tests.

#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/Exception.h"
#include <string>

// Makes the stream a memory stream holding the bytes, at position 0.
inline void MakeMemStream(CStream &strm, const std::string &strBytes) {
  CExceptionContext ec;
  strm.CreateMemoryStream();
  strm.Write_t(ec, strBytes.data(), (SLONG)strBytes.size());
  strm.SetPos_t(ec, 0);
}

// The whole content of a stream, leaving its position where it was.
inline std::string StreamBytes(CStream &strm) {
  CExceptionContext ec;
  SLONG slPos = strm.GetPos();
  std::string str((size_t)strm.GetSize(), '\0');
  strm.SetPos_t(ec, 0);
  if (!str.empty()) strm.Read_t(ec, str.data(), (SLONG)str.size());
  strm.SetPos_t(ec, slPos);
  return str;
}
