// The reflection of the vote screens and their handlers, which their
// widgets' events reach by name.

#include "Game/Menus/Screens/Multiplayer/Votes/InitiateVote.h"
#include "Game/Menus/Screens/Multiplayer/Votes/KickBanPlayer.h"
#include "Game/Menus/Screens/Multiplayer/Votes/SessionInfo.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataType.h"

// These overrides let code that holds only a base pointer learn the object's real class.
CDataType *CMSInitiateVote::mdGetDataType(void) const { return mdTypeOf<CMSInitiateVote>(); }
CDataType *CMSKickBanPlayer::mdGetDataType(void) const { return mdTypeOf<CMSKickBanPlayer>(); }
CDataType *CKickBanRowData::mdGetDataType(void) const { return mdTypeOf<CKickBanRowData>(); }
CDataType *CMSSessionInfo::mdGetDataType(void) const { return mdTypeOf<CMSSessionInfo>(); }

namespace {

// The handler's one argument has the type of record 0, the CWidget pointer, and receives the
// clicked row.
constexpr SDeclArgument _adaVoteRow[] = {{mdByIndex(0), "pwid"}};

// The links use the number written in a record, not its position: 10 and 11 are the second and
// third entries of the table below. A method's number and its link must change together.
constexpr SDeclTypeLink _adtlInitiateVote[] = {mdByIndex(10)};
constexpr SDeclTypeLink _adtlKickBanPlayer[] = {mdByIndex(11)};

constexpr SDeclMember _admKickBanPlayer[] = {
  MD_MEMBER(CMSKickBanPlayer, kbp_bKick, "BOOL"),
};
constexpr SDeclMember _admKickBanRowData[] = {
  MD_MEMBER(CKickBanRowData, kbrd_iSlot, "INDEX"),
};

// The kick and ban screen is declared through the same macro that the Kick Player link opens, so
// the two names cannot drift apart.
constexpr SDeclRecord _adrVoteScreens[] = {
  mdPointerType(0, "CWidget*", "CWidget"),
  MD_METHOD(10, CMSInitiateVote, RestartMap_OnClick, "void"),
  MD_METHOD(11, CMSKickBanPlayer, PlayerName_OnClick, "void", _adaVoteRow),
  mdStruct<CMSInitiateVote>("CMSInitiateVote").Base("CMenuScreen").Methods(_adtlInitiateVote),
  mdStruct<CMSKickBanPlayer>(MEN_KICK_BAN_PLAYER_CLASS)
    .Base("CMenuScreen")
    .Members(_admKickBanPlayer)
    .Methods(_adtlKickBanPlayer),
  mdStruct<CKickBanRowData>("CKickBanRowData").Base("CWidgetCustomData").Members(_admKickBanRowData),
  mdStruct<CMSSessionInfo>("CMSSessionInfo").Base("CMenuScreen"),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Multiplayer/Votes/VoteScreens", _adrVoteScreens);
