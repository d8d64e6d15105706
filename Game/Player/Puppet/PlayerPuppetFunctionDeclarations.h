#pragma once
// The reflected functions of the player puppet, as records of the player's
// declaration block: the block lists PLAYER_PUPPET_FUNCTION_RECORDS among
// its records (they take the block indices 10 to 24) and
// PLAYER_PUPPET_FUNCTION_LINKS among the puppet's methods.
//
// Flags: 0xC00 a client's reliable call to the server, which runs it only
// for that client's own player; 0x1400 run by the authority and sent to
// every client; 0x4000 open to level scripts.

#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace player_puppet_decl {
inline constexpr ULONG ulClientCall = DTF_REMOTECALL | DTF_RELIABLE;
inline constexpr ULONG ulFromAuthority = DTF_REMOTECALL | DTF_SERVERSIDE;
inline constexpr SDeclArgument adaSetProfileData[] = {
  {"CString", "strPlayerName"}, {"CString", "strMultiplayerModel"}, {"BOOL", "bMultiPlayerCharacterMale"},
  {"INDEX", "iAutoAiming"},     {"AutoChangeWeapon", "acwAutoChangeWeapon"}, {"BOOL", "bViewBobbing"},
  {"BOOL", "bPickItemsOnlyWhenNeeded"},
};
inline constexpr SDeclArgument adaCheatFlags[] = {{"ULONG", "ulCheatFlags"}};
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
}  // namespace player_puppet_decl

#define PLAYER_PUPPET_FUNCTION_RECORDS                                                                              \
  MD_METHOD_FLAGGED(player_puppet_decl::ulClientCall, 10, CPlayerPuppetEntity, SetProfileData, "void",               \
                    player_puppet_decl::adaSetProfileData),                                                         \
  MD_METHOD_FLAGGED(player_puppet_decl::ulClientCall, 11, CPlayerPuppetEntity, SetCheatFlags, "void",                \
                    player_puppet_decl::adaCheatFlags),                                                             \
  MD_METHOD_FLAGGED(player_puppet_decl::ulClientCall, 12, CPlayerPuppetEntity, GiveAllCheat, "void"),                \
  MD_METHOD_FLAGGED(player_puppet_decl::ulClientCall, 13, CPlayerPuppetEntity, GiveHealthCheat, "void",              \
                    player_puppet_decl::adaGiveHealth),                                                             \
  MD_METHOD_FLAGGED(player_puppet_decl::ulClientCall, 14, CPlayerPuppetEntity, GiveArmorCheat, "void",               \
                    player_puppet_decl::adaGiveArmor),                                                              \
  MD_METHOD_FLAGGED(player_puppet_decl::ulClientCall, 15, CPlayerPuppetEntity, AddLivesCheat, "void",                \
                    player_puppet_decl::adaAddLives),                                                               \
  MD_METHOD_FLAGGED(player_puppet_decl::ulClientCall, 16, CPlayerPuppetEntity, SetLivesCheat, "void",                \
                    player_puppet_decl::adaSetLives),                                                               \
  MD_METHOD_FLAGGED(player_puppet_decl::ulClientCall, 17, CPlayerPuppetEntity, Set3rdPersonView, "void",             \
                    player_puppet_decl::ada3rdPersonView),                                                          \
  MD_METHOD_FLAGGED(player_puppet_decl::ulFromAuthority, 18, CPlayerPuppetEntity, OnAddLife, "void",                 \
                    player_puppet_decl::adaAddLife),                                                                \
  MD_METHOD_FLAGGED(player_puppet_decl::ulClientCall, 19, CPlayerPuppetEntity, OnHudCommand, "void",                 \
                    player_puppet_decl::adaHudCommand),                                                             \
  MD_METHOD_FLAGGED(player_puppet_decl::ulClientCall, 20, CPlayerPuppetEntity, AutoTestBotSwitchToWeapon, "void",   \
                    player_puppet_decl::adaWeapon),                                                                 \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 21, CPlayerPuppetEntity, SetCustomData, "void", player_puppet_decl::adaCustomData), \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 22, CPlayerPuppetEntity, GetCustomData, "SLONG"),                                \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 23, CPlayerPuppetEntity, EnableFlashlight, "void", player_puppet_decl::adaEnable), \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 24, CPlayerPuppetEntity, HasFlashlight, "BOOL")

#define PLAYER_PUPPET_FUNCTION_LINKS                                                                                \
  mdByIndex(10), mdByIndex(11), mdByIndex(12), mdByIndex(13), mdByIndex(14), mdByIndex(15), mdByIndex(16), mdByIndex(17),   \
  mdByIndex(18), mdByIndex(19), mdByIndex(20), mdByIndex(21), mdByIndex(22), mdByIndex(23), mdByIndex(24)
