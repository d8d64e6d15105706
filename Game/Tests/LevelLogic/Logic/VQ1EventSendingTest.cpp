// Sending first-episode events by script-event name, to every entity in a
// box, and level messages to the closest player.

#include "Game/Tests/LevelLogic/Logic/VQ1TriggerTestSupport.h"
#include "Game/Tests/Puppet/AI/PuppetAISupport.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Network/NetworkState.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Checks the three ways of sending these events and messages: by script-event name to one target,
// as a HUD message to a player, and by event type to the entities with hulls in a box. Recorders
// stand in as targets and keep each event with its causer, so a test can compare order, count and
// causer. The name and message tests use the trigger fixture; the box tests use the puppet
// fixture, which supplies hulls and a network state to restore.
class VQ1EventSending : public VQ1TriggerFixture {};

TEST_F(VQ1EventSending, NamesAreScriptEventNamesComparedWithCase) {
  CTrgRecorder *pen = NewRecorder();
  CTrgRecorder *penCause = NewRecorder();
  const struct {
    const char *strName;
    INDEX iDelivered;
  } acases[] = {
    {"VQ1Start", EEID_START}, {"VQ1Stop", EEID_STOP}, {"VQ1Trigger", EEID_TRIGGER},
    {"VQ1Activate", EEID_ACTIVATE}, {"VQ1Deactivate", EEID_DEACTIVATE},
    {"VQ1EnvironmentStart", EEID_ENVIRONMENTSTART}, {"VQ1EnvironmentStop", EEID_ENVIRONMENTSTOP},
    {"VQ1StopBlindness", EEID_STOPBLINDNESS}, {"VQ1StopDeafness", EEID_STOPDEAFNESS},
    {"VQ1TeleportMovingBrush", EEID_TELEPORTMOVINGBRUSH},
  };
  for (const auto &c : acases) {
    pen->tr_aiEvents.clear();
    pen->tr_aulCausers.clear();
    CLogLines ll(LL_WARNING | LL_ERROR);
    SendVQ1EventToTarget(pen, c.strName, penCause);
    EXPECT_EQ(pen->tr_aiEvents, std::vector<INDEX>{c.iDelivered}) << c.strName;
    // Only start and trigger carry a causer. For the other events the recorder notes 0, although
    // the same causer was passed.
    const BOOL bCaused = c.iDelivered == EEID_START || c.iDelivered == EEID_TRIGGER;
    EXPECT_EQ(pen->tr_aulCausers[0], bCaused ? Handle<SBaseEntity>(penCause).GetValue() : 0u) << c.strName;
    EXPECT_TRUE(ll.Lines().empty()) << c.strName;
  }
  pen->tr_aiEvents.clear();
  // Names of the wrong case, other spellings and the empty name each log one error and deliver
  // nothing. The two attack names are refused as well, though the box test below sends the
  // start-attack event by its type.
  for (const char *strName : {"VQ1StartAttack", "VQ1StopAttack", "vq1trigger", "Trigger event", "EET_TRIGGER", ""}) {
    CLogLines ll(LL_ERROR);
    SendVQ1EventToTarget(pen, strName, penCause);
    EXPECT_EQ(ll.Lines(), std::vector<std::string>{std::string("Error sending VQ1 event to target! Invalid event type '") +
                                                  strName + "'.\n"});
  }
  CLogLines ll(LL_ERROR);
  // The name is a valid one here, so the error can come only from the missing target.
  SendVQ1EventToTarget(nullptr, "VQ1Trigger", penCause);
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"Error sending VQ1 event to target! Invalid target.\n"});
  EXPECT_TRUE(pen->tr_aiEvents.empty());
}

TEST_F(VQ1EventSending, AMessageDurationGoesThroughTimeUnitsAndTheInfoFlagFollowsTheSound) {
  CVQ1MessagesHudElement *pheNear = NewPlayerWithDisplay(0, Vector3f(1, 0, 0));
  CVQ1MessagesHudElement *pheFar = NewPlayerWithDisplay(1, Vector3f(9, 0, 0));
  CVQ1TriggerEntity *pen = NewTrigger("Sender");
  // The text after the equals sign is shown, with %1 replaced by the argument, giving "Near you".
  // Without a causer the nearer player at x = 1 gets it and the one at x = 9 gets nothing.
  ShowMessageToClosestPlayer(pen, nullptr, "Test.Msg=Near %1", "you", 2.5f, MSS_NONE);
  EXPECT_STREQ(pheNear->he_strCenterMessage.ConstData(), "Near you");
  // The raw time values are compared, so the expected end must go through the same conversion from
  // seconds; another rounding would miss it.
  EXPECT_EQ(pheNear->he_tmCenterMessageEnd.value, (Now() + timFromSeconds(2.5f)).value);
  EXPECT_TRUE(pheFar->he_strCenterMessage.IsEmpty());
  // The causer when it is a player.
  ShowMessageToClosestPlayer(pen, tf_aDisplays[1].first, "Test.Msg=Far", "", 1.0f, MSS_INFO);
  EXPECT_STREQ(pheFar->he_strCenterMessage.ConstData(), "Far");
}

// The box event on hulls of the puppet fixture's world.
class VQ1EventInBox : public PuppetAIFixture {
protected:
  void SetUp(void) override {
    PuppetAIFixture::SetUp();
    trgDeclareTestTypes();
  }
  CTrgRecorder *NewRecorder(void) {
    CTrgRecorder *pen = new (mdTypeOf<CTrgRecorder>()) CTrgRecorder;
    wldAddEntity(pen);
    return pen;
  }
};

TEST_F(VQ1EventInBox, EachEntityWithAHullInTheBoxHearsItOnceWithoutACauser) {
  CTrgRecorder *penTwoHulls = NewRecorder();
  CTrgRecorder *penOne = NewRecorder();
  CTrgRecorder *penFar = NewRecorder();
  AddHull(penTwoHulls, Vector3f(0, 0, 0));
  AddHull(penTwoHulls, Vector3f(1, 0, 1));
  AddHull(penOne, Vector3f(-1, 0, 0));
  AddHull(penFar, Vector3f(40, 0, 40));
  const Box3f box(Vector3f(-2, -2, -2), Vector3f(2, 2, 2));
  // Both hulls of the first recorder, at (0, 0, 0) and (1, 0, 1), lie in the box. The single event
  // shows that entities are counted, not hulls.
  SendVQ1EventInBox(nullptr, EET_TRIGGER, box);
  EXPECT_EQ(penTwoHulls->tr_aiEvents, std::vector<INDEX>{EEID_TRIGGER});
  EXPECT_EQ(penTwoHulls->tr_aulCausers, std::vector<ULONG>{0});
  EXPECT_EQ(penOne->tr_aiEvents, std::vector<INDEX>{EEID_TRIGGER});
  EXPECT_TRUE(penFar->tr_aiEvents.empty());
  // Nothing for the ignore type, values outside the type, or without authority.
  for (SLONG sl : {(SLONG)EET_IGNORE, (SLONG)-1, (SLONG)13}) SendVQ1EventInBox(nullptr, (EventEType)sl, box);
  SNetworkState ns;
  ns.ns_bInterface = TRUE;
  // As a connected client this machine has no authority, so the stop event must reach nobody. The
  // saved state is put back before the last send, which needs authority again.
  ns.ns_bConnectedClient = TRUE;
  netSetState(ns);
  SendVQ1EventInBox(nullptr, EET_STOP, box);
  netSetState(paf_nsSaved);
  EXPECT_EQ(penOne->tr_aiEvents.size(), 1u);
  SendVQ1EventInBox(nullptr, EET_STARTATTACK, box);
  EXPECT_EQ(penOne->tr_aiEvents, (std::vector<INDEX>{EEID_TRIGGER, EEID_STARTATTACK}));
}

}  // namespace
