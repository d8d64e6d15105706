// The larva's charger: its six battery links from the placed properties,
// and whether one of them still holds charge.
#include "Game/WorldObjects/FirstEpisode/LarvaChargerEntity.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

class LarvaCharger : public EntityCommandsFixture {
protected:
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
  CVQ1RezorazLarvaBatteryEntity *NewBattery(SLONG slCharge) {
    CVQ1RezorazLarvaBatteryEntity *pen = NewEntity<CVQ1RezorazLarvaBatteryEntity>();
    pen->en_slHealth = slCharge;
    return pen;
  }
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
  CEntity *penOther = NewEntity<SBaseEntity>();
  pcp->ep_hepBattery01 = PropertiesOf(penFirst);
  pcp->ep_hepBattery03 = PropertiesOf(nullptr);  // placed, not made
  pcp->ep_hepBattery04 = PropertiesOf(penOther);
  pcp->ep_hepBattery06 = PropertiesOf(penLast);
  CVQ1RezorazLarvaChargerEntity *pen = NewEntity<CVQ1RezorazLarvaChargerEntity>();
  pen->en_ahenBatteries[1] = penLast;  // a link the properties no longer have goes
  pen->OnCreate(pcp);
  pen->OnUpdateProperties(pcp);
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
  pen->en_ahenBatteries[5] = penLast;
  EXPECT_TRUE(pen->HasCharge());
  penLast->Delete();
  EXPECT_FALSE(pen->HasCharge());
}

}  // namespace
