#pragma once
// One TCP connection to the telnet remote-console server. A standard
// terminal gets a line editor on the server (echo, prompt, login, history)
// fed byte by byte; a client that sends IAC DO 235 first switches the
// connection to framed messages: an INDEX payload size (4 bytes,
// little-endian) and the bytes of one message, type first.
//
// Both kinds obey the login: without a password configured ("*") nothing
// reaches the server; with one, a terminal types it at the "login: " prompt
// and a framed client sends it as its first RMT_CMD_EXECUTE, which is never
// run or logged. Until the login is confirmed no console output goes out.
//
// Main thread only: the protocol steps its sessions under the server lock;
// the sockets are polled without waiting, so a step never blocks.

#include "Console/RCon/RConSession.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Text/String.h"

class CBaseRConServerProtocol;
class CRConMessage;

enum ELoginState : INDEX {
  LS_REQUIRED = 0,   // the password is asked
  LS_CONFIRMED = 1,  // commands accepted
  LS_DISABLED = 2,   // no password configured: nothing is accepted
};

// Bytes of the receive buffer; a frame longer than this less its size field
// can never arrive whole.
#define RCTS_RECEIVE_BUFFER_SIZE 1024
#define RCTS_MAX_FRAME_SIZE (RCTS_RECEIVE_BUFFER_SIZE - 4)

// Telnet command bytes of one connection reported at most: a client tells
// what it is in its first few negotiations, and one that keeps sending
// commands must not flood the log.
#define RCTS_MAX_REPORTED_COMMAND_BYTES 256

// The private telnet option of this program's own client.
#define RCTS_OPTION_NONSTANDARD_CLIENT 235

class CRConTelnetSession : public CRConSession {
public:
  ELoginState rcts_lsLogin = LS_REQUIRED;
  INDEX rctc_ctRecvBuffSize = 0;       // bytes waiting in the receive buffer
  CString rctc_strLastLine;            // the prompt line as last drawn
  CStaticStackArray<UBYTE> rctc_aubData;
  BOOL rctc_bStandardTelnetSession = TRUE;  // FALSE once the client asked for frames
  mutable CString rcts_strLocalHostAddress;  // the cached address text
  UBYTE rctc_aubRecvBuffer[RCTS_RECEIVE_BUFFER_SIZE] = {};
  int rctc_iSocket = -1;               // the connection, -1 when none
  // Answers to wrong framed logins, sent in place of queued messages until
  // the login is confirmed.
  INDEX rctc_ctLoginRefusals = 0;
  // Where the last drawn prompt line left the terminal's cursor (-1 when the
  // line was not drawn last): a redraw that would change nothing is skipped.
  INDEX rctc_iLastCursor = -1;
  // Bytes of telnet commands reported so far (see RCTS_MAX_REPORTED_COMMAND_BYTES).
  INDEX rctc_ctReportedCommandBytes = 0;

  // Takes the connected socket (closed when the session is removed).
  explicit CRConTelnetSession(int iSocket = -1);
  ~CRConTelnetSession() override;
  CDataType *mdGetDataType(void) const override;

  // Reads what arrived and writes at most one message to the client.
  void Step(CBaseRConServerProtocol *prcsp) override;
  // Logs the end of the connection and closes the socket.
  void OnRemoved(void) override;
  // The identifier of the address text: every client connected through the
  // same local address shares one history and one favourites list.
  IDENT GetClientID(void) const override;

  // The login state a new connection starts in, from rcts_strAdminPassword.
  static ELoginState InitialLoginState(void);
  // The socket's own local address "a.b.c.d" (cached), "(non connected)"
  // without a socket, "(error)" when the system cannot tell.
  CString AddressText(void) const;
  // Queues for itself a text to print on the terminal.
  void QueueText(const char *strText);
  // Queues for itself a redraw of the prompt and the input line.
  void QueueUpdateUserLine(void);
  // Queues for itself bytes to send to the socket as they are.
  void QueueCommandBytes(const UBYTE *pubBytes, INDEX ctBytes);

  // Terminal dialogue: handles the bytes at the front of the receive buffer;
  // TRUE to be called again, FALSE when the buffer is empty, waits for the
  // rest of a key's sequence, or the session just switched to frames.
  BOOL ProcessInput(void);
  // What HandleOutput did with one message taken from the to-client queue.
  enum EOutputResult : INDEX {
    OR_NOTHING = 0,  // nothing reached the terminal
    OR_WRITTEN = 1,  // the terminal got bytes (or a send was tried)
    OR_REMOVED = 2,  // the session was removed from the protocol (deleted)
  };
  // Turns one message for a standard terminal into terminal output.
  EOutputResult HandleOutput(CBaseRConServerProtocol *prcsp, CRConMessage &rcm);
  // One terminal update, sent in one call: the new line over the old one
  // (blanked first when the new text's first line is shorter), the
  // terminal's cursor left at iCursor (-1: none) or, when finishing, at the
  // line's start; data bytes 255 go doubled, as telnet wants them.
  void Redraw(const CString &strNew, const CString &strOld, INDEX iCursor, BOOL bFinish);
  // The prompt line of the login state with the input shown as it may be.
  CString BuildUserLine(INDEX &iTerminalCursor) const;

private:
  // FALSE when the session was removed.
  BOOL ReadFromSocket(CBaseRConServerProtocol *prcsp);
  BOOL CutFrames(CBaseRConServerProtocol *prcsp);
  void AcceptFrame(const UBYTE *pubPayload, INDEX ctPayload);
  // 1 when the socket takes bytes now, 0 when not; -1 after a failed poll,
  // which removed (and deleted) the session.
  INDEX PollWritable(CBaseRConServerProtocol *prcsp);
  BOOL WriteToSocket(CBaseRConServerProtocol *prcsp);
  BOOL WriteFramed(CBaseRConServerProtocol *prcsp);
  // FALSE when the frame could not go whole (the session is then removed).
  BOOL SendFrame(CBaseRConServerProtocol *prcsp, CRConMessage &rcm);
  void SendBytes(const void *pvData, INDEX ctBytes);
  void DropReceived(INDEX ctBytes);
  void OnEnter(void);
  BOOL OnEscape(void);
  void OnTelnetCommand(void);
  void ConfirmLogin(void);
};

// The text a confirmed framed client gets for a wrong password, and a
// terminal too.
#define RCTS_INCORRECT_LOGIN "Incorrect login\n\n"
