// A static model's animation events: the event state with its handler and
// ring of four sound sources; the entity that makes the state for a play,
// steps while its animations carry events and lets the state go when they
// carry none; the sounds, effects and shakes the events start, and the
// looping ones that end with their animation.

#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Game/WorldObjects/StaticModels/StaticModelAnimEventHandler.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/Environment/ParticleEffects/ParticleEffectEntity.h"
#include "Game/Environment/Effects/ShakerEffectEntity.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Particles/Kinds/AtomicParticleEffect.h"
#include "Engine/Effects/Particles/ParticleScheme.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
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
#include "Engine/Model/AnimEvents/Kinds/EffectAnimEvent.h"
#include "Engine/Model/AnimEvents/Kinds/ShakeAnimEvent.h"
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
#include <string>
#include <vector>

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

// A static model, not in a world, showing a model whose "Hum" carries a
// sound event at frame 2 (0.2 s) and whose "Still" carries none.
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

TEST_F(StaticModelEventEntity, TheStateIsMadeOnceWithTheEntitysRangeAndGoesWithTheEntity) {
  se_pen->EnsureAnimEventsData();
  CStaticModelAnimEventsData *psmaed = se_pen->GetAnimEventsData();
  ASSERT_NE(psmaed, nullptr);
  EXPECT_EQ(psmaed->GetHandler()->saeh_henEntity.Get(), se_pen);
  EXPECT_EQ(psmaed->smaed_hasParent.Get(), se_pmr);
  EXPECT_EQ(psmaed->smaed_fSoundHotSpot, 5.0f);
  EXPECT_EQ(psmaed->smaed_fSoundFallOff, 40.0f);
  se_pen->EnsureAnimEventsData();
  EXPECT_EQ(se_pen->GetAnimEventsData(), psmaed);
  psmaed->ObtainSoundSource();
  const Handle<CStaticModelAnimEventsData> hsmaed = se_pen->en_hsmaedAnimEventsData;
  obDeleteObject(se_pen);
  se_pen = nullptr;
  EXPECT_EQ(hsmaed.Get(), nullptr);
}

TEST_F(StaticModelEventEntity, TheEventsOfEveryStateCountNotOnlyTheNewest) {
  EXPECT_FALSE(se_pen->PlayingAnimsHaveEvents());
  Play("Still");
  EXPECT_FALSE(se_pen->PlayingAnimsHaveEvents());
  Play("Hum");
  EXPECT_TRUE(se_pen->PlayingAnimsHaveEvents());
  // "Hum" still sits in the state below the newest one.
  CAnimQueue::NewClearState(Queue(), 0.0f);
  CAnimQueue::AddAnim(Queue(), IDENT("Still"), PAF_LOOPING, 1.0f, 1.0f, 0);
  EXPECT_TRUE(se_pen->PlayingAnimsHaveEvents());
  // The next state drops the faded-in ones below it.
  Play("Still");
  EXPECT_FALSE(se_pen->PlayingAnimsHaveEvents());
  // A name the model lacks carries nothing.
  Play("Missing");
  EXPECT_FALSE(se_pen->PlayingAnimsHaveEvents());
}

TEST_F(StaticModelEventEntity, AStepPlaysTheEventsAndDeletesTheStateWhenNoneAreLeft) {
  Play("Hum");
  se_pen->EnsureAnimEventsData();
  CStaticModelAnimEventsData *psmaed = se_pen->GetAnimEventsData();
  ASSERT_NE(psmaed, nullptr);
  // A step past the event plays its looping sound on the ring, kept under
  // the event's serial.
  timSetCurrentTime(atsSeconds(100.5));
  EXPECT_TRUE(se_pen->StepAnimEvents());
  CSoundSource *pss = psmaed->smaed_apssSoundSources[0];
  ASSERT_NE(pss, nullptr);
  EXPECT_TRUE(pss->ss_pscChannel->IsPlaying());
  EXPECT_EQ(pss->ss_pscChannel->sc_pbsPlaying.Get(), sm_pbsLoop.Get());
  EXPECT_EQ(psmaed->smaed_csoSoundAnimEventsToTerminate.Count(), 1);
  EXPECT_EQ(psmaed->GetHandler()->saeh_tmLastEvaluation, atsSeconds(100.5));

  // A new state without it ends the event's sound; the state stays while
  // the animation is still in the queue.
  const Handle<CStaticModelAnimEventsData> hsmaed = se_pen->en_hsmaedAnimEventsData;
  const Handle<CSoundSource> hss(pss);
  CAnimQueue::NewClearState(Queue(), 0.5f);
  timSetCurrentTime(atsSeconds(100.6));
  EXPECT_TRUE(se_pen->StepAnimEvents());
  EXPECT_FALSE(pss->ss_pscChannel->IsPlaying());
  EXPECT_EQ(psmaed->smaed_csoSoundAnimEventsToTerminate.Count(), 0);
  // Once it has left the queue the state goes with its sources.
  timSetCurrentTime(atsSeconds(101.2));
  Play("Still");
  EXPECT_FALSE(se_pen->StepAnimEvents());
  EXPECT_EQ(hss.Get(), nullptr);
  EXPECT_EQ(hsmaed.Get(), nullptr);
  EXPECT_EQ(se_pen->GetAnimEventsData(), nullptr);
  EXPECT_EQ(se_pmr->as_pasFirstChild, nullptr);
  // Without a state a step has nothing to do.
  EXPECT_FALSE(se_pen->StepAnimEvents());
}

TEST_F(StaticModelEventEntity, EachNullEventNamesWhatAStaticModelTakesAndAnswersZero) {
  se_pen->EnsureAnimEventsData();
  CJorrAnimEventHandler *psaeh = se_pen->GetAnimEventsData()->GetHandler();
  CLogLines ll(LL_INFO);
  EXPECT_FALSE(psaeh->StartSoundEvent(nullptr, 1));
  EXPECT_FALSE(psaeh->StartEffectEvent(nullptr, 2));
  EXPECT_FALSE(psaeh->StartShakeEvent(nullptr));
  EXPECT_EQ(ll.Take(), std::vector<std::string>({
    "Invalid animation event occured. Static model can only recognize 'sound event' for playing sounds.\n",
    "Invalid animation event occured. Static models can only recognize 'effect event' for playing effects.\n",
    "Invalid animation event occured. Static model can only recognize \"shake effect event\" for playing effects.\n"}));
  EXPECT_EQ(se_pen->GetAnimEventsData()->smaed_apssSoundSources[0], nullptr);
}

TEST_F(StaticModelEventEntity, TheHandlerPlaysSoundEventsThroughTheEntityOnly) {
  Play("Hum");
  se_pen->EnsureAnimEventsData();
  CStaticModelAnimEventsData *psmaed = se_pen->GetAnimEventsData();
  ASSERT_NE(psmaed, nullptr);
  CJorrAnimEventHandler *psaeh = psmaed->GetHandler();
  CJorrSoundAnimEvent jsae;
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
  // The range of the state, heard alike from every side.
  EXPECT_EQ(pssLoop->ss_pscChannel->sc_fHotSpot, 5.0f);
  EXPECT_EQ(pssLoop->ss_pscChannel->sc_fFallOff, 40.0f);
  EXPECT_EQ(pssLoop->ss_pscChannel->sc_fConeVolume, 1.0f);
  EXPECT_EQ(pssLoop->ss_pscChannel->sc_slInnerConeAngle, 360);
  EXPECT_EQ(pssLoop->ss_pscChannel->sc_slOuterConeAngle, 360);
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
  CJorrEffectAnimEvent jeae;
  CJorrShakeEffectAnimEvent jseae;
  EXPECT_FALSE(smaeh.StartSoundEvent(&jsae, 5));
  EXPECT_FALSE(smaeh.StartEffectEvent(&jeae, 6));
  EXPECT_FALSE(smaeh.StartShakeEvent(&jseae));
  smaeh.TerminateSoundEvent(5);
  smaeh.TerminateEffectEvent(6);
  // Without a state the entity plays no event at all.
  se_pen->DeleteAnimEventsData();
  se_pen->se_pbs = sm_pbsLoop;
  EXPECT_FALSE(se_pen->PlaySoundEvent(&jsae, 7));
  EXPECT_FALSE(se_pen->PlayEffectEvent(&jeae, 8));
  se_pen->TerminateSoundEvent(7);
  se_pen->TerminateEffectEvent(8);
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
  se_pen->StepAnimEvents();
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

namespace {

// Static models placed in a stepping world at (4, 0, 0), with a model whose
// animations, ten frames at ten a second, carry:
//   "Hum"    a sound event "Hum" at 0.2 s; "Still" nothing;
//   "Chorus" five sound events "Hum" from 0.1 s to 0.5 s;
//   "Glow"   an effect event of the looping "Glow" at 0.1 s and of the
//            one-shot "Spark" at 0.2 s, at the attachment "Tip";
//   "Quake"  a shake event at 0.1 s.
// The model's sound scheme plays "Hum" looping; the particle scheme has
// "Glow" and "Spark".
class StaticModelEventSteps : public EntityCommandsFixture {
protected:
  CEntityClass *ses_pec = nullptr;
  std::unique_ptr<CRecordingSoundSystem> ses_prss;
  Ptr<CBaseSound> ses_pbsLoop;
  Ptr<CEffect> ses_pefGlow, ses_pefSpark;

  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    // The shake events' vibrations.
    if (modFindModule("Input") == nullptr) mdDeclareModule("Input");
    else mdDeclareModuleBlocks("Input");
    ses_pec = RegisterClass("CStaticModelEntity", "CStaticModelProperties", 0xA);
    RegisterClass("CParticleEffectEntity", "CParticleEffectProperties", 0xB);
    RegisterClass("CShakerEffectEntity", "CShakerEffectProperties", 0xC);
    ses_prss = std::make_unique<CRecordingSoundSystem>(Now());
    CStaticSound *pbs = new (mdTypeOf<CStaticSound>()) CStaticSound;
    sndtestUpload(pbs, 2.0f);
    ses_pbsLoop = pbs;
    ses_pefGlow = new (mdTypeOf<CEffect>()) CEffect;
    ses_pefGlow->ef_fxltLifeType = FXLT_LOOPING;
    ses_pefSpark = new (mdTypeOf<CEffect>()) CEffect;
    ses_pefSpark->ef_fxltLifeType = FXLT_ONCE;
    // A spawned once effect goes when its particles have run out: these last.
    ses_pefSpark->ef_cpeParticleEffects.Add(new (mdTypeOf<CAtomicParticleEffect>()) CAtomicParticleEffect);
  }
  void TearDown(void) override {
    ses_pbsLoop = nullptr;
    ses_prss.reset();
    EntityCommandsFixture::TearDown();
  }
  static CAnimation *AddAnimation(CAnimSet *pas, const char *strName) {
    CAnimation *pan = atsAddAnimation(pas, strName, 0, 9, 10.0f);
    pan->an_paehHolder = new (mdTypeOf<CAnimEventHolder>()) CAnimEventHolder;
    return pan;
  }
  template<class T> static T *AddEvent(CAnimation *pan, FLOAT fFrame) {
    T *pae = new (mdTypeOf<T>()) T;
    pae->ae_fFrame = fFrame;
    pan->an_paehHolder->aeh_caeEvents.Add(pae);
    return pae;
  }
  Ptr<CModelConfiguration> NewModel(void) {
    Ptr<CModelConfiguration> pmc = ectNewAnimatedModel();
    semAddHumAnimations(pmc);
    semSetHumScheme(pmc, ses_pbsLoop, SCF_3D | SCF_LOOPING);
    CAnimSet *pas = mdlNewAnimSet();
    CAnimation *panChorus = AddAnimation(pas, "Chorus");
    for (INDEX i = 1; i <= 5; i++) AddEvent<CJorrSoundAnimEvent>(panChorus, (FLOAT)i)->ssae_idSound = IDENT("Hum");
    CAnimation *panGlow = AddAnimation(pas, "Glow");
    for (const char *strTerm : {"Glow", "Spark"}) {
      CJorrEffectAnimEvent *pjeae = AddEvent<CJorrEffectAnimEvent>(panGlow, strTerm[0] == 'G' ? 1.0f : 2.0f);
      pjeae->seae_idEffect = IDENT(strTerm);
      pjeae->seae_idLocationAttachment = IDENT("Tip");
    }
    AddEvent<CJorrShakeEffectAnimEvent>(AddAnimation(pas, "Quake"), 1.0f)->sseae_spShakingParams.sp_fDamping = 3.0f;
    pas->mdPostRead();
    pmc->mc_pahAnimHost->AddAnimSet(pas);
    CParticleScheme *pps = new (mdTypeOf<CParticleScheme>()) CParticleScheme;
    for (const auto &[strTerm, pef] : {std::pair<const char *, CEffect *>{"Glow", ses_pefGlow.Get()}, {"Spark", ses_pefSpark.Get()}}) {
      CPFXInScheme &pfxis = pps->ps_apfxisPFX.Push();
      pfxis.pfxis_idName = IDENT(strTerm);
      pfxis.pfxis_awpfxisWeightedPFX.Push().wpfxis_pefEffect = pef;
    }
    static_cast<CJorrCustomModelData *>(pmc->mc_pcmdScheme.Get())->jcmd_ppsParticleScheme = pps;
    return pmc;
  }
  CStaticModelEntity *NewStaticModel(CollisionType clt = CT_NO_COLLISION, const char *strAutoStart = "") {
    CStaticModelProperties *pep = static_cast<CStaticModelProperties *>(ses_pec->CreateProperties());
    pep->ep_pmcModel = NewModel();
    pep->ep_cltCollisionType = clt;
    pep->ep_bControlByMacro = TRUE;
    pep->ep_fSndHotSpot = 3.0f;
    pep->ep_fSndFallOff = 30.0f;
    pep->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(4, 0, 0));
    pep->ep_idAutoStartAnim = IDENT(strAutoStart);
    CStaticModelEntity *pen = Place(pep);
    EXPECT_NE(pen, nullptr);
    return pen;
  }
  void StepBy(FLOAT fSeconds) { StepTo(Now() + ectDelay(fSeconds)); }
  template<class T> std::vector<T *> EntitiesOf(void) {
    std::vector<T *> apen;
    for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
      if (T *pen = dynamic_cast<T *>(ecf_pwo->wo_cenEntities[i])) apen.push_back(pen);
    }
    return apen;
  }
};

}  // namespace

TEST_F(StaticModelEventSteps, APlayMakesTheStateAndTheModelStepsOnlyWhileItsAnimationsCarryEvents) {
  const struct {
    const char *strAnimation;
    BOOL bDisabled;
    BOOL bStateMade;
    BOOL bKept;  // after a step: state and stepping
  } atc[] = {
    {"Still", FALSE, TRUE, FALSE},
    {"Hum", FALSE, TRUE, TRUE},
    // Disabled events make no state, and the model steps once.
    {"Still", TRUE, FALSE, FALSE},
    {"Hum", TRUE, FALSE, FALSE},
  };
  for (const auto &tc : atc) {
    const std::string strCase = std::string(tc.strAnimation) + (tc.bDisabled ? " disabled" : "");
    CStaticModelEntity *pen = NewStaticModel();
    if (tc.bDisabled) pen->DisableAnimationEvents();
    pen->PlayAnimLoop(IDENT(tc.strAnimation));
    EXPECT_EQ(pen->GetAnimEventsData() != nullptr, tc.bStateMade) << strCase;
    EXPECT_TRUE(pen->IsStepping()) << strCase;
    CStaticModelAnimEventsData *psmaed = pen->GetAnimEventsData();
    if (psmaed != nullptr) {
      EXPECT_EQ(psmaed->GetHandler()->saeh_henEntity.Get(), pen) << strCase;
      EXPECT_EQ(psmaed->smaed_hasParent.Get(), pen->GetModelRenderable()) << strCase;
      EXPECT_EQ(psmaed->smaed_fSoundHotSpot, pen->en_fSoundHotSpot) << strCase;
      EXPECT_EQ(psmaed->smaed_fSoundFallOff, pen->en_fSoundFallOff) << strCase;
    }
    StepBy(0.5f);
    EXPECT_EQ(pen->GetAnimEventsData() != nullptr, tc.bKept) << strCase;
    EXPECT_EQ(pen->IsStepping(), tc.bKept) << strCase;
    // Only an evaluated event plays its sound.
    psmaed = pen->GetAnimEventsData();
    EXPECT_EQ(psmaed != nullptr && psmaed->smaed_apssSoundSources[0] != nullptr, tc.bKept) << strCase;
    // A step more changes nothing.
    StepBy(0.1f);
    EXPECT_EQ(pen->IsStepping(), tc.bKept) << strCase;
    pen->Delete();
  }
}

TEST_F(StaticModelEventSteps, AnAutoStartAnimationWithEventsBringsTheStateFromTheStart) {
  for (const char *strAnimation : {"Hum", "Still"}) {
    const BOOL bEvents = strAnimation[0] == 'H';
    CStaticModelEntity *pen = NewStaticModel(CT_NO_COLLISION, strAnimation);
    EXPECT_EQ(pen->GetAnimEventsData() != nullptr, bEvents) << strAnimation;
    EXPECT_EQ(pen->IsStepping(), bEvents) << strAnimation;
    StepBy(0.5f);
    EXPECT_EQ(pen->IsStepping(), bEvents) << strAnimation;
    if (bEvents) { EXPECT_NE(pen->GetAnimEventsData()->smaed_apssSoundSources[0], nullptr); }
    pen->Delete();
  }
}

TEST_F(StaticModelEventSteps, OverlappingSoundEventsGoRoundTheRingAndTheFifthTakesTheBusyNextSlot) {
  CStaticModelEntity *pen = NewStaticModel();
  pen->PlayAnimLoop(IDENT("Chorus"));
  CStaticModelAnimEventsData *psmaed = pen->GetAnimEventsData();
  ASSERT_NE(psmaed, nullptr);
  std::vector<CSoundSource *> apss;
  StepBy(0.05f);
  for (INDEX i = 0; i < 5; i++) {
    // Each step passes one event, its sound still playing at the next.
    StepBy(0.1f);
    ASSERT_EQ(pen->GetAnimEventsData(), psmaed) << i;
    EXPECT_EQ(psmaed->smaed_iLastSoundSrc, i % 4) << i;
    apss.push_back(psmaed->smaed_apssSoundSources[i % 4]);
    ASSERT_NE(apss.back(), nullptr) << i;
    EXPECT_TRUE(apss.back()->ss_pscChannel->IsPlaying()) << i;
  }
  for (INDEX i = 1; i < 4; i++) {
    for (INDEX j = 0; j < i; j++) EXPECT_NE(apss[i], apss[j]);
  }
  EXPECT_EQ(apss[4], apss[0]);
  // The first slot's sound was cut off; its record stays with the others.
  EXPECT_EQ(psmaed->smaed_csoSoundAnimEventsToTerminate.Count(), 5);
  for (CSoundSource *pss : apss) {
    EXPECT_EQ(pss->GetOwner(), pen);
    EXPECT_EQ(pss->as_pasParent, pen->GetModelRenderable());
  }
  pen->Delete();
}

TEST_F(StaticModelEventSteps, ALoopingSoundEndsWithItsAnimation) {
  CStaticModelEntity *pen = NewStaticModel();
  // Once, removed at its end (0.9 s) after the state's 0.2 s fade.
  pen->PlayAnim(IDENT("Hum"));
  StepBy(0.5f);
  CStaticModelAnimEventsData *psmaed = pen->GetAnimEventsData();
  ASSERT_NE(psmaed, nullptr);
  CSoundSource *pss = psmaed->smaed_apssSoundSources[0];
  ASSERT_NE(pss, nullptr);
  EXPECT_TRUE(pss->ss_pscChannel->IsPlaying());
  EXPECT_EQ(pss->ss_pscChannel->sc_ulFlags & SCF_LOOPING, (ULONG)SCF_LOOPING);
  StepBy(0.5f);
  EXPECT_TRUE(pss->ss_pscChannel->IsPlaying());
  StepBy(0.3f);
  EXPECT_FALSE(pss->ss_pscChannel->IsPlaying());
  EXPECT_EQ(psmaed->smaed_csoSoundAnimEventsToTerminate.Count(), 0);
  pen->Delete();
}

TEST_F(StaticModelEventSteps, EffectEventsSpawnAtTheAttachmentAndALoopingOneEndsWithItsAnimation) {
  CStaticModelEntity *pen = NewStaticModel();
  pen->PlayAnimLoop(IDENT("Glow"));
  StepBy(0.5f);
  CStaticModelAnimEventsData *psmaed = pen->GetAnimEventsData();
  ASSERT_NE(psmaed, nullptr);
  // Both spawned where the model is (it has no "Tip"); only the looping
  // one is kept to end with its event.
  std::vector<CParticleEffectEntity *> apen = EntitiesOf<CParticleEffectEntity>();
  ASSERT_EQ(apen.size(), 2u);
  for (CParticleEffectEntity *penEffect : apen) {
    ASSERT_NE(penEffect->en_pre, nullptr);
    EXPECT_EQ(penEffect->en_pre->GetAbsolutePlacement().v, Vector3f(4, 0, 0));
  }
  ASSERT_EQ(psmaed->smaed_csoEffectAnimEventsToTerminate.Count(), 1);
  CParticleEffectEntity *penGlow =
    static_cast<CEffectAnimEventToTerminate *>(psmaed->smaed_csoEffectAnimEventsToTerminate[0])->eaett_hpfxen.Get();
  ASSERT_NE(penGlow, nullptr);
  EXPECT_EQ(penGlow->en_pre->er_ei.GetEffect(), ses_pefGlow.Get());
  EXPECT_NE(penGlow->en_pesEffectState, PES_TERMINATING);
  // A state without the animation ends it: terminated, the spawned glow
  // goes after its dying time, which without particles is at once.
  const Handle<CEntity> henGlow(penGlow);
  pen->en_pecoAnimation->NewClearState(0.0f);
  StepBy(0.1f);
  EXPECT_EQ(henGlow.Get(), nullptr);
  EXPECT_EQ(psmaed->smaed_csoEffectAnimEventsToTerminate.Count(), 0);
  pen->Delete();
}

TEST_F(StaticModelEventSteps, ALoopingEffectEndsWhenTheModelGoes) {
  CStaticModelEntity *pen = NewStaticModel();
  pen->PlayAnimLoop(IDENT("Glow"));
  StepBy(0.15f);
  ASSERT_NE(pen->GetAnimEventsData(), nullptr);
  ASSERT_EQ(pen->GetAnimEventsData()->smaed_csoEffectAnimEventsToTerminate.Count(), 1);
  const Handle<CParticleEffectEntity> hpfxen =
    static_cast<CEffectAnimEventToTerminate *>(pen->GetAnimEventsData()->smaed_csoEffectAnimEventsToTerminate[0])
      ->eaett_hpfxen;
  ASSERT_NE(hpfxen.Get(), nullptr);
  pen->Delete();
  // Gone at once or dying: it emits no more.
  if (CParticleEffectEntity *penGlow = hpfxen.Get()) { EXPECT_EQ(penGlow->en_pesEffectState, PES_TERMINATING); }
}

TEST_F(StaticModelEventSteps, AShakeEventStartsOneShakerAtTheAttachmentWithTheEventsParameters) {
  CStaticModelEntity *pen = NewStaticModel();
  pen->PlayAnimLoop(IDENT("Quake"));
  StepBy(0.15f);
  std::vector<CShakerEffectEntity *> apen = EntitiesOf<CShakerEffectEntity>();
  ASSERT_EQ(apen.size(), 1u);
  QuatVect qv;
  apen[0]->GetPlacement(qv);
  EXPECT_EQ(qv.v, Vector3f(4, 0, 0));
  ASSERT_NE(apen[0]->en_preShaker, nullptr);
  EXPECT_EQ(apen[0]->en_preShaker->sr_spShakingParams.sp_fDamping, 3.0f);
  // Nothing to end later: the state keeps no record of it.
  EXPECT_EQ(pen->GetAnimEventsData()->smaed_csoEffectAnimEventsToTerminate.Count(), 0);
  pen->Delete();
}

TEST_F(StaticModelEventSteps, HullsGluedToBonesKeepAModelWithAMechanismStepping) {
  const struct {
    CollisionType clt;
    BOOL bMoveHulls;
    BOOL bStepping;
  } atc[] = {
    {CT_NORMAL_COLLISION, TRUE, TRUE},
    {CT_NORMAL_COLLISION, FALSE, FALSE},
    // Nothing to glue without a mechanism.
    {CT_NO_COLLISION, TRUE, FALSE},
  };
  for (const auto &tc : atc) {
    CStaticModelEntity *pen = NewStaticModel(tc.clt);
    EXPECT_EQ(pen->GetMechanism() != nullptr, tc.clt != CT_NO_COLLISION);
    pen->en_bMoveHulls = tc.bMoveHulls;
    pen->StartStepping(0);
    for (INDEX i = 0; i < 3; i++) StepBy(0.1f);
    EXPECT_EQ(pen->IsStepping(), tc.bStepping) << tc.clt << tc.bMoveHulls;
    pen->Delete();
  }
}
