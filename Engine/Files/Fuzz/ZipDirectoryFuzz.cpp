// Fuzz entry of the archives: the input is a ".gro" in a content folder,
// mounted as the game mounts its folder, and every entry is opened as a file
// (so the layers inside an entry, gzip among them, are found), peeked, sought
// and read to its end twice.

#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Files/Archives/ZipFileSystem.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 4 * 1024 * 1024) return 0;
  static bool bStarted = false;
  if (!bStarted) {
    bStarted = true;
    fuzzQuietLog();
    filStartup();
    filSetRootFolder((fuzzScratchFolder() + "/").c_str());
    mkdir((fuzzScratchFolder() + "/Content").c_str(), 0700);
    mkdir((fuzzScratchFolder() + "/Content/Archives").c_str(), 0700);
  }
  fuzzWriteFile("Content/Archives/Fuzz.gro", pubData, ctData);
  filLoadGroupFiles("Content/Archives/");
  for (INDEX i = 0; i < filGetZipEntryCount(); i++) {
    const CString strName = filGetZipEntryName(i);
    if (strName.IsEmpty() || strName.GetChar(strName.Length() - 1) == '/') continue;
    CStream strm;
    CExceptionContext ec;
    strm.Open_t(ec, strName, "rU");
    if (!ec.HasException()) fuzzReadWholeStream(strm);
  }
  filFreeMountedArchives();
  return 0;
}
