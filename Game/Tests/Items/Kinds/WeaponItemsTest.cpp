// Weapon items: the kinds, what a pick gives (the second colt, the
// ammunition), the stay rules and the bomb's first pick, and the items that
// dropped weapons become.
#include "Game/Tests/Items/Kinds/ItemKindsSupport.h"
#include "Game/Items/Kinds/WeaponItems.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include <gtest/gtest.h>

namespace {

class WeaponItems : public ItemKindsFixture {
protected:
  AutoChangeWeapon wi_acwSaved = ACW_ON;
  // The base runs first because it provides the player whose setting is saved here.
  void SetUp(void) override {
    ItemKindsFixture::SetUp();
    // Picks change no weapon in hand: the test's player holds none.
    wi_acwSaved = ik_ppup->en_acwAutoChangeWeapon;
    ik_ppup->en_acwAutoChangeWeapon = ACW_OFF;
  }
  void TearDown(void) override {
    // The player can be null if the set-up did not get far enough. The setting is restored before
    // the base takes the fixture down, while the player is still there.
    if (ik_ppup != nullptr) ik_ppup->en_acwAutoChangeWeapon = wi_acwSaved;
    ItemKindsFixture::TearDown();
  }
  CPlayerInventory &Inventory(void) { return ik_ppup->en_piPlayerInventory; }
  // The made kind in the world, on the box model.
  template<class T> T *Placed(T *pen, CEntityProperties *pep = nullptr) {
    wldAddEntity(pen);
    // Set between construction and OnCreate, as the item is created with whatever path it holds
    // then. A test of the kind's own model path must therefore check it before calling this.
    pen->en_strBodyPath = "VEDO" IKT_BOX_FILE;
    pen->OnCreate(pep);
    return pen;
  }
  // Replaces what the player holds: one bit per weapon index, so two weapons give two set bits and
  // an empty list gives no weapon. Ammunition goes to zero as well. Indices must not be negative,
  // since each one is a shift count.
  void Carry(std::initializer_list<WeaponIndex> awi) {
    ULONG ulWeapons = 0;
    for (const WeaponIndex wi : awi) ulWeapons |= 1UL << wi;
    Inventory().pi_ulWeapons.Set((SLONG)ulWeapons);
    for (CSyncedSLONG &sl : Inventory().pi_aslAmmoQuantity) sl.Set(0);
  }
};

TEST_F(WeaponItems, EachKindGivesItsWeaponAndAmmunitionScoresAndShowsItsName) {
  const struct {
    CWeaponItemEntity *pen;
    WeaponIndex wi;
    // The quantity the item reports, which is not always what the player receives: the chainsaw
    // says 100 and the colt 20, yet with AI_NONE beside them no ammunition counter may change.
    SLONG slAmmo;
    AmmoIndex ai;  // what the pick gives of it
    const char *strModel;
    const char *strName;
  } acase[] = {
    {ikMade<CChainsawItemEntity>(), WI_CHAINSAW, 100, AI_NONE, "Chainsaw/Chainsaw_Item.mdl", "Chainsaw"},
    {ikMade<CColtItemEntity>(), WI_COLT, 20, AI_NONE, "Colt/Colt_Item.mdl", "Colt"},
    {ikMade<CSingleShotgunItemEntity>(), WI_SINGLE_SHOTGUN, 10, AI_SHELLS, "SingleShotgun/SingleShotgun_Item.mdl",
     "Single shotgun"},
    {ikMade<CDoubleShotgunItemEntity>(), WI_DOUBLE_SHOTGUN, 20, AI_SHELLS, "DoubleShotgun/DoubleShotgun_Item.mdl",
     "Double shotgun"},
    {ikMade<CTommyGunItemEntity>(), WI_TOMMY_GUN, 100, AI_BULLETS, "TommyGun/TommyGun_Item.mdl", "Tommy gun"},
    {ikMade<CMiniGunItemEntity>(), WI_MINI_GUN, 200, AI_BULLETS, "Minigun/Minigun_Item.mdl", "Minigun"},
    {ikMade<CRocketLauncherItemEntity>(), WI_ROCKET_LAUNCHER, 8, AI_ROCKETS, "RocketLauncher/RocketLauncher_Item.mdl",
     "Rocket launcher"},
    {ikMade<CGrenadeLauncherItemEntity>(), WI_GRENADE_LAUNCHER, 10, AI_GRENADES,
     "GrenadeLauncher/GrenadeLauncher_Item.mdl", "Grenade launcher"},
    {ikMade<CFlamerItemEntity>(), WI_FLAMER, 50, AI_NAPALM, "Flamer/Flamer_Item.mdl", "Flamer"},
    {ikMade<CLaserItemEntity>(), WI_LASER, 50, AI_ELECTRICITY, "Laser/Laser_Item.mdl", "Laser"},
    {ikMade<CSniperItemEntity>(), WI_SNIPER, 5, AI_SNIPER_BULLETS, "Sniper/Sniper_Item.mdl", "Sniper"},
    {ikMade<CCannonItemEntity>(), WI_CANNON, 4, AI_CANNON_BALLS, "Cannon/Cannon_Item.mdl", "Cannon"},
    {ikMade<CBrovikBombItemEntity>(), WI_BROVIK_BOMB, 1, AI_BROVIK_BOMBS, "BrovikBomb/BrovikBomb_Item.mdl",
     "Brovik bomb"},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(c.strName);
    CWeaponItemEntity *pen = c.pen;
    EXPECT_EQ(pen->en_wiWeaponIndex, c.wi);
    EXPECT_EQ(pen->GetAmmoQuantity(), c.slAmmo);
    EXPECT_EQ(pen->en_strBodyPath, CString("VEDOContent/BrovikVimo/Models/Weapons/") + c.strModel);
    EXPECT_EQ(pen->GetIdleAnimation(), IDENT("BigOscilation"));
    // "CLaserItemEntity" loses its suffix and becomes "CLaserItemProperties". The properties class
    // is looked up by that name, so both classes of a kind must share the same stem.
    CString strProps(pen->mdGetDataType()->GetNameText());
    strProps.RemoveSuffix("Entity");
    EXPECT_TRUE(mdIsDerivedFrom(mdFindDataTypeByName((strProps + "Properties").ConstData()),
                                mdTypeOf<CWeaponItemProperties>()));
    // Picked: 100 points, its name with quantity 0 (the bomb 1), the weapon
    // and its ammunition.
    Carry({});
    // Emptied for each row, so a name left by the row before cannot pass for this one's.
    ik_phe->he_strPickedName = CString();
    const SLONG slScore = Score();
    // Only now, after the model path was checked, since this puts the box model in its place.
    Placed(pen);
    EXPECT_TRUE(pen->CanBePickedBy(ik_ppup));
    Touch(pen);
    EXPECT_EQ(pen->en_henPicker.Get(), ik_ppup);
    EXPECT_EQ(Score(), slScore + 100);
    EXPECT_EQ(ik_phe->he_strPickedName, CString(c.strName));
    EXPECT_EQ(ik_phe->he_slPickedQuantity, c.wi == WI_BROVIK_BOMB ? 1 : 0);
    EXPECT_TRUE(Inventory().HasWeapon(c.wi));
    for (INDEX iAmmo = 0; iAmmo < AMMO_TYPE_COUNT; iAmmo++) {
      // Every counter is compared, not only the kind's own: the tommy gun must give 100 bullets
      // and leave all others at 0. Without the emptying above, the 10 shells of the single shotgun
      // would turn the double shotgun's 20 into 30.
      EXPECT_EQ(Inventory().GetAmmo(iAmmo), iAmmo == c.ai ? c.slAmmo : 0) << iAmmo;
    }
    pen->Delete();
  }
}

// A player holding the colt gets the second one; a weapon already held
// only adds ammunition, up to the maximum.
TEST_F(WeaponItems, TheColtItemGivesTheSecondColtAndAHeldWeaponOnlyAmmunition) {
  // First without the colt, where the item gives the first one, then with it, where the same item
  // gives the second.
  for (const BOOL bHolds : {FALSE, TRUE}) {
    SCOPED_TRACE(bHolds);
    Carry({WI_KNIFE});
    if (bHolds) Inventory().AddWeapon(WI_COLT);
    CColtItemEntity *pen = Placed(ikMade<CColtItemEntity>());
    // The pick is reported directly, without a touch, so only what it gives is under test here and
    // not whether it is allowed.
    pen->OnItemPicked(ik_ppup, TRUE);
    EXPECT_TRUE(Inventory().HasWeapon(WI_COLT));
    // Holding the colt before the pick is the whole condition, so the expected answer is bHolds
    // itself.
    EXPECT_EQ(Inventory().HasWeapon(WI_DOUBLE_COLT), bHolds);
    pen->Delete();
  }
  Carry({WI_TOMMY_GUN});
  // 30 short of the maximum while the item brings 100: 30 fit and the other 70 are lost, and the
  // item still counts as picked.
  Inventory().pi_aslAmmoQuantity[AI_BULLETS].Set(GetMaxAmmo(AI_BULLETS) - 30);
  CTommyGunItemEntity *pen = Placed(ikMade<CTommyGunItemEntity>());
  Touch(pen);
  EXPECT_EQ(pen->en_henPicker.Get(), ik_ppup);
  EXPECT_EQ(Inventory().GetAmmo(AI_BULLETS), GetMaxAmmo(AI_BULLETS));
  pen->Delete();
}

// In a cooperative game with weapons staying each player picks each item
// once; the bomb item goes at the first pick in every game.
TEST_F(WeaponItems, StayingWeaponsArePickedOncePerPlayerButTheBombGoesForAll) {
  SetGameType(GT_COOPERATIVE);
  Options().do_bWeaponsStay = TRUE;
  const INDEX iSlotSaved = Slot();
  CBrovikBombItemProperties *pbbp = new (mdTypeOf<CBrovikBombItemProperties>()) CBrovikBombItemProperties;
  EXPECT_TRUE(pbbp->ep_bOnlyFirstPlayerPicks);
  pbbp->ep_bOnlyFirstPlayerPicks = FALSE;  // as a damaged world could hold it
  CLaserItemEntity *penLaser = Placed(ikMade<CLaserItemEntity>());
  CBrovikBombItemEntity *penBomb = Placed(ikMade<CBrovikBombItemEntity>(), pbbp);
  // The laser item has no properties of its own, so the option decides; the bomb item says yes
  // even though its properties were just set to FALSE.
  EXPECT_FALSE(penLaser->OnlyFirstPlayerPicks());
  EXPECT_TRUE(penBomb->OnlyFirstPlayerPicks());
  // The bomb item removes itself during the ticks below. Handles turn null then, which is how the
  // loop learns that the raw pointer is no longer usable.
  const Handle<CEntity> henLaser(penLaser), henBomb(penBomb);
  // One puppet acts as two players through its slot number. Each round touches both items twice,
  // then lets two ticks pass so that a taken item can disappear.
  for (INDEX iSlot : {0, 1}) {
    Slot() = iSlot;
    for (CWeaponItemEntity *pen : {(CWeaponItemEntity *)penLaser, (CWeaponItemEntity *)penBomb}) {
      // In the second round the bomb item is already gone and its pointer may only be compared,
      // never followed.
      if (henBomb.Get() == nullptr && pen == penBomb) continue;
      pen->en_henPicker = Handle<CPuppetEntity>();
      Touch(pen);
      // Slot 0 gets both items. Slot 1 gets the laser item too, because it stayed and this slot
      // has not picked it yet.
      EXPECT_EQ(pen->en_henPicker.Get() != nullptr, iSlot == 0 || pen == penLaser) << iSlot;
      pen->en_henPicker = Handle<CPuppetEntity>();
      // The second touch in the same round is always refused: the laser item remembers this slot,
      // and the bomb item was taken for all. The picker was emptied just before, so it must remain
      // null.
      Touch(pen);
      EXPECT_EQ(pen->en_henPicker.Get(), nullptr) << iSlot;
    }
    Ticks(2);
    // The laser item outlives both rounds, even after each of the two slots has picked it.
    EXPECT_NE(henLaser.Get(), nullptr);
    EXPECT_EQ(henBomb.Get(), nullptr);
  }
  Slot() = iSlotSaved;
  // Without the option the first pick takes any weapon item away.
  Options().do_bWeaponsStay = FALSE;
  // The answer follows the current option and is not fixed when the item is created, as this is
  // the same laser item that said no above.
  EXPECT_TRUE(penLaser->OnlyFirstPlayerPicks());
  penLaser->Delete();
  obDeleteObject(pbbp);
}

TEST_F(WeaponItems, ADroppedWeaponBecomesTheItemOfItsKind) {
  // Both colts share one item kind, so a dropped pair becomes a single colt item. The knife and
  // the sniper leave none, and neither do WI_NONE and WEAPON_COUNT, the values at the edges of the
  // table.
  const struct {
    INDEX iWeapon;
    const char *strProperties;  // none: no item
  } acase[] = {
    {WI_NONE, nullptr}, {WI_KNIFE, nullptr}, {WI_CHAINSAW, "CChainsawItemProperties"},
    {WI_COLT, "CColtItemProperties"}, {WI_DOUBLE_COLT, "CColtItemProperties"},
    {WI_SINGLE_SHOTGUN, "CSingleShotgunItemProperties"}, {WI_DOUBLE_SHOTGUN, "CDoubleShotgunItemProperties"},
    {WI_TOMMY_GUN, "CTommyGunItemProperties"}, {WI_MINI_GUN, "CMiniGunItemProperties"},
    {WI_ROCKET_LAUNCHER, "CRocketLauncherItemProperties"}, {WI_GRENADE_LAUNCHER, "CGrenadeLauncherItemProperties"},
    {WI_FLAMER, "CFlamerItemProperties"}, {WI_LASER, "CLaserItemProperties"}, {WI_SNIPER, nullptr},
    {WI_CANNON, "CCannonItemProperties"}, {WI_BROVIK_BOMB, "CBrovikBombItemProperties"}, {WEAPON_COUNT, nullptr},
  };
  for (const auto &c : acase) {
    // The caller owns the returned properties and must delete them; null means that the weapon
    // leaves no item.
    CWeaponItemProperties *pwip = itmNewWeaponItemProperties(c.iWeapon);
    if (c.strProperties == nullptr) {
      EXPECT_EQ(pwip, nullptr) << c.iWeapon;
      continue;
    }
    ASSERT_NE(pwip, nullptr) << c.iWeapon;
    // The exact class is compared, as a check for a common base would also accept another kind's
    // properties.
    EXPECT_STREQ(pwip->mdGetDataType()->GetNameText(), c.strProperties);
    obDeleteObject(pwip);
  }
  // The item carries the player's ammunition and gives it.
  RegisterClass("CMiniGunItemEntity", "CMiniGunItemProperties", 0x17007);
  CWeaponItemEntity *pen = wpnCreateDroppedWeaponItem(WI_MINI_GUN, QuatVect::Identity(), Vector3f(0, 1, 0), 37, 5.0f);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->mdGetDataType(), mdTypeOf<CMiniGunItemEntity>());
  EXPECT_TRUE(pen->en_bDropped);
  EXPECT_TRUE(pen->en_bDynamicallyCreated);
  // The 37 rounds handed in replace the kind's usual 200.
  EXPECT_EQ(pen->GetAmmoQuantity(), 37);
  // Emptied first, so the 37 found after the pick are the item's alone.
  Carry({});
  pen->OnItemPicked(ik_ppup, TRUE);
  EXPECT_EQ(Inventory().GetAmmo(AI_BULLETS), 37);
  EXPECT_TRUE(Inventory().HasWeapon(WI_MINI_GUN));
  pen->Delete();
}

// A weapon outside the table, as a damaged world holds it, gives nothing.
TEST_F(WeaponItems, AWeaponOutsideTheTableReadFromAWorldIsNone) {
  // Three indices outside the table, below and above it, and one valid weapon to show that the
  // repair leaves good values alone.
  for (const INDEX iWeapon : {15, -2, 0x7FFFFFFF, (INDEX)WI_LASER}) {
    CWeaponItemProperties *pwip = new (mdTypeOf<CWeaponItemProperties>()) CWeaponItemProperties;
    pwip->ep_wiWeaponIndex = (WeaponIndex)iWeapon;
    // The index is checked while it is read, so the bad value is written out and read back instead
    // of being handed straight to an item.
    const std::string str = filFuzzObjectBytes(mdTypeOf<CWeaponItemProperties>(), pwip);
    obDeleteObject(pwip);
    pwip = filFuzzReadObject<CWeaponItemProperties>(reinterpret_cast<const uint8_t *>(str.data()), str.size());
    ASSERT_NE(pwip, nullptr) << iWeapon;
    EXPECT_EQ(pwip->ep_wiWeaponIndex, iWeapon == WI_LASER ? WI_LASER : WI_NONE) << iWeapon;
    CWeaponItemEntity *pen = Placed(ikMade<CWeaponItemEntity>(), pwip);
    // The item takes its weapon from the properties, so it ends up with the repaired index and
    // never sees the bad one.
    EXPECT_EQ(pen->en_wiWeaponIndex, iWeapon == WI_LASER ? WI_LASER : WI_NONE);
    pen->Delete();
    // The properties stay with the test: deleting the item does not free them.
    obDeleteObject(pwip);
  }
}

TEST_F(WeaponItems, TheFirstEpisodeTypesAreDeclared) {
  const struct {
    INDEX i;
    const char *strName;
  } acase[] = {{WIT_COLT, "Colt"}, {WIT_TOMMYGUN, "Tommygun"}, {WIT_CANNON, "Cannon"}, {WIT_GHOSTBUSTER, "obsolete"}};
  // The names come from the registered enum at run time and need not match the constants:
  // WIT_GHOSTBUSTER is still declared, but its name reads "obsolete".
  for (const auto &c : acase) EXPECT_EQ(mdGetEnumValueName(IDENT("VQ1WeaponItemType"), c.i), CString(c.strName));
}

}  // namespace
