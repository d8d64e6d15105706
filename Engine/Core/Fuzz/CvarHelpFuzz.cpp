// Any bytes as a console-variable help file.
#include "Engine/Core/Cvars/CvarHelp.h"
#include "Engine/Base/Fuzz/FuzzStream.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 65536) return 0;
  CStream strm;
  fuzzFillStream(strm, pubData, ctSize);
  cvarParseHelpStream(strm);
  cvarUnloadHelp();
  return 0;
}
