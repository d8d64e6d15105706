// The first-episode rolling stone: its launch, its wait of 0.21 s of
// movement before contacts do anything, its hit and roll effects on solid
// ground, the spin damping, the crushing of what lies under it, its ring of
// sound sources, its deafness to damage and its read repairs; and, in a
// stepping world, a stone launched by a trigger rolling over a character.

#include "Game/Tests/WorldObjects/Physical/PropTestSupport.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Tests/Support/NetTwin.h"
#include "Game/Tests/Support/WorldFileRoundTrip.h"
#include "Game/Environment/Effects/ShakerEffectEntity.h"
#include "Game/Environment/Effects/SimpleEffectEntity.h"
#include "Game/Materials/JorrMaterial.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/WorldObjects/RollingStones/VQ1RollingStoneEntity.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Particles/ParticleScheme.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Network/NetworkState.h"
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Places rolling stones in a prop world, drives them through HandleEvent, OnTouch and stepping,
// and reads back what they did. Most contacts are built by hand, so a test must first call MoveFor
// until the stone's moving time passes its wait, or OnTouch does nothing. Results are gathered
// from a puppet that notes damage, a recording sound system, and the shaker and effect entities
// left in the world, which Take counts and removes. The last tests run real physics steps and a
// round trip through a world file.
constexpr FLOAT RST_STEP = 1.0f / 60.0f;

// A character that notes the damage it receives.
class CStoneTestPuppet : public CPuppetEntity {
public:
  std::vector<CDamage> stp_admg;
  // The base is not called, so the puppet's own reaction to damage does not run and a victim can
  // be hit repeatedly.
  void ReceiveDamage(CDamage &dmg) override { stp_admg.push_back(dmg); }
};

// A sphere of the diameter whose mechanism "Default" is one dynamic body.
Ptr<CModelConfiguration> NewBallModel(FLOAT fDiameter) {
  Ptr<CModelConfiguration> pmc = tstBoxMechanismModel(1.0f);
  CMechanismTemplate *pmt = pmc->mc_pmthMechanisms->mts_cmtMechanisms[0];
  CPrimitiveHullTemplate *pht = dynamic_cast<CPrimitiveHullTemplate *>(pmt->mt_mptRoot.mpt_astShapes[0].mst_phtHull);
  // Equal sizes make a sphere of radius fDiameter / 2. The usual diameter of 1 puts the stone's
  // lowest point 0.5 under its centre, hence the contact points at y = -0.5.
  pht->pht_pdPrimitive = CPrimitiveDesc(PRT_SPHERE, fDiameter, fDiameter, fDiameter);
  return pmc;
}

class VQ1RollingStone : public PropWorldFixture {
protected:
  CEntityClass *rs_pecStone = nullptr;
  // This and the other saved globals are copied when the fixture is constructed, before SetUp
  // changes them, and TearDown writes them back.
  SNetworkState rs_nsSaved = netGetState();
  SRandomState rs_rsSaved = mth_rsRandom;
  std::unique_ptr<CRecordingSoundSystem> rs_prss;
  CBaseEntity *rs_penGround = nullptr;
  // The roots to delete: a hull without a body, or else the body with its hull below it. Listing
  // such a hull too would delete it twice.
  std::vector<CAspect *> rs_apas;
  Ptr<CJorrMaterial> rs_pjm;
  Ptr<CEffect> rs_pefDust;
  INDEX rs_iSkin = prj_iBloodAndGoreSkin;

  void SetUp(void) override {
    PropWorldFixture::SetUp();
    // The effect parameters' vibrations name a type of the input module.
    mdDeclareModuleBlocks("Input");
    netSetState(SNetworkState());
    phyRegisterPairHandlers();
    // A fixed seed gives each test the same sequence of random draws, whatever ran before it.
    mthSetRandomSeed(0x2545F491u, 0x9E3779B9u);
    rs_pecStone = RegisterClass("CVQ1RollingStoneEntity", "CVQ1RollingStoneProperties", 0x29022);
    RegisterClass("CShakerEffectEntity", "CShakerEffectProperties", 0x13005);
    // The game's step matches the one MoveFor advances by, so moving time adds up in whole
    // sixtieths.
    ecf_game.ftg_fStep = RST_STEP;
    prj_iBloodAndGoreSkin = 0;
    rs_prss = std::make_unique<CRecordingSoundSystem>(Now());
    rs_penGround = new (mdTypeOf<CBaseEntity>()) CBaseEntity;
    wldAddEntity(rs_penGround);
    // A material whose "StoneHit" is a particle effect.
    rs_pefDust = new (mdTypeOf<CEffect>()) CEffect;
    rs_pjm = new (mdTypeOf<CJorrMaterial>()) CJorrMaterial;
    rs_pjm->sm_ppsParticleScheme = new (mdTypeOf<CParticleScheme>()) CParticleScheme;
    CPFXInScheme &pfxis = rs_pjm->sm_ppsParticleScheme->ps_apfxisPFX.Push();
    pfxis.pfxis_idName = IDENT("StoneHit");
    // A single weighted entry leaves nothing to chance in the choice of effect for "StoneHit".
    pfxis.pfxis_awpfxisWeightedPFX.Push().wpfxis_pefEffect = rs_pefDust;
  }
  void TearDown(void) override {
    // The hulls and bodies go first, while the world and the entities that own them still exist.
    for (CAspect *pas : rs_apas) pas->DeleteSubtree();
    rs_prss.reset();
    rs_pjm = nullptr;
    // Needed after tests that turn the process into a client, or the next test would start as one.
    netSetState(rs_nsSaved);
    mth_rsRandom = rs_rsSaved;
    prj_iBloodAndGoreSkin = rs_iSkin;
    PropWorldFixture::TearDown();
  }
  template<class E> std::vector<E *> Entities(void) {
    std::vector<E *> apen;
    // Walks the world's entities in their container order and returns a list of its own, so a
    // caller may delete what it finds without disturbing the walk.
    for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
      if (E *pen = dynamic_cast<E *>(ecf_pwo->wo_cenEntities[i])) apen.push_back(pen);
    }
    return apen;
  }
  // How many of the entities there are; they go.
  template<class E> INDEX Take(void) {
    // The list is complete before the first Delete, because deleting while walking the world's
    // container could skip entities.
    const std::vector<E *> apen = Entities<E>();
    for (E *pen : apen) pen->Delete();
    return (INDEX)apen.size();
  }
  static CVQ1RollingStoneProperties *NewProperties(const QuatVect &qv = QuatVect::Identity()) {
    CVQ1RollingStoneProperties *prsp = new (mdTypeOf<CVQ1RollingStoneProperties>()) CVQ1RollingStoneProperties;
    prsp->ep_pmcModel = NewBallModel(1.0f);
    prsp->SetPlacement(qv);
    return prsp;
  }
  CVQ1RollingStoneEntity *PlaceStone(CVQ1RollingStoneProperties *prsp) {
    // NewProperties makes the object with new and not through the class, so the class has to be
    // filled in before the entity is made.
    prsp->ep_pecClass = rs_pecStone;
    return dynamic_cast<CVQ1RollingStoneEntity *>(PlaceProp(prsp));
  }
  // A unit box hull of the layer at the position, owned by the entity (the
  // ground when null), on a body when asked: 1 dynamic, 2 kinematic.
  CHull *NewHull(const char *strLayer, const Vector3f &vAt, CEntity *penOwner = nullptr, INDEX iBody = 0) {
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->SetShape(CPrimitiveDesc(PRT_BOX, 1, 1, 1));
    phu->SetCollisionType(CCollisionCategory(strLayer));
    phu->as_penOwner = penOwner != nullptr ? penOwner : rs_penGround;
    if (iBody != 0) {
      CDynamicBody *pbo = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
      pbo->as_penOwner = phu->as_penOwner;
      // A kinematic body here is the same dynamic body with the flag set, so cases 1 and 2 differ
      // in nothing else.
      if (iBody == 2) pbo->as_ulFlags |= ASF_KINEMATIC;
      // The body is put in place before the hull hangs on it. The hull then gets the same absolute
      // placement below, which leaves it no offset from its body.
      pbo->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vAt));
      phu->SetParent(pbo);
      phu->SetBody(pbo);
      rs_apas.push_back(pbo);
    } else {
      rs_apas.push_back(phu);
    }
    phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vAt));
    return phu;
  }
  static CHull *HullOf(CVQ1RollingStoneEntity *pen) {
    CBody *pbo = pen->GetStoneBody();
    // Takes the first hull among the body's direct children, and gives null when there is no body
    // or no such child.
    for (CAspect *pas = pbo != nullptr ? pbo->as_pasFirstChild : nullptr; pas != nullptr; pas = pas->as_pasNextSibling) {
      if (CHull *phu = dynamic_cast<CHull *>(pas)) return phu;
    }
    return nullptr;
  }
  // The stone (at rest at the origin) touching the hull at the point with
  // the relative velocity, the normal pointing from the stone to the hull.
  SContactNotification Contact(CVQ1RollingStoneEntity *pen, CHull *phuOther, const Vector3f &vPoint,
                               const Vector3f &vRelative, const Vector3f &vNormal) {
    SContactNotification cn;
    cn.cn_phuThis = HullOf(pen);
    cn.cn_phuOther = phuOther;
    // Each contact carries the test material, whatever the other hull is, so the hit effect
    // "StoneHit" can be looked up.
    cn.cn_pmaOther = rs_pjm.Get();
    cn.cn_vPoint = vPoint;
    cn.cn_vNormal = vNormal;
    // Only the stone's side is given a velocity, so vRelative alone is the speed of the impact.
    cn.cn_vVelocityThis = vRelative;
    return cn;
  }
  // The stone moving (its body at the velocity) for the seconds, stepped
  // in sixtieths.
  void MoveFor(CVQ1RollingStoneEntity *pen, FLOAT fSeconds, const Vector3f &vVelocity = Vector3f(0, 0, -2)) {
    // Rounds to the nearest count, since a cut quotient could lose a step: 0.2 s gives 12 steps,
    // 0.05 s gives 3 and 0.25 s gives 15.
    const INDEX ctSteps = (INDEX)std::lround(fSeconds / RST_STEP);
    for (INDEX i = 0; i < ctSteps; i++) {
      // Written anew before each step and once more after the last, so the stone's movement check
      // and a later touch read this velocity whatever the step did to the body.
      pen->GetStoneBody()->bo_vVelocity = vVelocity;
      StepTo(Now() + simSecondsToTime(RST_STEP));
    }
    pen->GetStoneBody()->bo_vVelocity = vVelocity;
  }
  // Effect parameters of constant graphs: hits sound at volume 0.5 and
  // pitch 1.25 and shake at 2, rolls every 0.2 s at volume 0.4 and shake
  // 0.5 with no randomness.
  static Ptr<CVQ1RollingStoneEffectParams> NewEffectParams(void) {
    Ptr<CVQ1RollingStoneEffectParams> prsep = new (mdTypeOf<CVQ1RollingStoneEffectParams>()) CVQ1RollingStoneEffectParams;
    prsep->rsep_pbsHitSound = sndtestStaticSound(1.0f).Get();
    // Only the constant of each graph is set, so the result does not depend on the speed of the
    // contact.
    prsep->rsep_ghHitSoundVolumeOverVelocity.gh_fValue = 0.5f;
    prsep->rsep_ghHitSoundPitchOverVelocity.gh_fValue = 1.25f;
    prsep->rsep_ghHitShakingStrengthOverVelocity.gh_fValue = 2.0f;
    prsep->rsep_idHitMaterialEffect = IDENT("StoneHit");
    prsep->rsep_pbsRollSound = sndtestStaticSound(1.0f).Get();
    prsep->rsep_ghRollEffectPeriodOverVelocity.gh_fValue = 0.2f;
    prsep->rsep_ghRollSoundVolumeOverVelocity.gh_fValue = 0.4f;
    prsep->rsep_ghRollSoundPitchOverVelocity.gh_fValue = 1.0f;
    prsep->rsep_ghRollShakingStrengthOverVelocity.gh_fValue = 0.5f;
    return prsep;
  }
  // Null both for a slot that has no source yet and for a source without a channel.
  static CSoundChannel *Channel(CVQ1RollingStoneEntity *pen, INDEX iSlot) {
    CSoundSource *pss = pen->en_apss[iSlot].Get();
    return pss != nullptr ? pss->ss_pscChannel : nullptr;
  }
};

TEST_F(VQ1RollingStone, SetUpTakesTheDamageTheLaunchVelocityAndTheEffectsAndTriggerLaunches) {
  // The default speed is 50 and heading 0 looks along -z. For (180, 30, 0) the pitch gives y = 50
  // * sin 30 = 25 and the half turn gives z = 50 * cos 30 = 43.30. The bank of 7 in the second row
  // turns about the direction itself and changes nothing.
  const struct {
    Vector3f c_vHPB;
    Vector3f c_vVelocity;
  } acCases[] = {
    {Vector3f(0, 0, 0), Vector3f(0, 0, -50)},
    {Vector3f(90, 0, 7), Vector3f(-50, 0, 0)},
    {Vector3f(180, 30, 0), Vector3f(0, 25, 43.30127f)},
  };
  for (const auto &c : acCases) {
    CVQ1RollingStoneProperties *prsp = NewProperties();
    prsp->ep_fDamage = 300.0f;
    prsp->ep_vStartDirHPB = c.c_vHPB;
    prsp->ep_prsepEffectParams = NewEffectParams();
    CVQ1RollingStoneEntity *pen = PlaceStone(prsp);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->en_fDamage, 300.0f);
    EXPECT_EQ(pen->en_prsepEffectParams.Get(), prsp->ep_prsepEffectParams.Get());
    EXPECT_LT(Length(pen->en_vStartVelocity - c.c_vVelocity), 1e-3f) << c.c_vHPB.x;
    ASSERT_NE(pen->GetStoneBody(), nullptr);
    EXPECT_EQ(pen->GetStoneBody(), pen->GetFirstBody());
    EXPECT_EQ(HullOf(pen)->hu_caCategory.ca_idCategory, IDENT("rolling_stone"));
    // The stone has to be stepped, because its moving time is counted there.
    EXPECT_TRUE(pen->IsStepping());
    // Only a trigger launches.
    EStart eeStart;
    EStop eeStop;
    pen->HandleEvent(eeStart);
    pen->HandleEvent(eeStop);
    EXPECT_EQ(pen->GetStoneBody()->GetLinearVelocity(), Vector3f(0, 0, 0));
    ETrigger eeTrigger;
    pen->HandleEvent(eeTrigger);
    EXPECT_EQ(pen->GetStoneBody()->GetLinearVelocity(), pen->en_vStartVelocity);
    pen->Delete();
  }
}

TEST_F(VQ1RollingStone, ContactsDoNothingUntilTheStoneHasMovedForAFifthOfASecondAndAStopRestartsTheWait) {
  CVQ1RollingStoneProperties *prsp = NewProperties();
  prsp->ep_prsepEffectParams = NewEffectParams();
  CVQ1RollingStoneEntity *pen = PlaceStone(prsp);
  CHull *phuGround = NewHull("solid", Vector3f(0, -1, 0));
  // The test class declares no data type of its own, so it is allocated under the puppet's.
  CStoneTestPuppet *penVictim = new (mdTypeOf<CPuppetEntity>()) CStoneTestPuppet;
  wldAddEntity(penVictim);
  CHull *phuVictim = NewHull("character", Vector3f(0, -1, 0), penVictim);
  // Hits the ground and crushes the character: 2 m/s down.
  auto Touch = [&]() {
    pen->OnTouch(Contact(pen, phuGround, Vector3f(0, -0.5f, 0), Vector3f(0, -2, 0), Vector3f(0, -1, 0)));
    pen->OnTouch(Contact(pen, phuVictim, Vector3f(0, -0.5f, 0), Vector3f(0, -2, 0), Vector3f(0, -1, 0)));
  };
  // The times add up within a round: 12 steps make 0.2 s, still under the wait of 0.21 s, and 3
  // more make 0.25 s, which is past it.
  const struct {
    FLOAT c_fMove;
    BOOL c_bEffects;
  } acCases[] = {{0.2f, FALSE}, {0.05f, TRUE}};
  // The second round proves the restart: if the 0.25 s of the first were kept, its first row would
  // already give effects.
  for (INDEX iRound = 0; iRound < 2; iRound++) {
    for (const auto &c : acCases) {
      MoveFor(pen, c.c_fMove);
      // Past the hit pause each time.
      pen->en_tmLastHitEffect = Time{-1};
      pen->en_tmLastRollEffect = Time{-1};
      penVictim->stp_admg.clear();
      // The index of the next sound slot moves on with each source taken, so a change means that
      // something sounded.
      const INDEX iFreeSS = pen->en_iFreeSS;
      Touch();
      EXPECT_EQ(Take<CShakerEffectEntity>() > 0, c.c_bEffects) << iRound << " " << pen->en_fMovingDuration;
      EXPECT_EQ(Take<CSimpleEffectEntity>() > 0, c.c_bEffects);
      EXPECT_EQ(pen->en_iFreeSS != iFreeSS, c.c_bEffects);
      EXPECT_EQ(penVictim->stp_admg.size(), c.c_bEffects ? 1u : 0u);
    }
    // Stopped: the wait starts over.
    MoveFor(pen, RST_STEP, Vector3f(0, 0.09f, 0));
    // A speed of 0.09 m/s for one step is enough to count as standing still; the spin test further
    // down gathers its moving time at 0.2 m/s.
    EXPECT_EQ(pen->en_fMovingDuration, 0.0f);
  }
}

TEST_F(VQ1RollingStone, TheStoneCrushesWhatLiesUnderItByTheImpactSpeed) {
  CVQ1RollingStoneEntity *pen = PlaceStone(NewProperties());
  ASSERT_NE(pen, nullptr);
  MoveFor(pen, 0.25f, Vector3f(0, 0, 0.5f));
  // No step follows, so the moving time of 0.25 s stays while the body stands still, and contacts
  // go on counting for all the rows.
  pen->GetStoneBody()->bo_vVelocity = Vector3f(0, 0, 0);
  const Vector3f vDown(0, -1, 0);
  // Damage is the default 1000 times a tenth of the speed, so 100 for each m/s. The kinematic row
  // has the length of (0.3, -0.4), 0.5 m/s, which gives 50. For the loose body (3, -2, 0) counts
  // only its 2 m/s along the normal, which gives 200. The limit of -0.25 is half the stone's
  // radius.
  const struct {
    INDEX c_iBody;      // 0 none, 1 dynamic, 2 kinematic
    FLOAT c_fPointY;    // the contact's height; the stone's centre is at 0
    Vector3f c_vRelative;
    SLONG c_slDamage;   // -1: none
  } acCases[] = {
    {0, -0.5f, Vector3f(0, -0.1f, 0), 10},       // 0.1 m/s along the normal: 10 of the default 1000
    {0, -0.5f, Vector3f(0, -0.099f, 0), -1},     // too slow
    {0, 0.5f, Vector3f(3, 0, 0), 300},           // no body: crushed wherever, by the whole speed
    {2, 0.0f, Vector3f(0.3f, -0.4f, 0), 50},     // kinematic: the same
    {1, 0.0f, Vector3f(0, -2, 0), -1},           // a loose body beside the centre is pushed
    {1, -0.2499f, Vector3f(0, -2, 0), -1},
    {1, -0.25f, Vector3f(3, -2, 0), 200},        // under it: only the normal's part counts
    {1, -0.5f, Vector3f(3, 0.05f, 0), -1},       // moving apart along the normal
  };
  for (const auto &c : acCases) {
    // A new victim for each row, so its list holds the damage of this contact alone.
    CStoneTestPuppet *penVictim = new (mdTypeOf<CPuppetEntity>()) CStoneTestPuppet;
    wldAddEntity(penVictim);
    CHull *phu = NewHull("character", Vector3f(0, -1, 0), penVictim, c.c_iBody);
    const Vector3f vPoint(0.1f, c.c_fPointY, 0.2f);
    pen->OnTouch(Contact(pen, phu, vPoint, c.c_vRelative, vDown));
    if (c.c_slDamage < 0) {
      EXPECT_TRUE(penVictim->stp_admg.empty()) << c.c_iBody << " " << c.c_fPointY;
      continue;
    }
    ASSERT_EQ(penVictim->stp_admg.size(), 1u) << c.c_iBody << " " << c.c_fPointY;
    const CDamage &dmg = penVictim->stp_admg[0];
    EXPECT_EQ(dmg.dmg_slAmount, c.c_slDamage);
    EXPECT_EQ(dmg.dmg_eType, DMT_CRUSHING);
    EXPECT_EQ(dmg.dmg_henInflictor.Get(), pen);
    EXPECT_EQ(dmg.dmg_vDirection, vDown);
    EXPECT_EQ(dmg.dmg_vHitPosition, vPoint);
    EXPECT_EQ(dmg.dmg_hasHitObject.Get(), phu);
  }
  // A client leaves crushing to the server.
  CStoneTestPuppet *penVictim = new (mdTypeOf<CPuppetEntity>()) CStoneTestPuppet;
  wldAddEntity(penVictim);
  CHull *phu = NewHull("character", Vector3f(0, -1, 0), penVictim);
  // Comes last because the state lasts until TearDown. The same 3 m/s contact would give 300
  // points on a server.
  netBeTestClient();
  pen->OnTouch(Contact(pen, phu, Vector3f(0, -0.5f, 0), Vector3f(0, -3, 0), vDown));
  EXPECT_TRUE(penVictim->stp_admg.empty());
}

TEST_F(VQ1RollingStone, SolidGroundSoundsAndShakesByTheEffectParametersAndOtherLayersOnlyGetCrushed) {
  CVQ1RollingStoneProperties *prsp = NewProperties();
  prsp->ep_prsepEffectParams = NewEffectParams();
  CVQ1RollingStoneEntity *pen = PlaceStone(prsp);
  const CVQ1RollingStoneEffectParams *prsep = pen->en_prsepEffectParams.Get();
  CHull *phuGround = NewHull("solid", Vector3f(0, -1, 0));
  CHull *phuProp = NewHull("prop", Vector3f(0, -1, 0));
  // Differs from 1 so that the sound ranges show the scaling: the hot spot 100 becomes 200 and the
  // fall-off 200 becomes 400.
  const FLOAT fStretch = 2.0f;
  pen->en_fStretch = fStretch;
  MoveFor(pen, 0.25f);
  auto Touch = [&](CHull *phu) {
    pen->OnTouch(Contact(pen, phu, Vector3f(0, -0.5f, 0), Vector3f(0, -2, 0), Vector3f(0, -1, 0)));
  };
  Touch(phuProp);
  EXPECT_EQ(Take<CShakerEffectEntity>(), 0);
  EXPECT_EQ(pen->en_iFreeSS, 0);
  // Time{-1} marks an effect that has not happened yet. The prop contact must leave it, or the
  // ground contact right after it would fall within the hit's pause.
  EXPECT_EQ(pen->en_tmLastHitEffect, Time{-1});

  // One touch makes both a hit and a roll, since neither has a last time to wait for.
  Touch(phuGround);
  // The hit on slot 0, the roll on slot 1, each with its shake.
  CSoundChannel *pscHit = Channel(pen, 0);
  CSoundChannel *pscRoll = Channel(pen, 1);
  ASSERT_NE(pscHit, nullptr);
  ASSERT_NE(pscRoll, nullptr);
  EXPECT_EQ(pscHit->sc_pbsPlaying.Get(), prsep->rsep_pbsHitSound.Get());
  EXPECT_FLOAT_EQ(pscHit->sc_fVolume, 0.5f);
  EXPECT_FLOAT_EQ(pscHit->sc_fPitch, 1.25f);
  EXPECT_FLOAT_EQ(pscHit->sc_fHotSpot, 100.0f * fStretch);
  EXPECT_FLOAT_EQ(pscHit->sc_fFallOff, 200.0f * fStretch);
  EXPECT_EQ(pscHit->sc_ulFlags & SCF_3D, (ULONG)SCF_3D);
  EXPECT_EQ(pscRoll->sc_pbsPlaying.Get(), prsep->rsep_pbsRollSound.Get());
  EXPECT_FLOAT_EQ(pscRoll->sc_fVolume, 0.4f);
  EXPECT_EQ(pen->en_tmLastHitEffect, Now());
  EXPECT_EQ(pen->en_tmLastRollEffect, Now());
  std::vector<FLOAT> afYIntensity;
  for (CShakerEffectEntity *penShaker : Entities<CShakerEffectEntity>()) {
    ASSERT_NE(penShaker->en_preShaker, nullptr);
    afYIntensity.push_back(penShaker->en_preShaker->sr_spShakingParams.sp_fYIntensity);
    EXPECT_FLOAT_EQ(static_cast<CEntity *>(penShaker)->GetPlacement().v.y, -0.5f);
  }
  ASSERT_EQ(afYIntensity.size(), 2u);
  // The Y intensity of 0.01, which NewEffectParams leaves as it is, is scaled by each graph's
  // strength: 0.02 for the hit and 0.005 for the roll. The hit's shaker comes first in the world's
  // container.
  EXPECT_FLOAT_EQ(afYIntensity[0], 0.01f * 2.0f);
  EXPECT_FLOAT_EQ(afYIntensity[1], 0.01f * 0.5f);
  Take<CShakerEffectEntity>();
  // The hit's surface effect, of 5 times its strength (the roll names none).
  std::vector<CSimpleEffectEntity *> apenEffects = Entities<CSimpleEffectEntity>();
  ASSERT_EQ(apenEffects.size(), 1u);
  // The hit's strength is the 2 of its shaking graph, and 5 * 2 = 10.
  EXPECT_FLOAT_EQ(apenEffects[0]->en_fEffectStretch, 10.0f);
  Take<CSimpleEffectEntity>();

  // Within the hit's 0.5 s and the roll's 0.2 s nothing sounds again; past
  // 0.2 s the roll does.
  MoveFor(pen, 0.1f);
  Touch(phuGround);
  // After 0.1 s both pauses still run, so the index stays at the 2 slots used by the first touch.
  EXPECT_EQ(pen->en_iFreeSS, 2);
  MoveFor(pen, 0.15f);
  Touch(phuGround);
  // Now 0.25 s have passed since the first touch: more than the roll's 0.2 s, less than the hit's
  // 0.5 s. One more slot and one shaker are the roll's alone.
  EXPECT_EQ(pen->en_iFreeSS, 3);
  EXPECT_EQ(Take<CShakerEffectEntity>(), 1);
  // Slow contacts make no roll.
  MoveFor(pen, 0.6f);
  pen->OnTouch(Contact(pen, phuGround, Vector3f(0, -0.5f, 0), Vector3f(0, -0.3f, 0), Vector3f(0, -1, 0)));
  // Both pauses are over by now, so 4 and not 5 means that the hit sounded and the roll did not.
  EXPECT_EQ(pen->en_iFreeSS, 4);
  Take<CShakerEffectEntity>();
  Take<CSimpleEffectEntity>();
}

TEST_F(VQ1RollingStone, ARollThatMakesNothingLeavesTheRollTimeAndDrawsNoPeriodRandom) {
  Ptr<CVQ1RollingStoneEffectParams> prsep = NewEffectParams();
  // With neither sound nor shake the hit makes nothing either, and its time must stay unset as
  // well.
  prsep->rsep_pbsHitSound = nullptr;
  prsep->rsep_ghHitShakingStrengthOverVelocity.gh_fValue = 0.0f;
  prsep->rsep_ghRollSoundVolumeOverVelocity.gh_fValue = 0.0f;
  prsep->rsep_ghRollShakingStrengthOverVelocity.gh_fValue = 0.0f;
  prsep->rsep_fRollSoundVolumeRandom = 0.5f;
  // Is not drawn while the roll makes nothing. Once it shakes, 1.0 lets the next roll move by half
  // of the 0.2 s period either way, 0.1 s at most.
  prsep->rsep_fRollEffectPeriodRandom = 1.0f;
  CVQ1RollingStoneProperties *prsp = NewProperties();
  prsp->ep_prsepEffectParams = prsep;
  CVQ1RollingStoneEntity *pen = PlaceStone(prsp);
  CHull *phuGround = NewHull("solid", Vector3f(0, -1, 0));
  MoveFor(pen, 0.25f);
  // One draw for the silent roll sound's volume, none more.
  SRandomState rs = mth_rsRandom;
  // Draws once to learn the state after exactly one draw, then winds back. Comparing states
  // afterwards shows how many draws the touch made without knowing their values.
  mthRndF();
  const SRandomState rsAfterOne = mth_rsRandom;
  mth_rsRandom = rs;
  pen->OnTouch(Contact(pen, phuGround, Vector3f(0, -0.5f, 0), Vector3f(0, -2, 0), Vector3f(0, -1, 0)));
  EXPECT_EQ(mth_rsRandom.rs_ulA, rsAfterOne.rs_ulA);
  EXPECT_EQ(pen->en_tmLastRollEffect, Time{-1});
  EXPECT_EQ(pen->en_tmLastHitEffect, Time{-1});
  EXPECT_EQ(pen->en_iFreeSS, 0);
  // With a shake the roll runs: r3 moves its next time by up to half a period.
  prsep->rsep_ghRollShakingStrengthOverVelocity.gh_fValue = 1.0f;
  // The stone holds the same parameter object, so the change above reaches it without placing it
  // again. No time has passed since the last touch; the roll can run only because the silent one
  // left its time unset.
  pen->OnTouch(Contact(pen, phuGround, Vector3f(0, -0.5f, 0), Vector3f(0, -2, 0), Vector3f(0, -1, 0)));
  ASSERT_NE(pen->en_tmLastRollEffect, Time{-1});
  // The small margin covers rounding when times are turned into seconds.
  EXPECT_LE(std::fabs(timToSeconds(pen->en_tmLastRollEffect - Now())), 0.1f + 1e-4f);
  Take<CShakerEffectEntity>();
}

TEST_F(VQ1RollingStone, ASlowStoneSpinningInPlaceHasItsSpinBroughtDownToItsSpeed) {
  CVQ1RollingStoneEntity *pen = PlaceStone(NewProperties());
  MoveFor(pen, 0.25f, Vector3f(0.2f, 0, 0));
  CBody *pbo = pen->GetStoneBody();
  // In the first row the spin of 2 exceeds the speed of 0.2 and comes down to 0.18, nine tenths of
  // that speed. The other rows must keep their spin exactly.
  const struct {
    Vector3f c_vVelocity;
    Vector3f c_vSpin;
    Vector3f c_vSpinAfter;
  } acCases[] = {
    {Vector3f(0.2f, 0, 0), Vector3f(0, 0, 2), Vector3f(0, 0, 0.18f)},
    {Vector3f(0.2f, 0, 0), Vector3f(0, 0.1f, 0), Vector3f(0, 0.1f, 0)},  // turning slower than it moves
    {Vector3f(0.6f, 0, 0), Vector3f(0, 0, 2), Vector3f(0, 0, 2)},        // fast: rolling
  };
  CHull *phuAir = NewHull("prop", Vector3f(0, -1, 0));
  for (const auto &c : acCases) {
    // Both velocities are set afresh for each row, because the touch before may have changed the
    // spin.
    pbo->bo_vVelocity = c.c_vVelocity;
    pbo->bo_vAngVelocity = c.c_vSpin;
    // At rest against the other: nothing to crush.
    pen->OnTouch(Contact(pen, phuAir, Vector3f(0, -0.5f, 0), Vector3f(0, 0, 0), Vector3f(0, -1, 0)));
    EXPECT_LT(Length(pbo->GetAngularVelocity() - c.c_vSpinAfter), 1e-6f) << c.c_vSpin.z;
  }
}

TEST_F(VQ1RollingStone, TheEleventhSoundReusesTheFirstSlotsSourceEvenWhilePlaying) {
  CVQ1RollingStoneEntity *pen = PlaceStone(NewProperties());
  std::vector<CSoundSource *> apss;
  // Takes each slot once, after which the index has wrapped round to 0.
  for (INDEX i = 0; i < RST_SOUND_SOURCES; i++) {
    apss.push_back(pen->GetFreeSoundSource());
    EXPECT_EQ(apss.back()->as_penOwner, pen);
    // Hanging on the renderable lets a source move along with the stone.
    EXPECT_EQ(apss.back()->as_pasParent, pen->GetModelRenderable());
  }
  Ptr<CStaticSound> psnd = sndtestStaticSound(5.0f);
  // The sound lasts 5 s and no time passes, so the first source is still busy when its slot comes
  // up again.
  apss[0]->Play(psnd.Get(), SCF_3D);
  EXPECT_EQ(pen->GetFreeSoundSource(), apss[0]);
  EXPECT_EQ(pen->GetFreeSoundSource(), apss[1]);
  EXPECT_EQ(pen->en_iFreeSS, 2);
  for (INDEX i = 2; i < RST_SOUND_SOURCES; i++) EXPECT_NE(apss[i], apss[i - 1]);
  // The sources go with the stone.
  const Handle<CSoundSource> hssFirst(apss[0]);
  // A handle goes null once its object is deleted, so it can be asked safely where the raw pointer
  // in apss could not.
  pen->Delete();
  EXPECT_EQ(hssFirst.Get(), nullptr);
}

TEST_F(VQ1RollingStone, DamageNeverReachesTheStoneButTheScriptsDestructionBreaksIt) {
  SPropChain pch = tstNewPropChain(10);
  CVQ1RollingStoneProperties *prsp = NewProperties();
  prsp->ep_pmcModel = pch.pch_pmcIntact;
  CVQ1RollingStoneEntity *pen = PlaceStone(prsp);
  CDamage dmg;
  dmg.dmg_slAmount = 1000;
  dmg.dmg_eType = DMT_PIERCING;
  pen->ReportDamage();
  pen->ReceiveDamage(dmg);
  // Neither the model nor the last damage may show a trace of the 1000 points, while Destroy below
  // moves on to the next model of the chain.
  EXPECT_EQ(pen->GetCurrentModel(), pch.pch_pmcIntact.Get());
  EXPECT_EQ(pen->GetLastDamage(), 0);
  pen->Destroy(FALSE);
  EXPECT_EQ(pen->GetCurrentModel(), pch.pch_pmcBroken.Get());
  // A piercing projectile goes through all phases.
  pen->BeDestroyedByPeircingProjectile(Vector3f(0, 0, -1), IDENT(), nullptr);
  EXPECT_TRUE(pen->GetModelRenderable()->IsHidden());
}

TEST_F(VQ1RollingStone, NumbersThatAreNotFiniteTakeTheirDefaultsAfterReading) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  gmForgetValueRepairReports();
  CVQ1RollingStoneProperties *prsp = NewProperties();
  prsp->ep_fDamage = fNaN;
  prsp->ep_fStartSpeed = fInf;
  // Each component is repaired by itself: the finite pitch of 30 has to survive between two zeros.
  prsp->ep_vStartDirHPB = Vector3f(fNaN, 30, -fInf);
  prsp->mdPostRead();
  EXPECT_EQ(prsp->ep_fDamage, 1000.0f);
  EXPECT_EQ(prsp->ep_fStartSpeed, 50.0f);
  EXPECT_EQ(prsp->ep_vStartDirHPB, Vector3f(0, 30, 0));
  // No entity was made from these properties, so the test has to delete them itself.
  obDeleteObject(prsp);

  Ptr<CVQ1RollingStoneEffectParams> prsep = NewEffectParams();
  prsep->rsep_fRollEffectPeriodRandom = fNaN;
  prsep->rsep_fRollSoundVolumeRandom = fInf;
  prsep->rsep_fRollSoundPitchRandom = -fInf;
  prsep->rsep_spHitShakingParams.sp_fFallOff = fNaN;
  prsep->rsep_spRollShakingParams.sp_fBIntensity = fInf;
  prsep->rsep_ghRollEffectPeriodOverVelocity.gh_fValue = fNaN;
  prsep->mdPostRead();
  EXPECT_EQ(prsep->rsep_fRollEffectPeriodRandom, 0.0f);
  EXPECT_EQ(prsep->rsep_fRollSoundVolumeRandom, 0.0f);
  EXPECT_EQ(prsep->rsep_fRollSoundPitchRandom, 0.0f);
  EXPECT_EQ(prsep->rsep_spHitShakingParams.sp_fFallOff, 50.0f);
  EXPECT_EQ(prsep->rsep_spRollShakingParams.sp_fBIntensity, 1.0f);
  EXPECT_EQ(prsep->rsep_ghRollEffectPeriodOverVelocity.gh_fValue, 0.0f);
  // A finite number beside the damaged ones keeps its value.
  EXPECT_EQ(prsep->rsep_ghHitSoundPitchOverVelocity.gh_fValue, 1.25f);

  CVQ1RollingStoneEntity *pen = PlaceStone(NewProperties());
  pen->en_fDamage = fNaN;
  pen->en_vStartVelocity = Vector3f(1, fInf, 2);
  pen->en_fMovingDuration = fNaN;
  // One past the last slot, as slots run from 0 to 9. Used as an index it would reach outside
  // en_apss, so reading takes it back to 0.
  pen->en_iFreeSS = 10;
  pen->mdPostRead();
  EXPECT_EQ(pen->en_fDamage, 1000.0f);
  EXPECT_EQ(pen->en_vStartVelocity, Vector3f(1, 0, 2));
  EXPECT_EQ(pen->en_fMovingDuration, 0.0f);
  EXPECT_EQ(pen->en_iFreeSS, 0);
  gmForgetValueRepairReports();
}

TEST_F(VQ1RollingStone, AClientTwinReceivesTheEffectParameters) {
  CVQ1RollingStoneProperties *prsp = NewProperties();
  prsp->ep_prsepEffectParams = NewEffectParams();
  CVQ1RollingStoneEntity *pen = PlaceStone(prsp);
  // Made from properties without effect parameters, so the twin can have them only from the copied
  // update.
  CVQ1RollingStoneEntity *penTwin = PlaceStone(NewProperties());
  ASSERT_EQ(penTwin->en_prsepEffectParams.Get(), nullptr);
  // The order matters: the sender prepares its members, they are copied, and only then does the
  // twin apply them.
  pen->PrepareNetSync();
  ASSERT_TRUE(netCopyUpdateMembers(pen, penTwin));
  penTwin->ApplyReceivedState(0);
  EXPECT_EQ(penTwin->en_prsepEffectParams.Get(), prsp->ep_prsepEffectParams.Get());
}

// A stepping world: a solid floor, a character lying on it and a stone
// 3 m away that a trigger sends rolling over it.
TEST_F(VQ1RollingStone, AStoneLaunchedByATriggerCrushesTheCharacterUnderIt) {
  // Contacts are told only while a simulation runs the world.
  struct SRunning {
    // Initialised before the constructor's body runs, so it holds the simulation from before the
    // switch.
    CSimulation *r_psimSaved = simGetCurrentSimulation();
    CSimulation r_sim;
    explicit SRunning(CWorld *pwo) {
      r_sim.sim_pwoWorld = pwo;
      simSetCurrentSimulation(&r_sim);
    }
    // Also runs when an ASSERT leaves the test early. The world is made current again after the
    // simulation is put back, so that the fixture's TearDown works on the test's own world.
    ~SRunning() {
      CWorld *pwo = r_sim.sim_pwoWorld.Get();
      simSetCurrentSimulation(r_psimSaved);
      wldSetCurrentWorld(pwo, FALSE);
    }
  } r(ecf_pwo);
  CHull *phuFloor = NewHull("solid", Vector3f(0, -0.5f, 0));
  // The floor is 1 thick around y = -0.5, so its top lies at y = 0. The character's box, 0.2 high
  // around 0.1, and the stone, of radius 0.5 around 0.5, both rest on it.
  static_cast<CPrimitiveHull *>(phuFloor)->SetShape(CPrimitiveDesc(PRT_BOX, 40, 1, 40));
  phuFloor->Activate();
  CStoneTestPuppet *penVictim = new (mdTypeOf<CPuppetEntity>()) CStoneTestPuppet;
  wldAddEntity(penVictim);
  CHull *phuVictim = NewHull("character", Vector3f(0, 0.1f, -3), penVictim);
  static_cast<CPrimitiveHull *>(phuVictim)->SetShape(CPrimitiveDesc(PRT_BOX, 2, 0.2f, 0.6f));
  // Unlike the hulls of the other tests, these have to be activated, because here the physics
  // itself must find the contacts.
  phuVictim->Activate();
  CVQ1RollingStoneProperties *prsp = NewProperties(QuatVect(Quaternion::Identity(), Vector3f(0, 0.5f, 0)));
  prsp->ep_fStartSpeed = 4.0f;
  prsp->ep_bActiveOnStart = TRUE;
  CVQ1RollingStoneEntity *pen = PlaceStone(prsp);
  ASSERT_NE(pen->GetStoneBody(), nullptr);
  auto StepWorld = [&]() {
    // The simulation's time is set before the entities are stepped to it. The physics follows,
    // then scripting takes up its results, and entities due for deletion go last, when nothing in
    // the step needs them any more.
    const Time tm = Now() + simSecondsToTime(RST_STEP);
    r.r_sim.sim_tmCurrent = tm;
    r.r_sim.sim_fLastTickLength = RST_STEP;
    StepTo(tm);
    ecf_pwo->wo_ppdPhysics->Step();
    ecf_pwo->wo_psdScripting->PostPhysicsStep();
    ecf_pwo->wo_psdScripting->DeleteScheduledEntities();
  };
  // Half a second without a trigger: the stone only lies there, so damage later on can come from
  // nothing but the launch.
  for (INDEX i = 0; i < 30; i++) StepWorld();
  EXPECT_TRUE(penVictim->stp_admg.empty());
  ETrigger eeTrigger;
  pen->HandleEvent(eeTrigger);
  // At 4 m/s the 3 m take about 0.75 s, or 45 steps; 120 steps leave room for a slower roll, and
  // the loop ends at the first damage.
  for (INDEX i = 0; i < 120 && penVictim->stp_admg.empty(); i++) StepWorld();
  ASSERT_FALSE(penVictim->stp_admg.empty());
  EXPECT_EQ(penVictim->stp_admg[0].dmg_eType, DMT_CRUSHING);
  // The exact amount depends on how the solver lets the stone meet the box, so only a lower bound
  // is asked for.
  EXPECT_GE(penVictim->stp_admg[0].dmg_slAmount, 1);
  EXPECT_EQ(penVictim->stp_admg[0].dmg_henInflictor.Get(), pen);
  EXPECT_LT(pen->CEntity::GetPlacement().v.z, -1.0f);
}

class VQ1RollingStoneWorldFile : public VQ1RollingStone {
protected:
  // As a member it lasts from the fixture's construction until after TearDown, so it covers
  // writing as well as reading.
  CCoreFileTypesScope rswf_cft;
};

TEST_F(VQ1RollingStoneWorldFile, AReadStoneKeepsItsLaunchAndEffectsAndFindsItsBodyAgain) {
  CWorldFileRoundTrip rt(ecf_pwo);
  CResourceFile *prf = rt.wfr_pwo->GetFile();
  CVQ1RollingStoneProperties *prsp = NewProperties(QuatVect(Quaternion::Identity(), Vector3f(1, 0.5f, -2)));
  // The model, its mechanisms and its meshes exist only in memory. Each one gets an ID in the
  // world's file, so that the reference to it can be written and found again.
  prf->AssignResourceID(prsp->ep_pmcModel.Get(), -1);
  prf->AssignResourceID(prsp->ep_pmcModel->mc_pmthMechanisms, -1);
  for (INDEX i = 0; i < mdlGetMeshCount(prsp->ep_pmcModel.Get()); i++) prf->AssignResourceID(prsp->ep_pmcModel->GetMesh(i), -1);
  Ptr<CVQ1RollingStoneEffectParams> prsep = NewEffectParams();
  // The test sounds belong to no file, so the parameters are written without them.
  prsep->rsep_pbsHitSound = nullptr;
  prsep->rsep_pbsRollSound = nullptr;
  prsep->rsep_fRollSoundPitchRandom = 0.25f;
  prf->AssignResourceID(prsep.Get(), -1);
  prsp->ep_prsepEffectParams = prsep;
  prsp->ep_fDamage = 250.0f;
  prsp->ep_vStartDirHPB = Vector3f(90, 0, 0);
  CVQ1RollingStoneEntity *pen = rt.AddEntity<CVQ1RollingStoneEntity>(prsp, 1);
  // Takes one slot, so the index is written as 1 and can be told from a fresh stone's 0.
  pen->GetFreeSoundSource();
  pen->en_fMovingDuration = 0.5f;
  prsep = nullptr;

  CWorld *pwoRead = rt.ReadBack();
  ASSERT_NE(pwoRead, nullptr);
  CVQ1RollingStoneEntity *penRead = rt.FindEntity<CVQ1RollingStoneEntity>();
  ASSERT_NE(penRead, nullptr);
  wldSetCurrentWorld(pwoRead, FALSE);
  EXPECT_EQ(penRead->en_fDamage, 250.0f);
  // The heading of 90 with the default speed of 50 gives -x, as in the launch test; here the
  // velocity has to come through the file.
  EXPECT_LT(Length(penRead->en_vStartVelocity - Vector3f(-50, 0, 0)), 1e-3f);
  EXPECT_EQ(penRead->en_fMovingDuration, 0.5f);
  EXPECT_EQ(penRead->en_iFreeSS, 1);
  ASSERT_NE(penRead->en_prsepEffectParams.Get(), nullptr);
  EXPECT_EQ(penRead->en_prsepEffectParams->rsep_fRollSoundPitchRandom, 0.25f);
  // The slots and the body are found again, not read.
  for (const Handle<CSoundSource> &hss : penRead->en_apss) EXPECT_EQ(hss.Get(), nullptr);
  // The body must be found on two ways back into a world, after a restore and at boot, and each is
  // checked in turn.
  penRead->OnAfterRestore();
  ASSERT_NE(penRead->GetStoneBody(), nullptr);
  EXPECT_EQ(penRead->GetStoneBody(), penRead->GetFirstBody());
  penRead->OnBoot();
  ASSERT_NE(penRead->GetStoneBody(), nullptr);
  EXPECT_EQ(penRead->GetStoneBody(), penRead->GetFirstBody());
  EXPECT_TRUE(penRead->IsStepping());
  // Called while the read world is still current. The test's own world follows, since TearDown
  // expects that one.
  penRead->OnDelete();
  wldSetCurrentWorld(ecf_pwo, FALSE);
}

}  // namespace
