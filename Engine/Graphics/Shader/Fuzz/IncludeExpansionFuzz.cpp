// Include expansion over outside sources: the input, split at zero bytes, is
// the program text and the texts of eight include files "Fz/0.hs".."Fz/7.hs"
// that may include each other and themselves. Expansion ends within the
// depth and size limits and its list, count and CRC agree.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/FileSystems/EmbeddedFileSystem.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Graphics/Shader/Programs/IncludeHandler.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include <cstring>
#include <string>
#include <zlib.h>

#define FZ_INCLUDES 8
#define FZ_INCLUDE_BYTES 65536

// The embedded table keeps pointers: the texts live in buffers each run
// rewrites.
static char fz_aachIncludes[FZ_INCLUDES][FZ_INCLUDE_BYTES + 1];

static void StartIncludeExpansionFuzz(void) {
  static bool bStarted = false;
  if (bStarted) return;
  bStarted = true;
  fuzzQuietLog();
  filStartup();
  static char aachNames[FZ_INCLUDES][32];
  for (int i = 0; i < FZ_INCLUDES; i++) {
    snprintf(aachNames[i], sizeof(aachNames[i]), "Sources/Fz/%d.hs", i);
    filRegisterEmbeddedFile(aachNames[i], fz_aachIncludes[i]);
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  StartIncludeExpansionFuzz();
  const char *pch = (const char *)pubData, *pchEnd = pch + ctBytes;
  auto NextPart = [&]() {
    const char *pchZero = (const char *)memchr(pch, 0, (size_t)(pchEnd - pch));
    std::string str(pch, pchZero != nullptr ? pchZero : pchEnd);
    pch = pchZero != nullptr ? pchZero + 1 : pchEnd;
    return str;
  };
  const std::string strMain = NextPart();
  for (int i = 0; i < FZ_INCLUDES; i++) {
    const std::string str = NextPart().substr(0, FZ_INCLUDE_BYTES);
    memcpy(fz_aachIncludes[i], str.c_str(), str.size() + 1);
  }
  shaClearSourceCache();
  CIncludeHandler ih;
  const CString strOut = ih.Expand(strMain.c_str());
  FUZZ_CHECK((size_t)strOut.Length() <= (size_t)SHA_MAX_EXPANDED_TEXT + 64);
  // One list line per include opened, and the CRC of exactly their texts.
  INDEX ctLines = 0;
  ULONG ulCRC = 0;
  for (const char *pchName = ih.ih_strIncludeList; *pchName != 0;) {
    const char *pchFeed = strchr(pchName, '\n');
    FUZZ_CHECK(pchFeed != nullptr);
    CExceptionContext ec;
    const CString strText = shaGetSourceText(ec, std::string(pchName, pchFeed).c_str());
    ulCRC = crc32(ulCRC, (const Bytef *)strText.ConstData(), (uInt)strText.Length());
    ctLines++;
    pchName = pchFeed + 1;
  }
  FUZZ_CHECK(ctLines == ih.ih_ctOpened);
  FUZZ_CHECK(ulCRC == ih.GetIncludeCRC());
  return 0;
}
