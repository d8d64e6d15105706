// Any bytes from a framed telnet client.

#include "Console/Fuzz/TelnetFuzzing.h"
#include "Console/RCon/RConServer.h"
#include "Engine/Input/WindowSystem/WindowSystemRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 8192) return 0;
  // Sessions bind their histories at the server, which runs as without a
  // window: nothing is written.
  static const bool bServer = [] {
    wnd_bWindowlessMode = TRUE;
    rconStartServer();
    return true;
  }();
  (void)bServer;
  telfuzz::FramedInput(pubData, ctSize);
  return 0;
}
