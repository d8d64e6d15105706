/*
 * Declares the puppet's AI script functions as reflection records under the fixed indices 301 to
 * 330, with 300 for the puppet handle type that some of them take or return. A record ties a
 * member function of CPuppetEntity to its script name, return type, flags and, where it has
 * parameters, one of the argument arrays below. The flags decide who may call it: level scripts, a
 * remote machine, or only the puppet's own code. The records and the list of links name the same
 * indices separately, so the two macros have to change together.
 */
#pragma once
// The script functions of a puppet's AI control, as records of the
// puppet's declaration block: the block lists PUPPET_AI_METHOD_RECORDS
// among its records and PUPPET_AI_METHOD_LINKS among the puppet's methods.
//
// Level scripts may switch the AI, order foes, set the sensitivity, tactic,
// placement entity and look target, run AI moments and ask the queries:
// each acts on the puppet it is called on (and its own brain) only. The
// callbacks are for the puppet's own thinks, the network functions for
// the machines' relays: both stay closed to levels.

#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace puppet_ai_decl {
// For the relays 317 to 319, which the server sends to clients. They carry no DTF_WORLDDATA, so a
// level script reaches the placement through record 316 instead.
inline constexpr ULONG ulToClients = DTF_REMOTECALL | DTF_RELIABLE | DTF_SERVERSIDE;
// Used by record 330 alone. It asks for neither reliable delivery nor the server side, so the
// method itself refuses a received call for a puppet its sender does not operate, and clamps the
// received drive to -1 to 1.
inline constexpr ULONG ulToServer = DTF_REMOTECALL;
// The type is given by index: 300 is the handle type that opens the record list, so these arrays
// hold only in a block that lists that record too.
inline constexpr SDeclArgument adaFoeToForce[] = {{mdByIndex(300), "henFoeToForce"}};
inline constexpr SDeclArgument adaFoeToHunt[] = {{mdByIndex(300), "henFoeToHunt"}};
// Shared by records 311 and 312. TRUE disables the foes in question and FALSE enables them again.
inline constexpr SDeclArgument adaTrue[] = {{"BOOL", "bTrue"}};
// The sensitivity travels as text and is matched by name in SetThreatSensitivity, so a wrong name
// shows up only when the call runs.
inline constexpr SDeclArgument adaSensitivity[] = {{"CString", "strEnumUserName"}};
// Index 3 is supplied by the block that takes these records in. The methods that use it here take
// a Handle<CEntity>, so it must stay that type's index.
inline constexpr SDeclArgument adaTactic[] = {{mdByIndex(3), "henTacticEntity"}};
// Serves both the order 316 and its relay 317, whose parameters are the same.
inline constexpr SDeclArgument adaPlacement[] = {{mdByIndex(3), "henPlacement"}};
// Serves both launches, 318 onto a foe and 319 onto a hiding spot.
inline constexpr SDeclArgument adaLaunch[] = {{"Vector3f", "vLaunchVelocity"}};
inline constexpr SDeclArgument adaMoment[] = {{"IDENT", "idAIMoment"}};
inline constexpr SDeclArgument adaEntity[] = {{mdByIndex(3), "henEntity"}};
// The order must be that of the method's parameters. Both are Vector3f, so swapped entries would
// still agree in type and only the names would be wrong.
inline constexpr SDeclArgument adaDriveSteer[] = {{"Vector3f", "vDriveSteer"}, {"Vector3f", "vLookDirEul"}};
}  // namespace puppet_ai_decl

// A method under another script name.
#define PUPPET_AI_RENAMED(ulFlags, iIndex, Method, strName, dtlReturn, ...)                                      \
  mdFunctionType<&CPuppetEntity::Method __VA_OPT__(,) __VA_ARGS__>(iIndex, "CPuppetEntity", strName, dtlReturn) \
    .Flags(ulFlags),                                                                                            \
  mdFunctionGlobal<&CPuppetEntity::Method>("CPuppetEntity::" strName, iIndex)

// A new function needs an unused index here and the same index in the links. DTF_WORLDDATA opens a
// record to level scripts; the callbacks 305, 321 to 325 and 327 go without flags. Three methods
// carry another script name: 307 expands to a function type for ScriptGetFoe named "GetFoe" and a
// global named "CPuppetEntity::GetFoe", both under 307. The last record has no comma after it, so
// the block adds its own. A line comment inside the list would swallow the records below it, since
// the backslashes join the lines first.
#define PUPPET_AI_METHOD_RECORDS                                                                                     \
  mdHandleType(300, "Handle<CPuppetEntity>", "CPuppetEntity"),                                                       \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 301, CPuppetEntity, EnableAI, "void"),                                            \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 302, CPuppetEntity, DisableAI, "void"),                                           \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 303, CPuppetEntity, NotifyAIEnabled, "void"),                                     \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 304, CPuppetEntity, NotifyIdle, "void"),                                          \
  MD_METHOD(305, CPuppetEntity, SetDefaultState, "void"),                                                            \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 306, CPuppetEntity, GetCharacterClass, "CString"),                                \
  PUPPET_AI_RENAMED(DTF_WORLDDATA, 307, ScriptGetFoe, "GetFoe", mdByIndex(300)),                                     \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 308, CPuppetEntity, ForceFoe, "void", puppet_ai_decl::adaFoeToForce),             \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 309, CPuppetEntity, HuntFoe, "void", puppet_ai_decl::adaFoeToHunt),               \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 310, CPuppetEntity, LoseFoe, "void"),                                             \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 311, CPuppetEntity, DisablePlayerFoes, "void", puppet_ai_decl::adaTrue),          \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 312, CPuppetEntity, DisableNonPlayerFoes, "void", puppet_ai_decl::adaTrue),       \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 313, CPuppetEntity, SetThreatSensitivity, "void",                                 \
                    puppet_ai_decl::adaSensitivity),                                                                 \
  PUPPET_AI_RENAMED(DTF_WORLDDATA, 314, ScriptGetThreatSoundOrigin, "GetThreatSoundOrigin", "Vector3f"),             \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 315, CPuppetEntity, SetTacticEntity, "void", puppet_ai_decl::adaTactic),          \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 316, CPuppetEntity, SetPlacementEntity, "void", puppet_ai_decl::adaPlacement),    \
  MD_METHOD_FLAGGED(puppet_ai_decl::ulToClients, 317, CPuppetEntity, SetPlacementEntityRemote, "void",              \
                    puppet_ai_decl::adaPlacement),                                                                   \
  MD_METHOD_FLAGGED(puppet_ai_decl::ulToClients, 318, CPuppetEntity, DoLaunchOntoFoe, "void",                       \
                    puppet_ai_decl::adaLaunch),                                                                      \
  MD_METHOD_FLAGGED(puppet_ai_decl::ulToClients, 319, CPuppetEntity, DoLaunchOntoHidingSpot, "void",                \
                    puppet_ai_decl::adaLaunch),                                                                      \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 320, CPuppetEntity, ExecuteAIMoment, "void", puppet_ai_decl::adaMoment),          \
  MD_METHOD(321, CPuppetEntity, SpawnSourceStopped, "void"),                                                         \
  MD_METHOD(322, CPuppetEntity, OnSpawnSourcePrepareAnimationFinished, "void"),                                      \
  MD_METHOD(323, CPuppetEntity, OnSpawnSourceAnimationFinished, "void"),                                             \
  MD_METHOD(324, CPuppetEntity, ManuallyReleaseSpawnee, "void"),                                                     \
  MD_METHOD(325, CPuppetEntity, SpaweeAnimationFinished, "void"),                                                    \
  PUPPET_AI_RENAMED(DTF_WORLDDATA, 326, ScriptSetLookTarget, "SetLookTarget", "void", puppet_ai_decl::adaEntity),    \
  MD_METHOD(327, CPuppetEntity, OnLookDirMatched, "void"),                                                           \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 328, CPuppetEntity, IsAimable, "BOOL"),                                           \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 329, CPuppetEntity, IsAutoAimable, "BOOL"),                                       \
  MD_METHOD_FLAGGED(puppet_ai_decl::ulToServer, 330, CPuppetEntity, SetDriveSteerRatioAndLookDir, "void",           \
                    puppet_ai_decl::adaDriveSteer)

// Index 300 is left out because it is a type and not a method. A function with a record but no
// entry here would not be listed among the puppet's methods.
#define PUPPET_AI_METHOD_LINKS                                                                                       \
  mdByIndex(301), mdByIndex(302), mdByIndex(303), mdByIndex(304), mdByIndex(305), mdByIndex(306), mdByIndex(307),    \
  mdByIndex(308), mdByIndex(309), mdByIndex(310), mdByIndex(311), mdByIndex(312), mdByIndex(313), mdByIndex(314),    \
  mdByIndex(315), mdByIndex(316), mdByIndex(317), mdByIndex(318), mdByIndex(319), mdByIndex(320), mdByIndex(321),    \
  mdByIndex(322), mdByIndex(323), mdByIndex(324), mdByIndex(325), mdByIndex(326), mdByIndex(327), mdByIndex(328),    \
  mdByIndex(329), mdByIndex(330)
