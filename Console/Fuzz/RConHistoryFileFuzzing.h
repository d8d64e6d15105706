#pragma once
// Any text as a command-history file: whatever the bytes, the list loads at
// most its maximum of entries, each trimmed, not empty, on one line and
// different from the others (letter case ignored), and it saves and loads
// back as the same list.

#include "Console/RCon/RConCommandList.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/Streams/Stream.h"
#include <cstddef>
#include <cstdint>
#include <cstring>

// strFile: a file name of the program's file layer the input may be written to.
inline void confuzzLoadHistoryFile(const uint8_t *pubData, size_t ctSize, const char *strFile) {
  {
    CExceptionContext ec;
    CStream strm;
    strm.Open_t(ec, strFile, "w");
    if (!ec.HasException() && ctSize > 0) strm.Write_t(ec, pubData, (SLONG)ctSize);
    if (!ec.HasException()) strm.Finish_t(ec);
    FUZZ_CHECK(!ec.HasException());
  }
  CRConCommandList rccl;
  rccl.Load(strFile);
  FUZZ_CHECK(rccl.Count() <= rccl.rccl_ctMaxCount);
  for (INDEX i = 0; i < rccl.Count(); i++) {
    const CString &str = rccl.rccl_astrCommands[i];
    FUZZ_CHECK(!str.IsEmpty() && strchr(str, '\n') == nullptr && strchr(str, '\r') == nullptr);
    CString strTrimmed = str;
    strTrimmed.Trim();
    FUZZ_CHECK(strTrimmed == str);
    for (INDEX j = 0; j < i; j++) FUZZ_CHECK(strCompareNoCase(rccl.rccl_astrCommands[j], str) != 0);
  }
  rccl.Save(strFile);
  CRConCommandList rcclAgain;
  rcclAgain.Load(strFile);
  FUZZ_CHECK(rcclAgain.Count() == rccl.Count());
  for (INDEX i = 0; i < rccl.Count(); i++) FUZZ_CHECK(rcclAgain.rccl_astrCommands[i] == rccl.rccl_astrCommands[i]);
}
