// Any text as a remote console's command-history file.

#include "Console/Fuzz/RConHistoryFileFuzzing.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/FileSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 65536) return 0;
  static bool bStarted = false;
  if (!bStarted) {
    bStarted = true;
    fuzzQuietLog();
    // The files of an input live in the scratch folder, never in the
    // working folder.
    filSetRootFolder((fuzzScratchFolder() + "/").c_str());
    filStartup();
  }
  confuzzLoadHistoryFile(pubData, ctSize, "Temp/Fuzz/History.txt");
  return 0;
}
