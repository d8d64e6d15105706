// A rocket's whole way in a test world: fired by a test player at a box
// ahead, it hits it, its blast reaches a box beside the impact but not one
// farther away, and it is gone two seconds after the impact.
#include "Game/Tests/Projectiles/ProjectileHitWorld.h"
#include "Game/Hud/Elements/Messages/MessagesHudElement.h"
#include "Game/Items/Kinds/HealthArmorItems.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Items/Fuzz/ItemFuzzing.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include <gtest/gtest.h>

#define RKT_ITEM_FILE "Temp/RocketScenario/Item.mdl"

namespace {

class RocketScenario : public ProjectileHitWorld {
protected:
  CVQ1MessagesHudElement *rs_phe = nullptr;
  CPlayerPuppetEntity *rs_ppup = nullptr;
  Ptr<CResource> rs_presItem;

  void TearDown(void) override {
    if (rs_ppup != nullptr) rs_ppup->en_pheVQ1MessagesHudElement = nullptr;
    if (rs_phe != nullptr) obDeleteObject(rs_phe);
    rs_presItem = nullptr;
    ProjectileHitWorld::TearDown();
    CExceptionContext ec;
    if (filFileExists(RKT_ITEM_FILE)) filDeleteFile_t(ec, RKT_ITEM_FILE);
  }
  // The player picks a medium health item on a box model (the item's own
  // model file does not exist here) by a touch of a hull it owns.
  void PickMediumHealth(CPlayerPuppetEntity *ppup) {
    {
      Ptr<CModelConfiguration> pmc = tstBoxMechanismModel(0.5f);
      CResource *pmesh = pmc->GetMesh(0);
      CResource *pmth = pmc->mc_pmthMechanisms.Get();
      Ptr<CResource> pres(pmc.Get());
      pmc = nullptr;
      rs_presItem = tstWriteResourceFile(RKT_ITEM_FILE, pres, {pmesh, pmth});
    }
    ASSERT_NE(rs_presItem.Get(), nullptr);
    rs_ppup = ppup;
    rs_phe = new (mdTypeOf<CVQ1MessagesHudElement>()) CVQ1MessagesHudElement;
    ppup->en_pheVQ1MessagesHudElement = rs_phe;
    ppup->en_slHealth.Set(50);
    // The player is made without a boot, so not alive; only a living one
    // picks. Its flags come back for the rocket.
    const ULONG ulFlagsSaved = ppup->en_pnfNetFlags;
    ppup->en_pnfNetFlags |= PNF_ALIVE;
    const SLONG slScore = phw_pgie->en_gsGameStats.gs_lsCurrent.ls_slScore.Get();
    CHealthItemMEntity *pen = new (mdTypeOf<CHealthItemMEntity>()) CHealthItemMEntity;
    wldAddEntity(pen);
    pen->en_strBodyPath = "VEDO" RKT_ITEM_FILE;
    pen->OnCreate(nullptr);
    itmTouchItemWith(pen, ppup);
    ppup->en_pnfNetFlags = ulFlagsSaved;
    EXPECT_EQ(ppup->GetHealth(), 75);
    EXPECT_EQ(phw_pgie->en_gsGameStats.gs_lsCurrent.ls_slScore.Get(), slScore + 25);
    EXPECT_EQ(rs_phe->he_strPickedName, CString("Health"));
    EXPECT_EQ(rs_phe->he_slPickedQuantity, 25);
    pen->Delete();
  }
};

TEST_F(RocketScenario, ARocketHitsTheBoxAheadBlastsItsNeighbourAndIsGoneTwoSecondsLater) {
  CPlayerPuppetEntity *penPlayer = NewPlayer(0, Vector3f(0, 0, 0));
  PickMediumHealth(penPlayer);
  if (HasFatalFailure()) return;

  // Boxes of 0.5 m at the rocket's height: one 10 m ahead, one 1.5 m to the
  // side of the impact on its front face, one 8 m from it.
  const FLOAT fY = 1.5f;
  CPjtBox *penAhead = NewBox(Vector3f(0, fY, -10.0f), Vector3f(0.5f, 0.5f, 0.5f));
  const Vector3f vImpact(0, fY, -9.75f);
  CPjtBox *penBeside = NewBox(vImpact + Vector3f(1.5f, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
  CPjtBox *penFar = NewBox(vImpact + Vector3f(8.0f, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));

  // A test rocket without trail: flies straight, explodes on its first touch.
  Ptr<CBaseProjectileParams> pbp = NewProjectileParams(NewProjectileModel({}));
  pbp->bp_slDirectDamage = pbp->bp_slDirectDamageMax = 100;
  pbp->bp_slAreaDamage = pbp->bp_slAreaDamageMax = 50;
  pbp->bp_fDamageHotspot = pbp->bp_fDamageHotspotMax = 2.0f;
  pbp->bp_fDamageFalloff = pbp->bp_fDamageFalloffMax = 6.0f;
  CBaseProjectileProperties *pbpp = NewShot(QuatVect(Quaternion::Identity(), Vector3f(0, fY, 0)));
  FillDamageInflictor(penPlayer, pbpp->bpp_diInflictor);
  pbpp->bpp_idDamageInflictorWeapon = IDENT("RocketLauncher");
  CBaseProjectileEntity *pen = Launch(pbp.Get(), pbpp);
  const Handle<CEntity> henRocket(pen);

  INDEX ctTicks = 0;
  while (pen->en_pre != nullptr && ctTicks < 40) {
    Ticks(1);
    ctTicks++;
  }
  ASSERT_EQ(pen->en_pre, nullptr) << "no impact within 2 s";
  // 10 m at 30 m/s.
  EXPECT_GE(ctTicks, 6);
  EXPECT_LE(ctTicks, 8);

  EXPECT_EQ(penAhead->Total(DMT_IMPACT), 100);
  EXPECT_EQ(penAhead->Total(DMT_EXPLOSION), 50);
  EXPECT_EQ(penAhead->pb_admg.size(), 2u);
  EXPECT_EQ(penBeside->Total(DMT_EXPLOSION), 50);
  EXPECT_EQ(penBeside->pb_admg.size(), 1u);
  EXPECT_TRUE(penFar->pb_admg.empty());
  for (CPjtBox *penBox : {penAhead, penBeside}) {
    for (const CDamage &dmg : penBox->pb_admg) EXPECT_EQ(dmg.dmg_henInflictor.Get(), penPlayer);
  }

  Ticks(38);
  EXPECT_NE(henRocket.Get(), nullptr) << "gone before 2 s";
  Ticks(3);
  EXPECT_EQ(henRocket.Get(), nullptr) << "still there 2 s after the impact";
}

}  // namespace
