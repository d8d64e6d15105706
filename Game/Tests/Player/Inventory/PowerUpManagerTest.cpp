// The power-up manager shows what is active: materials in the player's
// mixer, and the player's shadow only while every shown power-up allows it.
#include "Game/Tests/Player/Inventory/InventorySupport.h"
#include "Game/Player/PowerUps/PowerUpEffectDatabase.h"
#include "Game/Player/PowerUps/PowerUpManager.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <gtest/gtest.h>

namespace {

// Drives the player's power-up manager by moving the clock and calling Update, then reads the
// mixer, the model's shadow flag and pur_ulApplied, which has one bit for each power-up shown.
// SetUp installs an empty effect database and makes sure that the player has a model that casts a
// shadow; the tests push the records they need. A power-up counts from the time kept in the
// inventory for the length set in the game parameters. TearDown undoes all this before the base
// fixture takes the player away.
class PowerUpManager : public InventoryFixture {
protected:
  CPowerUpEffectDatabase *pm_puedSaved = nullptr;
  Ptr<CPowerUpEffectDatabase> pm_pued;
  CModelRenderable *pm_pmr = nullptr;  // the player's model while the test runs

  void SetUp(void) override {
    InventoryFixture::SetUp();
    pm_puedSaved = gamGetPowerUpEffectDatabase();
    pm_pued = new (mdTypeOf<CPowerUpEffectDatabase>()) CPowerUpEffectDatabase;
    gamSetPowerUpEffectDatabase(pm_pued.Get());
    // The model is made only when the player has none, so a non-null pm_pmr also tells TearDown
    // that there is one to delete.
    if (if_ppup->en_pre == nullptr) {
      pm_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
      pm_pmr->as_ulFlags |= ASF_OWNERLESS;
      if_ppup->en_pre = pm_pmr;
    }
    if_ppup->en_pre->as_ulFlags |= ASF_CAST_SHADOW;
  }
  void TearDown(void) override {
    if (pm_pmr != nullptr) {
      // The player lets go of the model before it is deleted and so is not left with a dangling
      // pointer.
      if_ppup->en_pre = nullptr;
      pm_pmr->DeleteSubtree();
    }
    // The global pointer is put back before pm_pued releases the database it pointed to.
    gamSetPowerUpEffectDatabase(pm_puedSaved);
    pm_pued = nullptr;
    InventoryFixture::TearDown();
  }
  BOOL CastsShadow(void) const { return (if_ppup->en_pre->as_ulFlags & ASF_CAST_SHADOW) != 0; }
  void Update(void) { if_ppup->en_ppumPowerUpManager->Update(*if_ppup->en_pmmMaterialMixer); }
};

TEST_F(PowerUpManager, APowerUpWithoutShadowTurnsTheShadowOffWhileActive) {
  if_ggp.ggp_pudPowerUpDurations.pud_fInvisibility = 5.0f;
  CPowerUpEffect &pue = pm_pued->pued_cpueEffects.Push();
  pue.pue_puiPowerUp = PUI_INVISIBILITY;
  pue.pue_bDynamicShadow = FALSE;
  ASSERT_NE(if_ppup->en_ppumPowerUpManager, nullptr);
  Update();
  EXPECT_TRUE(CastsShadow());
  // Received at 10 s with a length of 5 s, the power-up ends at 15 s: it is active at 11 and 12 s
  // and over at 16 s.
  if_ppup->ReceivePowerUp(Handle<CPowerUpItemEntity>(), PUI_INVISIBILITY, 0.0f);
  SetTime(11.0f);
  Update();
  EXPECT_FALSE(CastsShadow());
  EXPECT_EQ(if_ppup->en_ppumPowerUpManager->pur_ulApplied, 1UL << PUI_INVISIBILITY);
  SetTime(12.0f);
  // A second update during the same power-up must not turn the shadow back on.
  Update();
  EXPECT_FALSE(CastsShadow());
  SetTime(16.0f);
  Update();
  EXPECT_TRUE(CastsShadow());
  EXPECT_EQ(if_ppup->en_ppumPowerUpManager->pur_ulApplied, 0UL);
}

TEST_F(PowerUpManager, APowerUpsMaterialIsMixedInWhileItIsActive) {
  if_ggp.ggp_pudPowerUpDurations.pud_fBrovikDamage = 5.0f;
  CMaterialComponent mc;
  mc.mc_iUniqueID = 77;
  mc.mc_iPriority = 3;
  CPowerUpEffect &pue = pm_pued->pued_cpueEffects.Push();
  pue.pue_puiPowerUp = PUI_BROVIK_DAMAGE;
  pue.SetMaterial(mc);
  // A power-up without a record is only noted.
  Inventory().pi_atmPowerUp[PUI_BROVIK_SPEED] = Seconds(9.0);
  // Started at 9 s for 5 s, the damage power-up lasts until 14 s, so it is active at the starting
  // clock of 10 s and gone at 20 s.
  Inventory().pi_atmPowerUp[PUI_BROVIK_DAMAGE] = Seconds(9.0);
  CMaterialMixer &mm = *if_ppup->en_pmmMaterialMixer;
  Update();
  ASSERT_EQ(mm.mm_amcComponents.Count(), 1);
  EXPECT_EQ(mm.mm_amcComponents[0].mc_iUniqueID, 77);
  EXPECT_EQ(if_ppup->en_ppumPowerUpManager->pur_ulApplied, (1UL << PUI_BROVIK_SPEED) | (1UL << PUI_BROVIK_DAMAGE));
  // Updating again must not mix the same material in twice.
  Update();
  EXPECT_EQ(mm.mm_amcComponents.Count(), 1);
  EXPECT_TRUE(CastsShadow());
  SetTime(20.0f);
  Update();
  EXPECT_EQ(mm.mm_amcComponents.Count(), 0);
  // The player's model takes the (empty) mix without complaint.
  if_ppup->ApplyPowerUpMaterials();
}

TEST_F(PowerUpManager, WithoutADatabaseNothingHappens) {
  gamSetPowerUpEffectDatabase(nullptr);
  Inventory().pi_atmPowerUp[PUI_INVISIBILITY] = Seconds(9.0);
  Update();
  // Without a database not even the bit is set, unlike a power-up that merely lacks its record.
  EXPECT_EQ(if_ppup->en_ppumPowerUpManager->pur_ulApplied, 0UL);
  EXPECT_TRUE(CastsShadow());
}

}  // namespace
