// Fuzz entry of the chat box's keys: any bytes as a sequence of key
// presses with Ctrl, typed text and arriving log lines (ChatBoxFuzzing.h).

#include "Game/Fuzz/Chat/ChatBoxFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes > 16 * 1024) return 0;
  fuzzQuietLog();
  cbfFuzzKeys(pubData, ctBytes);
  return 0;
}
