#include "Console/RConCommandHandlers.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include <cstring>
#include <mutex>
#include <vector>

struct SRConServerState {
  std::recursive_mutex rss_mx;
  std::vector<std::pair<INDEX, FRConCommandHandler>> rss_aHandlers;
};
static SRConServerState *rcon_pState = nullptr;

void rconStartServerState(void) {
  if (rcon_pState == nullptr) rcon_pState = new SRConServerState;
}

void rconStopServerState(void) {
  delete rcon_pState;
  rcon_pState = nullptr;
}

void rconAddCommandHandler(FRConCommandHandler pf) {
  if (CODEGUARD_CHECK(rcon_pState == nullptr)) return;
  if (CODEGUARD_CHECK(pf == nullptr)) return;
  std::lock_guard<std::recursive_mutex> lg(rcon_pState->rss_mx);
  rcon_pState->rss_aHandlers.emplace_back(100, pf);
}

void rconRemoveCommandHandler(FRConCommandHandler pf) {
  if (CODEGUARD_CHECK(rcon_pState == nullptr)) return;
  if (CODEGUARD_CHECK(pf == nullptr)) return;
  std::lock_guard<std::recursive_mutex> lg(rcon_pState->rss_mx);
  auto &a = rcon_pState->rss_aHandlers;
  for (size_t i = 0; i < a.size(); i++) {
    if (a[i].second != pf) continue;
    a.erase(a.begin() + (ptrdiff_t)i);
    return;
  }
}

BOOL rconOfferCommandLine(const char *strLine) {
  if (rcon_pState == nullptr || strLine == nullptr) return FALSE;
  std::lock_guard<std::recursive_mutex> lg(rcon_pState->rss_mx);
  for (const auto &h : rcon_pState->rss_aHandlers) {
    if (h.second(strLine) != 0) return TRUE;
  }
  return FALSE;
}

INDEX rconGetCommandHandlerCount(void) {
  if (rcon_pState == nullptr) return 0;
  std::lock_guard<std::recursive_mutex> lg(rcon_pState->rss_mx);
  return (INDEX)rcon_pState->rss_aHandlers.size();
}

CString cvarBuildHelpText(const char *strName) {
  const CDeclaredGlobal *pdg = cvarFindGlobal(strName);
  if (pdg == nullptr || !cvarIsConsoleVariable(pdg)) return CString();
  CString strCurrent, strDefault;
  // The values come masked for a secret variable.
  cvarGetValues(CString(pdg->dg_idName), strCurrent, strDefault);
  return CString::PrintF("%1\nCurrent value: %2  Default value: %3\n", CString(pdg->dg_idName), strCurrent, strDefault);
}

INDEX cvarHelpCommandHandler(const char *strLine) {
  if (strLine == nullptr) return 0;
  CString strName;
  if (strCompareNoCase(strLine, "help") == 0) {
    const CStaticStackArray<CDeclaredGlobal *> &apdg = GetDeclaredGlobals();
    for (INDEX i = 0; i < apdg.Count(); i++) {
      if (cvarIsConsoleVariable(apdg[i])) conLog("%1\n", CString(apdg[i]->dg_idName));
    }
    return 1;
  }
  if (strHasPrefixNoCase(strLine, "help ")) {
    strName = strLine + 5;
  } else if (strLine[0] == '?') {
    strName = strLine + 1;
  } else if (strCompareSuffixNoCase(strLine, "/?") == 0 && strlen(strLine) >= 2) {
    strName = CString(strLine).Left((INDEX)strlen(strLine) - 2);
  } else {
    return 0;
  }
  strName.Trim();
  const CString strHelp = cvarBuildHelpText(strName);
  if (strHelp.IsEmpty()) conLog("Unknown console variable: %1\n", strName);
  else conLog("%1", strHelp);
  return 1;
}

void cvarStartHelpService(void) { rconAddCommandHandler(cvarHelpCommandHandler); }
void cvarStopHelpService(void) { rconRemoveCommandHandler(cvarHelpCommandHandler); }
