// The particle effect entity in a world whose scheduled calls run as the
// test moves the time: a spawned effect that goes after its effect or its
// sound, the effects that destruction spawns, set-up from the properties,
// boot, shut-down and destruction, replication to a client twin and who is
// replicated at all, and the properties read back from bad values.
// Sounds play on a recording (silent) back end.

#include "Game/Environment/ParticleEffects/ParticleEffectEntity.h"
#include "Game/Environment/Sounds/StaticSoundEntity.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Support/NetTwin.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Effects/Destruction/Kinds/DFXParticles.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Particles/Kinds/AtomicParticleEffect.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"
#include <limits>
#include <memory>

namespace {

// Entities are made here through a registered class and its properties, and StepBy moves the time
// so that scheduled calls really run. Tests therefore check both the scheduled time of a deletion
// and that the entity is gone afterwards.
class ParticleEffectLife : public EntityCommandsFixture {
protected:
  // Takes the place of real sound output. It is made after the base set-up and released before the
  // base tear-down, so it lives within the life of the test world.
  std::unique_ptr<CRecordingSoundSystem> pel_prss;
  CEntityClass *pel_pec = nullptr;

  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    pel_prss = std::make_unique<CRecordingSoundSystem>(Now());
    pel_pec = RegisterClass("CParticleEffectEntity", "CParticleEffectProperties", 0x1B001);
  }
  // Entities go first because they may own sound sources that need the sound system, which is
  // released next. Forgetting the repair reports keeps those of one test from affecting the next.
  void TearDown(void) override {
    while (ecf_pwo->wo_cenEntities.Count() > 0) ecf_pwo->wo_cenEntities[0]->Delete();
    pel_prss.reset();
    gmForgetValueRepairReports();
    EntityCommandsFixture::TearDown();
  }
  // An effect of that life type whose particles exist for fSeconds.
  static Ptr<CEffect> NewEffect(EffectLifeType fxlt, FLOAT fSeconds) {
    Ptr<CEffect> pef = new (mdTypeOf<CEffect>()) CEffect;
    pef->ef_fxltLifeType = fxlt;
    pef->ef_fEffectLifeTime = fSeconds;
    pef->ef_cpeParticleEffects.Add(new (mdTypeOf<CAtomicParticleEffect>()) CAtomicParticleEffect);
    return pef;
  }
  CParticleEffectProperties *NewProperties(const Ptr<CEffect> &pef) {
    // The cast relies on SetUp having registered this class with CParticleEffectProperties as its
    // properties type.
    CParticleEffectProperties *ppep = static_cast<CParticleEffectProperties *>(pel_pec->CreateProperties());
    ppep->ep_pefEffect = pef;
    // Without the random part the pitch is predictable, so a test can compare it exactly.
    ppep->ep_pesSound.pes_fRndPitch = 0.0f;
    ppep->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
    return ppep;
  }
  // The qualified call runs the base class's CreateEntity, which leaves the new entity in
  // ep_penEntity. The cast gives null when there is none or it has another type, so callers check
  // the result before use. Unlike the entity, the properties stay available to the test.
  static CParticleEffectEntity *Place(CParticleEffectProperties *ppep) {
    ppep->CEntityProperties::CreateEntity();
    return dynamic_cast<CParticleEffectEntity *>(ppep->ep_penEntity);
  }
  BOOL DeletionPending(CParticleEffectEntity *pen, Time *ptm = nullptr) {
    return PendingCall(pen, pen->mdGetDataType(), ptm) == &mdMethodThunk<&SBaseEntity::ScriptDelete>;
  }
  // Moves the time relative to Now(), so successive steps add up.
  void StepBy(FLOAT fSeconds) { StepTo(Now() + ectDelay(fSeconds)); }
};

}  // namespace

TEST_F(ParticleEffectLife, ASpawnedOnceEffectGoesAfterItsEffectOrItsLongerSoundAndALoopingSoundKeepsIt) {
  // The effect lasts 2 seconds in each case. A sound of 3 seconds delays the deletion to 3, a
  // sound of 1 second or none leaves it at 2, and a looping sound has no end to wait for, so no
  // deletion is scheduled.
  struct SCase {
    ULONG ulFlags;
    FLOAT fSound;   // seconds; below 0 no sound
    FLOAT fLife;    // seconds until it goes; below 0 never by timer
  } const acCases[] = {
    {SCF_3D, 3.0f, 3.0f},
    {SCF_3D, 1.0f, 2.0f},
    {SCF_3D, -1.0f, 2.0f},
    {SCF_3D | SCF_LOOPING, 3.0f, -1.0f},
  };
  for (const SCase &c : acCases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.ulFlags << " sound " << c.fSound);
    CParticleEffectProperties *ppep = NewProperties(NewEffect(FXLT_ONCE, 2.0f));
    ppep->ep_bSpawnedEffect = TRUE;
    ppep->ep_pesSound.pes_ulFlags = c.ulFlags;
    // A negative length leaves the sound unset, which is the case of an effect without sound.
    if (c.fSound >= 0.0f) ppep->ep_pesSound.pes_pbsSound = Ptr<CBaseSound>(sndtestStaticSound(c.fSound).Get());
    CParticleEffectEntity *pen = Place(ppep);
    ASSERT_NE(pen, nullptr);
    // After the deletion pen dangles, so only the handle can tell whether the entity still exists.
    const Handle<CEntity> hen(pen);
    EXPECT_EQ(CBaseEntity::GetParticleEffectDuration(pen->en_pre), 2.0f);
    if (c.fLife < 0.0f) {
      EXPECT_FALSE(DeletionPending(pen));
      // 10 seconds is well past both the 2 of the effect and the 3 of one pass of the sound, so a
      // deletion by either would have happened.
      StepBy(10.0f);
      EXPECT_NE(hen.Get(), nullptr);
      pen->Delete();
      continue;
    }
    Time tmDelete{0};
    EXPECT_TRUE(DeletionPending(pen, &tmDelete));
    EXPECT_EQ(tmDelete, Now() + ectDelay(c.fLife));
    // The two steps lie on either side of the deadline. With a life of 3 the entity must exist at
    // 2.9 seconds and be gone at 3.1.
    StepBy(c.fLife - 0.1f);
    EXPECT_NE(hen.Get(), nullptr);
    StepBy(0.2f);
    EXPECT_EQ(hen.Get(), nullptr);
  }
}

TEST_F(ParticleEffectLife, ALoopingSpawnedEffectStaysUntilTerminatedAndThenGoesAfterItsDyingTime) {
  // A looping effect has no end of its own, so nothing is scheduled on creation, even though the
  // entity is spawned.
  CParticleEffectProperties *ppep = NewProperties(NewEffect(FXLT_LOOPING, 1.5f));
  ppep->ep_bSpawnedEffect = TRUE;
  CParticleEffectEntity *pen = Place(ppep);
  ASSERT_NE(pen, nullptr);
  const Handle<CEntity> hen(pen);
  EXPECT_FALSE(DeletionPending(pen));
  // Destruction ends it gracefully.
  pen->OnDestroy(0);
  EXPECT_EQ(pen->en_pesEffectState, PES_TERMINATING);
  Time tmDelete{0};
  ASSERT_TRUE(DeletionPending(pen, &tmDelete));
  EXPECT_EQ(tmDelete, Now() + ectDelay(pen->en_pre->GetDyingTime()));
  // The dying time is read before the step begins, while pen is still valid; afterwards only the
  // handle is used.
  StepBy(pen->en_pre->GetDyingTime() + 0.1f);
  EXPECT_EQ(hen.Get(), nullptr);
}

TEST_F(ParticleEffectLife, CreatingFromAWeightedEffectMultipliesTheStretchesAndNeedsAnEffect) {
  // The properties start without an effect, so the one that plays can only come from the weighted
  // record.
  CParticleEffectProperties *ppep = NewProperties(Ptr<CEffect>());
  CWeightedParticlesEffect wpe;
  wpe.wpe_fStretch = 2.0f;
  // Without a record or an effect nothing is made.
  EXPECT_EQ(ppep->CreateEffectEntity(nullptr, 1.5f).Get(), nullptr);
  // The record exists this time but has no effect yet, which is a separate case from the null
  // record above.
  EXPECT_EQ(ppep->CreateEffectEntity(&wpe, 1.5f).Get(), nullptr);
  EXPECT_EQ(ecf_pwo->wo_cenEntities.Count(), 0);
  wpe.wpe_pefEffect = NewEffect(FXLT_ONCE, 1.0f);
  const Handle<CEntity> hen = ppep->CreateEffectEntity(&wpe, 1.5f);
  CParticleEffectEntity *pen = dynamic_cast<CParticleEffectEntity *>(hen.Get());
  ASSERT_NE(pen, nullptr);
  // The record's 2.0 times the argument 1.5 gives 3.0. The product is stored in the properties and
  // reaches the effect instance from there.
  EXPECT_EQ(ppep->ep_fStretch, 3.0f);
  EXPECT_EQ(pen->en_pre->er_ei.ei_fEffectStretch, 3.0f);
  // The test never set ep_bSpawnedEffect; making the entity through CreateEffectEntity is what
  // marks it as spawned.
  EXPECT_TRUE(pen->en_bSpawnedEffect);
  // Spawned effects stay out of the sector classification.
  EXPECT_NE(pen->en_pre->as_ulFlags & ASF_VIS_DONT_CLASSIFY, 0UL);
  EXPECT_EQ(static_cast<CEntity *>(pen)->GetPlacement().v, Vector3f(1, 2, 3));
}

TEST_F(ParticleEffectLife, ThePropertiesSetUpTheRenderableTheEditorBoxAndTheSound) {
  CParticleEffectProperties *ppep = NewProperties(NewEffect(FXLT_LOOPING, 1.0f));
  ppep->ep_fStretch = 1.25f;
  ppep->ep_pesSound.pes_pbsSound = Ptr<CBaseSound>(sndtestStaticSound(1.0f).Get());
  // More than the channel takes: 4.0 asked for here arrives as 1.0 in the check below.
  ppep->ep_pesSound.pes_fVolume = 4.0f;
  ppep->ep_pesSound.pes_fPitch = 1.5f;
  ppep->ep_bAutoStart = FALSE;
  // Before the entity exists the editor box is a unit cube.
  EXPECT_EQ(ppep->GetEditorBox(), Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f));
  CParticleEffectEntity *pen = Place(ppep);
  ASSERT_NE(pen, nullptr);
  ASSERT_NE(pen->en_pre, nullptr);
  ASSERT_NE(pen->en_pedr, nullptr);
  ASSERT_NE(pen->en_pss, nullptr);
  EXPECT_EQ(pen->en_pedr->re_pdPrimitive.pd_prtType, PRT_BOX);
  EXPECT_EQ(pen->en_pedr->re_colColor, PFX_EDITOR_BOX_COLOR);
  EXPECT_EQ(pen->en_pedr->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  EXPECT_EQ(pen->en_pss->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  EXPECT_EQ(pen->en_pss->ss_pscChannel->sc_fVolume, 1.0f);
  EXPECT_EQ(pen->en_fPitch, 1.5f);
  // The test sets no sound flags, so this is the default of the properties.
  EXPECT_EQ(pen->en_ulSndFlags, (ULONG)SCF_3D);
  EXPECT_EQ(pen->en_fxltLifeType, FXLT_LOOPING);
  // With auto start off, everything is made but nothing plays.
  EXPECT_EQ(pen->en_pesEffectState, PES_NONE);
  EXPECT_FALSE(pen->en_pre->er_ei.ei_bEffectStarted);
  EXPECT_EQ(pen->GetRelevantDistance(), 100.0f);
  Box3f box;
  pen->GetBoundingBox(box);
  // Once the entity exists, the properties pass on its bounding box instead of the unit cube.
  EXPECT_EQ(ppep->GetEditorBox(), box);
  // The editor's size is the stretch.
  Vector3f vSize;
  // A stretch is a single number, so only the first component counts: (2, 7, 9) sets it to 2, and
  // reading the size gives (2, 2, 2), with 7 and 9 dropped.
  EXPECT_TRUE(ppep->SetEditorSize(Vector3f(2.0f, 7.0f, 9.0f)));
  EXPECT_TRUE(ppep->GetEditorSize(vSize));
  EXPECT_EQ(vSize, Vector3f(2.0f, 2.0f, 2.0f));
  // Without an effect nothing is made and the box is the unit's double.
  CParticleEffectEntity *penEmpty = Place(NewProperties(Ptr<CEffect>()));
  ASSERT_NE(penEmpty, nullptr);
  EXPECT_EQ(penEmpty->en_pre, nullptr);
  EXPECT_EQ(penEmpty->en_pss, nullptr);
  penEmpty->GetBoundingBox(box);
  // From -1 to 1 is an edge of 2, against the edge of 1 that the editor box has before an entity
  // exists.
  EXPECT_EQ(box, Box3f(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f));
  EXPECT_EQ(penEmpty->GetRelevantDistance(), 0.0f);
}

TEST_F(ParticleEffectLife, ShutDownStopsAPlacedEffectAndDeletesASpawnedOneAndBootStartsAgain) {
  // The two entities differ only in the spawned flag, which alone decides whether shutting down
  // stops or deletes.
  CParticleEffectEntity *penPlaced = Place(NewProperties(NewEffect(FXLT_LOOPING, 1.0f)));
  CParticleEffectProperties *ppepSpawned = NewProperties(NewEffect(FXLT_LOOPING, 1.0f));
  ppepSpawned->ep_bSpawnedEffect = TRUE;
  CParticleEffectEntity *penSpawned = Place(ppepSpawned);
  ASSERT_NE(penPlaced, nullptr);
  ASSERT_NE(penSpawned, nullptr);
  // Taken before OnShutDown, because the spawned entity is deleted inside that call.
  const Handle<CEntity> henSpawned(penSpawned);
  penSpawned->OnShutDown();
  EXPECT_EQ(henSpawned.Get(), nullptr);

  penPlaced->OnShutDown();
  EXPECT_EQ(penPlaced->en_pesEffectState, PES_STOPPED);
  EXPECT_FALSE(penPlaced->en_pre->er_ei.ei_bEffectStarted);
  // Stopping alone is not the whole of it: shutting down also hides the renderable, and boot has
  // to clear that flag again, as the last check confirms.
  EXPECT_NE(penPlaced->en_pre->as_ulFlags & ASF_INVISIBLE, 0UL);
  // Moved meanwhile, boot puts it back and starts it by itself.
  static_cast<CEntity *>(penPlaced)->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(9, 9, 9)));
  penPlaced->OnBoot();
  // The position is the one given by the properties, not the (9, 9, 9) it was moved to after
  // shutting down.
  EXPECT_EQ(static_cast<CEntity *>(penPlaced)->GetPlacement().v, Vector3f(1, 2, 3));
  EXPECT_EQ(penPlaced->en_pesEffectState, PES_STARTED);
  EXPECT_TRUE(penPlaced->en_pre->er_ei.ei_bEffectStarted);
  EXPECT_EQ(penPlaced->en_pre->as_ulFlags & ASF_INVISIBLE, 0UL);
}

TEST_F(ParticleEffectLife, OnlyAScriptedEffectOrOneOnAReplicationParentIsReplicated) {
  CParticleEffectEntity *pen = Place(NewProperties(NewEffect(FXLT_LOOPING, 1.0f)));
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->GetNetBehavior(), NEB_NONE);
  // A parent that is itself replicated. The effect entity made below is not, so the two parents
  // show that the answer depends on the parent's own behaviour and not on merely having one.
  CStaticSoundEntity *penAsking = new (mdTypeOf<CStaticSoundEntity>()) CStaticSoundEntity;
  wldAddEntity(penAsking);
  CParticleEffectEntity *penNotAsking = Place(NewProperties(NewEffect(FXLT_LOOPING, 1.0f)));
  pen->en_henParent = Handle<CEntity>(penAsking);
  EXPECT_EQ(pen->GetNetBehavior(), NEB_STATIC);
  pen->en_henParent = Handle<CEntity>(penNotAsking);
  EXPECT_EQ(pen->GetNetBehavior(), NEB_NONE);
  // The parent is still the one that is not replicated, so the change to NEB_STATIC comes from the
  // script flag alone.
  pen->en_bControlledFromScript = TRUE;
  EXPECT_EQ(pen->GetNetBehavior(), NEB_STATIC);
  // Unhooks the entity from its parent before TearDown deletes the entities one by one.
  pen->en_henParent = Handle<CEntity>();
}

TEST_F(ParticleEffectLife, AClientTwinStopsAndDisablesEmittingAsTheServerDoes) {
  CParticleEffectProperties *ppep = NewProperties(NewEffect(FXLT_LOOPING, 1.0f));
  ppep->ep_bControlledFromScript = TRUE;
  CParticleEffectEntity *pen = Place(ppep);
  // The twin has its own effect and properties and shares nothing with the first entity, so a
  // change in it can only have come through the copied members.
  CParticleEffectProperties *ppepTwin = NewProperties(NewEffect(FXLT_LOOPING, 1.0f));
  ppepTwin->ep_bControlledFromScript = TRUE;
  CParticleEffectEntity *penTwin = Place(ppepTwin);
  ASSERT_NE(pen, nullptr);
  ASSERT_NE(penTwin, nullptr);
  pen->DisableEmitting();
  // The order matters: PrepareNetSync fills the replicated members from the live state, the copy
  // carries them to the twin, and ApplyReceivedState acts on them there. Without the first step
  // the copy would carry old values.
  pen->PrepareNetSync();
  ASSERT_TRUE(netCopyUpdateMembers(pen, penTwin));
  penTwin->ApplyReceivedState(0);
  EXPECT_FALSE(penTwin->en_bEmitting);
  EXPECT_NE(penTwin->en_pre->er_ei.ei_tmStoppedEmitting, EI_TIME_NEVER);
  // Disabled emitting is not a stop: the emission has ended, but the instance is still started.
  // The Stop() that follows is what ends it.
  EXPECT_TRUE(penTwin->en_pre->er_ei.ei_bEffectStarted);
  pen->Stop();
  pen->PrepareNetSync();
  ASSERT_TRUE(netCopyUpdateMembers(pen, penTwin));
  penTwin->ApplyReceivedState(0);
  EXPECT_EQ(penTwin->en_pesEffectState, PES_STOPPED);
  EXPECT_FALSE(penTwin->en_pre->er_ei.ei_bEffectStarted);
}

TEST_F(ParticleEffectLife, ReadValuesOutOfRangeOrNotFiniteTakeTheirDefaults) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  CParticleEffectEntity *pen = Place(NewProperties(NewEffect(FXLT_LOOPING, 1.0f)));
  ASSERT_NE(pen, nullptr);
  // One state above the valid range and one below it, so both bounds are checked; each falls back
  // to PES_NONE.
  pen->en_pesEffectState = (ParticleEffectState)4;
  pen->en_pesNetEffectState = (ParticleEffectState)-1;
  pen->en_fPitch = fNaN;
  // Called directly on the changed object, which stands for a read that brought in these values
  // without needing a file.
  pen->mdPostRead();
  EXPECT_EQ(pen->en_pesEffectState, PES_NONE);
  EXPECT_EQ(pen->en_pesNetEffectState, PES_NONE);
  EXPECT_EQ(pen->en_fPitch, 0.0f);
  // These properties are never placed, since their repair does not need an entity.
  CParticleEffectProperties *ppep = NewProperties(Ptr<CEffect>());
  // Infinity here and NaN in the next line: neither is finite, and each member returns to its own
  // default, 1 for the stretch and 10 for the fall-off.
  ppep->ep_fStretch = std::numeric_limits<FLOAT>::infinity();
  ppep->ep_pesSound.pes_fFallOff = fNaN;
  ppep->mdPostRead();
  EXPECT_EQ(ppep->ep_fStretch, 1.0f);
  EXPECT_EQ(ppep->ep_pesSound.pes_fFallOff, 10.0f);
}

TEST_F(ParticleEffectLife, TheAspectsHangOnTheParentsPartWhichIsOrderedFirstAndBootHangsThemAgain) {
  SHandModel hm;
  // A failed ASSERT inside the helper only leaves the helper, so this macro is needed to stop the
  // test before it uses a half-filled hm.
  ASSERT_NO_FATAL_FAILURE(PlaceHandModel(hm));

  CParticleEffectProperties *ppep = NewProperties(NewEffect(FXLT_LOOPING, 1.0f));
  // The part selects which aspect of the parent the effect hangs on, and the attachment a point on
  // that part. The renderable, the editor box and the sound source must all end up under the same
  // part.
  ppep->ep_idParentPart = IDENT("Hand");
  ppep->ep_idParentPartAttachment = IDENT("Tip");
  ppep->ep_pepParent = hm.hm_psmp;
  CParticleEffectEntity *pen = Place(ppep);
  ASSERT_NE(pen, nullptr);
  pen->OnUpdateProperties(ppep);
  EXPECT_EQ(pen->en_henParent.Get(), hm.hm_pen);
  EXPECT_EQ(pen->en_pre->as_pasParent, hm.hm_pasPart);
  EXPECT_EQ(pen->en_pre->er_idAttachment, IDENT("Tip"));
  EXPECT_EQ(pen->en_pedr->as_pasParent, hm.hm_pasPart);
  EXPECT_EQ(pen->en_pss->as_pasParent, hm.hm_pasPart);
  // Cuts the link by hand, so that finding it again after OnBoot proves that boot hangs the
  // renderable anew.
  pen->en_pre->SetParent(nullptr);
  pen->OnBoot();
  EXPECT_EQ(pen->en_pre->as_pasParent, hm.hm_pasPart);
  // The properties let go of the parent first, then the child entity goes before the model it
  // hangs on.
  ppep->ep_pepParent = nullptr;
  pen->Delete();
  hm.hm_pen->Delete();
}

TEST_F(ParticleEffectLife, ARestoredEffectMakesItsSoundSourceAgainAndALoopingSoundPlaysOn) {
  CParticleEffectProperties *ppep = NewProperties(NewEffect(FXLT_LOOPING, 1.0f));
  ppep->ep_pesSound.pes_pbsSound = Ptr<CBaseSound>(sndtestStaticSound(2.0f).Get());
  ppep->ep_pesSound.pes_ulFlags = SCF_3D | SCF_LOOPING;
  ppep->ep_pesSound.pes_fFallOff = 40.0f;
  // Registered before the entity is made and removed again at the end, so the properties are known
  // to the world throughout the restore.
  wldRegisterEntityProperties(ppep, FALSE);
  CParticleEffectEntity *pen = Place(ppep);
  ASSERT_NE(pen, nullptr);
  // What a saved game leaves of it: no sound source.
  pen->en_pss->DeleteSubtree();
  // The pointer has to be cleared by hand: DeleteSubtree has freed the source, and OnAfterRestore
  // makes a new one only when there is none.
  pen->en_pss = nullptr;
  pen->OnAfterRestore();
  ASSERT_NE(pen->en_pss, nullptr);
  // The new source has the fall-off of 40 from the properties, so it is set up as the first one
  // was and not left at the default of 10.
  EXPECT_EQ(pen->en_pss->ss_pscChannel->sc_fFallOff, 40.0f);
  EXPECT_TRUE(pen->en_pss->ss_pscChannel->IsPlaying());
  // Restored twice, nothing is made again.
  CSoundSource *pss = pen->en_pss;
  pen->OnAfterRestore();
  // The same pointer means that the source was kept, so a second call neither replaces it nor
  // leaves two sounds playing.
  EXPECT_EQ(pen->en_pss, pss);
  wldRemoveEntityProperties(ppep);
}
