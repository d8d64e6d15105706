// Any bytes as a discovery answer: read as a session, and received by a
// listening search.

#include "Network/Fuzz/DiscoveryFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"

// Start-up either writes the seeds and exits, or returns so that inputs reach the answer harness,
// which reads them directly and then as a datagram.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzQuietLog();
  if (fuzzSeedFolder() == nullptr) return 0;
  CEnumeratedSession es;
  es.es_smProperties.SetValue("Level", "Sample");
  es.es_smProperties.SetValue("Name", "#1 at 100%");
  UBYTE aub[NET_MAX_DATAGRAM];
  const SLONG sl = es.Write(aub, NET_MAX_DATAGRAM);
  fuzzWriteSeed("DiscoveryAnswerFuzz", "answer", std::string((const char *)aub, (size_t)sl));
  fuzzWriteSeed("DiscoveryAnswerFuzz", "header", std::string(18, '\0'));
  // In the datagram pass the harness overwrites bytes 8 to 15 with the search's nonce, so only the
  // direct read sees these.
  fuzzWriteSeed("DiscoveryAnswerFuzz", "short", std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10\xFF\x01", 18));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 4096) return 0;
  netfuzzDiscoveryAnswer(pubData, ctSize);
  return 0;
}
