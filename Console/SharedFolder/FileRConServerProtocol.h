#pragma once
// The server side of the shared-folder remote console. The folder
// "Temp/RCon/File/" under the program's root holds one file per message: a
// client writes "<id>_C2S.rcon" and announces itself with "NewClient.rcon";
// the server answers in "<id>_S2C.rcon"; "ServerActive.rcon" says that the
// server runs and "MutexLocked.rcon" keeps the two programs from reading a
// file while the other writes it. An idle server looks at the folder once a
// second, a busy one every frame.

#include "Console/RCon/RConServerProtocol.h"
#include "Console/RCon/RConSession.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"

class CFileRConServerProtocol : public CBaseRConServerProtocol {
public:
  Time fsp_tmNextCheck{0};
  Time fsp_tmLastTransmit{0};

  CDataType *mdGetDataType(void) const override;
  // Empties the folder and marks the server active.
  void Start(void) override;
  // Removes the active marker and every session.
  void StopAll(void) override;
  // Takes new clients when the new-client marker is there, then steps the
  // sessions.
  void Step(void) override;
  // "FileSystem".
  CString GetName(void) override;

  // The session of that client, null when it has none.
  class CFileRConSession *FindSession(IDENT idClient);

private:
  void AcceptNewClients(void);
};

class CFileRConSession : public CRConSession {
public:
  IDENT frcs_idClientID;
  Time frcs_tmNextCheck{0};
  Time frcs_tmLastTransmit;

  CFileRConSession();
  explicit CFileRConSession(IDENT idClient);
  CDataType *mdGetDataType(void) const override;
  // Moves at most one message each way; drops a client that let messages
  // wait for 45 seconds.
  void Step(CBaseRConServerProtocol *prcsp) override;
  IDENT GetClientID(void) const override;
};
