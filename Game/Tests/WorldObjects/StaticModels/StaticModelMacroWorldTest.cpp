// A macro waits on a static model in a stepping world: it plays the model's
// "Hum" with PlayAnimWait and goes on when the animation is almost over;
// the looping sound of the animation's event plays on the model's ring and
// stops when the animation ends; and a client twin fed the server's synced
// members plays the same animation at the server's time, within the
// ignored error. Sounds play on a silent back end.
#include "Game/Tests/WorldObjects/StaticModels/StaticModelCommandsSupport.h"
#include "Game/Tests/Support/NetTwin.h"
#include "Game/Tests/Support/SoundEventModel.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Model/AnimEvents/StaticModelAnimEventsData.h"
#include "Engine/Model/Animation/AnimationComponent.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Macro/Entity/MacroEntity.h"
#include "Network/NetworkState.h"
#include <cmath>
#include <memory>

namespace {

class StaticModelMacroWorld : public StaticModelCommandsFixture {
protected:
  std::unique_ptr<CRecordingSoundSystem> smw_prss;
  Ptr<CBaseSound> smw_pbsLoop;
  CGlobalGameJorrParams smw_ggp;
  CGlobalGameJorrParams *smw_pggpSaved = nullptr;
  SNetworkState smw_nsServer;  // the test's own role: the machine with authority

  void SetUp(void) override {
    StaticModelCommandsFixture::SetUp();
    smw_nsServer = netGetState();
    smw_prss = std::make_unique<CRecordingSoundSystem>(Now());
    CStaticSound *pbs = new (mdTypeOf<CStaticSound>()) CStaticSound;
    sndtestUpload(pbs, 2.0f);
    smw_pbsLoop = pbs;
    smw_pggpSaved = prjGetGlobalGameJorrParams();
    smw_ggp.ggp_snpNetworkParams.snp_fIgnoredAnimOffsetError = 0.05f;
    smw_ggp.ggp_snpNetworkParams.snp_fTeleportedAnimOffsetError = 0.5f;
    smw_ggp.ggp_snpNetworkParams.snp_fAnimOffsetErrorMeltingFactor = 5.0f;
    prjSetGlobalGameJorrParams(&smw_ggp);
    ecf_game.ftg_fStep = 0.05f;
  }
  void TearDown(void) override {
    netSetState(smw_nsServer);
    prjSetGlobalGameJorrParams(smw_pggpSaved);
    smw_pbsLoop = nullptr;
    smw_prss.reset();
    StaticModelCommandsFixture::TearDown();
  }
  // A model controlled by macro whose "Hum" (0.9 s once) plays the looping
  // sound at 0.2 s.
  CStaticModelEntity *NewHummingModel(void) {
    CStaticModelProperties *pep = NewModelProperties(TRUE);
    Ptr<CModelConfiguration> pmc = smtNewTimedModel();
    semAddHumAnimations(pmc);
    semSetHumScheme(pmc, smw_pbsLoop, SCF_3D | SCF_LOOPING);
    pep->ep_pmcModel = pmc;
    return Place(pep);
  }
  // What a client does with the server's update: replay, measure, correct.
  void FeedTwin(CStaticModelEntity *pen, CStaticModelEntity *penTwin) {
    pen->PrepareNetSync();
    ASSERT_TRUE(netCopyUpdateMembers(pen, penTwin));
    SNetworkState nsClient;
    nsClient.ns_bInterface = TRUE;
    nsClient.ns_bConnectedClient = TRUE;
    nsClient.ns_iLocalClient = 1;
    netSetState(nsClient);
    penTwin->ApplyReceivedState(0);
    // The client's own step corrects the time as it goes.
    penTwin->CorrectClientAnimation();
    netSetState(smw_nsServer);
  }
  static BOOL Plays(CStaticModelEntity *pen, const char *strAnim) {
    const PlayedAnim pa = CAnimQueue::FindAnim(pen->en_pecoAnimation->GetAnimQueue(), IDENT(strAnim));
    return pa.pa_ulAnim != (ULONG)-1 && CAnimQueue::FindPlayingAnim(&pa) != nullptr;
  }
};

}  // namespace

TEST_F(StaticModelMacroWorld, AMacroWaitsForTheAnimationWhoseSoundEndsWithItAndAClientTwinKeepsInStep) {
  CStaticModelEntity *pen = NewHummingModel();
  CStaticModelEntity *penTwin = NewHummingModel();
  ASSERT_NE(pen, nullptr);
  ASSERT_NE(penTwin, nullptr);
  CMacroEntity *pme = NewMacro("Macro Main ?\n{\n"
                               "  before=1\n"
                               "  Action model.PlayAnimWait(\"Hum\", 0.2, 0)\n"
                               "  after=1\n"
                               "}\n",
                               pen);
  ASSERT_NE(pme, nullptr);

  const Time tmCall = Now();
  StepTo(tmCall);
  EXPECT_EQ(Var(pme, "before"), 1);
  EXPECT_EQ(Var(pme, "after"), 0);
  ASSERT_TRUE(Plays(pen, "Hum"));
  EXPECT_TRUE(pen->IsStepping());
  // 0.9 s less the state's fade.
  Time tmResume;
  ASSERT_EQ(PendingCall(pen, mdTypeOf<CStaticModelEntity>(), &tmResume),
            &mdMethodThunk<&CStaticModelEntity::EndLatentAnim>);
  EXPECT_NEAR(timToSeconds(tmResume - tmCall), 0.7, 1e-6);

  // The client hears of the command a fifth of a second late.
  BOOL bFed = FALSE;
  DOUBLE dStarted = -1.0;  // the first step the sound played in
  DOUBLE dStopped = -1.0;  // the first step after that it did not
  for (INDEX iTick = 1; iTick <= 30; iTick++) {
    const Time tm = tmCall + ectDelay(0.05f * iTick);
    StepTo(tm);
    const DOUBLE dAt = timToSeconds(tm - tmCall);
    EXPECT_EQ(Var(pme, "after"), tm >= tmResume ? 1 : 0) << dAt;
    if (dAt > 0.19 && dAt < 0.86) {
      FeedTwin(pen, penTwin);
      if (!bFed) {
        // Replayed from its start: behind by the delay.
        EXPECT_TRUE(Plays(penTwin, "Hum"));
        EXPECT_EQ(penTwin->en_smaaAnimAction, SMAA_PLAY_ANIM);
        EXPECT_LT(penTwin->en_fClientOffsetError, -0.1f);
        EXPECT_GT(penTwin->en_fClientOffsetError, -0.2f - 1e-4f);
        bFed = TRUE;
      }
      // Melted within the ignored error after a few steps of the client.
      if (dAt > 0.69) {
        EXPECT_NEAR(penTwin->GetAnimOffset(IDENT("Hum")), pen->GetAnimOffset(IDENT("Hum")), 0.05f) << dAt;
      }
    }
    // The event's looping sound, from 0.2 s until the animation ends (its
    // end at 0.9 s, faded out over the state's 0.2 s).
    CStaticModelAnimEventsData *psmaed = pen->GetAnimEventsData();
    CSoundSource *pss = psmaed != nullptr ? psmaed->smaed_apssSoundSources[0] : nullptr;
    const BOOL bPlaying = pss != nullptr && pss->ss_pscChannel->IsPlaying();
    if (bPlaying) {
      if (dStarted < 0.0) dStarted = dAt;
      EXPECT_LT(dStopped, 0.0) << "plays again at " << dAt;
    } else if (dStarted >= 0.0 && dStopped < 0.0) {
      dStopped = dAt;
    }
  }
  EXPECT_GT(dStarted, 0.19);
  EXPECT_LT(dStarted, 0.26);
  EXPECT_GT(dStopped, 0.9);
  EXPECT_LT(dStopped, 1.16);
  EXPECT_TRUE(bFed);
  EXPECT_EQ(Var(pme, "after"), 1);
  EXPECT_EQ(pen->en_smaaAnimAction, SMAA_NONE);
  pme->OnShutDown();
}
