// Any bytes as a server message to the in-game console or a text pasted into it.

#include "Console/Fuzz/GameConsoleFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 65536) return 0;
  fuzzQuietLog();
  confuzzGameConsoleInput(pubData, ctSize);
  return 0;
}
