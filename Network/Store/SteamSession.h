#pragma once
// The lobby of this program instance. A hosted game makes one and writes
// its slot counts and session properties into the lobby's data, which the
// lobby searches of other instances read; a client enters the host's lobby
// while it connects. Peer-to-peer sessions are accepted only while this
// instance hosts its lobby.
//
//   CSteamSession ss(pgei);           // registers its three callbacks
//   ss.SetSlotCounts(4, 1, 1, 0);
//   ss.BeginLobby("", TRUE);          // a hosted game: a new lobby
//   ...                               // the service's callbacks run
//   ss.LeaveLobby();
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CGameEnvInterface;
class CStoreService;
struct SStoreEvent;

// The log lines of the lobby (creation, entry and refused data).
#define SSN_CREATED "Created lobby: %1\n"
#define SSN_ENTERED "Entered lobby: %1\n"
#define SSN_ENTERED_OTHER "Entered lobby is different than created one!\n"
#define SSN_DATA_REFUSED "Cannot set lobby data %1=%2\n"

class CSteamSession {
public:
  // The slot counts, -1 until set.
  INDEX ss_ctMaxPublic = -1;
  INDEX ss_ctFullPublic = -1;
  INDEX ss_ctMaxPrivate = -1;
  INDEX ss_ctFullPrivate = -1;
  // Set when this instance asked for the lobby to be made (it hosts it).
  UBYTE ss_ubCreated = 0;
  // The lobby; 0 when there is none.
  UQUAD ss_uqLobby = 0;
  // The lobby this instance asked to enter and waits for; 0 when none.
  UQUAD ss_uqJoining = 0;
  // The call that asks for the lobby made here, while it is not answered.
  UQUAD ss_uqCreateCall = 0;
  // The last lobby made for an earlier request and left at once: its entry
  // is no news.
  UQUAD ss_uqDropped = 0;
  // The registrations of the three callbacks (lobby made, lobby entered,
  // peer-to-peer session request); -1 when not registered.
  INDEX ss_iLobbyCreated = -1;
  INDEX ss_iLobbyEnter = -1;
  INDEX ss_iP2PSessionRequest = -1;

  // The environment gives the session properties; the service is the
  // running one (stoGetService) when none is given. Without a running
  // service nothing is registered and no lobby is ever made.
  explicit CSteamSession(CGameEnvInterface *pgei, CStoreService *pss = nullptr);
  // Leaves the lobby and unregisters the callbacks.
  ~CSteamSession();
  CSteamSession(const CSteamSession &) = delete;
  CSteamSession &operator=(const CSteamSession &) = delete;

  // Leaves any lobby; then, unless the game is a local one, enters the
  // lobby the address text names when it is a valid lobby identifier, else
  // a host asks for a new lobby of maximum public + private members (public
  // when there are more public slots than full private ones, else friends
  // only). A client that connects by another address has no lobby: one of
  // its own would advertise it as a host.
  void BeginLobby(const char *strAddress, BOOL bHosting);
  // Leaves a valid lobby; the created flag and the identifier are cleared.
  // 0.
  INDEX LeaveLobby(void);
  // Stores the counts; a hosted lobby gets the four slot keys.
  void SetSlotCounts(INDEX ctMaxPublic, INDEX ctFullPublic, INDEX ctMaxPrivate, INDEX ctFullPrivate);
  // One pair into the hosted lobby's data (nothing while there is none);
  // key and value are cut at the lobby's 1023 characters. A refusal is
  // logged as an error.
  void SetLobbyData(const char *strKey, const char *strValue);
  // "Server", "HostID", the four slot keys and every session property.
  void WriteLobbyData(void);

  BOOL IsCreatedHere(void) const { return ss_ubCreated != 0; }
  BOOL HasValidLobby(void) const;
  UQUAD GetLobby(void) const { return ss_uqLobby; }
  // The service the session works through (null when none runs).
  CStoreService *GetService(void) const { return ss_pssService; }

  // The three callbacks (the service calls them inside RunCallbacks).
  void OnLobbyCreated(const SStoreEvent &se);
  void OnLobbyEnter(const SStoreEvent &se);
  void OnP2PSessionRequest(const SStoreEvent &se);

private:
  CGameEnvInterface *ss_pgeiEnvironment = nullptr;
  CStoreService *ss_pssService = nullptr;
  void WriteSlotCounts(void);
};
