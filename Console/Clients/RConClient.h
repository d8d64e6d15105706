#pragma once
// The remote input client: what a console front end drives a remote-console
// session with. It owns one client protocol, sends the edit and command
// requests, pumps the protocol once per frame and hands every message of
// the server to its callbacks, in the order the server sent them.
//
//   CRConClient rcc;
//   rcc.AddCallback(OnServerMessage, this);
//   rcc.Connect("local", IDENT("GameConsole"));
//   rcc.SendSetString("say hello");
//   rcc.SendExecute("say hello");
//   rcc.Update();  // once a frame: OnServerMessage(this, RMT_..., rcm)
//
// Main thread only. Every request does nothing while there is no protocol.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/DynamicContainer.h"

class CBaseRConClientProtocol;
class CRConMessage;

// A server message for a callback: its type read, the message positioned
// after the type.
typedef void (*FRConClientCallback)(void *pvUserData, INDEX iMessageType, CRConMessage &rcm);

struct SRConClientCallback {
  FRConClientCallback rccb_pfCallback = nullptr;
  void *rccb_pvUserData = nullptr;
};

class CRConClient {
public:
  // -1 at construction and after every request that carries it.
  INDEX rcc_iRequestID = -1;
  CBaseRConClientProtocol *rcc_prcpProtocol = nullptr;  // owned; null until connected
  CDynamicContainer<SRConClientCallback> rcc_crccbCallbacks;  // entries owned

  CRConClient() = default;
  // Deletes the protocol and the callback entries.
  ~CRConClient();
  CRConClient(const CRConClient &) = delete;
  CRConClient &operator=(const CRConClient &) = delete;

  // The protocol becomes rconConnectClient's (possibly null); the one before
  // is deleted.
  void Connect(const char *strConnect, const IDENT &idClient);
  // Deletes the protocol.
  void Disconnect(void);
  CBaseRConClientProtocol *GetProtocol(void) const { return rcc_prcpProtocol; }

  void AddCallback(FRConClientCallback pfCallback, void *pvUserData);
  // Removes the entry with both equal (the last entry takes its place);
  // nothing when there is none.
  void RemoveCallback(FRConClientCallback pfCallback, void *pvUserData);

  // Inside the profiler scope "RCon client": the protocol's Update, then
  // every received message to every callback in order.
  void Update(void);

  // RMT_CMD_EXECUTE: the line.
  void SendExecute(const char *strLine);
  // RMT_CURSOROFFSET: the offset, the request id.
  void SendCursorOffset(INDEX iOffset);
  // RMT_SETSTRING: the text, the request id.
  void SendSetString(const char *strText);
  // RMT_SETOFFSET: the position, the request id.
  void SendSetOffset(INDEX iPosition);
  // RMT_INSERTSTRING: the text, the request id.
  void SendInsertString(const char *strText);
  // RMT_DELETESTRING: the count, the request id.
  void SendDeleteString(INDEX ctChars);
  // RMT_AUTOCOMPLETELIST: nothing.
  void SendAutoCompleteList(void);
  // RMT_HISTORYLIST: the tag.
  void SendHistoryList(INDEX iTag);

private:
  void SendMessage(CRConMessage &rcm);
};
