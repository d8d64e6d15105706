// A static model's animation events: the event data with its handler and
// ring of four sound sources, and the entity that makes the data when its
// model plays an animation with events, plays the event sounds on the ring
// and lets the data go when the model plays nothing.

#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Game/WorldObjects/StaticModels/StaticModelAnimEventHandler.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Tests/Support/SoundEventModel.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Animation/AnimationComponent.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Model/AnimEvents/AnimEventHolder.h"
#include "Engine/Model/AnimEvents/Kinds/SoundAnimEvents.h"
#include "Engine/Model/AnimEvents/StaticModelAnimEventsData.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Effects/Instances/EffectAnimEvents.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundAnimEvents.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include <memory>

namespace {

class CSmaeSound : public CStaticSound {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSmaeSound>(); }
};
constexpr SDeclRecord _adrStaticModelAnimEventsTest[] = {
  mdStruct<CSmaeSound>("CSmaeSound").Base("CStaticSound"),
};
MD_DECLARE_BLOCK("StaticModelAnimEventsTest", "StaticModelAnimEventsTest", _adrStaticModelAnimEventsTest);

// A static model whose every sound term is the test's sound, played with
// the test's flags.
class CSmaeEntity : public CStaticModelEntity {
public:
  CBaseSound *se_pbs = nullptr;
  ULONG se_ulFlags = 0;
  CWeightedSound se_ws;
  BOOL se_bThroughScheme = FALSE;  // the model's own sound scheme
  CWeightedSound *PlayEventSound(CSoundSource *pss, CJorrSoundAnimEvent *pjsae) override {
    if (se_bThroughScheme) return CStaticModelEntity::PlayEventSound(pss, pjsae);
    if (se_pbs == nullptr) return nullptr;
    se_ws.ws_pbsSound = se_pbs;
    se_ws.ws_ulSoundFlags = se_ulFlags;
    return se_ws.Play(pss) ? &se_ws : nullptr;
  }
};

class StaticModelAnimEvents : public GameTypesFixture {
protected:
  Time sm_tmSaved{0};
  Ptr<CBaseSound> sm_pbsLoop;   // 2 s, played looping
  Ptr<CBaseSound> sm_pbsShort;  // 0.5 s, played once
  std::unique_ptr<CRecordingSoundSystem> sm_prss;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    mdDeclareModuleBlocks("ScriptLua");
    if (modFindModule("StaticModelAnimEventsTest") == nullptr) mdDeclareModule("StaticModelAnimEventsTest");
    sm_tmSaved = tim_tmCurrentTime;
    timSetCurrentTime(atsSeconds(100.0));
    // Sounds play on a back end that keeps their time on the list's clock.
    sm_prss = std::make_unique<CRecordingSoundSystem>(atsSeconds(100.0));
    sm_pbsLoop = NewSound(2.0f);
    sm_pbsShort = NewSound(0.5f);
  }
  void TearDown(void) override {
    sm_pbsLoop = nullptr;
    sm_pbsShort = nullptr;
    sm_prss.reset();
    timSetCurrentTime(sm_tmSaved);
  }
  static Ptr<CBaseSound> NewSound(FLOAT fSeconds) {
    CSmaeSound *pbs = new (mdTypeOf<CSmaeSound>()) CSmaeSound;
    sndtestUpload(pbs, fSeconds);
    return Ptr<CBaseSound>(pbs);
  }
  static CStaticModelAnimEventsData *NewData(void) {
    return memNewTypedObject<CStaticModelAnimEventsData>(mdTypeOf<CStaticModelAnimEventsData>());
  }
};

}  // namespace

TEST_F(StaticModelAnimEvents, TheDataOwnsAStaticModelHandlerThatSetupBindsToTheEntity) {
  CStaticModelAnimEventsData *psmaed = NewData();
  CJorrAnimEventHandler *psaeh = psmaed->GetHandler();
  ASSERT_NE(psaeh, nullptr);
  EXPECT_EQ(psaeh->mdGetDataType(), mdTypeOf<CStaticModelAnimEventHandler>());
  EXPECT_EQ(psmaed->smaed_iLastSoundSrc, 0);
  for (CSoundSource *pss : psmaed->smaed_apssSoundSources) EXPECT_EQ(pss, nullptr);

  CSmaeEntity *pen = memNewTypedObject<CSmaeEntity>(mdTypeOf<CStaticModelEntity>());
  CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pmr->as_ulFlags |= ASF_OWNERLESS;
  EXPECT_EQ(psmaed->Setup(pen->GetHandle(), Handle<CAspect>(pmr), 10.0f, 50.0f), psaeh);
  EXPECT_EQ(psaeh->saeh_henEntity.Get(), pen);
  EXPECT_EQ(psmaed->smaed_hasParent.Get(), pmr);
  EXPECT_EQ(psmaed->smaed_fSoundHotSpot, 10.0f);
  EXPECT_EQ(psmaed->smaed_fSoundFallOff, 50.0f);

  // A made source hangs from the parent, owned by the entity, with the range.
  CSoundSource *pss = psmaed->ObtainSoundSource();
  EXPECT_EQ(pss->as_pasParent, pmr);
  EXPECT_EQ(pss->GetOwner(), pen);
  EXPECT_EQ(pss->ss_pscChannel->sc_fHotSpot, 10.0f);
  EXPECT_EQ(pss->ss_pscChannel->sc_fFallOff, 50.0f);

  // The data takes its sources and its handler with it.
  const Handle<CObject> hobHandler(psaeh);
  const Handle<CSoundSource> hss(pss);
  obDeleteObject(psmaed);
  EXPECT_EQ(hobHandler.Get(), nullptr);
  EXPECT_EQ(hss.Get(), nullptr);
  EXPECT_EQ(pmr->as_pasFirstChild, nullptr);
  pmr->DeleteSubtree();
  obDeleteObject(pen);
}

TEST_F(StaticModelAnimEvents, TheRecordsAreKnownByTheirVersionsAndTheirOlderNames) {
  const struct {
    CDataType *pdt;
    const char *strOlder;
    SLONG slFormat;
  } atc[] = {
    {mdTypeOf<CStaticModelAnimEventsData>(), "SStaticModelAnimEventsData", 6},
    {mdTypeOf<CSoundAnimEventToTerminate>(), "SSoundAnimEventToTerminate", 2},
    {mdTypeOf<CEffectAnimEventToTerminate>(), "SEffectAnimEventToTerminate", 2},
  };
  for (const auto &tc : atc) {
    EXPECT_EQ(mdFindDataTypeByFormerName(IDENT(tc.strOlder)), tc.pdt) << tc.strOlder;
    EXPECT_EQ(tc.pdt->dt_slFormat, tc.slFormat) << tc.strOlder;
  }
  EXPECT_TRUE(mdIsDerivedFrom(mdTypeOf<CEffectAnimEventToTerminate>(), mdTypeOf<CScriptObject>()));
}

TEST_F(StaticModelAnimEvents, FiveOverlappingSoundsGiveTheFifthTheSourceAfterTheLastOneHandedOut) {
  CStaticModelAnimEventsData *psmaed = NewData();
  std::vector<CSoundSource *> apss;
  for (INDEX i = 0; i < 5; i++) {
    CSoundSource *pss = psmaed->ObtainSoundSource();
    apss.push_back(pss);
    EXPECT_EQ(psmaed->smaed_iLastSoundSrc, i % 4) << i;
    pss->Play(sm_pbsLoop, SCF_LOOPING);
  }
  for (INDEX i = 0; i < 4; i++) {
    EXPECT_EQ(psmaed->smaed_apssSoundSources[i], apss[i]);
    for (INDEX j = 0; j < i; j++) EXPECT_NE(apss[i], apss[j]);
  }
  // The fifth cuts off the first, the one after the fourth.
  EXPECT_EQ(apss[4], apss[0]);
  // And a sixth, the first still sounding, takes the second.
  EXPECT_EQ(psmaed->ObtainSoundSource(), apss[1]);
  EXPECT_EQ(psmaed->smaed_iLastSoundSrc, 1);
  obDeleteObject(psmaed);
}

TEST_F(StaticModelAnimEvents, ASoundObtainedAfterThePreviousFinishedReusesItsSourceWithoutAdvancing) {
  CStaticModelAnimEventsData *psmaed = NewData();
  CSoundSource *pss = psmaed->ObtainSoundSource();
  pss->Play(sm_pbsShort, 0);
  sm_prss->Pass(atsSeconds(100.0));
  timSetCurrentTime(atsSeconds(100.6));
  sm_prss->Pass(atsSeconds(100.6));
  EXPECT_EQ(psmaed->ObtainSoundSource(), pss);
  EXPECT_EQ(psmaed->smaed_iLastSoundSrc, 0);
  EXPECT_EQ(psmaed->smaed_apssSoundSources[1], nullptr);
  // Never played at all counts as finished too.
  EXPECT_EQ(psmaed->ObtainSoundSource(), pss);
  obDeleteObject(psmaed);
}

TEST_F(StaticModelAnimEvents, ARingPositionOutsideTheRingIsTakenAsZero) {
  CStaticModelAnimEventsData *psmaed = NewData();
  for (INDEX iBad : {4, -1, 1000000}) {
    psmaed->smaed_iLastSoundSrc = iBad;
    CSoundSource *pss = psmaed->ObtainSoundSource();
    EXPECT_EQ(psmaed->smaed_iLastSoundSrc, 0) << iBad;
    EXPECT_EQ(pss, psmaed->smaed_apssSoundSources[0]) << iBad;
  }
  // As a saved game gives it back.
  psmaed->smaed_iLastSoundSrc = 9;
  CSoundAnimEventToTerminate::Add(Handle<CSoundSource>(nullptr), psmaed->smaed_csoSoundAnimEventsToTerminate, 7);
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CStaticModelAnimEventsData>(), psmaed);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CStaticModelAnimEventsData>());
  CStaticModelAnimEventsData *psmaedRead = static_cast<CStaticModelAnimEventsData *>(mp.mp_pvObject);
  EXPECT_EQ(psmaedRead->smaed_iLastSoundSrc, 0);
  ASSERT_EQ(psmaedRead->smaed_csoSoundAnimEventsToTerminate.Count(), 1);
  EXPECT_EQ(static_cast<CSoundAnimEventToTerminate *>(psmaedRead->smaed_csoSoundAnimEventsToTerminate[0])->saett_ulEvent,
            7u);
  EXPECT_NE(psmaedRead->GetHandler(), nullptr);
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
  obDeleteObject(psmaed);
}

namespace {

// A static model showing a model whose "Hum" carries a sound event at
// frame 2 (0.2 s) and whose "Still" carries none.
class StaticModelEventEntity : public StaticModelAnimEvents {
protected:
  CSmaeEntity *se_pen = nullptr;
  CModelRenderable *se_pmr = nullptr;

  void SetUp(void) override {
    StaticModelAnimEvents::SetUp();
    Ptr<CModelConfiguration> pmc = new (mdTypeOf<CModelConfiguration>()) CModelConfiguration;
    semAddHumAnimations(pmc);

    se_pen = memNewTypedObject<CSmaeEntity>(mdTypeOf<CStaticModelEntity>());
    se_pen->se_pbs = sm_pbsLoop;
    se_pen->se_ulFlags = SCF_LOOPING;
    se_pen->en_fSoundHotSpot = 5.0f;
    se_pen->en_fSoundFallOff = 40.0f;
    se_pen->en_pecoModel = new (mdTypeOf<CModelComponent>()) CModelComponent;
    se_pen->en_pecoModel->SetOwner(se_pen);
    se_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    se_pmr->as_penOwner = se_pen;
    se_pmr->SetModelConfiguration(pmc);
    se_pen->en_pecoModel->mc_pmrModel = se_pmr;
  }
  void TearDown(void) override {
    obDeleteObject(se_pen);
    StaticModelAnimEvents::TearDown();
  }
  CAnimQueue *Queue(void) { return &se_pmr->GetModelInstance()->mi_aqAnimQueue; }
  void Play(const char *strAnimation) {
    CAnimQueue::NewClearState(Queue(), 0.0f);
    CAnimQueue::AddAnim(Queue(), IDENT(strAnimation), PAF_LOOPING, 1.0f, 1.0f, 0);
  }
};

}  // namespace

TEST_F(StaticModelEventEntity, TheDataComesWithAnAnimationWithEventsAndGoesWhenNothingPlays) {
  se_pen->EnsureAnimEventsData();
  EXPECT_EQ(se_pen->GetAnimEventsData(), nullptr);
  Play("Still");
  se_pen->EnsureAnimEventsData();
  EXPECT_EQ(se_pen->GetAnimEventsData(), nullptr);

  Play("Hum");
  se_pen->EnsureAnimEventsData();
  CStaticModelAnimEventsData *psmaed = se_pen->GetAnimEventsData();
  ASSERT_NE(psmaed, nullptr);
  EXPECT_EQ(psmaed->GetHandler()->saeh_henEntity.Get(), se_pen);
  EXPECT_EQ(psmaed->smaed_hasParent.Get(), se_pmr);
  EXPECT_EQ(psmaed->smaed_fSoundHotSpot, 5.0f);
  EXPECT_EQ(psmaed->smaed_fSoundFallOff, 40.0f);
  // Asking again keeps the data.
  se_pen->EnsureAnimEventsData();
  EXPECT_EQ(se_pen->GetAnimEventsData(), psmaed);

  // A step past the event plays its looping sound on the ring, kept under
  // the event's serial.
  timSetCurrentTime(atsSeconds(100.5));
  se_pen->OnStep();
  CSoundSource *pss = psmaed->smaed_apssSoundSources[0];
  ASSERT_NE(pss, nullptr);
  EXPECT_TRUE(pss->ss_pscChannel->IsPlaying());
  EXPECT_EQ(pss->ss_pscChannel->sc_pbsPlaying.Get(), sm_pbsLoop.Get());
  EXPECT_EQ(psmaed->smaed_csoSoundAnimEventsToTerminate.Count(), 1);
  EXPECT_EQ(psmaed->GetHandler()->saeh_tmLastEvaluation, atsSeconds(100.5));

  // A new state without it ends the event's sound; the data stays while
  // the animation still shows under the state fading in.
  const Handle<CStaticModelAnimEventsData> hsmaed = se_pen->en_hsmaedAnimEventsData;
  const Handle<CSoundSource> hss(pss);
  CAnimQueue::NewClearState(Queue(), 0.5f);
  timSetCurrentTime(atsSeconds(100.6));
  se_pen->StepAnimEvents();
  EXPECT_EQ(se_pen->GetAnimEventsData(), psmaed);
  EXPECT_FALSE(pss->ss_pscChannel->IsPlaying());
  EXPECT_EQ(psmaed->smaed_csoSoundAnimEventsToTerminate.Count(), 0);
  // With nothing playing the data goes with its sources.
  timSetCurrentTime(atsSeconds(101.2));
  se_pen->StepAnimEvents();
  EXPECT_EQ(hss.Get(), nullptr);
  EXPECT_EQ(hsmaed.Get(), nullptr);
  EXPECT_EQ(se_pen->GetAnimEventsData(), nullptr);
  EXPECT_EQ(se_pmr->as_pasFirstChild, nullptr);
}

TEST_F(StaticModelEventEntity, TheEntityTakesItsDataWithIt) {
  Play("Hum");
  se_pen->EnsureAnimEventsData();
  CStaticModelAnimEventsData *psmaed = se_pen->GetAnimEventsData();
  ASSERT_NE(psmaed, nullptr);
  psmaed->ObtainSoundSource();
  const Handle<CStaticModelAnimEventsData> hsmaed = se_pen->en_hsmaedAnimEventsData;
  obDeleteObject(se_pen);
  se_pen = nullptr;
  EXPECT_EQ(hsmaed.Get(), nullptr);
}

TEST_F(StaticModelEventEntity, TheHandlerPlaysSoundEventsThroughTheEntityOnly) {
  Play("Hum");
  se_pen->EnsureAnimEventsData();
  CStaticModelAnimEventsData *psmaed = se_pen->GetAnimEventsData();
  ASSERT_NE(psmaed, nullptr);
  CJorrAnimEventHandler *psaeh = psmaed->GetHandler();
  CJorrSoundAnimEvent jsae;
  {
    CLogLines ll(LL_INFO);
    EXPECT_FALSE(psaeh->StartSoundEvent(nullptr, 1));
    EXPECT_TRUE(ll.Has("Invalid animation event occured. Static model can only recognize 'sound event' for playing "
                       "sounds.\n"));
  }
  // A one-shot sound plays on the ring and is not kept.
  se_pen->se_pbs = sm_pbsShort;
  se_pen->se_ulFlags = 0;
  EXPECT_FALSE(psaeh->StartSoundEvent(&jsae, 2));
  EXPECT_TRUE(psmaed->smaed_apssSoundSources[0]->ss_pscChannel->IsPlaying());
  EXPECT_EQ(psmaed->smaed_csoSoundAnimEventsToTerminate.Count(), 0);
  // A looping one takes the next source and stays until its serial ends.
  se_pen->se_pbs = sm_pbsLoop;
  se_pen->se_ulFlags = SCF_LOOPING;
  EXPECT_TRUE(psaeh->StartSoundEvent(&jsae, 3));
  CSoundSource *pssLoop = psmaed->smaed_apssSoundSources[1];
  ASSERT_NE(pssLoop, nullptr);
  EXPECT_TRUE(pssLoop->ss_pscChannel->IsPlaying());
  EXPECT_EQ(pssLoop->ss_pscChannel->sc_fFallOff, 40.0f);
  psaeh->TerminateSoundEvent(2);
  EXPECT_TRUE(pssLoop->ss_pscChannel->IsPlaying());
  psaeh->TerminateSoundEvent(3);
  EXPECT_FALSE(pssLoop->ss_pscChannel->IsPlaying());
  EXPECT_EQ(psmaed->smaed_csoSoundAnimEventsToTerminate.Count(), 0);
  // No sound for the term: nothing plays.
  se_pen->se_pbs = nullptr;
  EXPECT_FALSE(psaeh->StartSoundEvent(&jsae, 4));

  // A handler whose entity is not a static model, or gone, plays nothing.
  CStaticModelAnimEventHandler smaeh;
  EXPECT_FALSE(smaeh.StartSoundEvent(&jsae, 5));
  smaeh.TerminateSoundEvent(5);
}

TEST_F(StaticModelEventEntity, TheAnimationComponentAttachesToTheRenderableOfTheOwnersModelComponent) {
  // The owner's class finds its components.
  CResourceFile *prfModule = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
  CEntityClass *pec = new (mdTypeOf<CEntityClass>()) CEntityClass("CStaticModelEntity", "CStaticModelProperties");
  CEntityClass::RegisterInModule(pec, prfModule, 0xA);
  se_pen->SetClass(pec);
  CAnimationComponent *peco = new (mdTypeOf<CAnimationComponent>()) CAnimationComponent;
  peco->SetOwner(se_pen);
  peco->InitializeFromProperties(nullptr);
  EXPECT_EQ(peco->eco_pmrOwnersModelRenderable, se_pmr);
  peco->PlayAnim(IDENT("Hum"), PAF_LOOPING, 1.0f, 1.0f, 0);
  EXPECT_EQ(CAnimQueue::FindAnim(Queue(), IDENT("Hum")).pa_paq, Queue());
  obDeleteObject(peco);
  obDeleteObject(se_pen);
  se_pen = nullptr;
  obDeleteObject(prfModule);
}

TEST_F(StaticModelEventEntity, ATermOfTheModelsSoundSchemePlaysOnTheRingAndOnlyALoopKeepsARecord) {
  se_pen->se_bThroughScheme = TRUE;
  CWeightedSound &ws = semSetHumScheme(se_pmr->GetModelConfiguration(), sm_pbsLoop, SCF_3D | SCF_LOOPING);
  ws.ws_fVolume = 0.5f;
  Play("Hum");
  se_pen->EnsureAnimEventsData();
  CStaticModelAnimEventsData *psmaed = se_pen->GetAnimEventsData();
  ASSERT_NE(psmaed, nullptr);
  timSetCurrentTime(atsSeconds(100.5));
  se_pen->OnStep();
  CSoundSource *pss = psmaed->smaed_apssSoundSources[0];
  ASSERT_NE(pss, nullptr);
  EXPECT_TRUE(pss->ss_pscChannel->IsPlaying());
  EXPECT_EQ(pss->ss_pscChannel->sc_pbsPlaying.Get(), sm_pbsLoop.Get());
  EXPECT_EQ(pss->ss_pscChannel->sc_fVolume, 0.5f);
  EXPECT_EQ(psmaed->smaed_csoSoundAnimEventsToTerminate.Count(), 1);

  // A one-shot variation of the term leaves no record.
  ws.ws_pbsSound = sm_pbsShort;
  ws.ws_ulSoundFlags = SCF_3D;
  CJorrSoundAnimEvent *pjsae = new (mdTypeOf<CJorrSoundAnimEvent>()) CJorrSoundAnimEvent;
  pjsae->ssae_idSound = IDENT("Hum");
  EXPECT_FALSE(se_pen->PlaySoundEvent(pjsae, 77));
  EXPECT_EQ(psmaed->smaed_csoSoundAnimEventsToTerminate.Count(), 1);
  // A term the scheme does not have plays nothing.
  pjsae->ssae_idSound = IDENT("Creak");
  EXPECT_FALSE(se_pen->PlaySoundEvent(pjsae, 78));
  EXPECT_EQ(psmaed->smaed_csoSoundAnimEventsToTerminate.Count(), 1);
  obDeleteObject(pjsae);
}
