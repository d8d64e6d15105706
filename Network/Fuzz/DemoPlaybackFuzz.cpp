// Any bytes as a ".dem" file through the demo playback on a test world.

#include "Network/Fuzz/DemoPlaybackFuzzing.h"
#include "Network/Demos/DemoRecorder.h"
#include "Network/Messages/ConnectionMessages.h"
#include "Network/Messages/EntityMessages.h"
#include "Network/Messages/WireForm.h"
#include "Engine/Files/Streams/Stream.h"

// A demo of the recorder's form: a connect response, a keep-alive and an
// entity deletion in two steps.
static std::string SampleDemo(void) {
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  strm.Write_t(ec, "DMSTAVTR", 8);
  netWriteNumber_t(ec, strm, 16, 4);
  strm.Write_t(ec, "TIME", 4);
  netWriteNumber_t(ec, strm, (UQUAD)1 << 32, 8);
  strm.Write_t(ec, "TIME", 4);
  netWriteNumber_t(ec, strm, (UQUAD)1 << 32, 8);
  strm.Write_t(ec, "MSGS", 4);
  CNMConnectResponse nmcr;
  nmcr.nmcr_bAccepted = TRUE;
  nmcr.nmcr_iClient = 16;
  nmcr.nmcr_strDescription = "DemoRec";
  nmcr.Write_t(ec, strm);
  CNMKeepAlive().Write_t(ec, strm);
  strm.Write_t(ec, "TIME", 4);
  netWriteNumber_t(ec, strm, (UQUAD)2 << 32, 8);
  strm.Write_t(ec, "MSGS", 4);
  CNMDeleteEntity().Write_t(ec, strm);
  strm.Write_t(ec, "DMEN", 4);
  return fuzzStreamBytes(strm);
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzQuietLog();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("DemoPlaybackFuzz", "recorded", SampleDemo());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 65536) return 0;
  netfuzzDemoPlayback(pubData, ctSize);
  return 0;
}
