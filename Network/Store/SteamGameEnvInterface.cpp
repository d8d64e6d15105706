// The store environment's start, frame step and end, and the operations
// that only ask the store about the local user or open its overlay.

#include "Network/Store/SteamGameEnvInterface.h"
#include "Network/Store/OnlineInvitation.h"
#include "Network/Store/SteamLeaderboards.h"
#include "Network/Store/SteamMatchmakingQuery.h"
#include "Network/Store/SteamPlayerTable.h"
#include "Network/Store/SteamSession.h"
#include "Network/Store/SteamSockets.h"
#include "Network/Store/SteamStatsAndAchievements.h"
#include "Network/VoiceChat/VoiceChatManager.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/System/ExitCallbacks.h"
#include "Engine/Core/Threads/FrameCallbacks.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Platform/Store/StoreIDs.h"
#include "Platform/Store/StoreService.h"
#include <cerrno>
#include <cstdlib>

BOOL genv_bLoopbackStore = FALSE;
// Read only when StartService starts a service; a later change does not move one that already
// runs.
INDEX genv_iLoopbackStorePort = STO_RENDEZVOUS_PORT;

namespace {

// The service's lines go to the engine's log as they are: outside text,
// never a template.
void EnvStoreLogHook(INDEX iLevel, const char *strLine) {
  // Any level other than error and warning is logged as information.
  const ULONG ulLevel = iLevel == STO_LOG_ERROR ? LL_ERROR : iLevel == STO_LOG_WARNING ? LL_WARNING : LL_INFO;
  conLogText(ulLevel, strLine);
}

// A 64-bit decimal number, the whole text; FALSE for anything else.
BOOL EnvParseDecimalID(const char *strText, UQUAD &uqID) {
  // strtoull itself would skip leading blanks and take a sign, turning "-1" into
  // 18446744073709551615, so the first character must be a digit.
  if (strText == nullptr || strText[0] < '0' || strText[0] > '9') return FALSE;
  // strtoull sets errno on overflow but does not clear it on success; an old value would otherwise
  // look like a failure.
  errno = 0;
  char *pchEnd = nullptr;
  const unsigned long long ull = strtoull(strText, &pchEnd, 10);
  // The end must be the end of the text: "123x" stops at the x and is refused. uqID is written
  // only after this test, so a refused text leaves it alone.
  if (errno != 0 || pchEnd == strText || *pchEnd != 0) return FALSE;
  uqID = (UQUAD)ull;
  return TRUE;
}

struct SEnvLanguage {
  const char *el_strStore;
  const char *el_strCode;
};
// Pairs of the store's language name and the engine's locale code. A language missing here gives
// "" from LanguageCode, and so no locale from GetLanguage.
constexpr SEnvLanguage EnvLanguages[] = {
  {"english", "enu"}, {"german", "deu"}, {"french", "fra"}, {"spanish", "esp"}, {"italian", "itl"},
};

}  // namespace

CSteamGameEnvInterface::CSteamGameEnvInterface() { RegisterCallbacks(); }

// The order matters: the service objects and the callbacks go while the service still runs, and
// the service stops last. After a Shutdown most of this finds null pointers and cleared flags and
// does nothing, but the pending invitation is left for this place to delete.
CSteamGameEnvInterface::~CSteamGameEnvInterface() {
  DeleteServices();
  delete sgei_poiPendingInvitation;
  sgei_poiPendingInvitation = nullptr;
  UnregisterCallbacks();
  if (sgei_bStartedService) {
    stoStopService();
    stoSetLogHook(nullptr);
    sgei_bStartedService = FALSE;
  }
}

void CSteamGameEnvInterface::RegisterCallbacks(void) {
  CStoreService *pss = stoGetService();
  if (pss == nullptr) return;
  // An index of 0 or more means registered already, so the second call, from Initialize, does not
  // register a callback twice when the constructor's call succeeded.
  if (sgei_iOverlayActivated < 0) {
    // Both callbacks capture this, so they must be unregistered before the object is gone.
    sgei_iOverlayActivated = pss->RegisterCallback(SEK_GAME_OVERLAY_ACTIVATED, [this](const SStoreEvent &se) {
      sgei_bOverlayActive = se.se_ubFlag != 0;
    });
  }
  if (sgei_iLobbyJoinRequested < 0) {
    sgei_iLobbyJoinRequested = pss->RegisterCallback(SEK_LOBBY_JOIN_REQUESTED, [this](const SStoreEvent &se) {
      SetPendingInvitation(se.se_uqID);
    });
  }
}

void CSteamGameEnvInterface::UnregisterCallbacks(void) {
  CStoreService *pss = stoGetService();
  if (pss != nullptr) {
    if (sgei_iOverlayActivated >= 0) pss->UnregisterCallback(sgei_iOverlayActivated);
    if (sgei_iLobbyJoinRequested >= 0) pss->UnregisterCallback(sgei_iLobbyJoinRequested);
  }
  // Forgotten even when no service runs any more: the old indices mean nothing to a service
  // started later, and -1 lets RegisterCallbacks register anew.
  sgei_iOverlayActivated = -1;
  sgei_iLobbyJoinRequested = -1;
}

// Each pointer is nulled after its delete, which makes a second call harmless and lets the null
// tests of the other methods see that the object is gone.
void CSteamGameEnvInterface::DeleteServices(void) {
  // The player table first: its entries stop their voice playback through
  // the voice manager's sound list.
  delete sgei_pptPlayers;
  sgei_pptPlayers = nullptr;
  delete sgei_pvcmVoice;
  sgei_pvcmVoice = nullptr;
  delete sgei_psmqSearch;
  sgei_psmqSearch = nullptr;
  delete sgei_pssSession;
  sgei_pssSession = nullptr;
  delete sgei_pslLeaderboards;
  sgei_pslLeaderboards = nullptr;
  delete sgei_pssaStats;
  sgei_pssaStats = nullptr;
  // The sockets go last: the search held them.
  if (gei_psaSockets != nullptr) {
    gei_psaSockets->Shutdown();
    delete gei_psaSockets;
    gei_psaSockets = nullptr;
  }
}

BOOL CSteamGameEnvInterface::StartService(void) {
  // A service that someone else started is used but not marked as ours, so Shutdown and the
  // destructor leave it running.
  if (stoGetService() != nullptr) return TRUE;
  const CString strFolder = filGetUserDataFolder() + "/Store";
  SStoreSettings sset;
  sset.sset_strFolder = strFolder.ConstData();
  // Tested before the cast to 16 bits, which would quietly turn 70000 into 4464. A bad port costs
  // only a warning; the settings then keep their default.
  if (genv_iLoopbackStorePort >= 1 && genv_iLoopbackStorePort <= 65535) {
    sset.sset_uwRendezvousPort = (UWORD)genv_iLoopbackStorePort;
  } else {
    conWarning("genv_iLoopbackStorePort %1 is no port: the store meets on %2.\n", genv_iLoopbackStorePort,
               (INDEX)STO_RENDEZVOUS_PORT);
  }
  std::string strError;
  // The folder has to exist before the service starts; either failure ends in the one error line
  // below.
  if (!filMakeDirectoryTree(strFolder + "/")) {
    strError = "cannot make the folder \"" + sset.sset_strFolder + "\"";
  } else if (stoStartService(sset, strError)) {
    sgei_bStartedService = TRUE;
    return TRUE;
  }
  conError("The store service cannot start: %1\n", strError.c_str());
  return FALSE;
}

BOOL CSteamGameEnvInterface::Initialize(const char *strSettings) {
  (void)strSettings;
  // Hooked before the start, so that the service's own lines about starting reach the log too.
  stoSetLogHook(EnvStoreLogHook);
  if (!StartService()) {
    stoSetLogHook(nullptr);
    sysExit(1);
  }
  // The constructor found no service to register with if it was this call that started it.
  RegisterCallbacks();

  // The service areas, in this order: the voice manager reads the options
  // that voApplyVoiceOptions hands over, and the player table starts empty.
  sgei_pssaStats = new CSteamStatsAndAchievements;
  sgei_pslLeaderboards = new CSteamLeaderboards;
  sgei_pssSession = new CSteamSession(this);
  sgei_psmqSearch = new CSteamMatchmakingQuery;
  sgei_pvcmVoice = new CVoiceChatManager(this);
  voApplyVoiceOptions(*this);
  sgei_pptPlayers = new CSteamPlayerTable;

  // The sockets of the network, which the search pings through.
  CSteamSocketsAPI *pssa = new CSteamSocketsAPI;
  gei_psaSockets = pssa;
  pssa->Startup();
  // The search borrows the sockets and does not own them, which is why DeleteServices deletes it
  // before them.
  sgei_psmqSearch->SetSocketsAPI(pssa);

  // Comes after the areas and the sockets are made, so an invitation from the command line finds
  // the environment complete.
  StartLobbyOfCommandLine();

  CGameEnv_ChangedDLCEvent ev;
  corExecuteGenericCallbacks(&ev);
  return TRUE;
}

void CSteamGameEnvInterface::StartLobbyOfCommandLine(void) {
  if (steam_strConnectToLobby.IsEmpty()) return;
  UQUAD uqLobby = 0;
  // The tests run left to right and stop at the first failure: the text must be a whole decimal
  // number, the number a valid identifier, and the identifier that of a chat, the account type a
  // lobby has. A bad value only warns, and the start goes on.
  if (!EnvParseDecimalID(steam_strConnectToLobby.ConstData(), uqLobby) || !stoIsValidID(uqLobby) ||
      stoTypeOf(uqLobby) != STO_ACCOUNT_CHAT) {
    conWarning("\"%1\" is no lobby to connect to.\n", steam_strConnectToLobby);
    return;
  }
  SetPendingInvitation(uqLobby);
}

void CSteamGameEnvInterface::Shutdown(void) {
  // The areas and callbacks are released while the service still exists. The log hook goes last,
  // so lines written while the service stops are still logged.
  DeleteServices();
  UnregisterCallbacks();
  if (sgei_bStartedService) {
    stoStopService();
    sgei_bStartedService = FALSE;
  }
  stoSetLogHook(nullptr);
}

void CSteamGameEnvInterface::Update(void) {
  // Every callback and call result of the store arrives here, before the
  // areas step.
  CStoreService *pss = stoGetService();
  // Run first, so that each area's step below already works with this frame's results. The null
  // tests let Update be called before Initialize and after Shutdown.
  if (pss != nullptr) pss->RunCallbacks();
  if (sgei_pvcmVoice != nullptr) sgei_pvcmVoice->Step();
  if (sgei_pssaStats != nullptr) sgei_pssaStats->Step();
  if (sgei_pslLeaderboards != nullptr) sgei_pslLeaderboards->Step();
  if (sgei_psmqSearch != nullptr) sgei_psmqSearch->Step();
}

void CSteamGameEnvInterface::GetUserDataFolder(CString &strFolder, BOOL &bPlatformFolder) {
  CStoreService *pss = stoGetService();
  std::string strStore;
  // An empty path counts as no answer and falls back to the default folder; the test also keeps
  // back() below from being called on an empty string.
  if (pss == nullptr || !pss->GetUserDataFolder(strStore) || strStore.empty()) {
    CGameEnvInterface::GetUserDataFolder(strFolder, bPlatformFolder);
    return;
  }
  // Takes off one trailing separator, so "/data/user/" becomes "/data/user".
  if (strStore.back() == '/' || strStore.back() == '\\') strStore.pop_back();
  strFolder = strStore.c_str();
  bPlatformFolder = TRUE;
}

BOOL CSteamGameEnvInterface::IsUserOnline(INDEX iUser) {
  (void)iUser;
  return IsSignedIn();
}

BOOL CSteamGameEnvInterface::IsSignedIn(void) {
  CStoreService *pss = stoGetService();
  return pss != nullptr && pss->IsLoggedOn();
}

BOOL CSteamGameEnvInterface::CanPlayOnline(INDEX iUser, ULONG ulFlags) {
  (void)iUser;
  (void)ulFlags;
  // Says nothing about the connection: the answer is TRUE even while the user is logged off, which
  // IsSignedIn tells.
  return TRUE;
}

void CSteamGameEnvInterface::GetUserIDText(CString &strText, INDEX iUser) {
  CStoreService *pss = stoGetService();
  if (pss == nullptr) {
    CGameEnvInterface::GetUserIDText(strText, iUser);
    return;
  }
  strText = CString::PrintF("%1", stoAccountOf(pss->GetUserID()));
}

void CSteamGameEnvInterface::GetPlatformText(CString &strText, const char *strKey) {
  // Emptied first, so a null or unknown key gives an empty text. Keys match without regard to
  // case.
  strText = CString();
  if (strKey == nullptr) return;
  if (strCompareNoCase(strKey, "PlayerCard") == 0) {
    strText = "RORUPlayerList.SteamID=SteamID";
  } else if (strCompareNoCase(strKey, "MustConnectTo") == 0) {
    strText = "RORUSteam.LogOnToSteam=Log on to Steam to access online content.";
  } else if (strCompareNoCase(strKey, "ConnectionLost") == 0) {
    strText = strTranslate("RORUSteam.ConnectionLost=Connection to Steam lost. Please log on to Steam.");
  } else if (strCompareNoCase(strKey, "AchievementsUnavailableOffline") == 0) {
    strText = strTranslate(
      "RORUSteam.AchievementsUnavailableOffline=You must be logged in to Steam to unlock or view Achievements.");
  }
}

void CSteamGameEnvInterface::ShowPlayerCard(const char *strIDText) {
  UQUAD uqUser = 0;
  // The text is checked before the service is asked for, so a bad identifier is logged even when
  // none runs. A null text is logged as an empty one.
  if (strIDText == nullptr || !stoIDFromText(strIDText, uqUser) || !stoIsValidID(uqUser)) {
    conLog("Invalid steam id \"%1\" requested!\n", strIDText != nullptr ? strIDText : "");
    return;
  }
  CStoreService *pss = stoGetService();
  if (CODEGUARD_CHECK(pss == nullptr)) return;
  pss->ActivateGameOverlayToUser("steamid", uqUser);
}

void CSteamGameEnvInterface::ShowAchievements(void) {
  CStoreService *pss = stoGetService();
  if (CODEGUARD_CHECK(pss == nullptr)) return;
  pss->ActivateGameOverlay("Achievements");
}

void CSteamGameEnvInterface::ShowFriends(void) {
  CStoreService *pss = stoGetService();
  if (CODEGUARD_CHECK(pss == nullptr)) return;
  pss->ActivateGameOverlay("Friends");
}

void CSteamGameEnvInterface::GetLanguage(CString &strCode) {
  strCode = CString();
  CStoreService *pss = stoGetService();
  if (CODEGUARD_CHECK(pss == nullptr)) return;
  const char *strLocale = LanguageCode(pss->GetCurrentGameLanguage());
  // A locale the content has no tables for would only be refused with a
  // warning at start-up: the texts' own defaults show instead.
  const CStaticStackArray<CString> &astrLocales = strGetLocaleList();
  for (INDEX i = 0; i < astrLocales.Count(); i++) {
    // An unknown language gives "" and is kept from matching any entry of the list. "german" gives
    // "deu", which is returned only if the content lists that locale; otherwise strCode stays
    // empty.
    if (strLocale[0] != 0 && strCompareNoCase(astrLocales[i], strLocale) == 0) {
      strCode = strLocale;
      return;
    }
  }
}

const char *CSteamGameEnvInterface::LanguageCode(const char *strStoreLanguage) {
  if (strStoreLanguage == nullptr) return "";
  for (const SEnvLanguage &el : EnvLanguages) {
    if (strCompareNoCase(strStoreLanguage, el.el_strStore) == 0) return el.el_strCode;
  }
  return "";
}

// The cast also gives null when there is no current environment, so one null test covers both
// cases for the caller.
CSteamGameEnvInterface *genvGetStore(void) { return dynamic_cast<CSteamGameEnvInterface *>(genvGetCurrent()); }
