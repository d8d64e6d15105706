// Any bytes as the text of a network address.

#include "Network/Fuzz/AddressTextFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 1024) return 0;
  fuzzQuietLog();
  netfuzzAddressText(pubData, ctSize);
  return 0;
}
