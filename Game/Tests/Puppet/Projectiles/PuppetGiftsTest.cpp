// Weapons and ammunition given to puppets: what each kind answers, on the
// server and on a client, and the script form that drops the answer.
#include "Game/Tests/Player/Inventory/InventorySupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include <gtest/gtest.h>

namespace {

// Gifts are offered to two receivers, a plain puppet made here and the player from the inventory
// fixture, first directly and then through a script call by name. The answer depends on the
// receiver and on the network role, which a test switches through pg_gn.
class PuppetGifts : public InventoryFixture {
protected:
  CPuppetEntity *pg_pen = nullptr;
  CGitNetwork pg_gn;

  void SetUp(void) override {
    InventoryFixture::SetUp();
    pg_pen = memNewTypedObject<CPuppetEntity>(mdTypeOf<CPuppetEntity>());
  }
  void TearDown(void) override {
    // The network interface is the address of a member of this fixture, so it must not stay set
    // once the fixture is gone.
    netSetNetworkInterface(nullptr);
    obDeleteObject(pg_pen);
    InventoryFixture::TearDown();
  }
};

TEST_F(PuppetGifts, APlainPuppetAgreesOnlyOnAClientAndThePlayerWhenItTakesTheGift) {
  const struct {
    BOOL bClient;
    BOOL bPlayer;
    INDEX iWeapon, iAmmo;
    BOOL bWeapon, bAmmo;
  } acases[] = {
    {FALSE, FALSE, WI_LASER, AI_ROCKETS, FALSE, FALSE},
    {TRUE, FALSE, WI_LASER, AI_ROCKETS, TRUE, TRUE},
    {FALSE, TRUE, WI_LASER, AI_ROCKETS, TRUE, TRUE},
    {FALSE, TRUE, -1, -1, FALSE, FALSE},
    {FALSE, TRUE, WEAPON_COUNT, PI_AMMO_COUNT, FALSE, FALSE},
    // The server decides for a client's player too.
    {TRUE, TRUE, WI_LASER, AI_ROCKETS, TRUE, TRUE},
    {TRUE, TRUE, -1, -1, TRUE, TRUE},
  };
  // On the server the player refuses index -1 and the index one past the end; on a client the same
  // -1 is agreed to.
  for (const auto &c : acases) {
    pg_gn.gn_bClient = c.bClient;
    netSetNetworkInterface(&pg_gn);
    CPuppetEntity *pen = c.bPlayer ? if_ppup : pg_pen;
    EXPECT_EQ(pen->ReceiveWeapon((WeaponIndex)c.iWeapon), c.bWeapon) << c.bClient << c.bPlayer << " " << c.iWeapon;
    EXPECT_EQ(pen->ReceiveAmmo((AmmoIndex)c.iAmmo, 3), c.bAmmo) << c.bClient << c.bPlayer << " " << c.iAmmo;
    netSetNetworkInterface(nullptr);
  }
}

TEST_F(PuppetGifts, AScriptsGiftReachesThePlayersInventory) {
  Inventory().pi_aslAmmoQuantity[AI_ROCKETS].Set(2);
  // The meta pointer pairs a type with an address, so the player is cast to the very type named.
  const CMetaPointer mp(mdTypeOf<CPuppetEntity>(), static_cast<CPuppetEntity *>(if_ppup));
  CStaticStackArray<CVariant> avnt;
  avnt.Push(CVariant::FromIndex(AI_ROCKETS));
  avnt.Push(CVariant::FromIndex(5));
  CExceptionContext ec;
  const CVariant vnt = vmGenericFunctionCall(ec, mp, "ReceiveAmmo", &avnt, TRUE);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // ReceiveAmmo answers a BOOL in C++, but the script call yields void.
  EXPECT_TRUE(vnt.IsVoid());
  // The 2 rockets held before and the 5 given make 7: a gift adds to the count and does not
  // replace it.
  EXPECT_EQ(Inventory().GetAmmo(AI_ROCKETS), 7);
}

}  // namespace
