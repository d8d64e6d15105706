// The player controller against a fake brain: stick curve and its mended
// limits, D-pad chords, weapon scrolling, the pitch limit and the assistant.
#include "Engine/Input/Tests/FakeGame.h"
#include "Network/NetworkState.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Input/Controllers/PlayerController.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Puppet/PuppetView.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Input/InputConstants.h"
#include <cmath>

using namespace fgm;

namespace {

class PlayerController : public CGameFixture {
protected:
  CPlayerController pc_pc;
  // The chosen device is a global setting, so the one found is put back after each test.
  INDEX pc_iSavedDevice = 0;

  void SetUp(void) override {
    // The base fixture comes first, as UseGamepad looks its device up by name.
    CGameFixture::SetUp();
    pc_iSavedDevice = prjCurrentInputDevice;
    // With a player already set, a step goes straight to the brain; the tests about joining set
    // this to -1 themselves.
    pc_pc.plc_iLocalPlayer = PLAYER_INDEX_LOCAL;
    UseGamepad();
  }
  void TearDown(void) override {
    prjCurrentInputDevice = pc_iSavedDevice;
    // Written back as fixed numbers, which the tests count on: the curve test, for one, works with
    // a dead zone of 0.2 and a power of 1.
    prj_fGamepadLookDeadZone = 0.2f;
    prj_fGamepadLookPower = 1.0f;
    prj_fGamepadLookSensitivity = 0.5f;
    prj_fGamepadHeadingAccDelay = 0.3f;
    men_iOrvantaInvoke = 1;
    CGameFixture::TearDown();
  }
  void UseGamepad(void) { prjCurrentInputDevice = inpFindDevice(INP_GAMEPAD_ROUTER); }
  void UseKeyboard(void) { prjCurrentInputDevice = inpFindDevice(INP_KEYBOARD_MOUSE); }
  // One simulation step of the player.
  void Step(DOUBLE dSeconds = 0.02) {
    // The bindings must take in the devices first; the controller then reads its commands from
    // them.
    Frame({&PlayerBindings()}, dSeconds);
    pc_pc.Update(PlayerBindings());
  }
  // The heading turned by the last step, before the step's scaling.
  FLOAT UnscaledTurn(void) {
    // Holds only while the gamepad sensitivity is at 0.5. Dividing by it leaves the stick's value
    // after dead zone and curve, times any acceleration.
    const FLOAT fScale = 0.15f * gf_game.fg_fStep * 10.0f;  // look sensitivity 0.5 x 0.3
    return gf_brain.Last().a_vLook.x / fScale;
  }
};

TEST_F(PlayerController, StickBeyondTheDeadZoneTurnsAlongTheCurve) {
  // Exactly on the edge of the dead zone, which still counts as inside.
  if_pad.Set("RX-", 0.2f);
  Step();
  ASSERT_FALSE(gf_brain.fb_aActions.empty());
  EXPECT_EQ(gf_brain.Last().a_vLook.x, 0.0f);
  // The look is an angle that each step adds to. Cleared, the next action holds the turn of that
  // step alone.
  gf_brain.fb_vLook = Vector3f(0, 0, 0);
  if_pad.Set("RX-", 0.6f);
  Step();
  // (0.6 - 0.2) / (1 - 0.2) = 0.5: the range beyond the dead zone is stretched so that the turn
  // starts from 0 without a jump.
  EXPECT_NEAR(UnscaledTurn(), 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(inpApplyDeadZone(-0.6f, 0.2f, 1.0f), -0.5f);
  // The power applies after the stretching: 0.5 squared is 0.25. In the line before, the sign
  // survives: -0.6 gives -0.5.
  EXPECT_FLOAT_EQ(inpApplyDeadZone(0.6f, 0.2f, 2.0f), 0.25f);
}

TEST_F(PlayerController, LimitSettingsNeverSendNonFiniteValues) {
  // A dead zone of 1 or more reads every stick as 0.
  prj_fGamepadLookDeadZone = 1.0f;
  // Even a stick pushed all the way reads 0. The usual stretching would divide by 1 - 1 = 0 here.
  if_pad.Set("RX-", 1.0f);
  Step();
  EXPECT_EQ(gf_brain.Last().a_vLook.x, 0.0f);
  EXPECT_EQ(inpApplyDeadZone(0.5f, 1.5f, 1.0f), 0.0f);
  EXPECT_EQ(inpApplyDeadZone(0.5f, NAN, 1.0f), 0.0f);

  // An acceleration delay of 0 or less applies the full multiplier at once.
  prj_fGamepadLookDeadZone = 0.0f;
  prj_fGamepadHeadingAccDelay = 0.0f;
  gf_brain.fb_vLook = Vector3f(0, 0, 0);
  Step();
  // Full stick, 1.0, times the full multiplier of 3 in the very first step. Dividing the time held
  // by a delay of 0 would give no usable number.
  EXPECT_NEAR(UnscaledTurn(), 3.0f, 1e-4f);

  // Values that overflow reach the brain as 0.
  prj_fGamepadLookSensitivity = INFINITY;
  // The stick is still at 1.0, so an infinite sensitivity makes the turn infinite. The action must
  // carry 0 instead, as the brain's angles could not recover from such a value.
  prj_fGamepadLookPower = -1.0f;
  gf_brain.fb_vLook = Vector3f(0, 0, 0);
  Step();
  const SAction &a = gf_brain.Last();
  for (FLOAT f : {a.a_vLook.x, a.a_vLook.y, a.a_vLook.z, a.a_vMove.x, a.a_vMove.y, a.a_vMove.z}) {
    EXPECT_TRUE(std::isfinite(f));
  }
  EXPECT_EQ(a.a_vLook.x, 0.0f);
}

TEST_F(PlayerController, DPadChordsSelectEvenSlotsAndSingleButtonsTheirOwn) {
  if_pad.Set("ButtonLeft", 1.0f);
  Step();
  if_pad.Set("ButtonDown", 1.0f);
  // Down follows Left within the chord time, so the two together pick slot 2 and neither picks its
  // own.
  Step(0.1);
  EXPECT_EQ(gf_pup.fp_aiHudCommands, std::vector<INDEX>{HC_SLOT_2});
  if_pad.Set("ButtonLeft", 0.0f);
  if_pad.Set("ButtonDown", 0.0f);
  Step();
  // Letting go of a chord must not send the single buttons' slots afterwards.
  EXPECT_EQ(gf_pup.fp_aiHudCommands.size(), 1u);

  // Held alone past the chord time.
  gf_pup.fp_aiHudCommands.clear();
  if_pad.Set("ButtonLeft", 1.0f);
  Step();
  // A tenth of a second is too soon to tell a single button from the start of a chord, so nothing
  // is sent. The next step brings it to 0.25 s, which is past the chord time.
  Step(0.1);
  EXPECT_TRUE(gf_pup.fp_aiHudCommands.empty());
  Step(0.15);
  EXPECT_EQ(gf_pup.fp_aiHudCommands, std::vector<INDEX>{HC_SLOT_3});
  if_pad.Set("ButtonLeft", 0.0f);
  Step();
  // The slot was sent while the button was held, so the release adds nothing.
  EXPECT_EQ(gf_pup.fp_aiHudCommands.size(), 1u);

  // Released before the chord time.
  gf_pup.fp_aiHudCommands.clear();
  if_pad.Set("ButtonLeft", 1.0f);
  Step();
  if_pad.Set("ButtonLeft", 0.0f);
  // A release within the chord time settles the matter: no chord can follow, so the slot is sent
  // at once.
  Step(0.05);
  EXPECT_EQ(gf_pup.fp_aiHudCommands, std::vector<INDEX>{HC_SLOT_3});
}

TEST_F(PlayerController, TheWheelChangesTheWeaponWhenItReturnsToZero) {
  UseKeyboard();
  if_kbd.Set("Mouse Wheel Up", 1.0f);
  Step();
  EXPECT_EQ(gf_brain.fb_ctNext, 0);
  // The notch is only remembered here. As the device gives a 1 and then a 0 for each notch, acting
  // on the return to 0 makes one change per notch.
  EXPECT_TRUE(pc_pc.plc_bNextWeaponPending);
  if_kbd.Set("Mouse Wheel Up", 0.0f);
  Step();
  EXPECT_EQ(gf_brain.fb_ctNext, 1);
  Step();
  // The pending mark was used up, so a wheel at rest changes nothing more.
  EXPECT_EQ(gf_brain.fb_ctNext, 1);
}

TEST_F(PlayerController, PitchStopsAtAQuarterTurn) {
  prj_fGamepadLookSensitivity = 10.0f;
  // Starts close below the limit, and with a sensitivity of 10 one step would carry it well past.
  gf_brain.fb_vLook = Vector3f(0.0f, 1.4f, 0.0f);
  if_pad.Set("RY+", 1.0f);
  Step();
  // Compared exactly, because the result is the limit itself, half of pi as a FLOAT, and not a sum
  // that comes near it.
  EXPECT_EQ(gf_brain.Last().a_vLook.y, 1.5707964f);
  gf_brain.fb_vLook = Vector3f(0.0f, -1.4f, 0.0f);
  // Released first, or the two directions would work against each other.
  if_pad.Set("RY+", 0.0f);
  if_pad.Set("RY-", 1.0f);
  Step();
  EXPECT_EQ(gf_brain.Last().a_vLook.y, -1.5707964f);
}

TEST_F(PlayerController, WithDoublePressInvokeTheSecondAltFireOpensTheAssistant) {
  UseKeyboard();
  men_iOrvantaInvoke = 1;
  if_kbd.Set("Mouse Button 2", 1.0f);
  Step();
  if_kbd.Set("Mouse Button 2", 0.0f);
  Step();
  // A zero time means the assistant has not been opened; a single press does not do it.
  EXPECT_EQ(gf_brain.fb_tmAssistant, Time{0});
  if_kbd.Set("Mouse Button 2", 1.0f);
  // 0.02 s for the release and 0.2 s here put the second press 0.22 s after the first, within the
  // half second.
  Step(0.2);
  EXPECT_NE(gf_brain.fb_tmAssistant, Time{0});
  // The press that opens the assistant is also the alt-fire key, so the command is blocked to keep
  // it from firing as well.
  EXPECT_TRUE(PlayerBindings().IsCommandBlocked("plcmdAltFire"));

  // Presses further apart than half a second never open it.
  gf_brain.fb_tmAssistant = Time{0};
  if_kbd.Set("Mouse Button 2", 0.0f);
  Step();
  Step();
  // This press comes soon after the one that opened the assistant, yet it does not open it again.
  // The next follows 0.02 + 0.6 = 0.62 s later, which is too late to pair with it.
  if_kbd.Set("Mouse Button 2", 1.0f);
  Step();
  if_kbd.Set("Mouse Button 2", 0.0f);
  Step();
  if_kbd.Set("Mouse Button 2", 1.0f);
  Step(0.6);
  EXPECT_EQ(gf_brain.fb_tmAssistant, Time{0});
}

TEST_F(PlayerController, FireHeldSetsTheFireBitAndMovesFollowTheKeys) {
  UseKeyboard();
  if_kbd.Set("Mouse Button 1", 1.0f);
  if_kbd.Set("W", 1.0f);
  if_kbd.Set("Space", 1.0f);
  Step();
  // Compared as a whole, so no other fire bit may be set.
  EXPECT_EQ(gf_brain.Last().a_ulFireBits, PAF_FIRE);
  // Space gives +1 on y, and W gives -1 on z, as forward is negative z.
  EXPECT_EQ(gf_brain.Last().a_vMove, Vector3f(0.0f, 1.0f, -1.0f));
}

TEST_F(PlayerController, JoinsWhenItHasNoBrainAndQuickSavesOnce) {
  // -1 means that the controller has no player yet.
  pc_pc.plc_iLocalPlayer = -1;
  Step();
  EXPECT_EQ(gf_gi.fgi_aiAdded, std::vector<INDEX>{PLAYER_INDEX_LOCAL});
  EXPECT_EQ(pc_pc.plc_iLocalPlayer, PLAYER_INDEX_LOCAL);

  UseKeyboard();
  if_kbd.Set("F6", 1.0f);
  Step();
  EXPECT_EQ(gf_game.fg_ctSaves, 1);
  EXPECT_TRUE(gf_pup.fp_ulPlayerFlags & PPF_SAWQUICKSAVEHINT);
  // F6 is still held; only the press saves, so the count stays at 1.
  Step();
  EXPECT_EQ(gf_game.fg_ctSaves, 1);
}

TEST_F(PlayerController, WithoutInputALocalGameStillJoinsItsPlayerOnceAndAClientWaitsForItsInput) {
  const SNetworkState nsSaved = netGetState();
  struct SCase {
    BOOL c_bClient;
    BOOL c_bWorldInfo;
    std::vector<INDEX> c_aiAdded;
  };
  // Joining needs both a game that is not a client's and a world with its information set. Each of
  // the last two cases takes away one of these, and nobody is added.
  for (const SCase &c : {SCase{FALSE, TRUE, {PLAYER_INDEX_LOCAL}}, SCase{TRUE, TRUE, {}}, SCase{FALSE, FALSE, {}}}) {
    SNetworkState ns;
    ns.ns_bInterface = c.c_bClient;
    ns.ns_bConnectedClient = c.c_bClient;
    netSetState(ns);
    wldSetWorldInfo(c.c_bWorldInfo ? &gf_wi : nullptr);
    gf_gi.fgi_aiAdded.clear();
    gf_brain.fb_aActions.clear();
    pc_pc.plc_iLocalPlayer = -1;
    pc_pc.IdleUpdate();
    // The first call joins and the second finds the player there and sends one neutral action. So
    // there are as many actions as joins: one of each in the first case, none in the others.
    pc_pc.IdleUpdate();
    EXPECT_EQ(gf_gi.fgi_aiAdded, c.c_aiAdded) << c.c_bClient << c.c_bWorldInfo;
    // Joined, the next idle step keeps the brain neutral.
    EXPECT_EQ(gf_brain.fb_aActions.size(), c.c_aiAdded.size()) << c.c_bClient << c.c_bWorldInfo;
  }
  wldSetWorldInfo(&gf_wi);
  netSetState(nsSaved);
}

TEST_F(PlayerController, TheTalkKeyOpensTheChatBoxInAnyGameButADemo) {
  const SNetworkState nsSaved = netGetState();
  UseKeyboard();
  // The demo case switches the interface on together with the demo flag, and then the same key
  // press must leave the chat box closed.
  for (const BOOL bDemo : {FALSE, TRUE}) {
    SNetworkState ns;
    ns.ns_bInterface = bDemo;
    ns.ns_bPlayingDemo = bDemo;
    netSetState(ns);
    // Closed again before each round, or the box opened in the first would still be open in the
    // demo round.
    gf_game.pi_ccChat.Reset();
    if_kbd.Set("Y", 1.0f);
    Step();
    if_kbd.Set("Y", 0.0f);
    Step();
    EXPECT_EQ(gf_game.pi_ccChat.IsOpen(), !bDemo) << bDemo;
  }
  gf_game.pi_ccChat.Reset();
  netSetState(nsSaved);
}

// A client connected to a server: index 3, and the server's handle of the
// game information once it has sent it.
class CJoiningClient : public CNetworkInterface {
public:
  BOOL jc_bGameKnown = FALSE;
  BOOL IsClient(void) const override { return TRUE; }
  INDEX GetLocalClientIndex(void) const override { return 3; }
  // 0 stands for an object that the server does not know yet.
  ULONG GetServerHandleOf(ULONG) const override { return jc_bGameKnown ? 0x01000005 : 0; }
};

// Global because the time source is a plain function. It stands still until the test moves it.
Time pc_tmClock{(SQUAD)100 << 32};
Time JoinClock(void) { return pc_tmClock; }

TEST_F(PlayerController, WithoutInputAClientAsksTheServerForItsPlayerOnceTheServerKnowsItsGame) {
  CJoiningClient jc;
  CNetworkInterface *pniSaved = netGetNetworkInterface();
  netSetNetworkInterface(&jc);
  timSetRealTimeSource(JoinClock);
  gf_gi.fgi_aiAdded.clear();
  pc_pc.plc_iLocalPlayer = -1;
  pc_pc.IdleUpdate();
  EXPECT_TRUE(gf_gi.fgi_aiAdded.empty());  // the request would name an entity the server does not know
  jc.jc_bGameKnown = TRUE;
  pc_pc.IdleUpdate();
  // The clock has not moved since the request, so this second call must wait for the answer and
  // not ask again.
  pc_pc.IdleUpdate();
  // The request carries the client's own index, 3, and not PLAYER_INDEX_LOCAL.
  EXPECT_EQ(gf_gi.fgi_aiAdded, std::vector<INDEX>{3});
  // Unanswered, it asks again after a while.
  pc_tmClock.value += 3 * TIM_ONESECOND;
  pc_pc.IdleUpdate();
  EXPECT_EQ(gf_gi.fgi_aiAdded, (std::vector<INDEX>{3, 3}));
  timSetRealTimeSource(nullptr);
  netSetNetworkInterface(pniSaved);
  // Forgets the request time, which was taken from the test's clock and means nothing on the real
  // one.
  pc_pc.plc_tmJoinRequested = Time{-1};
}

TEST_F(PlayerController, RawInputShowsAsDebugFloatsOnlyWhileItsCategoryIsOn) {
  if (dbgGetDebugConfig() == nullptr) svcStartDebugConfig();
  CDebugConfig &dc = *dbgGetDebugConfig();
  UseKeyboard();
  if_kbd.Set("D", 1.0f);
  if_kbd.Set("W", 1.0f);
  struct SCase {
    BOOL c_bAllowed;
    BOOL c_bCategory;
  };
  // Each switch alone is not enough: debugging must be allowed and the category on before any
  // object is made.
  for (const SCase &c : {SCase{TRUE, FALSE}, SCase{FALSE, TRUE}}) {
    dc.dc_bDebuggingAllowed = c.c_bAllowed;
    dbgSetCategoryActive(dbg_idControllerInput, c.c_bCategory);
    Step();
    EXPECT_EQ(dbgGetDebugObjectCount(), 0);
  }
  dc.dc_bDebuggingAllowed = TRUE;
  ASSERT_TRUE(dbgSetCategoryActive(dbg_idControllerInput, TRUE));
  Step();
  Step();
  // One object per name, updated every step.
  EXPECT_EQ(dbgGetDebugObjectCount(), 4);
  // Names are found without regard to case. D gives +1 on x, and W gives -1 on z.
  CDebugFloat *pdfX = dynamic_cast<CDebugFloat *>(dbgFindDebugObject(CMetaHandle(), dbg_idControllerInput, "move x"));
  CDebugFloat *pdfZ = dynamic_cast<CDebugFloat *>(dbgFindDebugObject(CMetaHandle(), dbg_idControllerInput, "Move Z"));
  ASSERT_NE(pdfX, nullptr);
  ASSERT_NE(pdfZ, nullptr);
  EXPECT_EQ(pdfX->df_fValue, 1.0f);
  EXPECT_EQ(pdfZ->df_fValue, -1.0f);
  EXPECT_STREQ(pdfZ->GetText().ConstData(), "Move Z: -1\n");
  EXPECT_NE(dbgFindDebugObject(CMetaHandle(), dbg_idControllerInput, "Look X"), nullptr);
  EXPECT_NE(dbgFindDebugObject(CMetaHandle(), dbg_idControllerInput, "Look Y"), nullptr);

  dbgSetCategoryActive(dbg_idControllerInput, FALSE);
  dc.dc_bDebuggingAllowed = FALSE;
  // The objects outlive the steps that made them, even with the category off, and a later test
  // that counts from 0 would find them.
  dbgRemoveAllDebugObjects();
  EXPECT_EQ(dbgGetDebugObjectCount(), 0);
}

}  // namespace
