/*
 * Keeps a table of creation functions by name and uses it to make, open and swap the protocol of a
 * client record. rconConnectClient goes through rconCreateClientProtocol, which looks up the name,
 * calls the function and opens the result. The record then owns the protocol and deletes it when
 * it is replaced, reset or destroyed.
 */
#include "Console/ConsoleProtocols.h"
#include "Engine/Base/Containers/StaticStackArray.h"

namespace {

struct SRConProtocolEntry {
  CString rpe_strName;
  FCreateRConClientProtocol rpe_pfCreate = nullptr;
};

// Built on the first call, so code that registers during static initialisation finds it ready.
CStaticStackArray<SRConProtocolEntry> &RConProtocolTable(void) {
  static CStaticStackArray<SRConProtocolEntry> arpe;
  return arpe;
}

INDEX FindRConProtocol(const CString &strName) {
  CStaticStackArray<SRConProtocolEntry> &arpe = RConProtocolTable();
  for (INDEX i = 0; i < arpe.Count(); i++) {
    if (arpe[i].rpe_strName == strName) return i;
  }
  return -1;
}

}  // namespace

void rconRegisterClientProtocol(const char *strName, FCreateRConClientProtocol pfCreate) {
  const CString strKey = strName != nullptr ? strName : "";
  const INDEX i = FindRConProtocol(strKey);
  // A known name keeps its place and gets the new function; clients already made are not touched.
  SRConProtocolEntry &rpe = i >= 0 ? RConProtocolTable()[i] : RConProtocolTable().Push();
  rpe.rpe_strName = strKey;
  rpe.rpe_pfCreate = pfCreate;
}

void rconUnregisterClientProtocol(const char *strName) {
  const INDEX i = FindRConProtocol(strName != nullptr ? strName : "");
  if (i >= 0) RConProtocolTable().RemoveAtKeepOrder(i);
}

CRConClientProtocol *rconCreateClientProtocol(const char *strName, void *pvOwner) {
  // "name:address": what follows the first colon is the address.
  CString strAddress = strName != nullptr ? strName : "";
  // "local:a:b" splits into "local" and the address "a:b", as only the first colon divides.
  const CString strProtocol = CString::SplitAtFirst(strAddress, ":");
  const INDEX i = FindRConProtocol(strProtocol);
  if (i < 0 || RConProtocolTable()[i].rpe_pfCreate == nullptr) return nullptr;
  CRConClientProtocol *prcp = RConProtocolTable()[i].rpe_pfCreate();
  if (prcp == nullptr) return nullptr;
  // A client that fails to open has not been handed over yet, so it is deleted here.
  if (!prcp->Open(strAddress, pvOwner)) {
    delete prcp;
    return nullptr;
  }
  return prcp;
}

void rconInitClient(SRConClient &rcc) {
  rcc.rcc_iSession = -1;
  // The record must already be constructed, since whatever this pointer holds is deleted.
  delete rcc.rcc_prcpProtocol;
  rcc.rcc_prcpProtocol = nullptr;
  rcc.rcc_arclListeners.PopAll();
  rcc.rcc_arclListeners.SetAllocationStep(16);
}

BOOL rconConnectClient(SRConClient &rcc, const char *strName, void *pvOwner) {
  // The session and the listeners stay as they are; only the protocol changes.
  delete rcc.rcc_prcpProtocol;
  rcc.rcc_prcpProtocol = rconCreateClientProtocol(strName, pvOwner);
  return rcc.rcc_prcpProtocol != nullptr;
}

void rconAddClientListener(SRConClient &rcc, FRConClientListener pfCallback, void *pvObject) {
  SRConClientListener &rcl = rcc.rcc_arclListeners.Push();
  rcl.rcl_pfCallback = pfCallback;
  rcl.rcl_pvObject = pvObject;
}
