// Any bytes as a remote call's argument bytes against test functions of
// every supported argument type.

#include "Network/Fuzz/CallFuzzing.h"
#include "Network/Tests/Calls/CallTestEntityBlock.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include <string>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzQuietLog();
  if (fuzzSeedFolder() == nullptr) return 0;
  // Aim (INDEX, FLOAT) and Say ("abc") as a server receives them, and
  // Every with a null handle as a client does.
  fuzzWriteSeed("RemoteCallFuzz", "aim", std::string("\x01\x00\x00\x00\x80\x3F\x04\x03\x02\x01", 10));
  fuzzWriteSeed("RemoteCallFuzz", "say", std::string("\x02\x00\x03\x00" "abc", 7));
  std::string strEvery("\x06\x01", 2);
  strEvery += std::string(92, '\0');
  fuzzWriteSeed("RemoteCallFuzz", "every", strEvery);
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  netfuzzInvokeCall(pubData, ctSize);
  return 0;
}
