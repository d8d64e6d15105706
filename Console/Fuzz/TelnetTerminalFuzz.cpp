// Any bytes typed at a telnet terminal, and the terminal output they make.

#include "Console/Fuzz/TelnetFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 8192) return 0;
  telfuzz::StartServerOnce();
  telfuzz::TerminalInput(pubData, ctSize);
  return 0;
}
