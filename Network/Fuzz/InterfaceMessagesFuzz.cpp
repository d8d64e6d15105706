// Any bytes as the messages a peer sends to a server or a client interface.

#include "Network/Fuzz/InterfaceFuzzing.h"
#include "Network/Messages/ConnectionMessages.h"
#include "Network/Messages/SessionMessages.h"
#include "Network/Fuzz/MessageFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"

// Seeds are packed message sequences, written only in a seed run, which then exits. In a fuzzing
// run the harness unpacks each input once and plays the same messages to a server and then to a
// client, restarting from the first message for each connection state.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzQuietLog();
  if (fuzzSeedFolder() == nullptr) return 0;
  CNMConnectRequest nmcr;
  CNMChallengeResponse nmch;
  CNMSessionParams nmsp;
  CNMDisconnect nmd;
  CNMChallengeRequest nmcq;
  CNMConnectResponse nmcrAccepted;
  nmcrAccepted.nmcr_bAccepted = TRUE;
  nmcrAccepted.nmcr_iClient = 3;
  nmcrAccepted.nmcr_strWorld = "Content/Missing.wld";
  CNMModuleIndex nmmi;
  nmmi.Set(2, "Content/Entities.ecl");
  // Order counts: handling stops at the first message that is refused, so the disconnect goes
  // last.
  fuzzWriteSeed("InterfaceMessagesFuzz", "handshake", netfuzzPackMessages({&nmcr, &nmch, &nmsp, &nmd}));
  fuzzWriteSeed("InterfaceMessagesFuzz", "server-side", netfuzzPackMessages({&nmcq, &nmmi, &nmcrAccepted, &nmsp}));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 8192) return 0;
  netfuzzInterfaceMessages(pubData, ctSize);
  return 0;
}
