// Which destruction variant a dead puppet breaks into.
#include "Game/Tests/Puppet/Damage/PuppetDamageSupport.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Model/Resources/Configurations/ConfigurationReferences.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <initializer_list>
#include <set>

// Sets a puppet's death damage type and accumulated damage by hand and asks
// ChooseDestructionVariant for an index, which is -1 when there is none. Indices follow the order
// in which SetVariants adds the names, and names match whatever their case. The choice tries the
// simple variant while the global switch is on, then the variants carrying the prefix and the
// damage type's name, then the prefixed default and last the plain one. The switch and the random
// state are global, so the fixture saves both and restores them in TearDown.
extern BOOL prj_bSimpleCharacterDestructions;

namespace {

class DestructionVariantFixture : public PuppetDamageFixture {
protected:
  BOOL dvf_bSimpleSaved = FALSE;
  SRandomState dvf_rsSaved = {};
  CDmgTestPuppet *dvf_pen = nullptr;
  Ptr<CModelConfiguration> dvf_pmc;

  void SetUp(void) override {
    PuppetDamageFixture::SetUp();
    dvf_bSimpleSaved = prj_bSimpleCharacterDestructions;
    dvf_rsSaved = mth_rsRandom;
    dvf_pen = NewPuppet(100, 0);
    CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    pmr->as_ulFlags |= ASF_OWNERLESS;
    dvf_pmc = new (mdTypeOf<CModelConfiguration>()) CModelConfiguration;
    pmr->SetModelConfiguration(dvf_pmc);
    dvf_pen->en_pre = pmr;
  }
  void TearDown(void) override {
    prj_bSimpleCharacterDestructions = dvf_bSimpleSaved;
    mth_rsRandom = dvf_rsSaved;
    PuppetDamageFixture::TearDown();
  }

  // Gives the model variants of these names, in index order.
  void SetVariants(std::initializer_list<const char *> astrNames) {
    // A new holder for each call, so the names replace the earlier ones and the indices start at 0
    // again.
    dvf_pmc->mc_pdhDestructions = new (mdTypeOf<CDestructionHolder>()) CDestructionHolder;
    for (const char *strName : astrNames) {
      CDestructionConfig *pdc = new (mdTypeOf<CDestructionConfig>()) CDestructionConfig;
      pdc->dc_idName = IDENT(strName);
      dvf_pmc->mc_pdhDestructions->dh_cdcConfigs.Add(pdc);
    }
  }
  void SetPrefix(const char *strPrefix) { dvf_pen->dtp_ppp->pp_pdpDeath.pdp_strDestructionPrefix = CString(strPrefix); }
  INDEX ChooseAfterDeathBy(EDamageType dmt, SLONG slAccuDamage) {
    dvf_pen->en_dmtDeathDamageType = dmt;
    dvf_pen->en_slAccuDamage = slAccuDamage;
    return dvf_pen->ChooseDestructionVariant();
  }
  // The variants chosen over many deaths of that kind.
  std::set<INDEX> ChosenOver(EDamageType dmt, SLONG slAccuDamage) {
    std::set<INDEX> si;
    // With two equally likely candidates, 200 draws miss one of them with a chance of about 2 to
    // the power of -199, so the resulting set can be compared exactly.
    for (INDEX i = 0; i < 200; i++) si.insert(ChooseAfterDeathBy(dmt, slAccuDamage));
    return si;
  }
};

TEST_F(DestructionVariantFixture, NoModelOrNoVariantsChooseNone) {
  EXPECT_EQ(ChooseAfterDeathBy(DMT_EXPLOSION, 100), -1);  // no destruction resource
  SetVariants({});
  EXPECT_EQ(ChooseAfterDeathBy(DMT_EXPLOSION, 100), -1);
  SetVariants({"Default"});
  dvf_pen->en_pre->SetModelConfiguration(nullptr);
  EXPECT_EQ(ChooseAfterDeathBy(DMT_EXPLOSION, 100), -1);
}

TEST_F(DestructionVariantFixture, SimpleSwitchWinsOverEveryDamage) {
  SetVariants({"Explosion1", "Default", "sImPlE"});
  prj_bSimpleCharacterDestructions = TRUE;
  // DMT_NONE chooses nothing while the switch is off, so getting 2 for it shows that the switch is
  // looked at before the damage type.
  for (EDamageType dmt : {DMT_EXPLOSION, DMT_BULLET, DMT_NONE}) EXPECT_EQ(ChooseAfterDeathBy(dmt, 50), 2) << dmt;
  // Without a simple variant the switch changes nothing.
  SetVariants({"Explosion1", "Default"});
  EXPECT_EQ(ChooseAfterDeathBy(DMT_EXPLOSION, 50), 0);
  prj_bSimpleCharacterDestructions = FALSE;
  SetVariants({"Explosion1", "Default", "Simple"});
  EXPECT_EQ(ChooseAfterDeathBy(DMT_EXPLOSION, 50), 0);
}

TEST_F(DestructionVariantFixture, FewWeakBulletsHaveVariantsOfTheirOwn) {
  SetPrefix("Grunt");
  SetVariants({"Grunt_BulletA", "Grunt_WeakBulletA", "grunt_weakbulletB", "Default"});
  mthSetRandomSeed(1, 2);
  // The limit for a weak death lies between these two calls: 10 still draws from the weak variants
  // 1 and 2, while 11 draws from the ordinary variant 0. Neither kind mixes with the other.
  EXPECT_EQ(ChosenOver(DMT_BULLET, 10), (std::set<INDEX>{1, 2}));
  EXPECT_EQ(ChosenOver(DMT_BULLET, 11), (std::set<INDEX>{0}));
}

TEST_F(DestructionVariantFixture, EqualCandidatesAreDrawnAtRandomElseDefaultsServe) {
  SetPrefix("Grunt");
  SetVariants({"Default", "Grunt_Explosion_Low", "Other_Explosion", "Grunt_explosionHigh", "Grunt_Default"});
  mthSetRandomSeed(7, 9);
  // Index 2 carries another prefix and 0 and 4 are defaults, which leaves 1 and 3. Whatever
  // follows the type's name, "_Low" or "High", does not matter.
  EXPECT_EQ(ChosenOver(DMT_EXPLOSION, 100), (std::set<INDEX>{1, 3}));
  // A named type without variants of its own: the prefixed default, then the plain one.
  EXPECT_EQ(ChooseAfterDeathBy(DMT_PIERCING, 100), 4);
  SetVariants({"Grunt_Explosion", "DEFAULT"});
  EXPECT_EQ(ChooseAfterDeathBy(DMT_PIERCING, 100), 1);
  SetVariants({"Grunt_Explosion"});
  EXPECT_EQ(ChooseAfterDeathBy(DMT_PIERCING, 100), -1);
  // Without a prefix the type's name alone is looked for.
  SetPrefix("");
  SetVariants({"Default", "Explosion"});
  EXPECT_EQ(ChooseAfterDeathBy(DMT_EXPLOSION, 100), 1);
}

TEST_F(DestructionVariantFixture, TypeWithoutDestructionNameChoosesNoneDespiteDefault) {
  SetVariants({"Default", "Simple"});
  // A type with no destruction name ends the choice before the defaults are tried. DMT_PIERCING
  // above does have a name, merely no variants for it, and so reaches them.
  EXPECT_EQ(ChooseAfterDeathBy(DMT_BURNING, 100), -1);
  EXPECT_EQ(ChooseAfterDeathBy(DMT_NONE, 100), -1);
}

}  // namespace
