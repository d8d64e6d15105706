#include "Console/RCon/RConServer.h"
#include "Console/Completion/CompletionList.h"
#include "Console/Completion/RConInputChoices.h"
#include "Console/RCon/RConClientRegistry.h"
#include "Console/RCon/RConCommandHistory.h"
#include "Console/RCon/RConInputWrapper.h"
#include "Console/RCon/RConMessage.h"
#include "Console/RCon/RConServerProtocol.h"
#include "Console/RCon/RConSession.h"
#include "Console/ConsoleServices.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Sync/SyncTryLock.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Core/Threads/FrameCallbacks.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "ScriptLua/Sources/ScriptFiles.h"
#include <climits>
#include <cstring>

// The shell's modes: an expression's values are printed; the evaluation try
// fails silently, the statement run reports its errors.
#define RSV_MODE_EVALUATE (SCR_RUN_PRINTRESULTS | SCR_RUN_SILENT)
#define RSV_MODE_STATEMENT SCR_RUN_PRINTRESULTS

namespace {

CRConServer *rsv_pServer = nullptr;
constinit CSyncMutex rsv_smServerLock;
// A line logged while a line is forwarded (an error while queueing) is not
// forwarded again.
thread_local BOOL rsv_bForwarding = FALSE;

void StepServerCallback(void *) { rconStepServer(); }

// The session at the index, or null when there is none (any more).
CRConSession *SessionAt(CBaseRConServerProtocol *pprot, INDEX iSession) {
  if (iSession < 0 || iSession >= pprot->rcsp_crcsSessions.Count()) return nullptr;
  return pprot->rcsp_crcsSessions[iSession];
}

// Sets the request id for the duration of one edit, so the input observers
// report the change with the id of the edit that caused it.
class CRequestIDFrame {
public:
  CRequestIDFrame(CRConServer *prsv, INDEX iRequest) : rif_prsv(prsv), rif_iBefore(prsv->rsv_iCurrentRequestID) {
    prsv->rsv_iCurrentRequestID = iRequest;
  }
  ~CRequestIDFrame() {
    // The edit may have stopped the server.
    if (rsv_pServer == rif_prsv) rif_prsv->rsv_iCurrentRequestID = rif_iBefore;
  }
  CRequestIDFrame(const CRequestIDFrame &) = delete;
  CRequestIDFrame &operator=(const CRequestIDFrame &) = delete;
private:
  CRConServer *rif_prsv;
  INDEX rif_iBefore;
};

// Makes the main console current for a command and restores the one before.
class CMainConsoleFrame {
public:
  CMainConsoleFrame() : mcf_psiMain(conGetMainConsole()) {
    if (mcf_psiMain != nullptr) mcf_psiBefore = conSetCurrentConsole(mcf_psiMain);
  }
  ~CMainConsoleFrame() {
    if (mcf_psiMain != nullptr) conSetCurrentConsole(mcf_psiBefore);
  }
  CMainConsoleFrame(const CMainConsoleFrame &) = delete;
  CMainConsoleFrame &operator=(const CMainConsoleFrame &) = delete;
  CScriptInterface *mcf_psiMain;
  CScriptInterface *mcf_psiBefore = nullptr;
};

// Entries of a history or favourites list as choices.
void AddListChoices(const CStaticStackArray<CString> &astrEntries, const char *strKind, CRConInputChoices &rcic) {
  const IDENT idKind(strKind);
  for (INDEX i = 0; i < astrEntries.Count(); i++) {
    rcic.Add(astrEntries[i], astrEntries[i], astrEntries[i].Length(), idKind, TRUE);
  }
}

// The line as it may be shown and kept: every word that names a secret
// hides the rest of the line. FALSE when the line names none.
BOOL MaskSecrets(const char *strLine, CString &strShown) {
  for (const char *pch = strLine; *pch != 0;) {
    const UBYTE ub = (UBYTE)*pch;
    if (!((ub >= 'a' && ub <= 'z') || (ub >= 'A' && ub <= 'Z') || (ub >= '0' && ub <= '9') || ub == '_')) {
      pch++;
      continue;
    }
    const char *pchWord = pch;
    while ((*pch >= 'a' && *pch <= 'z') || (*pch >= 'A' && *pch <= 'Z') || (*pch >= '0' && *pch <= '9') || *pch == '_') {
      pch++;
    }
    CString strWord;
    strWord.Assign(pchWord, (INDEX)(pch - pchWord));
    if (cvarIsSecretName(strWord)) {
      strShown.Assign(strLine, (INDEX)(pch - strLine));
      strShown += " " CVAR_SECRET_MASK;
      return TRUE;
    }
  }
  strShown = strLine;
  return FALSE;
}

// A client's count or offset as an INDEX sum without overflow.
INDEX AddClamped(INDEX iA, INDEX iB) {
  const SQUAD sq = (SQUAD)iA + (SQUAD)iB;
  return sq < INT_MIN ? INT_MIN : sq > INT_MAX ? INT_MAX : (INDEX)sq;
}

}  // namespace

CRConServer::CRConServer() {
  rsv_arshHandlers.SetAllocationStep(16);
  rsv_prccrRegistry = new CRConClientRegistry(&rsv_smServerLock);
}

CRConServer::~CRConServer() {
  // Protocols still listed keep sessions bound to lists that go now.
  for (INDEX i = 0; i < rsv_cprotProtocols.Count(); i++) {
    CBaseRConServerProtocol *pprot = rsv_cprotProtocols[i];
    for (INDEX j = 0; j < pprot->rcsp_crcsSessions.Count(); j++) {
      pprot->rcsp_crcsSessions[j]->rcs_rciwInput.rciw_prcchHistory = nullptr;
      pprot->rcsp_crcsSessions[j]->rcs_rciwInput.rciw_prcclFavorites = nullptr;
    }
  }
  delete rsv_prccrRegistry;
  rsv_prccrRegistry = nullptr;
}

CRConServer *CRConServer::Get(void) { return rsv_pServer; }

CSyncMutex &rconGetServerLock(void) { return rsv_smServerLock; }

void CRConServer::AddProtocol(CBaseRConServerProtocol *pprot) {
  CSyncLock sl(rsv_smServerLock);
  if (CODEGUARD_CHECK(rsv_pServer != this)) return;
  if (CODEGUARD_CHECK(pprot == nullptr)) return;
  rsv_cprotProtocols.Add(pprot);
}

void CRConServer::RemoveProtocol(CBaseRConServerProtocol *pprot) {
  CSyncLock sl(rsv_smServerLock);
  if (CODEGUARD_CHECK(rsv_pServer != this)) return;
  if (CODEGUARD_CHECK(pprot == nullptr)) return;
  if (CODEGUARD_CHECK(!rsv_cprotProtocols.Contains(pprot))) return;
  pprot->StopAll();
  rsv_cprotProtocols.RemoveKeepOrder(pprot);
}

void CRConServer::AddCommandHandler(FRConCommandHandler pf) {
  CSyncLock sl(rsv_smServerLock);
  if (CODEGUARD_CHECK(pf == nullptr)) return;
  SRConCommandHandler &rsh = rsv_arshHandlers.Push();
  rsh.rch_iPriority = 100;
  rsh.rch_pfHandler = pf;
}

void CRConServer::RemoveCommandHandler(FRConCommandHandler pf) {
  CSyncLock sl(rsv_smServerLock);
  if (CODEGUARD_CHECK(pf == nullptr)) return;
  for (INDEX i = 0; i < rsv_arshHandlers.Count(); i++) {
    if (rsv_arshHandlers[i].rch_pfHandler != pf) continue;
    rsv_arshHandlers.RemoveAtKeepOrder(i);
    return;
  }
}

BOOL CRConServer::OfferCommandLine(const char *strLine) {
  if (strLine == nullptr) return FALSE;
  CSyncLock sl(rsv_smServerLock);
  // By index: a handler may add or remove handlers (or stop the server).
  for (INDEX i = 0; rsv_pServer == this && i < rsv_arshHandlers.Count(); i++) {
    if (rsv_arshHandlers[i].rch_pfHandler(strLine) != 0) return TRUE;
  }
  return FALSE;
}

void CRConServer::Step(void) {
  static const IDENT idScope("RCon server");
  {
    CSyncLock sl(rsv_smServerLock);
    CProfileScope ps(idScope);
    if (!rsv_bProtocolsStarted) {
      for (INDEX i = 0; i < rsv_cprotProtocols.Count(); i++) rsv_cprotProtocols[i]->Start();
      rsv_bProtocolsStarted = TRUE;
    }
    for (INDEX i = 0; i < rsv_cprotProtocols.Count(); i++) rsv_cprotProtocols[i]->Step();
  }
  CSyncLock sl(rsv_smServerLock);
  CProfileScope ps(idScope);
  for (INDEX iProt = 0; iProt < rsv_cprotProtocols.Count(); iProt++) {
    CBaseRConServerProtocol *pprot = rsv_cprotProtocols[iProt];
    for (;;) {
      CRConMessage rcm;
      INDEX iSession = -1;
      if (!pprot->FetchForServer(rcm, iSession)) break;
      HandleMessage(pprot, iSession, rcm);
      // A command may have stopped the server or this protocol's service.
      if (rsv_pServer != this) return;
      if (!rsv_cprotProtocols.Contains(pprot)) {
        iProt--;
        break;
      }
    }
  }
}

void CRConServer::HandleMessage(CBaseRConServerProtocol *pprot, INDEX iSession, CRConMessage &rcm) {
  CRConSession *prcs = SessionAt(pprot, iSession);
  CRConInputWrapper *prciw = prcs != nullptr ? &prcs->rcs_rciwInput : nullptr;
  const INDEX iType = rcm.ReadIndex();
  switch (iType) {
    case RMT_LOOPBACK: {
      if (prcs != nullptr) pprot->SendTo(iSession, rcm);
      break;
    }
    case RMT_CMD_EXECUTE: {
      CString strLine = rcm.ReadString();
      strLine.Trim();
      ExecuteCommand(pprot, iSession, strLine);
      break;
    }
    case RMT_CURSOROFFSET: {
      const INDEX iOffset = rcm.ReadIndex();
      const INDEX iRequest = rcm.ReadIndex();
      if (prciw == nullptr) break;
      CRequestIDFrame rif(this, iRequest);
      prciw->SetCursor(AddClamped(prciw->GetCursor(), iOffset));
      break;
    }
    case RMT_SETSTRING: {
      const CString strText = rcm.ReadString();
      const INDEX iRequest = rcm.ReadIndex();
      if (prciw == nullptr) break;
      CRequestIDFrame rif(this, iRequest);
      prciw->SetString(strText);
      break;
    }
    case RMT_SETOFFSET: {
      const INDEX iPosition = rcm.ReadIndex();
      const INDEX iRequest = rcm.ReadIndex();
      if (prciw == nullptr) break;
      CRequestIDFrame rif(this, iRequest);
      prciw->SetCursor(iPosition);
      break;
    }
    case RMT_INSERTSTRING: {
      const CString strText = rcm.ReadString();
      const INDEX iRequest = rcm.ReadIndex();
      if (prciw == nullptr) break;
      CRequestIDFrame rif(this, iRequest);
      prciw->InsertString(strText);
      break;
    }
    case RMT_DELETESTRING: {
      INDEX ctDelete = rcm.ReadIndex();
      const INDEX iRequest = rcm.ReadIndex();
      if (prciw == nullptr) break;
      // Deleting more than the line holds deletes the rest: a client's huge
      // count must not become as many steps.
      const INDEX ctLength = prciw->GetString().Length();
      if (ctDelete > ctLength) ctDelete = ctLength;
      if (ctDelete < 0) ctDelete = 0;
      CRequestIDFrame rif(this, iRequest);
      prciw->DeleteChars(ctDelete);
      break;
    }
    case RMT_AUTOCOMPLETE: {
      const INDEX iDirection = rcm.ReadIndex();
      if (prciw != nullptr) prciw->AutoComplete(iDirection);
      break;
    }
    case RMT_AUTOCOMPLETELIST: {
      if (prciw == nullptr) break;
      CRConInputChoices rcic;
      CString strWord;
      BuildChoices(prciw->GetString(), prciw->GetCursor(), rcic, strWord);
      CRConMessage rcmReply;
      rcmReply.WriteIndex(RMT_AUTOCOMPLETELIST);
      rcic.Write(rcmReply);
      rcmReply.WriteString(strWord);
      rcmReply.WriteIndex(0);
      pprot->SendTo(iSession, rcmReply);
      break;
    }
    case RMT_GETCMDHELP: {
      const INDEX iTag = rcm.ReadIndex();
      CString strWord = rcm.ReadString();
      strWord.Trim();
      if (prcs == nullptr) break;
      const CString strHelp = CommandHelp(strWord);
      if (strHelp.IsEmpty()) break;
      CRConMessage rcmReply;
      rcmReply.WriteIndex(RMT_GETCMDHELP);
      rcmReply.WriteIndex(iTag);
      rcmReply.WriteString(strHelp);
      pprot->SendTo(iSession, rcmReply);
      break;
    }
    case RMT_HISTORYLIST: {
      const INDEX iTag = rcm.ReadIndex();
      if (prciw == nullptr) break;
      const IDENT idClient = prcs->GetClientID();
      if (idClient.IsEmpty()) break;
      CRConCommandHistory *prcch = rsv_prccrRegistry->GetHistory(idClient, FALSE);
      if (prcch == nullptr) break;
      CString strPrefix = prciw->GetString().Left(prciw->GetCursor());
      strPrefix.TrimLeft();
      CStaticStackArray<CString> astrEntries;
      prcch->rcch_rcclList.CollectPrefixed(strPrefix, astrEntries);
      CRConInputChoices rcic;
      AddListChoices(astrEntries, RCCI_KIND_HISTORY, rcic);
      CRConMessage rcmReply;
      rcmReply.WriteIndex(RMT_HISTORYLIST);
      rcic.Write(rcmReply);
      rcmReply.WriteString("");
      rcmReply.WriteIndex(iTag);
      pprot->SendTo(iSession, rcmReply);
      break;
    }
    case RMT_FAVORITELIST: {
      if (prcs == nullptr) break;
      const IDENT idClient = prcs->GetClientID();
      if (idClient.IsEmpty()) break;
      CRConCommandList *prccl = rsv_prccrRegistry->GetFavorites(idClient, FALSE);
      if (prccl == nullptr) break;
      CRConInputChoices rcic;
      AddListChoices(prccl->rccl_astrCommands, RCCI_KIND_FAVORITE, rcic);
      CRConMessage rcmReply;
      rcmReply.WriteIndex(RMT_FAVORITELIST);
      rcic.Write(rcmReply);
      rcmReply.WriteString("");
      rcmReply.WriteIndex(0);
      pprot->SendTo(iSession, rcmReply);
      break;
    }
    case RMT_ADDFAVORITE: {
      // A client without favourites (no identifier) asks for nothing we keep.
      if (prciw != nullptr && prciw->rciw_prcclFavorites != nullptr) prciw->AddFavorite();
      break;
    }
    case RMT_REMOVEFAVORITE: {
      if (prciw != nullptr && prciw->rciw_prcclFavorites != nullptr) prciw->RemoveFavorite();
      break;
    }
    default: break;
  }
}

void CRConServer::ExecuteCommand(CBaseRConServerProtocol *pprot, INDEX iSession, const CString &strLine) {
  CRConSession *prcs = SessionAt(pprot, iSession);
  // A password set from a client's console is neither echoed nor kept.
  CString strShown;
  const BOOL bSecret = MaskSecrets(strLine, strShown);
  conInfo("> %1\n", strShown);
  if (!OfferCommandLine(strLine)) {
    CMainConsoleFrame mcf;
    if (mcf.mcf_psiMain != nullptr) {
      const CString strExpression = CString::PrintF("return %1;", strLine);
      if (!mcf.mcf_psiMain->RunChunk(strExpression, RSV_MODE_EVALUATE)) {
        mcf.mcf_psiMain->RunChunk(strLine, RSV_MODE_STATEMENT);
      }
    }
  }
  // The command may have stopped the server, the protocol or the session.
  if (rsv_pServer != this || prcs == nullptr || !rsv_cprotProtocols.Contains(pprot)) return;
  if (SessionAt(pprot, iSession) != prcs) return;
  if (!bSecret && prcs->rcs_rciwInput.rciw_prcchHistory != nullptr) prcs->rcs_rciwInput.AddToHistory(strLine);
  CRConMessage rcmReply;
  rcmReply.WriteIndex(RMT_CMD_EXECUTED);
  pprot->SendTo(iSession, rcmReply);
}

INDEX CRConServer::ExecHandler(const char *strLine) {
  if (strLine == nullptr) return 0;
  // The whole line is "exec" and one file name; anything more is the shell's.
  CString strFile;
  const INDEX ctRead = strScanF(strLine, "exec %1", &strFile);
  if (ctRead < 0 || ctRead != (INDEX)strlen(strLine) || strFile.IsEmpty()) return 0;
  CMainConsoleFrame mcf;
  // Before the console starts nothing runs; the shell has none either.
  if (mcf.mcf_psiMain == nullptr) return 0;
  // A file the user's script rules refuse is reported by them; the line
  // was still the exec command.
  scrExecuteUserScript(strFile.ConstData());
  return 1;
}

void CRConServer::ForwardConsoleOutput(void *, ULONG ulLevel, const char *pchLine, INDEX ctLength) {
  // Never wait: the main thread may hold the server lock while it waits for
  // this thread's log lock.
  if (!syncTryLock(rsv_smServerLock)) return;
  CRConServer *prsv = rsv_pServer;
  BOOL bAnyClient = FALSE;
  if (!CODEGUARD_CHECK(prsv == nullptr)) {
    for (INDEX i = 0; i < prsv->rsv_cprotProtocols.Count() && !bAnyClient; i++) {
      bAnyClient = prsv->rsv_cprotProtocols[i]->rcsp_crcsSessions.Count() > 0;
    }
  }
  // Without a client (the usual game) a line costs no message.
  if (bAnyClient && !rsv_bForwarding) {
    rsv_bForwarding = TRUE;
    // The text goes in as the string field it is (a count and the bytes),
    // straight from the log.
    CRConMessage &rcm = prsv->rsv_rcmForward;
    rcm.Reset();
    rcm.WriteIndex(RMT_CONOUTPUT);
    rcm.WriteIndex((INDEX)ulLevel);
    rcm.WriteBytes(pchLine, ctLength);
    for (INDEX i = 0; i < prsv->rsv_cprotProtocols.Count(); i++) prsv->rsv_cprotProtocols[i]->Broadcast(rcm);
    rsv_bForwarding = FALSE;
  }
  rsv_smServerLock.Unlock();
}

void rconStartServer(void) {
  CSyncLock sl(rsv_smServerLock);
  if (rsv_pServer != nullptr) return;
  rsv_pServer = new CRConServer;
  conAddLogListener(&CRConServer::ForwardConsoleOutput, nullptr);
  sysPostToMainThread(StepServerCallback, nullptr, nullptr);
  rsv_pServer->AddCommandHandler(&CRConServer::ExecHandler);
}

void rconStopServer(void) {
  CSyncLock sl(rsv_smServerLock);
  CRConServer *prsv = rsv_pServer;
  if (prsv == nullptr) return;
  prsv->RemoveCommandHandler(&CRConServer::ExecHandler);
  sysRemovePerFrameCallback(StepServerCallback, nullptr);
  conRemoveLogListener(&CRConServer::ForwardConsoleOutput, nullptr);
  prsv->rsv_prccrRegistry->SaveAll();
  rsv_pServer = nullptr;
  delete prsv;
}

void rconStepServer(void) {
  CRConServer *prsv = CRConServer::Get();
  if (CODEGUARD_CHECK(prsv == nullptr)) return;
  prsv->Step();
}

CRConClientRegistry *rconGetClientRegistry(void) {
  CSyncLock sl(rsv_smServerLock);
  return rsv_pServer != nullptr ? rsv_pServer->rsv_prccrRegistry : nullptr;
}

INDEX rconCurrentRequestID(void) {
  CSyncLock sl(rsv_smServerLock);
  if (CODEGUARD_CHECK(rsv_pServer == nullptr)) return -1;
  return rsv_pServer->rsv_iCurrentRequestID;
}

void rconDumpConnections(void) {
  CSyncLock sl(rsv_smServerLock);
  CRConServer *prsv = rsv_pServer;
  if (prsv == nullptr) {
    conInfo("No active server.\n");
    return;
  }
  const CDynamicContainer<CBaseRConServerProtocol> &cprot = prsv->rsv_cprotProtocols;
  conInfo("Rcon server support %1 communication protocol(s):\n", cprot.Count());
  for (INDEX i = 0; i < cprot.Count(); i++) {
    CBaseRConServerProtocol *pprot = cprot[i];
    const INDEX ctSessions = pprot->rcsp_crcsSessions.Count();
    if (ctSessions > 0) conInfo("%1. <%2> - %3 connections:\n", i, pprot->GetName(), ctSessions);
    else conInfo("%1. <%2> - no connections.\n", i, pprot->GetName());
    for (INDEX j = 0; j < ctSessions; j++) {
      const IDENT idClient = pprot->rcsp_crcsSessions[j]->GetClientID();
      if (!idClient.IsEmpty()) conInfo(" - %1\n", idClient.GetName());
      else conInfo(" - connection %1\n", j + 1);
    }
  }
}

// The landed handler-list functions, on the running server.
void rconAddCommandHandler(FRConCommandHandler pf) {
  CRConServer *prsv = CRConServer::Get();
  if (CODEGUARD_CHECK(prsv == nullptr)) return;
  prsv->AddCommandHandler(pf);
}

void rconRemoveCommandHandler(FRConCommandHandler pf) {
  CRConServer *prsv = CRConServer::Get();
  if (CODEGUARD_CHECK(prsv == nullptr)) return;
  prsv->RemoveCommandHandler(pf);
}

BOOL rconOfferCommandLine(const char *strLine) {
  CRConServer *prsv = CRConServer::Get();
  return prsv != nullptr ? prsv->OfferCommandLine(strLine) : FALSE;
}

INDEX rconGetCommandHandlerCount(void) {
  CSyncLock sl(rsv_smServerLock);
  return rsv_pServer != nullptr ? rsv_pServer->rsv_arshHandlers.Count() : 0;
}

namespace {
constexpr SDeclRecord _adrRConServer[] = {
  // The console's own: no world flag, so level content never calls it.
  MD_FUNCTION(0, rconDumpConnections, "void"),
};
}  // namespace

MD_DECLARE_BLOCK("Core", "Console/RCon/RConServer", _adrRConServer);
