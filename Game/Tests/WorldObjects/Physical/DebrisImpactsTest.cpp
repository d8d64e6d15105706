// Debris in a world with a player: which impacts break a piece and which
// only knock, the one "Hit", the explosion with its destruction, trail and
// sound, the disappearance when unseen, and the budget of a cooperative game.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Tests/Support/ModelSchemeTerms.h"
#include "Game/Environment/ParticleEffects/ParticleEffectEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Rules/DebrisSettings.h"
#include "Game/WorldObjects/Physical/DebrisEntity.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Effects/Destruction/DestructionEffect.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Particles/Kinds/AtomicParticleEffect.h"
#include "Engine/Effects/Particles/ParticleScheme.h"
#include "Engine/Model/Resources/Configurations/DestructionConfig.h"
#include "Engine/Model/Resources/Configurations/DestructionHolder.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Decals/DecalSchemes.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// A one-shot atom that lives a while.
Ptr<CEffect> DbiNewAtomEffect(void) {
  Ptr<CEffect> pef = new (mdTypeOf<CEffect>()) CEffect;
  pef->ef_fxltLifeType = FXLT_ONCE;
  // Two seconds keep a "Hit" effect in the world long enough to be counted, and give an exploded
  // piece's trail a dying time above zero.
  pef->ef_fEffectLifeTime = 2.0f;
  CAtomicParticleEffect *pape = new (mdTypeOf<CAtomicParticleEffect>()) CAtomicParticleEffect;
  pape->ape_fSize = 1.0f;
  pef->ef_cpeParticleEffects.Add(pape);
  return pef;
}

// A simulation running the world for the scope: effects then start on the
// game's clock. The world stays current after it.
struct SDbiRunningSimulation {
  // Initialised before the constructor body runs, so it holds the outer simulation and not the one
  // installed there.
  CSimulation *rs_psimSaved = simGetCurrentSimulation();
  CSimulation rs_sim;
  explicit SDbiRunningSimulation(CWorld *pwo) {
    rs_sim.sim_pwoWorld = pwo;
    simSetCurrentSimulation(&rs_sim);
  }
  // The world is read from the simulation first, because the member is gone once this destructor
  // ends. It is made current again only after the outer simulation is back, so that the rest of
  // the test and TearDown still find it.
  ~SDbiRunningSimulation() {
    CWorld *pwo = rs_sim.sim_pwoWorld.Get();
    simSetCurrentSimulation(rs_psimSaved);
    wldSetCurrentWorld(pwo, FALSE);
  }
  // A copy would put the saved simulation back a second time when it dies.
  SDbiRunningSimulation(const SDbiRunningSimulation &) = delete;
  SDbiRunningSimulation &operator=(const SDbiRunningSimulation &) = delete;
};

// Notes what each spawn was handed.
class CProbeDFX : public CBaseDFX {
public:
  // Holds copies, so a test can still read the values after the exploding piece and its parameters
  // are gone. Pointers inside them may then only be compared, not followed.
  std::vector<CJorrDFXParams> pd_adep;
  void Spawn(CDFXParams *pdp, BOOL, CBaseDFX *) override {
    // Parameters of another type are not recorded, so an entry here also proves that the piece
    // sent the game's own kind.
    if (auto *pdep = dynamic_cast<CJorrDFXParams *>(pdp)) pd_adep.push_back(*pdep);
  }
};

// Fixture that swaps in its own game parameters, one shared model and three loose hulls. The
// globals are saved by the member initialisers, before SetUp changes anything, and TearDown puts
// them back.
class DebrisImpacts : public GameInfoFixture {
protected:
  CGlobalGameJorrParams di_ggp;
  CGlobalGameJorrParams *di_pggpSaved = prjGetGlobalGameJorrParams();
  SRandomState di_rsSaved = mth_rsRandom;
  // TearDown restores these by index, so the order here and there must stay the same.
  INDEX di_actSaved[4] = {prj_ctMaxDebris, prj_ctMaxMovingDebris, prj_ctMaxDebrisCoop, prj_ctMaxMovingDebrisCoop};
  Ptr<CModelConfiguration> di_pmc;
  // Hulls that belong to another entity, to the owner, and to nobody.
  CPrimitiveHull *di_phuOther = nullptr, *di_phuOwner = nullptr, *di_phuBare = nullptr;
  static constexpr FLOAT V = 6.0f;  // the break velocity of the test's parameters

  void SetUp(void) override {
    // The base goes first, because the hulls below take gi_pwie and gi_pgie as their owners.
    GameInfoFixture::SetUp();
    RegisterClass("CDebrisEntity", "CDebrisProperties", 0x16013);
    RegisterClass("CParticleEffectEntity", "CParticleEffectProperties", 0xB);
    di_ggp.ggp_fNormalDebrisBreakVelocity = V;
    prjSetGlobalGameJorrParams(&di_ggp);
    di_pmc = tstBoxMechanismModel(0.5f);
    di_phuOther = NewHull("solid", gi_pwie);
    di_phuOwner = NewHull("solid", gi_pgie);
    di_phuBare = NewHull("solid", nullptr);
  }
  void TearDown(void) override {
    // Pieces() returns a separate list, so deleting an entity does not disturb the loop even when
    // the world's own container changes.
    for (CDebrisEntity *pen : Pieces()) pen->Delete();
    // The hulls were made with plain new and have no other holder in this fixture, so they are
    // freed here, once no piece is left that could touch them.
    for (CPrimitiveHull *phu : {di_phuOther, di_phuOwner, di_phuBare}) phu->DeleteSubtree();
    di_pmc = nullptr;
    prjSetGlobalGameJorrParams(di_pggpSaved);
    mth_rsRandom = di_rsSaved;
    prj_ctMaxDebris = di_actSaved[0];
    prj_ctMaxMovingDebris = di_actSaved[1];
    prj_ctMaxDebrisCoop = di_actSaved[2];
    prj_ctMaxMovingDebrisCoop = di_actSaved[3];
    GameInfoFixture::TearDown();
  }
  // The model leaves hit and rest stains.
  void AddStains(void) {
    // This changes the model shared by the whole fixture, so it is called before the piece under
    // test is made. Each term gets a single weighted decal, which leaves a weighted choice only
    // one candidate.
    Ptr<CDecalScheme> pds = new (mdTypeOf<CDecalScheme>()) CDecalScheme;
    for (const char *strTerm : {"HitStain", "RestStain"}) {
      CDecalInScheme &dis = pds->ds_asdDecals.Push();
      dis.dis_idTerm = IDENT(strTerm);
      dis.dis_awdisWeightedDecals.Push().wdis_pdscDecalSpawner =
        new (mdTypeOf<CDecalSpawnConfig>()) CDecalSpawnConfig;
    }
    CJorrCustomModelData *pcmd = mdlNewCustomModelData();
    pcmd->jcmd_pdsDecalScheme = pds;
    di_pmc->mc_pcmdScheme = pcmd;
  }
  static CPrimitiveHull *NewHull(const char *strCategory, CEntity *penOwner) {
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->SetCollisionType(CCollisionCategory(strCategory));
    // A null owner is allowed and makes the hull that belongs to nobody.
    phu->as_penOwner = penOwner;
    return phu;
  }
  // A piece of the test's model at the position, thrown by the game info.
  CDebrisEntity *NewPiece(const Vector3f &vPosition = Vector3f(0, 0, 0),
                          DebrisToughness dt = DT_NORMAL_TO_BREAK, DebrisCollision dc = DC_COLLIDE_WITH_SOLIDS) {
    // The properties only serve to create the entity and are deleted right after, so a piece must
    // not depend on them later.
    CDebrisProperties *pdp = new (mdTypeOf<CDebrisProperties>()) CDebrisProperties;
    pdp->SetPlacement(QuatVect(Quaternion::Identity(), vPosition));
    // The disappearance test places its piece on both sides of this limit, at 4 and at 6.
    pdp->ep_fMinDistanceToDisappear = 5.0f;
    CDebrisLaunchParams dlp;
    dlp.dlp_pmcDebrisModel = di_pmc;
    dlp.dlp_dtDebrisToughness = dt;
    dlp.dlp_dcCollision = dc;
    // The same entity owns di_phuOwner, which is what makes a touch of that hull a touch of the
    // piece's own owner.
    dlp.dlp_henOwner = Handle<CEntity>(gi_pgie);
    dlp.dlp_fStretch = 1.0f;
    dlp.dlp_fGravityMultiplier = 0.5f;
    CDebrisEntity *pen = pdp->CreateEffectEntity(dlp);
    obDeleteObject(pdp);
    // An ASSERT would not compile here, since it returns without a value. After a failure the
    // caller gets the null pointer.
    EXPECT_NE(pen, nullptr);
    return pen;
  }
  std::vector<CDebrisEntity *> Pieces(void) {
    std::vector<CDebrisEntity *> apen;
    for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
      if (auto *pen = dynamic_cast<CDebrisEntity *>(ecf_pwo->wo_cenEntities[i])) apen.push_back(pen);
    }
    return apen;
  }
  // Counts the particle effect entities of the whole world, including those left by earlier
  // pieces. With more than one piece, compare against a count taken before the touch.
  INDEX CountHitEffects(void) {
    INDEX ct = 0;
    for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
      ct += dynamic_cast<CParticleEffectEntity *>(ecf_pwo->wo_cenEntities[i]) != nullptr ? 1 : 0;
    }
    return ct;
  }
  // The piece touches the hull while it flies at the speed.
  static void Touch(CDebrisEntity *pen, CHull *phu, FLOAT fSpeed) {
    // The velocity runs straight against the contact normal, so the whole speed counts as impact:
    // at a speed of 6 it is (0, -6, 0) against (0, 1, 0). No physics step lies between this and
    // OnTouch, so the speed arrives unchanged.
    pen->en_hbo.Get()->SetLinearVelocity(Vector3f(0, -fSpeed, 0));
    SContactNotification cn;
    cn.cn_phuOther = phu;
    cn.cn_vPoint = Vector3f(0, 0, 0);
    cn.cn_vNormal = Vector3f(0, 1, 0);
    // This can delete the piece. Callers that look at it afterwards must go through a Handle taken
    // before the touch.
    pen->OnTouch(cn);
  }
  // Gives the call the piece is waiting to run and, when ptm is passed, the time it is due.
  FFunctionThunk Pending(CDebrisEntity *pen, Time *ptm = nullptr) {
    return PendingCall(pen, mdTypeOf<CDebrisEntity>(), ptm);
  }
};

}  // namespace

TEST_F(DebrisImpacts, ToughnessAndWhatWasHitDecideBetweenBreakingAndKnocking) {
  tstAddSchemeTerm(di_pmc.Get(), "Hit", nullptr, DbiNewAtomEffect().Get());
  enum { HULL_OTHER, HULL_OWNER, HULL_BARE };
  // The limit is exclusive: a speed equal to it knocks, a speed 0.1 percent above it breaks. With
  // V = 6 it is 3 for easy, 6 for normal and 12 for tough pieces. Hulls of the owner or of nobody
  // break a piece only with bSubstitute set, and the speed limit still applies then. The first and
  // last toughness ignore speed: one breaks at 0, the other holds at a million.
  const struct {
    DebrisToughness dt;
    FLOAT fSpeed;
    INDEX iHull;
    BOOL bSubstitute;
    BOOL bBreaks;
  } atc[] = {
    {DT_NORMAL_TO_BREAK, V, HULL_OTHER, FALSE, FALSE},
    {DT_NORMAL_TO_BREAK, V * 1.001f, HULL_OTHER, FALSE, TRUE},
    {DT_NORMAL_TO_BREAK, V * 1.001f, HULL_OWNER, FALSE, FALSE},
    {DT_NORMAL_TO_BREAK, V * 1.001f, HULL_BARE, FALSE, FALSE},
    {DT_NORMAL_TO_BREAK, V * 1.001f, HULL_OWNER, TRUE, TRUE},
    {DT_NORMAL_TO_BREAK, V * 1.001f, HULL_BARE, TRUE, TRUE},
    {DT_NORMAL_TO_BREAK, V, HULL_BARE, TRUE, FALSE},
    {DT_ALWAYS_BREAKS, 0.0f, HULL_OTHER, FALSE, TRUE},
    {DT_EASY_TO_BREAK, V / 2, HULL_OTHER, FALSE, FALSE},
    {DT_EASY_TO_BREAK, V / 2 * 1.001f, HULL_OTHER, FALSE, TRUE},
    {DT_TOUGH_TO_BREAK, V * 2, HULL_OTHER, FALSE, FALSE},
    {DT_TOUGH_TO_BREAK, V * 2 * 1.001f, HULL_OTHER, FALSE, TRUE},
    {DT_NEVER_BREAKS, 1e6f, HULL_OTHER, TRUE, FALSE},
  };
  // Indexed by the HULL_ values, so both must keep the same order.
  CHull *aphu[] = {di_phuOther, di_phuOwner, di_phuBare};
  for (const auto &tc : atc) {
    SCOPED_TRACE(testing::Message() << tc.dt << " " << tc.fSpeed << " " << tc.iHull << " " << tc.bSubstitute);
    CDebrisEntity *pen = NewPiece(Vector3f(0, 0, 0), tc.dt);
    pen->en_bEnableExplodingOnSubstitute = tc.bSubstitute;
    const Handle<CEntity> hen(pen);
    // Taken anew for each row, because the effects of earlier knocks may still be in the world.
    // The first row knocks and raises the count from 0 to 1; the second breaks and must leave it
    // as it found it.
    const INDEX ctEffects = CountHitEffects();
    Touch(pen, aphu[tc.iHull], tc.fSpeed);
    // A broken piece without trail or sound goes at once, and knocks not.
    EXPECT_EQ(hen.Get() == nullptr, tc.bBreaks);
    EXPECT_EQ(CountHitEffects(), ctEffects + (tc.bBreaks ? 0 : 1));
    // A survivor is removed so that the next row starts without an older piece in the same place.
    if (hen.Get() != nullptr) pen->Delete();
  }
}

TEST_F(DebrisImpacts, APieceKnocksOnceHoweverOftenItTouches) {
  Ptr<CStaticSound> psndHit = sndtestStaticSound(0.5f);
  tstAddSchemeTerm(di_pmc.Get(), "Hit", psndHit.Get(), DbiNewAtomEffect().Get());
  // At a speed of 10, above the limit of 6, a normal piece would break on the first touch and
  // leave nothing for the other two.
  CDebrisEntity *pen = NewPiece(Vector3f(0, 0, 0), DT_NEVER_BREAKS);
  // The middle touch uses the hull without owner, so a change of what was hit does not bring a
  // second knock either.
  for (INDEX i = 0; i < 3; i++) Touch(pen, i == 1 ? di_phuBare : di_phuOther, 10.0f);
  EXPECT_TRUE(pen->en_bHitEffectCreated);
  EXPECT_EQ(CountHitEffects(), 1);
  // The sound plays on the piece's own source.
  CSoundSource *pss = pen->en_hss.Get();
  ASSERT_NE(pss, nullptr);
  EXPECT_EQ(pss->ss_pscChannel->sc_pbsPlaying.Get(), psndHit.Get());
}

TEST_F(DebrisImpacts, PiecesThatCanHitCharactersStainButNeverBreakOnContact) {
  AddStains();
  // A piece of this toughness breaks even at speed 0 when it collides with solids only. Surviving
  // a touch at 20 therefore shows that the collision kind outweighs the toughness.
  CDebrisEntity *pen = NewPiece(Vector3f(0, 0, 0), DT_ALWAYS_BREAKS, DC_COLLIDE_WITH_EVERYTHING);
  ASSERT_NE(pen->GetNetBehavior(), NEB_NONE);
  const Handle<CEntity> hen(pen);
  Touch(pen, di_phuOther, 20.0f);
  ASSERT_NE(hen.Get(), nullptr);
  EXPECT_FALSE(pen->en_bHitEffectCreated);
  EXPECT_EQ(pen->en_semStainEffectManager.sem_ctHitStainsApplied, 1);
  // It still explodes when told.
  pen->ExplodeAndDie();
  EXPECT_EQ(hen.Get(), nullptr);
}

TEST_F(DebrisImpacts, AnExplosionThrowsADestructionAndGoesOnceTrailAndSoundAreOver) {
  // Two destructions: the drawn one gets the piece's spawn parameters.
  di_pmc->mc_pdhDestructions = new (mdTypeOf<CDestructionHolder>()) CDestructionHolder;
  // The probes live on the stack while the configurations keep pointers to them, so they must be
  // taken out again before this test ends.
  CProbeDFX apdfx[2];
  for (CProbeDFX &pdfx : apdfx) {
    CDestructionConfig *pdc = new (mdTypeOf<CDestructionConfig>()) CDestructionConfig;
    pdc->dc_cdeEffects.Add(&pdfx);
    di_pmc->mc_pdhDestructions->dh_cdcConfigs.Add(pdc);
  }
  // Without trail and sound the piece goes at once.
  CDebrisEntity *pen = NewPiece();
  pen->en_hbo.Get()->SetLinearVelocity(Vector3f(1, 2, 3));
  // Kept only to compare addresses: the renderable and the piece are both gone when the recorded
  // parameters are checked.
  CModelRenderable *pmr = pen->en_hre.Get();
  const Handle<CEntity> hen(pen);
  pen->ExplodeAndDie();
  EXPECT_EQ(hen.Get(), nullptr);
  EXPECT_EQ(gi_pwie->en_cenLiveDebris.Count(), 0);
  // The random state is not fixed here, so either probe may have been drawn. The sum shows that
  // exactly one was.
  EXPECT_EQ(apdfx[0].pd_adep.size() + apdfx[1].pd_adep.size(), 1u);
  const CJorrDFXParams dep = apdfx[0].pd_adep.empty() ? apdfx[1].pd_adep.at(0) : apdfx[0].pd_adep.at(0);
  EXPECT_EQ(dep.dep_pmrModelRenderable, pmr);
  EXPECT_EQ(dep.dep_penOwner, static_cast<CEntity *>(pen));
  EXPECT_EQ(dep.dep_vVelocity, Vector3f(1, 2, 3));
  EXPECT_TRUE(dep.dep_bFirstLoopInCascade);
  EXPECT_EQ(dep.dep_fGravityMultiplier, 0.5f);
  EXPECT_EQ(dep.dep_fMinDistanceToDisappear, 5.0f);
  // The draw picks one: the lowest gives the first, the highest (which
  // rounds up to 1) the last.
  for (const INDEX iDrawn : {0, 1}) {
    // The explosion above left an entry in one probe, which would otherwise make its count 2.
    for (CProbeDFX &pdfx : apdfx) pdfx.pd_adep.clear();
    mthSetRandomSeed(0, iDrawn == 0 ? 0 : 0xFFFFFFFEUL);
    NewPiece()->ExplodeAndDie();
    EXPECT_EQ(apdfx[iDrawn].pd_adep.size(), 1u) << iDrawn;
    EXPECT_TRUE(apdfx[1 - iDrawn].pd_adep.empty()) << iDrawn;
  }
  // Empties the lists while the probes still exist, so that releasing the holder does not reach
  // objects on the stack.
  for (INDEX i = 0; i < 2; i++) di_pmc->mc_pdhDestructions->dh_cdcConfigs[i]->dc_cdeEffects.Clear();
  // The pieces below explode without a destruction, which leaves only trail and sound to decide
  // how long they wait.
  di_pmc->mc_pdhDestructions = nullptr;

  // With a trail, and then an "Explode" sound, it waits for the longer.
  Ptr<CStaticSound> psndExplode = sndtestStaticSound(1.5f);
  SDbiRunningSimulation rs(ecf_pwo);
  // Both clocks must agree, because the trail runs on the simulation's time and the expected
  // deletion is computed from Now().
  rs.rs_sim.sim_tmCurrent = Now();
  // The pass without sound has to come first: the "Explode" term added in the second pass stays in
  // the shared model.
  for (const BOOL bSound : {FALSE, TRUE}) {
    SCOPED_TRACE(bSound ? "with sound" : "trail only");
    if (bSound) tstAddSchemeTerm(di_pmc.Get(), "Explode", psndExplode.Get(), nullptr);
    CDebrisProperties *pdp = new (mdTypeOf<CDebrisProperties>()) CDebrisProperties;
    CDebrisLaunchParams dlp;
    dlp.dlp_pmcDebrisModel = di_pmc;
    dlp.dlp_hfxTrail = DbiNewAtomEffect();
    CDebrisEntity *penTrail = pdp->CreateEffectEntity(dlp);
    obDeleteObject(pdp);
    ASSERT_NE(penTrail, nullptr);
    penTrail->OnBoot();
    CEffectRenderable *per = penTrail->en_hreTrail.Get();
    ASSERT_NE(per, nullptr);
    penTrail->ExplodeAndDie();
    // The model and the mechanism go at the explosion itself. Only the entity stays behind, so
    // that the trail and the sound can finish.
    EXPECT_EQ(penTrail->en_hre.Get(), nullptr);
    EXPECT_EQ(penTrail->en_hmech.Get(), nullptr);
    // The trail is detached from its parent, so it outlives the model it was flying with.
    EXPECT_EQ(per->as_pasParent, nullptr);
    if (bSound) {
      EXPECT_EQ(penTrail->en_hss.Get()->ss_pscChannel->sc_pbsPlaying.Get(), psndExplode.Get());
    }
    const FLOAT fDying = per->GetDyingTime();
    EXPECT_GT(fDying, 0.0f);
    Time tm;
    EXPECT_EQ(Pending(penTrail, &tm), &mdMethodThunk<&SBaseEntity::ScriptDelete>);
    // The longer of the two wins. A trail needing 1 second would wait 1.5 for the sound, while one
    // needing 2 would wait the full 2.
    EXPECT_EQ(tm, Now() + ectDelay(bSound ? std::max(fDying, 1.5f) : fDying));
    // A second explosion changes nothing.
    penTrail->ExplodeAndDie();
    Time tmAgain;
    EXPECT_EQ(Pending(penTrail, &tmAgain), &mdMethodThunk<&SBaseEntity::ScriptDelete>);
    EXPECT_EQ(tmAgain, tm);
    const Handle<CEntity> henTrail(penTrail);
    // The simulation's clock is moved by hand to the due time, in step with the world's, before
    // the pending call runs.
    rs.rs_sim.sim_tmCurrent = tm;
    StepTo(tm);
    // ScriptDelete only schedules the deletion; the entity is gone, and its handle null, after
    // this call.
    ecf_pwo->wo_psdScripting->DeleteScheduledEntities();
    EXPECT_EQ(henTrail.Get(), nullptr);
  }
}

TEST_F(DebrisImpacts, AnExplodedPieceWaitsAMinuteAtMostForItsSound) {
  Ptr<CStaticSound> psndLong = sndtestStaticSound(100.0f);
  tstAddSchemeTerm(di_pmc.Get(), "Explode", psndLong.Get(), nullptr);
  CDebrisEntity *pen = NewPiece();
  // The sound term was added before the piece was made, so the source must already exist at
  // creation.
  ASSERT_NE(pen->en_hss.Get(), nullptr);
  pen->ExplodeAndDie();
  Time tm;
  EXPECT_EQ(Pending(pen, &tm), &mdMethodThunk<&SBaseEntity::ScriptDelete>);
  // There is no trail, so the sound alone sets the wait, and its 100 seconds are cut to 60.
  EXPECT_EQ(tm, Now() + ectDelay(60.0f));
}

TEST_F(DebrisImpacts, AnUnseenPieceGoesOnlyWhenThePlayerIsFarOrAbsent) {
  // Without a player the check deletes at once.
  CDebrisEntity *pen = NewPiece(Vector3f(10, 0, 0));
  Handle<CEntity> hen(pen);
  pen->DisappearIfPosible();
  EXPECT_EQ(hen.Get(), nullptr);

  NewPlayer(PLAYER_INDEX_LOCAL, "Ann", Vector3f(0, 0, 0));
  ASSERT_NE(gamGetFirstActivePlayer(), nullptr);
  pen = NewPiece(Vector3f(4, 0, 0));
  hen = Handle<CEntity>(pen);
  // Each check at distance 4, inside the minimum of 5, keeps the piece and schedules the next one.
  // The test calls the check directly, so Now() stands still and each delay falls between 2 and
  // just under 3 seconds.
  for (INDEX i = 0; i < 3; i++) {
    pen->DisappearIfPosible();
    ASSERT_NE(hen.Get(), nullptr);
    Time tm;
    EXPECT_EQ(Pending(pen, &tm), &mdMethodThunk<&CDebrisEntity::DisappearIfPosible>);
    EXPECT_GE(tm, Now() + ectDelay(2.0f));
    EXPECT_LT(tm, Now() + ectDelay(3.0f));
  }
  // Farther than the minimum: drawn since the last check it survives once.
  pen->en_hbo.Get()->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 6, 0)));
  // Nothing is drawn in this test, so the flag is set by hand. The first check clears it and
  // spares the piece; the second finds it clear and deletes, as 6 is beyond the minimum of 5.
  pen->en_bRenderedSinceLastCheck = TRUE;
  pen->DisappearIfPosible();
  ASSERT_NE(hen.Get(), nullptr);
  EXPECT_FALSE(pen->en_bRenderedSinceLastCheck);
  pen->DisappearIfPosible();
  EXPECT_EQ(hen.Get(), nullptr);
}

TEST_F(DebrisImpacts, TheTwentyFirstPieceOfACooperativeGameExplodesTheSmallestOlderOne) {
  // Set before any piece is made, because the limit of 20 checked below depends on the game type.
  ecf_game.pi_pppParams->sgp_gtGameType = GT_COOPERATIVE;
  NewPlayer(PLAYER_INDEX_LOCAL, "Ann", Vector3f(0, 0, 0));
  // Nothing is rendered here, so the view from which sizes are judged is set by hand, just in
  // front of the first piece.
  gi_pwie->en_qvLastRenderedView = QuatVect(Quaternion::Identity(), Vector3f(0, 0, 0.5f));
  ASSERT_EQ(wldGetWorldInfo(), gi_pwie);
  ASSERT_EQ(prjGetMaxDebris(), 20);
  // The farther a piece, the smaller; the eighth is the farthest of the old.
  std::vector<Handle<CEntity>> ahen;
  // The pieces stand at z = -2, -3 and so on down to -21, except index 7, which is at -50 instead
  // of -9.
  for (INDEX i = 0; i < 20; i++) {
    ahen.emplace_back(NewPiece(Vector3f(0, 0, i == 7 ? -50.0f : -2.0f - i)));
  }
  // Twenty pieces fill the limit without exceeding it, so none may have exploded yet.
  ASSERT_EQ(gi_pwie->en_cenLiveDebris.Count(), 20);
  // The new piece is the smallest of all, and still not the one to go.
  CDebrisEntity *penNew = NewPiece(Vector3f(0, 0, -100.0f));
  // At -100 the new piece looks smaller than the one at -50, so size alone would pick it. It is
  // left out of the choice, and the count stays at 20 with one gone and one added.
  EXPECT_EQ(gi_pwie->en_cenLiveDebris.Count(), 20);
  EXPECT_EQ(ahen[7].Get(), nullptr);
  for (INDEX i = 0; i < 20; i++) EXPECT_EQ(ahen[i].Get() != nullptr, i != 7) << i;
  // New pieces go to the end of the list. With index 7 removed, the older ones fill 0 to 18 in
  // this count and the new one takes 19.
  EXPECT_EQ(gi_pwie->en_cenLiveDebris[19], penNew);
  EXPECT_TRUE(gi_pwie->en_bAllowDebrisCreation);
  // The judged size: the body's position, the model and the stretch.
  penNew->en_fStretch = 2.0f;
  // The stretch was changed from 1 to 2 after creation, so a match shows that the current value is
  // used and not the one from the launch.
  EXPECT_FLOAT_EQ(penNew->GetScreenSize(),
                  gi_pwie->GetScreenSizeRatio(Vector3f(0, 0, -100.0f), di_pmc.Get(), 2.0f));
}
