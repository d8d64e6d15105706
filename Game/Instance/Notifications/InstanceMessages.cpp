// The network and simulation messages the running game is sent, turned into
// notifications for the player, and the host's off-line warning.

#include "Game/Instance/Notifications/Notificator.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Screens/Start/StartScreen.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MetaPointerValue.h"
#include "Engine/Base/Text/WString.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Interfaces/NetworkInterface.h"
#include <strings.h>

// A reason a host sends is shown, never longer than this (in characters).
#define PRJ_MAX_DISCONNECT_REASON 256

namespace {

// Screens are closed from the top until the start screen is active or none is left. The active
// screen is fetched anew each round, so the loop relies on Close(0) taking it off the stack at
// once.
void BackToStartScreen(CProjectInstance *, const IDENT &) {
  while (menGetActiveScreen() != nullptr && menGetScreenClassName(menGetActiveScreen()) != "CStartScreenMenu") {
    menGetActiveScreen()->Close(0);
  }
  // The start screen asks for a press again rather than showing where it was.
  if (CStartScreenMenu *pssm = dynamic_cast<CStartScreenMenu *>(menGetActiveScreen())) pssm->ResetPrompt();
}

void BackToMainMenu(CProjectInstance *ppi, const IDENT &) {
  if (CODEGUARD_CHECK(ppi == nullptr)) return;
  ppi->StopGame();
  menCloseAllScreens();
  // Opening a menu gives an instance without a simulation a new one.
  ppi->OpenMenu("", 0.5f, nullptr);
}

// Failures that end a local game show the start screen again; others end
// in the main menu.
FNotificationAction BackByGameKind(const CProjectInstance &pi) {
  // An instance without a network counts as local. The choice is made when the message arrives and
  // travels with the notification, even if the network changes before the player accepts it.
  const BOOL bLocal = pi.pi_pniNetwork == nullptr || pi.pi_pniNetwork->IsLocal();
  return bLocal ? BackToStartScreen : BackToMainMenu;
}

// The saved game among the message's values, or null.
CSavedGame *FindSavedGameArgument(const CVariantList &vl) {
  // The first match wins, and values without an object or a type are skipped. The derivation test
  // is what makes the cast valid.
  for (INDEX i = 0; i < vl.vl_avnt.Count(); i++) {
    const CMetaPointer mp = vl.vl_avnt[i].GetMetaPointer();
    if (mp.mp_pvObject == nullptr || mp.mp_pdtDataType == nullptr) continue;
    if (mdIsDerivedFrom(mp.mp_pdtDataType, mdTypeOf<CSavedGame>())) return (CSavedGame *)mp.mp_pvObject;
  }
  return nullptr;
}

// No saved game among the values means that a plain level failed to load. With one, its file
// decides: still there, the save itself failed to load; not found, or no manager to ask, gives the
// content text.
CString WorldLoadFailedText(const CVariantList &vl) {
  CSavedGame *psg = FindSavedGameArgument(vl);
  if (psg == nullptr) return strTranslate("RORUSimulation.WorldFailedToLoad=Unable to load level.");
  CGameDataManager *pgdm = gdmGetManager();
  const BOOL bFileThere = pgdm != nullptr && filFileExists(pgdm->GetSavedGameFileName(psg));
  return bFileThere ? strTranslate("RORUSimulation.SaveGameFailedToLoad=Unable to load saved game.")
                    : strTranslate("RORUSimulation.SaveGameContentUnavailable=Content required to load this save "
                                   "game is currently not available.");
}

// An empty argument list and an empty reason both end in the plain text, so the player is not
// shown a "Reason:" with nothing after it.
CString DisconnectedText(const CVariantList &vl) {
  const CString strReason =
    vl.vl_avnt.Count() > 0 ? strLeftUTF8Chars(vl.vl_avnt[0].GetString(), PRJ_MAX_DISCONNECT_REASON) : CString();
  if (strReason.IsEmpty()) {
    return strTranslate("RORUMultiplayer.DisconnectedByHost=You were disconnected by the game host.");
  }
  // The reason is the host's text: only ever an argument, never a template.
  return CString::PrintF(
    strTranslate("RORUMultiplayer.DisconnectedWithReason=You were disconnected by the game host. Reason: %1"),
    strReason);
}

BOOL IsMessage(const char *strMessage, const char *strKnown) { return strcasecmp(strMessage, strKnown) == 0; }

}  // namespace

// Most branches fill in one notification for the single Notify at the end, which refuses a name
// that is already queued: while the host's disconnect waits, a second such message adds nothing.
// The notificator shows the highest priority first and calls the action when the player accepts,
// or earlier when the game runs with no menu state.
void CProjectInstance::OnMessage(const char *strMessage, const CVariantList &vlArguments) {
  if (pi_iStopMode != PSM_NONE) return;
  // Null becomes an empty name, which matches no branch and ends as the unknown-message
  // notification.
  strMessage = strMessage != nullptr ? strMessage : "";
  CNotification nt;
  if (IsMessage(strMessage, "Message.Network.CableDisconnected")) {
    nt.nt_idName = IDENT("Notification.CableDisconnected");
    nt.nt_strMessage = strTranslate("RORUMultiplayer.CableDisconnected=The system link cable might be disconnected. "
                                    "Select OK to return to main menu.");
    nt.nt_iPriority = 150;
    nt.nt_pfAction = BackByGameKind(*this);
  } else if (IsMessage(strMessage, "Message.Network.DisconnectedByServer")) {
    nt.nt_idName = IDENT("Notification.DisconnectedByHost");
    nt.nt_strMessage = DisconnectedText(vlArguments);
    nt.nt_pfAction = BackToMainMenu;
    if (pi_ccChat.IsOpen()) pi_ccChat.Reset();
  } else if (IsMessage(strMessage, "Message.Network.WorldNA")) {
    // The failed world load below uses the same name, so whichever of the two is queued first
    // keeps its text.
    nt.nt_idName = IDENT("Notification.WorldLoadFailed");
    nt.nt_strMessage = strTranslate(
      "RORUMultiplayer.ContentUnavailable=Content required to join this game is currently not available.");
    nt.nt_pfAction = BackToMainMenu;
  } else if (IsMessage(strMessage, "Message.Network.DuplicateLogon")) {
    nt.nt_idName = IDENT("Notification.DuplicateLogon");
    nt.nt_strMessage = strTranslate("RORUOnlineLogin.DuplicateLogon=You were signed out of Xbox Live because another "
                                    "person signed in using your account.");
    nt.nt_pfAction = BackByGameKind(*this);
  } else if (IsMessage(strMessage, "Message.Network.ConnectionLost")) {
    // Only a client loses its host; servers and local games hear no more.
    if (pi_pniNetwork == nullptr || !pi_pniNetwork->IsClient()) return;
    nt.nt_idName = IDENT("Notification.ConnectionLost");
    // Notify refuses an empty message, so without the fallback below an environment that gives no
    // text would leave this notification out of the queue.
    genvGetCurrent()->GetPlatformText(nt.nt_strMessage, "ConnectionLost");
    // An environment without its own text still tells the player.
    if (nt.nt_strMessage.IsEmpty()) {
      nt.nt_strMessage = strTranslate("RORUMultiplayer.ConnectionLost=The connection to the game host was lost.");
    }
    nt.nt_pfAction = BackToMainMenu;
  } else if (IsMessage(strMessage, "Message.Simulation.WrongWorldVersion")) {
    nt.nt_idName = IDENT("Notification.WrongWorldVersion");
    nt.nt_strMessage = strTranslate(
      "RORUSimulation.WrongWorldVersion=World needs to be reinitialized before running simulation on it.");
  } else if (IsMessage(strMessage, "Message.Simulation.WorldLoadFailed")) {
    nt.nt_idName = IDENT("Notification.WorldLoadFailed");
    nt.nt_strMessage = WorldLoadFailedText(vlArguments);
    nt.nt_pfAction = BackToMainMenu;
  } else if (IsMessage(strMessage, "Message.Network.DemoPlaybackFinished")) {
    // The end of a demo queues no notification: the game is stopped and the start screen opened
    // straight away.
    StopGame();
    OpenMenu("CStartScreenMenu", 0.5f, nullptr);
    return;
  } else {
    nt.nt_idName = IDENT("Notification.InvalidMessage");
    nt.nt_strMessage = "Unknown message type.";
    // Above the cable's 150, so this one is shown first when both are queued.
    nt.nt_iPriority = 1000;
  }
  pi_pntNotificator->Notify(nt);
}

// Warns once for each time the server is found signed out and alone. With a peer connected the
// flag stays FALSE, so the warning comes on a call after the last peer has left. Signing in again
// clears the flag, and the next sign-out can warn anew.
void CProjectInstance::CheckServerOffline(void) {
  CGameEnvInterface *pgei = genvGetCurrent();
  if (!pgei->UsesPlatformSessions() || pi_pniNetwork == nullptr || !pi_pniNetwork->IsServer()) return;
  if (pgei->IsSignedIn()) {
    pi_bServerOfflineNotified = FALSE;
    return;
  }
  if (pi_bServerOfflineNotified || pi_pniNetwork->HasPeers()) return;
  pi_bServerOfflineNotified = TRUE;
  CNotification nt;
  nt.nt_idName = IDENT("Notification.ServerOffline");
  nt.nt_strMessage =
    strTranslate("RORUMultiplayer.ServerOffline=You are now off-line and there are no other players in the session. "
                 "You will have to restart the session before others can join.");
  // The lowest priority Notify accepts, so anything queued with a higher one is shown before it.
  nt.nt_iPriority = 0;
  pi_pntNotificator->Notify(nt);
}
