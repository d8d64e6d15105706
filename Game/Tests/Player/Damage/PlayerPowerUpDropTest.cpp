// A player dying in deathmatch throws each running power-up out as an item
// of its own kind, carrying the time already used and flying along the
// look with half the up vector added.
#include "Game/Tests/Player/World/PlayerWorldSupport.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Items/Kinds/PowerUpItems.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/World/Worlds/World.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Items without a body forget their velocity; these note it.
class CPpdStrengthItem : public CStrengthItemEntity {
public:
  // Starts at zero, so an item that is never launched gives a factor of 0 and fails the lower
  // bound of 7 in the death test.
  Vector3f pi_vLaunch = Vector3f(0, 0, 0);
  // Reports the derived type, so reflection sees this class and not its base.
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CPpdStrengthItem>(); }
  // Only stores the vector and does not call the base; a second call would overwrite the first.
  void SetLinearVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) override { pi_vLaunch = Vector3f(fX, fY, fZ); }
};

// A class of its own, not one shared with the strength item, lets the death test tell the two
// drops apart by dynamic_cast.
class CPpdSpeedItem : public CSpeedPowerUpItemEntity {
public:
  Vector3f pi_vLaunch = Vector3f(0, 0, 0);
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CPpdSpeedItem>(); }
  void SetLinearVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) override { pi_vLaunch = Vector3f(fX, fY, fZ); }
};

namespace {
// The names given here are the ones the death test later passes to RegisterClass, so the two must
// stay the same.
constexpr SDeclRecord _adrPowerUpDropTest[] = {
  mdStruct<CPpdStrengthItem>("CPpdStrengthItem").Base("CStrengthItemEntity"),
  mdStruct<CPpdSpeedItem>("CPpdSpeedItem").Base("CSpeedPowerUpItemEntity"),
};
}  // namespace

MD_DECLARE_BLOCK("PlayerPowerUpDropTest", "PlayerPowerUpDropTest", _adrPowerUpDropTest);

namespace {

// Runs each test with its own global game parameters and puts the parameters and the random state
// back afterwards.
class PlayerPowerUpDrop : public PlayerWorldFixture {
protected:
  CPlayerPuppetEntity *pud_ppup = nullptr;
  // The global parameter pointer points at this member while a test runs, so the pointer must be
  // put back before the fixture is destroyed.
  CGlobalGameJorrParams pud_ggp;
  CGlobalGameJorrParams *pud_pggpSaved = nullptr;
  SRandomState pud_rsSaved{};

  void SetUp(void) override {
    PlayerWorldFixture::SetUp();
    // SetUp runs once per test in the same process. The module is declared only when the lookup
    // finds none; later runs declare just its blocks.
    if (modFindModule("PlayerPowerUpDropTest") == nullptr) mdDeclareModule("PlayerPowerUpDropTest");
    else mdDeclareModuleBlocks("PlayerPowerUpDropTest");
    // Saved because the death test seeds this global generator.
    pud_rsSaved = mth_rsRandom;
    pud_pggpSaved = prjGetGlobalGameJorrParams();
    // Installed before the player is added, so the player never meets the previous parameters.
    prjSetGlobalGameJorrParams(&pud_ggp);
    pud_ppup = AddLocalPlayer();
    ASSERT_NE(pud_ppup, nullptr);
    Ticks(2);
  }
  void TearDown(void) override {
    prjSetGlobalGameJorrParams(pud_pggpSaved);
    mth_rsRandom = pud_rsSaved;
    PlayerWorldFixture::TearDown();
  }
  // Collects the power-up items still alive in the world. Entities of other kinds fail the cast
  // and items being deleted are skipped, so a deleted item stops counting even while the world
  // still lists it.
  std::vector<CPowerUpItemEntity *> Items(void) const {
    std::vector<CPowerUpItemEntity *> apen;
    for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
      CPowerUpItemEntity *pen = dynamic_cast<CPowerUpItemEntity *>(ecf_pwo->wo_cenEntities[i]);
      if (pen != nullptr && !pen->IsBeingDeleted()) apen.push_back(pen);
    }
    return apen;
  }
};

TEST_F(PlayerPowerUpDrop, EachPowerUpBecomesAnItemOfItsOwnKind) {
  // The order must follow PowerUpIndex, because the same index picks the name here and the
  // power-up to create.
  const char *const astrKinds[] = {
    "CStrengthItem",        "CSpeedPowerUpItem",           "CBrovikJumpItem",
    "CBrovikDamageItem",    "CBrovikScoreItem",            "CInvulnerabilityPowerUpItem",
    "CInvisibilityPowerUpItem",
  };
  for (INDEX i = 0; i < 7; i++) {
    const std::string strKind = astrKinds[i];
    // "CStrengthItem" registers "CStrengthItemEntity" with "CStrengthItemProperties". All seven
    // are registered before the first item is created.
    RegisterClass((strKind + "Entity").c_str(), (strKind + "Properties").c_str(), 0x1000 + i);
  }
  for (INDEX i = 0; i < 7; i++) {
    SCOPED_TRACE(testing::Message() << "power-up " << i);
    CPowerUpItemEntity *pen = pud_ppup->CreatePowerUpItem((PowerUpIndex)i).Get();
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(std::string(pen->mdGetDataType()->GetNameText()), std::string(astrKinds[i]) + "Entity");
    EXPECT_EQ(pen->en_puiPowerUp, (PowerUpIndex)i);
    EXPECT_TRUE(pen->en_bDynamicallyCreated);
  }
  // A new jump item takes its properties' jump values.
  CBrovikJumpItemProperties *pjp = new (mdTypeOf<CBrovikJumpItemProperties>()) CBrovikJumpItemProperties;
  // The defaults are checked first. The values set next all differ from them, so finding those in
  // the entity proves they came from these properties.
  EXPECT_EQ(pjp->ep_fJumpMultiplier, 5.0f);
  EXPECT_EQ(pjp->ep_fAirControlPeriod, 5.0f);
  EXPECT_EQ(pjp->ep_fAirControlFactor, 0.5f);
  EXPECT_EQ(pjp->ep_fAirControlVelocityMultiplier, 1.0f);
  pjp->ep_fJumpMultiplier = 2.0f;
  pjp->ep_fAirControlPeriod = 3.0f;
  pjp->ep_fAirControlFactor = 0.25f;
  pjp->ep_fAirControlVelocityMultiplier = 1.5f;
  CBrovikJumpItemEntity *penJump = dynamic_cast<CBrovikJumpItemEntity *>(pjp->CreateEntity());
  // The properties are gone before the entity is read, so the entity must hold its own copies of
  // the values.
  mdDeleteObject(pjp->mdGetDataType(), pjp);
  ASSERT_NE(penJump, nullptr);
  EXPECT_EQ(penJump->en_fJumpMultiplier, 2.0f);
  EXPECT_EQ(penJump->en_fAirControlPeriod, 3.0f);
  EXPECT_EQ(penJump->en_fAirControlFactor, 0.25f);
  EXPECT_EQ(penJump->en_fAirControlVelocityMultiplier, 1.5f);
  // Removes the extra jump item, so the count below covers just the seven made in the loop.
  penJump->Delete();
  EXPECT_EQ(Items().size(), 7u);
  // Valid indices run from 0 to 6. The values just outside, -1 and 7, and the distant 100 must
  // give null and, as the next count shows, leave no item behind.
  for (const INDEX i : {-1, 7, 100}) EXPECT_EQ(pud_ppup->CreatePowerUpItem((PowerUpIndex)i).Get(), nullptr) << i;
  EXPECT_EQ(Items().size(), 7u);
}

TEST_F(PlayerPowerUpDrop, ADeathmatchDeathDropsTwoRunningPowerUpsWithTheirUsedTimeAndLaunch) {
  piw_pgie->en_gamGameParams.sgp_gtGameType = GT_DEATHMATCH;
  ecf_game.pi_pppParams->sgp_gtGameType = GT_DEATHMATCH;
  // The noting classes are registered with the properties of the stock items, so the drop creates
  // them and their launch vectors can be read afterwards.
  RegisterClass("CPpdStrengthItem", "CStrengthItemProperties", 0x1D);
  RegisterClass("CPpdSpeedItem", "CSpeedPowerUpItemProperties", 0x23);
  pud_ggp.ggp_fPowerUpItemStayTimeAfterDrop = 3.0f;
  // With 30 seconds each, strength used for 10 and speed used for 4 are both still running at
  // death.
  pud_ggp.ggp_pudPowerUpDurationsDM.pud_fBrovikStrength = 30.0f;
  pud_ggp.ggp_pudPowerUpDurationsDM.pud_fBrovikSpeed = 30.0f;
  CPlayerInventory &pi = pud_ppup->en_piPlayerInventory;
  // The array holds start times: a start 10 seconds before now means 10 seconds used, which the
  // dropped item must carry as wasted time.
  pi.pi_atmPowerUp[PUI_BROVIK_STRENGTH] = prjGetCurrentTime() - Time{10 * TIM_ONESECOND};
  pi.pi_atmPowerUp[PUI_BROVIK_SPEED] = prjGetCurrentTime() - Time{4 * TIM_ONESECOND};
  pud_ppup->en_vDesiredLookDirEul = Vector3f(0.7f, 0.3f, 0);
  // The expected launch before scaling. Adding half an up vector means its length is not 1 in
  // general, so the checks below divide by its length.
  const Vector3f vDirection = mthAnglesToDirection(pud_ppup->GetDesiredLookDirEul()) + Vector3f(0, 0.5f, 0);
  // A fixed seed makes the drawn speeds the same on every run, so the range and inequality checks
  // cannot pass or fail by chance.
  mthSetRandomSeed(2024, 7);

  pud_ppup->OnDeath();
  CPpdStrengthItem *penStrength = nullptr;
  CPpdSpeedItem *penSpeed = nullptr;
  for (CPowerUpItemEntity *pen : Items()) {
    if (CPpdStrengthItem *p = dynamic_cast<CPpdStrengthItem *>(pen)) penStrength = p;
    if (CPpdSpeedItem *p = dynamic_cast<CPpdSpeedItem *>(pen)) penSpeed = p;
  }
  ASSERT_EQ(Items().size(), 2u);
  ASSERT_NE(penStrength, nullptr);
  ASSERT_NE(penSpeed, nullptr);
  EXPECT_NEAR(penStrength->en_fWastedTime, 10.0f, 1e-4f);
  EXPECT_NEAR(penSpeed->en_fWastedTime, 4.0f, 1e-4f);
  EXPECT_EQ(penStrength->en_puiPowerUp, PUI_BROVIK_STRENGTH);
  EXPECT_EQ(penSpeed->en_puiPowerUp, PUI_BROVIK_SPEED);
  for (const Vector3f &vLaunch : {penStrength->pi_vLaunch, penSpeed->pi_vLaunch}) {
    // The ratio of the lengths recovers the drawn speed: a launch of ten times vDirection gives
    // 10. Length alone ignores direction, so the last check scales vDirection by the factor and
    // wants almost no difference.
    const FLOAT fFactor = Length(vLaunch) / Length(vDirection);
    EXPECT_GE(fFactor, 7.0f);
    EXPECT_LT(fFactor, 14.0f);
    EXPECT_LT(Length(vLaunch - vDirection * fFactor), 1e-3f);
  }
  // Each item draws its own speed.
  EXPECT_NE(Length(penStrength->pi_vLaunch), Length(penSpeed->pi_vLaunch));
  // The power-ups must also end on the player, or they would be both kept and dropped.
  for (const PowerUpIndex pui : {PUI_BROVIK_STRENGTH, PUI_BROVIK_SPEED}) EXPECT_FALSE(pud_ppup->IsPowerUpActive(pui));
}

}  // namespace
