#pragma once
// Lobbies: made, joined and left through the rendezvous's directory, with
// their owner's data pairs, found by searches with string filters. Keys and
// values are at most STO_LOBBY_DATA_MAX characters; longer ones are refused.

#include "Engine/Base/Types.h"
#include <string>

#define STO_LOBBY_PRIVATE 0
#define STO_LOBBY_FRIENDS_ONLY 1
#define STO_LOBBY_PUBLIC 2
#define STO_LOBBY_INVISIBLE 3
#define STO_LOBBY_DATA_MAX 1023
// String filter comparisons (only equality is used).
#define STO_FILTER_EQUAL 0
#define STO_FILTER_NOT_EQUAL 3

class CStoreService;

class CStoreLobbies {
public:
  explicit CStoreLobbies(CStoreService &ss);
  ~CStoreLobbies();
  CStoreLobbies(const CStoreLobbies &) = delete;
  CStoreLobbies &operator=(const CStoreLobbies &) = delete;

  // Asks the directory for a new lobby owned by the user, whom it enters:
  // SEK_LOBBY_CREATED (call result and callback), then SEK_LOBBY_ENTERED.
  // 0 when the service does not run.
  UQUAD CreateLobby(INDEX iLobbyType, INDEX ctMaxMembers);
  // SEK_LOBBY_ENTERED (call result and callback) with the response.
  UQUAD JoinLobby(UQUAD uqLobby);
  // A lobby whose owner leaves is closed.
  void LeaveLobby(UQUAD uqLobby);
  // Only the owner writes; FALSE for a lobby not entered, a key or value too
  // long or an empty key.
  BOOL SetLobbyData(UQUAD uqLobby, const char *strKey, const char *strValue);
  // "" when absent or unknown. The data of a lobby not entered is what the
  // last RequestLobbyData or search brought.
  std::string GetLobbyData(UQUAD uqLobby, const char *strKey) const;
  INDEX GetLobbyDataCount(UQUAD uqLobby) const;
  // The pair at an index cut to the buffers (each with its terminating zero);
  // FALSE for an index out of range.
  BOOL GetLobbyDataByIndex(UQUAD uqLobby, INDEX iData, char *strKey, INDEX ctKeyBuffer, char *strValue,
                           INDEX ctValueBuffer) const;
  UQUAD GetLobbyOwner(UQUAD uqLobby) const;
  INDEX GetNumLobbyMembers(UQUAD uqLobby) const;
  // Sends an invitation: the invited user's instance posts
  // SEK_LOBBY_JOIN_REQUESTED (nothing asks the user: there is no overlay).
  BOOL InviteUserToLobby(UQUAD uqLobby, UQUAD uqUser);

  // Searches: filters gather until RequestLobbyList, which sends them with
  // the request and clears them. SEK_LOBBY_MATCH_LIST answers with the count;
  // the found lobbies are then read with GetLobbyByIndex. Public lobbies
  // only; every filter must match a data pair of the lobby.
  void AddRequestLobbyListStringFilter(const char *strKey, const char *strValue, INDEX iComparison);
  UQUAD RequestLobbyList(void);
  UQUAD GetLobbyByIndex(INDEX iLobby) const;
  // Fetches a lobby's data: SEK_LOBBY_DATA_UPDATE (success 0 for a lobby
  // that no longer exists). FALSE when the service does not run.
  BOOL RequestLobbyData(UQUAD uqLobby);

  // The service's side: a directory answer or a notice (rendezvous).
  void OnDirectoryMessage(const void *pvData, ULONG ulSize);
  // Resends what waits for an answer, gives up after 5 s (STO_RESULT_TIMEOUT).
  void Step(void);
  // After a (new) registration: the lobbies entered go to the directory
  // again (an owner's with their data), as one that took over knows none.
  void OnRegistered(void);
  // Forgets every lobby, search and filter (leaving the lobbies entered
  // first when asked).
  void Reset(BOOL bLeave);
  // The persona name of a member or owner of a lobby heard of, or "".
  std::string FindPersona(UQUAD uqUser) const;
  // Whether this instance is in the lobby.
  BOOL IsInLobby(UQUAD uqLobby) const;

private:
  struct SPrivate;
  SPrivate *sl_pPrivate;
};
