// Further paths of the controllers: death, camera sequences, voting, the
// test bot, the observer, the weapon-adjust mode and the manual camera.
#include "Engine/Input/Tests/FakeGame.h"
#include "Network/Interfaces/LocalInterface.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Input/Controllers/PlayerController.h"
#include "Engine/Input/Controllers/SystemController.h"
#include "Engine/Input/Controllers/ObserverController.h"
#include "Engine/Input/Controllers/WeaponAdjuster.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Game/Player/ViewListeners.h"
#include "Game/Environment/Cameras/CameraEntity.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Debug/TestBot/AutoTestBot.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Puppet/PuppetView.h"
#include "Network/NetworkState.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Text/StringFunctions.h"

using namespace fgm;

namespace {

// Counts the two kinds of break separately, so a test can tell which one a control caused.
class CFakeCamera : public CCameraEntity {
public:
  INDEX fc_ctFirst = 0, fc_ctSecond = 0;
  void UserBreak1(void) override { fc_ctFirst++; }
  void UserBreak2(void) override { fc_ctSecond++; }
  void StopCameraInternal(void) override {}
  void TriggerOnBreak(void) override {}
  FLOAT GetAspectRatio(void) override { return 0.0f; }
  FLOAT GetFOV(void) override { return 90.0f; }
  FLOAT GetFocus(void) override { return 0.0f; }
  COLOR GetFadeColor(void) override { return 0; }
};

// Adds a settable camera and time of death to the plain fake; a null camera means no sequence is
// playing.
class CCameraPuppet : public CFakePuppet {
public:
  CCameraEntity *cp_pcam = nullptr;
  Time cp_tmDeath = Time{0};
  CCameraEntity *GetCurrentCamera(void) override { return cp_pcam; }
  Time GetDeathTime(void) override { return cp_tmDeath; }
};

// Writes each vote down as its kind and the player index it came with, such as "yes16", so order,
// kind and voter are checked together.
class CFakeVoting : public CVotingInfoEntity {
public:
  BOOL fv_bInProgress = TRUE;
  std::vector<std::string> fv_astrVotes;
  BOOL IsVoteInProgress(void) override { return fv_bInProgress; }
  void VoteYes(INDEX i) override { fv_astrVotes.push_back("yes" + std::to_string(i)); }
  void VoteNo(INDEX i) override { fv_astrVotes.push_back("no" + std::to_string(i)); }
};

class CVotingGameInfo : public CFakeGameInfo {
public:
  CVotingInfoEntity *vgi_pvie = nullptr;
  CVotingInfoEntity *GetVotingInfo(void) override { return vgi_pvie; }
};

// The bot is made inside the controller through a plain function, so the number made is kept in a
// static that the tests reset themselves.
class CFakeBot : public CAutoTestBotEntity {
public:
  static INDEX fb_ctMade;
  CPlayerBrainEntity *fb_penBrain = nullptr;
  void SetPlayerBrain(CPlayerBrainEntity *pen) override { fb_penBrain = pen; }
  void OnStart(void) override {}
  void OnStop(void) override {}
};
INDEX CFakeBot::fb_ctMade = 0;
CAutoTestBotEntity *MakeBot(void) {
  CFakeBot::fb_ctMade++;
  return new CFakeBot;
}

class ControllerPaths : public CGameFixture {
protected:
  CCameraPuppet cp_pup;
  CVotingGameInfo cp_gi;
  CPlayerController cp_pc;
  INDEX cp_iSavedDevice = 0;

  // The base has to run first: it points the brain and the world information at its own plain
  // puppet and game information, and the lines after it replace those two links with the richer
  // fakes of this fixture.
  void SetUp(void) override {
    CGameFixture::SetUp();
    gf_brain.fb_ppup = &cp_pup;
    cp_gi.fgi_pBrain = &gf_brain;
    gf_wi.fwi_pgi = &cp_gi;
    cp_pc.plc_iLocalPlayer = PLAYER_INDEX_LOCAL;
    cp_iSavedDevice = prjCurrentInputDevice;
    prjCurrentInputDevice = inpFindDevice(INP_KEYBOARD_MOUSE);
  }
  // The cheat level, the bot switch and factory, the manual camera and the current device are
  // global, so each is put back here, or a later test would start with what this one left.
  void TearDown(void) override {
    prjCurrentInputDevice = cp_iSavedDevice;
    cht_bEnableCheats = 0;
    dbg_bAutoTestBot = FALSE;
    dbgSetAutoTestBotFactory(nullptr);
    inp_mcManualCamera = SManualCamera();
    CGameFixture::TearDown();
  }
  // One frame: the devices are read into the player bindings, then the controller acts on them. A
  // press is therefore set before the call and its effect checked after it.
  void Step(DOUBLE dSeconds = 0.02) {
    Frame({&PlayerBindings()}, dSeconds);
    cp_pc.Update(PlayerBindings());
  }
};

// Runs through three cases on one dead puppet: too soon after death nothing happens, later fire
// loads the last saved game, and in a cooperative game Use respawns instead.
TEST_F(ControllerPaths, ADeadSinglePlayerLoadsAndACooperativeOneRespawnsAfterASecond) {
  cp_pup.fp_bAlive = FALSE;
  // Time counts in units of 1/2^32 second, so 1 << 31 is 0.5 s. The fake clock starts at 50 s,
  // which keeps the difference positive.
  cp_pup.cp_tmDeath = gf_game.fg_tmNow - Time{(SQUAD)1 << 31};  // half a second ago
  if_kbd.Set("Mouse Button 1", 1.0f);
  Step();
  if_kbd.Set("Mouse Button 1", 0.0f);
  Step();
  EXPECT_EQ(gf_game.fg_ctLoads, 0);
  EXPECT_EQ(gf_brain.Last().a_ulFireBits, 0u);

  // 2 << 32 is two seconds, past the wait of one second, so the same press now loads.
  cp_pup.cp_tmDeath = gf_game.fg_tmNow - Time{(SQUAD)2 << 32};
  if_kbd.Set("Mouse Button 1", 1.0f);
  Step();
  if_kbd.Set("Mouse Button 1", 0.0f);
  Step();
  EXPECT_EQ(gf_game.fg_ctLoads, 1);
  EXPECT_EQ(gf_brain.fb_ctRespawns, 0);

  // The time of death is left alone, so only the game type decides that the player respawns; the
  // load count must stay at the 1 from before.
  cp_gi.fgi_iGameType = GT_COOPERATIVE;
  if_kbd.Set("E", 0.0f);
  PlayerBindings().BindControl(INP_KEYBOARD_MOUSE, "E", IDENT("plcmdUse"));
  if_kbd.Set("E", 1.0f);
  Step();
  if_kbd.Set("E", 0.0f);
  Step();
  EXPECT_EQ(gf_brain.fb_ctRespawns, 1);
  EXPECT_EQ(gf_game.fg_ctLoads, 1);
}

// A fire press that a camera took must not turn into a shot when the sequence ends. The command
// stays blocked while the button is held, and only a new press after a release shoots.
TEST_F(ControllerPaths, CameraSequencesTakeFireAndKeepItFromShooting) {
  CFakeCamera cam;
  cp_pup.cp_pcam = &cam;
  if_kbd.Set("Mouse Button 1", 1.0f);
  Step();
  EXPECT_EQ(cam.fc_ctFirst, 1);
  EXPECT_EQ(gf_brain.Last().a_ulFireBits, 0u);
  cp_pup.cp_pcam = nullptr;  // the sequence ends while fire is held
  Step();
  EXPECT_EQ(gf_brain.Last().a_ulFireBits, 0u);
  EXPECT_TRUE(PlayerBindings().IsCommandBlocked("plcmdFire"));
  if_kbd.Set("Mouse Button 1", 0.0f);
  Step();
  Step();
  if_kbd.Set("Mouse Button 1", 1.0f);
  Step();
  EXPECT_EQ(gf_brain.Last().a_ulFireBits, PAF_FIRE);
}

// Both breaks must arrive from one step, and nothing after the camera's part of the step may run,
// which the unchanged weapon counter shows.
TEST_F(ControllerPaths, ACameraTakesBothBreaksInOneStepAndEndsTheStep) {
  CFakeCamera cam;
  cp_pup.cp_pcam = &cam;
  const INDEX ctNextBefore = gf_brain.fb_ctNext;
  // Fire and the alternative fire together, with a weapon change: the
  // camera hears both, the weapon change never happens.
  if_kbd.Set("Mouse Button 1", 1.0f);
  if_kbd.Set("Mouse Button 2", 1.0f);
  if_kbd.Set("Mouse Wheel Up", 1.0f);
  Step();
  EXPECT_EQ(cam.fc_ctFirst, 1);
  EXPECT_EQ(cam.fc_ctSecond, 1);
  EXPECT_EQ(gf_brain.fb_ctNext, ctNextBefore);
  EXPECT_EQ(gf_brain.Last().a_ulFireBits, 0u);
  if_kbd.Set("Mouse Button 1", 0.0f);
  if_kbd.Set("Mouse Button 2", 0.0f);
  if_kbd.Set("Mouse Wheel Up", 0.0f);
  Step();
  // Use breaks the second way too.
  if_kbd.Set("E", 0.0f);
  PlayerBindings().BindControl(INP_KEYBOARD_MOUSE, "E", IDENT("plcmdUse"));
  if_kbd.Set("E", 1.0f);
  Step();
  EXPECT_EQ(cam.fc_ctFirst, 1);
  // One second break came from the alternative fire and one from Use; the brain itself must not
  // see the Use.
  EXPECT_EQ(cam.fc_ctSecond, 2);
  EXPECT_EQ(gf_brain.fb_ctUse, 0);
  // The camera is a local of this test while the puppet belongs to the fixture, so the pointer is
  // cleared before the camera goes.
  cp_pup.cp_pcam = nullptr;
}

// The keyboard votes at once. The pad needs two presses, one to enter voting mode and one to vote,
// because its buttons have other uses in play.
TEST_F(ControllerPaths, VotesGoToTheLocalPlayerAndThePadVotesOnlyInVotingMode) {
  CFakeVoting fv;
  cp_gi.vgi_pvie = &fv;
  if_kbd.Set("F3", 1.0f);
  Step();
  EXPECT_EQ(fv.fv_astrVotes, std::vector<std::string>{"yes16"});
  EXPECT_TRUE(gf_game.Menus().empty());  // the vote took "F3" from the load menu
  if_kbd.Set("F3", 0.0f);
  Step();
  Step();

  prjCurrentInputDevice = inpFindDevice(INP_GAMEPAD_ROUTER);
  if_pad.Set("ButtonB", 1.0f);
  Step();
  // ButtonB outside voting mode casts nothing, so the single vote is still the one from the
  // keyboard.
  EXPECT_EQ(fv.fv_astrVotes.size(), 1u);
  if_pad.Set("ButtonB", 0.0f);
  if_pad.Set("ButtonY", 1.0f);
  Step();
  EXPECT_TRUE(cp_pup.fp_ulPlayerFlags & PPF_VOTING_MODE);
  // ButtonY is also the pad's quick-save control, so the count proves that entering voting mode
  // took the press.
  EXPECT_EQ(gf_game.fg_ctSaves, 0);
  if_pad.Set("ButtonY", 0.0f);
  if_pad.Set("ButtonB", 1.0f);
  Step();
  EXPECT_EQ(fv.fv_astrVotes, (std::vector<std::string>{"yes16", "no16"}));
  // Casting the vote leaves voting mode by itself.
  EXPECT_FALSE(cp_pup.fp_ulPlayerFlags & PPF_VOTING_MODE);

  fv.fv_bInProgress = FALSE;
  // Sets the mode by hand with no vote running: the next step has to clear a flag left over from a
  // vote that ended.
  cp_pup.fp_ulPlayerFlags |= PPF_VOTING_MODE;
  Step();
  EXPECT_FALSE(cp_pup.fp_ulPlayerFlags & PPF_VOTING_MODE);
}

// A session with peers: the game is a network game.
class CCpRemoteSession : public CLocalInterface {
public:
  // This one answer is what makes the controllers treat the session as a network game.
  BOOL IsLocal(void) const override { return FALSE; }
};

TEST_F(ControllerPaths, TheNetworkPlayerListTakesTheArrowKeys) {
  CCpRemoteSession rs;
  netSetNetworkInterface(&rs);
  struct SCpForgetSession {
    // Runs on every way out of the test. It is declared after the session, so it is destroyed
    // first and the global pointer is gone before the session is.
    ~SCpForgetSession() { netSetNetworkInterface(nullptr); }
  } fsAtEnd;
  if_kbd.Set("Tab", 1.0f);
  Step();
  EXPECT_TRUE(cp_pup.fp_ulPlayerFlags & PPF_SHOWPLAYERLIST);
  if_kbd.Set("Tab", 0.0f);
  if_kbd.Set("Arrow Left", 1.0f);
  Step();
  // The list is still shown after Tab is released, and the arrow reaches it as a HUD command.
  EXPECT_EQ(cp_pup.fp_aiHudCommands, std::vector<INDEX>{HC_COMMAND_1});
  // The consumed press keeps the arrow from strafing while it is held.
  Step();
  EXPECT_EQ(gf_brain.Last().a_vMove.x, 0.0f);
  if_kbd.Set("1", 1.0f);
  Step();
  EXPECT_EQ(cp_pup.fp_aiHudCommands.size(), 1u);  // slots wait while the list is shown
}

// The fake menus count the box and never answer it, so a living player's request ends there with
// no load. A dead player has nothing to lose and loads directly, with the box count still at 1.
TEST_F(ControllerPaths, QuickLoadAsksFirstWhileThePlayerLives) {
  if_kbd.Set("F9", 1.0f);
  Step();
  EXPECT_EQ(gf_menus.fm_ctMessageBoxes, 1);
  EXPECT_EQ(gf_game.fg_ctLoads, 0);
  if_kbd.Set("F9", 0.0f);
  Step();
  cp_pup.fp_bAlive = FALSE;
  if_kbd.Set("F9", 1.0f);
  Step();
  EXPECT_EQ(gf_menus.fm_ctMessageBoxes, 1);
  EXPECT_EQ(gf_game.fg_ctLoads, 1);
}

// The bot needs both the switch and the cheat level. It is made once and kept: switching off only
// stops it, so the pointer stays usable afterwards.
TEST_F(ControllerPaths, TheTestBotRunsWhileItsSwitchIsOnWithCheats) {
  dbgSetAutoTestBotFactory(MakeBot);
  cht_bEnableCheats = 2;
  dbg_bAutoTestBot = TRUE;
  CFakeBot::fb_ctMade = 0;
  Step();
  ASSERT_NE(cp_pc.plc_penBot, nullptr);
  EXPECT_TRUE(cp_pc.plc_penBot->IsRunning());
  // The cast holds because the factory set above makes nothing but CFakeBot.
  EXPECT_EQ(static_cast<CFakeBot *>(cp_pc.plc_penBot)->fb_penBrain, &gf_brain);
  Step();
  // A second step with the switch still on must reuse the bot instead of making another.
  EXPECT_EQ(CFakeBot::fb_ctMade, 1);
  dbg_bAutoTestBot = FALSE;
  Step();
  EXPECT_FALSE(cp_pc.plc_penBot->IsRunning());

  CLogLines ll;
  cp_pc.plc_penBot->Start();
  // The second start in a row meets a running bot and leaves the line the log is searched for.
  cp_pc.plc_penBot->Start();
  EXPECT_TRUE(ll.Has("Attempted to run auto test bot while it was already running!\n"));
}

// Follows the observer through a demo: it finds the local client's brain, loses it, falls back to
// the free camera and picks up a player again.
TEST_F(ControllerPaths, TheObserverFollowsTheLocalClientOfADemo) {
  CObserverController oc;
  SNetworkState ns;
  ns.ns_bInterface = TRUE;
  ns.ns_bPlayingDemo = TRUE;
  // Client 3 matches the brain slot set below. The fake game information gives null for any other
  // index, so finding the brain proves that the client number was used.
  ns.ns_iLocalClient = 3;
  netSetState(ns);
  cp_gi.fgi_iBrainSlot = 3;
  // Brains are entities of the memory manager, which the observer keeps by
  // weak handle.
  CFakeBrain *pbrain = memNewObject<CFakeBrain>();
  pbrain->fb_ppup = &cp_pup;
  cp_gi.fgi_pBrain = pbrain;
  oc.IdleUpdate();
  EXPECT_EQ(oc.GetObserved(), pbrain);
  if_kbd.Set("H", 1.0f);
  Frame({&PlayerBindings()});
  oc.Update(PlayerBindings());
  EXPECT_TRUE(cp_pup.fp_b3rdPerson);

  // The observed player leaves: nothing is observed, nothing is touched.
  cp_gi.fgi_pBrain = nullptr;
  memDeleteObject(pbrain);
  EXPECT_EQ(oc.GetObserved(), nullptr);
  oc.RenderOverlay(nullptr);
  oc.Update(PlayerBindings());
  EXPECT_EQ(oc.GetObserved(), nullptr);
  // The demo is then watched through the free camera, from the chapter's
  // start (none here: the origin) at eye height ...
  EXPECT_TRUE(inp_mcManualCamera.mc_bOn);
  EXPECT_EQ(inp_mcManualCamera.mc_vPosition, Vector3f(0.0f, 1.7f, 0.0f));
  // ... until a player turns up again.
  cp_gi.fgi_pBrain = &gf_brain;
  oc.Update(PlayerBindings());
  EXPECT_EQ(oc.GetObserved(), &gf_brain);
  EXPECT_FALSE(inp_mcManualCamera.mc_bOn);
  // Back to the default state, since the demo flags are global and would reach the next tests.
  netSetState(SNetworkState());
}

// A listener lives for one frame: drawing the overlay adds it and the list's own update drops it.
// Two rounds show that it is added again each time and does not pile up.
TEST_F(ControllerPaths, TheObservedViewIsOneListenerOfTheWorldsSoundsEveryFrame) {
  CObserverController oc;
  CFakeBrain *pbrain = memNewObject<CFakeBrain>();
  pbrain->fb_ppup = &cp_pup;
  // Sets the observed brain directly, so this test needs no demo and no search.
  oc.oc_hObserved = pbrain;
  CSoundSyncList *psslSaved = wldGetSoundSyncList();
  CVibroSyncList *pvsl = wldGetVibroSyncList();
  CMovieSyncList *pmsl = wldGetMovieSyncList();
  CSoundSyncList ssl;
  // The setter takes all three lists together, so the two that do not matter here are passed back
  // as they were.
  wldSetCurrentSyncLists(&ssl, pvsl, pmsl);
  for (INDEX iFrame = 0; iFrame < 2; iFrame++) {
    oc.RenderOverlay(nullptr);
    ASSERT_EQ(ssl.ssl_aslListeners.Count(), 1) << iFrame;
    const SoundListener &sl = ssl.ssl_aslListeners[0];
    EXPECT_EQ(sl.sl_penListener, nullptr);
    EXPECT_EQ(sl.sl_fFactor1, 1.0f);
    EXPECT_EQ(sl.sl_fFactor2, 1.0f);
    EXPECT_EQ(sl.sl_qvPlacement, cp_pup.GetPlacement());
    EXPECT_EQ(sl.sl_vVelocity, cp_pup.GetVelocity());
    // The list's update of the frame lets its listeners go.
    ssl.Update(Time{iFrame});
    EXPECT_EQ(ssl.ssl_aslListeners.Count(), 0);
  }
  // Without a world's list nobody listens.
  wldSetCurrentSyncLists(nullptr, pvsl, pmsl);
  oc.RenderOverlay(nullptr);
  EXPECT_EQ(ssl.ssl_aslListeners.Count(), 0);
  // The list made here is a local, so the saved one has to be current again before the test ends.
  wldSetCurrentSyncLists(psslSaved, pvsl, pmsl);
  memDeleteObject(pbrain);
}

// Exactly one of the two listens: with a camera given the puppet adds nothing, and with none it
// adds itself, at its own placement and with full factor.
TEST_F(ControllerPaths, ThePlayerHearsThroughItsPuppetUnlessACameraListensForIt) {
  CSoundSyncList *psslSaved = wldGetSoundSyncList();
  CVibroSyncList *pvsl = wldGetVibroSyncList();
  CMovieSyncList *pmsl = wldGetMovieSyncList();
  CSoundSyncList ssl;
  wldSetCurrentSyncLists(&ssl, pvsl, pmsl);
  // The camera's own render is the listening point.
  CFakeCamera cam;
  plrAddViewListener(&cp_pup, &cam);
  EXPECT_EQ(ssl.ssl_aslListeners.Count(), 0);
  plrAddViewListener(&cp_pup, nullptr);
  ASSERT_EQ(ssl.ssl_aslListeners.Count(), 1);
  EXPECT_EQ(ssl.ssl_aslListeners[0].sl_penListener, cp_pup.GetEntity());
  EXPECT_EQ(ssl.ssl_aslListeners[0].sl_qvPlacement, cp_pup.GetPlacement());
  EXPECT_EQ(ssl.ssl_aslListeners[0].sl_fFactor1, 1.0f);
  wldSetCurrentSyncLists(psslSaved, pvsl, pmsl);
}

TEST_F(ControllerPaths, WeaponAdjustMovesTheWeaponWhileLeftControlIsHeld) {
  // The overlay shows where the viewed puppet stands.
  gf_game.fg_ppupView = &cp_pup;
  CSystemController sc;
  CInputBindings ibSystem;
  inpSetupSystemBindings(ibSystem);
  cht_bEnableCheats = 2;
  // Both maps are read in the same frame, although only the system controller is updated: the
  // adjuster works with the player's controls while the system map switches it on.
  auto SystemStep = [&]() {
    Frame({&ibSystem, &PlayerBindings()});
    sc.Update(ibSystem);
  };
  if_kbd.Set("N", 1.0f);
  SystemStep();
  ASSERT_NE(sc.sc_pwaAdjuster, nullptr);
  if_kbd.Set("N", 0.0f);
  if_kbd.Set("Left Control", 1.0f);
  if_kbd.Set("Mouse Button 1", 1.0f);
  if_kbd.Set("Mouse X+", 0.5f);  // the mouse moves right: "plcmdMouseH-"
  SystemStep();
  // One hand holds a weapon: the single-weapon set moves, the double one stays.
  EXPECT_FLOAT_EQ(cp_pup.fp_wrp.bwrp_vPosition.x, 0.305f);
  EXPECT_EQ(cp_pup.fp_wrp.bwrp_vPositionDoubleWeapon, CBaseWeaponRenderingParams().bwrp_vPositionDoubleWeapon);
  // A first character other than zero means the overlay has text to show.
  EXPECT_NE(sc.GetWeaponAdjustOverlay().ConstData()[0], 0);
}

// Works on the adjuster directly, without the system controller. AdjustStep tells whether an
// adjustment was made, so F9 and the reload give FALSE although both do something.
TEST_F(ControllerPaths, WeaponAdjustEditsTheDoubleWeaponSetOfBothWeaponsWhenBothHandsHoldOne) {
  CWeaponAdjuster wa;
  CBaseWeaponRenderingParams wrpLeft;
  // A left-hand set that is not null is what makes the puppet count as holding two weapons.
  cp_pup.fp_pwrpLeft = &wrpLeft;
  cp_pup.fp_wrp.bwrp_vPosition = Vector3f(1, 2, 3);
  cp_pup.fp_wrp.bwrp_fFOV = 1.0f;
  auto AdjustFrame = [&]() {
    Frame({&wa.wa_ibBindings, &PlayerBindings()});
    return wa.AdjustStep(&cp_pup, PlayerBindings());
  };
  // F9 copies the single set over the double one, without adjusting.
  if_kbd.Set("F9", 1.0f);
  EXPECT_FALSE(AdjustFrame());
  if_kbd.Set("F9", 0.0f);
  EXPECT_EQ(cp_pup.fp_wrp.bwrp_vPositionDoubleWeapon, Vector3f(1, 2, 3));
  EXPECT_EQ(cp_pup.fp_wrp.bwrp_fFOVDoubleWeapon, 1.0f);
  if_kbd.Set("Left Control", 1.0f);
  if_kbd.Set("Mouse Button 1", 1.0f);
  if_kbd.Set("Mouse X+", 0.5f);
  EXPECT_TRUE(AdjustFrame());
  // Both weapons move by the same 0.005, each from its own start: the right one from the 1 copied
  // by F9, the left one from 0.3.
  EXPECT_FLOAT_EQ(cp_pup.fp_wrp.bwrp_vPositionDoubleWeapon.x, 1.005f);
  EXPECT_FLOAT_EQ(wrpLeft.bwrp_vPositionDoubleWeapon.x, 0.305f);
  // The single-weapon sets of both hands must come through the adjustment untouched.
  EXPECT_EQ(cp_pup.fp_wrp.bwrp_vPosition, Vector3f(1, 2, 3));
  EXPECT_EQ(wrpLeft.bwrp_vPosition, CBaseWeaponRenderingParams().bwrp_vPosition);
  EXPECT_TRUE(strHasPrefix(wa.GetOverlayText(&cp_pup), "Position: 1.005"));
  // Use without Left Control asks the weapons to read their files again.
  if_kbd.Set("Left Control", 0.0f);
  if_kbd.Set("Mouse Button 1", 0.0f);
  if_kbd.Set("Mouse X+", 0.0f);
  PlayerBindings().BindControl(INP_KEYBOARD_MOUSE, "E", IDENT("plcmdUse"));
  if_kbd.Set("E", 1.0f);
  EXPECT_FALSE(AdjustFrame());
  EXPECT_EQ(cp_pup.fp_ctParamsReloads, 1);
  // The left-hand set is a local of this test, so the puppet must not keep the pointer.
  cp_pup.fp_pwrpLeft = nullptr;
}

TEST_F(ControllerPaths, TheManualCameraMovesInItsHeadingFrameAndWrapsAngles) {
  CSystemController sc;
  CInputBindings ibSystem;
  inpSetupSystemBindings(ibSystem);
  ibSystem.BindControl(INP_KEYBOARD_MOUSE, "Num 5", IDENT("syscmdCamToggle"));
  if_kbd.Set("Num 5", 1.0f);
  Frame({&ibSystem});
  sc.Update(ibSystem);
  ASSERT_TRUE(inp_mcManualCamera.mc_bOn);
  // The heading starts just below pi, so that one frame's turn carries it over the edge.
  inp_mcManualCamera.mc_vAngles = Vector3f(3.1f, 0, 0);
  if_kbd.Set("Num 5", 0.0f);
  if_kbd.Set("Num 2", 1.0f);  // Z+
  if_kbd.Set("Num 4", 1.0f);  // H+
  Frame({&ibSystem});
  sc.Update(ibSystem);
  const SManualCamera &mc = inp_mcManualCamera;
  // One unit along Z turned by the old heading; heading 3.1 + 4.5 degrees wraps.
  EXPECT_NEAR(mc.mc_vPosition.x, std::sin(3.1f), 1e-4f);
  EXPECT_NEAR(mc.mc_vPosition.z, std::cos(3.1f), 1e-4f);
  // 4.5 degrees are 0.0785398 radians: 3.1 becomes 3.1785398, which is above pi, and taking off
  // one full turn leaves about -3.1046.
  EXPECT_NEAR(mc.mc_vAngles.x, 3.1f + 0.0785398f - 2.0f * 3.1415927f, 1e-4f);
}

}  // namespace
