// The assistant's messages the player is given: of the weapons it receives
// and starts with, and of the evil puppets its brain reports.
#include "Game/Tests/Player/Inventory/InventorySupport.h"
#include "Game/Player/PowerUps/PowerUpEffectDatabase.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Notes the messages it is given; every weapon names the same message.
class CMessagedPlayer : public CPlayerPuppetEntity {
public:
  Ptr<CResource> mp_presWeaponMessage;
  std::vector<std::pair<CResource *, ULONG>> mp_aReceived;
  void ReceiveOrvantaMessage(CResource *pnmd, ULONG ulFlags) override { mp_aReceived.push_back({pnmd, ulFlags}); }
  CResource *GetWeaponOrvantaMessage(WeaponIndex) override { return mp_presWeaponMessage.Get(); }
};

class AssistantMessages : public InventoryFixture {
protected:
  CMessagedPlayer *am_ppup = nullptr;
  void SetUp(void) override {
    InventoryFixture::SetUp();
    am_ppup = new (mdTypeOf<CPlayerPuppetEntity>()) CMessagedPlayer;
    wldAddEntity(am_ppup);
    am_ppup->OnCreate(nullptr);
    // Any resource stands in for a message.
    am_ppup->mp_presWeaponMessage = new (mdTypeOf<CPowerUpEffectDatabase>()) CPowerUpEffectDatabase;
    am_ppup->mp_aReceived.clear();
  }
};

TEST_F(AssistantMessages, WeaponsGiveTheirMessages) {
  CResource *pres = am_ppup->mp_presWeaponMessage.Get();
  am_ppup->en_acwAutoChangeWeapon = ACW_OFF;
  am_ppup->ReceiveWeapon(WI_LASER);
  EXPECT_EQ(am_ppup->mp_aReceived, (std::vector<std::pair<CResource *, ULONG>>{{pres, 1}}));
  // The starting weapons' messages go straight into the store.
  am_ppup->mp_aReceived.clear();
  am_ppup->en_piPlayerInventory.Reset();
  EXPECT_EQ(am_ppup->mp_aReceived, (std::vector<std::pair<CResource *, ULONG>>{{pres, 4}, {pres, 4}}));
}

TEST_F(AssistantMessages, OnlyEvilPuppetsBringTheirMessages) {
  Ptr<CPuppetParams> ppp = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
  ppp->pp_pnmdOrvantaMessage = new (mdTypeOf<CPowerUpEffectDatabase>()) CPowerUpEffectDatabase;
  struct SCase {
    EBrainAligment ba;
    BOOL bMessage;
  };
  for (const SCase &c : {SCase{BA_GOOD, FALSE}, SCase{BA_EVIL, TRUE}, SCase{BA_NEUTRAL, FALSE},
                         SCase{BA_SEMI_NEUTRAL, FALSE}, SCase{BA_HATE_ALL, TRUE}}) {
    CWitFoePuppet *pen = NewPuppet(c.ba);
    pen->en_pppPuppetParams = ppp;
    am_ppup->mp_aReceived.clear();
    am_ppup->OnPuppetReported(pen);
    const size_t ctExpected = c.bMessage ? 1 : 0;
    ASSERT_EQ(am_ppup->mp_aReceived.size(), ctExpected) << c.ba;
    if (c.bMessage) {
      EXPECT_EQ(am_ppup->mp_aReceived[0].first, ppp->pp_pnmdOrvantaMessage.Get());
      EXPECT_EQ(am_ppup->mp_aReceived[0].second, 1u);
    }
  }
  am_ppup->mp_aReceived.clear();
  am_ppup->OnPuppetReported(nullptr);
  CWitFoePuppet *penBare = NewPuppet(BA_EVIL);
  am_ppup->OnPuppetReported(penBare);
  EXPECT_TRUE(am_ppup->mp_aReceived.empty());
}

}  // namespace
