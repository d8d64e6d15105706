// Melee attacks in a test world: the attack's state and animation, and the
// blows its damage events deal to the objects around the attachment.
#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/Tests/Puppet/Melee/MeleeSupport.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/Puppet/PuppetConstants.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Debug/Config/DebugCategories.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugObjects.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Macro/Runtime/MacroWaitLink.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {
using VS = std::vector<std::string>;

// A puppet that keeps the damage it receives and counts the sound sources
// it takes.
class CMeleeTestPuppet : public CPuppetEntity {
public:
  // Copies in order of arrival. The override does not call the base class, so a puppet can be hit
  // again and again without the damage having any effect on it.
  std::vector<CDamage> mtp_admg;
  // A blow takes one source for each object it hits, so this counts the hit sounds; the base class
  // still picks the source.
  INDEX mtp_ctSounds = 0;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CMeleeTestPuppet>(); }
  void ReceiveDamage(CDamage &dmg) override { mtp_admg.push_back(dmg); }
  CSoundSource *GetNextSoundSource(void) override {
    mtp_ctSounds++;
    return CPuppetEntity::GetNextSoundSource();
  }
};

// An object that is not a puppet, with hulls of its own on one body.
class CMeleeTestProp : public SBaseEntity {
public:
  // What IsDamageable answers. With FALSE the prop stands for an object that a blow has to pass
  // over.
  BOOL mtp_bDamageable = TRUE;
  std::vector<CDamage> mtp_admg;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CMeleeTestProp>(); }
  BOOL IsDamageable(void) const override { return mtp_bDamageable; }
  void ReceiveDamage(CDamage &dmg) override { mtp_admg.push_back(dmg); }
};

// Gives both test classes a data type, which mdTypeOf needs before they can be created. The block
// declared after the namespace registers these records.
constexpr SDeclRecord _adrMeleeTest[] = {
  mdStruct<CMeleeTestPuppet>("CMeleeTestPuppet").Base("CPuppetEntity"),
  mdStruct<CMeleeTestProp>("CMeleeTestProp").Base("SBaseEntity"),
};

// The animation's entry on the puppet's queue; null when it does not play.
PlayedAnimImp *PlayingAnim(CPuppetEntity *pen, const char *strAnim) {
  CModelInstance *pmi = pen->GetModelRenderable()->GetModelInstance();
  // FindAnim only gives a key for the name on this queue; FindPlayingAnim turns the key into the
  // entry, or into null.
  const PlayedAnim pa = CAnimQueue::FindAnim(&pmi->mi_aqAnimQueue, IDENT(strAnim));
  return CAnimQueue::FindPlayingAnim(&pa);
}

void ExpectNear(const Vector3f &v, const Vector3f &vExpected) {
  EXPECT_NEAR(v.x, vExpected.x, 1e-4f);
  EXPECT_NEAR(v.y, vExpected.y, 1e-4f);
  EXPECT_NEAR(v.z, vExpected.z, 1e-4f);
}

// Strikes blows in the fixture's world. Melee sets the state and the current attack;
// OnMeleeDamageAnimEvent then looks up the named blast in that attack, gathers the hulls within
// its radius around the attachment and hands the damage to their owners. The tests call the event
// themselves instead of waiting for the animation, so one call is one blow. Puppets come from
// NewPuppet or NewStriker, other targets from NewProp, and Blast changes the blow's parameters.
class MeleeWorld : public PuppetWorldFixture {
protected:
  static constexpr FLOAT MW_STEP = 0.05f;
  std::vector<CAspect *> mw_apasBodies;
  std::vector<CMeleeTestProp *> mw_apenProps;

  void SetUp(void) override {
    PuppetWorldFixture::SetUp();
    // A kick's impulse is divided by the length of the last tick to get a force. The blow tests
    // run no tick before they strike, so the length is given here.
    plf_sim.sim_fLastTickLength = MW_STEP;
    // Writes into the fixture's parameters, so it has to follow the base class's SetUp.
    mltAddAttacks(*pwf_ppp);
  }
  void TearDown(void) override {
    // Comes before the base class's TearDown, while the world that the hulls are active in still
    // stands.
    DeleteProps();
    PuppetWorldFixture::TearDown();
  }
  void DeleteProps(void) {
    // The hulls are children of their body and go with its subtree. The bodies go before the
    // entities, so that no hull is left pointing at a deleted owner.
    for (CAspect *pas : mw_apasBodies) pas->DeleteSubtree();
    for (CMeleeTestProp *pen : mw_apenProps) obDeleteObject(pen);
    // Some tests call DeleteProps themselves; with empty lists the later call from TearDown
    // deletes nothing twice.
    mw_apasBodies.clear();
    mw_apenProps.clear();
  }
  CMeleeTestPuppet *NewPuppet(const Vector3f &vPosition, FLOAT fHeadingDeg = 0.0f) {
    CPuppetProperties *ppp = NewWalkerProperties(vPosition);
    // Headings are given in degrees, but the angles are in radians. A positive heading turns the
    // puppet left: at 90 its front points along (-1, 0, 0).
    ppp->ep_qvPlacement.q = mthAnglesToQuaternion(Vector3f(mthDegToRad(fHeadingDeg), 0, 0));
    ppp->ep_pmcInstanceModel = mltStrikerModel();
    CMeleeTestPuppet *pen = CreateOf<CMeleeTestPuppet>(ppp);
    pen->OnBoot();
    return pen;
  }
  // The striker at the origin (its blows land at (0, 1, 0)) with a foe
  // ahead as its look target.
  CMeleeTestPuppet *NewStriker(CMeleeTestPuppet *penFoe, FLOAT fHeadingDeg = 0.0f) {
    CMeleeTestPuppet *pen = NewPuppet(Vector3f(0, 0, 0), fHeadingDeg);
    // A blow needs a foe as look target, even one far out of reach; with null the event hits
    // nothing.
    pen->en_henLookTarget = penFoe;
    return pen;
  }
  // Small boxes of one body at the positions, owned by the entity.
  CDynamicBody *AddHulls(CEntity *pen, std::initializer_list<Vector3f> avPositions) {
    CDynamicBody *pbo = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
    // The body is placed at the first position, so the list must not be empty.
    pbo->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), *avPositions.begin()));
    pbo->as_penOwner = pen;
    mw_apasBodies.push_back(pbo);
    for (const Vector3f &v : avPositions) {
      CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
      phu->SetShape(CPrimitiveDesc(PRT_BOX, 0.2f, 0.2f, 0.2f));
      phu->SetCollisionType(CCollisionCategory("solid"));
      // The parent link lets DeleteSubtree reach the hull, and the body link ties it to the body
      // whose force the tests read.
      phu->SetParent(pbo);
      phu->SetBody(pbo);
      phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), v));
      // A blow finds hulls, and the owner leads from the hull to the entity that takes the damage.
      // Hulls with the same owner count as one object.
      phu->as_penOwner = pen;
      phu->Activate();
    }
    return pbo;
  }
  CMeleeTestProp *NewProp(BOOL bDamageable, std::initializer_list<Vector3f> avPositions,
                          CDynamicBody **ppbo = nullptr) {
    CMeleeTestProp *pen = new (mdTypeOf<CMeleeTestProp>()) CMeleeTestProp;
    pen->mtp_bDamageable = bDamageable;
    mw_apenProps.push_back(pen);
    CDynamicBody *pbo = AddHulls(pen, avPositions);
    if (ppbo != nullptr) *ppbo = pbo;
    return pen;
  }
  // A reference into the parameters that the puppets share, by default to the blast "Hit" of
  // "Strike". A change holds from the next event on, even in an attack that is already running.
  CMeleeBlast &Blast(INDEX i = 0) { return pwf_ppp->pp_paPuppetAttack.pa_cmaMelee[0].sp_cmbMeleeBlasts[i]; }
};

}  // namespace
// Stands outside the unnamed namespace and registers the records of the two test classes.
MD_DECLARE_BLOCK("PuppetWorldTest", "MeleeTest", _adrMeleeTest);

TEST_F(MeleeWorld, TheAttackPlaysItsAnimationInMeleeAndReturnsToDefaultWhenItEnds) {
  CMeleeTestPuppet *pen = NewPuppet(Vector3f(0, 0, 0));
  // Both flags start as TRUE, so that the checks below show Melee clearing them.
  pen->en_bMeleeHitFoe = TRUE;
  pen->en_bAttackDamageApplied = TRUE;
  pen->Melee(IDENT("Strike"));
  EXPECT_EQ(pen->en_psState, PS_MELEE);
  EXPECT_EQ(pen->en_idSynced, IDENT("Strike"));
  EXPECT_EQ(pen->en_idCurrentAttackID, IDENT("Strike"));
  // The operator cannot move the puppet while the attack runs; the ability returns together with
  // the default state.
  EXPECT_EQ(pen->en_ulPuppetExecutionAbilities & PEAF_APPLY_OPERATOR_MOVE, 0u);
  EXPECT_FALSE(pen->en_bMeleeHitFoe);
  EXPECT_FALSE(pen->en_bAttackDamageApplied);
  PlayedAnimImp *ppai = PlayingAnim(pen, "Strike");
  ASSERT_NE(ppai, nullptr);
  EXPECT_EQ(ppai->pai_iAnimationGroup, 3);
  // The animation lasts half a second; the state ends as it fades out.
  Ticks(4);
  EXPECT_EQ(pen->en_psState, PS_MELEE);
  Ticks(4);
  EXPECT_EQ(pen->en_psState, PS_DEFAULT);
  EXPECT_NE(pen->en_ulPuppetExecutionAbilities & PEAF_APPLY_OPERATOR_MOVE, 0u);
  EXPECT_TRUE(pen->en_idCurrentAttackID.IsEmpty());
}

TEST_F(MeleeWorld, AnUnknownAttackIsLoggedAndTheStateReturnsToDefault) {
  CMeleeTestPuppet *pen = NewPuppet(Vector3f(0, 0, 0));
  // Starts from a state other than the default one, so that the fallback shows as a change.
  pen->SetState(PS_IDLE);
  CLogLines ll(LL_INFO | LL_WARNING | LL_ERROR);
  pen->Melee(IDENT("Headbutt"));
  // Compares the whole catch of three log levels, so a second message would fail the test as well.
  EXPECT_EQ(ll.Lines(), VS{"Melee attack with ID \"Headbutt\" doesn't exist in character \"" +
                           std::string(pen->en_idPuppet.GetName()) + "\"\n"});
  EXPECT_EQ(pen->en_psState, PS_DEFAULT);
}

TEST_F(MeleeWorld, TheBrainWaitsForTheAttackAndHearsWhenItEnds) {
  CMeleeTestPuppet *pen = NewPuppet(Vector3f(0, 0, 0));
  // This brain is linked by hand in both directions: the puppet reaches it through en_henBrain,
  // and it reaches the puppet through en_henPuppet.
  CBrainEntity *pbr = memNewTypedObject<CBrainEntity>(mdTypeOf<CBrainEntity>());
  pbr->en_henPuppet = pen;
  pen->en_henBrain = pbr;
  // An unknown attack ends at once: nothing to wait for.
  EXPECT_STREQ(pen->AttackMelee(IDENT("Headbutt")).ConstData(), MWL_UNSET_LABEL);
  EXPECT_EQ(pbr->en_bsState, BS_DEFAULT);
  // A running attack answers with a label to wait on, and the brain stays in its attack state
  // until the puppet has left PS_MELEE.
  const CString strLabel = pen->AttackMelee(IDENT("Strike"));
  EXPECT_STRNE(strLabel.ConstData(), "");
  EXPECT_EQ(pen->en_psState, PS_MELEE);
  EXPECT_EQ(pbr->en_bsState, BS_EXECUTE_GENERIC_ATTACK);
  Ticks(10);
  EXPECT_EQ(pen->en_psState, PS_DEFAULT);
  EXPECT_EQ(pbr->en_bsState, BS_DEFAULT);
  // The link is cut before the brain is deleted, because the puppet lives on until the teardown.
  pen->en_henBrain = nullptr;
  obDeleteObject(pbr);
}

TEST_F(MeleeWorld, StartingAnAttackTheParametersLackTripsTheGuardOnceAndChangesNothing) {
  CMeleeTestPuppet *pen = NewPuppet(Vector3f(0, 0, 0));
  // A guard site reports once until it is rearmed. Rearming first makes the count independent of
  // earlier tests, so the two calls below add exactly one report; rearming at the end gives later
  // tests the same start.
  dbgRearmCodeGuardSites();
  const INDEX ctBefore = dbgGetCodeGuardReportCount();
  // Set directly in order to go round Melee, which would log the unknown attack and return to the
  // default state instead of tripping the guard.
  pen->en_idSynced = IDENT("Headbutt");
  pen->StartMeleeAttack();
  pen->StartMeleeAttack();
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctBefore + 1);
  EXPECT_TRUE(pen->en_idCurrentAttackID.IsEmpty());
  dbgRearmCodeGuardSites();
}

TEST_F(MeleeWorld, AClientReenteringMeleeStartsTheServersAttack) {
  CMeleeTestPuppet *pen = NewPuppet(Vector3f(0, 0, 0));
  pen->en_idSynced = IDENT("Strike");
  // The synced name and the server's state are all the client is given here; ReenterServerState
  // has to start the attack from these two.
  pen->en_psServerState = PS_MELEE;
  pen->ReenterServerState();
  EXPECT_EQ(pen->en_psState, PS_MELEE);
  EXPECT_EQ(pen->en_idCurrentAttackID, IDENT("Strike"));
  EXPECT_NE(PlayingAnim(pen, "Strike"), nullptr);
}

TEST_F(MeleeWorld, EachBlowDamagesEveryAcceptingObjectOnceButNeverTheAttacker) {
  CMeleeTestPuppet *penFoe = NewPuppet(Vector3f(0, 0, -1.5f));
  CMeleeTestPuppet *pen = NewStriker(penFoe);
  // The three hulls lie 1 to 1.05 from the centre of the blow at (0, 1, 0), all within its radius
  // of 2. They share one owner, so the crate takes one damage and not three.
  CMeleeTestProp *penCrate = NewProp(TRUE, {Vector3f(1, 1, 0), Vector3f(1, 1.3f, 0), Vector3f(1, 0.7f, 0)});
  CDynamicBody *pboStatue = nullptr;
  CMeleeTestProp *penStatue = NewProp(FALSE, {Vector3f(-1, 1, 0)}, &pboStatue);
  pen->Melee(IDENT("Strike"));
  pen->OnMeleeDamageAnimEvent(IDENT("Hit"));

  // The striker stands only 1 below the centre of its own blow, so distance is not what spares it.
  EXPECT_TRUE(pen->mtp_admg.empty());
  EXPECT_TRUE(penStatue->mtp_admg.empty());
  EXPECT_EQ(pboStatue->bo_vForce, Vector3f(0, 0, 0));
  ASSERT_EQ(penFoe->mtp_admg.size(), 1u);
  ASSERT_EQ(penCrate->mtp_admg.size(), 1u);
  // One sound for each object hit.
  EXPECT_EQ(pen->mtp_ctSounds, 2);
  EXPECT_TRUE(pen->en_bMeleeHitFoe);
  const CDamage &dmg = penCrate->mtp_admg[0];
  EXPECT_EQ(dmg.dmg_slAmount, 10);
  EXPECT_EQ(dmg.dmg_eType, DMT_PUNCH);
  EXPECT_EQ(dmg.dmg_henInflictor.Get(), pen);
  EXPECT_EQ(dmg.dmg_idSourceCharacter, pen->en_idPuppet);
  // The hit position is the centre of the blow at the attachment, not a point on the crate, which
  // is at x = 1.
  ExpectNear(dmg.dmg_vHitPosition, Vector3f(0, 1, 0));
  ASSERT_NE(dmg.dmg_hasHitObject.Get(), nullptr);
  EXPECT_EQ(dmg.dmg_hasHitObject.Get()->GetOwner(), penCrate);

  // The next blow of the animation hits them all again.
  pen->OnMeleeDamageAnimEvent(IDENT("Hit"));
  EXPECT_EQ(penFoe->mtp_admg.size(), 2u);
  EXPECT_EQ(penCrate->mtp_admg.size(), 2u);
  EXPECT_TRUE(pen->mtp_admg.empty());
}

TEST_F(MeleeWorld, DamageIsTruncatedAndObjectsThatAreNotPuppetsTakeTheOverride) {
  // Fractions are cut towards zero: 12.9 deals 12 and 7.5 deals 7. An override of -0.5 still
  // counts and gives the prop 0, whereas -1 and -3 mean that there is none and the prop takes the
  // plain damage. The puppet's amount never depends on the override.
  const struct {
    FLOAT fDamage, fOverride;
    SLONG slPuppet, slProp;
  } acases[] = {
    {12.9f, -1.0f, 12, 12}, {-0.5f, -1.0f, 0, 0}, {12.9f, 7.5f, 12, 7},
    {12.9f, -0.5f, 12, 0},  {12.9f, -3.0f, 12, 12},
  };
  CMeleeTestPuppet *penFoe = NewPuppet(Vector3f(0, 0, -1.5f));
  CMeleeTestPuppet *pen = NewStriker(penFoe);
  CMeleeTestProp *penCrate = NewProp(TRUE, {Vector3f(1, 1, 0)});
  pen->Melee(IDENT("Strike"));
  for (const auto &c : acases) {
    SCOPED_TRACE(testing::Message() << c.fDamage << " " << c.fOverride);
    Blast().mb_slDamage = c.fDamage;
    Blast().mb_slEnvironmentDamageOverride = c.fOverride;
    penFoe->mtp_admg.clear();
    penCrate->mtp_admg.clear();
    pen->OnMeleeDamageAnimEvent(IDENT("Hit"));
    // A blow of 0 is still delivered: the second row expects a damage with amount 0, not a missing
    // one.
    ASSERT_EQ(penFoe->mtp_admg.size(), 1u);
    ASSERT_EQ(penCrate->mtp_admg.size(), 1u);
    EXPECT_EQ(penFoe->mtp_admg[0].dmg_slAmount, c.slPuppet);
    EXPECT_EQ(penCrate->mtp_admg[0].dmg_slAmount, c.slProp);
  }
}

TEST_F(MeleeWorld, TheBlowGoesAlongHeadingAndPitchInThePuppetsFrameAndKicksTheBody) {
  // The blast's angles are in degrees and relative to the puppet. Turning the puppet by 90
  // therefore gives the same world direction as giving the blast a heading of 90, as the second
  // and fourth rows show.
  const struct {
    FLOAT fPuppetHeading, fHeading, fPitch;
    Vector3f vDirection;
  } acases[] = {
    {0, 0, 0, Vector3f(0, 0, -1)},   // the puppet's front
    {0, 90, 0, Vector3f(-1, 0, 0)},  // its left
    {0, 0, 90, Vector3f(0, 1, 0)},   // up
    {90, 0, 0, Vector3f(-1, 0, 0)},  // the front of a puppet turned left
  };
  for (const auto &c : acases) {
    SCOPED_TRACE(testing::Message() << c.fPuppetHeading << " " << c.fHeading << " " << c.fPitch);
    // At 30 units the foe is far beyond the radius of 2. It allows the blow without being hit,
    // which is why en_bMeleeHitFoe stays FALSE although the crate is struck.
    CMeleeTestPuppet *penFoe = NewPuppet(Vector3f(0, 0, -30));
    CMeleeTestPuppet *pen = NewStriker(penFoe, c.fPuppetHeading);
    CDynamicBody *pboCrate = nullptr;
    CMeleeTestProp *penCrate = NewProp(TRUE, {Vector3f(1, 1, 0)}, &pboCrate);
    Blast().mb_fLaunchHeading = c.fHeading;
    Blast().mb_fLaunchPitch = c.fPitch;
    Blast().mb_fFoeKickImpulse = 2.0f;
    pen->Melee(IDENT("Strike"));
    // Read after Melee, so that the difference belongs to the blow alone. The counter is one byte
    // wide and wraps from 255 to 0, so the expected sum is cast back to a byte.
    const UBYTE ubSync = pen->en_ctClientVelocitySyncTrigger;
    pen->OnMeleeDamageAnimEvent(IDENT("Hit"));
    ASSERT_EQ(penCrate->mtp_admg.size(), 1u);
    ExpectNear(penCrate->mtp_admg[0].dmg_vDirection, c.vDirection);
    // An impulse of 2 over one step of 0.05 s.
    ExpectNear(pboCrate->bo_vForce, c.vDirection * 40.0f);
    EXPECT_EQ(pen->en_ctClientVelocitySyncTrigger, (UBYTE)(ubSync + 1));
    EXPECT_FALSE(pen->en_bMeleeHitFoe);
    penFoe->Delete();
    pen->Delete();
    // Without this the next round's blow would also reach the old crate, which stood at the same
    // place.
    DeleteProps();
  }
}

TEST_F(MeleeWorld, OnlyAnUpwardBlowToAPlainLeggedPuppetMarksItKicked) {
  CMeleeTestPuppet *penFoe = NewPuppet(Vector3f(0, 0, -30));
  CMeleeTestPuppet *pen = NewStriker(penFoe);
  // About 1.3 from the centre of the blow, so within reach at each of the pitches.
  CLeggedPuppetEntity *penLegged = CreateOf<CLeggedPuppetEntity>(NewWalkerProperties(Vector3f(1.2f, 0.5f, 0)));
  penLegged->OnBoot();
  Blast().mb_fFoeKickImpulse = 2.0f;
  pen->Melee(IDENT("Strike"));
  // Downward, level and upward. The impulse is 2 in all three rounds, but a level blow does not
  // count as upward.
  for (const FLOAT fPitch : {-30.0f, 0.0f, 30.0f}) {
    SCOPED_TRACE(fPitch);
    Blast().mb_fLaunchPitch = fPitch;
    // Reset by hand, since no tick runs between the blows and a mark would carry over into the
    // next round.
    penLegged->en_bKickedThisFrame = FALSE;
    pen->OnMeleeDamageAnimEvent(IDENT("Hit"));
    EXPECT_EQ(penLegged->en_bKickedThisFrame, fPitch > 0.0f);
  }
}

TEST_F(MeleeWorld, NoBlowLandsWithoutAFoeOutsideTheAttackStatesOrForAnUnknownBlast) {
  // Each failing row differs from a hitting one in a single point. The state also decides where
  // the attack is looked up: "Trample" is found in PS_RUN_OVER_FOE and has a blast "Kick" but no
  // "Hit", while "Strike" has "Hit" but no "Kick".
  const struct {
    const char *strCase;
    BOOL bFoe;
    PuppetState ps;
    const char *strAttack, *strBlast;
    BOOL bHits;
  } acases[] = {
    {"melee", TRUE, PS_MELEE, "Strike", "Hit", TRUE},
    {"no look target", FALSE, PS_MELEE, "Strike", "Hit", FALSE},
    {"default state", TRUE, PS_DEFAULT, "Strike", "Hit", FALSE},
    {"unknown blast", TRUE, PS_MELEE, "Strike", "Kick", FALSE},
    {"unknown attack", TRUE, PS_MELEE, "Headbutt", "Hit", FALSE},
    {"run over", TRUE, PS_RUN_OVER_FOE, "Trample", "Kick", TRUE},
    {"run over, melee blast", TRUE, PS_RUN_OVER_FOE, "Trample", "Hit", FALSE},
  };
  for (const auto &c : acases) {
    SCOPED_TRACE(c.strCase);
    CMeleeTestPuppet *penFoe = NewPuppet(Vector3f(0, 0, -30));
    CMeleeTestPuppet *pen = NewStriker(c.bFoe ? penFoe : nullptr);
    CMeleeTestProp *penCrate = NewProp(TRUE, {Vector3f(1, 1, 0)});
    // State and attack are set directly, because Melee would not leave the puppet in combinations
    // such as PS_MELEE with an unknown attack.
    pen->en_psState = c.ps;
    pen->en_idCurrentAttackID = IDENT(c.strAttack);
    pen->OnMeleeDamageAnimEvent(IDENT(c.strBlast));
    EXPECT_EQ(penCrate->mtp_admg.size(), c.bHits ? 1u : 0u);
    EXPECT_EQ(pen->mtp_ctSounds, c.bHits ? 1 : 0);
    pen->en_psState = PS_DEFAULT;
    penFoe->Delete();
    pen->Delete();
    DeleteProps();
  }
}

TEST_F(MeleeWorld, ADamageChainDealsNothingOnceItsDamageWasAppliedUntilANewChainStarts) {
  CMeleeTestPuppet *penFoe = NewPuppet(Vector3f(0, 0, -30));
  CMeleeTestPuppet *pen = NewStriker(penFoe);
  CMeleeTestProp *penCrate = NewProp(TRUE, {Vector3f(1, 1, 0)});
  pen->Melee(IDENT("Strike"));
  // Stands for an earlier blow of the chain that has dealt its damage. The flag holds back the
  // following blows until one that starts a chain clears it.
  pen->en_bAttackDamageApplied = TRUE;
  pen->OnMeleeDamageAnimEvent(IDENT("Hit"));
  EXPECT_EQ(penCrate->mtp_admg.size(), 0u);
  Blast().mb_bDamageChainStart = TRUE;
  pen->OnMeleeDamageAnimEvent(IDENT("Hit"));
  EXPECT_EQ(penCrate->mtp_admg.size(), 1u);
  // The starting blow cleared the flag, and hitting the crate did not set it again.
  EXPECT_FALSE(pen->en_bAttackDamageApplied);
}

TEST_F(MeleeWorld, ARadiusThatIsNotFiniteOrBelowZeroHitsNothing) {
  CMeleeTestPuppet *penFoe = NewPuppet(Vector3f(0, 0, -1.5f));
  CMeleeTestPuppet *pen = NewStriker(penFoe);
  CMeleeTestProp *penCrate = NewProp(TRUE, {Vector3f(1, 1, 0)});
  pen->Melee(IDENT("Strike"));
  // NaN makes every ordered comparison false, so a check for a radius below zero would let it
  // through; infinity would take in the whole world.
  for (const FLOAT fRadius : {std::numeric_limits<FLOAT>::quiet_NaN(), std::numeric_limits<FLOAT>::infinity(), -1.0f}) {
    SCOPED_TRACE(fRadius);
    Blast().mb_fDamageRadius = fRadius;
    pen->OnMeleeDamageAnimEvent(IDENT("Hit"));
    EXPECT_TRUE(penFoe->mtp_admg.empty());
    EXPECT_TRUE(penCrate->mtp_admg.empty());
  }
}

TEST_F(MeleeWorld, AnAttachmentWithoutAPositionIsLoggedAndHitsNothing) {
  CMeleeTestPuppet *penFoe = NewPuppet(Vector3f(0, 0, -1.5f));
  CMeleeTestPuppet *pen = NewStriker(penFoe);
  pen->Melee(IDENT("Strike"));
  CLogLines ll(LL_INFO | LL_WARNING | LL_ERROR);
  // The attack does have this blast, and only its attachment is missing from the model. The blow
  // therefore gets past the lookup of the blast and fails at the position, which is logged.
  pen->OnMeleeDamageAnimEvent(IDENT("Nowhere"));
  EXPECT_EQ(ll.Lines(),
            VS{"Melee damage can't be performed because attachment \"Missing\" position can't be obtained.\n"});
  EXPECT_TRUE(penFoe->mtp_admg.empty());
}

TEST_F(MeleeWorld, TheDebugViewShowsTheBlowOnlyWhileItsCategoryIsActive) {
  CMeleeTestPuppet *penFoe = NewPuppet(Vector3f(0, 0, -30));
  CMeleeTestPuppet *pen = NewStriker(penFoe);
  pen->Melee(IDENT("Strike"));
  // The configuration may already be running, so it is started only when missing and stopped at
  // the end only if it was started here. The two switches changed below get their old values back
  // as well.
  const BOOL bStartedConfig = dbgGetDebugConfig() == nullptr;
  if (bStartedConfig) svcStartDebugConfig();
  dbgRegisterDebugCategory(dbg_idMeleeMomentRange);
  const BOOL bWasAllowed = dbgGetDebugConfig()->dc_bDebuggingAllowed;
  const BOOL bWasActive = dbgIsCategoryActive(dbg_idMeleeMomentRange);
  dbgGetDebugConfig()->dc_bDebuggingAllowed = TRUE;
  // Searches anew on each call. The points found after the first blow must not be used after the
  // second, when they are no longer registered.
  const auto Find = [&](const char *strName) {
    return dynamic_cast<CDebugViewPoint *>(dbgFindDebugObject(CMetaHandle(pen, pen->mdGetDataType()), CMetaHandle(),
                                                              IDENT(), dbg_idMeleeMomentRange, strName));
  };
  dbgSetCategoryActive(dbg_idMeleeMomentRange, TRUE);
  pen->OnMeleeDamageAnimEvent(IDENT("Hit"));
  CDebugViewPoint *pdvpOrigin = Find("Melee origin");
  CDebugViewPoint *pdvpRange = Find("Melee range");
  ASSERT_NE(pdvpOrigin, nullptr);
  ASSERT_NE(pdvpRange, nullptr);
  EXPECT_EQ(pdvpOrigin->dvp_col, 0xFFFF0000UL);
  EXPECT_EQ(pdvpRange->dvp_col, 0x40FFFF00UL);
  // The sphere has the blast's damage radius and is centred on the attachment's position.
  EXPECT_EQ(pdvpRange->dvp_fRadius, 2.0f);
  EXPECT_FALSE(pdvpRange->do_bDrawLabel);
  ExpectNear(pdvpRange->dvp_vPoint, Vector3f(0, 1, 0));
  dbgSetCategoryActive(dbg_idMeleeMomentRange, FALSE);
  pen->OnMeleeDamageAnimEvent(IDENT("Hit"));
  // With the category off, the next blow adds no points, and those of the first blow are gone too
  // instead of lingering in the view.
  EXPECT_EQ(Find("Melee origin"), nullptr);
  EXPECT_EQ(Find("Melee range"), nullptr);
  dbgRemoveAllDebugObjects();
  dbgSetCategoryActive(dbg_idMeleeMomentRange, bWasActive);
  dbgGetDebugConfig()->dc_bDebuggingAllowed = bWasAllowed;
  if (bStartedConfig) svcStopDebugConfig();
}
