// The reflection of the administration functions. Kicking, banning, map
// changes and votes are for the console and the remote console only; the
// rules queries are open to game scripts.

#include "Game/Admin/AdminFunctions.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataType.h"

namespace {

// The argument lists are shared by functions with the same parameters: _adaName serves the kick,
// ban, unban and vote forms that take just a name. An entry gives the plain type, also where the
// function takes a const reference.
constexpr SDeclArgument _adaName[] = {{"CString", "strName"}};
constexpr SDeclArgument _adaClient[] = {{"INDEX", "iClient"}};
// Types and order must follow the C++ signature, here the name first and then the minutes.
constexpr SDeclArgument _adaNameMinutes[] = {{"CString", "strName"}, {"INDEX", "ctMinutes"}};
constexpr SDeclArgument _adaClientMinutes[] = {{"INDEX", "iClient"}, {"INDEX", "ctMinutes"}};
constexpr SDeclArgument _adaWorld[] = {{"CString", "strWorld"}};
constexpr SDeclArgument _adaVoteType[] = {{"CString", "strVoteType"}};
constexpr SDeclArgument _adaClosest[] = {{"Vector3f", "vPoint"}, {"FLOAT", "fMaxDistance"}};
constexpr SDeclArgument _adaPoint[] = {{"Vector3f", "vPoint"}};

// Records 0 to 2 describe the handle types that the queries return through mdByIndex, so
// renumbering one means changing its users too. The functions are numbered from 10 to 37 without
// gaps or repeats, and a new one needs a number of its own. A function without parameters leaves
// out the argument list. The four queries on the current world, 32 to 35, use MD_WORLD_FUNCTION
// and the others MD_FUNCTION.
constexpr SDeclRecord _adrAdmin[] = {
  mdHandleType(0, "Handle<CPlayerPuppetEntity>", "CPlayerPuppetEntity"),
  mdHandleType(1, "Handle<CGameInfoEntity>", "CGameInfoEntity"),
  mdHandleType(2, "Handle<CPuppetEntity>", "CPuppetEntity"),
  MD_FUNCTION(10, jorrKickPlayer, "void", _adaName),
  MD_FUNCTION(11, jorrBanPlayer, "void", _adaName),
  MD_FUNCTION(12, jorrBanClient, "void", _adaClient),
  MD_FUNCTION(13, jorrUnBanPlayer, "void", _adaName),
  MD_FUNCTION(14, jorrUnBanClient, "void", _adaClient),
  MD_FUNCTION(15, jorrTimeBanPlayer, "void", _adaNameMinutes),
  MD_FUNCTION(16, jorrTimeBanClient, "void", _adaClientMinutes),
  MD_FUNCTION(17, jorrListPlayers, "void"),
  MD_FUNCTION(18, jorrChangeMap, "void", _adaWorld),
  MD_FUNCTION(19, jorrRestartMap, "void"),
  MD_FUNCTION(20, jorrPauseGame, "void"),
  MD_FUNCTION(21, jorrVoteChangeMap, "void", _adaWorld),
  MD_FUNCTION(22, jorrVoteNextMap, "void"),
  MD_FUNCTION(23, jorrVoteKickPlayer, "void", _adaName),
  MD_FUNCTION(24, jorrVoteKickClient, "void", _adaClient),
  MD_FUNCTION(25, jorrVoteTimeBanPlayer, "void", _adaName),
  MD_FUNCTION(26, jorrVoteTimeBanClient, "void", _adaClient),
  MD_FUNCTION(27, jorrVotePass, "void"),
  MD_FUNCTION(28, jorrVoteFail, "void"),
  MD_FUNCTION(29, jorrVoteDisable, "void", _adaVoteType),
  MD_FUNCTION(30, jorrVoteIsEnabled, "BOOL", _adaVoteType),
  MD_FUNCTION(31, jorrVoteShowDisabled, "void"),
  MD_WORLD_FUNCTION(32, jorrGetClosestPlayer, mdByIndex(0), _adaClosest),
  MD_WORLD_FUNCTION(33, jorrGetDistanceToClosestPlayer, "FLOAT", _adaPoint),
  MD_WORLD_FUNCTION(34, jorrGetGameInfoEntity, mdByIndex(1)),
  MD_WORLD_FUNCTION(35, GetUser, mdByIndex(2)),
  MD_FUNCTION(36, Quit, "void"),
  MD_FUNCTION(37, jorrVoteMapRestart, "void"),
};

}  // namespace
// The block takes in the whole table, so a function added there needs no further entry here.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Admin/AdminFunctions", _adrAdmin);
