#pragma once
// The network interface of a demo played back: a client interface that
// takes the server's messages from a ".dem" file (DemoRecorder.h) instead of
// a socket. Each frame it hands the recorded messages to the ordinary
// client handling as the simulation clock reaches their time stamps; the
// recorded connect response loads the recorded world, whose clock is then
// set to the demo's. "Message.Network.DemoPlaybackFinished" tells the
// project instance that the demo ended (or could not go on).
//
//   CDemoPlaybackInterface *pdpi = new CDemoPlaybackInterface;
//   netSetNetworkInterface(pdpi);
//   pdpi->Start();
//   CExceptionContext ec;
//   demOpenPlayback_t(ec, *pdpi, "Content/BrovikVimo/Demos/Demo_0000.dem");
//   ...                              // netUpdate twice a frame
//
// Main thread only.

#include "Network/Interfaces/ClientInterface.h"
#include <memory>

class CStream;

class CDemoPlaybackInterface : public CClientInterface {
public:
  std::unique_ptr<CStream> dpi_pstrmDemo;  // open while the demo plays
  Time dpi_tmNextChunk{0};                 // the time stamp of what comes next
  // The next thing to read is a chunk identifier (outside a "MSGS" run).
  BOOL dpi_bExpectChunk = TRUE;
  // The demo's first connect response passed the version check.
  BOOL dpi_bVersionChecked = FALSE;

  CDemoPlaybackInterface();
  ~CDemoPlaybackInterface() override;

  BOOL IsClient(void) const override { return FALSE; }
  BOOL IsPlayingDemo(void) const override { return TRUE; }
  BOOL IsTimedOut(void) const override { return FALSE; }
  // A recording in progress ends, the demo closes, then the client's stop.
  void Stop(void) override;
  // Nobody to tell: the playback stops.
  void Disconnect(void) override;
  // Only a disconnect is taken: it ends the playback.
  void Broadcast(const CNetworkMessage &nm) override;
  void BroadcastSide(const CNetworkMessage &nm) override { (void)nm; }
  void MessageLoop(void) override;
  // The version check, then the client's handling.
  void OnConnectResponse(const CNMConnectResponse &nmcr) override;
  // Recorded session parameters neither pause nor resume the playback.
  void OnSessionParams(const CNMSessionParams &nmsp) override { (void)nmsp; }
  // A demo connects to nobody: the code guard, and the error in the context.
  void Connect_t(CExceptionContext &ec, const SConnectTarget &ct, BOOL bJoinAsPrivate,
                 BOOL bJoinAsObserver) override;

  // Ends the playback: the interface stops and the project instance hears
  // "Message.Network.DemoPlaybackFinished" (which may delete the interface).
  void Finish(void);

private:
  // Reads the messages of the "MSGS" run due now; false when the playback
  // ended or an error is pending.
  BOOL ReadMessages_t(CExceptionContext &ec);
};

// Opens the demo for the interface: its client index becomes that of the
// demo's viewer, its replicas and module names are emptied and the
// current simulation's clock is set to the demo's start; the interface then
// connects (state 1). Errors (a missing file, one that is not a demo) are
// left in the context and the playback stays idle.
void demOpenPlayback_t(CExceptionContext &ec, CDemoPlaybackInterface &dpi, const CString &strFileName);
// Sets the current simulation's clock to the time as if a step of 1 ms had
// just ended there; the code guard without a simulation.
void demRebaseClock(const Time &tm);
// Whether a demo made by the program of the version text plays here: the
// same major and patch numbers, the same minor number or one of 68 and
// above, and no editor's mark (this program never runs as the editor).
BOOL demIsPlayableVersion(const CString &strDemoVersion, const CString &strProgramVersion);
