// Any bytes as a client message through the remote-console server's dispatch.

#include "Console/Fuzz/RConServerDispatchFuzzing.h"
#include "Console/RCon/RConLocalProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 65536) return 0;
  static CRConSession *prcs = [] {
    fuzzQuietLog();
    rconStartServer();
    rconStartLocalServerProtocol();
    CRConSession *prcsNew = new CRConLocalSession;
    rconGetLocalServerProtocol()->AddSession(prcsNew);
    return prcsNew;
  }();
  rconfuzzDispatch(prcs, pubData, ctSize);
  return 0;
}
