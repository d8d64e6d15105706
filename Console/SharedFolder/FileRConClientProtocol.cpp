/*
 * Exchanges remote-console messages with a server by writing and deleting files in its folder.
 * Connecting checks the client name, the folder and the server's active marker, then leaves a
 * first request and a marker that lead the server to open a session. While connected, Send and
 * Receive touch only the queues, and Update moves messages between them and the files under the
 * mutex file. An unreadable reply or a request left untaken too long ends the connection; the next
 * Send tries to connect again.
 */
#include "Console/SharedFolder/FileRConClientProtocol.h"
#include "Console/SharedFolder/RConFileLock.h"
#include "Console/RCon/RConClientRegistry.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Streams/StreamOpen.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Platform/PlatformSockets.h"

namespace {

// Seconds the server may leave a request untaken before the client gives up.
constexpr FLOAT fcpRequestTimeout = 5.0f;

// Plain ASCII ranges, independent of the locale. Bytes above 127 fail one by one, so a two-byte
// UTF-8 letter in a host name becomes two underscores.
BOOL FcpIsNameChar(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '.' ||
         ch == '_' || ch == '-';
}

}  // namespace

CString rcfDefaultClientName(void) {
  char achHost[256];
  // A failed lookup leaves an empty name, which then goes through the same check as a real one.
  if (!pltGetHostName(achHost, sizeof(achHost))) achHost[0] = 0;
  for (char *pch = achHost; *pch != 0; pch++) {
    if (!FcpIsNameChar(*pch)) *pch = '_';
  }
  const CString strName(achHost);
  return rconIsPlainClientName(strName) ? strName : CString("FileClient");
}

CDataType *CFileRConClientProtocol::mdGetDataType(void) const { return mdTypeOf<CFileRConClientProtocol>(); }

BOOL CFileRConClientProtocol::Connect(const char *strAddress, const IDENT &idClient) {
  CString strFolder = strAddress != nullptr ? strAddress : "";
  if (!strFolder.IsEmpty() && strFolder.GetChar(strFolder.Length() - 1) != '/') strFolder += "/";
  fcp_idClientID = idClient;
  // "/srv/game" becomes "$/srv/game/", and the name helpers append the shared folder:
  // "$/srv/game/Temp/RCon/File/ServerActive.rcon". The final slash matters because they join the
  // parts without adding one.
  fcp_strRemoteRoot = "$" + strFolder;
  conInfo("Connecting to '%1' rcon server with ID '%2'.\n", strFolder, fcp_idClientID);
  TryConnect();
  return fcp_bConnected;
}

void CFileRConClientProtocol::TryConnect(void) {
  // Cleared first, so that each early return below leaves the client disconnected with its reason
  // in fcp_strErrorLog.
  fcp_bConnected = FALSE;
  // The identifier names our files in the server's folder.
  if (!rconIsPlainClientName(fcp_idClientID.GetName())) {
    fcp_strErrorLog = CString::PrintF("Invalid client identifier '%1'.", fcp_idClientID);
    return;
  }
  if (!filIsFolder(fcp_strRemoteRoot)) {
    fcp_strErrorLog = "Can't find remote server.";
    return;
  }
  if (!filFileExists(rcfActiveMarkerName(fcp_strRemoteRoot))) {
    fcp_strErrorLog = "Server isn't running.";
    return;
  }
  const CString strRequest = rcfRequestName(fcp_strRemoteRoot, fcp_idClientID.GetName());
  const CString strMarker = rcfNewClientMarkerName(fcp_strRemoteRoot);
  // Written through, a link there would land on a file of this machine.
  for (const CString &strFile : {strRequest, strMarker}) {
    // A free name will be created and a plain file overwritten; a link or a folder under either
    // name stops the connection.
    if (!rcfIsNameFree(strFile) && !rcfIsPlainFile(strFile)) {
      fcp_strErrorLog = CString::PrintF("Not a plain file: %1", strFile);
      return;
    }
  }
  CExceptionContext ec;
  {
    // An empty message announces the client's files.
    CStream strm;
    strmOpenFile_t(ec, strm, strRequest, "w");
    const UBYTE aubNone[4] = {0, 0, 0, 0};
    if (!ec.HasException()) strm.Write_t(ec, aubNone, sizeof(aubNone));
  }
  // The marker has to come second. On seeing it the server lists the request files once and then
  // deletes it, so a marker ahead of its request could be used up without a session being made.
  if (!ec.HasException()) {
    CStream strm;
    strmOpenFile_t(ec, strm, strMarker, "w");
  }
  if (ec.HasException()) {
    fcp_strErrorLog = ec.GetText();
    return;
  }
  fcp_strErrorLog = "";
  fcp_bConnected = TRUE;
  // Starts the timeout for the first request too: it counts as pending in Update until the server
  // takes it.
  fcp_tmLastTransmit = timGetRealTime();
}

void CFileRConClientProtocol::Send(CRConMessage &msg) {
  // The message is queued even when this attempt fails, and waits there until a later connection
  // lets Update write it.
  if (!fcp_bConnected) TryConnect();
  fcp_rcmqOutgoing.Push(msg);
}

BOOL CFileRConClientProtocol::Receive(CRConMessage &msg) { return fcp_rcmqIncoming.Pop(msg); }

CString CFileRConClientProtocol::GetError(void) const {
  return fcp_strErrorLog.IsEmpty() ? CString("Server not available") : fcp_strErrorLog;
}

void CFileRConClientProtocol::Disconnect(const char *strError) {
  // Queued messages and files in the folder stay as they are; only the state and the error text
  // change.
  fcp_bConnected = FALSE;
  fcp_strErrorLog = strError;
}

void CFileRConClientProtocol::Update(void) {
  if (!fcp_bConnected) return;
  const CString strRequest = rcfRequestName(fcp_strRemoteRoot, fcp_idClientID.GetName());
  const CString strReply = rcfReplyName(fcp_strRemoteRoot, fcp_idClientID.GetName());
  // The server has not taken the last request yet.
  const BOOL bPending = !rcfIsNameFree(strRequest);
  CRConFileLock fl(rcfMutexName(fcp_strRemoteRoot));

  // TryLock stands last so that the mutex file is made only when there is a message to write and
  // the previous request has been taken.
  if (!fcp_rcmqOutgoing.IsEmpty() && !bPending && fl.TryLock()) {
    CExceptionContext ec;
    CRConMessage rcm;
    rcm.OpenFile_t(ec, strRequest, "w");
    if (!ec.HasException()) {
      // Popped only once the file is open: after a failed open the message keeps its place in the
      // queue for a later Update.
      fcp_rcmqOutgoing.Pop(rcm);
      fcp_tmLastTransmit = timGetRealTime();
    }
    // Closed before the lock goes, so the server never meets a file still
    // being written.
    rcm.Close_t(ec);
    if (ec.HasException()) conError("%1\n", ec.GetText());
    fl.Unlock();
  }

  if (!rcfIsNameFree(strReply) && fl.TryLock()) {
    CExceptionContext ec;
    CRConMessage rcm;
    rcfOpenMessageFile_t(ec, rcm, strReply);
    if (!ec.HasException()) fcp_rcmqIncoming.Push(rcm);
    CExceptionContext ecClose;
    rcm.Close_t(ecClose);
    // A reply that cannot be read goes too, or every new connection would
    // meet it again.
    rcfDeleteFile_t(ecClose, strReply);
    // A read error is the one reported; an error from closing or deleting counts only when the
    // reading went well.
    if (!ec.HasException()) ec.TakeException(ecClose);
    if (ec.HasException()) {
      Disconnect(CString::PrintF("%1", ec.GetText()));
    } else {
      fcp_tmLastTransmit = timGetRealTime();
    }
    fl.Unlock();
  }

  // bPending was read before this call wrote anything, so a request written just now cannot time
  // out here. The time runs from the last request written or reply taken: with a request written
  // at second 10 and no reply since, the client gives up after second 15 if the file is still
  // there.
  if (bPending && fcp_bConnected && timToSeconds(timGetRealTime() - fcp_tmLastTransmit) > fcpRequestTimeout) {
    Disconnect("Connection timed out.");
  }
}

namespace {
constexpr SDeclRecord _adrFileRConClientProtocol[] = {
  mdStruct<CFileRConClientProtocol>("CFileRConClientProtocol").Base("CBaseRConClientProtocol"),
};
}  // namespace

MD_DECLARE_BLOCK("Core", "Console/SharedFolder/FileRConClientProtocol", _adrFileRConClientProtocol);
