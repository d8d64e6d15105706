// Any bytes as one datagram at a server's communication interface, from its
// peer and from a stranger.

#include "Network/Fuzz/TransportFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"

// When a seed folder is set, start-up writes the seeds and exits, so that run tests no input.
// Otherwise it returns and each input goes whole to the server harness as a datagram.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzQuietLog();
  if (fuzzSeedFolder() == nullptr) return 0;
  // The size is given because the text holds zero bytes, and a plain literal would end at the
  // first.
  const std::string strSession("\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x10\xFF", 18);
  fuzzWriteSeed("CommDatagramFuzz", "contact", netfuzzDatagram(NPK_CONTACT, NET_CONTACT_WORD, "A"));
  fuzzWriteSeed("CommDatagramFuzz", "answer", netfuzzDatagram(NPK_CONTACT_ANSWER, NET_CONTACT_WORD, "\x34\x12"));
  fuzzWriteSeed("CommDatagramFuzz", "discovery",
                netfuzzDatagram(NPK_DISCOVERY, NET_CONTACT_WORD, std::string(16, '\x01')));
  fuzzWriteSeed("CommDatagramFuzz", "data", netfuzzDatagram(NPK_DATA, NETFUZZ_WORD, strSession, "\x10"));
  fuzzWriteSeed("CommDatagramFuzz", "data-full", netfuzzDatagram(NPK_DATA, NETFUZZ_WORD, std::string(1000, 'x')));
  // The length field says 2, less than the 3 bytes that a kind and a contact word take.
  fuzzWriteSeed("CommDatagramFuzz", "short-length", std::string("\x02\x00\x05\x34", 4));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 4096) return 0;
  netfuzzDatagramThroughServer(pubData, ctSize);
  return 0;
}
