// The simple effect entity from its spawn to its deletion: the life time of
// its effect and sound, the reflection on the collision normal, the emitter
// it moves with, the sound it plays at boot, its replication to a client
// twin built from the replicated members, and the values it repairs.

#include "Game/Environment/Effects/SimpleEffectEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Support/NetTwin.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Particles/Kinds/AtomicParticleEffect.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"
#include "Network/Replication/NetUpdateMembers.h"
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// An emitter that moves and has a main aspect.
class CSeeTestEmitter : public CBaseEntity {
public:
  CEditorPrimitiveRenderable *ste_pas = nullptr;  // owned
  // A test that gives the emitter no aspect leaves the pointer null. Deleting the subtree takes
  // along whatever still hangs under the aspect.
  ~CSeeTestEmitter() override {
    if (ste_pas != nullptr) ste_pas->DeleteSubtree();
  }
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSeeTestEmitter>(); }
  // The empty name asks for the main aspect; a named part is not found.
  CAspect *GetAspect(const IDENT &idName) override { return idName.IsEmpty() ? ste_pas : nullptr; }
  // A fixed velocity that is not 0, so an effect that moves with the emitter differs from one left
  // alone.
  void GetLinearVelocity(Vector3f &v) override { v = Vector3f(0, 0, 7); }
};

constexpr SDeclRecord _adrSimpleEffectTest[] = {
  mdStruct<CSeeTestEmitter>("CSeeTestEmitter").Base("CBaseEntity"),
};
MD_DECLARE_BLOCK("SimpleEffectEntityTest", "Types", _adrSimpleEffectTest);

// Walks the member records by index until GetMemberRecord gives null, and returns null itself when
// no member has that name.
const CDataType_StructMember *SeeFindMember(CDataType *pdt, const char *strName) {
  for (INDEX i = 0; const CDataType_StructMember *pstm = pdt->GetMemberRecord(i); i++) {
    if (pstm->stm_idName == IDENT(strName)) return pstm;
  }
  return nullptr;
}

// Gives the tests a world with a stepped clock, the registered effect class and a recording sound
// system. A test fills the properties, has Spawn turn them into an entity and checks the entity's
// renderable, its sound source and its scheduled deletion.
class SimpleEffectEntity : public EntityCommandsFixture {
protected:
  // Made anew for each test and reset in TearDown between the entities and the world.
  std::unique_ptr<CRecordingSoundSystem> see_prss;

  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    // The module stays declared from one test to the next, so it is declared just the first time.
    if (modFindModule("SimpleEffectEntityTest") == nullptr) mdDeclareModule("SimpleEffectEntityTest");
    RegisterClass("CSimpleEffectEntity", "CSimpleEffectProperties", 0x13001);
    see_prss = std::make_unique<CRecordingSoundSystem>(Now());
  }
  // Entities may hold sound sources, so they are deleted while the sound system still exists. The
  // loop ends because Delete takes the entity out of the container.
  void TearDown(void) override {
    while (ecf_pwo->wo_cenEntities.Count() > 0) ecf_pwo->wo_cenEntities[0]->Delete();
    see_prss.reset();
    EntityCommandsFixture::TearDown();
  }
  // An effect whose dying time is that many seconds (a loop's length: a
  // once effect's would count from a game's clock, which the test has not).
  static Ptr<CEffect> NewEffect(FLOAT fSeconds) {
    Ptr<CEffect> pef = new (mdTypeOf<CEffect>()) CEffect;
    pef->ef_fxltLifeType = FXLT_LOOPING;
    pef->ef_fEffectLifeTime = fSeconds;
    pef->ef_cpeParticleEffects.Add(new (mdTypeOf<CAtomicParticleEffect>()) CAtomicParticleEffect);
    return pef;
  }
  // The caller owns the result until Spawn takes and deletes it, so a test must not touch the
  // properties after that.
  static CSimpleEffectProperties *NewProperties(void) {
    CSimpleEffectProperties *psep = new (mdTypeOf<CSimpleEffectProperties>()) CSimpleEffectProperties;
    psep->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
    return psep;
  }
  // Spawned as code spawns it: from the properties, which then go.
  static CSimpleEffectEntity *Spawn(CSimpleEffectProperties *psep) {
    // Null when no entity was made or when it is of another class. The entity has to keep its own
    // copy of what it needs, since the properties are deleted next.
    CSimpleEffectEntity *pen = dynamic_cast<CSimpleEffectEntity *>(psep->CreateEntity());
    obDeleteObject(psep);
    return pen;
  }
  // Compares addresses alone, so a deleted entity may be asked about.
  BOOL Lives(CEntity *pen) const {
    for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
      if (ecf_pwo->wo_cenEntities[i] == pen) return TRUE;
    }
    return FALSE;
  }
  // The time of the entity's scheduled deletion; FALSE without one.
  BOOL DeletionTime(CEntity *pen, Time &tm) {
    // A different pending call counts as no deletion, though tm may have been written by then.
    return PendingCall(pen, pen->mdGetDataType(), &tm) == &mdMethodThunk<&SBaseEntity::ScriptDelete>;
  }
};

}  // namespace

TEST_F(SimpleEffectEntity, ItLivesAsLongAsTheLongerOfItsEffectAndItsSoundAtTheSoundsOwnLength) {
  // The cases hold bare pointers to this sound, so the reference here has to last for the whole
  // loop.
  Ptr<CStaticSound> pbs3 = sndtestStaticSound(3.0f);
  struct SCase {
    const char *c_strCase;
    FLOAT c_fEffectSeconds;  // below 0: no effect
    CBaseSound *c_pbs;
    FLOAT c_fPitch;
    FLOAT c_fLife;
  };
  // The life is the larger of the two lengths: an effect of 2 s with a sound of 3 s gives 3 s, an
  // effect of 5 s gives 5 s. Twice the pitch does not halve the sound's 3 s. With neither,
  // SEE_MIN_LIFE_TIME keeps the entity from going at once.
  const SCase acCases[] = {
    {"nothing", -1.0f, nullptr, 1.0f, SEE_MIN_LIFE_TIME},
    {"effect", 2.0f, nullptr, 1.0f, 2.0f},
    {"longer sound", 2.0f, pbs3.Get(), 1.0f, 3.0f},
    {"sound at twice the pitch", -1.0f, pbs3.Get(), 2.0f, 3.0f},
    {"longer effect", 5.0f, pbs3.Get(), 1.0f, 5.0f},
  };
  for (const SCase &c : acCases) {
    CSimpleEffectProperties *psep = NewProperties();
    if (c.c_fEffectSeconds >= 0.0f) psep->ep_pfxEffect = NewEffect(c.c_fEffectSeconds);
    psep->ep_pbsSound = c.c_pbs;
    psep->ep_fPitch = c.c_fPitch;
    // Taken before the spawn, because the deletion is scheduled from that moment.
    const Time tmStart = Now();
    CSimpleEffectEntity *pen = Spawn(psep);
    ASSERT_NE(pen, nullptr) << c.c_strCase;
    EXPECT_FLOAT_EQ(pen->en_fLifeTime, c.c_fLife) << c.c_strCase;
    Time tm{0};
    ASSERT_TRUE(DeletionTime(pen, tm)) << c.c_strCase;
    EXPECT_EQ(tm, tmStart + ectDelay(c.c_fLife)) << c.c_strCase;
    // The deletion must come exactly on time: one tick earlier the entity still lives.
    StepTo(tm - Time{1});
    EXPECT_TRUE(Lives(pen)) << c.c_strCase;
    StepTo(tm);
    EXPECT_FALSE(Lives(pen)) << c.c_strCase;
  }
}

TEST_F(SimpleEffectEntity, ThePenetrationIsReflectedOnTheCollisionNormal) {
  struct SCase {
    Vector3f c_vNormal, c_vPenetration;
    BOOL c_bReflected;
    Vector3f c_vReflection;
  };
  // The normal is brought to unit length n first, then the result is v - 2 (v . n) n. For (0, 2,
  // 0), n is (0, 1, 0) and v . n is -1, so (1, -1, 0) becomes (1, 1, 0). A normal of length 0 or
  // 1e-7 has no usable direction, so nothing is reflected and the instance holds 0.
  const SCase acCases[] = {
    {Vector3f(0, 2, 0), Vector3f(1, -1, 0), TRUE, Vector3f(1, 1, 0)},
    {Vector3f(0, 0, -3), Vector3f(0, 0.5f, 4), TRUE, Vector3f(0, 0.5f, -4)},
    {Vector3f(0, 0, 0), Vector3f(1, -1, 0), FALSE, Vector3f(0, 0, 0)},
    {Vector3f(1e-7f, 0, 0), Vector3f(1, -1, 0), FALSE, Vector3f(0, 0, 0)},
  };
  for (const SCase &c : acCases) {
    CSimpleEffectProperties *psep = NewProperties();
    psep->ep_pfxEffect = NewEffect(1.0f);
    psep->ep_vCollisionNormal = c.c_vNormal;
    psep->ep_vCollisionPenetration = c.c_vPenetration;
    CSimpleEffectEntity *pen = Spawn(psep);
    ASSERT_NE(pen->en_pre, nullptr);
    const CEffectInstance &ei = pen->en_pre->er_ei;
    // The instance keeps the normal as given, not at unit length; the scaling is done for the
    // reflection alone.
    EXPECT_EQ(ei.ei_vCollisionNormal, c.c_vNormal);
    EXPECT_EQ(ei.ei_vCollisionPenetration, c.c_vPenetration);
    EXPECT_NEAR(Length(ei.ei_vCollisionReflection - c.c_vReflection), 0.0f, 1e-6f);
    Vector3f vReflection(9, 9, 9);
    // Called directly as well, because its result tells a refused normal from a reflection that
    // happens to be 0.
    EXPECT_EQ(CSimpleEffectEntity::ReflectOnNormal(c.c_vNormal, c.c_vPenetration, vReflection), c.c_bReflected);
  }
}

TEST_F(SimpleEffectEntity, TheEffectStartsAtItsPlacementAndTheSoundPlaysAtBootWithItsLimitedRange) {
  CSimpleEffectProperties *psep = NewProperties();
  // A turn stored unnormalised comes out a unit rotation.
  psep->ep_qvPlacement.q = Quaternion(0, 0, 0, 2);
  psep->ep_pfxEffect = NewEffect(1.0f);
  psep->ep_fEffectStretch = 2.0f;
  psep->ep_fEffectPower = 0.5f;
  Ptr<CStaticSound> pbs = sndtestStaticSound(0.5f);
  psep->ep_pbsSound = pbs.Get();
  // From here on most values lie outside their range and are to end at the nearest bound in the
  // channel: volume 3 becomes 1, hot spot -5 becomes 0, cone angle 400 becomes 360 and cone volume
  // 2 becomes 1. The soft angle of 90 is usable, but the outer cone can't open past 360 either.
  psep->ep_fVolume = 3.0f;
  psep->ep_fHotSpot = -5.0f;
  psep->ep_fFallOff = -10.0f;
  psep->ep_iConeAngle = 400;
  psep->ep_iSoftAngle = 90;
  psep->ep_fConeVolume = 2.0f;
  CSimpleEffectEntity *pen = Spawn(psep);
  CEffectRenderable *pre = pen->en_pre;
  ASSERT_NE(pre, nullptr);
  EXPECT_NE(pre->as_ulFlags & ASF_VIS_DONT_CLASSIFY, 0u);
  EXPECT_EQ(pre->GetOwner(), pen);
  // The stored rotation (0, 0, 0, 2) has length 2 and comes out as (0, 0, 0, 1), the identity.
  EXPECT_EQ(pre->GetAbsolutePlacement(), QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
  EXPECT_EQ(pen->en_qvInitialPlacement.q, Quaternion::Identity());
  EXPECT_TRUE(pre->er_ei.ei_bEffectStarted);
  EXPECT_EQ(pre->er_ei.ei_fEffectStretch, 2.0f);
  EXPECT_EQ(pre->er_ei.ei_fEffectPower, 0.5f);
  // The distance at which the entity matters comes from its effect, not from the fall-off of its
  // sound.
  EXPECT_EQ(pen->GetRelevantDistance(), pen->en_pfxEffect->ef_fFallOffDistance);
  EXPECT_EQ(pen->CEntity::GetPlacement(), pre->GetAbsolutePlacement());
  // Spawned during play it is booted at once: the sound plays.
  CSoundSource *pss = pen->en_hss.Get();
  ASSERT_NE(pss, nullptr);
  const CSoundChannel &sc = *pss->ss_pscChannel;
  EXPECT_TRUE(sc.IsPlaying());
  EXPECT_EQ(sc.sc_pbsPlaying.Get(), pbs.Get());
  EXPECT_EQ(pss->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  EXPECT_EQ(sc.sc_fVolume, 1.0f);
  EXPECT_EQ(sc.sc_fHotSpot, 0.0f);
  EXPECT_EQ(sc.sc_slInnerConeAngle, 360);
  EXPECT_EQ(sc.sc_slOuterConeAngle, 360);
  EXPECT_EQ(sc.sc_fConeVolume, 1.0f);
  // The negative fall-off is already raised to 0 in the entity's own member.
  EXPECT_EQ(pen->en_fFallOff, 0.0f);
  // A world that shuts down takes it at once.
  pen->OnShutDown();
  EXPECT_FALSE(Lives(pen));
}

TEST_F(SimpleEffectEntity, AnEffectOfAnEmitterHangsOnItsMainAspectAndMovesWithIt) {
  CSeeTestEmitter *penEmitter = memNewTypedObject<CSeeTestEmitter>(mdTypeOf<CSeeTestEmitter>());
  // In the world the emitter is also deleted by TearDown, should a failed check end the test
  // early.
  wldAddEntity(penEmitter);
  penEmitter->ste_pas = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  // The aspect is made by hand, so its owner has to be set by hand too.
  penEmitter->ste_pas->as_penOwner = penEmitter;
  // Away from both the origin and the effect's (1, 2, 3). The effect hung under it must keep its
  // absolute place, which makes its relative offset (0, 2, 3).
  penEmitter->ste_pas->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 0, 0)));
  CSimpleEffectProperties *psep = NewProperties();
  psep->ep_pfxEffect = NewEffect(1.0f);
  // The properties hold a bare pointer, while the entity keeps a handle, which can outlast the
  // emitter.
  psep->ep_penEmmiter = penEmitter;
  CSimpleEffectEntity *pen = Spawn(psep);
  ASSERT_NE(pen->en_pre, nullptr);
  EXPECT_EQ(pen->en_henEmmiter.Get(), penEmitter);
  EXPECT_EQ(pen->en_pre->as_pasParent, penEmitter->ste_pas);
  EXPECT_EQ(pen->en_pre->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  // This pointer is used again after the emitter's deletion, so the provider must not go away with
  // the emitter.
  CEffectVelocityProvider *pevp = pen->en_pre->er_hcvpVelocityProvider.Get();
  ASSERT_NE(pevp, nullptr);
  EXPECT_EQ(pevp->GetEffectVelocity(), Vector3f(0, 0, 7));
  // The emitter is not part of what is saved or copied.
  for (const char *strMember : {"ep_penEmmiter", "ep_idEmmiterAspect"}) {
    const CDataType_StructMember *pstm = SeeFindMember(mdTypeOf<CSimpleEffectProperties>(), strMember);
    ASSERT_NE(pstm, nullptr) << strMember;
    EXPECT_NE(pstm->stm_ulFlags & MDF_NOTSAVEDORCOPIED, 0u) << strMember;
  }
  // The emitter goes first: the effect stays where it was.
  penEmitter->Delete();
  // The emitter's destructor deletes its aspect with the whole subtree, so the effect must have
  // been taken off it by then; otherwise en_pre would be gone here.
  ASSERT_TRUE(Lives(pen));
  EXPECT_EQ(pen->en_pre->as_pasParent, nullptr);
  // With no emitter left there is nothing to move with, so the velocity falls to 0.
  EXPECT_EQ(pevp->GetEffectVelocity(), Vector3f(0, 0, 0));
}

TEST_F(SimpleEffectEntity, AReplicatedEffectIsRebuiltOnTheClientFromItsReplicatedMembers) {
  std::vector<const CDataType_StructMember *> apstm;
  netGetUpdateMembers(mdTypeOf<CSimpleEffectEntity>(), apstm);
  std::vector<std::string> astrSent;
  for (const CDataType_StructMember *pstm : apstm) astrSent.push_back(pstm->stm_idName.GetName());
  // Names and order both count in the comparison. The renderable, the sound source and the life
  // time are not in the list, so a client has to work them out for itself.
  const std::vector<std::string> astrExpected = {
    "en_ulSoundFlags", "en_pbsSound", "en_pfxEffect", "en_qvInitialPlacement", "en_fEffectStretch",
    "en_fEffectPower", "en_vCollisionNormal", "en_vCollisionPenetration", "en_fVolume", "en_fPitch", "en_fPitchRnd",
    "en_fHotSpot", "en_fFallOff", "en_iConeAngle", "en_iSoftAngle", "en_fConeVolume", "en_henEmmiter"};
  EXPECT_EQ(astrSent, astrExpected);

  // Two behaviors are tried, so a fixed answer from GetNetBehavior would be caught.
  for (ENetBehavior neb : {NEB_DYNAMIC, NEB_NONE}) {
    CSimpleEffectProperties *psep = NewProperties();
    psep->ep_nebNetBehavior = neb;
    CSimpleEffectEntity *pen = Spawn(psep);
    EXPECT_EQ(pen->GetNetBehavior(), neb);
  }
  CSimpleEffectProperties *psep = NewProperties();
  psep->ep_pfxEffect = NewEffect(2.0f);
  Ptr<CStaticSound> pbs = sndtestStaticSound(3.0f);
  psep->ep_pbsSound = pbs.Get();
  psep->ep_fHotSpot = 4.0f;
  psep->ep_fFallOff = 8.0f;
  psep->ep_vCollisionNormal = Vector3f(0, 2, 0);
  psep->ep_vCollisionPenetration = Vector3f(1, -1, 0);
  psep->ep_nebNetBehavior = NEB_DYNAMIC;
  CSimpleEffectEntity *pen = Spawn(psep);
  // Made without properties, as on a client: what it knows comes from the copied members.
  CSimpleEffectEntity *penTwin = memNewTypedObject<CSimpleEffectEntity>(mdTypeOf<CSimpleEffectEntity>());
  wldAddEntity(penTwin);
  // Comes before the copy, so that the members are ready to be sent.
  pen->PrepareNetSync();
  ASSERT_TRUE(netCopyUpdateMembers(pen, penTwin));
  // Null properties tell the twin to build from its members, which is why the copy has to come
  // first.
  penTwin->OnCreate(nullptr);
  ASSERT_NE(penTwin->en_pre, nullptr);
  EXPECT_EQ(penTwin->en_pre->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  EXPECT_EQ(penTwin->en_pre->er_ei.GetEffect(), pen->en_pfxEffect.Get());
  // The reflection itself is not sent; the twin computes it from the normal (0, 2, 0) and the
  // penetration (1, -1, 0), which gives (1, 1, 0).
  EXPECT_NEAR(penTwin->en_pre->er_ei.ei_vCollisionReflection.y, 1.0f, 1e-6f);
  ASSERT_NE(penTwin->en_hss.Get(), nullptr);
  EXPECT_EQ(penTwin->en_hss.Get()->ss_pscChannel->sc_fHotSpot, 4.0f);
  // Worked out anew from the effect's 2 s and the sound's 3 s. The twin also schedules its own
  // deletion by it.
  EXPECT_FLOAT_EQ(penTwin->en_fLifeTime, 3.0f);
  Time tm{0};
  EXPECT_TRUE(DeletionTime(penTwin, tm));
}

TEST_F(SimpleEffectEntity, ValuesThatAreNoNumbersTakeTheirDefaults) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  // Forgotten before and after the test, so that no repair report carries over from one test to
  // another.
  gmForgetValueRepairReports();
  CSimpleEffectProperties *psep = NewProperties();
  psep->ep_fEffectStretch = fNaN;
  psep->ep_fVolume = fInf;
  psep->ep_fPitch = fNaN;
  psep->ep_fHotSpot = -fInf;
  psep->ep_fFallOff = fNaN;
  psep->ep_fConeVolume = fNaN;
  // One component that is no number costs the whole vector: the usable 1 in y is dropped too.
  psep->ep_vCollisionNormal = Vector3f(fNaN, 1, 0);
  // Not a value of the enumeration, so it falls back to NEB_NONE.
  psep->ep_nebNetBehavior = (ENetBehavior)77;
  psep->mdPostRead();
  EXPECT_EQ(psep->ep_fEffectStretch, 1.0f);
  EXPECT_EQ(psep->ep_fVolume, 1.0f);
  EXPECT_EQ(psep->ep_fPitch, 1.0f);
  // An infinite hot spot takes the default of 10, whereas a finite negative one is kept by the
  // properties and raised to 0 for the channel.
  EXPECT_EQ(psep->ep_fHotSpot, 10.0f);
  EXPECT_EQ(psep->ep_fFallOff, 100.0f);
  EXPECT_EQ(psep->ep_fConeVolume, 0.0f);
  EXPECT_EQ(psep->ep_vCollisionNormal, Vector3f(0, 0, 0));
  EXPECT_EQ(psep->ep_nebNetBehavior, NEB_NONE);
  // A broken placement puts the effect at the origin.
  psep->ep_pfxEffect = NewEffect(1.0f);
  // Set after mdPostRead has run, so it is the spawn that has to cope with it.
  psep->ep_qvPlacement.v = Vector3f(fNaN, 0, 0);
  CSimpleEffectEntity *pen = Spawn(psep);
  ASSERT_NE(pen->en_pre, nullptr);
  EXPECT_EQ(pen->en_pre->GetAbsolutePlacement(), QuatVect::Identity());

  // What a server sends that cannot be used is not built on.
  CSimpleEffectEntity *penTwin = memNewTypedObject<CSimpleEffectEntity>(mdTypeOf<CSimpleEffectEntity>());
  wldAddEntity(penTwin);
  // The members are written directly, in place of a copy from a server, and mdPostRead is not
  // called; OnCreate is what has to repair them.
  penTwin->en_pfxEffect = NewEffect(1.0f);
  // Neither the rotation nor the position can be used, and the effect is expected at the identity
  // placement.
  penTwin->en_qvInitialPlacement = QuatVect(Quaternion(fNaN, 0, 0, 1), Vector3f(fInf, 0, 0));
  penTwin->en_fEffectStretch = fNaN;
  penTwin->en_vCollisionPenetration = Vector3f(0, fInf, 0);
  penTwin->OnCreate(nullptr);
  ASSERT_NE(penTwin->en_pre, nullptr);
  EXPECT_EQ(penTwin->en_pre->GetAbsolutePlacement(), QuatVect::Identity());
  EXPECT_EQ(penTwin->en_pre->er_ei.ei_fEffectStretch, 1.0f);
  EXPECT_EQ(penTwin->en_pre->er_ei.ei_vCollisionPenetration, Vector3f(0, 0, 0));
  gmForgetValueRepairReports();
}
