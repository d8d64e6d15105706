// What follows a run of shots: the recoil, its length and the fire
// animation stretched over it, and the reload after a number of shots.
#include "Game/Tests/Weapons/Support/TestWeaponWorld.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"

namespace {

class RecoilReload : public TestWeaponWorld {
protected:
  // The newest play of the animation on the weapon's model, or null.
  static const PlayedAnimImp *NewestPlay(CBaseWeaponEntity *pen, const char *strAnim) {
    CModelInstance *pmi = pen->en_hmiWeapon.Get();
    if (pmi == nullptr) return nullptr;
    PlayedAnim pa = CAnimQueue::FindAnim(&pmi->mi_aqAnimQueue, IDENT(strAnim));
    return CAnimQueue::FindPlayingAnim(&pa);
  }
  static const PlayedListImp *NewestState(CBaseWeaponEntity *pen) {
    CModelInstance *pmi = pen->en_hmiWeapon.Get();
    return pmi != nullptr ? pmi->mi_aqAnimQueue.GetNewestState() : nullptr;
  }
};

}  // namespace

TEST_F(RecoilReload, TheRecoilFollowsThePowerOrTheFireAnimation) {
  struct {
    FLOAT fMin, fMax, fPower, fFireLength;
    FLOAT fRecoil;
    FLOAT fAnimSpeed;
  } aCases[] = {
    {0.3f, 0.5f, 0.5f, 0.6f, 0.4f, 0.6f / 0.4f},
    {0.3f, 0.5f, 0.0f, 0.6f, 0.3f, 0.6f / 0.3f},
    // Without a minimum the fire animation sets the pace.
    {0.0f, 0.5f, 0.5f, 0.6f, 0.6f, 1.0f},
    // Without an animation either there is no recoil; and an animation
    // over a recoil of nothing plays at its own speed.
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {-1.0f, -2.0f, 0.0f, 0.6f, 0.6f, 1.0f},
  };
  for (const auto &c : aCases) {
    Ptr<CBaseWeaponParams> pbwp = twkNewParams(0.0f, c.fFireLength, tww_pbsFire.Get());
    pbwp->bwp_fMinRecoilDuration = c.fMin;
    pbwp->bwp_fMaxRecoilDuration = c.fMax;
    CTestWeaponEntity *pen = NewWeapon(WI_TOMMY_GUN, TRUE, pbwp);
    ASSERT_NE(pen, nullptr);
    pen->en_fLastFirePower = c.fPower;
    EXPECT_NEAR(pen->ComputeRecoilDuration(c.fFireLength), c.fRecoil, 1e-6f) << c.fMin << " " << c.fPower;
    pen->StartRecoil();
    EXPECT_EQ(pen->en_wsState, WS_RECOIL);
    EXPECT_NEAR(pen->en_fRecoilDuration, c.fRecoil, 1e-6f) << c.fMin << " " << c.fPower;
    const PlayedAnimImp *ppai = NewestPlay(pen, "Fire");
    if (c.fFireLength > 0.0f) {
      ASSERT_NE(ppai, nullptr);
      EXPECT_NEAR(ppai->pai_fSpeedMul, c.fAnimSpeed, 1e-5f) << c.fMin << " " << c.fPower;
      EXPECT_EQ(ppai->pai_ulFlags, (ULONG)PAF_REMOVEONEND);
    } else {
      EXPECT_EQ(ppai, nullptr);
    }
    pen->Delete();
  }
}

TEST_F(RecoilReload, TheRecoilEndsOnTimeAndTheWeaponIsReadyAgain) {
  CTestWeaponEntity *pen = NewWeapon(WI_TOMMY_GUN);
  ASSERT_NE(pen, nullptr);
  tww_ppl->twp_ctWeaponReady = 0;
  HoldFire();
  StepAtRate(50, 0.0f, 0.0f);
  ReleaseFire();
  StepAtRate(50, 0.02f, 0.08f);
  EXPECT_EQ(pen->en_wsState, WS_RECOIL);
  StepAtRate(50, 0.1f, 0.12f);
  EXPECT_EQ(pen->en_wsState, WS_IDLE);
  EXPECT_EQ(tww_ppl->twp_ctWeaponReady, 1);
  EXPECT_EQ(pen->Shots(), 1);
}

TEST_F(RecoilReload, AfterItsShotsTheWeaponReloadsAndFiresAtOnceAgain) {
  Ptr<CBaseWeaponParams> pbwp = twkNewParams(0.1f, 0.3f, tww_pbsFire.Get());
  pbwp->bwp_ctFiresToReload = 2;
  CTestWeaponEntity *pen = NewWeapon(WI_TOMMY_GUN, TRUE, pbwp);
  ASSERT_NE(pen, nullptr);
  HoldFire();
  // Two shots a recoil apart, then the reload at the end of the second
  // recoil.
  StepAtRate(100, 0.0f, 0.3f);
  EXPECT_EQ(pen->Shots(), 2);
  EXPECT_EQ(pen->en_wsState, WS_RELOAD);
  EXPECT_EQ(pen->en_ctShootsFiredFromRound, 0);
  const PlayedListImp *ppli = NewestState(pen);
  ASSERT_NE(ppli, nullptr);
  EXPECT_EQ(ppli->pli_fFadeTime, 0.2f);
  const PlayedAnimImp *ppai = NewestPlay(pen, "Reload");
  ASSERT_NE(ppai, nullptr);
  EXPECT_EQ(ppai->pai_ulFlags, (ULONG)PAF_REMOVEONEND);
  EXPECT_EQ(ppai->pai_fSpeedMul, 1.0f);
  const FLOAT fReloadStart = timToSeconds(ppli->pli_tmStartTime - tww_tmStart);
  // The reload lasts its animation (0.8 s); still held, the weapon fires
  // on the next step, without waiting for a recoil.
  StepAtRate(100, 0.31f, fReloadStart + 0.79f);
  EXPECT_EQ(pen->Shots(), 2);
  StepAtRate(100, fReloadStart + 0.8f, fReloadStart + 0.83f);
  ASSERT_EQ(pen->Shots(), 3);
  const FLOAT fThirdShot = timToSeconds(pen->tw_atmShots[2] - tww_tmStart);
  EXPECT_GT(fThirdShot, fReloadStart + 0.805f);
  EXPECT_LT(fThirdShot, fReloadStart + 0.825f);
}

TEST_F(RecoilReload, AReloadDurationStretchesTheAnimation) {
  struct {
    FLOAT fReloadDuration;
    FLOAT fSpeed;
    FLOAT fLasts;
  } aCases[] = {{1.6f, 0.5f, 1.6f}, {0.4f, 2.0f, 0.4f}, {0.0f, 1.0f, 0.8f}};
  for (const auto &c : aCases) {
    Ptr<CBaseWeaponParams> pbwp = twkNewParams(0.1f, 0.3f, tww_pbsFire.Get());
    pbwp->bwp_ctFiresToReload = 1;
    pbwp->bwp_fReloadDuration = c.fReloadDuration;
    CTestWeaponEntity *pen = NewWeapon(WI_TOMMY_GUN, TRUE, pbwp);
    ASSERT_NE(pen, nullptr);
    pen->StartReload();
    const PlayedAnimImp *ppai = NewestPlay(pen, "Reload");
    ASSERT_NE(ppai, nullptr);
    EXPECT_NEAR(ppai->pai_fSpeedMul, c.fSpeed, 1e-6f) << c.fReloadDuration;
    Time tmThink{0};
    EXPECT_EQ(PendingCall(pen, pen->mdGetDataType(), &tmThink), &mdMethodThunk<&CBaseWeaponEntity::OnWeaponReloaded>);
    EXPECT_NEAR(timToSeconds(tmThink - Now()), c.fLasts, 1e-5f) << c.fReloadDuration;
    pen->Delete();
  }
}
