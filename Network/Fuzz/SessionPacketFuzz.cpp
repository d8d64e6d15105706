// Any bytes as one packet at a session socket: the first two bytes give the
// length of its main area, the rest after that is its side area.

#include "Network/Fuzz/TransportFuzzing.h"
#include "Network/Tests/Messages/MessageSamples.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"

namespace {

std::string Number(ULONG ul, INDEX ctBytes) {
  std::string str;
  for (INDEX i = 0; i < ctBytes; i++) str += (char)(ul >> (8 * i));
  return str;
}

// A packet as the fuzz input: the main area's length, the main area, the side.
std::string Seed(const std::string &strMain, const std::string &strSide = std::string()) {
  return Number((ULONG)strMain.size(), 2) + strMain + strSide;
}

std::string Batch(SLONG slGeneral, SLONG slReliable, const std::string &strMessages) {
  return Number((ULONG)slGeneral, 4) + Number((ULONG)slReliable, 4) + strMessages + "\xFF";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzQuietLog();
  if (fuzzSeedFolder() == nullptr) return 0;
  const std::string strStamp = Number(7 << 10, 4);
  const auto apnm = netMakeSampleMessages();
  std::string strEvery;
  for (const auto &pnm : apnm) {
    std::string str((size_t)pnm->GetPackedSize(), '\0');
    UBYTE *pub = (UBYTE *)str.data();
    SLONG slLeft = (SLONG)str.size();
    pnm->Pack(pub, slLeft);
    if (strEvery.size() + str.size() < 900) strEvery += str;
  }
  fuzzWriteSeed("SessionPacketFuzz", "keep-alive", Seed(strStamp + Number(0, 4) + Batch(0, 0, "\x10")));
  fuzzWriteSeed("SessionPacketFuzz", "acks",
                Seed(strStamp + Number(2, 2) + Number(1, 2) + Number(0, 4) + Number(2, 4) + Number(1, 4) +
                     Batch(0, 0, "\x11")));
  fuzzWriteSeed("SessionPacketFuzz", "every-type", Seed(strStamp + Number(0, 4) + Batch(0, 0, strEvery)));
  fuzzWriteSeed("SessionPacketFuzz", "out-of-order",
                Seed(strStamp + Number(0, 4) + Batch(3, 1, "\x11\x10") + Batch(1, 0, "\x11") + Batch(2, 1, "\x10")));
  fuzzWriteSeed("SessionPacketFuzz", "side", Seed(strStamp + Number(0, 4), strEvery.substr(0, 200)));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 4096) return 0;
  netfuzzPacketThroughSocket(pubData, ctSize);
  return 0;
}
