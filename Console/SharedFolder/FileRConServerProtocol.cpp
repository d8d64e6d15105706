#include "Console/SharedFolder/FileRConServerProtocol.h"
#include "Console/SharedFolder/RConFileLock.h"
#include "Console/RCon/RConClientRegistry.h"
#include "Console/RCon/RConMessage.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/FileSystems/FileListing.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Streams/StreamOpen.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"

namespace {

// Past this quiet time the folder is looked at once a second.
constexpr FLOAT fspBusySeconds = 10.0f;
// A client that leaves its replies untaken this long is dropped.
constexpr FLOAT fspInactivitySeconds = 45.0f;

FLOAT FspSecondsSince(const Time &tm) { return timToSeconds(timGetRealTime() - tm); }

// Now while messages flowed in the last ten seconds, else a second later.
Time FspNextCheck(const Time &tmLastTransmit) {
  const Time tmNow = timGetRealTime();
  return FspSecondsSince(tmLastTransmit) > fspBusySeconds ? timAddTime(tmNow, 1.0f) : tmNow;
}

}  // namespace

// ---- server protocol

CString CFileRConServerProtocol::GetName(void) { return "FileSystem"; }

void CFileRConServerProtocol::Start(void) {
  CStaticStackArray<CString> astrFiles;
  filListDiskFolder(astrFiles, RCF_FOLDER, "*");
  for (INDEX i = 0; i < astrFiles.Count(); i++) {
    const CString &strFile = astrFiles[i];
    if (strFile.GetChar(strFile.Length() - 1) == '/') continue;
    CExceptionContext ec;
    rcfDeleteFile_t(ec, strFile);
    if (ec.HasException()) conError("%1\n", ec.GetText());
  }
  CExceptionContext ec;
  CStream strm;
  strmOpenFile_t(ec, strm, rcfActiveMarkerName(""), "w");
  if (ec.HasException()) conError("%1\n", ec.GetText());
}

void CFileRConServerProtocol::StopAll(void) {
  CExceptionContext ec;
  rcfDeleteFile_t(ec, rcfActiveMarkerName(""));
  if (ec.HasException()) conWarning("%1\n", ec.GetText());
  CBaseRConServerProtocol::StopAll();
}

CFileRConSession *CFileRConServerProtocol::FindSession(IDENT idClient) {
  for (INDEX i = 0; i < rcsp_crcsSessions.Count(); i++) {
    CRConSession *prcs = rcsp_crcsSessions[i];
    if (prcs->mdGetDataType() != mdTypeOf<CFileRConSession>()) continue;
    CFileRConSession *pfrcs = static_cast<CFileRConSession *>(prcs);
    if (pfrcs->frcs_idClientID == idClient) return pfrcs;
  }
  return nullptr;
}

void CFileRConServerProtocol::AcceptNewClients(void) {
  CStaticStackArray<CString> astrRequests;
  filListDiskFolder(astrRequests, RCF_FOLDER, "*_C2S.rcon");
  for (INDEX i = 0; i < astrRequests.Count(); i++) {
    CString strName = astrRequests[i].GetFileBaseName();
    if (!strName.RemoveSuffix("_C2S")) continue;
    // The name comes from whoever can write to the folder: one that is not
    // a plain name would lead our files elsewhere.
    if (!rconIsPlainClientName(strName)) {
      conWarning("Ignoring rcon file '%1': not a plain client name.\n", astrRequests[i]);
      continue;
    }
    const IDENT idClient(strName);
    if (FindSession(idClient) != nullptr) {
      conWarning("Client %1 reconnected to rcon file server.\n", idClient);
      continue;
    }
    AddSession(new CFileRConSession(idClient));
    conInfo("Client '%1' connected to RCon file server.\n", idClient);
  }
  CExceptionContext ec;
  rcfDeleteFile_t(ec, rcfNewClientMarkerName(""));
  if (ec.HasException()) conError("%1\n", ec.GetText());
}

void CFileRConServerProtocol::Step(void) {
  if (timGetRealTime() < fsp_tmNextCheck) return;
  if (filFileExists(rcfNewClientMarkerName(""))) AcceptNewClients();
  CBaseRConServerProtocol::Step();
  fsp_tmNextCheck = FspNextCheck(fsp_tmLastTransmit);
}

// ---- session

CFileRConSession::CFileRConSession() : frcs_tmLastTransmit(timGetRealTime()) {}

CFileRConSession::CFileRConSession(IDENT idClient)
  : frcs_idClientID(idClient), frcs_tmLastTransmit(timGetRealTime()) {}

IDENT CFileRConSession::GetClientID(void) const { return frcs_idClientID; }

void CFileRConSession::Step(CBaseRConServerProtocol *prcsp) {
  if (timGetRealTime() < frcs_tmNextCheck) return;
  if (CODEGUARD_CHECK(prcsp == nullptr ||
                      !mdIsDerivedFrom(prcsp->mdGetDataType(), mdTypeOf<CFileRConServerProtocol>()))) {
    return;
  }
  CFileRConServerProtocol *pfsp = static_cast<CFileRConServerProtocol *>(prcsp);

  // Only a client that lets messages pile up is dropped; a quiet one stays.
  if (FspSecondsSince(frcs_tmLastTransmit) > fspInactivitySeconds && HasDataForClient()) {
    conInfo("Due to its inactivity client '%1' was disconnected from RCon file server.\n", frcs_idClientID);
    pfsp->RemoveSession(this);
    return;
  }

  const CString strRequest = rcfRequestName("", frcs_idClientID.GetName());
  const CString strReply = rcfReplyName("", frcs_idClientID.GetName());
  CRConFileLock fl(rcfMutexName(""));

  // One reply at a time: the next waits until the client took this one.
  if (HasDataForClient() && rcfIsNameFree(strReply) && fl.TryLock()) {
    CExceptionContext ec;
    CRConMessage rcm;
    rcm.OpenFile_t(ec, strReply, "w");
    if (!ec.HasException()) {
      FetchForClient(rcm);
      frcs_tmLastTransmit = pfsp->fsp_tmLastTransmit = timGetRealTime();
    }
    // Closed before the lock goes, so the client never meets a file still
    // being written.
    rcm.Close_t(ec);
    if (ec.HasException()) conError("%1\n", ec.GetText());
    fl.Unlock();
  }

  if (!rcfIsNameFree(strRequest) && fl.TryLock()) {
    CExceptionContext ec;
    CRConMessage rcm;
    rcfOpenMessageFile_t(ec, rcm, strRequest);
    if (!ec.HasException()) QueueForServer(rcm);
    CExceptionContext ecClose;
    rcm.Close_t(ecClose);
    // A request that cannot be read goes too, or it would block the client
    // for good.
    rcfDeleteFile_t(ecClose, strRequest);
    if (!ec.HasException()) ec.TakeException(ecClose);
    if (ec.HasException()) {
      conError("%1\n", ec.GetText());
    } else {
      frcs_tmLastTransmit = pfsp->fsp_tmLastTransmit = timGetRealTime();
    }
    fl.Unlock();
  }

  frcs_tmNextCheck = FspNextCheck(frcs_tmLastTransmit);
}

// ---- reflection

CDataType *CFileRConServerProtocol::mdGetDataType(void) const { return mdTypeOf<CFileRConServerProtocol>(); }
CDataType *CFileRConSession::mdGetDataType(void) const { return mdTypeOf<CFileRConSession>(); }

namespace {

constexpr SDeclRecord _adrFileRConServerProtocol[] = {
  mdStruct<CFileRConServerProtocol>("CFileRConServerProtocol").Base("CBaseRConServerProtocol"),
  mdStruct<CFileRConSession>("CFileRConSession").Base("CRConSession"),
};

}  // namespace

MD_DECLARE_BLOCK("Core", "Console/SharedFolder/FileRConServerProtocol", _adrFileRConServerProtocol);
