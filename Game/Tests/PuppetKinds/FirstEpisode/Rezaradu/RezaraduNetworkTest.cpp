// The boss between server and clients: the steps the server sends on, a
// client that runs them only as the server's calls, the trigger and size a
// client takes from the server, and the size error it melts away.
#include "Game/Tests/PuppetKinds/FirstEpisode/Rezaradu/RezaraduWorld.h"
#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Effects/FirstEpisodeRenderables.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Network/NetFunctionCaller.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "ScriptLua/GenericArgStack.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

class RezaraduNetwork : public RezaraduWorldFixture {
protected:
  CGitNetwork rn_net;
};

// A server whose sends fail.
class CRznBrokenNetwork : public CGitNetwork {
public:
  void SendRemoteCall_t(CExceptionContext &ec, IArgumentStack &, const IDENT &, ULONG, BOOL) override {
    ec.SetErrorF("The line to the clients is down.");
  }
};

}  // namespace

TEST_F(RezaraduNetwork, TheServerSendsItsPresentationStepsAndAFailedSendIsLogged) {
  CVQ1RezaraduPuppetEntity *pen = NewBoss();
  netSetNetworkInterface(&rn_net);
  ETrigger ee;
  pen->HandleEvent(ee);
  pen->PlayGrowthEffects();
  EXPECT_EQ(rn_net.gn_astrSent, (std::vector<std::string>{"StartRising", "PlayGrowthEffects"}));
  CRznBrokenNetwork netBroken;
  netSetNetworkInterface(&netBroken);
  CLogLines ll(LL_ERROR);
  pen->StartBoss();
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{"The line to the clients is down.\n"}));
  // The step itself still ran.
  EXPECT_FALSE(pen->IsInvulnerable());
}

TEST_F(RezaraduNetwork, AClientRunsTheStepsOnlyAsTheServersCalls) {
  CVQ1RezaraduPuppetEntity *pen = NewBoss();
  rn_net.gn_bClient = TRUE;
  netSetNetworkInterface(&rn_net);
  pen->StartRising();
  EXPECT_EQ(pen->en_tmGrowthStart, REZARADU_NO_TIME);
  // From the server it plays; the growth is the server's to decide.
  netGetFunctionCaller().nfc_bExecutingReceivedCall = TRUE;
  pen->StartRising();
  EXPECT_FALSE(netGetFunctionCaller().nfc_bExecutingReceivedCall);
  EXPECT_EQ(pen->en_tmGrowthStart, REZARADU_NO_TIME);
  EXPECT_EQ(pen->en_fCurrentSize, REZARADU_BASE_SIZE);
  // A client applies no damage and decides nothing.
  const SLONG slHealth = pen->GetHealth();
  pen->SetInvulnerable(FALSE);
  Hit(pen, 300);
  EXPECT_EQ(pen->GetHealth(), slHealth);
  EXPECT_TRUE(rn_net.gn_astrSent.empty());
}

TEST_F(RezaraduNetwork, ACallNamingAnEntityOfAnotherClassRunsNothing) {
  CVQ1RezaraduPuppetEntity *pen = NewBoss();
  CWitFoePuppet *penOther = NewMonster(BA_EVIL, Vector3f(0, 0, 0));
  for (const char *strStep : {"StartRising", "StartBoss", "PlayGrowthEffects"}) {
    CGenericArgStack as;
    as.PushHandle(CMetaHandle(penOther, penOther->mdGetDataType()));
    CExceptionContext ec;
    EXPECT_FALSE(netGetFunctionCaller().Call_t(ec, as, IDENT(strStep), 0)) << strStep;
  }
  EXPECT_FALSE(pen->en_bTriggered);
  EXPECT_TRUE(pen->IsInvulnerable());
}

TEST_F(RezaraduNetwork, AClientTakesTheTriggerWithoutARiseAndFollowsTheServersSize) {
  CVQ1RezaraduPuppetEntity *pen = NewBoss();
  rn_net.gn_bClient = TRUE;
  netSetNetworkInterface(&rn_net);
  pen->en_bNetTriggered = TRUE;
  pen->en_fGrowthStartSize = 12.5f;
  pen->en_fGrowthEndSize = 25.0f;
  pen->en_fNetCurrentSize = 15.0f;
  pen->ApplyReceivedState(0);
  EXPECT_TRUE(pen->en_bTriggered);
  EXPECT_NE(pen->en_preRezaradu.Get(), nullptr);
  EXPECT_TRUE(pen->IsStepping());
  // Its local growth lies on the server's: started as if 0 s ago at 12.5.
  EXPECT_NE(pen->en_tmGrowthStart, REZARADU_NO_TIME);
  EXPECT_FLOAT_EQ(pen->en_fClientCurrentSizeError, -2.5f);
  // A server that grows no more: the client snaps to its size.
  pen->en_tmGrowthStart = REZARADU_NO_TIME;
  pen->en_fGrowthStartSize = 25.0f;
  pen->en_fGrowthEndSize = 25.0f;
  pen->en_fNetCurrentSize = 25.0f;
  pen->ApplyReceivedState(0);
  EXPECT_EQ(pen->en_fCurrentSize, 25.0f);
  EXPECT_EQ(pen->en_fClientCurrentSizeError, 0.0f);
  // The death is shown once.
  pen->en_pnfNetFlags &= ~(ULONG)PNF_ALIVE;
  pen->ApplyReceivedState(0);
  EXPECT_FALSE(pen->en_bAliveOnClient);
  EXPECT_FALSE(pen->IsStepping());
  EXPECT_NE(pen->en_preRezaradu.Get()->re_tmDeath.value, -1);
}

TEST_F(RezaraduNetwork, TheSizeErrorMeltsEvenForAGrowthBetweenEqualSizes) {
  CVQ1RezaraduPuppetEntity *pen = NewBoss();
  Tick(nullptr);
  plf_ggp.ggp_snpNetworkParams.snp_fIgnoredAnimOffsetError = 0.05f;
  plf_ggp.ggp_snpNetworkParams.snp_fTeleportedAnimOffsetError = 0.5f;
  plf_ggp.ggp_snpNetworkParams.snp_fAnimOffsetErrorMeltingFactor = 5.0f;
  struct {
    FLOAT fStart, fEnd, fError, fMelted;
  } aCases[] = {
    {5.0f, 5.0f, 0.3f, 0.3f * (1.0f - std::exp(-0.05f * 5.0f))},
    {12.5f, 12.5f, 0.3f, 0.3f * (1.0f - std::exp(-0.05f * 5.0f))},
    {12.5f, 25.0f, 2.0f, 2.0f},
    {12.5f, 25.0f, 0.01f, 0.0f},
  };
  for (const auto &c : aCases) {
    pen->en_fGrowthStartSize = c.fStart;
    pen->en_fGrowthEndSize = c.fEnd;
    pen->en_fCurrentSize = 20.0f;
    pen->en_fClientCurrentSizeError = c.fError;
    pen->en_tmGrowthStart = Now();
    pen->MeltClientSizeError();
    EXPECT_NEAR(pen->en_fCurrentSize, 20.0f - c.fMelted, 1e-4f) << c.fStart << " " << c.fError;
    EXPECT_NE(pen->en_tmGrowthStart, REZARADU_NO_TIME);
    EXPECT_LE(pen->en_tmGrowthStart, Now());
  }
}
