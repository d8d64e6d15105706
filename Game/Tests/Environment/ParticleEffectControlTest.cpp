// The particle effect entity's effect state: script functions act only on
// an entity "Controlled from script", events start and stop it, a spawned
// once effect goes when it has run out, and the replicated state applies.

#include "Game/Environment/ParticleEffects/ParticleEffectEntity.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Instances/EffectAnimEvents.h"
#include "Engine/Effects/Particles/Kinds/AtomicParticleEffect.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"
#include <string>

namespace {

// Tests here call an entity's functions directly and then read its state, its renderable's effect
// instance and its pending call. None of them moves the time, so a delayed deletion is checked as
// a scheduled call with its time, while a deletion at once shows in a handle that turns null.
class ParticleEffectControl : public EntityCommandsFixture {
protected:
  // Deletes from the front until the container is empty: Delete takes the entity out of
  // wo_cenEntities, so an advancing index would skip entities. This has to run before the base
  // tear-down, while ecf_pwo can still be used.
  void TearDown(void) override {
    while (ecf_pwo->wo_cenEntities.Count() > 0) ecf_pwo->wo_cenEntities[0]->Delete();
    EntityCommandsFixture::TearDown();
  }
  static Ptr<CEffect> NewEffect(EffectLifeType fxlt) {
    Ptr<CEffect> pef = new (mdTypeOf<CEffect>()) CEffect;
    pef->ef_fxltLifeType = fxlt;
    pef->ef_cpeParticleEffects.Add(new (mdTypeOf<CAtomicParticleEffect>()) CAtomicParticleEffect);
    return pef;
  }
  // An entity made from properties as a world makes it.
  static CParticleEffectEntity *Make(const Ptr<CEffect> &pef, BOOL bControlled, BOOL bSpawned = FALSE,
                                     BOOL bAutoStart = TRUE) {
    // The properties live only as long as OnCreate needs them. They are deleted before Make
    // returns, so whatever a test reads afterwards is held by the entity itself.
    CParticleEffectProperties *ppep = new (mdTypeOf<CParticleEffectProperties>()) CParticleEffectProperties;
    ppep->ep_pefEffect = pef;
    ppep->ep_bControlledFromScript = bControlled;
    ppep->ep_bSpawnedEffect = bSpawned;
    ppep->ep_bAutoStart = bAutoStart;
    CParticleEffectEntity *pen = new (mdTypeOf<CParticleEffectEntity>()) CParticleEffectEntity;
    wldAddEntity(pen);
    pen->OnCreate(ppep);
    obDeleteObject(ppep);
    return pen;
  }
  // Reads through en_pre unchecked, so it must not be called for an entity made without an effect,
  // whose en_pre is null.
  static BOOL IsPlaying(CParticleEffectEntity *pen) { return pen->en_pre->er_ei.ei_bEffectStarted; }
  // Whether the entity's pending call deletes it; when it does, its time.
  BOOL DeletionPending(CParticleEffectEntity *pen, Time *ptm = nullptr) {
    // Comparing the pending function with the ScriptDelete thunk keeps a pending call of another
    // kind from counting as a deletion.
    return PendingCall(pen, pen->mdGetDataType(), ptm) == &mdMethodThunk<&SBaseEntity::ScriptDelete>;
  }
};

}  // namespace

TEST_F(ParticleEffectControl, ScriptFunctionsRefuseAnEffectThatIsNotControlledFromScript) {
  // A looping effect that starts by itself is already playing, so a Stop or Terminate that slipped
  // through would show in the state.
  CParticleEffectEntity *pen = Make(NewEffect(FXLT_LOOPING), FALSE);
  ASSERT_NE(pen->en_pre, nullptr);
  ASSERT_EQ(pen->en_pesEffectState, PES_STARTED);
  struct SCase {
    void (*c_pfCall)(CParticleEffectEntity *);
    const char *c_strFunction;
  };
  // The two event rows expect the names of functions: activation ends in Start() and deactivation
  // in Stop(), so events meet the same refusal as direct calls.
  const SCase acCases[] = {
    {[](CParticleEffectEntity *p) { p->Start(); }, "Start()"},
    {[](CParticleEffectEntity *p) { p->Stop(); }, "Stop()"},
    {[](CParticleEffectEntity *p) { p->Terminate(); }, "Terminate()"},
    {[](CParticleEffectEntity *p) { p->DisableEmitting(); }, "DisableEmitting()"},
    {[](CParticleEffectEntity *p) { p->EnableEmitting(); }, "EnableEmitting()"},
    {[](CParticleEffectEntity *p) { p->HandleEvent(CEntityEvent(EEID_ACTIVATE)); }, "Start()"},
    {[](CParticleEffectEntity *p) { p->HandleEvent(CEntityEvent(EEID_DEACTIVATE)); }, "Stop()"},
  };
  for (const SCase &c : acCases) {
    // A new collector for each case keeps the message of an earlier row from satisfying a later
    // one, which matters because "Start()" and "Stop()" both occur twice.
    CLogLines ll(LL_ERROR);
    c.c_pfCall(pen);
    EXPECT_TRUE(ll.Has(std::string("Can't execute script function \"") + c.c_strFunction +
                       "\" on effect entity which is not marked \"Controlled by script\".\n"))
      << c.c_strFunction;
    // Start() and EnableEmitting() would leave these values as they are even if they ran, so for
    // those rows only the log line proves the refusal.
    EXPECT_EQ(pen->en_pesEffectState, PES_STARTED);
    EXPECT_TRUE(pen->en_bEmitting);
    EXPECT_TRUE(IsPlaying(pen));
  }
}

TEST_F(ParticleEffectControl, AScriptedEffectStopsStartsAndTurnsItsEmittingOffAndOn) {
  // Controlled from script, not spawned and without auto start, so the state is still PES_NONE
  // until the activation event arrives.
  CParticleEffectEntity *pen = Make(NewEffect(FXLT_LOOPING), TRUE, FALSE, FALSE);
  ASSERT_NE(pen->en_pre, nullptr);
  EXPECT_EQ(pen->en_pesEffectState, PES_NONE);
  EXPECT_FALSE(IsPlaying(pen));
  pen->HandleEvent(CEntityEvent(EEID_ACTIVATE));
  EXPECT_EQ(pen->en_pesEffectState, PES_STARTED);
  EXPECT_TRUE(pen->en_bEmitting);
  EXPECT_TRUE(IsPlaying(pen));

  pen->DisableEmitting();
  EXPECT_FALSE(pen->en_bEmitting);
  // EI_TIME_NEVER stands for an emission that has not been stopped; a different value means that
  // the instance has recorded a stop.
  EXPECT_NE(pen->en_pre->er_ei.ei_tmStoppedEmitting, EI_TIME_NEVER);
  // Emitting again keeps the instance playing.
  pen->EnableEmitting();
  EXPECT_TRUE(pen->en_bEmitting);
  EXPECT_TRUE(IsPlaying(pen));

  pen->HandleEvent(CEntityEvent(EEID_DEACTIVATE));
  EXPECT_EQ(pen->en_pesEffectState, PES_STOPPED);
  EXPECT_FALSE(IsPlaying(pen));
  // Other events change nothing.
  EXPECT_EQ(pen->HandleEvent(CEntityEvent(EEID_TRIGGER)), 0);
  EXPECT_EQ(pen->en_pesEffectState, PES_STOPPED);
}

TEST_F(ParticleEffectControl, ASpawnedOnceEffectGoesWhenItHasRunOutAndALoopingOneStays) {
  // The three entities differ only in life type and in the spawned flag. A timed deletion needs
  // both a once effect and a spawned entity, so the looping one and the placed one must have none.
  CParticleEffectEntity *penOnce = Make(NewEffect(FXLT_ONCE), FALSE, TRUE);
  CParticleEffectEntity *penLooping = Make(NewEffect(FXLT_LOOPING), FALSE, TRUE);
  CParticleEffectEntity *penPlaced = Make(NewEffect(FXLT_ONCE), FALSE, FALSE);
  const FLOAT fDuration = CBaseEntity::GetParticleEffectDuration(penOnce->en_pre);
  Time tmDelete{0};
  EXPECT_TRUE(DeletionPending(penOnce, &tmDelete));
  // Exact equality holds because the time has not moved since Make, when the call was scheduled.
  EXPECT_EQ(tmDelete, Now() + ectDelay(fDuration));
  EXPECT_FALSE(DeletionPending(penLooping));
  EXPECT_FALSE(DeletionPending(penPlaced));
}

TEST_F(ParticleEffectControl, ATerminatedSpawnedEffectGoesAfterItsParticlesAndOneWithoutEffectAtOnce) {
  // Spawned and also controlled from script, since Terminate() refuses an entity that is not.
  CParticleEffectEntity *pen = Make(NewEffect(FXLT_LOOPING), TRUE, TRUE);
  pen->Terminate();
  EXPECT_EQ(pen->en_pesEffectState, PES_TERMINATING);
  EXPECT_NE(pen->en_pre->er_ei.ei_tmStoppedEmitting, EI_TIME_NEVER);
  Time tmDelete{0};
  EXPECT_TRUE(DeletionPending(pen, &tmDelete));
  EXPECT_EQ(tmDelete, Now() + ectDelay(pen->en_pre->GetDyingTime()));

  CParticleEffectEntity *penEmpty = Make(Ptr<CEffect>(), TRUE, TRUE);
  // The handle is taken before Terminate(), which deletes this entity at once and leaves penEmpty
  // dangling; from then on only the handle may be asked.
  const Handle<CEntity> henEmpty(penEmpty);
  // Without an effect nothing was made and nothing waits.
  EXPECT_EQ(penEmpty->en_pre, nullptr);
  EXPECT_FALSE(DeletionPending(penEmpty));
  penEmpty->Terminate();
  EXPECT_EQ(henEmpty.Get(), nullptr);
  // A placed effect without an effect stays.
  CParticleEffectEntity *penPlaced = Make(Ptr<CEffect>(), TRUE, FALSE);
  const Handle<CEntity> henPlaced(penPlaced);
  penPlaced->Terminate();
  EXPECT_NE(henPlaced.Get(), nullptr);
}

TEST_F(ParticleEffectControl, AnAnimationEventsRecordTerminatesItsEffectOnce) {
  // Not controlled from script, yet the record below terminates it: this way does not pass the
  // check that refuses a script's Terminate().
  CParticleEffectEntity *pen = Make(NewEffect(FXLT_LOOPING), FALSE, TRUE);
  CScriptObjectContainer cso;
  // Two records with the same serial 5 for the same entity, so the test can tell removing one
  // record per call from removing all that match.
  CEffectAnimEventToTerminate::Add(Handle<CParticleEffectEntity>(pen), cso, 5);
  CEffectAnimEventToTerminate::Add(Handle<CParticleEffectEntity>(pen), cso, 5);
  // Serial 4 matches no record: the call returns FALSE, and both the records and the effect stay
  // as they were.
  EXPECT_FALSE(CEffectAnimEventToTerminate::Terminate(cso, 4));
  EXPECT_EQ(cso.Count(), 2);
  EXPECT_EQ(pen->en_pesEffectState, PES_STARTED);
  // The first record of the serial: the emission ends, the particles run out.
  EXPECT_TRUE(CEffectAnimEventToTerminate::Terminate(cso, 5));
  EXPECT_EQ(cso.Count(), 1);
  EXPECT_EQ(pen->en_pesEffectState, PES_TERMINATING);
  EXPECT_NE(pen->en_pre->er_ei.ei_tmStoppedEmitting, EI_TIME_NEVER);
  EXPECT_TRUE(DeletionPending(pen));
  // A record whose effect is gone is only removed.
  pen->Delete();
  // The return value tells that a record was found and removed, not that an effect was ended, so
  // it is TRUE even though the handle in the record no longer leads to an entity.
  EXPECT_TRUE(CEffectAnimEventToTerminate::Terminate(cso, 5));
  EXPECT_EQ(cso.Count(), 0);
}

TEST_F(ParticleEffectControl, AReplicatedStateThatDiffersIsAppliedAndOneOutOfRangeIsIgnored) {
  CParticleEffectEntity *pen = Make(NewEffect(FXLT_LOOPING), TRUE);
  // Copies the live state into the en_...Net... members. The test then changes those members by
  // hand, as if they had been received, and ApplyReceivedState carries the difference over to the
  // effect.
  pen->PrepareNetSync();
  EXPECT_EQ(pen->en_pesNetEffectState, PES_STARTED);
  EXPECT_TRUE(pen->en_bNetEmitting);
  pen->en_bNetEmitting = FALSE;
  pen->ApplyReceivedState(0);
  EXPECT_FALSE(pen->en_bEmitting);
  pen->en_pesNetEffectState = PES_STOPPED;
  pen->ApplyReceivedState(0);
  EXPECT_EQ(pen->en_pesEffectState, PES_STOPPED);
  EXPECT_FALSE(IsPlaying(pen));
  // 77 is no effect state. The entity keeps PES_STOPPED from the step before instead of taking the
  // value over.
  pen->en_pesNetEffectState = (ParticleEffectState)77;
  pen->ApplyReceivedState(0);
  EXPECT_EQ(pen->en_pesEffectState, PES_STOPPED);
}
