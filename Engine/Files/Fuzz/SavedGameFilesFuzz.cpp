// Saved-game files come from the user's folder: whatever a ".sav" or an
// information file holds, reading the world it names or its text never
// crashes, and the world found is the path itself, nothing, or a relative
// content path ending in ".wld".

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/FileSystems/MemoryFileSystem.h"
#include "Engine/Files/GameData/SavedGameFiles.h"
#include "Engine/Files/GameData/SavedGameWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzQuietLog();
  static CMemoryFileSystemImp *pfs = nullptr;
  if (pfs == nullptr) {
    pfs = new CMemoryFileSystemImp("fuzzsave:");
    filRegisterFileSystem(pfs);
  }
  CExceptionContext ec;
  savWriteFileReplacing_t(ec, "fuzzsave:Game.sav", pubData, (SLONG)ctBytes);
  FUZZ_CHECK(!ec.HasException());
  BOOL bFailed = FALSE;
  const CString strWorld = ProbeWorldFileOfSavedGame("fuzzsave:Game.sav", bFailed);
  if (bFailed) {
    FUZZ_CHECK(strWorld == "fuzzsave:Game.sav");
  } else {
    FUZZ_CHECK(strWorld.IsEmpty() || savIsAcceptableWorldFile(strWorld));
  }
  const CString strText = savReadTextFile("fuzzsave:Game.sav");
  // A packed layer may unpack to more than the file's bytes, never past the limit.
  FUZZ_CHECK(strText.Length() <= (INDEX)SAV_MAX_TEXT_FILE_SIZE);
  return 0;
}
