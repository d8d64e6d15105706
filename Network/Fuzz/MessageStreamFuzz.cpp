// Any bytes as a demo's memory stream of network messages.

#include "Network/Fuzz/MessageFuzzing.h"
#include "Network/Tests/Messages/MessageSamples.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzQuietLog();
  if (fuzzSeedFolder() == nullptr) return 0;
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  // The samples go back to back into one stream, the layout netfuzzReadStream reads until the end
  // or the first exception.
  for (const auto &pnm : netMakeSampleMessages()) pnm->Write_t(ec, strm);
  fuzzWriteSeed("MessageStreamFuzz", "every-type", fuzzStreamBytes(strm));
  // A seed run ends here, so no fuzz input runs after the seed is written.
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 65536) return 0;
  netfuzzReadStream(pubData, ctSize);
  return 0;
}
