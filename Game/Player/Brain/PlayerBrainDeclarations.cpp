// The reflection of the player brain: its members with their network and
// saving marks, and its script functions with the way each travels.

#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/World/Entities/BaseEntity.h"

namespace {

// The server's value reaches every client.
constexpr SDeclHint _adhSync[] = {{"sync", ""}};
// The mark of the calls a player's machine makes every frame or once at
// its start.
constexpr ULONG _ulPlayerCall = 0x40000UL;
// For what a player asks of the server, such as a weapon switch, a reload or a respawn. It lacks
// the server-side mark, because a client starts these calls.
constexpr ULONG _ulRequest = DTF_REMOTECALL | DTF_RELIABLE;
// For calls that start where the game has authority and run on the clients too, such as
// ExecuteRespawn and DisplayChatMessage.
constexpr ULONG _ulFromAuthority = DTF_REMOTECALL | DTF_RELIABLE | DTF_SERVERSIDE;

// Fixes the class, so a row names only the member and its type. The type is either a type name or
// the index of a record in _adrPlayerBrain.
#define PBM(Member, dtlType) MD_MEMBER(CPlayerBrainEntity, Member, dtlType)

// Each row has to agree with the field's type in the class. Handle members point at records 0 to
// 3: en_henNetPuppet uses 3, which is Handle<CPuppetEntity>. Only rows with the sync hint carry
// the server's value to clients; the others, such as en_ubFireButtonStates, are each machine's
// own. The fade-in start is kept out of saves. Fields missing here, such as en_arvpRecentlyViewed,
// are unknown to the reflection.
constexpr SDeclMember _admPlayerBrainEntity[] = {
  PBM(en_vOperatorLookDirEul, "Vector3f"),
  PBM(en_vOperatorRelMove, "Vector3f"),
  PBM(en_ubResetLookDir, "UBYTE").Hints(_adhSync),
  PBM(en_ubLastAppliedResetLookDir, "UBYTE"),
  PBM(en_ubLastAppliedResetPosition, "UBYTE"),
  PBM(en_tmFirstReceivedClientActionAfterBoot, "Time"),
  PBM(en_ubFireButtonStates, "UBYTE"),
  PBM(en_ubMustReleaseButtons, "UBYTE"),
  PBM(en_tmOrvantaInvoked, "Time"),
  PBM(en_henAutoAimed, mdByIndex(0)).Hints(_adhSync),
  PBM(en_henLastAutoAimed, mdByIndex(0)),
  PBM(en_vHitPointFromView, "Vector3f"),
  PBM(en_fHitDistanceFromView, "FLOAT").Hints(_adhSync),
  PBM(en_hhlHitHullFromView, mdByIndex(1)),
  PBM(en_tmFoundNewAutoAimedEntity, "Time"),
  PBM(en_tmLastPressedWayPoint, "Time"),
  PBM(en_tmStartFadein, "Time").Flags(MDF_NOTSAVED),
  PBM(en_iPlayer, "INDEX").Hints(_adhSync),
  PBM(en_strPlayerName, "CString").Hints(_adhSync),
  PBM(en_vNetOperatorLookDirEul, "Vector3f").Hints(_adhSync),
  PBM(en_vNetOperatorRelMove, "Vector3f").Hints(_adhSync),
  PBM(en_vPredictedVelocityCorrection, "Vector3f").Hints(_adhSync),
  PBM(en_ubResetPosition, "UBYTE").Hints(_adhSync),
  PBM(en_vServerLastPosition, "Vector3f").Hints(_adhSync),
  PBM(en_henServerLastFloor, mdByIndex(2)).Hints(_adhSync),
  PBM(en_henServerLastMover, mdByIndex(3)).Hints(_adhSync),
  PBM(en_bInvulnerablePeriodOnBootActive, "BOOL").Hints(_adhSync),
  PBM(en_ubNetFireButtonStates, "UBYTE").Hints(_adhSync),
  PBM(en_henEntityHitWithViewRay, mdByIndex(0)).Hints(_adhSync),
  PBM(en_bEntityHitWithViewRay, "BOOL").Hints(_adhSync),
  PBM(en_henUsableEntity, mdByIndex(0)).Hints(_adhSync),
  PBM(en_henAnalyzedEntity, mdByIndex(0)).Hints(_adhSync),
  PBM(en_tmAnalyzeStarted, "Time").Hints(_adhSync),
  PBM(en_bUsedSuccess, "BOOL"),
  PBM(en_bRenderView, "BOOL"),
  PBM(en_bRespawnInPlace, "BOOL").Hints(_adhSync),
  PBM(en_qvRespawnPlacement, "QuatVect").Hints(_adhSync),
  PBM(en_henNetPuppet, mdByIndex(3)).Hints(_adhSync),
};

// Shared by OnPrevWeapon and OnNextWeapon, so changing it changes both calls.
constexpr SDeclArgument _adaShowChange[] = {{"BOOL", "bShowChangeInWeaponsList"}};
constexpr SDeclArgument _adaScore[] = {{"SLONG", "slScore"}};
// Index 4 is the plain CEntity pointer, not the handle type of index 0.
constexpr SDeclArgument _adaBaseline[] = {{"INDEX", "iClient"}, {mdByIndex(4), "penBaseline"}};
// The entries follow the parameter order of ClientAction, with the floor as record 2 and the mover
// as record 3. Changing the method's parameters means changing this list in step.
constexpr SDeclArgument _adaClientAction[] = {
  {"UBYTE", "ubFireButtonStates"}, {"Vector3f", "vLookDirEul"},      {"Vector3f", "vRelMove"},
  {"Vector3f", "vClientPos"},      {mdByIndex(2), "henClientFloor"}, {mdByIndex(3), "henClientMover"},
  {"UBYTE", "ubClientResetPosition"}, {"UBYTE", "ubClientResetLookDir"},
};
// Used for both directions of chat: the line a client sends and the line shown on the machines.
constexpr SDeclArgument _adaChat[] = {{"CString", "cc_strChatLine"}};

// A method of the brain with the flags of its type.
#define PB_METHOD(ulFlags, iIndex, Method, strReturn, ...) \
  MD_METHOD_FLAGGED(ulFlags, iIndex, CPlayerBrainEntity, Method, strReturn __VA_OPT__(,) __VA_ARGS__)

// The indices are the numbers given to the method records below, 10 for OnPrevWeapon up to 21 for
// DisplayChatMessage. A new method needs its record and a link here. Record 22 is absent because
// jorrGetLocalPlayer is a free function, not a method of the brain.
constexpr SDeclTypeLink _adtlPlayerBrainMethods[] = {
  mdByIndex(10), mdByIndex(11), mdByIndex(12), mdByIndex(13), mdByIndex(14), mdByIndex(15),
  mdByIndex(16), mdByIndex(17), mdByIndex(18), mdByIndex(19), mdByIndex(20), mdByIndex(21),
};

// The overloads that scripts call.
constexpr void (CPlayerBrainEntity::*_pfAdjustBaseline)(INDEX, CEntity *) = &CPlayerBrainEntity::AdjustBaseline;

// The leading numbers are how records refer to one another: 0 to 5 are handle and pointer types,
// 10 to 21 the brain's methods and 22 a free function. Renumbering a record means changing each
// mdByIndex that names it, in the member, argument and method tables alike. AdjustBaseline is
// written out by hand because it is overloaded and needs the typed pointer above to pick one
// version.
constexpr SDeclRecord _adrPlayerBrain[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdHandleType(1, "Handle<CHull>", "CHull"),
  mdHandleType(2, "Handle<CBaseEntity>", "CBaseEntity"),
  mdHandleType(3, "Handle<CPuppetEntity>", "CPuppetEntity"),
  mdPointerType(4, "CEntity*", "CEntity"),
  mdPointerType(5, "CPlayerPuppetEntity*", "CPlayerPuppetEntity"),
  PB_METHOD(_ulRequest, 10, OnPrevWeapon, "INDEX", _adaShowChange),
  PB_METHOD(_ulRequest, 11, OnNextWeapon, "INDEX", _adaShowChange),
  PB_METHOD(_ulRequest, 12, OnReload, "void"),
  PB_METHOD(_ulRequest, 13, OnUse, "void"),
  PB_METHOD(DTF_SERVERSIDE, 14, ReceiveScore, "void", _adaScore),
  PB_METHOD(_ulRequest, 15, DoRespawn, "void"),
  PB_METHOD(_ulFromAuthority, 16, ExecuteRespawn, "void"),
  mdFunctionType<_pfAdjustBaseline, _adaBaseline>(17, "CPlayerBrainEntity", "AdjustBaseline", "void")
    .Flags(DTF_SERVERSIDE),
  mdFunctionGlobal<_pfAdjustBaseline>("CPlayerBrainEntity::AdjustBaseline", 17),
  PB_METHOD(_ulPlayerCall | DTF_REMOTECALL, 18, PerformInitialAppear, "void"),
  PB_METHOD(_ulPlayerCall | DTF_REMOTECALL, 19, ClientAction, "void", _adaClientAction),
  PB_METHOD(_ulRequest, 20, ProcessChatMessage, "void", _adaChat),
  PB_METHOD(_ulFromAuthority, 21, DisplayChatMessage, "void", _adaChat),
  MD_FUNCTION(22, jorrGetLocalPlayer, mdByIndex(5)),
  mdStruct<CPlayerBrainProperties>("CPlayerBrainProperties").Base("CBrainProperties").Display("Player brain")
    .FormerName("SPlayerBrainProperties"),
  mdStruct<CPlayerBrainEntity>("CPlayerBrainEntity").Base("CBrainEntity").Display("Player brain")
    .FormerName("SPlayerBrainEntity").Members(_admPlayerBrainEntity).Methods(_adtlPlayerBrainMethods),
};

}  // namespace
// Hands the record table, and through it the member, argument and method tables, to the reflection
// as one block.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Player/Brain/PlayerBrainEntity", _adrPlayerBrain);
