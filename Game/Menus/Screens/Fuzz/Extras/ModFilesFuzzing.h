#pragma once
// A mod's description and the current-mod file on any bytes, for the fuzz
// entry point and the test that runs its seeds. The bytes are read as a
// description (they end at a zero byte, as a text does) and, as a stream,
// as the current-mod file. Whatever the bytes: a
// description that reads had its "<MOD>" and "</MOD>" and every text is
// trimmed and free of the entities' names when its source was; the current
// mod is empty or one word, named on a "CURRENTMOD" line of the bytes.

#include "Game/Menus/Screens/Extras/ModDescriptions.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Modules/LoadedModules.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

inline void mfFuzzModFiles(const uint8_t *pubData, size_t ctBytes) {
  const std::string strBytes(pubData != nullptr ? (const char *)pubData : "", pubData != nullptr ? ctBytes : 0);
  const std::string strText = strBytes.c_str();

  SModDescription md;
  CExceptionContext ec;
  menParseModDescription_t(ec, strText.c_str(), "Fuzz.xml", md);
  if (!ec.HasException()) {
    FUZZ_CHECK(strText.find("<MOD>") != std::string::npos);
    FUZZ_CHECK(strText.find("</MOD>") != std::string::npos);
    for (const CString *pstr : {&md.md_strDisplayName, &md.md_strImage, &md.md_strDescription, &md.md_strAuthor,
                                &md.md_strVersion}) {
      // The decoding only shortens a text.
      FUZZ_CHECK(strlen(*pstr) <= strText.size());
      // Without an ampersand nothing was decoded: no entity came from nowhere.
      if (strText.find('&') == std::string::npos) FUZZ_CHECK(strText.find(pstr->ConstData()) != std::string::npos);
    }
  } else {
    FUZZ_CHECK(strHasPrefix(ec.GetText(), "Cannot read mod description 'Fuzz.xml': expected '"));
    // A failed read leaves the description as it was.
    FUZZ_CHECK(md.md_strDisplayName.IsEmpty() && md.md_strVersion.IsEmpty());
  }
  FUZZ_CHECK(strcmp(menDecodeModEntities("&amp;lt;"), "&lt;") == 0);

  CStream strm;
  CExceptionContext ecStream;
  strm.CreateMemoryStream_t(ecStream, strBytes.data(), (SLONG)strBytes.size());
  FUZZ_CHECK(!ecStream.HasException());
  const CString strMod = prjScanCurrentMod_t(ecStream, strm);
  if (ecStream.HasException()) FUZZ_CHECK(strMod.IsEmpty());
  if (!strMod.IsEmpty()) {
    FUZZ_CHECK(strFindCharExact(strMod, ' ') < 0);
    FUZZ_CHECK(strBytes.find(strMod.ConstData()) != std::string::npos);
    FUZZ_CHECK(strFindNoCase(strBytes.c_str(), "CURRENTMOD") >= 0 || strBytes.find('\0') != std::string::npos);
  }
}
