// Any bytes as what a telnet server sends this program's client.

#include "Console/Fuzz/TelnetClientFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 8192) return 0;
  fuzzQuietLog();
  telcfuzz::ServerBytes(pubData, ctSize);
  return 0;
}
