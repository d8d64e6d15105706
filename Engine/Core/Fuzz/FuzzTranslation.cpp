// Translation tables from any bytes: loaded, looked up and unloaded again.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzQuietLog();
  static bool bBase = false;
  // The root folder stays set for the whole process; only the table file changes with each input.
  if (!bBase) {
    bBase = true;
    filSetRootFolder((fuzzScratchFolder() + "/").c_str());
  }
  fuzzWriteFile("Table.txt", pubData, ctBytes);
  strLoadTranslationTable("Table.txt");

  // Keys taken from the table's own lines, and a few that are not there.
  const std::string strText((const char *)pubData, ctBytes);
  size_t iLine = 0;
  // At most 16 lines are looked up, which bounds the time spent on a large input.
  for (INDEX ct = 0; ct < 16 && iLine < strText.size(); ct++) {
    const size_t iEnd = strText.find('\n', iLine);
    const std::string strLine = strText.substr(iLine, iEnd == std::string::npos ? std::string::npos : iEnd - iLine);
    // Lookups take C strings, so the key ends at the first zero byte of the line.
    const std::string strKey = strLine.substr(0, strLine.find('\0'));
    const char *strShown = strTranslate(strKey.c_str());
    FUZZ_CHECK(strShown != nullptr);
    // The same key with another text after it: a line "A=B" is asked for as "A=B" and then as
    // "A=fallback".
    strTranslate((strKey.substr(0, strKey.find('=')) + "=fallback").c_str());
    if (iEnd == std::string::npos) break;
    iLine = iEnd + 1;
  }
  // A key in no table shows the text after its "=". The input may define this very key, and then
  // any result passes.
  FUZZ_CHECK(strcmp(strTranslate("Fuzz.NotThere=shown"), "shown") == 0 ||
             strText.find("Fuzz.NotThere") != std::string::npos);
  // The input may have loaded no table at all, so the count is asked first.
  if (strGetTranslationTableCount() > 0) strUnloadTranslationTable("Table.txt");
  strClearTranslations();
  return 0;
}
