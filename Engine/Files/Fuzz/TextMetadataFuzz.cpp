// Fuzz entry of the text metadata format: whole files of the text encoding
// (the first file of the input, and the files it depends on, split as
// FuzzFiles.h says) read through the stock with the engine's types declared.
// The seeds are text files; a file of the binary encoding among them reads
// too, as it would from a level.

#include "Engine/Files/Fuzz/FuzzFiles.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 1024 * 1024) return 0;
  fuzzDeclareEngine();
  fuzzObtainFirstFile(fuzzFillFolder(pubData, ctData, ".dat"));
  return 0;
}
