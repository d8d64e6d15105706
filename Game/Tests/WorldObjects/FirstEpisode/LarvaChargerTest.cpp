// The larva's charger: its six battery links from the placed properties,
// and whether one of them still holds charge; the batteries' phases, one
// per third of their charge.
#include "Game/WorldObjects/FirstEpisode/LarvaChargerEntity.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Game/Tests/Support/PropDestructionChain.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace {

// Adds bare entities and hand-made properties to the base fixture, so that links can be tested
// without placing a whole charger.
class LarvaCharger : public EntityCommandsFixture {
protected:
  // Properties objects that the fixture owns. They are deleted only after the base TearDown, so
  // they outlast the use of the world.
  std::vector<CEntityProperties *> lc_apep;
  void TearDown(void) override {
    EntityCommandsFixture::TearDown();
    for (CEntityProperties *pep : lc_apep) obDeleteObject(pep);
  }
  template<class T> T *NewEntity(void) {
    T *pen = new (mdTypeOf<T>()) T;
    wldAddEntity(pen);
    return pen;
  }
  // Charge is simply the battery's health. It is written directly, so zero and negative charges
  // can be set up without dealing damage.
  CVQ1RezorazLarvaBatteryEntity *NewBattery(SLONG slCharge) {
    CVQ1RezorazLarvaBatteryEntity *pen = NewEntity<CVQ1RezorazLarvaBatteryEntity>();
    pen->en_slHealth = slCharge;
    return pen;
  }
  // Stands in for a placed entity: properties that point to pen, or to nothing when pen is null.
  // The fixture keeps the object, the caller gets only a handle.
  Handle<CEntityProperties> PropertiesOf(CEntity *pen) {
    SBaseProperties *pep = new (mdTypeOf<SBaseProperties>()) SBaseProperties;
    pep->ep_penEntity = pen;
    lc_apep.push_back(pep);
    return Handle<CEntityProperties>(pep);
  }
};

TEST_F(LarvaCharger, ABatteryStartsCharged) {
  EXPECT_EQ(NewEntity<CVQ1RezorazLarvaBatteryEntity>()->en_slHealth, 750);
}

TEST_F(LarvaCharger, ItsSixLinksTakeTheEntitiesOfThePropertiesInOrder) {
  CVQ1RezorazLarvaChargerProperties *pcp =
    new (mdTypeOf<CVQ1RezorazLarvaChargerProperties>()) CVQ1RezorazLarvaChargerProperties;
  lc_apep.push_back(pcp);
  CVQ1RezorazLarvaBatteryEntity *penFirst = NewBattery(1);
  CVQ1RezorazLarvaBatteryEntity *penLast = NewBattery(1);
  // Not a battery: a link takes whatever entity the properties name, and its kind matters only to
  // HasCharge.
  CEntity *penOther = NewEntity<SBaseEntity>();
  pcp->ep_hepBattery01 = PropertiesOf(penFirst);
  pcp->ep_hepBattery03 = PropertiesOf(nullptr);  // placed, not made
  pcp->ep_hepBattery04 = PropertiesOf(penOther);
  pcp->ep_hepBattery06 = PropertiesOf(penLast);
  CVQ1RezorazLarvaChargerEntity *pen = NewEntity<CVQ1RezorazLarvaChargerEntity>();
  pen->en_ahenBatteries[1] = penLast;  // a link the properties no longer have goes
  pen->OnCreate(pcp);
  pen->OnUpdateProperties(pcp);
  // Properties are numbered from 1 and links from 0, so ep_hepBattery04 fills link 3. Links 1 and
  // 4 have no properties and link 2 has properties without an entity; all three end up null.
  const CEntity *apenExpected[LARVA_CHARGER_BATTERIES] = {penFirst, nullptr, nullptr, penOther, nullptr, penLast};
  for (INDEX i = 0; i < LARVA_CHARGER_BATTERIES; i++) EXPECT_EQ(pen->en_ahenBatteries[i].Get(), apenExpected[i]) << i;
}

TEST_F(LarvaCharger, ItHasChargeWhileOneOfItsBatteriesHoldsSome) {
  CVQ1RezorazLarvaChargerEntity *pen = NewEntity<CVQ1RezorazLarvaChargerEntity>();
  EXPECT_FALSE(pen->HasCharge());
  // Empty and drained batteries and other entities hold none.
  pen->en_ahenBatteries[0] = NewBattery(0);
  pen->en_ahenBatteries[2] = NewBattery(-5);
  pen->en_ahenBatteries[3] = NewEntity<SBaseEntity>();
  EXPECT_FALSE(pen->HasCharge());
  CVQ1RezorazLarvaBatteryEntity *penLast = NewBattery(1);
  // The last link, behind empty ones at 1 and 4, so the search may not stop at the first gap or
  // the first drained battery.
  pen->en_ahenBatteries[5] = penLast;
  EXPECT_TRUE(pen->HasCharge());
  // The link itself is not cleared here; a deleted battery has to stop counting on its own.
  penLast->Delete();
  EXPECT_FALSE(pen->HasCharge());
}

// Places real batteries on a chain of four models, so that the model a battery shows tells how
// many phases it has broken.
class LarvaBattery : public LarvaCharger {
protected:
  // The models of a battery's chain: intact, three phases broken.
  Ptr<CModelConfiguration> lb_apmc[4];
  CEntityClass *lb_pec = nullptr;
  std::vector<CVQ1RezorazLarvaBatteryProperties *> lb_apbp;

  void SetUp(void) override {
    LarvaCharger::SetUp();
    lb_pec = RegisterClass("CVQ1RezorazLarvaBatteryEntity", "CVQ1RezorazLarvaBatteryProperties", 0x18905);
    for (Ptr<CModelConfiguration> &pmc : lb_apmc) {
      pmc = CModelConfiguration::CreateObject();
      pmc->AddMesh(CMesh::CreateObject());
    }
    // Links model 0 to 1, 1 to 2 and 2 to 3. Model 3 gets no successor, so a battery can break
    // three times at most.
    for (INDEX i = 0; i < 3; i++) tstAddPropDestruction(lb_apmc[i].Get(), lb_apmc[i + 1].Get(), 100);
  }
  void TearDown(void) override {
    // The batteries go before their properties, and those before the
    // classes they hold.
    for (CVQ1RezorazLarvaBatteryProperties *pbp : lb_apbp) {
      // The entity is null when placing failed, and the properties still have to be deleted.
      if (CEntity *pen = pbp->ep_penEntity) pen->Delete();
      obDeleteObject(pbp);
    }
    LarvaCharger::TearDown();
    for (Ptr<CModelConfiguration> &pmc : lb_apmc) pmc = nullptr;
  }
  CVQ1RezorazLarvaBatteryEntity *PlaceBattery(SLONG slCharge = 750) {
    auto *pbp = static_cast<CVQ1RezorazLarvaBatteryProperties *>(lb_pec->CreateProperties());
    lb_apbp.push_back(pbp);
    pbp->ep_pmcModel = lb_apmc[0];
    auto *pen = dynamic_cast<CVQ1RezorazLarvaBatteryEntity *>(Place(pbp));
    // Set after placing, so the battery shows the intact model whatever its charge. Even one
    // placed with charge 1 starts at phase 0, and Phase then counts only what later hits broke.
    if (pen != nullptr) pen->en_slHealth = slCharge;
    return pen;
  }
  // The phases the battery has broken; -1 off the chain.
  INDEX Phase(CVQ1RezorazLarvaBatteryEntity *pen) const {
    for (INDEX i = 0; i < 4; i++) {
      if (pen->GetCurrentModel() == lb_apmc[i].Get()) return i;
    }
    return -1;
  }
  static void Hit(CVQ1RezorazLarvaBatteryEntity *pen, SLONG slAmount) {
    CDamage dmg;
    dmg.dmg_slAmount = slAmount;
    dmg.dmg_eType = DMT_BULLET;
    pen->ReceiveDamage(dmg);
  }
};

}  // namespace

// From 750 the hit takes the charge to 0 and not to -250. On the way it passes 495, 247 and 0,
// which makes three breaks in one call.
TEST_F(LarvaBattery, OneHitOfAThousandOnAFreshBatteryBreaksThreePhasesAtOnce) {
  CVQ1RezorazLarvaBatteryEntity *pen = PlaceBattery();
  ASSERT_NE(pen, nullptr);
  ASSERT_EQ(Phase(pen), 0);
  Hit(pen, 1000);
  EXPECT_EQ(pen->en_slHealth, 0);
  EXPECT_EQ(Phase(pen), 3);
  // Spent, it breaks no more.
  Hit(pen, 1000);
  EXPECT_EQ(pen->en_slHealth, 0);
  EXPECT_EQ(Phase(pen), 3);
  EXPECT_TRUE(pen->ForcesPiercingProjectileToExplode());
}

TEST_F(LarvaBattery, APhaseBreaksAsTheChargeFallsPastEachThird) {
  // A phase breaks when the charge goes from above 495, 247 or 0 to that number or below. So 496 -
  // 1 = 495 breaks one, 495 - 195 = 300 breaks none, and 300 - 100 = 200 breaks one by passing
  // 247.
  struct SHitCase {
    SLONG hc_slBefore;
    SLONG hc_slAmount;
    INDEX hc_ctPhases;
  };
  const SHitCase ahc[] = {
    {496, 1, 1}, {495, 195, 0}, {750, 255, 1}, {248, 1, 1}, {247, 246, 0}, {1, 1, 1}, {300, 100, 1}, {10, -5, 0},
  };
  for (const SHitCase &hc : ahc) {
    // A new battery for each case, so breaks do not add up from one case to the next.
    CVQ1RezorazLarvaBatteryEntity *pen = PlaceBattery(hc.hc_slBefore);
    ASSERT_NE(pen, nullptr);
    Hit(pen, hc.hc_slAmount);
    // Negative damage adds charge: 10 - (-5) gives 15, and nothing breaks.
    EXPECT_EQ(pen->en_slHealth, std::max(hc.hc_slBefore - hc.hc_slAmount, (SLONG)0)) << hc.hc_slBefore;
    EXPECT_EQ(Phase(pen), hc.hc_ctPhases) << hc.hc_slBefore << " - " << hc.hc_slAmount;
  }
}
