/*
 * Holds the fixed tables and rules for a player who enters a chapter, and applies the ammunition
 * and weapon rules to an inventory in place. Lookups by boot type, property or player index are
 * range checked and fall back to a fixed answer. Adding ammunition does not respect the maximum,
 * so plrClampAmmo has to come after it. A count of -1 means that no owned weapon uses the
 * ammunition, while 0 means that one does but is empty; adding and taking both rely on this
 * difference. The tables at the end give the enumerations their names for reflection.
 */
#include "Game/Player/Brain/ChapterBoot.h"
#include "Game/Player/Inventory/PlayerInventory.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Items/AmmoItems.h"
#include "Game/Weapons/AmmoTypes.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

namespace {

// One-letter names keep the table readable as columns; they are undefined right after it so that
// they cannot replace identifiers further down.
#define K APP_KEPT
#define R APP_RESTORED
#define F APP_REFILLED
#define D APP_DEFAULT
#define N APP_NA
// By boot type: health, armour and ammunition; lives, score and secrets;
// weapons; kills and statistics.
constexpr AdjustPlayerProperty _aappChapterBoot[CBT_BOOT_TEMPLATES + 1][PLAYER_PROPERTY_COUNT] = {
  {D, D, D, D},  // custom level, custom chapter
  {R, R, R, R},  // main menu: continue playing
  {D, K, R, R},  // respawn after death
  {R, R, R, R},  // in-game menu: restart chapter
  {D, N, F, N},  // game-over menu: continue playing
  {D, D, D, D},  // game-over menu: restart level
  {D, K, F, K},  // cooperative respawn
  {D, D, F, D},  // cooperative level restart
  {D, D, D, D},  // cooperative join
  {D, D, D, D},  // developer's custom chapter
  {F, D, F, D},  // level changed
  {N, N, N, N},  // boot of templates
};
#undef K
#undef R
#undef F
#undef D
#undef N

// The grid around the chapter by player index; any other index stands at
// (2, 2).
constexpr FLOAT _afGridOffsets[PLAYER_INDEX_LOCAL + 1][2] = {
  {-1, 0}, {-1, 1}, {0, 1},   {1, 1},   {1, 0},  {1, -1}, {0, -1}, {-1, -1}, {-2, -1},
  {-2, 0}, {-2, 1}, {-2, 2},  {-1, 2},  {0, 2},  {1, 2},  {2, 2},  {0, 0},
};

// The least ammunition a chapter gives for an owned weapon.
struct SChapterWeaponAmmo {
  // One row per weapon, so weapons that share an ammunition kind each add their own amount to the
  // same count.
  WeaponIndex cwa_wiWeapon;
  AmmoIndex cwa_aiAmmo;
  SLONG cwa_slMinimum;
};
// Owning both shotguns gives at least 10 + 20 = 30 shells, and both bullet weapons at least 50 +
// 100 = 150 bullets.
constexpr SChapterWeaponAmmo _acwaChapterAmmo[] = {
  {WI_SINGLE_SHOTGUN, AI_SHELLS, 10},        {WI_DOUBLE_SHOTGUN, AI_SHELLS, 20},
  {WI_TOMMY_GUN, AI_BULLETS, 50},            {WI_MINI_GUN, AI_BULLETS, 100},
  {WI_ROCKET_LAUNCHER, AI_ROCKETS, 5},       {WI_GRENADE_LAUNCHER, AI_GRENADES, 5},
  {WI_FLAMER, AI_NAPALM, 50},                {WI_LASER, AI_ELECTRICITY, 50},
  {WI_SNIPER, AI_SNIPER_BULLETS, 15},        {WI_CANNON, AI_CANNON_BALLS, 1},
};

// What each ammunition flag takes, and the weapons that use that kind.
struct STakenAmmo {
  ULONG ta_ulFlag;
  AmmoIndex ta_aiAmmo;
  // One bit per weapon, at the position of its WeaponIndex, to match the layout of the inventory's
  // pi_ulWeapons.
  ULONG ta_ulWeapons;
};
constexpr STakenAmmo _ataTakenAmmo[] = {
  {AF_SHELLS, AI_SHELLS, (1UL << WI_SINGLE_SHOTGUN) | (1UL << WI_DOUBLE_SHOTGUN)},
  {AF_BULLETS, AI_BULLETS, (1UL << WI_TOMMY_GUN) | (1UL << WI_MINI_GUN)},
  {AF_ROCKETS, AI_ROCKETS, 1UL << WI_ROCKET_LAUNCHER},
  {AF_GRENADES, AI_GRENADES, 1UL << WI_GRENADE_LAUNCHER},
  {AF_NAPALM, AI_NAPALM, 1UL << WI_FLAMER},
  {AF_ELECTRICITY, AI_ELECTRICITY, 1UL << WI_LASER},
  {AF_CANNON_BALLS, AI_CANNON_BALLS, 1UL << WI_CANNON},
  {AF_SNIPER_BULLETS, AI_SNIPER_BULLETS, 1UL << WI_SNIPER},
  {AF_BROVIK_BOMBS, AI_BROVIK_BOMBS, 1UL << WI_BROVIK_BOMB},
};

}  // namespace

AdjustPlayerProperty plrGetChapterBootAdjustment(ChapterBootType cbt, PlayerProperty pp) {
  // CBT_BOOT_TEMPLATES itself passes, because the table has one row more than that value.
  if (cbt < 0 || cbt > CBT_BOOT_TEMPLATES || pp < 0 || pp >= PLAYER_PROPERTY_COUNT) return APP_NA;
  return _aappChapterBoot[cbt][pp];
}

// The table's second number becomes z and the height stays 0: player 1 stands at (-1, 0, 1).
// Player 15 has the same spot as an index outside the table, (2, 0, 2).
Vector3f plrGetChapterGridOffset(INDEX iPlayer) {
  if (iPlayer < 0 || iPlayer > PLAYER_INDEX_LOCAL) return Vector3f(2, 0, 2);
  return Vector3f(_afGridOffsets[iPlayer][0], 0, _afGridOffsets[iPlayer][1]);
}

// Without a game information the difficulty is unknown and the lower base of 100 applies.
INDEX plrGetChapterBaseHealth(void) {
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (pgie == nullptr) return 100;
  const EGameDifficulty gd = pgie->GetDifficulty();
  return gd == GD_CASUAL || gd == GD_EASY ? 200 : 100;
}

// Adds to what the player already has, weapon by weapon, and then lets the custom amounts
// overwrite the sums.
void plrAddAmmoFromChapter(CPlayerInventory &pi, CChapterInfoEntity *penChapter) {
  if (penChapter == nullptr) return;
  for (const SChapterWeaponAmmo &cwa : _acwaChapterAmmo) {
    if (!pi.HasWeapon(cwa.cwa_wiWeapon)) continue;
    CSyncedSLONG &slAmmo = pi.pi_aslAmmoQuantity[cwa.cwa_aiAmmo];
    // The -1 of an unused kind must become 0 before adding, or 10 shells would come out as 9.
    if (slAmmo.Get() < 0) slAmmo.Set(0);
    // A broken ratio gives only the minimum.
    const DOUBLE dShare = (DOUBLE)GetMaxAmmo(cwa.cwa_aiAmmo) * penChapter->en_fAmmoRatio;
    // The share is limited before the cast, since converting a double beyond the integer's range
    // is undefined. A negative ratio ends as 0, and the finite test comes first because a clamp
    // lets NaN through.
    const SLONG slShare = std::isfinite(dShare) ? (SLONG)std::clamp(dShare, 0.0, 1e9) : 0;
    // With a maximum of 100 and a ratio of 0.05 the share is 5, so a single shotgun adds its
    // minimum of 10; with a ratio of 0.25 it adds 25.
    slAmmo.Set(slAmmo.Get() + std::max(slShare, cwa.cwa_slMinimum));
  }
  const CAmmoItemContainer *pcai = penChapter->en_hcaiCustomAmmo.Get();
  if (pcai == nullptr) return;
  for (INDEX i = 0; i < pcai->aic_caiAmmoItems.Count(); i++) {
    const CAmmoItem &ai = pcai->aic_caiAmmoItems[i];
    if (ai.ai_aiAmmoIndex >= 0 && ai.ai_aiAmmoIndex < PI_AMMO_COUNT) {
      // Sets the count instead of adding, whether or not a weapon for it is owned; when two items
      // name the same kind, the later one wins.
      pi.pi_aslAmmoQuantity[ai.ai_aiAmmoIndex].Set(ai.ai_slQuantity);
    }
  }
}

void plrTakeWeaponsAndAmmo(CPlayerInventory &pi, CChapterInfoEntity *penChapter) {
  if (penChapter == nullptr) return;
  // The weapons go first, because the loop below decides between 0 and -1 by the weapons that are
  // left.
  pi.pi_ulWeapons.AndBits(~penChapter->en_ulTakeWeapons);
  for (const STakenAmmo &ta : _ataTakenAmmo) {
    if (!(penChapter->en_ulTakeAmmo & ta.ta_ulFlag)) continue;
    const BOOL bUsed = (pi.pi_ulWeapons.Get() & ta.ta_ulWeapons) != 0;
    // If bullets are taken while the mini gun stays, the count is 0; if both bullet weapons are
    // gone, it is -1.
    pi.pi_aslAmmoQuantity[ta.ta_aiAmmo].Set(bUsed ? 0 : -1);
  }
}

// Counts are only lowered here. Sums can pass the maximum when weapons share a kind: at a ratio of
// 1 both shotguns together add the full shell maximum twice.
void plrClampAmmo(CPlayerInventory &pi) {
  for (INDEX i = 0; i < PI_AMMO_COUNT; i++) {
    const SLONG slMax = GetMaxAmmo(i);
    if (pi.pi_aslAmmoQuantity[i].Get() > slMax) pi.pi_aslAmmoQuantity[i].Set(slMax);
  }
}

namespace {
// These tables are written by hand, so a value added to one of the enumerations needs its own row
// here to be listed under a name.
constexpr SDeclEnumEntry _adeePlayerProperty[] = {
  {PP_HEALTH_ARMOR_AMMO, "PP_HEALTH_ARMOR_AMMO", "Health, armor and ammo"},
  {PP_LIVES_SCORE_SECRETS, "PP_LIVES_SCORE_SECRETS", "Lives, score and secrets"},
  {PP_WEAPONS, "PP_WEAPONS", "Weapons"},
  {PP_KILLS_AND_STATS, "PP_KILLS_AND_STATS", "Kills and stats"},
};
constexpr SDeclEnumEntry _adeeAdjustPlayerProperty[] = {
  {APP_KEPT, "APP_KEPT", "Kept"},         {APP_RESTORED, "APP_RESTORED", "Restored"},
  {APP_REFILLED, "APP_REFILLED", "Refilled"}, {APP_DEFAULT, "APP_DEFAULT", "Default"},
  {APP_NA, "APP_NA", "Not applicable"},
};
constexpr SDeclEnumEntry _adeeAmmoFlags[] = {
  {AF_SHELLS, "AF_SHELLS", "Shells"},           {AF_BULLETS, "AF_BULLETS", "Bullets"},
  {AF_ROCKETS, "AF_ROCKETS", "Rockets"},        {AF_GRENADES, "AF_GRENADES", "Grenades"},
  {AF_NAPALM, "AF_NAPALM", "Napalm"},           {AF_ELECTRICITY, "AF_ELECTRICITY", "Electricity"},
  {AF_CANNON_BALLS, "AF_CANNON_BALLS", "Cannon balls"}, {AF_SNIPER_BULLETS, "AF_SNIPER_BULLETS", "Sniper bullets"},
  {AF_BROVIK_BOMBS, "AF_BROVIK_BOMBS", "Brovik bombs"},
};
constexpr SDeclRecord _adrChapterBoot[] = {
  mdEnum<PlayerProperty>("PlayerProperty", _adeePlayerProperty),
  mdEnum<AdjustPlayerProperty>("AdjustPlayerProperty", _adeeAdjustPlayerProperty),
  mdEnum<AmmoFlags>("AmmoFlags", _adeeAmmoFlags),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Player/Brain/ChapterBoot", _adrChapterBoot);
