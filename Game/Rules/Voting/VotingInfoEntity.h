#pragma once
// CVotingInfoEntity: the vote in progress of a network game. The server
// makes it with the game information and alone counts, decides and carries
// out votes; clients see its members by replication and send their
// requests (start a vote, vote yes or no) to the server. Votes are timed by
// real time, so a paused game still ends them.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"

enum EVotingType : SLONG {
  VT_NONE = 0,
  VT_NEXT_MAP = 1,
  VT_CHANGE_MAP = 2,
  VT_MAP_RESTART = 3,
  VT_KICK_PLAYER = 4,
  VT_TIMEBAN_PLAYER = 5,
};

// Console variables of votes (saved).
extern FLOAT prj_fVoteDuration;          // seconds during which votes are accepted
extern FLOAT prj_fVotePercentageToPass;  // share of the players that decides (strictly more)
extern FLOAT prj_fVoteEndDelay;          // seconds between an early decision and its execution
extern INDEX prj_ctTimeBanMinutes;       // minutes of a time ban decided by vote

// The word of a vote type in the disabled list ("nextmap", "changemap",
// "restart", "kick", "timeban"); null for other types.
const char *vteGetVoteTypeWord(INDEX iType);
// Whether the ";"-separated list disables the type: "all" disables every
// type, else the type's word must be listed. Unknown types count as
// disabled.
BOOL vteIsDisabledIn(const CString &strList, INDEX iType);

class CVotingInfoProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CVotingInfoEntity : public SBaseEntity {
public:
  // The slots that can vote: 0..15 clients, 16 the server's player.
  static constexpr INDEX VOTE_SLOTS = 17;

  EVotingType en_vtVoteTypeInProgress = VT_NONE;
  FLOAT en_fTimeLeft = -1.0f;  // replicated, left for the display
  INDEX en_ctVotesYes = 0;
  INDEX en_ctVotesNo = 0;
  BOOL en_bVotingOpened = FALSE;
  INDEX en_iPlayerIndex = -1;  // the slot a kick or time-ban vote is about
  INDEX en_ctMinutes = 0;      // minutes of a time ban
  CString en_strChangeMap;     // world file of a change-map vote
  CString en_strDisabledVoteTypes;
  CString en_strVoteStarterName;

  // -1 not voted, 0 no, 1 yes.
  INDEX en_aiVotes[VOTE_SLOTS] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  Time en_tmVotingClose{0};  // real time when votes stop being accepted
  Time en_tmVoteEnd{0};      // real time when a decided vote is carried out

  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  void OnStep(void) override;
  // Carried into the next world with the game information.
  BOOL PrepareForWorldChange(void) override;
  void PostWorldChange(void) override;
  ENetBehavior GetNetBehavior(void) const override;
  FLOAT GetRelevantDistance(void) const override;
  // On a client, once made from the server's data: the game information
  // refers to this entity.
  void OnCreatedFromServer(void);

  virtual BOOL IsVoteInProgress(void) { return en_vtVoteTypeInProgress != VT_NONE; }
  virtual BOOL IsVoteTypeEnabled(INDEX iType) { return !vteIsDisabledIn(en_strDisabledVoteTypes, iType); }
  // The yes (no) votes are more than prj_fVotePercentageToPass of the
  // occupied player slots; FALSE without a game information.
  virtual BOOL HasPassed(void);
  virtual BOOL HasFailed(void);

  // Client requests: a client sends them to the server. Starting acts on
  // the server only; a received request starts or votes in the name of the
  // client that sent it, never of the slot it names.
  virtual void StartVoteChangeMap(const CString &strMap, INDEX iStarter);
  virtual void StartVote(INDEX iType, INDEX iStarter, INDEX iTarget);
  virtual void VoteYes(INDEX iPlayer);
  virtual void VoteNo(INDEX iPlayer);

  // Closes voting once the vote is decided, or because its time ran out
  // (then the vote is dropped unexecuted).
  virtual void CloseVoting(BOOL bExpired);
  virtual INDEX ResetVote(void);
  virtual void RegisterVote(INDEX iPlayer, INDEX iVote);
  virtual void VotePass(void);
  virtual void VoteFail(void);

private:
  // The slot a received request speaks for: the sender's own on the
  // server; the given one otherwise. -1 when a received request came from
  // no client.
  INDEX RequestSlot(INDEX iSlot);
  INDEX CountOccupiedSlots(void);
};

// Whether the type is disabled: by the current voting entity's list, or by
// prj_strDisabledVoteTypes when there is none.
BOOL IsVoteTypeDisabled(INDEX iType);
