// A walking puppet in a running world: at every simulation step the puppet
// has its handler evaluate the events of its model's queue, so its walk
// sets a foot down once per loop, and the hum that starts with the walk
// plays on until the puppet's model opens a new clear state.

#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Engine/World/Tests/Simulation/SimulationTestSupport.h"
#include "Engine/Model/AnimEvents/AnimEventHolder.h"
#include "Engine/Model/AnimEvents/Kinds/SoundAnimEvents.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Game/Puppet/AnimEvents/PuppetActionAnimEvents.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Puppet/PuppetAnimEventHandler.h"
#include <vector>

namespace {

class CSaeHum : public CStaticSound {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSaeHum>(); }
};
constexpr SDeclRecord _adrSimulationAnimEvent[] = {
  mdStruct<CSaeHum>("CSaeHum").Base("CStaticSound"),
};

// A legged puppet with a model, one sound source (its mouth) and a looping hum for
// every sound term; it notes the steps its walk makes.
class CSaeWalker : public CLeggedPuppetEntity {
public:
  CModelRenderable *w_pmr = nullptr;    // owned
  CSoundSource *w_pss = nullptr;        // its mouth: the puppet deletes it
  Ptr<CBaseSound> w_pbsHum;
  std::vector<IDENT> w_aidSteps;

  ~CSaeWalker() override {
    if (w_pmr != nullptr) w_pmr->DeleteSubtree();
  }
  CModelRenderable *GetModelRenderable(void) override { return w_pmr; }
  CWeightedSound w_wsHum;
  CWeightedSound *PlayEventSound(CSoundSource *pss, CJorrSoundAnimEvent *) override {
    w_wsHum.ws_pbsSound = w_pbsHum;
    w_wsHum.ws_ulSoundFlags = SCF_LOOPING | SCF_3D;
    return w_wsHum.Play(pss) ? &w_wsHum : nullptr;
  }
  void SpawnStepEffects(const IDENT &idAttachment, INDEX) override { w_aidSteps.push_back(idAttachment); }
  CAnimQueue *Queue(void) { return &w_pmr->GetModelInstance()->mi_aqAnimQueue; }
};

class SimulationAnimEventTest : public SimulationFixture {
protected:
  Time saet_tmSaved{0};
  void SetUp() override {
    SimulationFixture::SetUp();
    // The puppet's classes, and the script objects that keep its looping sounds.
    for (const char *strModule : {"ScriptLua", "BrovikVimo_Project", "SimulationAnimEventTest"}) {
      if (modFindModule(strModule) == nullptr) mdDeclareModule(strModule);
    }
    saet_tmSaved = tim_tmCurrentTime;
  }
  void TearDown() override {
    timSetCurrentTime(saet_tmSaved);
    SimulationFixture::TearDown();
  }

  // A model whose looping walk (frames 0..9, one second a loop) sets the
  // left foot down at frame 5 and starts a hum at its first frame, on its
  // first loop only.
  static Ptr<CModelConfiguration> WalkingModel(void) {
    CAnimSet *pas = mdlNewAnimSet();
    CAnimation *pan = mdlNewAnimation(IDENT("Walk"));
    pan->an_iLastFrame = 9;
    pan->an_fFramesPerSec = 10.0f;
    pan->an_fSecPerFrame = 0.1f;
    pan->an_paehHolder = new (mdTypeOf<CAnimEventHolder>()) CAnimEventHolder;
    CAnimEventStep *paes = new (mdTypeOf<CAnimEventStep>()) CAnimEventStep;
    paes->ae_fFrame = 5.0f;
    paes->aes_idAttachment = IDENT("LeftFoot");
    paes->aes_sftStepFootType = SFT_LEFT_FOOT;
    pan->an_paehHolder->aeh_caeEvents.Add(paes);
    CPuppetSoundAnimEvent *pjsae = new (mdTypeOf<CPuppetSoundAnimEvent>()) CPuppetSoundAnimEvent;
    pjsae->psae_psstSoundSourceType = PSST_MOUTH;
    pjsae->ae_ulFlags = AEF_ONLY_FIRST_LOOP;
    pjsae->ssae_idSound = IDENT("Hum");
    pan->an_paehHolder->aeh_caeEvents.Add(pjsae);
    pas->as_canAnimations.Add(pan);
    pas->mdPostRead();
    Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
    pmc->mc_pahAnimHost = mdlNewAnimHost();
    pmc->mc_pahAnimHost->AddAnimSet(pas);
    return pmc;
  }

  CSaeWalker *NewWalker(void) {
    CSaeWalker *pen = memNewTypedObject<CSaeWalker>(mdTypeOf<CLeggedPuppetEntity>());
    // A legged puppet steps only with legged parameters.
    pen->en_pppPuppetParams = new (mdTypeOf<CLeggedPuppetParams>()) CLeggedPuppetParams;
    pen->w_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    pen->w_pmr->as_ulFlags |= ASF_OWNERLESS;
    pen->w_pmr->GetModelInstance()->SetConfiguration(WalkingModel());
    pen->w_pss = new (mdTypeOf<CSoundSource>()) CSoundSource;
    CSoundSource::Setup(pen->w_pss, pen, nullptr, QuatVect::Identity(), 10.0f, 50.0f);
    pen->en_pssMouth = Handle<CSoundSource>(pen->w_pss);
    CSaeHum *pbs = new (mdTypeOf<CSaeHum>()) CSaeHum;
    sndtestUpload(pbs, 0.3f);
    pen->w_pbsHum = pbs;
    m_pwo->wo_cenEntities.Add(pen);
    return pen;
  }
};

}  // namespace

MD_DECLARE_BLOCK("SimulationAnimEventTest", "Types", _adrSimulationAnimEvent);

TEST_F(SimulationAnimEventTest, AWalkStepsOncePerLoopAndItsHumPlaysUntilANewClearState) {
  RunPlainWorld();
  Frame(0.05);
  CSaeWalker *pen = NewWalker();
  pen->StartStepping(0);
  CAnimQueue::NewClearState(pen->Queue(), 0.0f);
  CAnimQueue::AddAnim(pen->Queue(), IDENT("Walk"), PAF_LOOPING, 1.0f, 1.0f, 0);
  const CStaticStackArray<ActiveAnimEvent> &aaae = pen->Queue()->aq_paqi->aq_aaaeActiveEvents;

  // Three and a half loops in steps of a twentieth of a second.
  for (INDEX iFrame = 0; iFrame < 70; iFrame++) Frame(0.05);
  EXPECT_EQ(pen->w_aidSteps, std::vector<IDENT>(3, IDENT("LeftFoot")));
  ASSERT_EQ(aaae.Count(), 1);
  EXPECT_EQ(aaae[0].aae_iEventIndex, 1);
  EXPECT_TRUE(pen->w_pss->ss_pscChannel->IsPlaying());
  EXPECT_EQ(pen->en_csoSoundAnimEventsToTerminate.Count(), 1);

  // A state cloned from the walk keeps it going, and the hum with it.
  CAnimQueue::NewClonedState(pen->Queue(), 0.2f);
  for (INDEX iFrame = 0; iFrame < 10; iFrame++) Frame(0.05);
  EXPECT_EQ(pen->w_aidSteps.size(), 4u);
  EXPECT_EQ(aaae.Count(), 1);
  EXPECT_TRUE(pen->w_pss->ss_pscChannel->IsPlaying());

  // A new clear state stops the walk: the next step ends the hum.
  CAnimQueue::NewClearState(pen->Queue(), 0.2f);
  Frame(0.05);
  EXPECT_EQ(aaae.Count(), 0);
  EXPECT_FALSE(pen->w_pss->ss_pscChannel->IsPlaying());
  EXPECT_EQ(pen->en_csoSoundAnimEventsToTerminate.Count(), 0);
  for (INDEX iFrame = 0; iFrame < 30; iFrame++) Frame(0.05);
  EXPECT_EQ(pen->w_aidSteps.size(), 4u);
  pen->StopStepping();
}
