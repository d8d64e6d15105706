/*
 * Keeps the directory's users and lobbies and turns each request datagram into state changes,
 * notices to other users and mostly one answer. OnDatagram opens the frame, handles registration
 * itself, checks that other senders are registered at their port, replays an answer already given,
 * and passes the rest to Handle. Users and lobbies refer to each other by ID only, so ports and
 * names are looked up when a message is built. A lobby lives as long as its owner is in it:
 * leaving, unregistering and timing out all end in LeaveLobby. The free functions at the top write
 * and read members and snapshots in matching field order.
 */
#include "Platform/Store/Rendezvous/StoreDirectory.h"
#include "Platform/Store/StoreIDs.h"
#include "Platform/Store/StoreLobbies.h"
#include <algorithm>
#include <sys/random.h>

// The field order here must match stoReadMember; a change to one needs the same change to the
// other.
void stoWriteMember(CStoreWriter &sw, const SStoreMember &sm) {
  sw.UQuad(sm.sm_uqUser);
  sw.UWord(sm.sm_uwPort);
  sw.Text(sm.sm_strPersona);
}

// Starts from an empty member, so nothing of an earlier value survives. On FALSE the fields read
// so far may be set, and the caller must not use them.
BOOL stoReadMember(CStoreReader &sr, SStoreMember &sm) {
  sm = SStoreMember();
  if (!sr.User(sm.sm_uqUser) || !sr.UWord(sm.sm_uwPort) || !sr.Text(sm.sm_strPersona, STO_PERSONA_MAX)) return FALSE;
  // The name comes from another process, so it is cleaned here as well as at registration.
  sm.sm_strPersona = stoCleanPersona(sm.sm_strPersona);
  return TRUE;
}

// Each list is preceded by its count as a 16-bit word, which the reader checks against its caps
// before it reads any entry.
void stoWriteSnapshot(CStoreWriter &sw, const SStoreLobbySnapshot &sls) {
  sw.UQuad(sls.sls_uqLobby);
  stoWriteMember(sw, sls.sls_smOwner);
  sw.UByte((UBYTE)sls.sls_iType);
  sw.UWord((UWORD)sls.sls_ctMaxMembers);
  sw.UWord((UWORD)sls.sls_asmMembers.size());
  for (const SStoreMember &sm : sls.sls_asmMembers) stoWriteMember(sw, sm);
  sw.UWord((UWORD)sls.sls_aData.size());
  for (const auto &[strKey, strValue] : sls.sls_aData) {
    sw.Text(strKey);
    sw.Text(strValue);
  }
}

// Reads what stoWriteSnapshot wrote, with the counts and sizes capped before the lists can grow.
// On FALSE the snapshot may be partly filled, so only a TRUE result may be used.
BOOL stoReadSnapshot(CStoreReader &sr, SStoreLobbySnapshot &sls) {
  sls = SStoreLobbySnapshot();
  UBYTE ubType;
  UWORD uwMax, ctMembers, ctPairs;
  if (!sr.Lobby(sls.sls_uqLobby) || !stoReadMember(sr, sls.sls_smOwner) || !sr.UByte(ubType) || !sr.UWord(uwMax) ||
      !sr.UWord(ctMembers)) {
    return FALSE;
  }
  // With 64 as the cap, a count of 65 fails here, before the first member is read.
  if (ubType > STO_LOBBY_INVISIBLE || ctMembers > STO_LOBBY_MAX_MEMBERS) return FALSE;
  sls.sls_iType = ubType;
  sls.sls_ctMaxMembers = uwMax;
  for (INDEX i = 0; i < ctMembers; i++) {
    SStoreMember sm;
    if (!stoReadMember(sr, sm)) return FALSE;
    sls.sls_asmMembers.push_back(sm);
  }
  if (!sr.UWord(ctPairs) || ctPairs > STO_LOBBY_MAX_PAIRS) return FALSE;
  size_t ctBytes = 0;
  for (INDEX i = 0; i < ctPairs; i++) {
    std::string strKey, strValue;
    if (!sr.Text(strKey, STO_LOBBY_DATA_MAX) || !sr.Text(strValue, STO_LOBBY_DATA_MAX) || strKey.empty()) return FALSE;
    // Counts pairs the same way as SWK_SET_DATA does, so a lobby that the directory accepted also
    // passes here. A key of 3 bytes with a value of 5 counts 4 + 3 + 5 = 12.
    ctBytes += stoPairBytes(strKey, strValue);
    if (ctBytes > STO_LOBBY_MAX_DATA_BYTES) return FALSE;
    sls.sls_aData.emplace_back(std::move(strKey), std::move(strValue));
  }
  return TRUE;
}

// Frames the status byte and the rest under the request's own sequence, by which the sender finds
// its request. While a registered user's request is being handled, a short answer is also stored
// for a repeat of it; registration answers are not, as sd_puAnswering is null then.
void CStoreDirectory::Answer(UWORD uwPort, ULONG ulSequence, UBYTE ubStatus, const std::string &strRest) {
  CStoreWriter sw;
  sw.UByte(ubStatus);
  sw.sw_str += strRest;
  const std::string strAnswer = stoWireFrame(SWK_ANSWER, ulSequence, sw.sw_str);
  // Only short answers are kept: the long ones (lists, lobby data) answer
  // requests that can be done again without harm.
  if (sd_puAnswering != nullptr && strAnswer.size() <= STO_DIR_ANSWER_KEPT_BYTES) {
    std::deque<std::pair<ULONG, std::string>> &dq = sd_puAnswering->u_dqAnswers;
    dq.emplace_back(ulSequence, strAnswer);
    // The 65th answer pushes out the oldest, so a repeat older than the last 64 kept answers is
    // carried out again.
    if (dq.size() > STO_DIR_ANSWERS_KEPT) dq.pop_front();
  }
  sd_fSend(uwPort, strAnswer);
}

// Notices carry sequence 0 and are neither kept nor sent again. A user who is no longer registered
// is passed over.
void CStoreDirectory::Notify(UQUAD uqUser, UBYTE ubKind, const std::string &strPayload) {
  auto it = sd_mapUsers.find(uqUser);
  if (it != sd_mapUsers.end()) sd_fSend(it->second.u_uwPort, stoWireFrame(ubKind, 0, strPayload));
}

// For a user who is not registered the port stays 0 and the name empty; only the ID is filled.
SStoreMember CStoreDirectory::MemberOf(UQUAD uqUser) const {
  SStoreMember sm;
  sm.sm_uqUser = uqUser;
  auto it = sd_mapUsers.find(uqUser);
  if (it != sd_mapUsers.end()) {
    sm.sm_uwPort = it->second.u_uwPort;
    sm.sm_strPersona = it->second.u_strPersona;
  }
  return sm;
}

// Takes ports and names from the user table at the moment of the call, so a member that registered
// again at a new port shows up with that port in the next snapshot.
SStoreLobbySnapshot CStoreDirectory::SnapshotOf(UQUAD uqLobby, const SLobby &l) const {
  SStoreLobbySnapshot sls;
  sls.sls_uqLobby = uqLobby;
  sls.sls_smOwner = MemberOf(l.l_uqOwner);
  sls.sls_iType = l.l_iType;
  sls.sls_ctMaxMembers = l.l_ctMaxMembers;
  for (const UQUAD uq : l.l_auqMembers) sls.sls_asmMembers.push_back(MemberOf(uq));
  sls.sls_aData = l.l_aData;
  return sls;
}

INDEX CStoreDirectory::CountOwned(UQUAD uqUser) const {
  INDEX ct = 0;
  for (const auto &[uqLobby, l] : sd_mapLobbies) ct += l.l_uqOwner == uqUser;
  return ct;
}

// Draws random account numbers until one gives a usable lobby ID. It reserves nothing: the ID is
// taken only when AddLobby enters it.
UQUAD CStoreDirectory::NewLobbyID(void) const {
  for (;;) {
    ULONG ulAccount = 0;
    if (getrandom(&ulAccount, sizeof(ulAccount), 0) != (ssize_t)sizeof(ulAccount)) {
      ulAccount = (ULONG)(sd_uqNextOrder * 2654435761ULL);
    }
    const UQUAD uqLobby = stoMakeLobbyID(ulAccount);
    // Zero is not a valid account here, and an ID in use would make AddLobby overwrite a living
    // lobby.
    if (ulAccount != 0 && sd_mapLobbies.find(uqLobby) == sd_mapLobbies.end()) return uqLobby;
  }
}

// Expects an ID that is not in the map. The owner becomes the first member, which is why closing a
// lobby can rely on finding its owner among the members. The growing order number lets lists show
// older lobbies first.
BOOL CStoreDirectory::AddLobby(UQUAD uqLobby, UQUAD uqOwner, INDEX iType, INDEX ctMax) {
  SLobby &l = sd_mapLobbies[uqLobby];
  l.l_uqOwner = uqOwner;
  l.l_iType = iType;
  l.l_ctMaxMembers = ctMax;
  l.l_uqOrder = sd_uqNextOrder++;
  l.l_auqMembers.assign(1, uqOwner);
  return TRUE;
}

// Does nothing when the lobby is unknown or the user is not in it, so a repeated leave is
// harmless. The user who leaves is taken out first and gets no notice.
void CStoreDirectory::LeaveLobby(UQUAD uqUser, UQUAD uqLobby) {
  auto it = sd_mapLobbies.find(uqLobby);
  if (it == sd_mapLobbies.end()) return;
  SLobby &l = it->second;
  auto itMember = std::find(l.l_auqMembers.begin(), l.l_auqMembers.end(), uqUser);
  if (itMember == l.l_auqMembers.end()) return;
  l.l_auqMembers.erase(itMember);
  CStoreWriter sw;
  sw.UQuad(uqLobby);
  if (l.l_uqOwner == uqUser) {
    // The owner's leaving closes the lobby for everyone in it.
    const std::vector<UQUAD> auqRest = l.l_auqMembers;
    // The erase destroys the lobby that l refers to; from here on only the copied member list may
    // be used.
    sd_mapLobbies.erase(it);
    for (const UQUAD uq : auqRest) Notify(uq, SWK_NOTICE_CLOSED, sw.sw_str);
    return;
  }
  sw.UQuad(uqUser);
  for (const UQUAD uq : l.l_auqMembers) Notify(uq, SWK_NOTICE_LEFT, sw.sw_str);
}

// Takes the user out of every lobby, which closes those it owns, and then drops its record. The
// lobbies are collected first because LeaveLobby may erase from the map that the loop walks.
void CStoreDirectory::RemoveUser(UQUAD uqUser) {
  std::vector<UQUAD> auqLobbies;
  for (const auto &[uqLobby, l] : sd_mapLobbies) {
    if (std::find(l.l_auqMembers.begin(), l.l_auqMembers.end(), uqUser) != l.l_auqMembers.end()) {
      auqLobbies.push_back(uqLobby);
    }
  }
  for (const UQUAD uqLobby : auqLobbies) LeaveLobby(uqUser, uqLobby);
  sd_mapUsers.erase(uqUser);
}

// Finds the silent users first and removes them afterwards, since removal changes the map. With
// the limit of 30 seconds, a user last heard of at 100 stays at 130 and goes at the first step
// after that.
void CStoreDirectory::Step(DOUBLE tmNow) {
  std::vector<UQUAD> auqSilent;
  for (const auto &[uqUser, u] : sd_mapUsers) {
    if (tmNow - u.u_tmSeen > STO_DIR_USER_TIMEOUT) auqSilent.push_back(uqUser);
  }
  for (const UQUAD uq : auqSilent) RemoveUser(uq);
}

namespace {

// All filters must hold, so an empty filter list matches every lobby. A missing key fails an
// "equal" filter but passes a "not equal" one: a lobby without "map" is found by "map is not x"
// and not by "map is x".
BOOL DirectoryFiltersMatch(const CStorePairs &aData, const std::vector<std::pair<CStorePairs::value_type, UBYTE>> &aFilters) {
  for (const auto &[pair, ubComparison] : aFilters) {
    const std::string *pstrValue = nullptr;
    for (const auto &[strKey, strValue] : aData) {
      if (strKey == pair.first) pstrValue = &strValue;
    }
    if (ubComparison == STO_FILTER_EQUAL) {
      if (pstrValue == nullptr || *pstrValue != pair.second) return FALSE;
    } else if (ubComparison == STO_FILTER_NOT_EQUAL) {
      if (pstrValue != nullptr && *pstrValue == pair.second) return FALSE;
    } else {
      // A comparison this code does not know matches nothing, rather than being ignored and
      // widening the result.
      return FALSE;
    }
  }
  return TRUE;
}

}  // namespace

// Entry point for every datagram. Bytes that do not open as a frame, kinds outside the request
// range and payloads without a user ID are dropped without an answer.
void CStoreDirectory::OnDatagram(const UBYTE *pub, size_t ct, UWORD uwFromPort, DOUBLE tmNow) {
  UBYTE ubKind;
  ULONG ulSequence;
  const UBYTE *pubPayload;
  size_t ctPayload;
  if (uwFromPort == 0 || !stoWireOpen(pub, ct, ubKind, ulSequence, pubPayload, ctPayload)) return;
  if (ubKind < SWK_REGISTER || ubKind > SWK_INVITE) return;
  CStoreReader sr(pubPayload, ctPayload);
  UQUAD uqUser;
  if (!sr.User(uqUser)) return;

  if (ubKind == SWK_REGISTER) {
    std::string strPersona;
    if (!sr.Text(strPersona, STO_PERSONA_MAX) || !sr.AtEnd()) return Answer(uwFromPort, ulSequence, SWS_BAD_REQUEST);
    // The same user alive at another port is a second instance on the same
    // folder: it is refused (one that went silent was an instance that
    // ended without a word, and its successor takes over).
    auto itOld = sd_mapUsers.find(uqUser);
    // A user seen 2 seconds ago at another port is refused; after 3 seconds of silence the new
    // port takes over the record, and the user's lobbies stay.
    if (itOld != sd_mapUsers.end() && itOld->second.u_uwPort != uwFromPort &&
        tmNow - itOld->second.u_tmSeen < STO_DIR_IN_USE_FOR) {
      return Answer(uwFromPort, ulSequence, SWS_DENIED);
    }
    // A port is one instance with one user: an earlier user of the port
    // (an instance that started again as someone else) is gone.
    std::vector<UQUAD> auqSamePort;
    for (const auto &[uqOther, u] : sd_mapUsers) {
      if (u.u_uwPort == uwFromPort && uqOther != uqUser) auqSamePort.push_back(uqOther);
    }
    for (const UQUAD uq : auqSamePort) RemoveUser(uq);
    auto it = sd_mapUsers.find(uqUser);
    // Only a new user counts against the cap; one already known can register again even when the
    // table is full. The removals above come first, so the places they free are counted.
    if (it == sd_mapUsers.end() && (INDEX)sd_mapUsers.size() >= STO_DIR_MAX_USERS) {
      return Answer(uwFromPort, ulSequence, SWS_LIMIT);
    }
    SUser &u = sd_mapUsers[uqUser];
    // A new registration starts its sequences afresh.
    u.u_dqAnswers.clear();
    u.u_uwPort = uwFromPort;
    u.u_strPersona = stoCleanPersona(strPersona);
    u.u_tmSeen = tmNow;
    return Answer(uwFromPort, ulSequence, SWS_OK);
  }
  // Every other request comes from a registered user's own port.
  auto itUser = sd_mapUsers.find(uqUser);
  // The port must match as well as the ID, otherwise any instance could act for another user by
  // naming it. An unregister from an unknown sender needs no answer, as the state it asks for
  // already holds.
  if (itUser == sd_mapUsers.end() || itUser->second.u_uwPort != uwFromPort) {
    if (ubKind != SWK_UNREGISTER) Answer(uwFromPort, ulSequence, SWS_NOT_REGISTERED);
    return;
  }
  // Every request counts as a sign of life, a repeated one too, so keepalives matter only when
  // nothing else is sent.
  itUser->second.u_tmSeen = tmNow;
  for (const auto &[ulDone, strAnswer] : itUser->second.u_dqAnswers) {
    if (ulDone == ulSequence) return sd_fSend(uwFromPort, strAnswer);
  }
  // Points into the map's own entry, which stays in place while other entries come and go. It must
  // not outlive the request or the user's record.
  sd_puAnswering = &itUser->second;
  Handle(ubKind, ulSequence, sr, uqUser, uwFromPort);
  sd_puAnswering = nullptr;
}

// Carries out one request of a registered user. The reader stands just behind the user ID, and
// most cases require the payload to end exactly after their fields, checking all of it before they
// change anything.
void CStoreDirectory::Handle(UBYTE ubKind, ULONG ulSequence, CStoreReader &sr, UQUAD uqUser, UWORD uwFromPort) {

  switch (ubKind) {
    case SWK_UNREGISTER: {
      // RemoveUser destroys the record this points to, so it is cleared first.
      sd_puAnswering = nullptr;
      RemoveUser(uqUser);
      return;
    }
    case SWK_KEEPALIVE: {
      return Answer(uwFromPort, ulSequence, SWS_OK);
    }
    case SWK_LOOKUP: {
      UQUAD uqWhom;
      if (!sr.User(uqWhom) || !sr.AtEnd()) return Answer(uwFromPort, ulSequence, SWS_BAD_REQUEST);
      if (sd_mapUsers.find(uqWhom) == sd_mapUsers.end()) return Answer(uwFromPort, ulSequence, SWS_NOT_FOUND);
      CStoreWriter sw;
      stoWriteMember(sw, MemberOf(uqWhom));
      return Answer(uwFromPort, ulSequence, SWS_OK, sw.sw_str);
    }
    case SWK_CREATE_LOBBY:
    case SWK_RESTORE_LOBBY: {
      UQUAD uqLobby = 0;
      UBYTE ubType;
      UWORD uwMax;
      if (ubKind == SWK_RESTORE_LOBBY) sr.Lobby(uqLobby);
      if (!sr.UByte(ubType) || !sr.UWord(uwMax) || !sr.AtEnd() || ubType > STO_LOBBY_INVISIBLE || uwMax == 0) {
        return Answer(uwFromPort, ulSequence, SWS_BAD_REQUEST);
      }
      if (ubKind == SWK_RESTORE_LOBBY) {
        // Restoring a lobby that still exists changes nothing: its owner gets an OK, anyone else
        // is denied. When it is gone, it is made anew under the old ID with the owner as its only
        // member and no data.
        auto it = sd_mapLobbies.find(uqLobby);
        if (it != sd_mapLobbies.end()) {
          return Answer(uwFromPort, ulSequence, it->second.l_uqOwner == uqUser ? SWS_OK : SWS_DENIED);
        }
      }
      // The restore path has already returned if the lobby exists, so both caps apply only to
      // lobbies about to be added.
      if ((INDEX)sd_mapLobbies.size() >= STO_DIR_MAX_LOBBIES || CountOwned(uqUser) >= STO_DIR_LOBBIES_PER_OWNER) {
        return Answer(uwFromPort, ulSequence, SWS_LIMIT);
      }
      if (ubKind == SWK_CREATE_LOBBY) uqLobby = NewLobbyID();
      AddLobby(uqLobby, uqUser, ubType, uwMax);
      CStoreWriter sw;
      sw.UQuad(uqLobby);
      return Answer(uwFromPort, ulSequence, SWS_OK, sw.sw_str);
    }
    case SWK_JOIN_LOBBY: {
      UQUAD uqLobby;
      if (!sr.Lobby(uqLobby) || !sr.AtEnd()) return Answer(uwFromPort, ulSequence, SWS_BAD_REQUEST);
      auto it = sd_mapLobbies.find(uqLobby);
      if (it == sd_mapLobbies.end()) return Answer(uwFromPort, ulSequence, SWS_NOT_FOUND);
      SLobby &l = it->second;
      // A join repeated by a member skips the notices and just gets a fresh snapshot. That matters
      // because a long snapshot is not among the kept answers, so a resent join arrives here
      // again.
      if (std::find(l.l_auqMembers.begin(), l.l_auqMembers.end(), uqUser) == l.l_auqMembers.end()) {
        // The smaller limit counts: a lobby made for 4 refuses the fifth member, one made for 200
        // refuses the 65th.
        if ((INDEX)l.l_auqMembers.size() >= std::min<INDEX>(l.l_ctMaxMembers, STO_LOBBY_MAX_MEMBERS)) {
          return Answer(uwFromPort, ulSequence, SWS_FULL);
        }
        CStoreWriter swNotice;
        swNotice.UQuad(uqLobby);
        stoWriteMember(swNotice, MemberOf(uqUser));
        // The notices go out before the user is added, so the joiner gets none about itself; the
        // snapshot is taken afterwards and includes it.
        for (const UQUAD uq : l.l_auqMembers) Notify(uq, SWK_NOTICE_JOINED, swNotice.sw_str);
        l.l_auqMembers.push_back(uqUser);
      }
      CStoreWriter sw;
      stoWriteSnapshot(sw, SnapshotOf(uqLobby, l));
      return Answer(uwFromPort, ulSequence, SWS_OK, sw.sw_str);
    }
    case SWK_LEAVE_LOBBY: {
      UQUAD uqLobby;
      if (!sr.Lobby(uqLobby) || !sr.AtEnd()) return Answer(uwFromPort, ulSequence, SWS_BAD_REQUEST);
      // The answer is OK even when there was nothing to leave.
      LeaveLobby(uqUser, uqLobby);
      return Answer(uwFromPort, ulSequence, SWS_OK);
    }
    case SWK_SET_DATA: {
      UQUAD uqLobby;
      std::string strKey, strValue;
      if (!sr.Lobby(uqLobby) || !sr.Text(strKey, STO_LOBBY_DATA_MAX) || !sr.Text(strValue, STO_LOBBY_DATA_MAX) ||
          !sr.AtEnd() || strKey.empty()) {
        return Answer(uwFromPort, ulSequence, SWS_BAD_REQUEST);
      }
      auto it = sd_mapLobbies.find(uqLobby);
      if (it == sd_mapLobbies.end()) return Answer(uwFromPort, ulSequence, SWS_NOT_FOUND);
      SLobby &l = it->second;
      if (l.l_uqOwner != uqUser) return Answer(uwFromPort, ulSequence, SWS_DENIED);
      // Works out the size the data would have after the change: the new pair plus every pair with
      // another key. With 47990 bytes in other pairs, a new pair of 12 makes 48002 and is refused.
      size_t ctBytes = stoPairBytes(strKey, strValue);
      CStorePairs::iterator itPair = l.l_aData.end();
      for (auto itScan = l.l_aData.begin(); itScan != l.l_aData.end(); ++itScan) {
        if (itScan->first == strKey) itPair = itScan;
        else ctBytes += stoPairBytes(itScan->first, itScan->second);
      }
      // The limit on the number of pairs applies only to a new key; a lobby with 64 pairs can
      // still change their values.
      if (ctBytes > STO_LOBBY_MAX_DATA_BYTES ||
          (itPair == l.l_aData.end() && (INDEX)l.l_aData.size() >= STO_LOBBY_MAX_PAIRS)) {
        return Answer(uwFromPort, ulSequence, SWS_LIMIT);
      }
      if (itPair != l.l_aData.end()) itPair->second = strValue;
      else l.l_aData.emplace_back(strKey, strValue);
      CStoreWriter swNotice;
      swNotice.UQuad(uqLobby);
      swNotice.Text(strKey);
      swNotice.Text(strValue);
      for (const UQUAD uq : l.l_auqMembers) {
        // The owner made the change and learns of it from the answer.
        if (uq != uqUser) Notify(uq, SWK_NOTICE_DATA, swNotice.sw_str);
      }
      return Answer(uwFromPort, ulSequence, SWS_OK);
    }
    case SWK_GET_DATA: {
      UQUAD uqLobby;
      if (!sr.Lobby(uqLobby) || !sr.AtEnd()) return Answer(uwFromPort, ulSequence, SWS_BAD_REQUEST);
      auto it = sd_mapLobbies.find(uqLobby);
      if (it == sd_mapLobbies.end()) {
        CStoreWriter sw;
        // Unlike the other not-found answers, this one carries the lobby's ID.
        sw.UQuad(uqLobby);
        return Answer(uwFromPort, ulSequence, SWS_NOT_FOUND, sw.sw_str);
      }
      CStoreWriter sw;
      stoWriteSnapshot(sw, SnapshotOf(uqLobby, it->second));
      return Answer(uwFromPort, ulSequence, SWS_OK, sw.sw_str);
    }
    case SWK_LIST: {
      UBYTE ctFilters;
      if (!sr.UByte(ctFilters) || ctFilters > STO_LIST_MAX_FILTERS) return Answer(uwFromPort, ulSequence, SWS_BAD_REQUEST);
      std::vector<std::pair<CStorePairs::value_type, UBYTE>> aFilters;
      for (INDEX i = 0; i < ctFilters; i++) {
        std::string strKey, strValue;
        UBYTE ubComparison;
        if (!sr.Text(strKey, STO_LOBBY_DATA_MAX) || !sr.Text(strValue, STO_LOBBY_DATA_MAX) || !sr.UByte(ubComparison)) {
          return Answer(uwFromPort, ulSequence, SWS_BAD_REQUEST);
        }
        aFilters.push_back({{strKey, strValue}, ubComparison});
      }
      if (!sr.AtEnd()) return Answer(uwFromPort, ulSequence, SWS_BAD_REQUEST);
      std::vector<std::pair<UQUAD, UQUAD>> aFound;  // order made, lobby
      for (const auto &[uqLobby, l] : sd_mapLobbies) {
        // Lobbies of any other type never appear in a list, whatever the filters.
        if (l.l_iType == STO_LOBBY_PUBLIC && DirectoryFiltersMatch(l.l_aData, aFilters)) {
          aFound.push_back({l.l_uqOrder, uqLobby});
        }
      }
      // Sorts by order number, oldest lobby first, so the cut to 50 drops the newest. Order
      // numbers do not repeat, so the ID never decides.
      std::sort(aFound.begin(), aFound.end());
      if (aFound.size() > STO_LIST_MAX_RESULTS) aFound.resize(STO_LIST_MAX_RESULTS);
      CStoreWriter sw;
      sw.UWord((UWORD)aFound.size());
      for (const auto &[uqOrder, uqLobby] : aFound) sw.UQuad(uqLobby);
      return Answer(uwFromPort, ulSequence, SWS_OK, sw.sw_str);
    }
    case SWK_INVITE: {
      UQUAD uqLobby, uqWhom;
      if (!sr.Lobby(uqLobby) || !sr.User(uqWhom) || !sr.AtEnd()) return Answer(uwFromPort, ulSequence, SWS_BAD_REQUEST);
      auto it = sd_mapLobbies.find(uqLobby);
      if (it == sd_mapLobbies.end() || sd_mapUsers.find(uqWhom) == sd_mapUsers.end()) {
        return Answer(uwFromPort, ulSequence, SWS_NOT_FOUND);
      }
      const std::vector<UQUAD> &auq = it->second.l_auqMembers;
      // Any member may invite, not only the owner. The invitation is just a notice; the invited
      // user still has to join.
      if (std::find(auq.begin(), auq.end(), uqUser) == auq.end()) return Answer(uwFromPort, ulSequence, SWS_DENIED);
      CStoreWriter swNotice;
      swNotice.UQuad(uqLobby);
      stoWriteMember(swNotice, MemberOf(uqUser));
      Notify(uqWhom, SWK_NOTICE_INVITE, swNotice.sw_str);
      return Answer(uwFromPort, ulSequence, SWS_OK);
    }
    default: return;
  }
}
