/*
 * Builds the reflection data through which the engine reaches the player puppet's methods, across
 * the network and from level scripts. A function with arguments has an array in
 * player_puppet_decl; its record in PLAYER_PUPPET_FUNCTION_RECORDS ties the method to a block
 * index, a name and flags; an entry with the same index stands in PLAYER_PUPPET_FUNCTION_LINKS.
 * The index is the key between the two lists, so renumbering a function means changing both at
 * once. The macros are only text here and take effect where the player's declaration block expands
 * them.
 */
#pragma once
// The reflected functions of the player puppet, as records of the player's
// declaration block: the block lists PLAYER_PUPPET_FUNCTION_RECORDS among
// its records (they take the block indices 10 to 33, and 40 and 41 for the
// handle types of their arguments) and
// PLAYER_PUPPET_FUNCTION_LINKS among the puppet's methods.
//
// Flags: 0xC00 a client's reliable call to the server, which runs it only
// for that client's own player; 0x1400 and 0x1C00 run by the authority and
// sent to every client; 0x1000 the authority's own; 0x4000 open to
// level scripts.

#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Texts/PlayerTextFunctionDeclarations.h"
#include "Game/Items/Kinds/PowerUpItems.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Entities/BaseEntity.h"

namespace player_puppet_decl {
// Without DTF_SERVERSIDE the call starts at a client. In the numbers of the note above it is 0x400
// + 0x800 = 0xC00.
inline constexpr ULONG ulClientCall = DTF_REMOTECALL | DTF_RELIABLE;
// Adds up to 0x400 + 0x1000 = 0x1400. It differs from ulAuthorityRequest only by the missing
// DTF_RELIABLE, and OnAddLife is the one record that uses it.
inline constexpr ULONG ulFromAuthority = DTF_REMOTECALL | DTF_SERVERSIDE;
// Each pair holds a type name and an argument name, in the order of the method's parameters. The
// types are strings, so a change of the C++ signature has to be repeated here by hand.
inline constexpr SDeclArgument adaSetProfileData[] = {
  {"CString", "strPlayerName"}, {"CString", "strMultiplayerModel"}, {"BOOL", "bMultiPlayerCharacterMale"},
  {"INDEX", "iAutoAiming"},     {"AutoChangeWeapon", "acwAutoChangeWeapon"}, {"BOOL", "bViewBobbing"},
  {"BOOL", "bPickItemsOnlyWhenNeeded"},
};
// With no DTF_REMOTECALL the call is not sent on: the health, armour, weapon and ammo gifts and
// SetCurrentWeapon stay with the authority.
inline constexpr ULONG ulRunByAuthority = DTF_SERVERSIDE;
// All three bits give 0x400 + 0x800 + 0x1000 = 0x1C00. ReceivePowerUp and ResetPowerUps use it, so
// unlike the other gifts they also reach the clients.
inline constexpr ULONG ulAuthorityRequest = DTF_REMOTECALL | DTF_RELIABLE | DTF_SERVERSIDE;
inline constexpr SDeclArgument adaReceiveHealth[] = {{"SLONG", "slAmmount"}, {"BOOL", "bFillsAboveHalf"}};
inline constexpr SDeclArgument adaReceiveArmor[] = {{"SLONG", "slArmor"}, {"BOOL", "bFillsAboveHalf"}};
// Serves as a template argument of mdFunctionType, which needs an object with static storage.
// Being inline at namespace scope, it is also the same object in every source file that includes
// this header.
inline constexpr SDeclArgument adaReceiveWeapon[] = {{"WeaponIndex", "wiWeapon"}};
inline constexpr SDeclArgument adaReceiveAmmo[] = {{"AmmoIndex", "aiAmmo"}, {"INDEX", "slAmmoQuantity"}};
inline constexpr SDeclArgument adaSetCurrentWeapon[] = {
  {"WeaponIndex", "wiWeapon"}, {"PlayerHand", "phPlayerHand"}, {"BOOL", "bImmediatelly"}};
// The string names the plain value type: pfSelectWeapon takes a const CString &, yet the record
// says CString.
inline constexpr SDeclArgument adaSelectWeapon[] = {{"CString", "strWeapon"}};
inline constexpr SDeclArgument adaCheatFlags[] = {{"PlayerCheatFlags", "ulCheatFlags"}};
inline constexpr SDeclArgument adaGiveHealth[] = {{"SLONG", "slGiveHealth"}};
inline constexpr SDeclArgument adaGiveArmor[] = {{"SLONG", "slGiveArmor"}};
inline constexpr SDeclArgument adaAddLives[] = {{"INDEX", "ctLivesToAdd"}};
inline constexpr SDeclArgument adaSetLives[] = {{"INDEX", "ctNewNumberOfLives"}};
inline constexpr SDeclArgument ada3rdPersonView[] = {{"BOOL", "bUse3rdPersonView"}};
inline constexpr SDeclArgument adaAddLife[] = {{"BOOL", "bEarnedByScore"}};
inline constexpr SDeclArgument adaHudCommand[] = {{"INDEX", "hc"}};
inline constexpr SDeclArgument adaWeapon[] = {{"INDEX", "wi"}};
inline constexpr SDeclArgument adaCustomData[] = {{"SLONG", "slData"}};
inline constexpr SDeclArgument adaEnable[] = {{"BOOL", "bEnable"}};
// The gift and analysis functions take entities by handle; the gift's
// script form is the overload with the item's handle.
inline constexpr SDeclArgument adaReceivePowerUp[] = {
  {mdByIndex(40), "henItem"}, {"PowerUpIndex", "puiPowerUp"}, {"FLOAT", "fWastedTime"}};
// The type is given by block index because the handle type is itself a record of this block: 41 is
// the mdHandleType record for CBaseEntity, as 40 is for the power-up item. Renumbering either
// record means changing its argument here too.
inline constexpr SDeclArgument adaAnalyzeObject[] = {{mdByIndex(41), "henEntity"}};
// ReceivePowerUp is overloaded, so its bare address would not tell the record templates which one
// is meant. The written-out pointer type picks the overload with the handle, and its three
// parameters match adaReceivePowerUp one by one.
inline constexpr void (CPlayerPuppetEntity::*pfReceivePowerUp)(const Handle<CPowerUpItemEntity> &, PowerUpIndex,
                                                               FLOAT) = &CPlayerPuppetEntity::ReceivePowerUp;
// Scripts select a weapon by its name.
inline constexpr void (CPlayerPuppetEntity::*pfSelectWeapon)(const CString &) = &CPlayerPuppetEntity::SelectWeapon;
}  // namespace player_puppet_decl

// Most functions go through MD_METHOD_FLAGGED, which takes the method's own name. Four are written
// out as a pair, mdFunctionType and mdFunctionGlobal with the same index: ReceiveWeapon (13) and
// ReceiveAmmo (14) because the bound methods carry other names, ReceivePowerUp (32) and
// SelectWeapon (27) because they are bound through a typed pointer. No comma follows the last
// record, so the expanding block supplies one if more follow. Comments inside must be of the block
// kind: the backslashes join the lines, and a line comment would swallow the rest.
#define PLAYER_PUPPET_FUNCTION_RECORDS                                                                              \
  MD_METHOD_FLAGGED(player_puppet_decl::ulClientCall, 10, CPlayerPuppetEntity, SetProfileData, "void",               \
                    player_puppet_decl::adaSetProfileData),                                                         \
  MD_METHOD_FLAGGED(player_puppet_decl::ulRunByAuthority, 11, CPlayerPuppetEntity, ReceiveHealth, "void",            \
                    player_puppet_decl::adaReceiveHealth),                                                          \
  MD_METHOD_FLAGGED(player_puppet_decl::ulRunByAuthority, 12, CPlayerPuppetEntity, ReceiveArmor, "void",             \
                    player_puppet_decl::adaReceiveArmor),                                                           \
  /* The gifts' calls drop the answer. */                                                                          \
  mdFunctionType<&CPlayerPuppetEntity::ScriptReceiveWeapon, player_puppet_decl::adaReceiveWeapon>(                  \
    13, "CPlayerPuppetEntity", "ReceiveWeapon", "void").Flags(player_puppet_decl::ulRunByAuthority),                \
  mdFunctionGlobal<&CPlayerPuppetEntity::ScriptReceiveWeapon>("CPlayerPuppetEntity::ReceiveWeapon", 13),            \
  mdFunctionType<&CPlayerPuppetEntity::ScriptReceiveAmmo, player_puppet_decl::adaReceiveAmmo>(                      \
    14, "CPlayerPuppetEntity", "ReceiveAmmo", "void").Flags(player_puppet_decl::ulRunByAuthority),                  \
  mdFunctionGlobal<&CPlayerPuppetEntity::ScriptReceiveAmmo>("CPlayerPuppetEntity::ReceiveAmmo", 14),                \
  mdHandleType(40, "Handle<CPowerUpItemEntity>", "CPowerUpItemEntity"),                                             \
  mdHandleType(41, "Handle<CBaseEntity>", "CBaseEntity"),                                                           \
  mdFunctionType<player_puppet_decl::pfReceivePowerUp, player_puppet_decl::adaReceivePowerUp>(                      \
    32, "CPlayerPuppetEntity", "ReceivePowerUp", "void").Flags(player_puppet_decl::ulAuthorityRequest),             \
  mdFunctionGlobal<player_puppet_decl::pfReceivePowerUp>("CPlayerPuppetEntity::ReceivePowerUp", 32),                \
  MD_METHOD_FLAGGED(player_puppet_decl::ulAuthorityRequest, 15, CPlayerPuppetEntity, ResetPowerUps, "void"),         \
  MD_METHOD_FLAGGED(player_puppet_decl::ulRunByAuthority, 16, CPlayerPuppetEntity, SetCurrentWeapon, "void",         \
                    player_puppet_decl::adaSetCurrentWeapon),                                                       \
  MD_METHOD_FLAGGED(player_puppet_decl::ulClientCall, 17, CPlayerPuppetEntity, SetCheatFlags, "void",                \
                    player_puppet_decl::adaCheatFlags),                                                             \
  MD_METHOD_FLAGGED(player_puppet_decl::ulClientCall, 18, CPlayerPuppetEntity, GiveAllCheat, "void"),                \
  MD_METHOD_FLAGGED(player_puppet_decl::ulClientCall, 19, CPlayerPuppetEntity, GiveHealthCheat, "void",              \
                    player_puppet_decl::adaGiveHealth),                                                             \
  MD_METHOD_FLAGGED(player_puppet_decl::ulClientCall, 20, CPlayerPuppetEntity, GiveArmorCheat, "void",               \
                    player_puppet_decl::adaGiveArmor),                                                              \
  MD_METHOD_FLAGGED(player_puppet_decl::ulClientCall, 21, CPlayerPuppetEntity, AddLivesCheat, "void",                \
                    player_puppet_decl::adaAddLives),                                                               \
  MD_METHOD_FLAGGED(player_puppet_decl::ulClientCall, 22, CPlayerPuppetEntity, SetLivesCheat, "void",                \
                    player_puppet_decl::adaSetLives),                                                               \
  MD_METHOD_FLAGGED(player_puppet_decl::ulClientCall, 23, CPlayerPuppetEntity, Set3rdPersonView, "void",             \
                    player_puppet_decl::ada3rdPersonView),                                                          \
  MD_METHOD_FLAGGED(player_puppet_decl::ulFromAuthority, 24, CPlayerPuppetEntity, OnAddLife, "void",                 \
                    player_puppet_decl::adaAddLife),                                                                \
  MD_METHOD_FLAGGED(player_puppet_decl::ulClientCall, 25, CPlayerPuppetEntity, OnHudCommand, "void",                 \
                    player_puppet_decl::adaHudCommand),                                                             \
  MD_METHOD_FLAGGED(player_puppet_decl::ulClientCall, 26, CPlayerPuppetEntity, AutoTestBotSwitchToWeapon, "void",   \
                    player_puppet_decl::adaWeapon),                                                                 \
  mdFunctionType<player_puppet_decl::pfSelectWeapon, player_puppet_decl::adaSelectWeapon>(                          \
    27, "CPlayerPuppetEntity", "SelectWeapon", "void").Flags(DTF_WORLDDATA),                                        \
  mdFunctionGlobal<player_puppet_decl::pfSelectWeapon>("CPlayerPuppetEntity::SelectWeapon", 27),                    \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 28, CPlayerPuppetEntity, SetCustomData, "void", player_puppet_decl::adaCustomData), \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 29, CPlayerPuppetEntity, GetCustomData, "SLONG"),                                \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 30, CPlayerPuppetEntity, EnableFlashlight, "void", player_puppet_decl::adaEnable), \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 31, CPlayerPuppetEntity, HasFlashlight, "BOOL"),                               \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 33, CPlayerPuppetEntity, AnalyzeObject, "void", player_puppet_decl::adaAnalyzeObject)

// Names the 24 functions, 10 to 33, once each; 40 and 41 are absent because they are types, not
// methods. The order is not the numeric one: 32 stands between 14 and 15, the two groups of text
// functions come after 26 and after 31, and 33 is last. A new function needs a record above and a
// link here.
#define PLAYER_PUPPET_FUNCTION_LINKS \
  mdByIndex(10), mdByIndex(11), mdByIndex(12), mdByIndex(13), mdByIndex(14), \
  mdByIndex(32), mdByIndex(15), mdByIndex(16), \
  mdByIndex(17), mdByIndex(18), mdByIndex(19), mdByIndex(20), mdByIndex(21), mdByIndex(22), mdByIndex(23), \
  mdByIndex(24), mdByIndex(25), mdByIndex(26), PLAYER_TEXT_FUNCTION_LINKS_FIRST, \
  mdByIndex(27), mdByIndex(28), mdByIndex(29), mdByIndex(30), \
  mdByIndex(31), PLAYER_TEXT_FUNCTION_LINKS_LATER, mdByIndex(33)
