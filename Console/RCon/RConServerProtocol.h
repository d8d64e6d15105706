#pragma once
// One way for clients to reach the remote-console server (a telnet listener,
// a shared folder, the program itself). The base keeps the protocol's
// sessions and gives the server uniform access to them: stepping, fetching
// what they queued for the server, replying to one, broadcasting to all.
//
// The server owns no protocol: each protocol's service makes it, adds it to
// the server, and removes and deletes it when the service stops.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/DynamicContainer.h"

class CDataType;
class CRConMessage;
class CRConSession;

class CBaseRConServerProtocol {
public:
  // Owned sessions, in the order added. Sessions are removed (and deleted) by
  // StopAll before the protocol is destroyed.
  CDynamicContainer<CRConSession> rcsp_crcsSessions;

  CBaseRConServerProtocol();
  virtual ~CBaseRConServerProtocol();
  virtual CDataType *mdGetDataType(void) const;
  // Called once, at the server's first step after the protocol was added
  // (never for one added later). The base does nothing.
  virtual void Start(void);
  // Removes every session, last to first.
  virtual void StopAll(void);
  // Queues the message for the client of that session; a bad index trips the
  // code guard.
  virtual void SendTo(INDEX iSession, CRConMessage &rcm);
  // The oldest message of the first session (in order) that queued one for
  // the server, and that session's index; FALSE when none did.
  virtual BOOL FetchForServer(CRConMessage &rcm, INDEX &iSession);
  virtual BOOL HasDataForServer(void);
  // Null (and the code guard) outside 0..count-1.
  virtual CRConSession *GetSession(INDEX iSession);
  // Queues the message for every session's client, in order.
  virtual void Broadcast(CRConMessage &rcm);
  // Steps every session, last to first, so a session may remove itself.
  virtual void Step(void);
  // Appends the session and runs its OnAdded; null or one already listed
  // trips the code guard.
  virtual void AddSession(CRConSession *prcs);
  // Unlists the session, runs its OnRemoved and deletes it; null or one not
  // listed trips the code guard.
  virtual void RemoveSession(CRConSession *prcs);
  virtual CString GetName(void);

  INDEX GetSessionCount(void) const { return rcsp_crcsSessions.Count(); }

  CBaseRConServerProtocol(const CBaseRConServerProtocol &) = delete;
  CBaseRConServerProtocol &operator=(const CBaseRConServerProtocol &) = delete;
};
