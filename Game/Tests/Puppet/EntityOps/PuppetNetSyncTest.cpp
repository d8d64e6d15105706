// What a puppet publishes before it is sent, how it takes part in network
// games, whose machine controls it, and a client applying what it received
// through the entity's network hooks.
#include "Game/Tests/Puppet/Damage/PuppetDamageSupport.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Network/NetworkState.h"
#include <gtest/gtest.h>

namespace {

// Fixture for tests that switch the machine's network role. The role is global state, so SetUp
// keeps a copy and TearDown puts it back; otherwise a role set by SetRole would leak into the
// tests that follow.
class PuppetNetSync : public PuppetDamageFixture {
protected:
  SNetworkState pns_nsSaved;
  // Owned by the fixture and null unless a test called GiveMechanism. The puppet merely borrows
  // it.
  CMechanism *pns_pmch = nullptr;

  void SetUp(void) override {
    PuppetDamageFixture::SetUp();
    pns_nsSaved = netGetState();
  }
  // The role is restored before the base fixture takes its world down, and the mechanism goes
  // last. A test that handed it to a puppet calls Release before it ends, so that no puppet still
  // points to it here.
  void TearDown(void) override {
    netSetState(pns_nsSaved);
    PuppetDamageFixture::TearDown();
    if (pns_pmch != nullptr) memDeleteTypedObject(pns_pmch, mdTypeOf<CMechanism>());
  }
  // A mechanism without parts, kept by the test.
  CMechanism *GiveMechanism(CPuppetEntity *pen) {
    // One mechanism per test: a second call would overwrite the only pointer through which
    // TearDown deletes the first.
    pns_pmch = new (mdTypeOf<CMechanism>()) CMechanism;
    pen->en_pmch = pns_pmch;
    return pns_pmch;
  }
  // Takes the mechanism away from the puppet without deleting it; that is left to TearDown.
  static void Release(CPuppetEntity *pen) { pen->en_pmch = nullptr; }
  // Server and authority go together here: (TRUE, FALSE, n) is a client in slot n, (FALSE, TRUE,
  // -1) is the server, and FALSE for both is a machine that is neither. The fields not set keep
  // the defaults of a new SNetworkState.
  static void SetRole(BOOL bClient, BOOL bAuthority, INDEX iLocalClient) {
    SNetworkState ns;
    ns.ns_bInterface = TRUE;
    ns.ns_bConnectedClient = bClient;
    ns.ns_bServer = bAuthority;
    ns.ns_bAuthority = bAuthority;
    ns.ns_iLocalClient = iLocalClient;
    netSetState(ns);
  }
  static Ptr<CCharacterTool> NewTool(void) { return Ptr<CCharacterTool>(new (mdTypeOf<CCharacterTool>()) CCharacterTool); }
};

}  // namespace

TEST_F(PuppetNetSync, TheSenderPublishesTheStateAndTheTeleportEffectForOneSecond) {
  struct {
    DOUBLE dNow;
    // The effect starts at 10 s. At 10.5 s and at exactly 11.0 s the flag survives, at 11.5 s it
    // is cleared, so the one-second limit itself still counts as inside.
    BOOL bEffectKept;
  } aCases[] = {{10.5, TRUE}, {11.0, TRUE}, {11.5, FALSE}};
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  // Time holds seconds in fixed point with 32 fraction bits, so 10 s is 10 x 2^32.
  pen->en_tmTeleportEffectStart = Time{(SQUAD)(10.0 * 4294967296.0)};
  for (const auto &c : aCases) {
    SetTime((FLOAT)c.dNow);
    // Set again each round, so that a missing flag afterwards was removed by this round's
    // PrepareNetSync.
    pen->en_pnfNetFlags |= PNF_CREATE_SPAWN_EFFECT;
    pen->en_psState = PS_IDLE;
    // Called through the base class to show that the entity's hook reaches the puppet's own
    // version.
    static_cast<CEntity *>(pen)->PrepareNetSync();
    EXPECT_EQ(pen->en_psServerState, PS_IDLE);
    EXPECT_EQ((pen->en_pnfNetFlags & PNF_CREATE_SPAWN_EFFECT) != 0, (bool)c.bEffectKept) << c.dNow;
  }
}

TEST_F(PuppetNetSync, TheMotionIsTheMechanismsAndAKnockOutKeepsTheLastVelocity) {
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  // The net fields start with values other than zero, so the zeros expected below must have been
  // written by PrepareNetSync and are not just left over.
  pen->en_vNetMechVelocity = Vector3f(9, 9, 9);
  pen->en_vNetPosition = Vector3f(1, 2, 3);
  pen->en_fNetHeading = 2.0f;
  pen->PrepareNetSync();
  // Nothing moves without a mechanism.
  EXPECT_EQ(pen->en_vNetMechVelocity, Vector3f(0, 0, 0));
  EXPECT_EQ(pen->en_vNetPosition, Vector3f(0, 0, 0));
  EXPECT_EQ(pen->en_fNetHeading, 0.0f);

  GiveMechanism(pen);
  // In both knock-out states the 9, 9, 9 from before stays. In the default state the velocity of
  // the resting mechanism, zero, replaces it.
  struct {
    PuppetState ps;
    Vector3f vVelocity;
  } aCases[] = {{LPS_KNOCK_OUT, Vector3f(9, 9, 9)}, {LPS_LETHAL_KNOCK_OUT, Vector3f(9, 9, 9)}, {PS_DEFAULT, Vector3f(0, 0, 0)}};
  for (const auto &c : aCases) {
    pen->en_psState = c.ps;
    pen->en_vNetMechVelocity = Vector3f(9, 9, 9);
    // The position is refilled as well, because the round before has zeroed it. Unlike the
    // velocity it follows the mechanism in all three states.
    pen->en_vNetPosition = Vector3f(1, 2, 3);
    pen->PrepareNetSync();
    EXPECT_EQ(pen->en_vNetMechVelocity, c.vVelocity) << c.ps;
    EXPECT_EQ(pen->en_vNetPosition, Vector3f(0, 0, 0)) << c.ps;  // the part-less mechanism stands at the origin
  }
  pen->en_psState = PS_DEFAULT;
  // The mechanism belongs to the fixture, so the puppet has to let go of it before teardown.
  Release(pen);
}

TEST_F(PuppetNetSync, TheFirstTwoDesiredToolsAreSent) {
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  CDmgTestPuppet *penPicked = NewPuppet(100, 0);
  const Ptr<CCharacterTool> apct[3] = {NewTool(), NewTool(), NewTool()};
  // Counts down on purpose: each round has one tool fewer than the last, so a slot that
  // PrepareNetSync failed to clear would still show the tool of the round before. Counting up
  // could not reveal that.
  for (INDEX ctTools = 3; ctTools >= 0; ctTools--) {
    pen->en_adctDesiredCharacterTools.PopUntil(0);
    for (INDEX i = 0; i < ctTools; i++) {
      // Only the second entry asks to be set immediately. A mix-up of the two slots' flags would
      // therefore show in the checks below.
      pen->en_adctDesiredCharacterTools.Push() = CDesiredCharacterTool{apct[i], Handle<CEntity>(penPicked), i == 1};
    }
    pen->PrepareNetSync();
    // With three tools the result is the same as with two: the third has no slot to be sent in.
    EXPECT_EQ(pen->en_pctFirstDesiredTool.Get(), ctTools >= 1 ? apct[0].Get() : nullptr) << ctTools;
    EXPECT_EQ(pen->en_henPickedEntityOfFirstDesiredTool.Get(), ctTools >= 1 ? (CEntity *)penPicked : nullptr);
    EXPECT_FALSE(pen->en_bSetFirstDesiredToolImmediatelly);
    EXPECT_EQ(pen->en_pctSecondDesiredTool.Get(), ctTools >= 2 ? apct[1].Get() : nullptr) << ctTools;
    EXPECT_EQ(pen->en_henPickedEntityOfSecondDesiredTool.Get(), ctTools >= 2 ? (CEntity *)penPicked : nullptr);
    // Without a second tool its flag must fall back to FALSE along with the tool and the picked
    // entity.
    EXPECT_EQ(pen->en_bSetSecondDesiredToolImmediatelly, ctTools >= 2);
  }
}

TEST_F(PuppetNetSync, TemplatesAreStaticAndEveryOtherPuppetDynamic) {
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  CDmgTestPuppet *penSpawner = NewPuppet(100, 0);
  struct {
    BOOL bMultiSpawnerTemplate, bSpawner;
    // Either reason is enough alone: being a multi-spawner template or having a spawner.
    ENetBehavior neb;
  } aCases[] = {{FALSE, FALSE, NEB_DYNAMIC}, {TRUE, FALSE, NEB_STATIC}, {FALSE, TRUE, NEB_STATIC}};
  for (const auto &c : aCases) {
    pen->en_bMultiSpawnerTemplate = c.bMultiSpawnerTemplate;
    // The handle only has to lead to an entity; an ordinary puppet serves as the spawner here.
    pen->en_henSpawner = c.bSpawner ? Handle<CEntity>(penSpawner) : Handle<CEntity>();
    EXPECT_EQ(pen->GetNetBehavior(), c.neb) << c.bMultiSpawnerTemplate << c.bSpawner;
  }
}

TEST_F(PuppetNetSync, TheLocalPlayerIsTheOperatingPlayersSlotOnThisMachine) {
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  CPlayerBrainEntity *pbr = new (mdTypeOf<CPlayerBrainEntity>()) CPlayerBrainEntity;
  wldAddEntity(pbr);
  CDmgTestBrain *pbrAI = new (mdTypeOf<CDmgTestBrain>()) CDmgTestBrain;
  wldAddEntity(pbrAI);
  // On a client the operator's slot must equal the client's own slot; on the authority it must be
  // 16, the server's slot in this table. A machine that is neither has no local player, even for
  // slot 16.
  struct {
    const char *strCase;
    BOOL bPlayerOperator, bClient, bAuthority;
    INDEX iLocalClient, iPlayer;
    BOOL bLocal;
  } aCases[] = {
    {"client's own slot", TRUE, TRUE, FALSE, 3, 3, TRUE},
    {"another client's slot", TRUE, TRUE, FALSE, 3, 4, FALSE},
    {"the server's slot on a client", TRUE, TRUE, FALSE, 3, 16, FALSE},
    {"the server's slot", TRUE, FALSE, TRUE, -1, 16, TRUE},
    {"a client's slot on the server", TRUE, FALSE, TRUE, -1, 3, FALSE},
    {"neither client nor authority", TRUE, FALSE, FALSE, -1, 16, FALSE},
    {"an AI operator", FALSE, FALSE, TRUE, -1, 16, FALSE},
  };
  for (const auto &c : aCases) {
    SetRole(c.bClient, c.bAuthority, c.iLocalClient);
    pbr->en_iPlayer = c.iPlayer;
    // In the last case the role and the slot are those that gave TRUE for the server, but the
    // operator is not a player's brain, so the answer turns to FALSE.
    pen->en_henOperator = c.bPlayerOperator ? Handle<CEntity>(pbr) : Handle<CEntity>(pbrAI);
    EXPECT_EQ(pen->IsLocalPlayer(), c.bLocal) << c.strCase;
  }
  // The role is still the authority's from the last case, so the missing operator alone makes this
  // FALSE.
  pen->en_henOperator = Handle<CEntity>();
  EXPECT_FALSE(pen->IsLocalPlayer());
}

TEST_F(PuppetNetSync, AClientEntersTheReceivedStateWithItsEntryAction) {
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  SetRole(TRUE, FALSE, 0);
  // The two abilities that sleeping and waking up take away. The other bits are not looked at.
  const ULONG ulStill = PEAF_LERP_TO_DESIRED | PEAF_ENABLE_ROTATION;
  struct {
    PuppetState ps;
    BOOL bStill, bEndsByItself;
  } aCases[] = {
    {PS_SLEEPING, TRUE, FALSE},
    {PS_WAKING_UP, TRUE, TRUE},
    {PS_GENERIC_ANIMATION, FALSE, TRUE},
    {PS_IDLE, FALSE, FALSE},
  };
  for (const auto &c : aCases) {
    // Each round starts from the default state with all abilities granted, so both the cleared
    // bits and the pending call come from entering the received state.
    pen->SetState(PS_DEFAULT);
    pen->en_ulPuppetExecutionAbilities = 0xFFFFFFFFUL;
    pen->en_psServerState = c.ps;
    static_cast<CEntity *>(pen)->ApplyReceivedState(0);
    EXPECT_EQ(pen->en_psState, c.ps);
    EXPECT_EQ((pen->en_ulPuppetExecutionAbilities & ulStill) == 0, (bool)c.bStill) << c.ps;
    // Waking up and a generic animation return to the default state later.
    const FFunctionThunk pf = PendingCall(pen, pen->mdGetDataType());
    // Compares the puppet's pending call with the thunk of SetDefaultState. For sleeping and idle
    // this rules out just that call, not another one.
    EXPECT_EQ(pf == &mdMethodThunk<&CPuppetEntity::SetDefaultState>, (bool)c.bEndsByItself) << c.ps;
  }
}

TEST_F(PuppetNetSync, AFadingCorpseIgnoresALateKnockOut) {
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  const PuppetState aps[] = {LPS_KNOCK_OUT, LPS_LETHAL_KNOCK_OUT};
  for (PuppetState ps : aps) {
    // Written straight into the field instead of through SetState, so the puppet is fading without
    // having run that state's entry action.
    pen->en_psState = PS_FADE_OUT;
    pen->en_psServerState = ps;
    // Server and local state differ here, which would normally call for a change; the fade-out has
    // to win over both kinds of knock-out.
    pen->ReenterServerState();
    EXPECT_EQ(pen->en_psState, PS_FADE_OUT) << ps;
  }
}

TEST_F(PuppetNetSync, APlayerPublishesAndAppliesItsOwnPartAndThePuppets) {
  CPlayerPuppetEntity *ppup = NewPlayer(0, "Before", Vector3f(0, 0, 0));
  // The state travels in the puppet's part of the data, the name in the player's own. Checking
  // both shows that the player's version of the hooks also runs the puppet's.
  ppup->en_psState = PS_IDLE;
  static_cast<CEntity *>(ppup)->PrepareNetSync();
  EXPECT_EQ(ppup->en_psServerState, PS_IDLE);

  SetRole(TRUE, FALSE, 5);
  // Plays the part of received data: the name and server state are filled in by hand, and applying
  // them must carry them over to the current name and the current state, which is still idle.
  ppup->en_strPlayerName = "After";
  ppup->en_psServerState = PS_DEFAULT;
  static_cast<CEntity *>(ppup)->ApplyReceivedState(0);
  EXPECT_STREQ(ppup->en_strCurrentPlayerName.ConstData(), "After");
  EXPECT_EQ(ppup->en_psState, PS_DEFAULT);
}
