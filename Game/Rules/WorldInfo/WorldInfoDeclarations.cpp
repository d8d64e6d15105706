// The reflection of the world information: its properties, its stored and
// replicated members, the reset enumerations and its script functions.
// Script functions carry one of four flag sets: open to level content;
// none (getters and the think); a client's request to the server; and
// what the authority runs and sends to every client.

#include "Game/Rules/WorldInfoEntity.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/WorldInfo/DebugInfoRenderables.h"
#include "Game/AI/Navigation/Mesh/TriangularNavMeshRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataType.h"

namespace {

// A method under its script name "CWorldInfoEntity::<name>".
#define WIE_METHOD(ulTypeFlags, iIndex, Method, strName, dtlReturn, ...)                                     \
  mdFunctionType<&CWorldInfoEntity::Method __VA_OPT__(,) __VA_ARGS__>(iIndex, "CWorldInfoEntity", strName,      \
                                                                      dtlReturn).Flags(ulTypeFlags),           \
  mdFunctionGlobal<&CWorldInfoEntity::Method>("CWorldInfoEntity::" strName, iIndex)

// Marks what level scripts may call directly. Getters such as GetChapterName, the DefaultState
// think and the render methods are declared with a plain 0 instead, so choosing between the two
// decides whether a method is offered to level content.
constexpr ULONG _ulOpen = DTF_WORLDDATA;
// Carried by the methods with the cli prefix and by CheatResetLevelToChapter_net. The last one is
// the remote partner of CheatResetLevelToChapter, which is open to scripts and takes the same
// chapter index.
constexpr ULONG _ulToServer = DTF_REMOTECALL | DTF_RELIABLE;
// Differs from _ulToServer by DTF_SERVERSIDE alone, so that one bit sets the direction of the
// call. Without it, srvResetWorldToChapter, srvTheEndSequence and OnBrovikBombExploded would be
// declared just like a client's request.
constexpr ULONG _ulToClients = DTF_REMOTECALL | DTF_RELIABLE | DTF_SERVERSIDE;
// The enemy counter's bar is shown on every client.
constexpr SDeclHint _adhSync[] = {{"sync", ""}};

// Every row joins the C++ constant to its name as text and a readable label. A constant added to
// the enumeration needs a row here before reflection can name it. The type's registered name is
// "WorldResetingType", with a single t, and the members and arguments that use it must spell it
// that way.
constexpr SDeclEnumEntry _adeeWorldResetingType[] = {
  {WRT_INVALID, "WRT_INVALID", "Invalid"},
  {WRT_LEVEL_CHANGED, "WRT_LEVEL_CHANGED", "Level changed"},
  {WRT_CURRENT_CHAPTER, "WRT_CURRENT_CHAPTER", "Current chapter"},
  {WRT_CUSTOM_CHAPTER, "WRT_CUSTOM_CHAPTER", "Custom chapter"},
};
// Says what caused a chapter to start. The value is kept in en_cbtChapterBootType and also passed
// as an argument by srvResetWorldToChapter and cliResetWorldToCurrentChapter, so a new cause has
// to be known on both sides of those calls.
constexpr SDeclEnumEntry _adeeChapterBootType[] = {
  {CBT_CUSTOM_LEVEL_CUSTOM_CHAPTER, "CBT_CUSTOM_LEVEL_CUSTOM_CHAPTER", "Custom level custom chapter"},
  {CBT_MAIN_MENU_CONTINUE_PLAYING, "CBT_MAIN_MENU_CONTINUE_PLAYING", "Main menu continue playing"},
  {CBT_RESPAWN_AFTER_DEATH, "CBT_RESPAWN_AFTER_DEATH", "Respawn after death"},
  {CBT_INGAME_MENU_RESTART_CHAPTER, "CBT_INGAME_MENU_RESTART_CHAPTER", "Ingame menu restart chapter"},
  {CBT_GAME_OVER_MENU_CONTINUE_PLAYING, "CBT_GAME_OVER_MENU_CONTINUE_PLAYING", "Game over menu continue playing"},
  {CBT_GAME_OVER_MENU_RESTART_LEVEL, "CBT_GAME_OVER_MENU_RESTART_LEVEL", "Game over menu restart level"},
  {CBT_COOP_RESPAWN_PLAYER, "CBT_COOP_RESPAWN_PLAYER", "Coop respawn player"},
  {CBT_COOP_RESTART_LEVEL, "CBT_COOP_RESTART_LEVEL", "Coop restart level"},
  {CBT_COOP_JOIN, "CBT_COOP_JOIN", "Coop join"},
  {CBT_DEVELOPER_CUSTOM_CHAPTER, "CBT_DEVELOPER_CUSTOM_CHAPTER", "Developer custom chapter"},
  {CBT_LEVEL_CHANGED, "CBT_LEVEL_CHANGED", "Level changed"},
  {CBT_BOOT_TEMPLATES, "CBT_BOOT_TEMPLATES", "Boot templates"},
};

// The settings a level designer edits. A type is given either by name or by mdByIndex, which
// points at the record with that index in _adrWorldInfo: 0 is a handle to entity properties, 31 a
// sound pointer. Chapters and the camera are therefore links to other properties here, while the
// entity below holds handles to the entities themselves. No alias occurs twice in this table,
// which has to stay true when a row is added. ep_fWorldSize is an INDEX in spite of its prefix, so
// the grid size is a whole number.
constexpr SDeclMember _admWorldInfoProperties[] = {
  MD_MEMBER(CWorldInfoProperties, ep_hepFirstChapter, mdByIndex(0)).Alias("2").Display("First chapter"),
  MD_MEMBER(CWorldInfoProperties, en_hepFirstSecreetChapter, mdByIndex(0)).Alias("200").Display("First secreet chapter"),
  MD_MEMBER(CWorldInfoProperties, en_hepFirstCutSceneChapter, mdByIndex(0)).Alias("201")
    .Display("First cut scene chapter"),
  MD_MEMBER(CWorldInfoProperties, ep_hepCamera, mdByIndex(0)).Alias("3").Display("Startup camera"),
  MD_MEMBER(CWorldInfoProperties, ep_fAllowedBuildHeight, "FLOAT").Alias("12")
    .Display("Allowed height for building nodes"),
  MD_MEMBER(CWorldInfoProperties, ep_fAllowedLinkingHeight, "FLOAT").Alias("13").Display("Allowed height between links"),
  MD_MEMBER(CWorldInfoProperties, ep_fMaxAspectRatio, "FLOAT").Alias("7").Display("Max aspect ratio"),
  MD_MEMBER(CWorldInfoProperties, ep_fWorldSize, "INDEX").Alias("10").Display("World grid size"),
  // Not shown: only older levels carry one.
  MD_MEMBER(CWorldInfoProperties, ep_hepAutoTestBotScript, mdByIndex(0)).Alias("11"),
  MD_MEMBER(CWorldInfoProperties, ep_hepFirstAutoTestBotMarker, mdByIndex(0)).Alias("202")
    .Display("First auto test bot marker"),
  MD_MEMBER(CWorldInfoProperties, ep_pbsRelaxingMusic, mdByIndex(31)).Display("Relaxing music"),
  MD_MEMBER(CWorldInfoProperties, ep_fRelaxingMusicVol, "FLOAT").Display("Relaxing music volume"),
  MD_MEMBER(CWorldInfoProperties, ep_pbsTenseMusic, mdByIndex(31)).Display("Tense music"),
  MD_MEMBER(CWorldInfoProperties, ep_fTenseMusicVol, "FLOAT").Display("Tense music volume"),
  MD_MEMBER(CWorldInfoProperties, ep_pbsFightMusic, mdByIndex(31)).Display("Fight music"),
  MD_MEMBER(CWorldInfoProperties, ep_fFightMusicVol, "FLOAT").Display("Fight music volume"),
  MD_MEMBER(CWorldInfoProperties, ep_pbsWarMusic, mdByIndex(31)).Display("War music"),
  MD_MEMBER(CWorldInfoProperties, ep_fWarMusicVol, "FLOAT").Display("War music volume"),
  MD_MEMBER(CWorldInfoProperties, ep_fContinuePlayAfterFight, "FLOAT")
    .Display("Continue playing period after fight is over"),
  MD_MEMBER(CWorldInfoProperties, ep_fMinDurationOfWarMusic, "FLOAT").Display("Minimum duration of war music"),
  MD_MEMBER(CWorldInfoProperties, ep_fAirControlFactorOverride, "FLOAT").Display("Air control factor override"),
  MD_MEMBER(CWorldInfoProperties, ep_fAirControlTimeOverride, "FLOAT").Display("Air control time override"),
  MD_MEMBER(CWorldInfoProperties, ep_fPlayerSpeedOverride, "FLOAT").Display("Player default speed override"),
  MD_MEMBER(CWorldInfoProperties, ep_fFallDamageMultiplier, "FLOAT").Display("Fall damage multiplier"),
  MD_MEMBER(CWorldInfoProperties, ep_vHistorySwitchingOffset, "Vector3f").Alias("20").Display("Offset for history switch"),
};

// The running entity's members. One without a row, such as the lists of render requests, is
// unknown to this table. en_aiHostilityGraph and en_iHostilityEntry belong together: the index
// marks where the ring's oldest sample lies, so restoring the samples without it would draw the
// graph in the wrong order. Two rows carry the sync hint, the enemy counter's ratio and its icon.
// Types named by index resolve through _adrWorldInfo, for example 1 for a chapter handle and 67
// for the container of living puppets.
constexpr SDeclMember _admWorldInfoEntity[] = {
  MD_MEMBER(CWorldInfoEntity, en_henFirstChapter, mdByIndex(1)).Alias("2"),
  MD_MEMBER(CWorldInfoEntity, en_henFirstSecreetChapter, mdByIndex(1)).Alias("200"),
  MD_MEMBER(CWorldInfoEntity, en_henFirstCutSceneChapter, mdByIndex(1)).Alias("201"),
  MD_MEMBER(CWorldInfoEntity, en_tmWorldStart, "Time").Alias("4"),
  MD_MEMBER(CWorldInfoEntity, en_henCurrentChapter, mdByIndex(1)).Alias("5"),
  MD_MEMBER(CWorldInfoEntity, en_henChapterInBooting, mdByIndex(1)).Alias("15"),
  MD_MEMBER(CWorldInfoEntity, en_henAutoStartCamera, mdByIndex(4)).Alias("8"),
  MD_MEMBER(CWorldInfoEntity, en_henCamera, mdByIndex(4)).Alias("9"),
  MD_MEMBER(CWorldInfoEntity, en_bResetChapterInProgress, "BOOL").Alias("51"),
  MD_MEMBER(CWorldInfoEntity, en_ewrtWorldResetingType, "WorldResetingType").Alias("52"),
  MD_MEMBER(CWorldInfoEntity, en_cbtChapterBootType, "ChapterBootType").Alias("54"),
  MD_MEMBER(CWorldInfoEntity, en_henGameInfoEntity, mdByIndex(5)).Alias("53"),
  MD_MEMBER(CWorldInfoEntity, en_hreDebugInfo2D, mdByIndex(6)).Alias("60").Flags(0x2000),
  MD_MEMBER(CWorldInfoEntity, en_hreDebugInfo3D, mdByIndex(7)).Alias("61").Flags(0x2000),
  MD_MEMBER(CWorldInfoEntity, en_hreTranslucentDebugInfo3D, mdByIndex(8)).Alias("62").Flags(0x2000),
  MD_MEMBER(CWorldInfoEntity, en_hreTriNavMesh, mdByIndex(9)).Alias("137").Flags(0x2000),
  MD_MEMBER(CWorldInfoEntity, en_iGridSubdivision, "INDEX").Alias("300"),
  MD_MEMBER(CWorldInfoEntity, en_fGridWorldSize, "FLOAT").Alias("301"),
  MD_MEMBER(CWorldInfoEntity, en_henFirstAutoTestBotMarker, mdByIndex(4)).Alias("305"),
  MD_MEMBER(CWorldInfoEntity, en_cenPuppetsInExisting, mdByIndex(67)).Alias("307"),
  MD_MEMBER(CWorldInfoEntity, en_aiHostilityGraph, mdByIndex(68)),
  MD_MEMBER(CWorldInfoEntity, en_iHostilityEntry, "INDEX"),
  MD_MEMBER(CWorldInfoEntity, en_fDesiredRTF, "FLOAT"),
  MD_MEMBER(CWorldInfoEntity, en_fFadeInStartRTF, "FLOAT"),
  MD_MEMBER(CWorldInfoEntity, en_tmDesireRTFSet, "Time"),
  MD_MEMBER(CWorldInfoEntity, en_fRTFFadeInTime, "FLOAT"),
  MD_MEMBER(CWorldInfoEntity, en_tmTimerStarted, "Time"),
  MD_MEMBER(CWorldInfoEntity, en_bLastFrameTimerActive, "BOOL"),
  MD_MEMBER(CWorldInfoEntity, en_slCounterValue, "SLONG"),
  MD_MEMBER(CWorldInfoEntity, en_slCounterMax, "SLONG"),
  MD_MEMBER(CWorldInfoEntity, en_admDynamicMusics, mdByIndex(34)),
  MD_MEMBER(CWorldInfoEntity, en_dmtCurrentMusic, "DynamicMusicType"),
  MD_MEMBER(CWorldInfoEntity, en_dmtCurrentMusicNet, "DynamicMusicType"),
  MD_MEMBER(CWorldInfoEntity, en_fCurrentMusicVolumeMultiplierNet, "FLOAT"),
  MD_MEMBER(CWorldInfoEntity, en_pbsCurrentMusicNet, mdByIndex(31)),
  MD_MEMBER(CWorldInfoEntity, en_tmLastMusicChange, "Time"),
  MD_MEMBER(CWorldInfoEntity, en_tmLastFoeKilled, "Time"),
  MD_MEMBER(CWorldInfoEntity, en_bPuppetWithFoeExistsInLastFrame, "BOOL"),
  MD_MEMBER(CWorldInfoEntity, en_fContinuePlayAfterFight, "FLOAT"),
  MD_MEMBER(CWorldInfoEntity, en_fMinDurationOfWarMusic, "FLOAT"),
  MD_MEMBER(CWorldInfoEntity, en_bAllowDebrisCreation, "BOOL"),
  MD_MEMBER(CWorldInfoEntity, en_strWorldDescription, "CString"),
  MD_MEMBER(CWorldInfoEntity, en_tmBrovikBombExploded, "Time"),
  MD_MEMBER(CWorldInfoEntity, en_henBoss, mdByIndex(32)),
  MD_MEMBER(CWorldInfoEntity, en_strBossName, "CString"),
  MD_MEMBER(CWorldInfoEntity, en_fTimerDuration, "FLOAT"),
  MD_MEMBER(CWorldInfoEntity, en_fTimerPassedTime, "FLOAT"),
  MD_MEMBER(CWorldInfoEntity, en_ctPlayers, "INDEX"),
  MD_MEMBER(CWorldInfoEntity, en_fAirControlFactorOverride, "FLOAT"),
  MD_MEMBER(CWorldInfoEntity, en_fPlayerSpeedOverride, "FLOAT"),
  MD_MEMBER(CWorldInfoEntity, en_fAirControlTimeOverride, "FLOAT"),
  MD_MEMBER(CWorldInfoEntity, en_fFallDamageMultiplier, "FLOAT"),
  MD_MEMBER(CWorldInfoEntity, en_vHistorySwitchingOffset, "Vector3f").Alias("150"),
  MD_MEMBER(CWorldInfoEntity, en_fEnemyCounterRatio, "FLOAT").Alias("303").Hints(_adhSync),
  MD_MEMBER(CWorldInfoEntity, en_ptxEnemyCounterIcon, mdByIndex(33)).Alias("304").Hints(_adhSync),
};

// Used as the type of en_dmtCurrentMusic and en_dmtCurrentMusicNet. The script functions SetMusic,
// ForceMusic and SetMusicVolume don't take this enumeration but a string, strDynamicMusicType. The
// member table above can refer to the type before this point because it does so by name.
constexpr SDeclEnumEntry _adeeDynamicMusicType[] = {
  {DMT_NO_MUSIC, "DMT_NO_MUSIC", "No music"},
  {DMT_RELAXING, "DMT_RELAXING", "Relaxing"},
  {DMT_TENSE, "DMT_TENSE", "Tense"},
  {DMT_FIGHT, "DMT_FIGHT", "Fight"},
  {DMT_WAR, "DMT_WAR", "War"},
  {DMT_EVENT, "DMT_EVENT", "Event"},
  {DMT_CONTINUOUS, "DMT_CONTINUOUS", "Continuous"},
};
// The list of dimensions for the music array, with a single entry as the array is one-dimensional.
// Record 34 also spells the size in its name, "CDynamicMusic[6]", so a change of WORLD_MUSIC_COUNT
// has to be carried over to that text by hand.
constexpr SLONG _aslMusics[] = {WORLD_MUSIC_COUNT};
// The same constant is the modulus with which RenderHostilityGraph walks the ring, so the declared
// size and the wrap-around stay in step. The type name "INDEX[60]" in record 68 is separate text
// and has to be changed along with it.
constexpr SLONG _aslWarMeasureSamples[] = {WORLD_WAR_MEASURE_SAMPLES};
// What the level's scripts may wait for.
constexpr SDeclHint _adhWorldInfoEntity[] = {{"Event", "TimerFinished"}, {"Event", "CounterFinished"}};

// Argument lists give type and name in the order of the C++ parameters, and methods with equal
// parameters share one. This one serves five: GetChapterInWorld, GetChapterName,
// GetChapterDescription and both forms of CheatResetLevelToChapter, so an edit here reaches all of
// them.
constexpr SDeclArgument _adaChapterIndex[] = {{"INDEX", "iChapter"}};
// For GetChapterByName, which is bound to the C++ method ScriptGetChapterByName. The script name
// and the method's own name may differ, as they also do for ResetWorldToChapter and
// ResetWorldToCurrentChapter.
constexpr SDeclArgument _adaChapterName[] = {{"CString", "strName"}};
// A script names just the chapter; the boot type and resetting type that srvResetWorldToChapter
// also needs are not part of the script's call.
constexpr SDeclArgument _adaChapter[] = {{mdByIndex(1), "henChapter"}};
// All three values go out with the call to the clients, so each client learns the chapter, the
// cause and the kind of reset together.
constexpr SDeclArgument _adaReset[] = {
  {mdByIndex(1), "henChapter"},
  {"ChapterBootType", "cbtChapterBootType"},
  {"WorldResetingType", "wrtWorldResetingType"},
};
// Among the clients' reset requests, the one for the current chapter alone passes a boot type;
// those for the first, previous and next chapter have no arguments.
constexpr SDeclArgument _adaBootType[] = {{"ChapterBootType", "cbtChapterBootType"}};
// Scripts start the timer with a whole number, while en_fTimerDuration, en_fTimerPassedTime and
// the result of GetTimePassedFromTimer are FLOAT.
constexpr SDeclArgument _adaDuration[] = {{"SLONG", "slDuration"}};
// Signed and of the same type as en_slCounterValue and en_slCounterMax. DecreaseCounter and
// IncreaseCounter take no amount.
constexpr SDeclArgument _adaCounterMax[] = {{"SLONG", "slCounterMax"}};
constexpr SDeclArgument _adaScore[] = {{"SLONG", "slScore"}};
// Record 32 is a handle to CPuppetEntity, so a boss has to be a puppet. Handle and name have the
// same types as en_henBoss and en_strBossName.
constexpr SDeclArgument _adaBoss[] = {{mdByIndex(32), "henBoss"}, {"CString", "strBossName"}};
// Shared by SetMusic and ForceMusic, whose signatures are identical; a script can swap one for the
// other without touching its arguments.
constexpr SDeclArgument _adaMusic[] = {{"CString", "strDynamicMusicType"}, {mdByIndex(31), "pbsDynamicMusic"}};
constexpr SDeclArgument _adaMusicVolume[] = {{"CString", "strDynamicMusicType"}, {"FLOAT", "fVolume"}};
// Two values of the same type, so their order alone tells them apart: first the factor, then the
// fade-in time.
constexpr SDeclArgument _adaRealTimeFactor[] = {{"FLOAT", "fFactor"}, {"FLOAT", "fRTFFadeInTime"}};
// Shared by TheEndSequence, which scripts call, and srvTheEndSequence, which goes out to the
// clients, so both always declare the same movie argument.
constexpr SDeclArgument _adaEndMovie[] = {{"CString", "strEndGameMovie"}};
// The two limits follow the points in the same order as in _adaNavigationRayCast. CanMoveDirectly
// answers with a BOOL, the ray cast with a FLOAT.
constexpr SDeclArgument _adaMoveDirectly[] = {
  {"Vector3f", "vFrom"}, {"Vector3f", "vTo"}, {"FLOAT", "fLimit1"}, {"FLOAT", "fLimit2"}};
// Both points are spelled out as single numbers. With eight arguments of one type, a mix-up raises
// no type error, so the order matters: x, y, z of the start, x, y, z of the end, then the limits.
constexpr SDeclArgument _adaNavigationRayCast[] = {
  {"FLOAT", "fFromX"}, {"FLOAT", "fFromY"}, {"FLOAT", "fFromZ"}, {"FLOAT", "fToX"},
  {"FLOAT", "fToY"},   {"FLOAT", "fToZ"},   {"FLOAT", "fLimit1"}, {"FLOAT", "fLimit2"}};
// The fall height comes before the jump height, so the downward limit is first, as in
// _adaDistanceToMeshEdge.
constexpr SDeclArgument _adaMoveFromAToB[] = {
  {"Vector3f", "vA"}, {"Vector3f", "vB"}, {"FLOAT", "fFallHeight"}, {"FLOAT", "fJumpHeight"}};
// vDirection is a direction and not a second point, unlike the second vector of the two queries
// CanMoveDirectly and CanMoveFromAToB.
constexpr SDeclArgument _adaDistanceToMeshEdge[] = {
  {"Vector3f", "vPoint"}, {"Vector3f", "vDirection"}, {"FLOAT", "fAllowedStepDown"}, {"FLOAT", "fAllowedStepUp"}};
// One list for all six register and unregister methods. Record 4 accepts any CEntity, but the
// passes draw just those that are also a CBaseEntity; others can be listed without effect.
constexpr SDeclArgument _adaMe[] = {{mdByIndex(4), "henMe"}};
// GetClosestPlayer returns record 60, a player puppet handle, while the entity it measures from
// can be any CEntity.
constexpr SDeclArgument _adaEntityRange[] = {{mdByIndex(4), "henEntity"}, {"FLOAT", "fRange"}};
constexpr SDeclArgument _adaClient[] = {{"INDEX", "iClient"}};

// The methods attached to CWorldInfoEntity, by record index. A new method needs both its
// WIE_METHOD record and an entry here. The gaps are deliberate to keep: 31 to 34, 60, 67 and 68
// are pointer, handle, array and container types and not methods, while 59 and 69 to 79 have no
// record at all.
constexpr SDeclTypeLink _adtlWorldInfoMethods[] = {
  mdByIndex(10), mdByIndex(11), mdByIndex(12), mdByIndex(13), mdByIndex(14), mdByIndex(15), mdByIndex(16),
  mdByIndex(17), mdByIndex(18), mdByIndex(19), mdByIndex(20), mdByIndex(21), mdByIndex(22), mdByIndex(23),
  mdByIndex(24), mdByIndex(25), mdByIndex(26), mdByIndex(27), mdByIndex(28), mdByIndex(29), mdByIndex(30),
  mdByIndex(35), mdByIndex(36), mdByIndex(37), mdByIndex(38), mdByIndex(39), mdByIndex(40), mdByIndex(41),
  mdByIndex(42), mdByIndex(43), mdByIndex(44), mdByIndex(45), mdByIndex(46), mdByIndex(47), mdByIndex(48),
  mdByIndex(49), mdByIndex(50), mdByIndex(51), mdByIndex(52), mdByIndex(53), mdByIndex(54), mdByIndex(55),
  mdByIndex(56), mdByIndex(57), mdByIndex(58),
  mdByIndex(61), mdByIndex(62), mdByIndex(63), mdByIndex(64), mdByIndex(65), mdByIndex(66), mdByIndex(80),
  mdByIndex(81), mdByIndex(82), mdByIndex(83), mdByIndex(84), mdByIndex(85), mdByIndex(86), mdByIndex(87),
  mdByIndex(88), mdByIndex(89),
};

// Every record that mdByIndex can reach states its index itself, so its position in the array is
// free: 80 to 89 stand before 60. An index must be unique, and changing one means changing each
// mdByIndex that refers to it. Enumerations and the two structures have no index and are found by
// name. WIE_METHOD yields two records, the function type under the index and the global script
// name tied to that same index.
constexpr SDeclRecord _adrWorldInfo[] = {
  mdHandleType(0, "Handle<CEntityProperties>", "CEntityProperties"),
  mdHandleType(1, "Handle<CChapterInfoEntity>", "CChapterInfoEntity"),
  mdEnum<WorldResetingType>("WorldResetingType", _adeeWorldResetingType),
  mdEnum<ChapterBootType>("ChapterBootType", _adeeChapterBootType),
  mdHandleType(4, "Handle<CEntity>", "CEntity"),
  mdHandleType(5, "Handle<CGameInfoEntity>", "CGameInfoEntity"),
  mdHandleType(6, "Handle<CDebugInfoRenderable2D>", "CDebugInfoRenderable2D"),
  mdHandleType(7, "Handle<CDebugInfoRenderable3D>", "CDebugInfoRenderable3D"),
  mdHandleType(8, "Handle<CTranslucentDebugInfoRenderable3D>", "CTranslucentDebugInfoRenderable3D"),
  mdHandleType(9, "Handle<CTriangularNavMeshRenderable>", "CTriangularNavMeshRenderable"),
  WIE_METHOD(0, 10, GetChaptersCount, "GetChaptersCount", "INDEX"),
  WIE_METHOD(0, 11, GetChapterInWorld, "GetChapterInWorld", mdByIndex(1), _adaChapterIndex),
  WIE_METHOD(0, 12, ScriptGetChapterByName, "GetChapterByName", mdByIndex(1), _adaChapterName),
  WIE_METHOD(0, 13, GetChapterName, "GetChapterName", "CString", _adaChapterIndex),
  WIE_METHOD(0, 14, GetChapterDescription, "GetChapterDescription", "CString", _adaChapterIndex),
  WIE_METHOD(_ulOpen, 15, ScriptResetWorldToChapter, "ResetWorldToChapter", "void", _adaChapter),
  WIE_METHOD(_ulOpen, 16, ScriptResetWorldToCurrentChapter, "ResetWorldToCurrentChapter", "void"),
  WIE_METHOD(_ulOpen, 17, ResetWorldToFirstChapter, "ResetWorldToFirstChapter", "void"),
  WIE_METHOD(_ulToClients, 18, srvResetWorldToChapter, "srvResetWorldToChapter", "void", _adaReset),
  WIE_METHOD(_ulToServer, 19, cliResetWorldToCurrentChapter, "cliResetWorldToCurrentChapter", "void", _adaBootType),
  WIE_METHOD(_ulToServer, 20, cliResetWorldToFirstChapter, "cliResetWorldToFirstChapter", "void"),
  WIE_METHOD(_ulToServer, 21, cliResetWorldToPreviousChapter, "cliResetWorldToPreviousChapter", "void"),
  WIE_METHOD(_ulToServer, 22, cliResetWorldToNextChapter, "cliResetWorldToNextChapter", "void"),
  WIE_METHOD(_ulToServer, 23, cliStoreFavoriteChapter, "cliStoreFavoriteChapter", "void"),
  WIE_METHOD(_ulToServer, 24, cliRestoreFavoriteChapter, "cliRestoreFavoriteChapter", "void"),
  WIE_METHOD(_ulToServer, 25, cliJumpToNextLevel, "cliJumpToNextLevel", "void"),
  WIE_METHOD(_ulOpen, 26, CheatResetLevelToChapter, "CheatResetLevelToChapter", "void", _adaChapterIndex),
  WIE_METHOD(_ulToServer, 27, CheatResetLevelToChapter_net, "CheatResetLevelToChapter_net", "void",
             _adaChapterIndex),
  WIE_METHOD(_ulOpen, 28, TeleportPlayersToCurentChapter, "TeleportPlayersToCurentChapter", "void"),
  WIE_METHOD(0, 29, DefaultState, "DefaultState", "void"),
  // What a level's script calls to move its game on by one chapter.
  WIE_METHOD(_ulOpen, 30, ResetWorldToNextChapter, "ResetWorldToNextChapter", "void"),
  mdSmartPointerType(31, "Ptr<CBaseSound>", "CBaseSound"),
  mdHandleType(32, "Handle<CPuppetEntity>", "CPuppetEntity"),
  mdSmartPointerType(33, "Ptr<CTexture>", "CTexture"),
  mdArrayType(34, "CDynamicMusic[6]", "CDynamicMusic", (SLONG)sizeof(CDynamicMusic), _aslMusics),
  mdEnum<DynamicMusicType>("DynamicMusicType", _adeeDynamicMusicType),
  // The level's timer, counter, score and boss, which the HUD shows.
  WIE_METHOD(_ulOpen, 35, ActivateTimer, "ActivateTimer", "void", _adaDuration),
  WIE_METHOD(_ulOpen, 36, StopTimer, "StopTimer", "void"),
  WIE_METHOD(_ulOpen, 37, GetTimePassedFromTimer, "GetTimePassedFromTimer", "FLOAT"),
  WIE_METHOD(_ulOpen, 38, StartCountDown, "StartCountDown", "void", _adaCounterMax),
  WIE_METHOD(_ulOpen, 39, DecreaseCounter, "DecreaseCounter", "void"),
  WIE_METHOD(_ulOpen, 40, IncreaseCounter, "IncreaseCounter", "void"),
  WIE_METHOD(_ulOpen, 41, StopCountDown, "StopCountDown", "void"),
  WIE_METHOD(_ulOpen, 42, AddScore, "AddScore", "void", _adaScore),
  WIE_METHOD(_ulOpen, 43, RegisterBoss, "RegisterBoss", "void", _adaBoss),
  // The level's music.
  WIE_METHOD(_ulOpen, 44, SetMusic, "SetMusic", "void", _adaMusic),
  WIE_METHOD(_ulOpen, 45, ForceMusic, "ForceMusic", "void", _adaMusic),
  WIE_METHOD(_ulOpen, 46, SetMusicVolume, "SetMusicVolume", "void", _adaMusicVolume),
  WIE_METHOD(_ulOpen, 47, PuppetWithFoeExists, "PuppetWithFoeExists", "BOOL"),
  // Slow motion, pause and the end of the game.
  WIE_METHOD(_ulOpen, 48, SetRealTimeFactor, "SetRealTimeFactor", "void", _adaRealTimeFactor),
  WIE_METHOD(_ulOpen, 49, PauseSimulation, "PauseSimulation", "void"),
  WIE_METHOD(_ulOpen, 50, TheEndSequence, "TheEndSequence", "void", _adaEndMovie),
  WIE_METHOD(_ulToClients, 51, srvTheEndSequence, "srvTheEndSequence", "void", _adaEndMovie),
  WIE_METHOD(_ulToClients, 52, OnBrovikBombExploded, "OnBrovikBombExploded", "void"),
  // Whether a character can walk straight over the navigation mesh.
  WIE_METHOD(_ulOpen, 53, CanMoveDirectly, "CanMoveDirectly", "BOOL", _adaMoveDirectly),
  WIE_METHOD(_ulOpen, 54, NavigationRayCast, "NavigationRayCast", "FLOAT", _adaNavigationRayCast),
  WIE_METHOD(_ulOpen, 55, IsNavigationReady, "IsNavigationReady", "BOOL"),
  WIE_METHOD(_ulOpen, 56, CanMoveFromAToB, "CanMoveFromAToB", "BOOL", _adaMoveFromAToB),
  WIE_METHOD(_ulOpen, 57, GetDistanceToMeshEdge, "GetDistanceToMeshEdge", "FLOAT", _adaDistanceToMeshEdge),
  WIE_METHOD(_ulOpen, 58, HasNavigationMesh, "HasNavigationMesh", "BOOL"),
  // Debug drawing: entities ask for the passes, the renderables run them.
  WIE_METHOD(0, 80, RegisterMeFor2DRendering, "RegisterMeFor2DRendering", "void", _adaMe),
  WIE_METHOD(0, 81, RegisterMeForOpaque3DRendering, "RegisterMeForOpaque3DRendering", "void", _adaMe),
  WIE_METHOD(0, 82, RegisterMeForTranslucent3DRendering, "RegisterMeForTranslucent3DRendering", "void", _adaMe),
  WIE_METHOD(0, 83, UnregisterMeFrom2DRendering, "UnregisterMeFrom2DRendering", "void", _adaMe),
  WIE_METHOD(0, 84, UnregisterMeFromOpaque3DRendering, "UnregisterMeFromOpaque3DRendering", "void", _adaMe),
  WIE_METHOD(0, 85, UnregisterMeFromTranslucent3DRendering, "UnregisterMeFromTranslucent3DRendering", "void",
             _adaMe),
  WIE_METHOD(0, 86, RenderOpaque3DStuff, "RenderOpaque3DStuff", "void"),
  WIE_METHOD(0, 87, RenderTranslucent3DStuff, "RenderTranslucent3DStuff", "void"),
  WIE_METHOD(0, 88, RenderOverlay, "RenderOverlay", "void"),
  WIE_METHOD(0, 89, RenderCharacterFOVs, "RenderCharacterFOVs", "void"),
  // What the level's scripts ask about players and the game.
  mdHandleType(60, "Handle<CPlayerPuppetEntity>", "CPlayerPuppetEntity"),
  WIE_METHOD(_ulOpen, 61, GetPlayer, "GetPlayer", mdByIndex(60)),
  WIE_METHOD(_ulOpen, 62, GetClosestPlayer, "GetClosestPlayer", mdByIndex(60), _adaEntityRange),
  WIE_METHOD(_ulOpen, 63, GetLastSpawned, "GetLastSpawned", mdByIndex(4)),
  WIE_METHOD(_ulOpen, 64, GetAutoTestBot, "GetAutoTestBot", mdByIndex(4)),
  WIE_METHOD(_ulOpen, 65, IsSinglePlayer, "IsSinglePlayer", "BOOL"),
  WIE_METHOD(0, 66, TerminateClient, "TerminateClient", "void", _adaClient),
  // The living puppets and the war measure travel with saved games.
  mdDynamicContainerType(67, "CDynamicContainer<CPuppetEntity>", "CPuppetEntity"),
  mdArrayType(68, "INDEX[60]", "INDEX", (SLONG)sizeof(INDEX), _aslWarMeasureSamples),
  mdStruct<CWorldInfoProperties>("CWorldInfoProperties").Base("CBaseProperties").Display("World info")
    .Members(_admWorldInfoProperties),
  mdStruct<CWorldInfoEntity>("CWorldInfoEntity").Base("SBaseEntity").Display("World info")
    .Members(_admWorldInfoEntity).Methods(_adtlWorldInfoMethods).Hints(_adhWorldInfoEntity),
};

}  // namespace
// The tables above sit in an unnamed namespace and can't be seen from other sources, so this line
// is what hands them to reflection. The block has a name of its own, ending in WorldInfoEntity,
// which differs from the name of the source.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Rules/WorldInfo/WorldInfoEntity", _adrWorldInfo);
