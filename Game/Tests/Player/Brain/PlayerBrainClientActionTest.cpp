// A player's actions reaching the server: the reset counters of forced
// moves, the protection window after a boot, the position a client may not
// take, the checks of what a peer sends, and calls that act only on the
// sender's own player.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Project/GlobalParams/GlobalParamsRecords.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "ScriptLua/GenericArgStack.h"
#include "Engine/Base/Memory/MetaPointerValue.h"
#include <limits>

namespace {

// Runs as the server with two players, Ann in slot 0 at x = 10 and Bob in slot 1 at x = -10, so
// that a test can call a brain's methods as if either client had sent the call. The client index
// given to ReceiveFrom is the slot given to NewPlayer.
class PlayerBrainClientAction : public GameInfoFixture {
protected:
  CGitNetwork pca_net;
  CPlayerPuppetEntity *pca_ppupAnn = nullptr;
  CPlayerBrainEntity *pca_pbrAnn = nullptr;
  CPlayerBrainEntity *pca_pbrBob = nullptr;

  void SetUp(void) override {
    GameInfoFixture::SetUp();
    pca_ppupAnn = NewPlayer(0, "Ann", Vector3f(10, 0, 0));
    CPlayerPuppetEntity *ppupBob = NewPlayer(1, "Bob", Vector3f(-10, 0, 0));
    pca_pbrAnn = dynamic_cast<CPlayerBrainEntity *>(pca_ppupAnn->en_henBrain.Get());
    pca_pbrBob = dynamic_cast<CPlayerBrainEntity *>(ppupBob->en_henBrain.Get());
    netSetNetworkInterface(&pca_net);  // a server with clients
  }
  // The call as the network carries out one that the client sent.
  static void ReceiveFrom(INDEX iClient) {
    // The mark lasts for one call: after a call on a foreign brain the flag is expected to be
    // FALSE again, so each call that stands for a received one needs its own ReceiveFrom just
    // before it.
    netGetFunctionCaller().nfc_bExecutingReceivedCall = TRUE;
    netGetFunctionCaller().nfc_iSenderClient = iClient;
  }
  // Ann's client acts: looks, moves and stands at the position.
  void AnnActs(const Vector3f &vLook, const Vector3f &vPosition, UBYTE ubResetPosition, UBYTE ubResetLookDir,
               UBYTE ubFire = 1, const Vector3f &vMove = Vector3f(0, 0, -1), CEntity *penMover = nullptr) {
    ReceiveFrom(0);
    // The handle is rebuilt from its raw value, so a test can name an entity that is no puppet,
    // which the handle's type would otherwise forbid.
    const Handle<CPuppetEntity> hpuMover =
      Handle<CPuppetEntity>::FromValue(Handle<CEntity>(penMover != nullptr ? penMover : pca_ppupAnn).GetValue());
    pca_pbrAnn->ClientAction(ubFire, vLook, vMove, vPosition, nullptr, hpuMover, ubResetPosition, ubResetLookDir);
  }
};

TEST_F(PlayerBrainClientAction, AClientThatMissedAForcedMoveKeepsNeitherLookNorPositionError) {
  pca_pbrAnn->en_vOperatorLookDirEul = Vector3f(0.5f, 0, 0);
  pca_pbrAnn->en_ubResetPosition = 255;
  // The counters start apart, at 255 and 7, so one forced move shows both the wrap to 0 and the
  // plain step to 8. A client that still sends 255 or 7 has not seen the move yet.
  pca_pbrAnn->en_ubResetLookDir = 7;
  // The server moves the player by force: both counters grow (wrapping).
  pca_pbrAnn->OnPuppetTeleported();
  EXPECT_EQ(pca_pbrAnn->en_ubResetPosition, 0);
  EXPECT_EQ(pca_pbrAnn->en_ubResetLookDir, 8);
  EXPECT_EQ(pca_pbrAnn->en_vServerLastPosition, Vector3f(10, 0, 0));

  // Each counter guards its own value: the look is taken only with look counter 8, the position
  // error written only with position counter 0. The four pairs show that neither counter decides
  // for the other.
  const struct {
    UBYTE ubResetPosition, ubResetLookDir;
    BOOL bLookTaken, bErrorWritten;
  } aCases[] = {
    {255, 7, FALSE, FALSE},
    {0, 7, FALSE, TRUE},
    {255, 8, TRUE, FALSE},
    {0, 8, TRUE, TRUE},
  };
  for (const auto &c : aCases) {
    pca_pbrAnn->en_vOperatorLookDirEul = Vector3f(0.5f, 0, 0);
    // The value 9 is one that no case yields, so an error left alone can be told from one that was
    // written.
    pca_ppupAnn->en_vClientPositionError = Vector3f(9, 9, 9);
    // The server has Ann at x = 10 and her client claims 9.5, so the error written is 10 - 9.5 =
    // 0.5.
    AnnActs(Vector3f(1.5f, 0.25f, 0), Vector3f(9.5f, 0, 0), c.ubResetPosition, c.ubResetLookDir);
    EXPECT_EQ(pca_pbrAnn->en_vOperatorLookDirEul,
              c.bLookTaken ? Vector3f(1.5f, 0.25f, 0) : Vector3f(0.5f, 0, 0)) << (int)c.ubResetLookDir;
    EXPECT_EQ(pca_ppupAnn->en_vClientPositionError, c.bErrorWritten ? Vector3f(0.5f, 0, 0) : Vector3f(9, 9, 9))
      << (int)c.ubResetPosition;
    // The move and the buttons are always taken; the server's position too.
    EXPECT_EQ(pca_pbrAnn->en_vOperatorRelMove, Vector3f(0, 0, -1));
    EXPECT_EQ(pca_pbrAnn->en_ubFireButtonStates, 1);
    EXPECT_EQ(pca_pbrAnn->en_vServerLastPosition, Vector3f(10, 0, 0));
    EXPECT_EQ(pca_pbrAnn->en_henServerLastMover.Get(), pca_ppupAnn);
  }
}

TEST_F(PlayerBrainClientAction, TheProtectionWindowStartsAtTheFirstClientActionNotAtTheBoot) {
  // A negative time means that no client action has come yet. While it stands, a step leaves the
  // protection on however late it is, here at 20 s.
  pca_pbrAnn->en_tmFirstReceivedClientActionAfterBoot = Time{-TIM_ONESECOND};
  pca_pbrAnn->en_bInvulnerablePeriodOnBootActive = TRUE;
  SetTime(20.0f);
  pca_pbrAnn->OnStep();
  EXPECT_TRUE(pca_pbrAnn->en_bInvulnerablePeriodOnBootActive);

  SetTime(30.0f);
  AnnActs(Vector3f(0, 0, 0), Vector3f(10, 0, 0), 0, 0);
  EXPECT_EQ(pca_pbrAnn->en_tmFirstReceivedClientActionAfterBoot, Time{30 * TIM_ONESECOND});
  // The second action must not move the start, or a client that keeps acting would stay protected
  // for good.
  SetTime(31.0f);
  AnnActs(Vector3f(0, 0, 0), Vector3f(10, 0, 0), 0, 0);
  EXPECT_EQ(pca_pbrAnn->en_tmFirstReceivedClientActionAfterBoot, Time{30 * TIM_ONESECOND});

  // Counted from the action at 30 s, the window is three seconds long and its end belongs to it:
  // 33.0 is still protected, 33.05 is not.
  const struct {
    FLOAT fNow;
    BOOL bProtected;
  } aSteps[] = {{32.0f, TRUE}, {33.0f, TRUE}, {33.05f, FALSE}};
  for (const auto &s : aSteps) {
    SetTime(s.fNow);
    pca_pbrAnn->OnStep();
    EXPECT_EQ(pca_pbrAnn->en_bInvulnerablePeriodOnBootActive, s.bProtected) << s.fNow;
  }
}

TEST_F(PlayerBrainClientAction, APositionTooFarFromTheServersIsNotTakenAndTheClientIsReset) {
  // The limit is read from the parameters, so the cases follow a changed value. The limit itself
  // already counts as too far, while 0.99 of it is still accepted.
  const FLOAT fTeleported = CJorrNetworkParams().snp_fTeleportedPositionError;
  const struct {
    FLOAT fOff;
    BOOL bReset;
  } aCases[] = {{0.5f, FALSE}, {fTeleported * 0.99f, FALSE}, {fTeleported, TRUE}, {1000.0f, TRUE}};
  for (const auto &c : aCases) {
    // A refused position raises the counter, so it is read anew for each case. With the old value
    // the next action would count as one from before the reset and its position would be ignored.
    const UBYTE ubReset = pca_pbrAnn->en_ubResetPosition;
    pca_ppupAnn->en_vClientPositionError = Vector3f(0, 0, 0);
    // The client claims x = 10 - off, which makes the expected error 10 - (10 - off) = off.
    AnnActs(Vector3f(0, 0, 0), Vector3f(10 - c.fOff, 0, 0), ubReset, pca_pbrAnn->en_ubResetLookDir);
    EXPECT_EQ(pca_pbrAnn->en_ubResetPosition, (UBYTE)(ubReset + (c.bReset ? 1 : 0))) << c.fOff;
    EXPECT_EQ(pca_ppupAnn->en_vClientPositionError, c.bReset ? Vector3f(0, 0, 0) : Vector3f(c.fOff, 0, 0)) << c.fOff;
    // The claimed position goes into the error at most; the server's puppet stays where it is.
    EXPECT_EQ(pca_ppupAnn->GetPlacement().v, Vector3f(10, 0, 0));
  }
}

TEST_F(PlayerBrainClientAction, BrokenValuesDropTheActionWithOneWarningAndTheRestIsBounded) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  CLogLines ll;
  // The look, the position and the move are broken in turn, and the three share one warning. The
  // fire buttons are sound in each, so their staying at 0 shows that the whole action is dropped
  // and not just the broken part.
  AnnActs(Vector3f(fNaN, 0, 0), Vector3f(10, 0, 0), 0, 0, 3);
  AnnActs(Vector3f(0, 0, 0), Vector3f(fInf, 0, 0), 0, 0, 3);
  AnnActs(Vector3f(0, 0, 0), Vector3f(10, 0, 0), 0, 0, 3, Vector3f(0, fNaN, 0));
  EXPECT_EQ(ll.Count(LL_WARNING, "not finite"), 1);
  EXPECT_EQ(pca_pbrAnn->en_ubFireButtonStates, 0);
  EXPECT_EQ(pca_pbrAnn->en_vOperatorRelMove, Vector3f(0, 0, 0));

  // Of the buttons the low four bits remain, 0xFF giving 0x0F. Each part of the move is held to
  // -1..1 by itself: 3 becomes 1, -2 becomes -1 and 0.5 stays.
  AnnActs(Vector3f(0, 0, 0), Vector3f(10, 0, 0), 0, 0, 0xFF, Vector3f(3, -2, 0.5f));
  EXPECT_EQ(pca_pbrAnn->en_ubFireButtonStates, 0x0F);
  EXPECT_EQ(pca_pbrAnn->en_vOperatorRelMove, Vector3f(1, -1, 0.5f));

  // A mover handle naming something that is not a puppet counts as none.
  pca_ppupAnn->en_vClientPositionError = Vector3f(9, 9, 9);
  AnnActs(Vector3f(0, 0, 0), Vector3f(9.5f, 0, 0), 0, 0, 0, Vector3f(0, 0, 0), gi_pgie);
  EXPECT_EQ(pca_ppupAnn->en_vClientPositionError, Vector3f(9, 9, 9));
}

TEST_F(PlayerBrainClientAction, ACallFromAnotherClientActsOnlyOnThatClientsOwnPlayer) {
  // Each name serves twice: it picks the method in Call, and the warning about a refused call must
  // contain it.
  const char *const astrCalls[] = {"ClientAction", "OnPrevWeapon", "OnNextWeapon",      "OnUse",
                                   "DoRespawn",    "PerformInitialAppear", "ProcessChatMessage"};
  auto Call = [&](CPlayerBrainEntity *pbr, const std::string &str) {
    if (str == "ClientAction") {
      // The position, mover and counters are the target's own current ones, so a refusal can come
      // only from who the sender is.
      pbr->ClientAction(1, Vector3f(2, 0, 0), Vector3f(0, 0, -1), pbr->GetMover()->GetPlacement().v, nullptr,
                        pbr->GetMover(), pbr->en_ubResetPosition, pbr->en_ubResetLookDir);
    } else if (str == "OnPrevWeapon") {
      pbr->OnPrevWeapon(TRUE);
    } else if (str == "OnNextWeapon") {
      pbr->OnNextWeapon(TRUE);
    } else if (str == "OnUse") {
      pbr->OnUse();
    } else if (str == "DoRespawn") {
      pbr->DoRespawn();
    } else if (str == "PerformInitialAppear") {
      pbr->PerformInitialAppear();
    } else {
      // Any name without a branch above ends here, so a name added to the list needs a branch too.
      pbr->ProcessChatMessage("hi");
    }
  };
  for (const char *strCall : astrCalls) {
    // These values would show a call that got through: ClientAction sets the look to 2, and the
    // use flag must outlast a refused OnUse.
    pca_pbrAnn->en_vOperatorLookDirEul = Vector3f(0, 0, 0);
    pca_pbrAnn->en_bUsedSuccess = TRUE;
    {
      CLogLines ll;
      ReceiveFrom(1);  // Bob's client calls on Ann's brain
      Call(pca_pbrAnn, strCall);
      EXPECT_EQ(ll.Count(LL_WARNING, strCall), 1) << strCall;
      EXPECT_FALSE(netGetFunctionCaller().nfc_bExecutingReceivedCall) << strCall;
      EXPECT_EQ(pca_pbrAnn->en_vOperatorLookDirEul, Vector3f(0, 0, 0)) << strCall;
      EXPECT_TRUE(pca_pbrAnn->en_bUsedSuccess) << strCall;
    }
    // A second log, begun after the first has ended, keeps the refusal on Ann's brain out of the
    // count for Bob's.
    CLogLines ll;
    ReceiveFrom(1);  // and on Bob's own
    Call(pca_pbrBob, strCall);
    EXPECT_EQ(ll.Count(LL_WARNING, "dropped"), 0) << strCall;
  }
  // The loop checks only that Bob's own calls bring no refusal; this one checks that such a call
  // also takes effect.
  ReceiveFrom(1);
  Call(pca_pbrBob, "ClientAction");
  EXPECT_EQ(pca_pbrBob->en_vOperatorLookDirEul, Vector3f(2, 0, 0));
}

TEST_F(PlayerBrainClientAction, AClientSendsItsActionAndPredictsItLocally) {
  // The boot's teleport on the chapter noted the server's mover already.
  pca_pbrAnn->en_henServerLastMover = nullptr;
  // As a client, ApplyActions sends the call and also sets the look and move on its own brain at
  // once, without waiting for the server.
  pca_net.gn_bClient = TRUE;
  pca_pbrAnn->ApplyActions(1, Vector3f(0.25f, 0, 0), Vector3f(1, 0, 0));
  EXPECT_EQ(pca_net.gn_astrSent, std::vector<std::string>{"ClientAction"});
  EXPECT_EQ(pca_pbrAnn->en_vOperatorLookDirEul, Vector3f(0.25f, 0, 0));
  EXPECT_EQ(pca_pbrAnn->en_vOperatorRelMove, Vector3f(1, 0, 0));
  // Only the server keeps the position it accepted.
  EXPECT_EQ(pca_pbrAnn->en_henServerLastMover.Get(), nullptr);
}

// A network that keeps the last call it sent, as the other side receives it.
class CKeepingNetwork : public CGitNetwork {
public:
  CGenericArgStack kn_as;
  void SendRemoteCall_t(CExceptionContext &ec, IArgumentStack &as, const IDENT &idFunction, ULONG ulKey,
                        BOOL bReliable) override {
    // The base notes the name in gn_astrSent, which the test reads, so it must still be called.
    CGitNetwork::SendRemoteCall_t(ec, as, idFunction, ulKey, bReliable);
    // The arguments are copied to outlast the call. The cast to a reference throws if the stack is
    // of another class.
    kn_as = dynamic_cast<CGenericArgStack &>(as);
  }
};

TEST_F(PlayerBrainClientAction, TheCallAClientSendsActsTheSameOnTheServer) {
  CKeepingNetwork net;
  net.gn_bClient = TRUE;
  netSetNetworkInterface(&net);
  // The counter travels with the call. Were it lost and read as 0, it would differ from 4 and the
  // look would not be taken.
  pca_pbrAnn->en_ubResetLookDir = 4;
  pca_pbrAnn->ApplyActions(0x83, Vector3f(0.25f, -0.5f, 0), Vector3f(1, 0, -1));
  ASSERT_EQ(net.gn_astrSent, std::vector<std::string>{"ClientAction"});

  // The server receives it from Ann's client.
  net.gn_bClient = FALSE;
  // One brain plays both sides, so the predicted values are wiped; what is found later was written
  // by the received call.
  pca_pbrAnn->en_vOperatorLookDirEul = Vector3f(0, 0, 0);
  pca_pbrAnn->en_vOperatorRelMove = Vector3f(0, 0, 0);
  pca_pbrAnn->en_ubFireButtonStates = 0;
  CExceptionContext ec;
  CDeclaredGlobal *pdg = vmLookUpFunction(ec, "ClientAction", mdTypeOf<CPlayerBrainEntity>(), FALSE);
  ASSERT_NE(pdg, nullptr);
  // The receiving side calls the method on the object the handle names.
  CGenericArgStack asReceived;
  asReceived.PushPointer(CMetaPointer(mdTypeOf<CPlayerBrainEntity>(), pca_pbrAnn));
  // Entry 0 is the object, pushed above as a typed pointer, so the copy starts at 1. With the
  // eight arguments of ClientAction that makes nine.
  for (INDEX i = 1; i < net.kn_as.gas_avnt.Count(); i++) asReceived.PushVariant(*net.kn_as.GetAt(i));
  EXPECT_EQ(asReceived.gas_avnt.Count(), 9);
  ReceiveFrom(0);
  pdg->GetThunk()(asReceived);
  EXPECT_EQ(pca_pbrAnn->en_vOperatorLookDirEul, Vector3f(0.25f, -0.5f, 0));
  EXPECT_EQ(pca_pbrAnn->en_vOperatorRelMove, Vector3f(1, 0, -1));
  // Of 0x83 the server keeps the low four bits, which leaves 0x03.
  EXPECT_EQ(pca_pbrAnn->en_ubFireButtonStates, 0x03);
  EXPECT_EQ(pca_pbrAnn->en_henServerLastMover.Get(), pca_ppupAnn);
  EXPECT_EQ(pca_ppupAnn->en_vClientPositionError, Vector3f(0, 0, 0));
  // The network is a local of this test, so the global interface must let go of it before it is
  // destroyed.
  netSetNetworkInterface(&pca_net);
}

}  // namespace
