// What a twister's touch does: the spinner's settings by the touched
// entity's exact class, one spinner at a time per entity of an owner, the
// wind blast kept out, the damage, the spin animation, the player's lift
// and the twister's end.
#include "Game/Tests/PuppetKinds/FirstEpisode/Rezaradu/RezaraduWorld.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Tests/Support/TestAnimations.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Projectiles/GenericProjectile.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/WorldObjects/FirstEpisode/SpinnerEntity.h"
#include "Game/WorldObjects/FirstEpisode/TwisterEntity.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/Worlds/World.h"
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The step length is shared by the fixture's clock and by the deletion test's loop condition, so
// both count time in the same units.
constexpr FLOAT TWT_STEP = 1.0f / 60.0f;

// Fixture with one boss as the owner of the twisters it makes. Tests hand contacts straight to
// OnTouch or ask for settings, so no physics has to find the collisions. Aspects, spinner
// properties and file names are collected as they are made and released in TearDown.
class TwisterTouch : public RezaraduWorldFixture {
protected:
  std::vector<CAspect *> tt_apas;
  std::vector<std::string> tt_astrFiles;
  std::vector<CEntityProperties *> tt_aepSettings;
  CVQ1RezaraduPuppetEntity *tt_penOwner = nullptr;
  // A handle, because it reads null once the player is gone, and TearDown must then leave the
  // entity alone.
  Handle<CPlayerPuppetEntity> tt_penBodied;

  // The base fixture comes first, since the class registration and the boss build on it. The owner
  // must exist before NewTwister runs, which stores it in each twister.
  void SetUp(void) override {
    RezaraduWorldFixture::SetUp();
    RegisterClass("CVQ1SpinnerEntity", "CVQ1SpinnerProperties", 0x29007);
    ecf_game.ftg_fStep = TWT_STEP;
    tt_penOwner = NewBoss();
  }
  // The order matters: the player lets go of its body before the aspects, that body among them,
  // are deleted, and the entities go after that with the base fixture. The files are removed last.
  void TearDown(void) override {
    // The player's body is the fixture's: no mechanism made it.
    if (tt_penBodied.Get() != nullptr) tt_penBodied.Get()->en_pbo = nullptr;
    for (CAspect *pas : tt_apas) pas->DeleteSubtree();
    for (CEntityProperties *pep : tt_aepSettings) obDeleteObject(pep);
    RezaraduWorldFixture::TearDown();
    CExceptionContext ec;
    for (const std::string &strFile : tt_astrFiles) {
      if (filFileExists(strFile.c_str())) filDeleteFile_t(ec, strFile.c_str());
    }
  }
  // Makes a twister from temporary properties, which are freed as soon as the entity exists. The
  // owner is set by hand afterwards, and the result is null if creation gave no twister. The model
  // carries both animations that the spin test looks for in the queue.
  CVQ1TwisterEntity *NewTwister(INDEX iSpinDirection, FLOAT fSize = 4.0f, FLOAT fLife = 1.0f) {
    CVQ1TwisterProperties *ptp = new (mdTypeOf<CVQ1TwisterProperties>()) CVQ1TwisterProperties;
    Ptr<CModelConfiguration> pmc = tstBoxMechanismModel(1.0f);
    tstAddAnimations(pmc, {{"Spin", 10}, {"TwisterGrowing", 10}});
    ptp->ep_pmcModel = pmc;
    ptp->ep_iSpinDirection = iSpinDirection;
    ptp->ep_fSize = fSize;
    ptp->ep_fLifeTime = fLife;
    // Brings the simulation's clock to the fixture's present before creation, so that times taken
    // from that clock agree with Now().
    plf_sim.sim_tmCurrent = Now();
    CVQ1TwisterEntity *pen = dynamic_cast<CVQ1TwisterEntity *>(ptp->CreateEntity());
    obDeleteObject(ptp);
    if (pen != nullptr) pen->en_henOwner = tt_penOwner;
    return pen;
  }
  // A unit box hull of the entity at the position.
  CHull *NewHull(CEntity *pen, const Vector3f &vAt) {
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->SetShape(CPrimitiveDesc(PRT_BOX, 1, 1, 1));
    phu->as_penOwner = pen;
    phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vAt));
    // The hull belongs to the fixture and stays until TearDown, so each touch adds two more to the
    // list.
    tt_apas.push_back(phu);
    return phu;
  }
  // The twister's hull at (5, 1, 5) touches the entity's.
  void Touch(CVQ1TwisterEntity *penTwister, CEntity *penOther) {
    // The hulls' places are fixed and do not follow the entities' own placements. The normal
    // points along +x from the twister to the other hull, and the point lies halfway between their
    // centres: (5 + 6) / 2 = 5.5.
    SContactNotification cn;
    cn.cn_phuThis = NewHull(penTwister, Vector3f(5, 1, 5));
    cn.cn_phuOther = NewHull(penOther, Vector3f(6, 1, 5));
    cn.cn_vPoint = Vector3f(5.5f, 1, 5);
    cn.cn_vNormal = Vector3f(1, 0, 0);
    penTwister->OnTouch(cn);
  }
  // A projectile whose parameters come from a file of that base name.
  CGenericProjectileEntity *NewProjectile(const char *strKind) {
    const std::string strFile = std::string("Temp/TwisterTouchTest/") + strKind + ".ep";
    // Noted before the write, so TearDown also removes a file whose writing or reading back went
    // wrong.
    tt_astrFiles.push_back(strFile);
    Ptr<CResource> pres(new (mdTypeOf<CGenericProjectileParams>()) CGenericProjectileParams);
    // Written and read back so that the parameters carry their file's name. Each kind gets the
    // same default parameters, so a difference between two projectiles' settings can only come
    // from that name.
    Ptr<CResource> presRead = tstWriteResourceFile(strFile.c_str(), pres);
    CGenericProjectileEntity *pen = new (mdTypeOf<CGenericProjectileEntity>()) CGenericProjectileEntity;
    wldAddEntity(pen);
    pen->en_pbppProjectileParams = dynamic_cast<CBaseProjectileParams *>(presRead.Get());
    return pen;
  }
  // Walks the world's entity list afresh on each call, so a deleted spinner drops out of the next
  // result. Pointers from an earlier result may be stale after a step or a deletion.
  std::vector<CVQ1SpinnerEntity *> Spinners(void) const {
    std::vector<CVQ1SpinnerEntity *> apen;
    for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
      if (auto *pen = dynamic_cast<CVQ1SpinnerEntity *>(ecf_pwo->wo_cenEntities[i])) apen.push_back(pen);
    }
    return apen;
  }
  // Moves the fixture's time on by one step; the waiting loops rely on Now() growing with each
  // call.
  void Step(void) { Tick(tt_penOwner); }
  // Spinner properties the fixture frees.
  CVQ1SpinnerProperties &NewSettings(void) {
    CVQ1SpinnerProperties *psp = new (mdTypeOf<CVQ1SpinnerProperties>()) CVQ1SpinnerProperties;
    tt_aepSettings.push_back(psp);
    return *psp;
  }
};

struct SSpinCase {
  const char *sc_strKind;  // a projectile's file; null: the entity of sc_iEntity
  INDEX sc_iEntity;        // 0 projectile, 1 player, 2 another puppet
  // Radians, negative for direction 1: -4.363323 is -250 degrees, -8.726646 is -500 and -3.1415927
  // is -180.
  FLOAT sc_fRotation;      // for spin direction 1
  FLOAT sc_fSpinTime;
  FLOAT sc_fUpSpeed;       // for size 4
};

}  // namespace

// Asks GetSpinnerSettings directly, so no spinner is made and nothing enters the owner's list. One
// twister can therefore serve all the rows.
TEST_F(TwisterTouch, TheSpinnerIsSetByTheExactClassOfWhatIsTouched) {
  const SSpinCase asc[] = {
    {"Grenade", 0, -4.363323f, 2.5f, 1.5f},
    {"lavabomb", 0, -4.363323f, 2.5f, 1.5f},
    {"Projectile_BeastBig", 0, -4.363323f, 2.5f, 1.5f},
    {"Canonball", 0, -8.726646f, 0.2f, 6.0f},
    {"Rocket", 0, -3.1415927f, 1.5f, 0.4f},
    {nullptr, 2, -3.1415927f, 0.5f, 2.0f},
  };
  CVQ1TwisterEntity *pen = NewTwister(1);
  ASSERT_NE(pen, nullptr);
  for (const SSpinCase &sc : asc) {
    CEntity *penTouched = sc.sc_strKind != nullptr ? (CEntity *)NewProjectile(sc.sc_strKind)
                                                   : (CEntity *)NewMonster(BA_EVIL, Vector3f(0, 0, 0));
    // Fresh properties for each row, so a value left by the row before cannot pass for this one's.
    CVQ1SpinnerProperties &spp = NewSettings();
    ASSERT_TRUE(pen->GetSpinnerSettings(penTouched, spp)) << sc.sc_strKind;
    EXPECT_EQ(spp.ep_henSpinned.Get(), penTouched);
    EXPECT_FLOAT_EQ(spp.ep_fSpinRotationEul, sc.sc_fRotation) << sc.sc_strKind;
    EXPECT_FLOAT_EQ(spp.ep_fSpinTime, sc.sc_fSpinTime) << sc.sc_strKind;
    EXPECT_FLOAT_EQ(spp.ep_fUpSpeed, sc.sc_fUpSpeed) << sc.sc_strKind;
    EXPECT_FALSE(spp.ep_bImpulse);
  }
  // The player's lift and impulse are drawn; a size below 0 lifts nothing.
  CPlayerPuppetEntity *penPlayer = NewPlayer(Vector3f(0, 0, 0));
  // The properties the twister was made from are already freed, so these changes to the live
  // entity are what the next call reads.
  pen->en_fSize = -1.0f;
  pen->en_iSpinDirection = 0;
  CVQ1SpinnerProperties &spp = NewSettings();
  ASSERT_TRUE(pen->GetSpinnerSettings(penPlayer, spp));
  EXPECT_FLOAT_EQ(spp.ep_fSpinRotationEul, 0.0f);
  EXPECT_FLOAT_EQ(spp.ep_fSpinTime, 3.0f);
  EXPECT_EQ(spp.ep_fUpSpeed, 0.0f);
  EXPECT_TRUE(spp.ep_bImpulse);
  // A drawn value can only be held to its range. The player's touch test expects the same range
  // for the spinner's life.
  EXPECT_GE(spp.ep_fImpulseDuration, 1.4f);
  EXPECT_LT(spp.ep_fImpulseDuration, 1.9f);
}

// Both twisters have the same owner, and the owner keeps the list of caught entities. That is why
// the second twister is refused as well as the first.
TEST_F(TwisterTouch, AnEntityBeingSpunIsNeitherSpunNorHurtAgain) {
  CWitFoePuppet *penMonster = NewMonster(BA_EVIL, Vector3f(6, 1, 5));
  CVQ1TwisterEntity *penFirst = NewTwister(1);
  CVQ1TwisterEntity *penSecond = NewTwister(1);
  Touch(penFirst, penMonster);
  const std::vector<CVQ1SpinnerEntity *> apen = Spinners();
  ASSERT_EQ(apen.size(), 1u);
  EXPECT_EQ(apen[0]->en_henSpinned.Get(), penMonster);
  EXPECT_EQ(apen[0]->en_henOwner.Get(), tt_penOwner);
  // The centre is the place of the twister's hull in the contact, not the contact point.
  EXPECT_EQ(apen[0]->en_vCenterOfRotation, Vector3f(5, 1, 5));
  ASSERT_EQ(penMonster->wfp_admgReceived.size(), 1u);
  const CDamage &dmg = penMonster->wfp_admgReceived[0];
  EXPECT_EQ(dmg.dmg_slAmount, 2);
  EXPECT_EQ(dmg.dmg_eType, DMT_PIERCING);
  EXPECT_EQ(dmg.dmg_henInflictor.Get(), penFirst);
  // The contact's normal turned round: Touch passes (1, 0, 0).
  EXPECT_EQ(dmg.dmg_vDirection, Vector3f(-1, 0, 0));
  EXPECT_EQ(dmg.dmg_vHitPosition, Vector3f(5.5f, 1, 5));
  EXPECT_TRUE(tt_penOwner->IsSpinnedEntity(penMonster));

  // The damage count must stand still too: a refused touch ends before it hurts.
  Touch(penSecond, penMonster);
  Touch(penFirst, penMonster);
  EXPECT_EQ(Spinners().size(), 1u);
  EXPECT_EQ(penMonster->wfp_admgReceived.size(), 1u);
  // Its spinner gone, the entity can be caught again.
  apen[0]->Delete();
  // No step lies between the deletion and this check, so the entry must stop counting at once.
  EXPECT_FALSE(tt_penOwner->IsSpinnedEntity(penMonster));
  Touch(penSecond, penMonster);
  EXPECT_EQ(Spinners().size(), 1u);
  EXPECT_EQ(penMonster->wfp_admgReceived.size(), 2u);
}

// The list entry and the spinner are separate things: the blast gets the first without the second.
// The second twister turns the other way but shares the owner, and makes no spinner either.
TEST_F(TwisterTouch, AWindBlastEntersTheListAndIsNeverSpun) {
  CGenericProjectileEntity *penBlast = NewProjectile("WindBlast");
  CVQ1TwisterEntity *pen = NewTwister(1);
  Touch(pen, penBlast);
  EXPECT_TRUE(tt_penOwner->IsSpinnedEntity(penBlast));
  EXPECT_TRUE(Spinners().empty());
  Touch(NewTwister(-1), penBlast);
  EXPECT_TRUE(Spinners().empty());
}

TEST_F(TwisterTouch, NothingIsTouchedWithoutAnOwnerOrAfterItsLife) {
  CWitFoePuppet *penMonster = NewMonster(BA_EVIL, Vector3f(6, 1, 5));
  CVQ1TwisterEntity *pen = NewTwister(1);
  pen->en_henOwner = nullptr;
  Touch(pen, penMonster);
  // The owner is put back so that only the stop time can refuse the second touch.
  pen->en_henOwner = tt_penOwner;
  // A stop time equal to the present already counts as over.
  pen->en_tmStopTime = Now();
  Touch(pen, penMonster);
  EXPECT_TRUE(Spinners().empty());
  EXPECT_TRUE(penMonster->wfp_admgReceived.empty());
  EXPECT_FALSE(tt_penOwner->IsSpinnedEntity(penMonster));
}

TEST_F(TwisterTouch, ASpinDirectionOfZeroPlaysSpinReversed) {
  for (INDEX iDirection : {0, 1}) {
    CVQ1TwisterEntity *pen = NewTwister(iDirection);
    CModelInstance *pmi = pen->GetModelRenderable()->GetModelInstance();
    ASSERT_NE(pmi, nullptr);
    PlayedListImp *ppli = pmi->mi_aqAnimQueue.GetNewestState();
    ASSERT_NE(ppli, nullptr);
    ASSERT_EQ(ppli->pli_apaPlayedAnims.Count(), 2);
    // Direction 0 expects looping and reverse together on Spin, direction 1 looping alone. The
    // growing animation plays once and keeps its flags either way.
    const ULONG ulReverse = iDirection == 0 ? (ULONG)PAF_REVERSE : 0UL;
    EXPECT_EQ(ppli->pli_apaPlayedAnims[0].pai_idAnimation, IDENT("Spin"));
    EXPECT_EQ(ppli->pli_apaPlayedAnims[0].pai_ulFlags, (ULONG)PAF_LOOPING | ulReverse) << iDirection;
    EXPECT_EQ(ppli->pli_apaPlayedAnims[1].pai_idAnimation, IDENT("TwisterGrowing"));
    EXPECT_EQ(ppli->pli_apaPlayedAnims[1].pai_ulFlags, (ULONG)PAF_REMOVEONEND);
  }
}

TEST_F(TwisterTouch, APlayerIsLiftedBrieflyAndHeldFromTheOwnersTwistersForThreeSeconds) {
  CPlayerPuppetEntity *penPlayer = NewPlayer(Vector3f(6, 1, 5));
  // The push works on a body, so the player is given one by hand. It is listed for deletion and
  // the player is remembered, so that TearDown can part the two first.
  CDynamicBody *pbo = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
  tt_apas.push_back(pbo);
  penPlayer->en_pbo = pbo;
  tt_penBodied = penPlayer;
  // Ten seconds of life, so the twister cannot run out within the three seconds under test.
  CVQ1TwisterEntity *pen = NewTwister(1, 4.0f, 10.0f);
  const Time tmTouch = Now();
  Touch(pen, penPlayer);
  std::vector<CVQ1SpinnerEntity *> apen = Spinners();
  ASSERT_EQ(apen.size(), 1u);
  const FLOAT fPush = timToSeconds(apen[0]->en_tmExpire - tmTouch);
  EXPECT_GE(fPush, 1.4f);
  EXPECT_LT(fPush, 1.9f);
  // Lifted while the push lasts, then left alone.
  Step();
  EXPECT_GT(penPlayer->en_pbo->GetLinearVelocity().y, 0.0f);
  EXPECT_FALSE(penPlayer->en_bTouchedFloor);
  // Touches on every step up to 2.9 seconds. The push ends before 1.9 at the latest, so the last
  // second shows that the player stays held after the push is over.
  while (Now() < tmTouch + simSecondsToTime(2.9)) {
    Step();
    Touch(pen, penPlayer);
  }
  EXPECT_EQ(Spinners().size(), 1u);
  const Vector3f vAfterPush = penPlayer->en_pbo->GetLinearVelocity();
  Step();
  // The spinner still exists here but no longer changes the velocity.
  EXPECT_EQ(penPlayer->en_pbo->GetLinearVelocity(), vAfterPush);
  while (Now() < tmTouch + simSecondsToTime(3.05)) Step();
  // Past three seconds the spinner and the list entry are both gone, so the next touch catches the
  // player again.
  EXPECT_TRUE(Spinners().empty());
  EXPECT_FALSE(tt_penOwner->IsSpinnedEntity(penPlayer));
  Touch(pen, penPlayer);
  EXPECT_EQ(Spinners().size(), 1u);
}

TEST_F(TwisterTouch, ItIsDeletedOnTheFirstStepMoreThanTwoSecondsAfterItsLife) {
  // Held by handle, since a plain pointer would dangle after the deletion being waited for.
  const Handle<CEntity> hen(NewTwister(1, 4.0f, 1.0f));
  // One second of life and the two seconds after it.
  const Time tmEnd = Now() + simSecondsToTime(3.0);
  // Steps only while the next step still lands at or before the end, so the single step after the
  // loop is the first one past it.
  while (Now() + simSecondsToTime(TWT_STEP) <= tmEnd) {
    Step();
    ASSERT_NE(hen.Get(), nullptr) << timToSeconds(Now());
  }
  Step();
  EXPECT_EQ(hen.Get(), nullptr);
}
