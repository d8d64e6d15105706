// Fuzz entry of the chat box's paste: any bytes as the clipboard's text
// pasted into a typed line (ChatBoxFuzzing.h).

#include "Game/Fuzz/Chat/ChatBoxFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes > 64 * 1024) return 0;
  fuzzQuietLog();
  cbfFuzzPaste(pubData, ctBytes);
  return 0;
}
