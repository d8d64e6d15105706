#pragma once
// The client side of the shared-folder remote console: a program that sees
// the server program's folder (a shared path) writes its messages as request
// files there and takes the server's replies from reply files, one message
// per file, under the mutex file. Both queues are polled by Update.

#include "Console/Clients/RConClientProtocol.h"
#include "Console/RCon/RConMessage.h"
#include "Console/RCon/RConMessageQueue.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"

class CFileRConClientProtocol : public CBaseRConClientProtocol {
public:
  BOOL fcp_bConnected = FALSE;
  IDENT fcp_idClientID;
  CString fcp_strRemoteRoot;
  CString fcp_strErrorLog;
  Time fcp_tmLastTransmit{0};
  CRConMessageQueue fcp_rcmqOutgoing;
  CRConMessageQueue fcp_rcmqIncoming;

  CFileRConClientProtocol() = default;
  CDataType *mdGetDataType(void) const override;
  // The address is the server program's folder as this machine sees it (a
  // system path; a missing final "/" is added). TRUE when connected.
  BOOL Connect(const char *strAddress, const IDENT &idClient) override;
  // Queues the message for the server; connects again first when not
  // connected.
  void Send(CRConMessage &rcm) override;
  // The oldest message from the server; FALSE when none waits.
  BOOL Receive(CRConMessage &rcm) override;
  // Moves at most one message each way; call it every frame.
  void Update(void) override;
  // The last error, "Server not available" when there is none.
  CString GetError(void) const override;
  BOOL IsConnected(void) const override { return fcp_bConnected; }

private:
  void TryConnect(void);
  void Disconnect(const char *strError);
};

// The identifier a client gives when none is chosen: the host name with
// every character that may not name a file turned into "_", or "FileClient".
CString rcfDefaultClientName(void);
