// The shooter weapons' private shooter: made from the kind's parameters
// (none from parameters of another class), re-owned with the weapon, told
// the weapon's identifier and placement at each shot, deleted with the
// weapon; and the shotguns' recoil.
#include "Game/Tests/Weapons/Support/TestKindWeapons.h"
#include "Game/Weapons/Kinds/Shooters/ColtWeapon.h"
#include "Game/Weapons/Kinds/Shooters/DoubleShotgunWeapon.h"
#include "Game/Weapons/Kinds/Shooters/SingleShotgunWeapon.h"
#include "Game/Weapons/ShotgunPellets.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Engine/Base/Tests/LogLines.h"
#include <string>

namespace {

// Makes each shooter weapon with default parameters and supplies a second player to hand weapons
// to. The tests then read the recording shooter behind the weapon, which notes every shot it is
// told to make.
class ShooterWeapons : public TestKindWeaponWorld {
protected:
  template<class TKind, class TParams> TTestKindWeapon<TKind> *NewDefault(WeaponIndex wi) {
    return NewKind<TKind>(wi, NewKindParams<TParams>());
  }
  // A second player, alive and carrying the shooter weapons.
  CPlayerPuppetEntity *NewSecondPlayer(void) {
    // Player index 1, ten metres from the origin along x; the tests find the fixture's own player
    // under index 0.
    CPlayerPuppetEntity *ppl = NewPlayer(1, "Bob", Vector3f(10, 0, 0));
    ppl->en_pnfNetFlags |= PNF_ALIVE;
    // The hand weapons it was made with go before the inventory below is replaced.
    ppl->DeleteHandWeapons();
    ULONG ulWeapons = 0;
    // The inventory holds one bit for each weapon index, so the four kinds are gathered into one
    // mask.
    for (const WeaponIndex wi : {WI_COLT, WI_DOUBLE_COLT, WI_SINGLE_SHOTGUN, WI_DOUBLE_SHOTGUN}) ulWeapons |= 1UL << wi;
    ppl->en_piPlayerInventory.pi_ulWeapons.Set((SLONG)ulWeapons);
    for (CSyncedSLONG &sl : ppl->en_piPlayerInventory.pi_aslAmmoQuantity) sl.Set(50);
    return ppl;
  }
};

// What a kind's shooter is set up with by default parameters.
struct SShooterRow {
  // Selects the branch that makes the weapon and labels the failures.
  const char *sr_strKind;
  INDEX sr_ctBullets;
  SLONG sr_slDamage;
  EDamageType sr_dmt;
  EBulletType sr_bt;
  FLOAT sr_fVelocity;
  const CPattern *sr_ppat;  // null: none given
  // The radius expected outside deathmatch; the next field holds the one for deathmatch. They
  // differ for the shotguns, 0.1 against 0.3, and are equal for the colt.
  FLOAT sr_fRayRadius;
  FLOAT sr_fDeathmatchRayRadius;
};

TEST_F(ShooterWeapons, DefaultParametersSetUpEachKindsShooter) {
  const SShooterRow asr[] = {
    {"Colt", 1, 5, DMT_BULLET, BT_RAY_STATIC_TRAIL, 130.0f, nullptr, 0.1f, 0.1f},
    {"SingleShotgun", 7, 10, DMT_SLUG, BT_PHYSICAL, 100.0f, &wpn_patSingleShotgun, 0.1f, 0.3f},
    {"DoubleShotgun", 14, 10, DMT_SLUG, BT_PHYSICAL, 100.0f, &wpn_patDoubleShotgun, 0.1f, 0.3f},
  };
  // Three game types by three kinds make nine weapons. The game type is set before each weapon is
  // made, because the shooter's ray radius is checked straight after the making, with no step or
  // shot between.
  for (const EGameType gt : {GT_SINGLEPLAYER, GT_COOPERATIVE, GT_DEATHMATCH}) {
    SetGameType(gt);
    for (const SShooterRow &sr : asr) {
      CBaseWeaponEntity *pen = nullptr;
      // Copied out through the concrete weapon type in each branch. It outlives the weapon, so it
      // can show after the deletion that the shooter went too.
      Handle<CEntity> henShooter;
      const std::string strKind = sr.sr_strKind;
      if (strKind == "Colt") {
        auto *penColt = NewDefault<CColtWeaponEntity, CColtWeaponParams>(WI_COLT);
        pen = penColt;
        henShooter = penColt->en_henShooter;
      } else if (strKind == "SingleShotgun") {
        auto *penShotgun = NewDefault<CSingleShotgunWeaponEntity, CSingleShotgunWeaponParams>(WI_SINGLE_SHOTGUN);
        pen = penShotgun;
        henShooter = penShotgun->en_henShooter;
      } else {
        auto *penShotgun = NewDefault<CDoubleShotgunWeaponEntity, CDoubleShotgunWeaponParams>(WI_DOUBLE_SHOTGUN);
        pen = penShotgun;
        henShooter = penShotgun->en_henShooter;
      }
      CRecordingShooterEntity *pshe = RecordingShooter(henShooter);
      ASSERT_NE(pshe, nullptr) << sr.sr_strKind;
      EXPECT_EQ(pshe->en_ctBulletsToFire, sr.sr_ctBullets) << sr.sr_strKind;
      EXPECT_EQ(pshe->en_slBulletDamage, sr.sr_slDamage) << sr.sr_strKind;
      EXPECT_EQ(pshe->en_dtDamageType, sr.sr_dmt) << sr.sr_strKind;
      EXPECT_EQ(pshe->en_btBulletType, sr.sr_bt) << sr.sr_strKind;
      EXPECT_EQ(pshe->en_fBulletVelocity, sr.sr_fVelocity) << sr.sr_strKind;
      EXPECT_EQ(pshe->en_fBulletShootDistance, 100.0f) << sr.sr_strKind;
      EXPECT_EQ(pshe->en_fScatteringDistance, 10.0f) << sr.sr_strKind;
      EXPECT_EQ(pshe->en_fTracerProbability, 0.1f) << sr.sr_strKind;
      EXPECT_EQ(pshe->en_fBulletImpulse, -1.0f) << sr.sr_strKind;
      // A single shotgun made in deathmatch must have 0.3, and the same weapon in cooperative 0.1.
      EXPECT_EQ(pshe->en_fRayRadius, gt == GT_DEATHMATCH ? sr.sr_fDeathmatchRayRadius : sr.sr_fRayRadius)
        << sr.sr_strKind << " " << gt;
      EXPECT_EQ(pshe->en_henOwner.Get(), tww_ppl) << sr.sr_strKind;
      // The colt has no pattern, so its shooter must not be given even an empty one; a shotgun's
      // is given exactly once.
      EXPECT_EQ(pshe->rs_ctSetPattern, sr.sr_ppat != nullptr ? 1 : 0) << sr.sr_strKind;
      if (sr.sr_ppat != nullptr) {
        ASSERT_EQ(pshe->en_Pattern.Count(), sr.sr_ppat->Count()) << sr.sr_strKind;
        for (INDEX i = 0; i < sr.sr_ppat->Count(); i++) {
          EXPECT_EQ(pshe->en_Pattern.pat_avPattern[i], sr.sr_ppat->pat_avPattern[i]) << sr.sr_strKind << i;
        }
        EXPECT_EQ(pshe->en_vPatternStretch, Vector2f(1.0f, 1.0f)) << sr.sr_strKind;
      }
      // Deleting the weapon must take its shooter along, which empties the handle, and leaves the
      // next row a player without the old weapon.
      pen->Delete();
      EXPECT_EQ(henShooter.Get(), nullptr) << sr.sr_strKind;
    }
  }
}

TEST_F(ShooterWeapons, AShotTellsTheShooterTheKindTheHolderAndTheFirePlacement) {
  auto *penColt = NewDefault<CColtWeaponEntity, CColtWeaponParams>(WI_COLT);
  BOOL bStop = FALSE;
  ASSERT_TRUE(penColt->FireOneShot(1.0f, &bStop));
  EXPECT_FALSE(bStop);
  CRecordingShooterEntity *pshe = RecordingShooter(penColt->en_henShooter);
  ASSERT_NE(pshe, nullptr);
  ASSERT_EQ(pshe->rs_ashShots.size(), 1u);
  QuatVect qvFire;
  // Asked for after the shot, yet equal to what the shooter was told, because no step runs between
  // the two and the player has not moved.
  penColt->GetFirePlacement(qvFire);
  EXPECT_EQ(pshe->rs_ashShots[0].rsh_qvPlacement.v, qvFire.v);
  EXPECT_STREQ(pshe->rs_ashShots[0].rsh_idWeapon.GetName(), "Colt");
  EXPECT_EQ(pshe->rs_ashShots[0].rsh_henOwner.Get(), tww_ppl);
  penColt->Delete();

  auto *penShotgun = NewDefault<CDoubleShotgunWeaponEntity, CDoubleShotgunWeaponParams>(WI_DOUBLE_SHOTGUN);
  ASSERT_TRUE(penShotgun->FireOneShot(1.0f, &bStop));
  ASSERT_NE(RecordingShooter(penShotgun->en_henShooter), nullptr);
  ASSERT_EQ(RecordingShooter(penShotgun->en_henShooter)->rs_ashShots.size(), 1u);
  EXPECT_STREQ(RecordingShooter(penShotgun->en_henShooter)->rs_ashShots[0].rsh_idWeapon.GetName(), "DoubleShotgun");
}

TEST_F(ShooterWeapons, TheShotgunsRecoilTheirMinimumRecoil) {
  const struct {
    WeaponIndex wi;
    FLOAT fRecoil;
  } aCases[] = {{WI_SINGLE_SHOTGUN, 1.0f}, {WI_DOUBLE_SHOTGUN, 1.3f}};
  for (const auto &c : aCases) {
    // One arm is cast to the base class because pointers to two different weapon classes have no
    // common type; the other arm then converts by itself.
    CBaseWeaponEntity *pen = c.wi == WI_SINGLE_SHOTGUN
      ? static_cast<CBaseWeaponEntity *>(NewDefault<CSingleShotgunWeaponEntity, CSingleShotgunWeaponParams>(c.wi))
      : NewDefault<CDoubleShotgunWeaponEntity, CDoubleShotgunWeaponParams>(c.wi);
    HoldFire();
    // A single step of 0.05 s with fire held makes the shot. It is far shorter than either recoil,
    // so the weapon must still be recoiling when the state is read.
    StepBy(0.05f);
    ReleaseFire();
    EXPECT_EQ(pen->en_wsState, WS_RECOIL) << c.wi;
    EXPECT_FLOAT_EQ(pen->GetRecoilDuration(), c.fRecoil) << c.wi;
    pen->Delete();
  }
}

TEST_F(ShooterWeapons, ParametersOfAnotherClassOrNoneMakeNoShooterAndNoShot) {
  // Counted before any weapon exists, so the checks below ask that no shooter was added rather
  // than that there are none.
  const size_t ctShooters = EntitiesOf<CShooterEntity>().size();
  // Each row: the parameters the colt and the single shotgun get.
  Ptr<CBaseWeaponParams> apbwp[] = {
    NewKindParams<CDoubleShotgunWeaponParams>(),
    NewKindParams<CBaseScatterWeaponParams>(),
    twkNewParams(0.1f, 0.3f, tww_pbsFire.Get()),
  };
  // Opened after the parameters are made, so it gathers only what the weapons' making, firing and
  // deletion log. The search at the end is for "eapon", which matches the word with a capital or a
  // small first letter.
  CLogLines ll(LL_WARNING | LL_ERROR);
  for (const Ptr<CBaseWeaponParams> &pbwp : apbwp) {
    auto *penColt = NewKind<CColtWeaponEntity>(WI_COLT, pbwp);
    auto *penShotgun = NewKind<CSingleShotgunWeaponEntity>(WI_SINGLE_SHOTGUN, pbwp, FALSE);
    EXPECT_EQ(penColt->en_henShooter.Get(), nullptr);
    EXPECT_EQ(penShotgun->en_henShooter.Get(), nullptr);
    EXPECT_EQ(EntitiesOf<CShooterEntity>().size(), ctShooters);
    BOOL bStop = FALSE;
    // Without a shooter the call reports no shot, but leaves bStop alone: the weapon still exists
    // and its caller may go on using it.
    EXPECT_FALSE(penColt->FireOneShot(1.0f, &bStop));
    EXPECT_FALSE(penShotgun->FireOneShot(1.0f, &bStop));
    EXPECT_FALSE(bStop);
    // Owner changes have nothing to re-own.
    penColt->SetOwner(tww_ppl);
    penColt->ReacquireOwner();
    penColt->Delete();
    penShotgun->Delete();
  }
  // Nothing is reported of the weapons (the test world's own lines aside).
  for (const std::string &str : ll.Lines()) EXPECT_EQ(str.find("eapon"), std::string::npos) << str;
}

TEST_F(ShooterWeapons, AShooterDeletedBySomeoneElseMakesNoShot) {
  auto *pen = NewDefault<CSingleShotgunWeaponEntity, CSingleShotgunWeaponParams>(WI_SINGLE_SHOTGUN);
  ASSERT_NE(pen->en_henShooter.Get(), nullptr);
  // The weapon keeps its handle, which now reads null. Firing must then report no shot, and the
  // owner change and the deletion that follow must manage without a shooter as well.
  pen->en_henShooter.Get()->Delete();
  BOOL bStop = FALSE;
  EXPECT_FALSE(pen->FireOneShot(1.0f, &bStop));
  EXPECT_FALSE(bStop);
  pen->SetOwner(tww_ppl);
  pen->Delete();
}

TEST_F(ShooterWeapons, AfterTheOwnerChangesTheShotsAreTheNewOwners) {
  CPlayerPuppetEntity *pplBob = NewSecondPlayer();
  auto *pen = NewDefault<CColtWeaponEntity, CColtWeaponParams>(WI_COLT);
  // This pointer is used through the whole test: a change of owner re-owns the same shooter
  // instead of making a new one, so its list of shots grows from one to two.
  CRecordingShooterEntity *pshe = RecordingShooter(pen->en_henShooter);
  ASSERT_NE(pshe, nullptr);
  // A pick-up by another player.
  pen->SetOwner(pplBob);
  EXPECT_EQ(pshe->en_henOwner.Get(), pplBob);
  BOOL bStop = FALSE;
  ASSERT_TRUE(pen->FireOneShot(1.0f, &bStop));
  ASSERT_EQ(pshe->rs_ashShots.size(), 1u);
  EXPECT_EQ(pshe->rs_ashShots.back().rsh_henOwner.Get(), pplBob);
  // A client re-attaching the weapon finds its owner by the player index.
  pen->en_henOwner = nullptr;
  // Index 0 is the fixture's player, while the weapon last belonged to the player at index 1. With
  // the owner handle emptied, only this index can lead ReacquireOwner to the right one.
  pen->en_iPlayer = 0;
  pen->ReacquireOwner();
  EXPECT_EQ(pen->en_henOwner.Get(), tww_ppl);
  EXPECT_EQ(pshe->en_henOwner.Get(), tww_ppl);
  ASSERT_TRUE(pen->FireOneShot(1.0f, &bStop));
  ASSERT_EQ(pshe->rs_ashShots.size(), 2u);
  EXPECT_EQ(pshe->rs_ashShots.back().rsh_henOwner.Get(), tww_ppl);
}

TEST_F(ShooterWeapons, AWeaponDeletedDuringItsShotStopsItsCallerAndTakesItsShooter) {
  auto *pen = NewDefault<CDoubleShotgunWeaponEntity, CDoubleShotgunWeaponParams>(WI_DOUBLE_SHOTGUN);
  // Both handles are taken before the shot, since the weapon and its shooter are gone after it and
  // the plain pointers must not be followed any more.
  const Handle<CEntity> henWeapon(pen);
  const Handle<CEntity> henShooter = pen->en_henShooter;
  CRecordingShooterEntity *pshe = RecordingShooter(henShooter);
  ASSERT_NE(pshe, nullptr);
  // Makes the recording shooter delete the weapon in the middle of the shot.
  pshe->rs_henDeleteAtShot = henWeapon;
  BOOL bStop = FALSE;
  // The shot was made, so the result is true, and bStop tells the caller not to touch the weapon
  // again. From here on the test reads only the handles.
  EXPECT_TRUE(pen->FireOneShot(1.0f, &bStop));
  EXPECT_TRUE(bStop);
  EXPECT_EQ(henWeapon.Get(), nullptr);
  EXPECT_EQ(henShooter.Get(), nullptr);
}

}  // namespace
