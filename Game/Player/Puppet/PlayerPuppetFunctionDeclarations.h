#pragma once
// The reflected functions of the player puppet, as records of the player's
// declaration block: the block lists PLAYER_PUPPET_FUNCTION_RECORDS among
// its records, PLAYER_PUPPET_FUNCTION_LINKS among the puppet's methods and
// PLAYER_PUPPET_PROFILE_MEMBERS among its members.
//
// Flags: 0xC00 a client's reliable call to the server, which runs it only
// for that client's own player; 0x1400 run by the authority and sent to
// every client; 0x4000 open to level scripts.

#include "Game/Player/PlayerPuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace player_puppet_decl {
inline constexpr ULONG ulClientCall = DTF_REMOTECALL | DTF_RELIABLE;
inline constexpr ULONG ulFromAuthority = DTF_REMOTECALL | DTF_SERVERSIDE;
inline constexpr SDeclEnumEntry adeeAutoChangeWeapon[] = {
  {ACW_OFF, "ACW_OFF", ""}, {ACW_ON, "ACW_ON", ""}, {ACW_ONLY_IF_NEW, "ACW_ONLY_IF_NEW", ""},
  {ACW_ONLY_IF_STRONGER, "ACW_ONLY_IF_STRONGER", ""},
};
inline constexpr SDeclEnumEntry adeeFlashLightState[] = {
  {FLS_UNAVAILABLE, "FLS_UNAVAILABLE", ""}, {FLS_OFF, "FLS_OFF", ""}, {FLS_PLAINLIGHT, "FLS_PLAINLIGHT", ""},
  {FLS_BLACKLIGHT, "FLS_BLACKLIGHT", ""},
};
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
  mdEnum<AutoChangeWeapon>("AutoChangeWeapon", player_puppet_decl::adeeAutoChangeWeapon),                           \
  mdEnum<FlashLightState>("FlashLightState", player_puppet_decl::adeeFlashLightState),                              \
  MD_METHOD_FLAGGED(player_puppet_decl::ulClientCall, 0, CPlayerPuppetEntity, SetProfileData, "void",               \
                    player_puppet_decl::adaSetProfileData),                                                         \
  MD_METHOD_FLAGGED(player_puppet_decl::ulClientCall, 1, CPlayerPuppetEntity, SetCheatFlags, "void",                \
                    player_puppet_decl::adaCheatFlags),                                                             \
  MD_METHOD_FLAGGED(player_puppet_decl::ulClientCall, 2, CPlayerPuppetEntity, GiveAllCheat, "void"),                \
  MD_METHOD_FLAGGED(player_puppet_decl::ulClientCall, 3, CPlayerPuppetEntity, GiveHealthCheat, "void",              \
                    player_puppet_decl::adaGiveHealth),                                                             \
  MD_METHOD_FLAGGED(player_puppet_decl::ulClientCall, 4, CPlayerPuppetEntity, GiveArmorCheat, "void",               \
                    player_puppet_decl::adaGiveArmor),                                                              \
  MD_METHOD_FLAGGED(player_puppet_decl::ulClientCall, 5, CPlayerPuppetEntity, AddLivesCheat, "void",                \
                    player_puppet_decl::adaAddLives),                                                               \
  MD_METHOD_FLAGGED(player_puppet_decl::ulClientCall, 6, CPlayerPuppetEntity, SetLivesCheat, "void",                \
                    player_puppet_decl::adaSetLives),                                                               \
  MD_METHOD_FLAGGED(player_puppet_decl::ulClientCall, 7, CPlayerPuppetEntity, Set3rdPersonView, "void",             \
                    player_puppet_decl::ada3rdPersonView),                                                          \
  MD_METHOD_FLAGGED(player_puppet_decl::ulFromAuthority, 8, CPlayerPuppetEntity, OnAddLife, "void",                 \
                    player_puppet_decl::adaAddLife),                                                                \
  MD_METHOD_FLAGGED(player_puppet_decl::ulClientCall, 9, CPlayerPuppetEntity, OnHudCommand, "void",                 \
                    player_puppet_decl::adaHudCommand),                                                             \
  MD_METHOD_FLAGGED(player_puppet_decl::ulClientCall, 10, CPlayerPuppetEntity, AutoTestBotSwitchToWeapon, "void",   \
                    player_puppet_decl::adaWeapon),                                                                 \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 11, CPlayerPuppetEntity, SetCustomData, "void", player_puppet_decl::adaCustomData), \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 12, CPlayerPuppetEntity, GetCustomData, "SLONG"),                                \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 13, CPlayerPuppetEntity, EnableFlashlight, "void", player_puppet_decl::adaEnable), \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 14, CPlayerPuppetEntity, HasFlashlight, "BOOL")

#define PLAYER_PUPPET_FUNCTION_LINKS                                                                                \
  mdByIndex(0), mdByIndex(1), mdByIndex(2), mdByIndex(3), mdByIndex(4), mdByIndex(5), mdByIndex(6), mdByIndex(7),   \
  mdByIndex(8), mdByIndex(9), mdByIndex(10), mdByIndex(11), mdByIndex(12), mdByIndex(13), mdByIndex(14)

#define PLAYER_PUPPET_PROFILE_MEMBERS                                                                               \
  MD_MEMBER(CPlayerPuppetEntity, en_strPlayerName, "CString"),                                                      \
  MD_MEMBER(CPlayerPuppetEntity, en_strMultiPlayerCharacterModel, "CString"),                                       \
  MD_MEMBER(CPlayerPuppetEntity, en_bMultiPlayerCharacterMale, "BOOL"),                                             \
  MD_MEMBER(CPlayerPuppetEntity, en_iAutoAiming, "INDEX"),                                                          \
  MD_MEMBER(CPlayerPuppetEntity, en_acwAutoChangeWeapon, "AutoChangeWeapon"),                                       \
  MD_MEMBER(CPlayerPuppetEntity, en_bViewBobbing, "BOOL"),                                                          \
  MD_MEMBER(CPlayerPuppetEntity, en_bPickItemsOnlyWhenNeeded, "BOOL"),                                              \
  MD_MEMBER(CPlayerPuppetEntity, en_strCurrentCharacterModel, "CString"),                                           \
  MD_MEMBER(CPlayerPuppetEntity, en_bNetDisappeared, "BOOL"),                                                       \
  MD_MEMBER(CPlayerPuppetEntity, en_ubDamageCountNet, "UBYTE"),                                                     \
  MD_MEMBER(CPlayerPuppetEntity, en_ubDamageCountLocal, "UBYTE"),                                                   \
  MD_MEMBER(CPlayerPuppetEntity, en_slLastAppliedDamage, "SLONG"),                                                  \
  MD_MEMBER(CPlayerPuppetEntity, en_slCustomData, "SLONG"),                                                         \
  MD_MEMBER(CPlayerPuppetEntity, en_flsFlashlight, "FlashLightState")
