#pragma once
// The server's view of one connected remote-console client: a queue towards
// the server, a queue towards the client and the input line that lives on
// the server. Kinds of sessions belong to their protocols (telnet, shared
// folder, in-process). Every queue operation takes the console-output lock,
// since console lines are queued from whichever thread logs them.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Console/RCon/RConMessageQueue.h"
#include "Console/RCon/RConInputWrapper.h"

class CDataType;
class CRConMessage;
class CBaseRConServerProtocol;

class CRConSession {
public:
  CRConMessageQueue rcs_rcmqToServer;
  CRConMessageQueue rcs_rcmqToClient;
  CRConInputWrapper rcs_rciwInput;  // with one CRCSessionInputObserver of this session

  CRConSession();
  virtual ~CRConSession();
  CRConSession(const CRConSession &) = delete;
  CRConSession &operator=(const CRConSession &) = delete;

  virtual CDataType *mdGetDataType(void) const;
  // Once a frame, from the protocol that holds the session. Nothing here.
  virtual void Step(CBaseRConServerProtocol *prcsp);
  // The protocol added the session: binds the history and favourites the
  // server keeps for GetClientID (created when missing).
  virtual void OnAdded(void);
  // The protocol removed the session. Nothing here.
  virtual void OnRemoved(void);
  // Which client this is (names its history and favourites); empty here.
  virtual IDENT GetClientID(void) const;

  void QueueForServer(CRConMessage &rcm);
  BOOL FetchForServer(CRConMessage &rcm);
  void QueueForClient(CRConMessage &rcm);
  BOOL FetchForClient(CRConMessage &rcm);
  BOOL HasDataForClient(void);

  // Queues a custom message (RMP_CUSTOM with the name, no payload) for the
  // session's own writer.
  void QueueCustomForClient(const char *strCustomName);
};
