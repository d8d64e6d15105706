#pragma once
// The client side of the shared-folder remote console: a program that sees
// the server program's folder (a shared path) writes its messages as request
// files there and takes the server's replies from reply files, one message
// per file, under the mutex file. Both queues are polled by Update.

#include "Console/ConsoleProtocols.h"
#include "Console/RCon/RConMessage.h"
#include "Console/RCon/RConMessageQueue.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"

class CFileRConClientProtocol : public CRConClientProtocol {
public:
  BOOL fcp_bConnected = FALSE;
  IDENT fcp_idClientID;
  CString fcp_strRemoteRoot;
  CString fcp_strErrorLog;
  Time fcp_tmLastTransmit{0};
  CRConMessageQueue fcp_rcmqOutgoing;
  CRConMessageQueue fcp_rcmqIncoming;

  // Connects to the folder with this machine's name as the identifier.
  BOOL Open(const char *strAddress, void *pvOwner) override;

  // The address is the server program's folder as this machine sees it (a
  // system path; a missing final "/" is added). TRUE when connected.
  BOOL Connect(const char *strAddress, IDENT idClient);
  // Queues the message for the server; connects again first when not
  // connected.
  void Send(CRConMessage &msg);
  // The oldest message from the server; FALSE when none waits.
  BOOL Receive(CRConMessage &msg);
  // Moves at most one message each way; call it every frame.
  void Update(void);
  // The last error, "Server not available" when there is none.
  CString GetError(void) const;
  BOOL IsConnected(void) const { return fcp_bConnected; }

private:
  void TryConnect(void);
  void Disconnect(const char *strError);
};

// The identifier a client gives when none is chosen: the host name with
// every character that may not name a file turned into "_", or "FileClient".
CString rcfDefaultClientName(void);
