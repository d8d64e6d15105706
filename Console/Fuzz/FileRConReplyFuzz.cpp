// Any bytes as a shared-folder server's reply file, taken by the client.

#include "Console/Fuzz/FileRConFilesFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  rcffuzzStartOnce();
  if (ctSize > 65536) return 0;
  rcffuzzReplyFile(pubData, ctSize);
  return 0;
}
