// Any bytes as one datagram of network messages.

#include "Network/Fuzz/MessageFuzzing.h"
#include "Network/Tests/Messages/MessageSamples.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzQuietLog();
  // With no seed folder this returns and fuzzing starts; with one, the run only writes the seeds
  // and ends at the exit below.
  if (fuzzSeedFolder() == nullptr) return 0;
  const auto apnm = netMakeSampleMessages();
  const std::vector<UBYTE> aub = netPackSampleBatch(apnm);
  fuzzWriteSeed("MessageDatagramFuzz", "every-type", std::string(aub.begin(), aub.end()));
  for (const auto &pnm : apnm) {
    std::vector<UBYTE> aubMessage((size_t)pnm->GetPackedSize());
    // Pack moves pub and slLeft as it writes, so both are locals and the seed is taken from the
    // vector itself.
    UBYTE *pub = aubMessage.data();
    SLONG slLeft = (SLONG)aubMessage.size();
    pnm->Pack(pub, slLeft);
    fuzzWriteSeed("MessageDatagramFuzz", "type-" + std::to_string(pnm->nm_ulType),
                  std::string(aubMessage.begin(), aubMessage.end()));
  }
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  // Larger inputs return before any parsing; 65536 bytes still run.
  if (ctSize > 65536) return 0;
  netfuzzUnpackDatagram(pubData, ctSize);
  return 0;
}
