// The score multiplier of the difficulty options: the base of each
// difficulty, what every option adds or takes away, the steps of the
// respawn credits and the extra strengths, and the options as a game would
// start with them (normalised first).
#include "Game/Rules/ProjectParams.h"
#include <gtest/gtest.h>
#include <functional>

namespace {

// Customised, so that the normalisation keeps what a case sets.
CDifficultyOptions Customised(EGameDifficulty gd) {
  CDifficultyOptions dop;
  dop.do_gdDifficulty = gd;
  dop.do_bCustomizedDifficulty = TRUE;
  return dop;
}

TEST(DifficultyScore, EachDifficultyHasItsBaseWithTheDefaultOptions) {
  const struct {
    INDEX c_iDifficulty, c_iMultiplier;
  } acase[] = {{GD_CASUAL, 10}, {GD_EASY, 20}, {GD_NORMAL, 30}, {GD_HARD, 40},
               {GD_BROVIK, 50}, {GD_FRANTIC, 60}, {GD_NONE, 1},  {9, 1}};
  for (const auto &c : acase) {
    CDifficultyOptions dop;
    dop.do_gdDifficulty = (EGameDifficulty)c.c_iDifficulty;
    EXPECT_EQ(dop.GetScoreMultiplier(), c.c_iMultiplier) << c.c_iDifficulty;
  }
}

TEST(DifficultyScore, EveryOptionAddsOrTakesAwayItsPoints) {
  const struct {
    const char *c_strOption;
    std::function<void(CDifficultyOptions &)> c_fnSet;
    INDEX c_iDelta;
  } acase[] = {
    {"no extra multiplayer enemies", [](CDifficultyOptions &d) { d.do_bExtraMPEnemies = FALSE; }, -1},
    {"weapons do not stay", [](CDifficultyOptions &d) { d.do_bWeaponsStay = FALSE; }, 3},
    {"ammo does not stay", [](CDifficultyOptions &d) { d.do_bAmmoStays = FALSE; }, 3},
    {"health does not stay", [](CDifficultyOptions &d) { d.do_bHealthStays = FALSE; }, 3},
    {"armor does not stay", [](CDifficultyOptions &d) { d.do_bArmorStays = FALSE; }, 2},
    {"powerups do not stay", [](CDifficultyOptions &d) { d.do_bPowerupsStay = FALSE; }, 1},
    {"friendly fire", [](CDifficultyOptions &d) { d.do_bFriendlyFire = TRUE; }, 1},
    {"no respawn in place", [](CDifficultyOptions &d) { d.do_bRespawnInPlace = FALSE; }, 1},
    {"vulnerable after spawning", [](CDifficultyOptions &d) { d.do_bInvulnerableAfterSpawning = FALSE; }, 1},
    {"no health items", [](CDifficultyOptions &d) { d.do_bAllowHealthItems = FALSE; }, 5},
    {"no armor items", [](CDifficultyOptions &d) { d.do_bAllowArmorItems = FALSE; }, 5},
    {"no powerup items", [](CDifficultyOptions &d) { d.do_bAllowPowerupItems = FALSE; }, 5},
    {"no bomb items", [](CDifficultyOptions &d) { d.do_bAllowBrovikBombItems = FALSE; }, 0},
    {"infinite ammo", [](CDifficultyOptions &d) { d.do_bInfiniteAmmo = TRUE; }, -8},
    {"customised alone", [](CDifficultyOptions &d) { d.do_bCustomizedDifficulty = TRUE; }, 0},
  };
  for (const auto &c : acase) {
    CDifficultyOptions dop;
    c.c_fnSet(dop);
    EXPECT_EQ(dop.GetScoreMultiplier(), 30 + c.c_iDelta) << c.c_strOption;
  }
}

TEST(DifficultyScore, FewerRespawnsAndStrongerEnemiesCountInSteps) {
  const struct {
    INDEX c_iValue, c_iCredits, c_iStrength, c_iPerPlayer;
  } acase[] = {
    // value: points of the respawn credits, of the extra strength, of the
    // strength per player
    {-1, 0, 0, 0},   {0, 9, 0, 0},    {1, 8, 0, 0},    {2, 7, 0, 0},    {3, 7, 0, 0},    {5, 6, 0, 0},
    {9, 5, 0, 0},    {10, 5, 0, 1},   {19, 4, 0, 1},   {20, 4, 0, 2},   {24, 4, 0, 2},   {25, 4, 1, 2},
    {30, 4, 1, 3},   {31, 3, 1, 3},   {49, 3, 1, 3},   {50, 3, 2, 4},   {51, 2, 2, 4},   {75, 2, 3, 5},
    {99, 2, 3, 5},   {100, 2, 4, 6},  {101, 1, 4, 6},  {150, 1, 5, 6},  {199, 1, 5, 6},  {200, 1, 6, 7},
    {201, 0, 6, 7},  {300, 0, 7, 7},  {399, 0, 7, 7},  {400, 0, 8, 7},  {1000, 0, 8, 7},
  };
  for (const auto &c : acase) {
    CDifficultyOptions dopCredits, dopStrength, dopPerPlayer;
    dopCredits.do_iRespawnCredits = c.c_iValue;
    dopStrength.do_iExtraEnemyStrength = c.c_iValue;
    dopPerPlayer.do_iExtraEnemyStrengthPerPlayer = c.c_iValue;
    EXPECT_EQ(dopCredits.GetScoreMultiplier(), 30 + c.c_iCredits) << "credits " << c.c_iValue;
    if (c.c_iValue >= 0) {
      EXPECT_EQ(dopStrength.GetScoreMultiplier(), 30 + c.c_iStrength) << "strength " << c.c_iValue;
      EXPECT_EQ(dopPerPlayer.GetScoreMultiplier(), 30 + c.c_iPerPlayer) << "per player " << c.c_iValue;
    }
  }
}

TEST(DifficultyScore, AGameCountsItsOptionsAsTheNormalisationLeavesThem) {
  // Frantic cooperative without respawns and without health, armour and
  // power-up items: 60 + 9 + 15 (the items' "stays" are forced on).
  CDifficultyOptions dopFrantic = Customised(GD_FRANTIC);
  dopFrantic.do_iRespawnCredits = 0;
  dopFrantic.do_bAllowHealthItems = dopFrantic.do_bAllowArmorItems = dopFrantic.do_bAllowPowerupItems = FALSE;
  dopFrantic.do_bHealthStays = dopFrantic.do_bArmorStays = dopFrantic.do_bPowerupsStay = FALSE;
  CDifficultyOptions dopCoop = dopFrantic;
  dopCoop.Normalize(TRUE);
  EXPECT_EQ(dopCoop.GetScoreMultiplier(), 84);
  // In single player the cooperative-only options go back first: only the
  // items count.
  CDifficultyOptions dopSingle = dopFrantic;
  dopSingle.Normalize(FALSE);
  EXPECT_EQ(dopSingle.GetScoreMultiplier(), 75);
  // Not customised, nothing but the difficulty counts.
  CDifficultyOptions dopPlain = dopFrantic;
  dopPlain.do_bCustomizedDifficulty = FALSE;
  dopPlain.Normalize(TRUE);
  EXPECT_EQ(dopPlain.GetScoreMultiplier(), 60);

  // Infinite ammunition makes ammunition stay: only its own 8 go.
  CDifficultyOptions dopAmmo = Customised(GD_NORMAL);
  dopAmmo.do_bInfiniteAmmo = TRUE;
  dopAmmo.do_bAmmoStays = FALSE;
  dopAmmo.Normalize(TRUE);
  EXPECT_EQ(dopAmmo.GetScoreMultiplier(), 22);

  // Values from a configuration file are clamped before they count.
  const struct {
    INDEX c_iCredits, c_iStrength, c_iPerPlayer, c_iMultiplier;
  } acase[] = {{5000, 9999, 9999, 30 + 0 + 8 + 7}, {-40, -50, -60, 30}, {-2147483647 - 1, 501, 201, 30 + 8 + 7}};
  for (const auto &c : acase) {
    CDifficultyOptions dop = Customised(GD_NORMAL);
    dop.do_iRespawnCredits = c.c_iCredits;
    dop.do_iExtraEnemyStrength = c.c_iStrength;
    dop.do_iExtraEnemyStrengthPerPlayer = c.c_iPerPlayer;
    dop.Normalize(TRUE);
    EXPECT_GE(dop.do_iRespawnCredits, -1);
    EXPECT_LE(dop.do_iRespawnCredits, 1000);
    EXPECT_EQ(dop.GetScoreMultiplier(), c.c_iMultiplier) << c.c_iCredits;
  }
}

}  // namespace
