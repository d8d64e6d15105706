// Any bytes as a script source in the editor's tokenizer.

#include "Debug/Fuzz/ScriptTokenizerFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 65536) return 0;
  dbgfuzzTokenizeScript(pubData, ctSize);
  return 0;
}
