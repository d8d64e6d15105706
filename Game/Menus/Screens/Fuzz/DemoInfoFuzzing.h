#pragma once
// A demo's description read from any bytes, for the fuzz entry point and
// the test that runs its seeds. Whatever the bytes, the read ends without a
// pending error, the name holds no line end, a time stamp is kept only when
// it parses and then gives back its own time, and writing the information
// again and reading it back keeps the name (as stored) and the time stamp.

#include "Game/Menus/Widgets/SavedGames/DemoInfoFile.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameTimestamp.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Streams/Stream.h"
#include <cstddef>
#include <cstdint>
#include <cstring>

struct SDemoInfoRun {
  SDemoInfo dir_di;
  BOOL dir_bFailed = FALSE;
};

// The information in the stored form, read back.
inline SDemoInfo difReadBack(const SDemoInfo &di) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  strm.WriteUTF8Signature_t(ec);
  strm.FPrintF_t(ec, "NAME=\"%1\"\n", menStorableDemoName(di.di_strName));
  if (!di.di_strTimestamp.IsEmpty()) strm.FPrintF_t(ec, "TIMESTAMP=\"%1\"\n", di.di_strTimestamp);
  strm.SetPos_t(ec, 0);
  SDemoInfo diBack;
  menReadDemoInfo_t(ec, strm, diBack);
  FUZZ_CHECK(!ec.HasException());
  return diBack;
}

inline SDemoInfoRun difFuzzDemoInfo(const uint8_t *pubData, size_t ctBytes) {
  SDemoInfoRun dir;
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream_t(ec, ctBytes > 0 ? pubData : (const uint8_t *)"", (SLONG)ctBytes);
  if (ec.HasException()) {
    dir.dir_bFailed = TRUE;
    return dir;
  }
  menReadDemoInfo_t(ec, strm, dir.dir_di);
  dir.dir_bFailed = ec.HasException();
  FUZZ_CHECK(!dir.dir_bFailed);
  const SDemoInfo &di = dir.dir_di;
  FUZZ_CHECK(strchr(di.di_strName.ConstData(), '\n') == nullptr);
  Time tm;
  FUZZ_CHECK(strParseTimestamp(di.di_strTimestamp.ConstData(), tm) == !di.di_strTimestamp.IsEmpty());
  FUZZ_CHECK(tm == di.di_tmTimestamp);
  // What a rename would write reads back the same (quotes and line ends
  // aside, which the stored form replaces).
  const SDemoInfo diBack = difReadBack(di);
  FUZZ_CHECK(diBack.di_strName == menStorableDemoName(di.di_strName));
  FUZZ_CHECK(diBack.di_strTimestamp == di.di_strTimestamp);
  FUZZ_CHECK(diBack.di_tmTimestamp == di.di_tmTimestamp);
  // The time stamp reader on the same bytes as one text.
  const std::string strText((const char *)pubData, ctBytes);
  Time tmText;
  if (strParseTimestamp(strText.c_str(), tmText)) {
    Time tmAgain;
    FUZZ_CHECK(strParseTimestamp(timFormatDateTime(tmText).ConstData(), tmAgain) && tmAgain == tmText);
  } else {
    FUZZ_CHECK(tmText == Time{0});
  }
  return dir;
}
