// The laser: its barrels take turns, each barrel's recoil starts as far
// into itself as its shot came late, a release lets the spin finish its
// turn, nothing switches it to idle while it recoils or spins, and a saved
// barrel outside the four is taken modulo 4.
#include "Game/Tests/Weapons/Support/TestKindWeapons.h"
#include "Game/Weapons/Kinds/LaserWeapon.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include <string>
#include <vector>

namespace {

const char *const _astrLaserMuzzles[4] = {"BarrelLU", "BarrelLD", "BarrelRU", "BarrelRD"};
const char *const _astrLaserRecoils[4] = {"BarrelFireLU", "BarrelFireLD", "BarrelFireRU", "BarrelFireRD"};

// The barrel and the fire placement of every shot.
class CNotingLaser : public TTestKindWeapon<CLaserWeaponEntity> {
public:
  std::vector<std::string> nl_astrBarrels;
  std::vector<Vector3f> nl_avFrom;
  BOOL OnFire(FLOAT fFirePower, BOOL &bStop) override {
    const std::string strBarrel = GetBarrelName().GetName();
    QuatVect qvFire;
    GetFirePlacement(qvFire);
    const BOOL bShot = TTestKindWeapon<CLaserWeaponEntity>::OnFire(fFirePower, bStop);
    if (bShot && !bStop) {
      nl_astrBarrels.push_back(strBarrel);
      nl_avFrom.push_back(qvFire.v);
    }
    return bShot;
  }
};

class LaserWeapon : public TestKindWeaponWorld {
protected:
  void SetUp(void) override {
    TestKindWeaponWorld::SetUp();
    Carry({WI_LASER}, 50);
  }
  // The laser with a "Fire" spin of 0.5 s, a recoil of 0.1 s for each
  // barrel and the four muzzles side by side.
  CNotingLaser *NewLaser(void) {
    Ptr<CLaserWeaponParams> plwp = NewKindParams<CLaserWeaponParams>(0.5f);
    CModelConfiguration *pmc = plwp->bwp_pmcModel.Get();
    CAnimSet *pas = mdlNewAnimSet();
    for (const char *str : _astrLaserRecoils) atsAddAnimation(pas, str, 0, 10, 100.0f);
    pas->mdPostRead();
    pmc->mc_pahAnimHost->AddAnimSet(pas);
    for (INDEX i = 0; i < 4; i++) {
      CModelConfigChild *pmcc = pmc->mc_pmcchChildrenHolder->AddChild(IDENT(_astrLaserMuzzles[i]));
      pmcc->mcc_qvTargetOffset = QuatVect(Quaternion::Identity(), Vector3f(0.1f * (FLOAT)i, 0.0f, -0.5f));
    }
    CNotingLaser *pen = memNewTypedObject<CNotingLaser>(mdTypeOf<CLaserWeaponEntity>());
    CreateKind(pen, WI_LASER, Ptr<CBaseWeaponParams>(plwp.Get()), TRUE);
    return pen;
  }
  static CAnimQueue *Queue(CBaseWeaponEntity *pen) { return &pen->en_hmiWeapon.Get()->mi_aqAnimQueue; }
  // The newest play of the animation in the newest state, or null.
  static const PlayedAnimImp *Playing(CBaseWeaponEntity *pen, const char *strAnim) {
    const PlayedAnim pa = CAnimQueue::FindAnim(Queue(pen), IDENT(strAnim));
    return pa.pa_ulAnim != (ULONG)-1 ? CAnimQueue::FindPlayingAnim(&pa) : nullptr;
  }
  void StepAt(FLOAT fSeconds) { StepAtRate(1, fSeconds, fSeconds); }
};

}  // namespace

TEST_F(LaserWeapon, TheBarrelsFireInTurnFromTheirOwnMuzzlesAndARunStartsAtTheFirst) {
  CNotingLaser *pen = NewLaser();
  EXPECT_EQ(pen->en_fThreatSoundRange, 20.0f);
  EXPECT_TRUE(pen->GetFireAnim().IsEmpty());
  HoldFire();
  StepAtRate(20, 0.0f, 0.45f);
  ASSERT_EQ(pen->Shots(), 5);
  EXPECT_EQ(pen->nl_astrBarrels, (std::vector<std::string>{"BarrelLU", "BarrelLD", "BarrelRU", "BarrelRD", "BarrelLU"}));
  for (INDEX i = 1; i < 4; i++) EXPECT_NEAR(pen->nl_avFrom[i].x - pen->nl_avFrom[0].x, 0.1f * (FLOAT)i, 1e-4f) << i;
  EXPECT_EQ(pen->en_iLaserBarrel, 1);
  EXPECT_TRUE(pen->en_bFiring);
  // The last shot's recoil plays over the looping spin.
  const PlayedAnimImp *ppaiFire = Playing(pen, "Fire");
  ASSERT_NE(ppaiFire, nullptr);
  EXPECT_EQ(ppaiFire->pai_ulFlags, (ULONG)PAF_LOOPING);
  EXPECT_NE(Playing(pen, "BarrelFireLU"), nullptr);
  // A new run begins at the first barrel again.
  ReleaseFire();
  StepAt(0.5f);
  HoldFire();
  StepAt(1.0f);
  ASSERT_EQ(pen->Shots(), 6);
  EXPECT_EQ(pen->nl_astrBarrels.back(), "BarrelLU");
}

TEST_F(LaserWeapon, ABarrelRecoilStartsAsFarIntoItselfAsTheShotCameLate) {
  CNotingLaser *pen = NewLaser();
  HoldFire();
  StepAt(0.0f);
  const PlayedAnimImp *ppaiFirst = Playing(pen, "BarrelFireLU");
  ASSERT_NE(ppaiFirst, nullptr);
  EXPECT_EQ(ppaiFirst->pai_fTimeOffset, 0.0f);
  EXPECT_EQ(ppaiFirst->pai_ulFlags, (ULONG)PAF_REMOVEONEND);
  // Due at 0.1, made at 0.13.
  StepAt(0.13f);
  ASSERT_EQ(pen->Shots(), 2);
  const PlayedAnimImp *ppaiLate = Playing(pen, "BarrelFireLD");
  ASSERT_NE(ppaiLate, nullptr);
  EXPECT_NEAR(ppaiLate->pai_fTimeOffset, 0.03f, 1e-4f);
  // The period kept its pace: the next is due at 0.2, on time.
  StepAt(0.2f);
  ASSERT_EQ(pen->Shots(), 3);
  const PlayedAnimImp *ppaiOnTime = Playing(pen, "BarrelFireRU");
  ASSERT_NE(ppaiOnTime, nullptr);
  EXPECT_NEAR(ppaiOnTime->pai_fTimeOffset, 0.0f, 1e-4f);
  // A step before the next is due neither fires nor moves the barrel on.
  StepAt(0.25f);
  EXPECT_EQ(pen->Shots(), 3);
  EXPECT_EQ(pen->en_iLaserBarrel, 3);
}

TEST_F(LaserWeapon, AReleaseLetsTheSpinFinishItsTurnAndAtTheEndOfATurnStopsIt) {
  const struct {
    FLOAT fRelease;
    BOOL bFinishes;
  } aCases[] = {{0.25f, TRUE}, {0.5f, FALSE}};
  for (const auto &c : aCases) {
    CNotingLaser *pen = NewLaser();
    HoldFire();
    StepAtRate(10, 0.0f, c.fRelease);
    SetSeconds(c.fRelease);
    ReleaseFire();
    EXPECT_EQ(pen->en_wsState, WS_IDLE) << c.fRelease;
    const PlayedAnimImp *ppai = Playing(pen, "Fire");
    if (!c.bFinishes) {
      EXPECT_EQ(ppai, nullptr);
      EXPECT_NE(Playing(pen, "Idle"), nullptr);
    } else {
      ASSERT_NE(ppai, nullptr) << c.fRelease;
      EXPECT_EQ(ppai->pai_ulFlags, 0u);
      EXPECT_NEAR(ppai->pai_fTimeOffset, 0.25f, 1e-4f);
      // Idle waits until the turn is over.
      SetSeconds(0.4f);
      pen->SetState(WS_IDLE);
      EXPECT_NE(Playing(pen, "Fire"), nullptr);
      SetSeconds(0.6f);
      pen->SetState(WS_IDLE);
      EXPECT_EQ(Playing(pen, "Fire"), nullptr);
      EXPECT_NE(Playing(pen, "Idle"), nullptr);
    }
    pen->Delete();
    tww_tmStart = Now() + Time{10 * TIM_ONESECOND};
  }
}

TEST_F(LaserWeapon, NothingSwitchesItToIdleWhileItRecoilsOrSpins) {
  CNotingLaser *pen = NewLaser();
  // Recoiling, nothing spinning.
  pen->en_wsState = WS_RECOIL;
  const ULONG ulAge = Queue(pen)->aq_paqi->aq_ulAge;
  pen->PlayIdleAnim();
  pen->OnRecoilEnd();
  EXPECT_EQ(pen->en_wsState, WS_IDLE);
  EXPECT_EQ(Queue(pen)->aq_paqi->aq_ulAge, ulAge);
  // During a run with a recoil of its own: the run's animations stay.
  pen->Delete();
  Ptr<CLaserWeaponParams> plwp = NewKindParams<CLaserWeaponParams>(0.5f);
  plwp->bwp_fMinRecoilDuration = plwp->bwp_fMaxRecoilDuration = 0.05f;
  auto *penSlow = NewKind<CLaserWeaponEntity>(WI_LASER, Ptr<CBaseWeaponParams>(plwp.Get()));
  HoldFire();
  StepAtRate(40, 0.0f, 0.3f);
  EXPECT_EQ(penSlow->Shots(), 4);
  EXPECT_NE(Playing(penSlow, "Fire"), nullptr);
  EXPECT_EQ(Playing(penSlow, "Fire")->pai_ulFlags, (ULONG)PAF_LOOPING);
}

TEST_F(LaserWeapon, ASavedBarrelOutsideTheFourIsTakenModuloFour) {
  gmForgetValueRepairReports();
  CLogLines ll(LL_WARNING);
  const struct {
    INDEX iSaved, iRead;
  } aCases[] = {{0, 0}, {3, 3}, {6, 2}, {-1, 3}, {-8, 0}, {0x7FFFFFFF, 3}};
  CNotingLaser *pen = NewLaser();
  for (const auto &c : aCases) {
    pen->en_iLaserBarrel = c.iSaved;
    pen->mdPostRead();
    EXPECT_EQ(pen->en_iLaserBarrel, c.iRead) << c.iSaved;
    EXPECT_EQ(pen->GetBarrelName(), IDENT(_astrLaserMuzzles[c.iRead])) << c.iSaved;
  }
  EXPECT_EQ(ll.Count(LL_WARNING, "en_iLaserBarrel"), 1);
  gmForgetValueRepairReports();
}

TEST_F(LaserWeapon, ARunThatAReloadInterruptsKeepsOneSpin) {
  Ptr<CLaserWeaponParams> plwp = NewKindParams<CLaserWeaponParams>(0.5f);
  plwp->bwp_ctFiresToReload = 3;
  plwp->bwp_fReloadDuration = 0.2f;
  auto *pen = NewKind<CLaserWeaponEntity>(WI_LASER, Ptr<CBaseWeaponParams>(plwp.Get()));
  HoldFire();
  StepAtRate(20, 0.0f, 1.0f);
  EXPECT_GT(pen->Shots(), 3);
  const PlayedListImp *ppli = Queue(pen)->GetNewestState();
  ASSERT_NE(ppli, nullptr);
  INDEX ctSpins = 0;
  for (INDEX i = 0; i < ppli->pli_apaPlayedAnims.Count(); i++) {
    if (ppli->pli_apaPlayedAnims[i].pai_idAnimation == IDENT("Fire")) ctSpins++;
  }
  EXPECT_EQ(ctSpins, 1);
}
