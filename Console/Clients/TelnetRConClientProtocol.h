#pragma once
// The telnet client of this program: a TCP connection to a telnet
// remote-console server that asks it for framed messages (IAC DO 235) as
// soon as it connects. A frame is an INDEX payload size (4 bytes,
// little-endian) and the message's bytes, type first. Update sends one
// queued message and cuts every whole frame received into the incoming
// queue. A server that wants a password takes the first command line sent
// as the password.
//
// Open blocks the main thread for at most TCP_CONNECT_WAIT_MS while the
// connection is made.

#include "Console/Clients/RConClientProtocol.h"
#include "Console/RCon/RConMessageQueue.h"
#include "Engine/Base/Containers/StaticStackArray.h"

#define TCP_CONNECT_WAIT_MS 1000
// Bytes read from the socket at a time.
#define TCP_READ_SIZE 1024
// Bytes read in one Update at most: a server that never stops sending
// cannot hold the frame.
#define TCP_MAX_READ_PER_UPDATE (256 * 1024)
// The largest frame payload taken; a larger size is no message of a server
// and drops the connection.
#define TCP_MAX_FRAME_SIZE (1024 * 1024)

#define TCP_ADDRESS_ERROR "Invalid telnet address, required format is: \"x.x.x.x:port\"."
#define TCP_PORT_ERROR "Invalid telnet port number, required format is: \"x.x.x.x:port\"."

class CTelnetRConClientProtocol : public CBaseRConClientProtocol {
public:
  BOOL tcp_bConnected = FALSE;
  IDENT tcp_idClientID;
  CStaticStackArray<UBYTE> tcp_aubData;  // received bytes not yet cut into messages
  CString tcp_strErrorLog;
  CString tcp_strAddress;  // the host part, dotted
  ULONG tcp_ulPort = 0;
  CRConMessageQueue tcp_rcmqOutgoing;
  CRConMessageQueue tcp_rcmqIncoming;
  int tcp_iSocket = -1;

  CTelnetRConClientProtocol();
  // Disconnects when connected.
  ~CTelnetRConClientProtocol() override;
  CDataType *mdGetDataType(void) const override;
  // The address is "x.x.x.x:port" (split at its last ":"); TRUE when
  // connected. Errors go to GetError.
  BOOL Connect(const char *strAddress, const IDENT &idClient) override;
  // Queues the message; when not connected, opens the stored address again
  // first (and logs the error when that fails).
  void Send(CRConMessage &rcm) override;
  BOOL Receive(CRConMessage &rcm) override;
  // Sends one queued message and takes in what the server sent.
  void Update(void) override;
  BOOL IsConnected(void) const override;
  // The last error, "Server not available" when there is none.
  CString GetError(void) const override;

  // Connects to the host (dotted) and port and asks for frames; TRUE when
  // connected.
  BOOL Open(const char *strHost, ULONG ulPort);
  // Closes the socket; not connected, no bytes kept.
  void Disconnect(void);
  // Cuts every whole frame from the front of tcp_aubData into the incoming
  // queue; FALSE (after disconnecting) for a size no frame can have.
  BOOL CutFrames(void);

private:
  void Fail(const CString &strError);
  BOOL SendAll(const UBYTE *pub, SLONG ctBytes, int &iError);
};
