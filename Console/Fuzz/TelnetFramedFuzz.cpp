// Any bytes from a framed telnet client.

#include "Console/Fuzz/TelnetFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 8192) return 0;
  telfuzz::StartServerOnce();
  telfuzz::FramedInput(pubData, ctSize);
  return 0;
}
