// Power-up items: the kinds, what a pick starts (with the item's wasted
// time), the jump item's tuning, the damage item's first pick, the score,
// and values from damaged worlds and saved games.
#include "Game/Tests/Items/Kinds/ItemKindsSupport.h"
#include "Game/Items/Kinds/PowerUpItems.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Reflection/Calls/ObjectFactory.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

class PowerUpItems : public ItemKindsFixture {
protected:
  // Value repairs are reported once per class and member, and that memory outlives a test. It is
  // cleared on both sides, so the warning counts below begin at none and later tests are not
  // robbed of their own warnings.
  void SetUp(void) override {
    ItemKindsFixture::SetUp();
    gmForgetValueRepairReports();
  }
  void TearDown(void) override {
    gmForgetValueRepairReports();
    ItemKindsFixture::TearDown();
  }
  // The stored start time itself, by reference: tests read it after a pick and also assign it to
  // set up the state before one.
  Time &Start(PowerUpIndex pui) { return ik_ppup->en_piPlayerInventory.pi_atmPowerUp[pui]; }
};

// Items are made by class name instead of by a direct constructor call, so each row also checks
// that the kind can be found and created through the type registry.
TEST_F(PowerUpItems, EachKindStartsItsPowerUpAtThePickScoringFiftyWithoutAMessage) {
  const struct {
    CDataType *pdt;
    PowerUpIndex pui;
    const char *strModel;
  } acase[] = {
    {mdTypeOf<CStrengthItemEntity>(), PUI_BROVIK_STRENGTH, "BrovikStrength_Item.mdl"},
    {mdTypeOf<CSpeedPowerUpItemEntity>(), PUI_BROVIK_SPEED, "BrovikSpeed_Item.mdl"},
    {mdTypeOf<CBrovikJumpItemEntity>(), PUI_BROVIK_JUMP, "BrovikJump_Item.mdl"},
    {mdTypeOf<CBrovikDamageItemEntity>(), PUI_BROVIK_DAMAGE, "BrovikDamage_Item.mdl"},
    {mdTypeOf<CBrovikScoreItemEntity>(), PUI_BROVIK_SCORE, "BrovikScore_Item.mdl"},
    {mdTypeOf<CInvulnerabilityPowerUpItemEntity>(), PUI_INVULNERABILITY, "Invulnerability_Item.mdl"},
    {mdTypeOf<CInvisibilityPowerUpItemEntity>(), PUI_INVISIBILITY, "Invisibility_Item.mdl"},
  };
  for (const auto &c : acase) {
    const char *strClass = c.pdt->GetNameText();
    SCOPED_TRACE(strClass);
    CPowerUpItemEntity *pen = dynamic_cast<CPowerUpItemEntity *>(mdCreateObjectByClassName(strClass).Get());
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->en_puiPowerUp, c.pui);
    // Must be checked before the path is replaced with the box model further down.
    EXPECT_EQ(pen->en_strBodyPath, CString("VEDOContent/BrovikVimo/Models/Items/PowerUps/") + c.strModel);
    // Each has its own properties class, found by name.
    const CString strProps = CString(strClass).Left(CString(strClass).Length() - 6) + "Properties";
    // The last 6 characters are "Entity", so "CStrengthItemEntity" becomes "CStrengthItem" and
    // then "CStrengthItemProperties". A new kind has to keep this naming to pass.
    EXPECT_TRUE(mdIsDerivedFrom(mdFindDataTypeByName(strProps.ConstData()), mdTypeOf<CPowerUpItemProperties>()))
      << strProps.ConstData();

    wldAddEntity(pen);
    // Replaced before OnCreate, so the item is created on the test's box model and not on the
    // kind's real one.
    pen->en_strBodyPath = "VEDO" IKT_BOX_FILE;
    pen->OnCreate(nullptr);
    // Zero is an early start, so the value found after the touch can only come from this pick.
    Start(c.pui) = Time{0};
    // A marker and not an empty string: a pick that cleared the line would be noticed as well as
    // one that wrote to it.
    ik_phe->he_strPickedName = CString("before");
    const SLONG slScore = Score();
    Touch(pen);
    EXPECT_EQ(pen->en_henPicker.Get(), ik_ppup);
    // Nothing was wasted on a fresh item, so the start is the present moment exactly.
    EXPECT_EQ(Start(c.pui), prjGetCurrentTime());
    EXPECT_EQ(Score(), slScore + 50);
    EXPECT_EQ(ik_phe->he_strPickedName, CString("before"));
    EXPECT_EQ(pen->GetItemName(), CString());
  }
}

TEST_F(PowerUpItems, AWastedTimeStartsThatFarIntoTheDurationAndKeepsALaterStart) {
  // One reading serves both checks, as no ticks run between the two touches and the game time
  // stands still.
  const Time tmNow = prjGetCurrentTime();
  CSpeedPowerUpItemEntity *pen = NewItem<CSpeedPowerUpItemEntity>();
  pen->en_fWastedTime = 10.0f;
  Start(PUI_BROVIK_SPEED) = Time{0};
  Touch(pen);
  // With 10 seconds wasted, the power-up counts as started 10 seconds ago, which leaves the player
  // that much less of it.
  EXPECT_EQ(Start(PUI_BROVIK_SPEED), tmNow - Time{10 * TIM_ONESECOND});
  // A dropped one with more time used does not shorten a later start.
  CSpeedPowerUpItemEntity *penDropped = NewItem<CSpeedPowerUpItemEntity>();
  // 25 wasted seconds would mean a start at now - 25 s. The player already has now - 10 s, which
  // is later and ends later, so it stands.
  penDropped->en_fWastedTime = 25.0f;
  Touch(penDropped);
  EXPECT_EQ(Start(PUI_BROVIK_SPEED), tmNow - Time{10 * TIM_ONESECOND});
}

TEST_F(PowerUpItems, AJumpItemPassesItsTuningWithThePropertiesDefaults) {
  CBrovikJumpItemProperties *pjp = new (mdTypeOf<CBrovikJumpItemProperties>()) CBrovikJumpItemProperties;
  CBrovikJumpItemEntity *pen = NewItem<CBrovikJumpItemEntity>(pjp);
  // Zeroed first, since none of the expected defaults is zero: each value found after the touch
  // must have been written by the pick.
  ik_ppup->en_fJumpPowerupJumpMultiplier = 0.0f;
  ik_ppup->en_fJumpPowerupAirControlPeriod = 0.0f;
  ik_ppup->en_fJumpPowerupAirControlFactor = 0.0f;
  ik_ppup->en_fJumpPowerupVelocityMultiplier = 0.0f;
  Touch(pen);
  EXPECT_EQ(ik_ppup->en_fJumpPowerupJumpMultiplier, 5.0f);
  EXPECT_EQ(ik_ppup->en_fJumpPowerupAirControlPeriod, 5.0f);
  EXPECT_EQ(ik_ppup->en_fJumpPowerupAirControlFactor, 0.5f);
  EXPECT_EQ(ik_ppup->en_fJumpPowerupVelocityMultiplier, 1.0f);
  // Placed values of its own reach the player.
  pjp->ep_fJumpMultiplier = 3.0f;
  pjp->ep_fAirControlVelocityMultiplier = 2.0f;
  // The second item is created after the properties were changed, so it picks up 3 and 2. The
  // first item is not touched again.
  Touch(NewItem<CBrovikJumpItemEntity>(pjp));
  EXPECT_EQ(ik_ppup->en_fJumpPowerupJumpMultiplier, 3.0f);
  EXPECT_EQ(ik_ppup->en_fJumpPowerupVelocityMultiplier, 2.0f);
  obDeleteObject(pjp);
}

// With "Powerups Stay" each player picks a power-up once; the damage
// power-up goes for all at its first pick, whatever its properties say.
TEST_F(PowerUpItems, StayingPowerUpsArePickedOncePerPlayerButTheDamageOneGoesForAll) {
  SetGameType(GT_COOPERATIVE);
  Options().do_bPowerupsStay = TRUE;
  const INDEX iSlotSaved = Slot();
  // Plain base properties, given to a damage item below, to show that its rule holds without the
  // damage kind's own properties class.
  CPowerUpItemProperties *pup = new (mdTypeOf<CPowerUpItemProperties>()) CPowerUpItemProperties;
  CBrovikDamageItemProperties *pdp = new (mdTypeOf<CBrovikDamageItemProperties>()) CBrovikDamageItemProperties;
  EXPECT_TRUE(pdp->ep_bOnlyFirstPlayerPicks);
  obDeleteObject(pdp);
  CStrengthItemEntity *penStrength = NewItem<CStrengthItemEntity>();
  CBrovikDamageItemEntity *penDamage = NewItem<CBrovikDamageItemEntity>(pup);
  CBrovikDamageItemEntity *penBare = NewItem<CBrovikDamageItemEntity>();
  EXPECT_TRUE(pup->ep_bOnlyFirstPlayerPicks);
  // The strength item was made without properties, so here the "Powerups Stay" option decides, and
  // it keeps the item for the others.
  EXPECT_FALSE(penStrength->OnlyFirstPlayerPicks());
  for (CBrovikDamageItemEntity *pen : {penDamage, penBare}) EXPECT_TRUE(pen->OnlyFirstPlayerPicks());
  // The same puppet plays two players: the slot tells the item who is touching it, so changing the
  // slot is enough to act as someone else.
  Slot() = 0;
  for (CPowerUpItemEntity *pen : {(CPowerUpItemEntity *)penStrength, (CPowerUpItemEntity *)penDamage}) Touch(pen);
  // After one touch by slot 0 the strength item is still visible for the next player, while the
  // damage item has vanished for everybody.
  EXPECT_NE(penStrength->en_ulVisible, 0UL);
  EXPECT_EQ(penDamage->en_ulVisible, 0UL);
  Slot() = 1;
  // The picker stays set after a pick. It is emptied by hand before each further touch, so a
  // non-null value afterwards means that this very touch was accepted.
  penStrength->en_henPicker = Handle<CPuppetEntity>();
  Touch(penStrength);
  EXPECT_EQ(penStrength->en_henPicker.Get(), ik_ppup);
  penStrength->en_henPicker = Handle<CPuppetEntity>();
  // Slot 1 has had its pick, so the second touch is refused and the emptied picker stays empty.
  Touch(penStrength);
  EXPECT_EQ(penStrength->en_henPicker.Get(), nullptr);
  // The slot belongs to the shared player, so it goes back to its old value before the test ends.
  Slot() = iSlotSaved;
  // Without the option any power-up goes at the first pick.
  Options().do_bPowerupsStay = FALSE;
  EXPECT_TRUE(penStrength->OnlyFirstPlayerPicks());
  obDeleteObject(pup);
}

TEST_F(PowerUpItems, UnusableReadValuesGiveNothingCountAsNoWasteOrTakeTheirDefaults) {
  CLogLines ll(LL_WARNING);
  CStrengthItemEntity *pen = NewItem<CStrengthItemEntity>();
  // Negative, not a number and infinite: none can serve as a length of time, and all three become
  // 0, as if nothing had been wasted.
  for (const FLOAT fWasted : {-3.0f, std::numeric_limits<FLOAT>::quiet_NaN(), std::numeric_limits<FLOAT>::infinity()}) {
    pen->en_fWastedTime = fWasted;
    // Called directly on the live item, standing in for the end of a read from a saved game.
    pen->mdPostRead();
    EXPECT_EQ(pen->en_fWastedTime, 0.0f) << fWasted;
  }
  for (const INDEX iPowerUp : {7, -2, 0x7FFFFFFF}) {
    pen->en_puiPowerUp = (PowerUpIndex)iPowerUp;
    pen->mdPostRead();
    EXPECT_EQ(pen->en_puiPowerUp, PUI_NONE) << iPowerUp;
  }
  // The counterpart: a value inside the range must come through the same repair unchanged.
  pen->en_puiPowerUp = PUI_INVISIBILITY;
  pen->mdPostRead();
  EXPECT_EQ(pen->en_puiPowerUp, PUI_INVISIBILITY);
  // One warning per class and member.
  EXPECT_EQ(ll.Count(LL_WARNING, "en_fWastedTime of CStrengthItemEntity"), 1);
  // Three bad values went through each member, but only the first repair of each was reported.
  EXPECT_EQ(ll.Count(LL_WARNING, "en_puiPowerUp of CStrengthItemEntity"), 1);
  // An item of no power-up gives none.
  pen->en_puiPowerUp = PUI_NONE;
  // Every start time is copied before the touch and compared after it, so a write to the wrong
  // slot of the array would show up too.
  Time atmBefore[POWER_UP_COUNT];
  for (INDEX i = 0; i < POWER_UP_COUNT; i++) atmBefore[i] = Start((PowerUpIndex)i);
  Touch(pen);
  for (INDEX i = 0; i < POWER_UP_COUNT; i++) EXPECT_EQ(Start((PowerUpIndex)i), atmBefore[i]) << i;

  // Jump values from a world that are not finite take their defaults.
  CBrovikJumpItemProperties *pjp = new (mdTypeOf<CBrovikJumpItemProperties>()) CBrovikJumpItemProperties;
  pjp->ep_fJumpMultiplier = std::numeric_limits<FLOAT>::quiet_NaN();
  pjp->ep_fAirControlPeriod = std::numeric_limits<FLOAT>::infinity();
  // The one finite value of the four. It must survive as 0.25 and not fall back to the default
  // 0.5, so the repair works member by member.
  pjp->ep_fAirControlFactor = 0.25f;
  pjp->ep_fAirControlVelocityMultiplier = -std::numeric_limits<FLOAT>::infinity();
  // Written to bytes and read back, because the repair happens while reading; setting the members
  // alone would not trigger it.
  const std::string str = filFuzzObjectBytes(mdTypeOf<CBrovikJumpItemProperties>(), pjp);
  obDeleteObject(pjp);
  pjp = filFuzzReadObject<CBrovikJumpItemProperties>(reinterpret_cast<const uint8_t *>(str.data()), str.size());
  ASSERT_NE(pjp, nullptr);
  EXPECT_EQ(pjp->ep_fJumpMultiplier, 5.0f);
  EXPECT_EQ(pjp->ep_fAirControlPeriod, 5.0f);
  EXPECT_EQ(pjp->ep_fAirControlFactor, 0.25f);
  EXPECT_EQ(pjp->ep_fAirControlVelocityMultiplier, 1.0f);
  EXPECT_EQ(ll.Count(LL_WARNING, "ep_fJumpMultiplier of CBrovikJumpItemProperties"), 1);
  CBrovikJumpItemEntity *penJump = NewItem<CBrovikJumpItemEntity>(pjp);
  // The item has its own copy of the tuning, as a saved game would hold it. That copy is repaired
  // on its own, to the same default of 0.5 as in the properties.
  penJump->en_fAirControlFactor = std::numeric_limits<FLOAT>::quiet_NaN();
  penJump->mdPostRead();
  EXPECT_EQ(penJump->en_fAirControlFactor, 0.5f);
  obDeleteObject(pjp);
}

}  // namespace
