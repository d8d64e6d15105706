// The reflection of the inventory: what saved games keep and peers share.
// The owner is set by the player; the assistant's messages are saved but
// not shared (each machine keeps its player's own).

#include "Game/Player/Inventory/PlayerInventory.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

constexpr SDeclHint _adhSync[] = {{"sync", ""}};
constexpr SLONG _aslPowerUps[] = {PI_POWERUP_COUNT};
constexpr SLONG _aslAmmo[] = {PI_AMMO_COUNT};

constexpr SDeclMember _admPlayerInventory[] = {
  MD_MEMBER(CPlayerInventory, pi_atmPowerUp, mdByIndex(0)),
  MD_MEMBER(CPlayerInventory, pi_aslAmmoQuantity, mdByIndex(1)).Hints(_adhSync),
  MD_MEMBER(CPlayerInventory, pi_nmh, "COrvantaMessageHolder"),
  MD_MEMBER(CPlayerInventory, pi_ctLives, "INDEX").Hints(_adhSync),
  MD_MEMBER(CPlayerInventory, pi_ulWeapons, "CSyncedSLONG").Hints(_adhSync),
  MD_MEMBER(CPlayerInventory, pi_ulDoubleWeapons, "CSyncedSLONG").Hints(_adhSync),
};
constexpr SDeclRecord _adrPlayerInventory[] = {
  mdArrayType(0, "Time[7]", "Time", (SLONG)sizeof(Time), _aslPowerUps),
  mdArrayType(1, "CSyncedSLONG[9]", "CSyncedSLONG", (SLONG)sizeof(CSyncedSLONG), _aslAmmo),
  mdStruct<CPlayerInventory>("CPlayerInventory").FormerName("SPlayerInventory").Display("Player inventory")
    .Members(_admPlayerInventory),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Player/Inventory/PlayerInventory", _adrPlayerInventory);
