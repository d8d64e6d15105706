// Static model destruction: the record its phases hand to the effects, kept
// models, loops, the chain's phases, the target, the death spawner, the
// range damage, piercing hits and the network call.
#include "Game/Tests/WorldObjects/StaticModels/StaticModelTestSupport.h"
#include "Game/Tests/Support/NotingDestructionEffect.h"
#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Game/Destruction/ModelDestructionData.h"
#include "Game/LevelLogic/Spawning/Launchers.h"
#include "Game/LevelLogic/Spawning/MultiSpawnerEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/NullProjectInstance.h"
#include "Game/Project/Running/ProjectInstance.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Stats/GameStats.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Effects/Destruction/DestructionEffect.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/Configurations/ConfigurationReferences.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Resources/StaticSound.h"
#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Network/NetFunctionCaller.h"
#include "Network/Interfaces/NetworkInterface.h"
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Breaks static models in a test world and checks what the break leaves behind: the model now
// shown, the records handed to effects, triggered targets, spawns, hurt neighbours, sounds and
// network calls. The entity classes at the top mostly just note what they are called with; they
// are declared to reflection in one block, which SetUp loads before a test creates them. The
// fixture builds chains of models whose destructions share one noting effect, so its records count
// the phases that ran. A test typically places the first model of a chain, breaks it and looks up
// the current model in the chain's list. TearDown then cuts the chains and resets the global
// network state.
class CSmdSound : public CStaticSound {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSmdSound>(); }
};

// Notes the events it receives and their causers.
class CSmdReceiver : public SBaseEntity {
public:
  // Grows in step with sr_apenCausers: entry i of both belongs to the same event.
  std::vector<INDEX> sr_aiEvents;
  std::vector<CEntity *> sr_apenCausers;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSmdReceiver>(); }
  INDEX HandleEvent(const CEntityEvent &ee) override {
    sr_aiEvents.push_back(ee.ee_iEventID);
    const CCausedEntityEvent *pcee = dynamic_cast<const CCausedEntityEvent *>(&ee);
    // An event without a causer adds null, which keeps the two lists equally long.
    sr_apenCausers.push_back(pcee != nullptr ? pcee->ee_henCaused.Get() : nullptr);
    return 1;
  }
};

// A damageable entity with one box hull, noting its hits.
class CSmdBox : public SBaseEntity {
public:
  // Whole copies taken as the hit arrives, so amount, type and inflictor can be read after the
  // destruction is over.
  std::vector<CDamage> sb_admg;
  // What GetPlacement answers. NewBox gives the hull the same placement, and the two must agree on
  // where the box stands.
  QuatVect sb_qv = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSmdBox>(); }
  BOOL IsDamageable(void) const override { return TRUE; }
  // Notes the hit and applies nothing, so one box lasts through several cases.
  void ReceiveDamage(CDamage &dmg) override { sb_admg.push_back(dmg); }
  void GetPlacement(QuatVect &qv) const override { qv = sb_qv; }
  using CEntity::GetPlacement;
};

// A spawner noting what it is asked to spawn.
class CSmdSpawner : public CSpawnerEntity {
public:
  // Entry i goes with entry i of ss_avVelocity. The size tells how many spawns the base let
  // through.
  std::vector<QuatVect> ss_aqvAt;
  std::vector<Vector3f> ss_avVelocity;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSmdSpawner>(); }
  // Stands in for the real spawning: no entity is made. Keeping to the total is left to the base,
  // since nothing here counts against it.
  void SpawnOneSpawnee(const QuatVect &qv, INDEX, const Vector3f &vVelocity, BOOL) override {
    ss_aqvAt.push_back(qv);
    ss_avVelocity.push_back(vVelocity);
  }
};

// A launcher noting its question and answering (1, 2, 3).
class CSmdLauncher : public CLauncher {
public:
  // The -1 values mark a question never asked; the answers the test expects, such as 0.375 or 0,
  // cannot be mistaken for them.
  FLOAT sl_fPitch = -1.0f, sl_fRndBase = -1.0f;
  INDEX sl_iSpawnee = -1, sl_ctTotal = -1;
  CEntity *sl_penSpawner = nullptr;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSmdLauncher>(); }
  // The fixed velocity lets the test follow the answer: it must turn up unchanged in the spawner's
  // en_vSpawnVelocity and in its call of SpawnOneSpawnee.
  Vector3f GetLaunchVelocity(const Handle<CEntity> &henSpawner, const QuatVect &, FLOAT fPitch, FLOAT fRndBase,
                             INDEX iSpawnee, INDEX ctTotal) override {
    sl_penSpawner = henSpawner.Get();
    sl_fPitch = fPitch;
    sl_fRndBase = fRndBase;
    sl_iSpawnee = iSpawnee;
    sl_ctTotal = ctTotal;
    return Vector3f(1, 2, 3);
  }
};

namespace {
// Objects of these classes are made through mdTypeOf, so each needs a record, and the base named
// must be its C++ base.
constexpr SDeclRecord _adrStaticModelDestructionTest[] = {
  mdStruct<CSmdReceiver>("CSmdReceiver").Base("SBaseEntity"),
  mdStruct<CSmdBox>("CSmdBox").Base("SBaseEntity"),
  mdStruct<CSmdSpawner>("CSmdSpawner").Base("CSpawnerEntity"),
  mdStruct<CSmdLauncher>("CSmdLauncher").Base("CLauncher"),
  mdStruct<CSmdSound>("CSmdSound").Base("CStaticSound"),
};
}  // namespace
// Has to carry the name that SetUp looks up and declares.
MD_DECLARE_BLOCK("StaticModelDestructionTest", "StaticModelDestructionTest", _adrStaticModelDestructionTest);

namespace {

// A state that leaves out one effect.
class CLeavingOutState : public CNullProjectInstance {
public:
  CBaseDFX *lo_pdfxLeftOut = nullptr;
  // Null as the answer makes the destruction skip the effect; another effect is answered with
  // itself and so plays unchanged.
  CBaseDFX *GetDestructionEffectSubstitute(CBaseDFX *pdfx) override { return pdfx == lo_pdfxLeftOut ? nullptr : pdfx; }
};

class StaticModelDestruction : public StaticModelWorldFixture {
protected:
  // Shared by the configs AddDestruction makes, so the records of all models in a test gather
  // here, and a test with several cases must clear them in between. It is a member and not a heap
  // object, which is why TearDown takes it out of the configs.
  CNotingDFX smd_dfx;
  std::vector<Ptr<CModelConfiguration>> smd_apmc;  // their configurations let go of the test's effects
  std::vector<CEntity *> smd_apenExtra;            // deleted at the end
  // Hulls made by NewBox, which the fixture has to delete itself.
  std::vector<CPrimitiveHull *> smd_aphu;

  void SetUp(void) override {
    StaticModelWorldFixture::SetUp();
    // The module stays known after the first test, so it is declared only when missing.
    if (modFindModule("StaticModelDestructionTest") == nullptr) mdDeclareModule("StaticModelDestructionTest");
  }
  void TearDown(void) override {
    // Hulls point at their owners through as_penOwner, so they go before the entities; the models
    // are let go only after the entities that used them.
    for (CPrimitiveHull *phu : smd_aphu) phu->DeleteSubtree();
    for (CEntity *pen : smd_apenExtra) pen->Delete();
    for (Ptr<CModelConfiguration> &pmc : smd_apmc) {
      // Null for a model without a destruction, such as the last of a chain; the loop's condition
      // then skips it.
      CDestructionHolder *pdh = pmc->mc_pdhDestructions.Get();
      for (INDEX i = 0; pdh != nullptr && i < pdh->dh_cdcConfigs.Count(); i++) {
        pdh->dh_cdcConfigs[i]->dc_cdeEffects.Clear();
        pdh->dh_cdcConfigs[i]->dc_pmcModel = nullptr;  // chains may loop
      }
    }
    smd_apmc.clear();
    // A test may end with its own local network still set, or stop halfway at a failed ASSERT.
    // This state is global, so it is reset here for the next test.
    netSetNetworkInterface(nullptr);
    netGetFunctionCaller().nfc_bExecutingReceivedCall = FALSE;
    netGetFunctionCaller().nfc_iSenderClient = -1;
    StaticModelWorldFixture::TearDown();
  }
  // A three-part model with the animations "Shake" and "Life".
  Ptr<CModelConfiguration> NewModel(void) {
    Ptr<CModelConfiguration> pmc = smtThreePartModel("Default");
    CAnimSet *pas = mdlNewAnimSet();
    atsAddAnimation(pas, "Shake", 0, 9, 10.0f);
    atsAddAnimation(pas, "Life", 0, 9, 10.0f);
    // Run once both animations are in the set and before the host takes it.
    pas->mdPostRead();
    pmc->mc_pahAnimHost->AddAnimSet(pas);
    // Listed as well as returned, so TearDown reaches the model's config whatever the test does
    // with its own pointer.
    smd_apmc.push_back(pmc);
    return pmc;
  }
  // The model's destruction, leading to the next model (null: none), with
  // the noting effect and the model's destruction data.
  CDestructionConfig *AddDestruction(CModelConfiguration *pmc, CModelConfiguration *pmcNext) {
    // A new holder each time: a second call on the same model replaces its destruction instead of
    // adding one, so the config sits at index 0.
    pmc->mc_pdhDestructions = new (mdTypeOf<CDestructionHolder>()) CDestructionHolder;
    CDestructionConfig *pdc = new (mdTypeOf<CDestructionConfig>()) CDestructionConfig;
    pdc->dc_pmcModel = pmcNext;
    pdc->dc_pdcCustomData = new (mdTypeOf<CModelDestructionCustomData>()) CModelDestructionCustomData;
    pdc->dc_cdeEffects.Add(&smd_dfx);
    pmc->mc_pdhDestructions->dh_cdcConfigs.Add(pdc);
    return pdc;
  }
  // The cast is unchecked and holds for configs from AddDestruction, which gives them data of this
  // class.
  static CModelDestructionCustomData *Data(CDestructionConfig *pdc) {
    return static_cast<CModelDestructionCustomData *>(pdc->dc_pdcCustomData);
  }
  // A chain of that many models, each breaking into the next; the last has
  // no destruction.
  std::vector<Ptr<CModelConfiguration>> NewChain(INDEX ctModels) {
    std::vector<Ptr<CModelConfiguration>> apmc;
    for (INDEX i = 0; i < ctModels; i++) apmc.push_back(NewModel());
    // Links each model to the one after it once all exist. For 3 models that is 0 to 1 and 1 to 2:
    // two destructions, so a cascade runs two phases. A single model gets none.
    for (INDEX i = 0; i + 1 < ctModels; i++) AddDestruction(apmc[i], apmc[i + 1]);
    return apmc;
  }
  CStaticModelEntity *PlaceModel(CModelConfiguration *pmc, const Vector3f &vAt = Vector3f(0, 0, 0)) {
    CStaticModelEntity *pen = Place(NewProperties(pmc, "Default", vAt));
    EXPECT_NE(pen, nullptr);
    // Boots the placed model by hand. A failed placement is passed on as null after the
    // expectation above.
    if (pen != nullptr) pen->OnBoot();
    return pen;
  }
  // Creates the entity through its reflected type and adds it to the world. The fixture deletes
  // it, so a test must not.
  template<class T> T *NewExtra(void) {
    T *pen = new (mdTypeOf<T>()) T;
    wldAddEntity(pen);
    smd_apenExtra.push_back(pen);
    return pen;
  }
  // A box at the position whose hull rays reach.
  CSmdBox *NewBox(const Vector3f &vAt) {
    CSmdBox *pen = NewExtra<CSmdBox>();
    pen->sb_qv = QuatVect(Quaternion::Identity(), vAt);
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->SetShape(CPrimitiveDesc(PRT_BOX, 0.5f, 0.5f, 0.5f));
    phu->SetCollisionType(CCollisionCategory("character"));
    // Placement and owner are set before the hull is activated, so it is never active in the wrong
    // place or without the box it belongs to.
    phu->SetAbsolutePlacement(pen->sb_qv);
    phu->as_penOwner = pen;
    phu->Activate();
    smd_aphu.push_back(phu);
    return pen;
  }
  static const PlayedListImp &NewestState(CStaticModelEntity *pen) {
    const CAnimQueueImp *paqi = pen->GetModelRenderable()->GetModelInstance()->mi_aqAnimQueue.aq_paqi;
    // The last list of the queue is the newest state. The queue must hold at least one, or the
    // index would be -1, and the reference is good only while the queue stays unchanged.
    return paqi->aq_aplLists[paqi->aq_aplLists.Count() - 1];
  }
  // Counting the phases and a Destroy that runs in a loop are both expected to log this same line.
  static std::string LoopLine(CModelConfiguration *pmc) {
    return CString::PrintF("Model %1 features infinite destruction loop.\n", pmc->GetFileName()).ConstData();
  }
};

// ---- the phases

TEST_F(StaticModelDestruction, APhaseHandsItsRecordToEveryEffectTheApplicationLetsThrough) {
  std::vector<Ptr<CModelConfiguration>> apmc = NewChain(2);
  CDestructionConfig *pdc = CStaticModelEntity::GetFirstDestructionConfig(apmc[0].Get());
  CNotingDFX dfxLeftOut;
  // On the same config as the noting effect, but the state answers null for it, so it must stay
  // without a record while the other gets one.
  pdc->dc_cdeEffects.Add(&dfxLeftOut);
  CGlobalGameJorrParams ggp;
  ggp.ggp_fStaticModelDebrisGravityMultiplier = 0.25f;
  // Both globals are pointed at locals here and put back straight after Destroy, ahead of the
  // first ASSERT, which would leave the test early.
  CGlobalGameJorrParams *pggpSaved = prjGetGlobalGameJorrParams();
  prjSetGlobalGameJorrParams(&ggp);
  CLeavingOutState los;
  los.lo_pdfxLeftOut = &dfxLeftOut;
  IProjectInstance *ppiSaved = appGetCurrentState();
  appSetCurrentState(&los);

  CStaticModelEntity *pen = PlaceModel(apmc[0]);
  // The record holds a single number for the stretch. For (2, -4, 6) it is 4, so the sign is
  // dropped: a signed mean would give 4 / 3.
  pen->en_pecoModel->SetStretch(Vector3f(2, -4, 6));
  // Taken before the break, so the record is compared with the renderable that was there when the
  // phase began.
  CModelRenderable *pmr = pen->GetModelRenderable();
  pen->Destroy(FALSE);
  appSetCurrentState(ppiSaved);
  prjSetGlobalGameJorrParams(pggpSaved);

  EXPECT_TRUE(dfxLeftOut.nd_adep.empty());
  ASSERT_EQ(smd_dfx.nd_adep.size(), 1u);
  const CJorrDFXParams &dep = smd_dfx.nd_adep[0];
  EXPECT_EQ(dep.dep_pmrModelRenderable, pmr);
  EXPECT_FLOAT_EQ(dep.dep_fModelStretch, 4.0f);
  EXPECT_EQ(dep.dep_penOwner, pen);
  EXPECT_EQ(dep.dep_vVelocity, Vector3f(0, 0, 0));
  EXPECT_TRUE(dep.dep_bFirstLoopInCascade);
  EXPECT_FLOAT_EQ(dep.dep_fGravityMultiplier, 0.25f);
  EXPECT_FLOAT_EQ(dep.dep_fMinDistanceToDisappear, 50.0f);
  EXPECT_EQ(pen->GetCurrentModel(), apmc[1].Get());
}

TEST_F(StaticModelDestruction, AKeptModelShakesAndLivesAndTheNextDestroyRepeatsThePhase) {
  Ptr<CModelConfiguration> pmc = NewModel();
  CDestructionConfig *pdc = AddDestruction(pmc, nullptr);
  // With this flag the phase leads nowhere: the model stays shown and counts as not destroyed, so
  // round 2 finds the same phase again. Even a cascading call runs it once, hence one more record
  // per round.
  pdc->dc_bKeepOriginalModel = TRUE;
  pdc->dc_idShakeAnimation = IDENT("Shake");
  pdc->dc_idLifeAnimation = IDENT("Life");
  CStaticModelEntity *pen = PlaceModel(pmc);
  for (INDEX iRound = 1; iRound <= 2; iRound++) {
    pen->Destroy(TRUE);
    EXPECT_EQ((INDEX)smd_dfx.nd_adep.size(), iRound);
    EXPECT_EQ(pen->GetCurrentModel(), pmc.Get());
    EXPECT_FALSE(pen->IsDisappeared());
    EXPECT_FALSE(pen->IsDestroyed());
    const PlayedListImp &pli = NewestState(pen);
    EXPECT_EQ(pli.pli_fFadeTime, 0.0f);
    // Still two in the second round: the break starts a new state instead of piling its animations
    // onto the last one.
    ASSERT_EQ(pli.pli_apaPlayedAnims.Count(), 2);
    // Ordered by sort key.
    EXPECT_EQ(pli.pli_apaPlayedAnims[0].pai_idAnimation, IDENT("Life"));
    // The life animation loops in group 0, while the shake lies in group 1 and is removed when it
    // ends, which leaves the life animation running.
    EXPECT_EQ(pli.pli_apaPlayedAnims[0].pai_ulFlags, (ULONG)PAF_LOOPING);
    EXPECT_EQ(pli.pli_apaPlayedAnims[0].pai_iAnimationGroup, 0);
    EXPECT_EQ(pli.pli_apaPlayedAnims[1].pai_idAnimation, IDENT("Shake"));
    EXPECT_EQ(pli.pli_apaPlayedAnims[1].pai_ulFlags, (ULONG)PAF_REMOVEONEND);
    EXPECT_EQ(pli.pli_apaPlayedAnims[1].pai_iAnimationGroup, 1);
  }
}

TEST_F(StaticModelDestruction, AModelBreakingIntoItselfIsLoggedAndHidden) {
  Ptr<CModelConfiguration> pmc = NewModel();
  // The config leads to the very model that holds it. This ends with the model hidden and
  // destroyed, while the loop over two models in the next test leaves it shown.
  AddDestruction(pmc, pmc);
  CStaticModelEntity *pen = PlaceModel(pmc);
  CLogLines ll(LL_WARNING);
  pen->Destroy(TRUE);
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{LoopLine(pmc)});
  EXPECT_TRUE(pen->IsDisappeared());
  EXPECT_TRUE(pen->IsDestroyed());
}

TEST_F(StaticModelDestruction, ACascadeAroundALoopStopsAfterAHundredPhases) {
  std::vector<Ptr<CModelConfiguration>> apmc = NewChain(2);
  // Closes the ring: 0 breaks into 1 and 1 back into 0.
  AddDestruction(apmc[1], apmc[0]);
  CStaticModelEntity *pen = PlaceModel(apmc[0]);
  CLogLines ll(LL_WARNING);
  EXPECT_EQ(pen->GetCountOfDestructionPhases(), -1);
  // Take also empties the log, so the lines compared after Destroy are its own.
  EXPECT_EQ(ll.Take(), std::vector<std::string>{LoopLine(apmc[0])});
  pen->Destroy(TRUE);
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{LoopLine(apmc[0])});
  // The first phase shows model 1, the second model 0, and so on; the hundredth is even and ends
  // on model 0, where the cascade stops without hiding it.
  EXPECT_EQ(smd_dfx.nd_adep.size(), 100u);
  EXPECT_EQ(pen->GetCurrentModel(), apmc[0].Get());  // an even count of phases
  EXPECT_FALSE(pen->IsDisappeared());
}

TEST_F(StaticModelDestruction, TheChainCountsItsPhasesAndEndsHidden) {
  std::vector<Ptr<CModelConfiguration>> apmc = NewChain(3);
  CStaticModelEntity *pen = PlaceModel(apmc[0]);
  // Phases are the breaks, not the models: three models make 2. The current phase is the index of
  // the shown model in the chain, from 0 to 2 here.
  EXPECT_EQ(pen->GetCountOfDestructionPhases(), 2);
  EXPECT_EQ(pen->GetCurrentDestructionPhase(), 0);
  {
    // The macro command breaks the model all the same.
    CLogLines ll(LL_WARNING);
    pen->DestroyOnePhase(FALSE);
    ASSERT_EQ(ll.Lines().size(), 1u);
    EXPECT_NE(ll.Lines()[0].find("\"macDestroyOnePhase\""), std::string::npos);
  }
  EXPECT_EQ(pen->GetCurrentDestructionPhase(), 1);
  // One break in, the middle model can still be broken, so it does not count as destroyed.
  EXPECT_FALSE(pen->IsDestroyed());
  pen->Destroy(FALSE);
  EXPECT_EQ(pen->GetCurrentModel(), apmc[2].Get());
  EXPECT_EQ(pen->GetCurrentDestructionPhase(), 2);
  // The last model has no destruction but is not the first one.
  EXPECT_TRUE(pen->IsDestroyed());
  EXPECT_FALSE(pen->IsDisappeared());
  // A model without a next one vanishes.
  Ptr<CModelConfiguration> pmcLast = NewModel();
  AddDestruction(pmcLast, nullptr);
  CStaticModelEntity *penLast = PlaceModel(pmcLast);
  // A destruction leading to null is a phase like the others.
  EXPECT_EQ(penLast->GetCountOfDestructionPhases(), 1);
  penLast->Destroy(FALSE);
  EXPECT_TRUE(penLast->IsDisappeared());
  EXPECT_TRUE(penLast->IsDestroyed());
  // Without an initial model there is nothing to count.
  pen->en_pmcOrgModel = nullptr;
  EXPECT_EQ(pen->GetCountOfDestructionPhases(), -1);
  EXPECT_EQ(pen->GetCurrentDestructionPhase(), -1);
}

TEST_F(StaticModelDestruction, ACascadeAPiercingHitAndABreakOnTouchBreakEveryPhaseAtOnce) {
  const char *astrWays[] = {"Destroy", "piercing", "self"};
  for (INDEX iWay = 0; iWay < 3; iWay++) {
    SCOPED_TRACE(astrWays[iWay]);
    // The effect is shared by the three rounds, so the old records must go for the count of 2 to
    // hold.
    smd_dfx.nd_adep.clear();
    std::vector<Ptr<CModelConfiguration>> apmc = NewChain(3);
    CStaticModelEntity *pen = PlaceModel(apmc[0]);
    if (iWay == 0) {
      pen->Destroy(TRUE);
    } else if (iWay == 1) {
      pen->BeDestroyedByPeircingProjectile(Vector3f(0, 0, -1), IDENT("Rifle"), nullptr);
    } else {
      // Not while kicks are ignored or only the damager may break it.
      for (ULONG ulFlag : {MF_IGNORE_KICKING_DAMAGE, MF_BLOWUP_BY_DAMAGER}) {
        // Each flag is raised alone and lowered again, which shows that either of them is enough
        // to stop DestroySelf.
        pen->en_mfFlags |= ulFlag;
        pen->DestroySelf();
        pen->en_mfFlags &= ~ulFlag;
        EXPECT_EQ(pen->GetCurrentModel(), apmc[0].Get());
      }
      pen->DestroySelf();
    }
    EXPECT_EQ(pen->GetCurrentModel(), apmc[2].Get());
    ASSERT_EQ(smd_dfx.nd_adep.size(), 2u);
    // Sounds of the effects play in the first loop only.
    EXPECT_TRUE(smd_dfx.nd_adep[0].dep_bFirstLoopInCascade);
    EXPECT_FALSE(smd_dfx.nd_adep[1].dep_bFirstLoopInCascade);
    // The flag that makes hits ignored must be down when the cascade ends, or the new model would
    // take no damage.
    EXPECT_EQ(pen->en_mfFlags & MF_IGNORE_DAMAGE, 0u);
  }
}

TEST_F(StaticModelDestruction, TheNewModelIgnoresWhatTheOldOneIgnored) {
  std::vector<Ptr<CModelConfiguration>> apmc = NewChain(2);
  CStaticModelEntity *pen = PlaceModel(apmc[0]);
  CStaticModelEntity *penOther = PlaceModel(NewModel(), Vector3f(10, 0, 0));
  CMechanism *pmchOther = penOther->GetMechanism();
  ASSERT_NE(pen->GetMechanism(), nullptr);
  ASSERT_NE(pmchOther, nullptr);
  // Ignoring is entered on both mechanisms, so the test writes both entries, as the break has to
  // renew both.
  pen->GetMechanism()->mch_cmechIgnoreList.Add(pmchOther);
  pmchOther->mch_cmechIgnoreList.Add(pen->GetMechanism());
  pen->Destroy(FALSE);
  CMechanism *pmchNew = pen->GetMechanism();
  ASSERT_NE(pmchNew, nullptr);
  EXPECT_TRUE(pmchNew->mch_cmechIgnoreList.Contains(pmchOther));
  EXPECT_TRUE(pmchOther->mch_cmechIgnoreList.Contains(pmchNew));
  // One entry, not two: the new mechanism takes the place of the old one in the other's list, and
  // no pointer to the old one is left behind.
  EXPECT_EQ(pmchOther->mch_cmechIgnoreList.Count(), 1);
}

// ---- what a destruction tells and does around

TEST_F(StaticModelDestruction, TheTargetIsTriggeredByTheLastDamagerUnlessTheModelIsHiddenOrDisabled) {
  CSmdReceiver *penTarget = NewExtra<CSmdReceiver>();
  CSmdReceiver *penDamager = NewExtra<CSmdReceiver>();
  const struct {
    const char *strCase;
    BOOL bHidden, bDisabled;
    INDEX ctEvents;
  } atc[] = {{"shown", FALSE, FALSE, 1}, {"hidden", TRUE, FALSE, 0}, {"disabled", FALSE, TRUE, 0}};
  for (const auto &tc : atc) {
    SCOPED_TRACE(tc.strCase);
    penTarget->sr_aiEvents.clear();
    penTarget->sr_apenCausers.clear();
    smd_dfx.nd_adep.clear();
    std::vector<Ptr<CModelConfiguration>> apmc = NewChain(2);
    CStaticModelEntity *pen = PlaceModel(apmc[0]);
    pen->en_henDestructionTarget = penTarget;
    // Set by hand instead of through a hit; it must come out as the causer of the trigger.
    pen->en_henLastDamager = penDamager;
    if (tc.bHidden) pen->Disappear();
    // Hiding and disabling stop even a direct Destroy(TRUE): no event, no effect and no change of
    // model.
    if (tc.bDisabled) pen->en_mfFlags |= MF_PROPERTIES_DISABLE_DESTRUCTION;
    pen->Destroy(TRUE);
    ASSERT_EQ((INDEX)penTarget->sr_aiEvents.size(), tc.ctEvents);
    // ctEvents serves as the phase count too, because a chain of two models has a single phase.
    EXPECT_EQ(smd_dfx.nd_adep.size(), (size_t)tc.ctEvents);
    if (tc.ctEvents == 1) {
      EXPECT_EQ(penTarget->sr_aiEvents[0], EEID_TRIGGER);
      EXPECT_EQ(penTarget->sr_apenCausers[0], penDamager);
      EXPECT_EQ(pen->GetCurrentModel(), apmc[1].Get());
    } else {
      EXPECT_EQ(pen->GetCurrentModel(), apmc[0].Get());
    }
  }
}

TEST_F(StaticModelDestruction, TheDeathSpawnerThrowsItsSpawneeFromTheModelsPlacement) {
  CSmdSpawner *pspn = NewExtra<CSmdSpawner>();
  CSmdLauncher *plc = new (mdTypeOf<CSmdLauncher>()) CSmdLauncher;
  pspn->en_hlcLauncher = plc;
  pspn->en_fRndBase = 0.375f;
  // Three models break in two phases, and both ask the spawner. A total of 1 lets only the first
  // request through.
  pspn->en_ctTotal = 1;
  pspn->en_hepSpawnProperties = smt_pec->CreateProperties();
  std::vector<Ptr<CModelConfiguration>> apmc = NewChain(3);
  CStaticModelEntity *pen = PlaceModel(apmc[0], Vector3f(4, 0, -2));
  pen->en_henDeathSpawner = pspn;
  pen->Destroy(TRUE);
  EXPECT_EQ(plc->sl_penSpawner, pspn);
  // A quarter of pi, which is 45 degrees in radians.
  EXPECT_FLOAT_EQ(plc->sl_fPitch, 0.7853982f);
  EXPECT_FLOAT_EQ(plc->sl_fRndBase, 0.375f);
  EXPECT_EQ(plc->sl_iSpawnee, 0);
  // The launcher is asked with a total of 0, not with the spawner's en_ctTotal of 1.
  EXPECT_EQ(plc->sl_ctTotal, 0);
  EXPECT_EQ(pspn->en_qvSpawnOrigin.v, Vector3f(4, 0, -2));
  EXPECT_EQ(pspn->en_vSpawnVelocity, Vector3f(1, 2, 3));
  // Each phase asks, but the spawner spawns no more than its total.
  ASSERT_EQ(pspn->ss_aqvAt.size(), 1u);
  EXPECT_EQ(pspn->ss_aqvAt[0].v, Vector3f(4, 0, -2));
  EXPECT_EQ(pspn->ss_avVelocity[0], Vector3f(1, 2, 3));
  // A client leaves the spawning to the server.
  CGitNetwork net;
  net.gn_bClient = TRUE;
  netSetNetworkInterface(&net);
  // One of two is used up, so the total no longer stands in the way and only the client's role can
  // stop this spawn. The origin keeps the model's placement, not the identity passed here.
  pspn->en_ctTotal = 2;
  pspn->SpawnAtDestroyedPlacement(QuatVect::Identity());
  EXPECT_EQ(pspn->ss_aqvAt.size(), 1u);
  EXPECT_EQ(pspn->en_qvSpawnOrigin.v, Vector3f(4, 0, -2));
  netSetNetworkInterface(nullptr);
  // The test made these properties and deletes them itself, then clears the handle before TearDown
  // deletes the spawner.
  obDeleteObject(pspn->en_hepSpawnProperties.Get());
  pspn->en_hepSpawnProperties = nullptr;
}

TEST_F(StaticModelDestruction, ADeathSpawnerOfAMultiSpawnerIsRefusedWhenTotalsAreGathered) {
  CSmdSpawner *pspn = NewExtra<CSmdSpawner>();
  CMultiSpawnerEntity *penMulti = NewExtra<CMultiSpawnerEntity>();
  // Owned by a multi spawner, which is what rules this spawner out as a death spawner.
  pspn->en_henOwner = penMulti;
  CStaticModelEntity *pen = PlaceModel(NewModel());
  pen->en_henDeathSpawner = pspn;
  CGameStats gs;
  CLogLines ll(LL_WARNING);
  // The warning comes from gathering the totals; the model is neither hit nor broken here.
  pen->ContributeToGameTotalStats(gs, 1, FALSE);
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"Multispawner must not be used as death spawner!\n"});
}

TEST_F(StaticModelDestruction, TheModelsRangeDamageHurtsAroundItAndAnUnknownTypeNothing) {
  // Three metres from the models, which are placed at the origin, and so inside the hot spot of 8
  // set below: the damage arrives as the full 40.
  CSmdBox *penBox = NewBox(Vector3f(0, 0, 3));
  const struct {
    EDamageType dmt;
    // The cast makes a damage type the entity does not know, which must lead to a warning and no
    // hit.
    size_t ctHits;
  } atc[] = {{DMT_EXPLOSION, 1}, {(EDamageType)10, 0}};
  for (const auto &tc : atc) {
    SCOPED_TRACE((INDEX)tc.dmt);
    penBox->sb_admg.clear();
    std::vector<Ptr<CModelConfiguration>> apmc = NewChain(2);
    CModelDestructionCustomData *pmdcd = Data(CStaticModelEntity::GetFirstDestructionConfig(apmc[0].Get()));
    pmdcd->mdcd_slRangeDamage = 40;
    pmdcd->mdcd_dtDamageType = tc.dmt;
    pmdcd->mdcd_fDamageHotSpot = 8.0f;
    pmdcd->mdcd_fDamageFalloff = 16.0f;
    CStaticModelEntity *pen = PlaceModel(apmc[0]);
    CLogLines ll(LL_WARNING);
    pen->Destroy(FALSE);
    ASSERT_EQ(penBox->sb_admg.size(), tc.ctHits);
    if (tc.ctHits == 0) {
      const std::string strLine = CString::PrintF("CStaticModelEntity::OnDestroy(): Model %1 names the unknown damage "
                                                  "type %2; it inflicts no range damage.\n",
                                                  apmc[0]->GetFileName(), 10).ConstData();
      EXPECT_EQ(ll.Take(), std::vector<std::string>{strLine});
      // Once per model.
      pen->Delete();
      // A second entity with the same model, after the first is deleted. No new line may appear,
      // so the warning is remembered by the model and not by the entity.
      pen = PlaceModel(apmc[0]);
      pen->Destroy(FALSE);
      EXPECT_TRUE(ll.Lines().empty());
      continue;
    }
    const CDamage &dmg = penBox->sb_admg[0];
    EXPECT_EQ(dmg.dmg_henInflictor.Get(), pen);
    EXPECT_EQ(dmg.dmg_slAmount, 40);
    EXPECT_EQ(dmg.dmg_eType, DMT_EXPLOSION);
    pen->Delete();
  }
}

TEST_F(StaticModelDestruction, TheBrokenModelSoundsItsDestructionAndTheNewOneLives) {
  // Stands before the first sound is made and is reset only after the entity is deleted, so the
  // entity's sound sources do not outlast it.
  std::unique_ptr<CRecordingSoundSystem> prss = std::make_unique<CRecordingSoundSystem>(Time{0});
  auto NewSound = [](void) {
    CSmdSound *pbs = new (mdTypeOf<CSmdSound>()) CSmdSound;
    sndtestUpload(pbs, 10.0f);
    return Ptr<CBaseSound>(pbs);
  };
  // Gives the model a sound scheme with exactly one sound per name, so the weighted choice has a
  // single outcome and the test knows what must play.
  auto SetScheme = [](CModelConfiguration *pmc, std::vector<std::pair<const char *, CBaseSound *>> aTerms) {
    CJorrCustomModelData *pcmd = mdlNewCustomModelData();
    pmc->mc_pcmdScheme = pcmd;
    pcmd->jcmd_pssSoundScheme = sndNewSoundScheme();
    for (const auto &term : aTerms) {
      CSoundInScheme &sis = pcmd->jcmd_pssSoundScheme->ss_apsisSounds.Push();
      sis.sis_idName = IDENT(term.first);
      sis.sis_awsWeightedSounds.Push().ws_pbsSound = term.second;
    }
  };
  Ptr<CBaseSound> pbsAliveA = NewSound(), pbsBreak = NewSound(), pbsAliveB = NewSound();
  std::vector<Ptr<CModelConfiguration>> apmc = NewChain(2);
  SetScheme(apmc[0], {{"Alive", pbsAliveA.Get()}, {"Destruction", pbsBreak.Get()}});
  SetScheme(apmc[1], {{"Alive", pbsAliveB.Get()}});
  CStaticModelEntity *pen = PlaceModel(apmc[0]);
  ASSERT_NE(pen->en_pssAlive, nullptr);
  // The first alive sound plays as soon as the model is placed and booted.
  EXPECT_EQ(pen->en_pssAlive->ss_pscChannel->sc_pbsPlaying.Get(), pbsAliveA.Get());
  pen->Destroy(FALSE);
  ASSERT_NE(pen->en_pssDestruction, nullptr);
  // Only the first model's scheme has "Destruction", so this sound must come from the model that
  // broke, while the alive sound now comes from the new one.
  EXPECT_EQ(pen->en_pssDestruction->ss_pscChannel->sc_pbsPlaying.Get(), pbsBreak.Get());
  EXPECT_EQ(pen->en_pssAlive->ss_pscChannel->sc_pbsPlaying.Get(), pbsAliveB.Get());
  pen->Delete();
  prss.reset();
}

// ---- the network call

TEST_F(StaticModelDestruction, TheServerSendsDestroyFirstAndBreaksEvenWhenTheSendFails) {
  CExceptionContext ec;
  CDataType_Function *pdtf = vmGetFunctionType(vmLookUpFunction(ec, "Destroy", mdTypeOf<CStaticModelEntity>(), FALSE));
  ASSERT_NE(pdtf, nullptr);
  // Masking and comparing with the same set asks for all four flags at once and leaves other flags
  // open.
  EXPECT_EQ(pdtf->dt_ulFlags & (DTF_WORLDDATA | DTF_REMOTECALL | DTF_RELIABLE | DTF_SERVERSIDE),
            DTF_WORLDDATA | DTF_REMOTECALL | DTF_RELIABLE | DTF_SERVERSIDE);
  CGitNetwork net;
  netSetNetworkInterface(&net);
  std::vector<Ptr<CModelConfiguration>> apmc = NewChain(3);
  CStaticModelEntity *pen = PlaceModel(apmc[0]);
  pen->Destroy(FALSE);
  // The server tells the clients and breaks its own model in the same call: one send, one phase.
  EXPECT_EQ(net.gn_astrSent, std::vector<std::string>{"Destroy"});
  EXPECT_EQ(pen->GetCurrentModel(), apmc[1].Get());

  class CBrokenNetwork : public CGitNetwork {
  public:
    // Fails each send. The error has to end in the log and must not keep the server from breaking
    // its own model.
    void SendRemoteCall_t(CExceptionContext &ec, IArgumentStack &, const IDENT &, ULONG, BOOL) override {
      ec.SetErrorF("The line to the clients is down.");
    }
  } netBroken;
  netSetNetworkInterface(&netBroken);
  CLogLines ll(LL_ERROR);
  pen->Destroy(FALSE);
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"The line to the clients is down.\n"});
  EXPECT_EQ(pen->GetCurrentModel(), apmc[2].Get());
}

TEST_F(StaticModelDestruction, AClientBreaksOnlyInTheServersCallAndTheServerRefusesAClients) {
  std::vector<Ptr<CModelConfiguration>> apmc = NewChain(3);
  CStaticModelEntity *pen = PlaceModel(apmc[0]);
  CGitNetwork net;
  net.gn_bClient = TRUE;
  netSetNetworkInterface(&net);
  // An ordinary call on a client changes nothing.
  pen->Destroy(FALSE);
  EXPECT_EQ(pen->GetCurrentModel(), apmc[0].Get());
  // Marks the next call as one received over the network. Destroy lowers the flag itself, so it
  // covers a single call and has to be raised again below.
  netGetFunctionCaller().nfc_bExecutingReceivedCall = TRUE;
  pen->Destroy(FALSE);
  EXPECT_FALSE(netGetFunctionCaller().nfc_bExecutingReceivedCall);
  EXPECT_EQ(pen->GetCurrentModel(), apmc[1].Get());
  // The client sends nothing, neither for its own call nor for the one it received.
  EXPECT_TRUE(net.gn_astrSent.empty());

  net.gn_bClient = FALSE;
  // The same flag on the server, now with client 3 as the sender: the call is refused with a
  // warning, and nothing breaks or is sent on.
  netGetFunctionCaller().nfc_bExecutingReceivedCall = TRUE;
  netGetFunctionCaller().nfc_iSenderClient = 3;
  CLogLines ll(LL_WARNING);
  pen->Destroy(FALSE);
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"CStaticModelEntity::Destroy(): Call from client 3 refused.\n"});
  EXPECT_EQ(pen->GetCurrentModel(), apmc[1].Get());
  EXPECT_TRUE(net.gn_astrSent.empty());
}

}  // namespace
