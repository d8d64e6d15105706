// The camera a player looks through hears of every hit that reaches the
// player, and of nothing the player shrugs off.
#include "Game/Tests/Player/World/PlayerWorldSupport.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <gtest/gtest.h>

// A camera entity that counts the hits it hears of.
class CPcdCamera : public SBaseEntity, public CCameraEntity {
public:
  INDEX pc_ctDamage = 0;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CPcdCamera>(); }
  BOOL IsRunning(void) override { return TRUE; }
  void SkipFirst(void) override {}
  void SkipSecond(void) override {}
  CEntity *GetEntity(void) override { return this; }
  QuatVect GetPlacement(void) override { return QuatVect::Identity(); }
  Vector3f GetVelocity(void) override { return Vector3f(0, 0, 0); }
  void OnDamage(void) override { pc_ctDamage++; }
};

namespace {
constexpr SDeclRecord _adrCameraDamageTest[] = {
  mdStruct<CPcdCamera>("CPcdCamera").Base("SBaseEntity"),
};
}  // namespace

MD_DECLARE_BLOCK("PlayerCameraDamageTest", "PlayerCameraDamageTest", _adrCameraDamageTest);

namespace {

class PlayerCameraDamage : public PlayerWorldFixture {
protected:
  void SetUp(void) override {
    PlayerWorldFixture::SetUp();
    if (modFindModule("PlayerCameraDamageTest") == nullptr) mdDeclareModule("PlayerCameraDamageTest");
    else mdDeclareModuleBlocks("PlayerCameraDamageTest");
  }
};

TEST_F(PlayerCameraDamage, TheCurrentCameraHearsOfEveryHitThatReachesThePlayer) {
  CPlayerPuppetEntity *ppup = AddLocalPlayer();
  ASSERT_NE(ppup, nullptr);
  Ticks(2);
  CPcdCamera *pcam = new (mdTypeOf<CPcdCamera>()) CPcdCamera;
  wldAddEntity(pcam);
  ppup->en_henCurrentCamera = Handle<CEntity>(pcam);
  piw_pgie->en_gamGameParams.sgp_doDifficulty.do_gdDifficulty = GD_EASY;
  const struct {
    SLONG slAmount;
    EDamageType dmt;
    BOOL bOwn;
    INDEX ctHeard;
  } acases[] = {
    {10, DMT_BULLET, FALSE, 1},
    {0, DMT_BULLET, FALSE, 0},
    {-5, DMT_BULLET, FALSE, 0},
    // The player's own explosion on easy never reaches it.
    {10, DMT_EXPLOSION, TRUE, 0},
    {10, DMT_EXPLOSION, FALSE, 1},
  };
  for (const auto &c : acases) {
    SCOPED_TRACE(testing::Message() << "amount " << c.slAmount << " type " << c.dmt << " own " << c.bOwn);
    ppup->en_slHealth.Set(100);
    pcam->pc_ctDamage = 0;
    CDamage dmg;
    dmg.dmg_slAmount = c.slAmount;
    dmg.dmg_eType = c.dmt;
    dmg.dmg_henInflictor = Handle<CEntity>(c.bOwn ? (CEntity *)ppup : (CEntity *)piw_pgie);
    ppup->ReceiveDamage(dmg);
    EXPECT_EQ(pcam->pc_ctDamage, c.ctHeard);
  }
  // Without a camera a hit goes on as ever.
  ppup->en_henCurrentCamera = nullptr;
  pcam->pc_ctDamage = 0;
  ppup->en_slHealth.Set(100);
  CDamage dmg;
  dmg.dmg_slAmount = 10;
  dmg.dmg_eType = DMT_BULLET;
  dmg.dmg_henInflictor = Handle<CEntity>(piw_pgie);
  ppup->ReceiveDamage(dmg);
  EXPECT_EQ(pcam->pc_ctDamage, 0);
  EXPECT_LT(ppup->en_slHealth.Get(), 100);
}

}  // namespace
