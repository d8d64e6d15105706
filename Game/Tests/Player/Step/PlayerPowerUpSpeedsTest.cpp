// The speed and jump power-ups and the world's air-control overrides on a
// player without parameters.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include <gtest/gtest.h>

namespace {

// A player whose active power-ups the test chooses.
class CPsuPlayer : public CPlayerPuppetEntity {
public:
  ULONG pp_ulActive = 0;  // bit n: power-up n
  CDataType *mdGetDataType(void) const override;
  // Answers from the mask alone, so a case switches power-ups on without any item or timer. With a
  // mask of 1 << n the shift leaves 1 for power-up n and 0 for the others.
  BOOL IsPowerUpActive(PowerUpIndex pui) override { return (pp_ulActive >> pui) & 1; }
};
CDataType *CPsuPlayer::mdGetDataType(void) const { return mdTypeOf<CPsuPlayer>(); }

// The record names the base class by its reflected name, which ties the test's player to the real
// player class in the type registry.
constexpr SDeclRecord _adrPlayerPowerUpSpeedsTest[] = {
  mdStruct<CPsuPlayer>("CPsuPlayer").Base("CPlayerPuppetEntity"),
};

class PlayerPowerUpSpeeds : public GameInfoFixture {
protected:
  CPsuPlayer *ps_ppup = nullptr;

  void SetUp(void) override {
    GameInfoFixture::SetUp();
    // SetUp runs before each test of the fixture, but a module is declared once; when it is
    // already known, only its blocks are declared again.
    if (modFindModule("PlayerPowerUpSpeedsTest") == nullptr) mdDeclareModule("PlayerPowerUpSpeedsTest");
    else mdDeclareModuleBlocks("PlayerPowerUpSpeedsTest");
    // Comes after the module's declaration, because the allocation goes through the reflected
    // type.
    ps_ppup = new (mdTypeOf<CPsuPlayer>()) CPsuPlayer;
    wldAddEntity(ps_ppup);
    ps_ppup->OnCreate(nullptr);
    // The player is created with null parameters, so the test supplies these values itself, after
    // OnCreate. They differ from the world's overrides and from the 0.5 defaults used below, so a
    // result shows its source.
    ps_ppup->en_fJumpPowerupJumpMultiplier = 1.5f;
    ps_ppup->en_fJumpPowerupAirControlPeriod = 2.0f;
    ps_ppup->en_fJumpPowerupAirControlFactor = 0.8f;
    ps_ppup->en_fJumpPowerupVelocityMultiplier = 1.25f;
    ps_ppup->en_fAirControlVelocityMultiplier = 0.75f;
  }
};

TEST_F(PlayerPowerUpSpeeds, TheJumpPowerUpWinsOverTheWorldAndTheSpeedPowerUpDoublesTheHorizontalSpeed) {
  struct SCase {
    ULONG ulActive;
    FLOAT fWorldTime, fWorldFactor;  // the world's overrides, -1 for none
    Vector3f vSpeedFactor;
    FLOAT fJump, fAirTime, fAirFactor, fAirVelocity;
  };
  const ULONG ulSpeed = 1UL << PUI_BROVIK_SPEED;
  const ULONG ulJump = 1UL << PUI_BROVIK_JUMP;
  // The fourth case sets the world to 3.0 and 0.1 while the jump power-up is on and expects the
  // power-up's 2.0 and 0.8. The speed power-up doubles x and z but leaves y at 1, and the damage
  // power-up in the last case changes none of the results.
  const SCase acs[] = {
    {0, -1.0f, -1.0f, Vector3f(1, 1, 1), 1.0f, 0.5f, 0.5f, 0.75f},
    {0, 3.0f, 0.1f, Vector3f(1, 1, 1), 1.0f, 3.0f, 0.1f, 0.75f},
    {ulSpeed, -1.0f, -1.0f, Vector3f(2, 1, 2), 1.0f, 0.5f, 0.5f, 0.75f},
    {ulJump, 3.0f, 0.1f, Vector3f(1, 1, 1), 1.5f, 2.0f, 0.8f, 1.25f},
    {ulJump | ulSpeed | (1UL << PUI_BROVIK_DAMAGE), -1.0f, -1.0f, Vector3f(2, 1, 2), 1.5f, 2.0f, 0.8f, 1.25f},
  };
  for (const SCase &cs : acs) {
    SCOPED_TRACE(testing::Message() << "power-ups " << cs.ulActive << " world " << cs.fWorldTime);
    ps_ppup->pp_ulActive = cs.ulActive;
    // Both overrides are written in each round, as the world's info entity is shared by the cases
    // and would otherwise carry the last values over.
    gi_pwie->en_fAirControlTimeOverride = cs.fWorldTime;
    gi_pwie->en_fAirControlFactorOverride = cs.fWorldFactor;
    EXPECT_EQ(ps_ppup->GetSpeedFactor(), cs.vSpeedFactor);
    EXPECT_EQ(ps_ppup->GetJumpSpeedMultiplier(), cs.fJump);
    EXPECT_EQ(ps_ppup->GetDefaultAirControlTime(), cs.fAirTime);
    EXPECT_EQ(ps_ppup->GetDefaultAirControlFactor(), cs.fAirFactor);
    EXPECT_EQ(ps_ppup->GetAirControlVelocityMultiplier(), cs.fAirVelocity);
  }
}

}  // namespace
// The module name here has to match the one SetUp declares, or the record table would not be found
// under it.
MD_DECLARE_BLOCK("PlayerPowerUpSpeedsTest", "PlayerPowerUpSpeedsTest", _adrPlayerPowerUpSpeedsTest);
