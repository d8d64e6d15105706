// The puppet's handler plays sound events on the puppet's sources: the one
// a puppet sound event names, any available one for a plain sound event;
// only a looping sound stays active until its event ends.
#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Game/Puppet/PuppetAnimEventHandler.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Model/AnimEvents/Kinds/SoundAnimEvents.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundAnimEvents.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/World/SyncLists.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

class CPseSound : public CStaticSound {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CPseSound>(); }
};
constexpr SDeclRecord _adrPuppetSoundEventsTest[] = {
  mdStruct<CPseSound>("CPseSound").Base("CStaticSound"),
};
MD_DECLARE_BLOCK("PuppetSoundEventsTest", "PuppetSoundEventsTest", _adrPuppetSoundEventsTest);

// A puppet that tells which source it was asked for and has no sound
// scheme, or one whose every term is the test's sound.
class CPsePuppet : public CPuppetEntity {
public:
  std::vector<PuppetSoundSourceType> pp_apsstAsked;
  std::vector<IDENT> pp_aidTerms;
  CSoundSource *pp_pss = nullptr;
  CModelRenderable *pp_pmr = nullptr;
  CBaseSound *pp_pbs = nullptr;
  ULONG pp_ulFlags = 0;
  CModelRenderable *GetModelRenderable(void) override { return pp_pmr; }
  CSoundSource *GetSoundSource(PuppetSoundSourceType psst) override {
    pp_apsstAsked.push_back(psst);
    return pp_pss;
  }
  CWeightedSound pp_ws;
  CWeightedSound *PlayEventSound(CSoundSource *pss, CJorrSoundAnimEvent *pjsae) override {
    pp_aidTerms.push_back(pjsae->ssae_idSound);
    if (pp_pbs == nullptr) return nullptr;
    pp_ws.ws_pbsSound = pp_pbs;
    pp_ws.ws_ulSoundFlags = pp_ulFlags;
    pp_ws.Play(pss);
    return &pp_ws;
  }
};

class PuppetSoundEvents : public ::testing::Test {
protected:
  CPsePuppet *ps_pen = nullptr;
  CPuppetAnimEventHandler ps_paeh;
  Time ps_tmSaved{0};
  void SetUp(void) override {
    ps_tmSaved = tim_tmCurrentTime;
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
    if (modFindModule("PuppetSoundEventsTest") == nullptr) mdDeclareModule("PuppetSoundEventsTest");
    ps_pen = memNewTypedObject<CPsePuppet>(mdTypeOf<CPuppetEntity>());
    ps_paeh.saeh_henEntity = Handle<CEntity>(ps_pen);
  }
  void TearDown(void) override {
    obDeleteObject(ps_pen);
    timSetCurrentTime(ps_tmSaved);
  }
};

}  // namespace

TEST_F(PuppetSoundEvents, APuppetSoundEventPlaysOnTheSourceItNames) {
  CPuppetSoundAnimEvent aeMove;
  aeMove.psae_psstSoundSourceType = PSST_MOVE;
  aeMove.ssae_idSound = IDENT("Footstep");
  CPuppetSoundAnimEvent aeMouth;
  CJorrSoundAnimEvent aePlain;
  EXPECT_FALSE(aeMove.Start(&ps_paeh, nullptr, 1, 0));
  EXPECT_FALSE(aeMouth.Start(&ps_paeh, nullptr, 2, 0));
  EXPECT_FALSE(aePlain.Start(&ps_paeh, nullptr, 3, 0));
  EXPECT_EQ(ps_pen->pp_apsstAsked, std::vector<PuppetSoundSourceType>({PSST_MOVE, PSST_MOUTH, PSST_AVAILABLE}));
  EXPECT_EQ(ps_pen->pp_aidTerms.front(), IDENT("Footstep"));
}

TEST_F(PuppetSoundEvents, WithoutASourceOrAPuppetNothingStaysActive) {
  Ptr<CBaseSound> pbs = new (mdTypeOf<CPseSound>()) CPseSound;
  ps_pen->pp_pbs = pbs.Get();
  ps_pen->pp_ulFlags = SCF_LOOPING;
  CPuppetSoundAnimEvent ae;
  // A looping sound but no source to play it on.
  EXPECT_FALSE(ae.Start(&ps_paeh, nullptr, 1, 0));
  ae.Terminate(&ps_paeh, 1);
  CPuppetAnimEventHandler paehNone;
  EXPECT_FALSE(ae.Start(&paehNone, nullptr, 2, 0));
  ae.Terminate(&paehNone, 2);
  EXPECT_EQ(ps_pen->pp_apsstAsked.size(), 1u);
  EXPECT_EQ(ps_pen->en_csoSoundAnimEventsToTerminate.Count(), 0);
  ps_pen->pp_pbs = nullptr;
}

TEST_F(PuppetSoundEvents, OnlyALoopingSoundStaysActiveUntilItsEventEnds) {
  // On the silent sound operations: a sound plays until a scheduler pass.
  timSetCurrentTime(Time{10 * TIM_ONESECOND});
  // The source plays in a list of its world's.
  CSoundSyncList &ssl = *new (mdTypeOf<CSoundSyncList>()) CSoundSyncList;
  CSoundSyncList *psslWorld = wldGetSoundSyncList();
  wldSetCurrentSyncLists(&ssl, wldGetVibroSyncList(), wldGetMovieSyncList());
  CSoundSource *pss = new (sndGetSoundSourceDataType()) CSoundSource;
  CSoundSource::Setup(pss, ps_pen, nullptr, QuatVect::Identity(), 10.0f, 50.0f);
  CPseSound *ppse = new (mdTypeOf<CPseSound>()) CPseSound;
  sndtestUpload(ppse, 2.0f);
  Ptr<CBaseSound> pbs = ppse;
  ps_pen->pp_pss = pss;
  ps_pen->pp_pbs = pbs.Get();
  CPuppetSoundAnimEvent ae;
  // A one-shot sound plays but is not kept.
  ps_pen->pp_ulFlags = SCF_3D;
  EXPECT_FALSE(ae.Start(&ps_paeh, nullptr, 4, 0));
  EXPECT_TRUE(pss->ss_pscChannel->IsPlaying());
  EXPECT_EQ(ps_pen->en_csoSoundAnimEventsToTerminate.Count(), 0);
  // A looping one is kept with its serial and stopped when the event ends.
  ps_pen->pp_ulFlags = SCF_3D | SCF_LOOPING;
  EXPECT_TRUE(ae.Start(&ps_paeh, nullptr, 5, 0));
  EXPECT_EQ(ps_pen->en_csoSoundAnimEventsToTerminate.Count(), 1);
  ae.Terminate(&ps_paeh, 4);
  EXPECT_TRUE(pss->ss_pscChannel->IsPlaying());
  ae.Terminate(&ps_paeh, 5);
  EXPECT_FALSE(pss->ss_pscChannel->IsPlaying());
  EXPECT_EQ(ps_pen->en_csoSoundAnimEventsToTerminate.Count(), 0);
  ps_pen->pp_pss = nullptr;
  ps_pen->pp_pbs = nullptr;
  pss->DeleteSubtree();
  wldSetCurrentSyncLists(psslWorld, wldGetVibroSyncList(), wldGetMovieSyncList());
  obDeleteObject(&ssl);
}

TEST_F(PuppetSoundEvents, APuppetPlaysItsSchemeTermsOnItsMouth) {
  timSetCurrentTime(Time{10 * TIM_ONESECOND});
  CSoundSyncList &ssl = *new (mdTypeOf<CSoundSyncList>()) CSoundSyncList;
  CSoundSyncList *psslWorld = wldGetSoundSyncList();
  wldSetCurrentSyncLists(&ssl, wldGetVibroSyncList(), wldGetMovieSyncList());
  CSoundSource *pssMouth = new (sndGetSoundSourceDataType()) CSoundSource;
  CSoundSource::Setup(pssMouth, ps_pen, nullptr, QuatVect::Identity(), 10.0f, 50.0f);
  ps_pen->en_pssMouth = Handle<CSoundSource>(pssMouth);
  // Without a model nothing plays.
  EXPECT_FALSE(ps_pen->PlaySchemeSound(IDENT("Pain")));

  CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pmr->as_ulFlags |= ASF_OWNERLESS;
  Ptr<CModelConfiguration> pmc = new (mdTypeOf<CModelConfiguration>()) CModelConfiguration;
  pmr->SetModelConfiguration(pmc);
  ps_pen->pp_pmr = pmr;
  EXPECT_FALSE(ps_pen->PlaySchemeSound(IDENT("Pain")));
  CJorrCustomModelData *pcmd = mdlNewCustomModelData();
  pmc->mc_pcmdScheme = pcmd;
  pcmd->jcmd_pssSoundScheme = sndNewSoundScheme();
  CSoundInScheme &sis = pcmd->jcmd_pssSoundScheme->ss_apsisSounds.Push();
  sis.sis_idName = IDENT("Pain");
  CPseSound *ppse = new (mdTypeOf<CPseSound>()) CPseSound;
  sndtestUpload(ppse, 1.0f);
  sis.sis_awsWeightedSounds.Push().ws_pbsSound = ppse;
  EXPECT_FALSE(ps_pen->PlaySchemeSound(IDENT("Laugh")));
  EXPECT_TRUE(ps_pen->PlaySchemeSound(IDENT("Pain")));
  EXPECT_TRUE(pssMouth->ss_pscChannel->IsPlaying());
  EXPECT_EQ(pssMouth->ss_pscChannel->sc_pbsPlaying.Get(), ppse);

  pssMouth->ss_pscChannel->Stop();
  ps_pen->pp_pmr = nullptr;
  pmr->DeleteSubtree();
  pssMouth->DeleteSubtree();
  wldSetCurrentSyncLists(psslWorld, wldGetVibroSyncList(), wldGetMovieSyncList());
  obDeleteObject(&ssl);
}
