/*
 * Fills the five difficulty sets with their tuning and declares both classes to the reflection.
 * The constructor builds each set through MakeDifficulty, so a new CGameDifficulties is complete
 * at once, while a CDifficultyParams on its own stays neutral.
 */
#include "Game/Rules/GameDifficulties.h"
#include "Engine/Reflection/Declare/Declare.h"

// Health, speed, think frequency, received damage, recharging, initial
// delay, auto-aiming and ammunition, in member order.
static CDifficultyParams MakeDifficulty(FLOAT fHealth, FLOAT fSpeed, FLOAT fThink, FLOAT fDamage, BOOL bRecharging,
                                        FLOAT fDelay, FLOAT fAutoAim) {
  CDifficultyParams dp;
  dp.dif_fEnemyHealthMultiplier = fHealth;
  dp.dif_fEnemySpeedMultiplier = fSpeed;
  dp.dif_fThinkFrequencyMultiplier = fThink;
  dp.dif_fPlayerDamageMultiplier = fDamage;
  dp.dif_bPlayerHealthRecharging = bRecharging;
  dp.dif_fInitialDelayMultiplier = fDelay;
  dp.dif_fAutoAimingFactor = fAutoAim;
  // Ammunition is no argument: the five sets all start with a factor of 1.
  dp.dif_fAmmoQuantityMultiplier = 1.0f;
  return dp;
}

CGameDifficulties::CGameDifficulties()
  : gd_dpCasual(MakeDifficulty(0.5f, 0.75f, 0.75f, 0.5f, TRUE, 1.5f, 1.2f)),
    gd_dpEasy(MakeDifficulty(0.75f, 0.75f, 0.75f, 0.75f, FALSE, 1.25f, 1.1f)),
    gd_dpNormal(MakeDifficulty(1.0f, 1.0f, 1.0f, 1.0f, FALSE, 1.0f, 1.0f)),
    gd_dpHard(MakeDifficulty(1.0f, 1.125f, 1.125f, 1.5f, FALSE, 0.5f, 0.9f)),
    gd_dpBrovik(MakeDifficulty(1.25f, 1.25f, 1.25f, 2.0f, FALSE, 0.25f, 0.8f)) {}

// The aliases number the members 1 to 8 in the order of the class.
static constexpr SDeclMember _admDifficultyParams[] = {
  MD_MEMBER(CDifficultyParams, dif_fEnemyHealthMultiplier, "FLOAT").Display("Enemy health multiplier").Alias("1"),
  MD_MEMBER(CDifficultyParams, dif_fEnemySpeedMultiplier, "FLOAT").Display("Enemy speed multiplier").Alias("2"),
  MD_MEMBER(CDifficultyParams, dif_fThinkFrequencyMultiplier, "FLOAT").Display("Enemy think frequency multiplier")
    .Alias("3"),
  MD_MEMBER(CDifficultyParams, dif_fPlayerDamageMultiplier, "FLOAT").Display("Player recived damage multiplier")
    .Alias("4"),
  MD_MEMBER(CDifficultyParams, dif_bPlayerHealthRecharging, "BOOL").Display("Player health recharging").Alias("5"),
  MD_MEMBER(CDifficultyParams, dif_fInitialDelayMultiplier, "FLOAT").Display("Initial delay multiplier").Alias("6"),
  MD_MEMBER(CDifficultyParams, dif_fAutoAimingFactor, "FLOAT").Display("Auto aiming factor").Alias("7"),
  MD_MEMBER(CDifficultyParams, dif_fAmmoQuantityMultiplier, "FLOAT").Display("Ammo quantity multiplier").Alias("8"),
};
// The type is named by text, which has to match the name that the first record below gives
// CDifficultyParams.
static constexpr SDeclMember _admGameDifficulties[] = {
  MD_MEMBER(CGameDifficulties, gd_dpCasual, "CDifficultyParams").Display("Casual"),
  MD_MEMBER(CGameDifficulties, gd_dpEasy, "CDifficultyParams").Display("Easy"),
  MD_MEMBER(CGameDifficulties, gd_dpNormal, "CDifficultyParams").Display("Normal"),
  MD_MEMBER(CGameDifficulties, gd_dpHard, "CDifficultyParams").Display("Hard"),
  MD_MEMBER(CGameDifficulties, gd_dpBrovik, "CDifficultyParams").Display("Brovik"),
};
static constexpr SDeclRecord _adrGameDifficulties[] = {
  mdStruct<CDifficultyParams>("CDifficultyParams").Members(_admDifficultyParams),
  mdStruct<CGameDifficulties>("CGameDifficulties").Members(_admGameDifficulties),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Rules/GameDifficulties", _adrGameDifficulties);
