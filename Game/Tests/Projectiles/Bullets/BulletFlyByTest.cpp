// Fly-by sounds of ray bullets: which players beside the line of fire hear
// one, only the first bullet of a volley, never electricity; and how a
// puppet plays one on its two sources by turns.
#include "Game/Tests/Projectiles/Bullets/BulletWorld.h"
#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"
#include "Game/Projectiles/Bullets/BulletHits.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <gtest/gtest.h>

namespace {

class BulletFlyBys : public BulletWorld {
protected:
  CGameInfoEntity *bfb_pgie = nullptr;

  void SetUp(void) override {
    BulletWorld::SetUp();
    plf_ggp.ggp_bpBulletParams.bp_absBulletFlyBySounds.Push() = sndtestStaticSound(0.5f).Get();
    bfb_pgie = new (mdTypeOf<CGameInfoEntity>()) CGameInfoEntity;
    wldAddEntity(bfb_pgie);
    bfb_pgie->OnCreate(nullptr);
  }
  void TearDown(void) override {
    plf_ggp.ggp_bpBulletParams.bp_absBulletFlyBySounds.Clear();
    BulletWorld::TearDown();
  }
  CPlayerPuppetEntity *NewPlayer(INDEX iSlot, const Vector3f &vPosition) {
    CPlayerPuppetEntity *ppup = new (mdTypeOf<CPlayerPuppetEntity>()) CPlayerPuppetEntity;
    wldAddEntity(ppup);
    ppup->OnCreate(nullptr);
    bfb_pgie->AttachPlayer(iSlot, dynamic_cast<CPlayerBrainEntity *>(ppup->en_henBrain.Get()), ppup);
    ppup->SetPlacement(QuatVect(Quaternion::Identity(), vPosition));
    return ppup;
  }
};

TEST_F(BulletFlyBys, OnlyPlayersCloseBesideTheLineAndWellBeforeTheHitHearTheFirstBullet) {
  NewBox(Vector3f(0, 1, -40), Vector3f(40, 40, 0.5f), "solid");
  const struct {
    Vector3f vPlayer;
    BOOL bHears;
  } acases[] = {
    {Vector3f(3, 0, -10), TRUE},
    {Vector3f(12, 0, -10), FALSE},
    // Less than 10 m before the hit point.
    {Vector3f(3, 0, -33), FALSE},
  };
  CPlayerPuppetEntity *apen[3];
  for (INDEX i = 0; i < 3; i++) apen[i] = NewPlayer(i, acases[i].vPlayer);
  bulResetVolleyState();
  Fire(Vector3f(0, 1, 0), Vector3f(0, 0, -1));
  for (INDEX i = 0; i < 3; i++) EXPECT_EQ(apen[i]->en_ctBulletFlyBys, acases[i].bHears ? 1 : 0) << i;
  // The rest of the volley is silent; the next volley is heard again.
  Fire(Vector3f(0, 1, 0), Vector3f(0, 0, -1));
  EXPECT_EQ(apen[0]->en_ctBulletFlyBys, 1);
  bulResetVolleyState();
  Fire(Vector3f(0, 1, 0), Vector3f(0, 0, -1));
  EXPECT_EQ(apen[0]->en_ctBulletFlyBys, 2);
  // Electricity makes none, and leaves the flag for a later bullet.
  bulResetVolleyState();
  bw_pshe->en_btBulletType = BT_ELECTRICITY;
  Fire(Vector3f(0, 1, 0), Vector3f(0, 0, -1));
  EXPECT_EQ(apen[0]->en_ctBulletFlyBys, 2);
  EXPECT_TRUE(bulGetVolleyState().bvs_bFlyByAllowed);
}

TEST_F(BulletFlyBys, APuppetPlaysFlyBysOnItsTwoSourcesByTurns) {
  CSoundSource *apss[2] = {bw_penOwner->en_hssBulletFlyBy1.Get(), bw_penOwner->en_hssBulletFlyBy2.Get()};
  ASSERT_NE(apss[0], nullptr);
  ASSERT_NE(apss[1], nullptr);
  ASSERT_NE(apss[0], apss[1]);
  for (INDEX i = 0; i < 4; i++) {
    const Vector3f vPoint(1.0f + (FLOAT)i, 2, 3);
    bw_penOwner->PlayBulletFlyBy(vPoint, 5.0f);
    CSoundSource *pss = apss[i % 2];
    EXPECT_LT(Length(pss->GetAbsolutePlacement().v - vPoint), 1e-4f) << i;
    const CSoundChannel &sc = *pss->ss_pscChannel;
    EXPECT_GE(sc.sc_fPitch, 0.75f);
    EXPECT_LE(sc.sc_fPitch, 1.25f);
    EXPECT_EQ(sc.sc_ulFlags, 2u);
    EXPECT_NE(sc.sc_pbsPlaying.Get(), nullptr);
  }
  EXPECT_EQ(bw_penOwner->en_ctBulletFlyBys, 4);
  // Without sounds nothing plays.
  plf_ggp.ggp_bpBulletParams.bp_absBulletFlyBySounds.Clear();
  bw_penOwner->PlayBulletFlyBy(Vector3f(0, 0, 0), 1.0f);
  EXPECT_EQ(bw_penOwner->en_ctBulletFlyBys, 4);
}

}  // namespace
