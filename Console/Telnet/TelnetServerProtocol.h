#pragma once
// The telnet remote-console server: a TCP listener on the game port (on
// 127.0.0.1 only with rcts_bLocalMode) whose connections become telnet
// sessions, greeted with the telnet options the server takes, the welcome
// note, the build line and the prompt.

#include "Console/RCon/RConServerProtocol.h"
#include "Engine/Base/Text/String.h"

// Settings of the telnet server (saved with the configuration).
// The password: "*" disables telnet access, "" admits without one. Secret:
// its value is never logged, listed or echoed.
extern CString rcts_strAdminPassword;
extern BOOL rcts_bLocalMode;          // listen on 127.0.0.1 only
extern BOOL rcts_bDebugNegotiations;  // log the telnet commands a client sends
// (rcts_strWelcomeNote, the greeting's first line: Console/ConsoleConstants.h)

// Connections taken in one step at most: a flood of them cannot hold the
// frame.
#define RCTS_MAX_ACCEPTS_PER_STEP 16

class CTelnetRConServerProtocol : public CBaseRConServerProtocol {
public:
  int rctp_iListener = -1;  // the listening socket, -1 when closed

  CTelnetRConServerProtocol() = default;
  // Closes the listener when open.
  ~CTelnetRConServerProtocol() override;
  CDataType *mdGetDataType(void) const override;
  // Opens the listener on the game port; every failure is logged as an
  // error and leaves the protocol without one.
  void Start(void) override;
  // Accepts waiting connections, then steps the sessions.
  void Step(void) override;
  // "Telnet".
  CString GetName(void) override;

  // Makes and adds the session of an accepted socket and queues its
  // greeting.
  void AcceptConnection(int iSocket);
};

// "<product>; <platform>; <configuration>; <kind>; <major>.<minor:3>.<patch:2>:<build>;"
// of the program's version.
CString rctsBuildDescription(void);
