#pragma once
// The default game environment's search for sessions on the local network:
// a communication interface in client mode that broadcasts one request
// (the real time and a nonce of its own) to the game port and to every
// other game port from 25600 to 25604, then listens for 3 seconds. Each
// server that hears a request answers with its session (SessionAnswer.h),
// broadcast on the requester's port; the search keeps the answers that echo
// its nonce, with the ping from the echoed time, and drops the rest.
//
//   CLocalSessionSearch lss;
//   lss.StartSearch();
//   while (lss.IsListening()) {            // once a frame
//     lss.Update();
//     while (CEnumeratedSession *pes = lss.TakeResult()) { ...; delete pes; }
//   }
//
// Main thread only.

#include "Network/Transport/CommInterface.h"
#include "Network/Discovery/EnumeratedSession.h"
#include <vector>

// Seconds a search listens for answers.
#define NET_SEARCH_LISTEN_TIME 3.0
// Results a search holds at most: a flood of answers stops growing it.
#define NET_MAX_SEARCH_RESULTS 256

// Whether the transport logs the datagrams it drops as corrupt.
extern INDEX net_bLogPackets;

class CLocalSessionSearch : public CCommInterface, public ICommListener {
public:
  BOOL lss_bListening = FALSE;
  Time lss_tmStart{0};
  UBYTE lss_aubNonce[NET_SESSION_NONCE_SIZE] = {};
  // The sessions of this step's answers, before the nonce check (owned).
  std::vector<CEnumeratedSession *> lss_apesReceived;
  // The accepted results not taken yet (owned).
  std::vector<CEnumeratedSession *> lss_apesResults;

  CLocalSessionSearch();
  ~CLocalSessionSearch();

  // Opens the interface in client mode (any port), draws the nonce, sends
  // the requests and listens; FALSE, and not listening, when the socket
  // cannot be opened.
  BOOL StartSearch(void);
  // Stops listening once the listening time has passed; until then reads the
  // answers that came and accepts those that echo the nonce.
  void Update(void);
  BOOL IsListening(void) const { return lss_bListening; }
  // The first result, taken off the list (the last moves into its place),
  // owned by the caller; null when none waits.
  CEnumeratedSession *TakeResult(void);

  void OnPeerAdded(INDEX iSlot) override { (void)iSlot; }
  // An answer becomes a received session; others are ignored.
  void OnDiscoveryPacket(const SPacket &pa) override;

private:
  void AcceptReceived(void);
};
