// Fuzz entry of preload lists: the input's first part is the list of a level
// ("Content/Fuzz/Level.wld.preload"), its further parts the files it may
// name ("Content/Fuzz/1.dat" ...). The level's preload runs as a level
// loader starts it; whatever the list says, only content paths are obtained.

#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Files/Stock/ResourceLoader.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 256 * 1024) return 0;
  fuzzDeclareEngine();
  const std::vector<std::string> astrFiles = fuzzFillFolder(pubData, ctData, ".dat");
  // The first part is the list; the others keep their names.
  CMemoryFileSystemImp &fs = fuzzFolder();
  CExceptionContext ec;
  FUZZ_CHECK(fs.Rename_t(ec, astrFiles[0].c_str(), FUZZ_FOLDER "Level.wld.preload"));
  {
    CPreloadRequest pr;
    pr.pr_strFile = FUZZ_FOLDER "Level.wld";
    pr.pr_pdtType = mdTypeOf<CResource>();
    pr.pr_iCredentials = 0;
    resQueuePreload(&pr);
    pr.pr_seDone.Wait();
    pr.pr_pres = nullptr;
  }
  fuzzForgetFiles();
  return 0;
}
