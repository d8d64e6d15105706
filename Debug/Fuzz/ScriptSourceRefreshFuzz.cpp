// Any bytes as a script entity's source and variables through the edit
// interface's refresh (ScriptSourceRefreshFuzzing.h).

#include "Debug/Fuzz/ScriptSourceRefreshFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Core/Threads/ThreadRegistry.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  thrRegisterMainThread();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 65536) return 0;
  fuzzDeclareEngine();
  dbgfuzzRefreshScript(pubData, ctSize);
  return 0;
}
