// The messages the running game is sent, as the notifications they queue
// and the actions these run, and the host's off-line warning.
#include "Game/Menus/Screens/Start/StartScreen.h"
#include "Game/Tests/Instance/Notifications/NotificationFixture.h"
#include "Game/Profile/PlayerProfile.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Engine/Input/Bindings/SystemCommands.h"

using namespace pit;

namespace {

// Sends messages to the instance and follows them to their end. OnMessage queues a notification,
// Step opens it as a message box, and answering that box runs the action, which may stop the game,
// close menus and append a menu state. Queued gives each waiting notification as its name, text
// and a number, and QueuedStates gives the appended states, where an empty class name stands for
// the main menu. SetNetwork makes the instance a client with its first argument and a server with
// its second.
class InstanceMessages : public NotificationFixture {};

// Makes the argument list of a message with one string, here the host's reason for a
// disconnection.
CVariantList Arguments(const char *strFirst) {
  CVariantList vl;
  vl.vl_avnt.Push() = CVariant::FromString(strFirst);
  return vl;
}

TEST_F(InstanceMessages, EachKnownMessageQueuesItsNotification) {
  // Messages are matched without regard to case, as the lower-case row shows. Two different
  // messages share the name Notification.WorldLoadFailed and differ only in text, and an unknown
  // message is still told, as Notification.InvalidMessage.
  const struct {
    const char *strMessage;
    const char *strQueued;
  } aCases[] = {
    {"Message.Network.CableDisconnected",
     "Notification.CableDisconnected|The system link cable might be disconnected. Select OK to return to main "
     "menu.|150"},
    {"Message.Network.WorldNA",
     "Notification.WorldLoadFailed|Content required to join this game is currently not available.|100"},
    {"Message.Network.DuplicateLogon",
     "Notification.DuplicateLogon|You were signed out of Xbox Live because another person signed in using your "
     "account.|100"},
    {"Message.Simulation.WrongWorldVersion",
     "Notification.WrongWorldVersion|World needs to be reinitialized before running simulation on it.|100"},
    {"message.simulation.worldloadfailed", "Notification.WorldLoadFailed|Unable to load level.|100"},
    {"Message.Network.DisconnectedByServer",
     "Notification.DisconnectedByHost|You were disconnected by the game host.|100"},
    {"Message.Network.Unheard", "Notification.InvalidMessage|Unknown message type.|1000"},
  };
  for (const auto &c : aCases) {
    if_ppi->OnMessage(c.strMessage, CVariantList());
    EXPECT_EQ(Queued(), std::vector<std::string>{c.strQueued}) << c.strMessage;
    // Emptied so that the next row is compared with its own notification alone.
    Ntf().ntf_antQueue.Clear();
  }
}

TEST_F(InstanceMessages, AHostsReasonIsCutAndInsertedButNeverFormatted) {
  // The "%1", "%2" and the tag must come out as they went in, which shows that the reason is not
  // used as a format.
  std::string strReason = "%1 %2 <b>";
  // With the nine characters before it the reason has 309 characters in 609 bytes. The limit
  // counts characters: 9 + 247 = 256 are kept, which is 503 bytes, and no accented letter is
  // split.
  for (INDEX i = 0; i < 300; i++) strReason += "\xc3\xa9";  // é, two bytes each
  // An open chat with text in it shows that the disconnection also closes the chat and throws away
  // the unsent line.
  if_ppi->pi_ccChat.Show();
  if_ppi->pi_ccChat.cc_igcConsole.igc_ilInput.SetString("half typed");
  if_ppi->OnMessage("Message.Network.DisconnectedByServer", Arguments(strReason.c_str()));
  // 256 characters: the nine of the head and 247 accented ones.
  std::string strCut = "%1 %2 <b>";
  for (INDEX i = 0; i < 247; i++) strCut += "\xc3\xa9";
  const CNotification *pnt = Ntf().Find("Notification.DisconnectedByHost");
  ASSERT_NE(pnt, nullptr);
  EXPECT_EQ(std::string(pnt->nt_strMessage.ConstData()),
            "You were disconnected by the game host. Reason: " + strCut);
  EXPECT_FALSE(if_ppi->pi_ccChat.IsOpen());
  EXPECT_STREQ(if_ppi->pi_ccChat.cc_igcConsole.igc_ilInput.GetString(), "");
  // An empty reason is no reason.
  Ntf().ntf_antQueue.Clear();
  if_ppi->OnMessage("Message.Network.DisconnectedByServer", Arguments(""));
  EXPECT_EQ(Queued(),
            std::vector<std::string>{"Notification.DisconnectedByHost|You were disconnected by the game host.|100"});
}

TEST_F(InstanceMessages, ALostConnectionIsToldOnlyOnAClient) {
  // There is no network yet here. The next two are neither client nor server and a server only;
  // all three must stay silent.
  if_ppi->OnMessage("Message.Network.ConnectionLost", CVariantList());
  SetNetwork(FALSE, FALSE);
  if_ppi->OnMessage("Message.Network.ConnectionLost", CVariantList());
  SetNetwork(FALSE, TRUE);
  if_ppi->OnMessage("Message.Network.ConnectionLost", CVariantList());
  EXPECT_TRUE(Queued().empty());
  SetNetwork(TRUE, FALSE);
  if_ppi->OnMessage("Message.Network.ConnectionLost", CVariantList());
  // The environment has no text of its own here.
  EXPECT_EQ(Queued(),
            std::vector<std::string>{"Notification.ConnectionLost|The connection to the game host was lost.|100"});
}

TEST_F(InstanceMessages, MessagesDuringAStopAreDropped) {
  // Every stop mode drops messages, also the unknown one, which would otherwise queue
  // Notification.InvalidMessage.
  for (INDEX iMode : {PSM_ATTIME, PSM_NOMENUS, PSM_STOPPING}) {
    if_ppi->pi_iStopMode = iMode;
    if_ppi->OnMessage("Message.Simulation.WorldLoadFailed", CVariantList());
    if_ppi->OnMessage("Anything", CVariantList());
  }
  if_ppi->pi_iStopMode = PSM_NONE;
  EXPECT_TRUE(Queued().empty());
}

TEST_F(InstanceMessages, ASavedGameThatFailsWithoutItsFileNeedsContent) {
  CSavedGame *psg = new (mdTypeOf<CSavedGame>()) CSavedGame;
  psg->sg_strIdentifier = "NoSuchSave";
  // The arguments carry the saved game along with the world's path. This changes the text from
  // "Unable to load level." to the one about content for the saved game.
  if_ppi->OnMessage("Message.Simulation.WorldLoadFailed",
                    prjWorldLoadFailureArguments(psg, "Content/BrovikVimo/Levels/Sample/Sample.wld"));
  EXPECT_EQ(Queued(), std::vector<std::string>{"Notification.WorldLoadFailed|Content required to load this save game "
                                               "is currently not available.|100"});
  delete psg;
}

TEST_F(InstanceMessages, AcceptingAFailureStopsTheGameAndAppendsTheMainMenu) {
  // A client's game whose host lacks content.
  SetNetwork(TRUE, FALSE);
  if_ppi->pi_psimSimulation = prjCreateSimulation();
  menPushScreen("CTestScreen", nullptr);
  if_ppi->OnMessage("Message.Network.WorldNA", CVariantList());
  // Takes the queued notification and opens it as a message box; until then it only waits.
  Ntf().Step();
  EXPECT_EQ(TopBoxTitle(), "Notification.WorldLoadFailed");
  // Back accepts the box, and this runs the notification's action at once.
  menGetActiveScreen()->DispatchEvent(MC_BACK, 0);
  EXPECT_EQ(menGetScreenStack().Count(), 0);
  EXPECT_EQ(QueuedStates(), std::vector<std::string>{"menu  0.500000"});
  // The game stopped (its network went with it) and the menus have a
  // simulation, current.
  EXPECT_EQ(if_ppi->pi_pniNetwork, nullptr);
  // Stopping the game does not leave the menus without a simulation: one exists afterwards and is
  // the current one.
  EXPECT_NE(if_ppi->pi_psimSimulation, nullptr);
  EXPECT_EQ(simGetCurrentSimulation(), if_ppi->pi_psimSimulation);
}

TEST_F(InstanceMessages, ALocalGameGoesBackToTheStartScreenOtherwiseToTheMainMenu) {
  menPushScreen("CStartScreenMenu", nullptr);
  // It was signing in when the game went on: back, it asks for a press again.
  CStartScreenMenu *pssm = dynamic_cast<CStartScreenMenu *>(menGetActiveScreen());
  ASSERT_NE(pssm, nullptr);
  pssm->ssm_bSigningIn = TRUE;
  // Two screens lie above the start screen, so the way back has to close more than the top one.
  for (const char *strScreen : {"CTestScreen", "CTestScreen"}) menPushScreen(strScreen, nullptr);
  if_ppi->OnMessage("Message.Network.DuplicateLogon", CVariantList());
  Accept("Notification.DuplicateLogon");
  // The start screen already on the stack is used again. Its object survives, which is why pssm is
  // still read below, and no new state is queued.
  ASSERT_EQ(menGetScreenStack().Count(), 1);
  EXPECT_STREQ(menGetScreenClassName(menGetActiveScreen()), "CStartScreenMenu");
  EXPECT_FALSE(pssm->ssm_bSigningIn);
  EXPECT_TRUE(QueuedStates().empty());

  // As a client the same way out closes all screens, the start screen included, and appends the
  // main menu instead.
  SetNetwork(TRUE, FALSE);
  if_ppi->OnMessage("Message.Network.CableDisconnected", CVariantList());
  Accept("Notification.CableDisconnected");
  EXPECT_EQ(menGetScreenStack().Count(), 0);
  EXPECT_EQ(QueuedStates(), std::vector<std::string>{"menu  0.500000"});
}

TEST_F(InstanceMessages, AFinishedDemoStopsTheGameAndOpensTheStartScreen) {
  // The end of a demo needs no answer: OnMessage stops the game and appends the state itself,
  // without a notification.
  if_ppi->OnMessage("Message.Network.DemoPlaybackFinished", CVariantList());
  EXPECT_TRUE(Queued().empty());
  EXPECT_EQ(QueuedStates(), std::vector<std::string>{"menu CStartScreenMenu 0.500000"});
}

TEST_F(InstanceMessages, AMissingLevelIsToldAndAcceptingItAppendsTheMainMenu) {
  CPlayerProfile pp;
  // The profile is a local object, so the one from before is made current again at the end of the
  // test.
  pp.pp_strName = PRJ_TEMPORARY_PROFILE_NAME;
  CPlayerProfile *ppBefore = prjGetPlayerProfile();
  prjSetPlayerProfile(&pp);
  {
    CLogLines ll(LL_ERROR);
    // The failure is known before the call returns: the error is logged and the notification
    // waits, but no menu state is appended until the player accepts it.
    if_ppi->StartSinglePlayer("Content/BrovikVimo/Levels/Missing.wld", nullptr);
    EXPECT_TRUE(ll.Has("Cannot open world file 'Content/BrovikVimo/Levels/Missing.wld'.\n"));
  }
  EXPECT_EQ(Queued(), std::vector<std::string>{"Notification.WorldLoadFailed|Unable to load level.|100"});
  EXPECT_TRUE(QueuedStates().empty());
  Ntf().Step();
  ASSERT_EQ(TopBoxTitle(), "Notification.WorldLoadFailed");
  EXPECT_STREQ(static_cast<CMSMessageBox *>(menGetActiveScreen())->ms_strMessage, "Unable to load level.");
  menGetActiveScreen()->DispatchEvent(MC_BACK, 0);
  EXPECT_EQ(QueuedStates(), std::vector<std::string>{"menu  0.500000"});
  EXPECT_TRUE(Queued().empty());
  prjSetPlayerProfile(ppBefore);
}

// A platform with network sessions whose online state the test sets.
class COfflineTestEnv : public CGameEnvInterface {
public:
  // Stands for the sign-in state; IsSignedIn returns it, and CheckServerOffline sees it as on-line
  // or off-line.
  BOOL ote_bOnline = FALSE;
  BOOL UsesPlatformSessions(void) override { return TRUE; }
  BOOL IsSignedIn(void) override { return ote_bOnline; }
};

TEST_F(InstanceMessages, AnOfflineHostWithoutPlayersIsWarnedOnceUntilItIsOnlineAgain) {
  COfflineTestEnv ote;
  genvSetCurrent(&ote);
  const std::vector<std::string> astrWarned{
    "Notification.ServerOffline|You are now off-line and there are no other players in the session. You will have "
    "to restart the session before others can join.|0"};
  // Not a server: nothing.
  SetNetwork(TRUE, FALSE);
  if_ppi->CheckServerOffline();
  EXPECT_TRUE(Queued().empty());
  CNotifyTestNetwork *pntn = SetNetwork(FALSE, TRUE);
  // Other players are still in the session, so being off-line gives no warning yet.
  pntn->ntn_bPlayers = TRUE;
  if_ppi->CheckServerOffline();
  EXPECT_TRUE(Queued().empty());
  pntn->ntn_bPlayers = FALSE;
  if_ppi->CheckServerOffline();
  EXPECT_EQ(Queued(), astrWarned);
  // The queue is emptied, but pi_bServerOfflineNotified stays set, so the next check adds nothing
  // although the host is still off-line and alone.
  Ntf().ntf_antQueue.Clear();
  if_ppi->CheckServerOffline();
  EXPECT_TRUE(Queued().empty());
  ote.ote_bOnline = TRUE;
  // Being on-line again clears the flag, and this makes the second warning below possible.
  if_ppi->CheckServerOffline();
  EXPECT_FALSE(if_ppi->pi_bServerOfflineNotified);
  ote.ote_bOnline = FALSE;
  if_ppi->CheckServerOffline();
  EXPECT_EQ(Queued(), astrWarned);
  // The environment is local to the test and must not stay current after it.
  genvSetCurrent(nullptr);
}

}  // namespace
