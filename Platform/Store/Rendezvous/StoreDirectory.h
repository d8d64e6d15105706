#pragma once
// The directory that the rendezvous instance keeps: the registered users
// with their peer ports and persona names, and the lobbies with their
// owners, members and data. It reads request datagrams from any bytes and
// answers through the send function; what it keeps is capped, so no sender
// can make it grow without bound.

#include "Engine/Base/Types.h"
#include "Platform/Store/Rendezvous/StoreWire.h"
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#define STO_DIR_MAX_USERS 1024
#define STO_DIR_MAX_LOBBIES 1024
#define STO_DIR_LOBBIES_PER_OWNER 8
#define STO_LOBBY_MAX_MEMBERS 64
#define STO_LOBBY_MAX_PAIRS 64
// The bytes of a lobby's pairs as they travel (so that a lobby's whole data
// fits one datagram with its members).
#define STO_LOBBY_MAX_DATA_BYTES 48000
#define STO_LIST_MAX_RESULTS 50
#define STO_LIST_MAX_FILTERS 32
// A user not heard of for this long is dropped with its lobbies.
#define STO_DIR_USER_TIMEOUT 30.0
// A user heard of this recently at one port is not taken over from another.
#define STO_DIR_IN_USE_FOR 3.0
#define STO_DIR_ANSWERS_KEPT 64
#define STO_DIR_ANSWER_KEPT_BYTES 256

struct SStoreMember {
  UQUAD sm_uqUser = 0;
  UWORD sm_uwPort = 0;
  std::string sm_strPersona;
};

typedef std::vector<std::pair<std::string, std::string>> CStorePairs;

// The size a pair takes on the wire.
inline size_t stoPairBytes(const std::string &strKey, const std::string &strValue) {
  return 4 + strKey.size() + strValue.size();
}

void stoWriteMember(CStoreWriter &sw, const SStoreMember &sm);
BOOL stoReadMember(CStoreReader &sr, SStoreMember &sm);

// A lobby as the directory gives it (the answer to a join or a data request).
struct SStoreLobbySnapshot {
  UQUAD sls_uqLobby = 0;
  SStoreMember sls_smOwner;
  INDEX sls_iType = 0;
  INDEX sls_ctMaxMembers = 0;
  std::vector<SStoreMember> sls_asmMembers;
  CStorePairs sls_aData;
};
void stoWriteSnapshot(CStoreWriter &sw, const SStoreLobbySnapshot &sls);
BOOL stoReadSnapshot(CStoreReader &sr, SStoreLobbySnapshot &sls);

class CStoreDirectory {
public:
  // Sends a datagram to a peer port of 127.0.0.1.
  typedef std::function<void(UWORD uwPort, const std::string &strDatagram)> FSend;
  explicit CStoreDirectory(FSend fSend) : sd_fSend(std::move(fSend)) {}

  // One datagram that reached the rendezvous port from a peer port.
  void OnDatagram(const UBYTE *pub, size_t ct, UWORD uwFromPort, DOUBLE tmNow);
  // Drops users silent for too long.
  void Step(DOUBLE tmNow);

  INDEX CountUsers(void) const { return (INDEX)sd_mapUsers.size(); }
  INDEX CountLobbies(void) const { return (INDEX)sd_mapLobbies.size(); }

private:
  struct SUser {
    UWORD u_uwPort = 0;
    std::string u_strPersona;
    DOUBLE u_tmSeen = 0;
    // The last answers by request sequence: a request sent again (its
    // answer was slow or lost) gets the same answer and is not done twice.
    std::deque<std::pair<ULONG, std::string>> u_dqAnswers;
  };
  struct SLobby {
    UQUAD l_uqOwner = 0;
    INDEX l_iType = 0;
    INDEX l_ctMaxMembers = 0;
    UQUAD l_uqOrder = 0;
    std::vector<UQUAD> l_auqMembers;
    CStorePairs l_aData;
  };
  FSend sd_fSend;
  std::map<UQUAD, SUser> sd_mapUsers;
  std::map<UQUAD, SLobby> sd_mapLobbies;
  UQUAD sd_uqNextOrder = 1;
  // The user whose request is being answered, or null.
  SUser *sd_puAnswering = nullptr;

  void Handle(UBYTE ubKind, ULONG ulSequence, CStoreReader &sr, UQUAD uqUser, UWORD uwFromPort);
  void Answer(UWORD uwPort, ULONG ulSequence, UBYTE ubStatus, const std::string &strRest = std::string());
  void Notify(UQUAD uqUser, UBYTE ubKind, const std::string &strPayload);
  SStoreMember MemberOf(UQUAD uqUser) const;
  SStoreLobbySnapshot SnapshotOf(UQUAD uqLobby, const SLobby &l) const;
  void RemoveUser(UQUAD uqUser);
  void LeaveLobby(UQUAD uqUser, UQUAD uqLobby);
  INDEX CountOwned(UQUAD uqUser) const;
  BOOL AddLobby(UQUAD uqLobby, UQUAD uqOwner, INDEX iType, INDEX ctMax);
  UQUAD NewLobbyID(void) const;
};
