// The reflection of the game information: its properties, its stored
// members and its script functions. None is open to level content: the
// functions that change players or tell them things run on the authority
// and go to every client, and joining and cheats are a client's requests to
// the server.

#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataType.h"

namespace {

// A method under its script name "CGameInfoEntity::<name>".
#define GIE_METHOD(ulTypeFlags, iIndex, Method, dtlReturn, ...)                                                  \
  mdFunctionType<&CGameInfoEntity::Method __VA_OPT__(,) __VA_ARGS__>(iIndex, "CGameInfoEntity", #Method,         \
                                                                     dtlReturn).Flags(ulTypeFlags),             \
  mdFunctionGlobal<&CGameInfoEntity::Method>("CGameInfoEntity::" #Method, iIndex)

// The server's value reaches every client.
constexpr SDeclHint _adhSync[] = {{"sync", ""}};

// Without DTF_SERVERSIDE the call is a client's request. CreatePlayer and OnKillAllCheat use it,
// and the latter checks again on arrival that cheats may run.
constexpr ULONG _ulToServer = DTF_REMOTECALL | DTF_RELIABLE;
constexpr ULONG _ulToClients = DTF_REMOTECALL | DTF_RELIABLE | DTF_SERVERSIDE;

// The type names are plain strings, so they must be kept in step with the fields by hand. MDF_OWNS
// on the stored level status agrees with the destructor, which deletes it. The three net values
// are synced but not saved, so a loaded game does not get them from its save.
constexpr SDeclMember _admGameInfoEntity[] = {
  MD_MEMBER(CGameInfoEntity, en_gsGameStats, "CGameStats").Alias("61"),
  MD_MEMBER(CGameInfoEntity, en_gamGameParams, "CProjectParams").Alias("68"),
  MD_MEMBER(CGameInfoEntity, en_hslsStoredLevelStatus, mdByIndex(3)).Alias("23").Flags(MDF_OWNS),
  MD_MEMBER(CGameInfoEntity, en_henVotingInfoEntity, "Handle<CEntity>").Alias("24"),
  MD_MEMBER(CGameInfoEntity, en_iWinnerIndex, "INDEX").Alias("64"),
  MD_MEMBER(CGameInfoEntity, en_tmRoundEnd, "Time").Alias("65"),
  MD_MEMBER(CGameInfoEntity, en_iScoreMultiplier, "INDEX").Alias("66"),
  MD_MEMBER(CGameInfoEntity, en_bOnlyHippieBloodUsed, "BOOL").Alias("67"),
  MD_MEMBER(CGameInfoEntity, en_iNetGameType, "INDEX").Hints(_adhSync).Flags(MDF_NOTSAVED),
  MD_MEMBER(CGameInfoEntity, en_ctNetTimeLimit, "INDEX").Hints(_adhSync).Flags(MDF_NOTSAVED),
  MD_MEMBER(CGameInfoEntity, en_slNetPlayingTime, "SLONG").Hints(_adhSync).Flags(MDF_NOTSAVED),
};

constexpr SDeclArgument _adaCreate[] = {{"INDEX", "iPlayer"}, {"CString", "strName"}};
// mdByIndex(1) and mdByIndex(2) are the brain and puppet handle types, declared as records 1 and 2
// in the table below.
constexpr SDeclArgument _adaAttach[] = {{"INDEX", "iPlayer"}, {mdByIndex(1), "hbr"}, {mdByIndex(2), "hpup"}};
// Shared by PlayerRemove and DeclareWinner, so a change here alters both calls.
constexpr SDeclArgument _adaPlayer[] = {{"INDEX", "iPlayer"}};
// The order must be that of the pushes in SpreadPlayerDeathInfo: victim, killer, weapon, damage
// type.
constexpr SDeclArgument _adaDeathInfo[] = {
  {mdByIndex(2), "hpupVictim"}, {mdByIndex(2), "hpupKiller"}, {"IDENT", "idWeapon"}, {"INDEX", "iDamageType"}};
constexpr SDeclArgument _adaKillAll[] = {{"BOOL", "bAll"}};
constexpr SDeclArgument _adaFragsLeft[] = {{"INDEX", "ctFragsLeft"}};
// The flags are declared as ULONG but pushed as INDEX; the cast keeps their bits.
constexpr SDeclArgument _adaBroadcast[] = {
  {"CString", "strKey"}, {"CString", "strFirst"}, {"CString", "strSecond"}, {"INDEX", "iPlayer"},
  {"ULONG", "ulFlags"}};

// Most neighbours here are of type INDEX, so two swapped entries would still match by type and
// only mix up the statistics. Keep the order equal to that of the method's parameters.
constexpr SDeclArgument _adaEndOfLevel[] = {
  {"CString", "strNextLevel"}, {"BOOL", "bCheating"},      {"INDEX", "iScore"},       {"INDEX", "iPlayingTime"},
  {"INDEX", "ctKills"},        {"INDEX", "ctKillsTotal"},  {"INDEX", "ctSecrets"},    {"INDEX", "ctSecretsTotal"},
  {"CString", "strLevel"},     {"INDEX", "iDifficulty"},   {"INDEX", "iScoreMultiplier"}, {"INDEX", "iTotalScore"},
  {"INDEX", "iFlags"}};

// Holds the index of each GIE_METHOD row below. A new method needs its row and its index here; the
// numbers may have gaps, as between 7 and 10.
constexpr SDeclTypeLink _adtlGameInfoMethods[] = {
  mdByIndex(7), mdByIndex(10), mdByIndex(11), mdByIndex(12), mdByIndex(15), mdByIndex(16), mdByIndex(17),
  mdByIndex(18), mdByIndex(19), mdByIndex(20), mdByIndex(21),
};

// The first number of a row is the index by which other rows refer to it, so renumbering one means
// changing each mdByIndex that names it. GIE_METHOD expands to two records, the function's type
// and the global bound to that index. CollectPlayers has no flags and so is no remote call.
constexpr SDeclRecord _adrGameInfo[] = {
  mdHandleType(1, "Handle<CPlayerBrainEntity>", "CPlayerBrainEntity"),
  mdHandleType(2, "Handle<CPlayerPuppetEntity>", "CPlayerPuppetEntity"),
  mdHandleType(3, "Handle<CStoredLevelStatus>", "CStoredLevelStatus"),
  GIE_METHOD(_ulToServer, 7, CreatePlayer, "void", _adaCreate),
  GIE_METHOD(_ulToClients, 10, AttachPlayer, "void", _adaAttach),
  GIE_METHOD(_ulToClients, 11, PlayerRemove, "void", _adaPlayer),
  GIE_METHOD(0, 12, CollectPlayers, "void"),
  GIE_METHOD(_ulToClients, 15, SpreadPlayerDeathInfo, "void", _adaDeathInfo),
  GIE_METHOD(_ulToClients, 16, SpreadCountOfLeftFragsChanged, "void", _adaFragsLeft),
  GIE_METHOD(_ulToClients, 17, EndOfGame, "void"),
  GIE_METHOD(_ulToClients, 18, RecordEndOfLevelStats_net, "void", _adaEndOfLevel),
  GIE_METHOD(_ulToServer, 19, OnKillAllCheat, "void", _adaKillAll),
  GIE_METHOD(_ulToClients, 20, DeclareWinner, "void", _adaPlayer),
  GIE_METHOD(_ulToClients, 21, BroadcastLogMessage, "void", _adaBroadcast),
  mdStruct<CGameInfoProperties>("CGameInfoProperties").Base("SBaseProperties").Display("Game info"),
  mdStruct<CGameInfoEntity>("CGameInfoEntity").Base("SBaseEntity").Display("Game info")
    .Members(_admGameInfoEntity).Methods(_adtlGameInfoMethods),
};

}  // namespace
// The tables above are local to this file, so the block that registers them has to stand here too.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Rules/GameInfo/GameInfoEntity", _adrGameInfo);
