// The puppet's handler plays puppet sound events on the puppet's sources:
// the mouth, the moving source or the next general one as the event's
// selector says; a plain sound event is refused. Only a looping sound
// stays active until its event ends.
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
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A sound class made for these tests, with a data type of its own. The override makes every object
// report that type, which must be declared before the first one is created.
class CPseSound : public CStaticSound {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CPseSound>(); }
};
constexpr SDeclRecord _adrPuppetSoundEventsTest[] = {
  mdStruct<CPseSound>("CPseSound").Base("CStaticSound"),
};
MD_DECLARE_BLOCK("PuppetSoundEventsTest", "PuppetSoundEventsTest", _adrPuppetSoundEventsTest);

// A puppet that tells which source each event sound was played on and
// has no sound scheme, or one whose every term is the test's sound.
class CPsePuppet : public CPuppetEntity {
public:
  // Every call is entered here, even one with a null source, so the list also tells how often the
  // puppet was asked to play.
  std::vector<CSoundSource *> pp_apssPlayed;
  std::vector<IDENT> pp_aidTerms;
  CModelRenderable *pp_pmr = nullptr;
  // The sound to play, as a plain pointer that keeps nothing alive. The test holds the sound and
  // clears this before letting it go. While it is null, calls are noted but nothing plays.
  CBaseSound *pp_pbs = nullptr;
  ULONG pp_ulFlags = 0;
  CModelRenderable *GetModelRenderable(void) override { return pp_pmr; }
  // A member and not a local of PlayEventSound, because that method returns its address and the
  // caller reads it after the call.
  CWeightedSound pp_ws;
  CWeightedSound *PlayEventSound(CSoundSource *pss, CJorrSoundAnimEvent *pjsae) override {
    pp_apssPlayed.push_back(pss);
    pp_aidTerms.push_back(pjsae->ssae_idSound);
    // The note is made before this test, so a refused call still counts. Null tells the caller
    // that nothing is playing, and its event then does not stay active.
    if (pp_pbs == nullptr || pss == nullptr) return nullptr;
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
  // The game clock is global and some tests move it, so it is saved first and put back in
  // TearDown.
  Time ps_tmSaved{0};
  void SetUp(void) override {
    ps_tmSaved = tim_tmCurrentTime;
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
    // SetUp runs for every test but the module stays declared, so it is declared just the first
    // time.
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

// The cases share one puppet and run in order, as each draw of a general source moves its position
// on. The mouth and an existing moving source leave it alone, so the draws give en_pss1, en_pss2,
// en_pss3, en_pss0 and en_pss1 again. Selectors outside the named ones, 7 and -1, draw a general
// source too.
TEST_F(PuppetSoundEvents, APuppetSoundEventPlaysOnTheSourceItsSelectorNames) {
  // Stand-in sources: only their identity matters here.
  CSoundSource *apss[6];
  // Slot 0 is the mouth, slots 1 to 4 are en_pss0 to en_pss3 and slot 5 is the moving source, so a
  // general source sits one slot above its own number.
  for (CSoundSource *&pss : apss) pss = new (sndGetSoundSourceDataType()) CSoundSource;
  ps_pen->en_pssMouth = Handle<CSoundSource>(apss[0]);
  ps_pen->en_pss0 = Handle<CSoundSource>(apss[1]);
  ps_pen->en_pss1 = Handle<CSoundSource>(apss[2]);
  ps_pen->en_pss2 = Handle<CSoundSource>(apss[3]);
  ps_pen->en_pss3 = Handle<CSoundSource>(apss[4]);
  struct {
    INDEX iSelector;
    BOOL bMovingSource;
    CSoundSource *pssExpected;
  } aCases[] = {
    {PSST_MOUTH, FALSE, apss[0]},
    // Without a moving source the moving selector takes the next free one.
    {PSST_MOVE, FALSE, apss[2]},
    {PSST_MOVE, TRUE, apss[5]},
    {PSST_AVAILABLE, TRUE, apss[3]},
    {7, FALSE, apss[4]},
    {-1, FALSE, apss[1]},
    {PSST_AVAILABLE, FALSE, apss[2]},
  };
  for (const auto &c : aCases) {
    ps_pen->en_pssMoving = c.bMovingSource ? Handle<CSoundSource>(apss[5]) : Handle<CSoundSource>();
    CPuppetSoundAnimEvent ae;
    ae.psae_psstSoundSourceType = (PuppetSoundSourceType)c.iSelector;
    ae.ssae_idSound = IDENT("Footstep");
    // The puppet has no sound here, so the start returns FALSE although the source was chosen and
    // noted.
    EXPECT_FALSE(ae.Start(&ps_paeh, nullptr, 1, 0));
    // Must hold before back() is called, which is undefined on an empty list.
    ASSERT_FALSE(ps_pen->pp_apssPlayed.empty());
    EXPECT_EQ(ps_pen->pp_apssPlayed.back(), c.pssExpected) << c.iSelector;
  }
  EXPECT_EQ(ps_pen->pp_aidTerms.front(), IDENT("Footstep"));
  ps_pen->en_pssMoving = Handle<CSoundSource>();
  for (CSoundSource *pss : apss) pss->DeleteSubtree();
}

TEST_F(PuppetSoundEvents, APlainSoundEventIsReportedAndPlaysNothing) {
  CJorrSoundAnimEvent aePlain;
  aePlain.ssae_idSound = IDENT("Hum");
  CLogLines ll;
  EXPECT_FALSE(aePlain.Start(&ps_paeh, nullptr, 3, 0));
  EXPECT_EQ(ll.Lines(), std::vector<std::string>(
    {"Invalid animation event occured. Puppets can only recognize \"Puppet sound event\" for playing sounds.\n"}));
  // The refusal comes before the puppet is asked, so not even a call is noted.
  EXPECT_TRUE(ps_pen->pp_apssPlayed.empty());
}

TEST_F(PuppetSoundEvents, OneShotSoundsCycleTheFourGeneralSources) {
  CSoundSource *apss[4];
  for (CSoundSource *&pss : apss) pss = new (sndGetSoundSourceDataType()) CSoundSource;
  ps_pen->en_pss0 = Handle<CSoundSource>(apss[0]);
  ps_pen->en_pss1 = Handle<CSoundSource>(apss[1]);
  ps_pen->en_pss2 = Handle<CSoundSource>(apss[2]);
  ps_pen->en_pss3 = Handle<CSoundSource>(apss[3]);
  // A fresh puppet: first en_pss1, fourth en_pss0, then round again.
  const std::vector<CSoundSource *> apssExpected = {apss[1], apss[2], apss[3], apss[0], apss[1]};
  std::vector<CSoundSource *> apssGot;
  for (size_t i = 0; i < apssExpected.size(); i++) apssGot.push_back(ps_pen->GetNextSoundSource());
  EXPECT_EQ(apssGot, apssExpected);
  // A position from a saved game outside 0..3 still lands on a source.
  ps_pen->en_iLastSoundSrc = -5;
  // One step on from -5 is -4, a multiple of four, which lands on en_pss0. The stored position
  // must be back in 0 to 3 afterwards, so the next call starts from a valid one.
  EXPECT_EQ(ps_pen->GetNextSoundSource(), apss[0]);
  EXPECT_GE(ps_pen->en_iLastSoundSrc, 0);
  EXPECT_LT(ps_pen->en_iLastSoundSrc, 4);
  for (CSoundSource *pss : apss) pss->DeleteSubtree();
}

TEST_F(PuppetSoundEvents, WithoutASourceOrAPuppetNothingStaysActive) {
  Ptr<CBaseSound> pbs = new (mdTypeOf<CPseSound>()) CPseSound;
  ps_pen->pp_pbs = pbs.Get();
  ps_pen->pp_ulFlags = SCF_LOOPING;
  CPuppetSoundAnimEvent ae;
  // A looping sound but no source to play it on.
  EXPECT_FALSE(ae.Start(&ps_paeh, nullptr, 1, 0));
  // Ends an event that was never kept. This must do nothing, as must the same call on a handler
  // without a puppet.
  ae.Terminate(&ps_paeh, 1);
  CPuppetAnimEventHandler paehNone;
  EXPECT_FALSE(ae.Start(&paehNone, nullptr, 2, 0));
  ae.Terminate(&paehNone, 2);
  // Of the two starts just the first had a puppet to ask, and it passed a null source.
  EXPECT_EQ(ps_pen->pp_apssPlayed.size(), 1u);
  EXPECT_EQ(ps_pen->en_csoSoundAnimEventsToTerminate.Count(), 0);
  ps_pen->pp_pbs = nullptr;
}

// Uses one source for a one-shot and then a looping sound, and follows the puppet's list of events
// to end by their serials.
TEST_F(PuppetSoundEvents, OnlyALoopingSoundStaysActiveUntilItsEventEnds) {
  // On the silent sound operations: a sound plays until a scheduler pass.
  timSetCurrentTime(Time{10 * TIM_ONESECOND});
  // The source plays in a list of its world's.
  CSoundSyncList &ssl = *new (mdTypeOf<CSoundSyncList>()) CSoundSyncList;
  // The world's own list is remembered and replaced by the test's, while the vibro and movie lists
  // are passed through unchanged.
  CSoundSyncList *psslWorld = wldGetSoundSyncList();
  wldSetCurrentSyncLists(&ssl, wldGetVibroSyncList(), wldGetMovieSyncList());
  CSoundSource *pss = new (sndGetSoundSourceDataType()) CSoundSource;
  CSoundSource::Setup(pss, ps_pen, nullptr, QuatVect::Identity(), 10.0f, 50.0f);
  CPseSound *ppse = new (mdTypeOf<CPseSound>()) CPseSound;
  sndtestUpload(ppse, 2.0f);
  // Holds the sound for the whole test, since the puppet has just a plain pointer to it.
  Ptr<CBaseSound> pbs = ppse;
  ps_pen->en_pssMouth = Handle<CSoundSource>(pss);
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
  // Serial 4 belonged to the one-shot sound, which was not kept, so ending it must not touch the
  // loop that runs under serial 5.
  ae.Terminate(&ps_paeh, 4);
  EXPECT_TRUE(pss->ss_pscChannel->IsPlaying());
  ae.Terminate(&ps_paeh, 5);
  EXPECT_FALSE(pss->ss_pscChannel->IsPlaying());
  EXPECT_EQ(ps_pen->en_csoSoundAnimEventsToTerminate.Count(), 0);
  // The order matters: the puppet lets go of the source and the sound, the source is deleted, and
  // the world's list is put back before the test's list is deleted. Otherwise the current list
  // would be a deleted one.
  ps_pen->en_pssMouth = Handle<CSoundSource>();
  ps_pen->pp_pbs = nullptr;
  pss->DeleteSubtree();
  wldSetCurrentSyncLists(psslWorld, wldGetVibroSyncList(), wldGetMovieSyncList());
  obDeleteObject(&ssl);
}

// Adds one part at a time: no model, a model whose configuration has no scheme, a scheme without
// the asked term, and last a term with a sound. Just the last may play.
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
  // There is a model now, but its configuration carries no custom data and so no sound scheme.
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
  // The mouth's channel must be playing this very sound, so the term was looked up in the model's
  // scheme.
  EXPECT_EQ(pssMouth->ss_pscChannel->sc_pbsPlaying.Get(), ppse);

  // Playing stops while the source still exists, and the puppet drops its model before that is
  // deleted, as the puppet itself lasts until TearDown.
  pssMouth->ss_pscChannel->Stop();
  ps_pen->pp_pmr = nullptr;
  pmr->DeleteSubtree();
  pssMouth->DeleteSubtree();
  wldSetCurrentSyncLists(psslWorld, wldGetVibroSyncList(), wldGetMovieSyncList());
  obDeleteObject(&ssl);
}
