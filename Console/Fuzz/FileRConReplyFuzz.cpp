// Any bytes as a shared-folder server's reply file, taken by the client.

#include "Console/Fuzz/FileRConFilesFuzzing.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  static bool bReady = false;
  if (!bReady) {
    bReady = true;
    fuzzQuietLog();
    filSetRootFolder((fuzzScratchFolder() + "/").c_str());
    filStartup();
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
  }
  if (ctSize > 65536) return 0;
  rcffuzzReplyFile(pubData, ctSize);
  return 0;
}
