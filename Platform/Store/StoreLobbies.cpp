#include "Platform/Store/StoreLobbies.h"
#include "Platform/Store/Rendezvous/StoreDirectory.h"
#include "Platform/Store/StoreIDs.h"
#include "Platform/Store/Rendezvous/StoreRendezvous.h"
#include "Platform/Store/StoreService.h"
#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

// Lobbies heard of through searches and data requests, beside those entered.
#define STO_LOBBY_CACHE_MAX 256
// A member's rejoining after a take-over waits this long for its owner.
#define STO_REJOIN_EVERY 0.25

struct CStoreLobbies::SPrivate {
  explicit SPrivate(CStoreService &ss) : ss(ss) {}
  struct SLobby {
    SStoreLobbySnapshot l_sls;
    BOOL l_bEntered = FALSE;
    UQUAD l_uqHeard = 0;
  };
  struct SFilter {
    std::string f_strKey, f_strValue;
    UBYTE f_ubComparison;
  };
  CStoreService &ss;
  std::map<UQUAD, SLobby> mapLobbies;
  std::vector<SFilter> aFilters;
  std::vector<UQUAD> auqFound;
  UQUAD uqHeard = 0;
  // Lobbies to enter again after a take-over, with the time to give up.
  std::map<UQUAD, DOUBLE> mapRejoins;
  DOUBLE tmLastRejoin = 0;

  CStoreRendezvous &Rendezvous(void) { return ss.Rendezvous(); }
  SLobby *Entered(UQUAD uqLobby) {
    auto it = mapLobbies.find(uqLobby);
    return it != mapLobbies.end() && it->second.l_bEntered ? &it->second : nullptr;
  }
  const SLobby *Find(UQUAD uqLobby) const {
    auto it = mapLobbies.find(uqLobby);
    return it != mapLobbies.end() ? &it->second : nullptr;
  }
  void Post(StoreEventKind sek, UQUAD uqCall, INDEX iResult, UQUAD uqID, INDEX iCount = 0, UBYTE ubFlag = 0,
            UQUAD uqOther = 0) {
    SStoreEvent se;
    se.se_sekKind = sek;
    se.se_uqCall = uqCall;
    se.se_iResult = iResult;
    se.se_uqID = uqID;
    se.se_iCount = iCount;
    se.se_ubFlag = ubFlag;
    se.se_uqOther = uqOther;
    ss.PostEvent(se);
  }
  void LearnLobby(const SStoreLobbySnapshot &sls) {
    Rendezvous().Learn(sls.sls_smOwner);
    for (const SStoreMember &sm : sls.sls_asmMembers) Rendezvous().Learn(sm);
  }
  // Keeps what the directory told of a lobby; an owner's own data stays its
  // own (its writes may still be on their way).
  void Keep(const SStoreLobbySnapshot &sls, BOOL bEnter) {
    LearnLobby(sls);
    auto it = mapLobbies.find(sls.sls_uqLobby);
    if (it == mapLobbies.end()) {
      if (mapLobbies.size() >= STO_LOBBY_CACHE_MAX) DropOldest();
      it = mapLobbies.emplace(sls.sls_uqLobby, SLobby()).first;
    }
    SLobby &l = it->second;
    const BOOL bOwn = l.l_bEntered && l.l_sls.sls_smOwner.sm_uqUser == ss.GetUserID();
    CStorePairs aOwnData;
    if (bOwn) aOwnData = l.l_sls.sls_aData;
    l.l_sls = sls;
    if (bOwn) l.l_sls.sls_aData = aOwnData;
    l.l_bEntered = l.l_bEntered || bEnter;
    l.l_uqHeard = ++uqHeard;
  }
  void DropOldest(void) {
    auto itOldest = mapLobbies.end();
    for (auto it = mapLobbies.begin(); it != mapLobbies.end(); ++it) {
      if (!it->second.l_bEntered && (itOldest == mapLobbies.end() || it->second.l_uqHeard < itOldest->second.l_uqHeard)) {
        itOldest = it;
      }
    }
    if (itOldest != mapLobbies.end()) mapLobbies.erase(itOldest);
  }
  void Rejoin(UQUAD uqLobby);
};

namespace {

BOOL LobbiesPairFits(const CStorePairs &aData, const std::string &strKey, const std::string &strValue) {
  size_t ctBytes = stoPairBytes(strKey, strValue);
  BOOL bNew = TRUE;
  for (const auto &[strOldKey, strOldValue] : aData) {
    if (strOldKey == strKey) bNew = FALSE;
    else ctBytes += stoPairBytes(strOldKey, strOldValue);
  }
  return ctBytes <= STO_LOBBY_MAX_DATA_BYTES && (!bNew || (INDEX)aData.size() < STO_LOBBY_MAX_PAIRS);
}

void LobbiesSetPair(CStorePairs &aData, const std::string &strKey, const std::string &strValue) {
  for (auto &[strOldKey, strOldValue] : aData) {
    if (strOldKey == strKey) {
      strOldValue = strValue;
      return;
    }
  }
  aData.emplace_back(strKey, strValue);
}

INDEX LobbiesEnterResponse(UBYTE ubStatus) {
  switch (ubStatus) {
    case SWS_OK: return STO_ENTER_SUCCESS;
    case SWS_NOT_FOUND: return STO_ENTER_DOESNT_EXIST;
    case SWS_DENIED: return STO_ENTER_NOT_ALLOWED;
    case SWS_FULL: return STO_ENTER_FULL;
    default: return STO_ENTER_ERROR;
  }
}

void LobbiesCopyCut(char *strBuffer, INDEX ctBuffer, const std::string &str) {
  if (strBuffer == nullptr || ctBuffer <= 0) return;
  const size_t ct = std::min(str.size(), (size_t)ctBuffer - 1);
  memcpy(strBuffer, str.data(), ct);
  strBuffer[ct] = 0;
}

}  // namespace

CStoreLobbies::CStoreLobbies(CStoreService &ss) : sl_pPrivate(new SPrivate(ss)) {}
CStoreLobbies::~CStoreLobbies() { delete sl_pPrivate; }

UQUAD CStoreLobbies::CreateLobby(INDEX iLobbyType, INDEX ctMaxMembers) {
  SPrivate &sp = *sl_pPrivate;
  if (!sp.ss.IsRunning()) return 0;
  const UQUAD uqCall = sp.ss.NewCallHandle();
  if (iLobbyType < STO_LOBBY_PRIVATE || iLobbyType > STO_LOBBY_INVISIBLE || ctMaxMembers < 1 || ctMaxMembers > 250) {
    sp.Post(SEK_LOBBY_CREATED, uqCall, STO_RESULT_FAIL, 0);
    return uqCall;
  }
  CStoreWriter sw;
  sw.UByte((UBYTE)iLobbyType);
  sw.UWord((UWORD)ctMaxMembers);
  sp.Rendezvous().Request(
    SWK_CREATE_LOBBY, sw.sw_str,
    [&sp, uqCall, iLobbyType, ctMaxMembers](UBYTE ubStatus, CStoreReader &sr) {
      UQUAD uqLobby = 0;
      if (ubStatus != SWS_OK || !sr.Lobby(uqLobby)) {
        sp.Post(SEK_LOBBY_CREATED, uqCall, ubStatus == SWS_LIMIT ? STO_RESULT_LIMIT_EXCEEDED : STO_RESULT_FAIL, 0);
        return;
      }
      SStoreLobbySnapshot sls;
      sls.sls_uqLobby = uqLobby;
      sls.sls_smOwner.sm_uqUser = sp.ss.GetUserID();
      sls.sls_smOwner.sm_uwPort = sp.Rendezvous().GetPeerPort();
      sls.sls_smOwner.sm_strPersona = sp.ss.GetPersonaName();
      sls.sls_iType = iLobbyType;
      sls.sls_ctMaxMembers = ctMaxMembers;
      sls.sls_asmMembers.push_back(sls.sls_smOwner);
      SPrivate::SLobby &l = sp.mapLobbies[uqLobby];
      l.l_sls = sls;
      l.l_bEntered = TRUE;
      l.l_uqHeard = ++sp.uqHeard;
      sp.Post(SEK_LOBBY_CREATED, uqCall, STO_RESULT_OK, uqLobby);
      sp.Post(SEK_LOBBY_ENTERED, 0, STO_ENTER_SUCCESS, uqLobby);
    },
    [&sp, uqCall]() { sp.Post(SEK_LOBBY_CREATED, uqCall, STO_RESULT_TIMEOUT, 0); });
  return uqCall;
}

UQUAD CStoreLobbies::JoinLobby(UQUAD uqLobby) {
  SPrivate &sp = *sl_pPrivate;
  if (!sp.ss.IsRunning()) return 0;
  const UQUAD uqCall = sp.ss.NewCallHandle();
  if (!stoIsValidID(uqLobby) || stoTypeOf(uqLobby) != STO_ACCOUNT_CHAT) {
    sp.Post(SEK_LOBBY_ENTERED, uqCall, STO_ENTER_DOESNT_EXIST, uqLobby);
    return uqCall;
  }
  CStoreWriter sw;
  sw.UQuad(uqLobby);
  sp.Rendezvous().Request(
    SWK_JOIN_LOBBY, sw.sw_str,
    [&sp, uqCall, uqLobby](UBYTE ubStatus, CStoreReader &sr) {
      SStoreLobbySnapshot sls;
      if (ubStatus == SWS_OK && (!stoReadSnapshot(sr, sls) || sls.sls_uqLobby != uqLobby)) ubStatus = SWS_BAD_REQUEST;
      if (ubStatus == SWS_OK) sp.Keep(sls, TRUE);
      sp.Post(SEK_LOBBY_ENTERED, uqCall, LobbiesEnterResponse(ubStatus), uqLobby);
    },
    [&sp, uqCall, uqLobby]() { sp.Post(SEK_LOBBY_ENTERED, uqCall, STO_ENTER_ERROR, uqLobby); });
  return uqCall;
}

void CStoreLobbies::LeaveLobby(UQUAD uqLobby) {
  SPrivate &sp = *sl_pPrivate;
  if (sp.Entered(uqLobby) == nullptr) return;
  sp.mapLobbies.erase(uqLobby);
  sp.mapRejoins.erase(uqLobby);
  CStoreWriter sw;
  sw.UQuad(uqLobby);
  sp.Rendezvous().Request(SWK_LEAVE_LOBBY, sw.sw_str, nullptr, nullptr);
}

BOOL CStoreLobbies::SetLobbyData(UQUAD uqLobby, const char *strKey, const char *strValue) {
  SPrivate &sp = *sl_pPrivate;
  SPrivate::SLobby *pl = sp.Entered(uqLobby);
  if (pl == nullptr || strKey == nullptr || strValue == nullptr || !sp.ss.IsRunning()) return FALSE;
  if (pl->l_sls.sls_smOwner.sm_uqUser != sp.ss.GetUserID()) return FALSE;
  const std::string strK(strKey), strV(strValue);
  if (strK.empty() || strK.size() > STO_LOBBY_DATA_MAX || strV.size() > STO_LOBBY_DATA_MAX) return FALSE;
  if (!LobbiesPairFits(pl->l_sls.sls_aData, strK, strV)) return FALSE;
  LobbiesSetPair(pl->l_sls.sls_aData, strK, strV);
  CStoreWriter sw;
  sw.UQuad(uqLobby);
  sw.Text(strK);
  sw.Text(strV);
  sp.Rendezvous().Request(SWK_SET_DATA, sw.sw_str, nullptr, nullptr);
  return TRUE;
}

std::string CStoreLobbies::GetLobbyData(UQUAD uqLobby, const char *strKey) const {
  const SPrivate::SLobby *pl = sl_pPrivate->Find(uqLobby);
  if (pl == nullptr || strKey == nullptr) return "";
  for (const auto &[strK, strV] : pl->l_sls.sls_aData) {
    if (strK == strKey) return strV;
  }
  return "";
}

INDEX CStoreLobbies::GetLobbyDataCount(UQUAD uqLobby) const {
  const SPrivate::SLobby *pl = sl_pPrivate->Find(uqLobby);
  return pl != nullptr ? (INDEX)pl->l_sls.sls_aData.size() : 0;
}

BOOL CStoreLobbies::GetLobbyDataByIndex(UQUAD uqLobby, INDEX iData, char *strKey, INDEX ctKeyBuffer, char *strValue,
                                        INDEX ctValueBuffer) const {
  LobbiesCopyCut(strKey, ctKeyBuffer, "");
  LobbiesCopyCut(strValue, ctValueBuffer, "");
  const SPrivate::SLobby *pl = sl_pPrivate->Find(uqLobby);
  if (pl == nullptr || iData < 0 || iData >= (INDEX)pl->l_sls.sls_aData.size()) return FALSE;
  LobbiesCopyCut(strKey, ctKeyBuffer, pl->l_sls.sls_aData[iData].first);
  LobbiesCopyCut(strValue, ctValueBuffer, pl->l_sls.sls_aData[iData].second);
  return TRUE;
}

UQUAD CStoreLobbies::GetLobbyOwner(UQUAD uqLobby) const {
  const SPrivate::SLobby *pl = sl_pPrivate->Find(uqLobby);
  return pl != nullptr ? pl->l_sls.sls_smOwner.sm_uqUser : 0;
}

INDEX CStoreLobbies::GetNumLobbyMembers(UQUAD uqLobby) const {
  const SPrivate::SLobby *pl = sl_pPrivate->Find(uqLobby);
  return pl != nullptr ? (INDEX)pl->l_sls.sls_asmMembers.size() : 0;
}

BOOL CStoreLobbies::InviteUserToLobby(UQUAD uqLobby, UQUAD uqUser) {
  SPrivate &sp = *sl_pPrivate;
  if (sp.Entered(uqLobby) == nullptr || !sp.ss.IsRunning()) return FALSE;
  if (!stoIsValidID(uqUser) || stoTypeOf(uqUser) != STO_ACCOUNT_INDIVIDUAL || uqUser == sp.ss.GetUserID()) return FALSE;
  CStoreWriter sw;
  sw.UQuad(uqLobby);
  sw.UQuad(uqUser);
  sp.Rendezvous().Request(SWK_INVITE, sw.sw_str, nullptr, nullptr);
  return TRUE;
}

void CStoreLobbies::AddRequestLobbyListStringFilter(const char *strKey, const char *strValue, INDEX iComparison) {
  SPrivate &sp = *sl_pPrivate;
  if (strKey == nullptr || strValue == nullptr || (INDEX)sp.aFilters.size() >= STO_LIST_MAX_FILTERS) return;
  SPrivate::SFilter f;
  f.f_strKey = std::string(strKey).substr(0, STO_LOBBY_DATA_MAX);
  f.f_strValue = std::string(strValue).substr(0, STO_LOBBY_DATA_MAX);
  f.f_ubComparison = (UBYTE)iComparison;
  sp.aFilters.push_back(f);
}

UQUAD CStoreLobbies::RequestLobbyList(void) {
  SPrivate &sp = *sl_pPrivate;
  if (!sp.ss.IsRunning()) return 0;
  const UQUAD uqCall = sp.ss.NewCallHandle();
  CStoreWriter sw;
  sw.UByte((UBYTE)sp.aFilters.size());
  for (const SPrivate::SFilter &f : sp.aFilters) {
    sw.Text(f.f_strKey);
    sw.Text(f.f_strValue);
    sw.UByte(f.f_ubComparison);
  }
  sp.aFilters.clear();
  sp.Rendezvous().Request(
    SWK_LIST, sw.sw_str,
    [&sp, uqCall](UBYTE ubStatus, CStoreReader &sr) {
      sp.auqFound.clear();
      UWORD ct = 0;
      if (ubStatus == SWS_OK && sr.UWord(ct) && ct <= STO_LIST_MAX_RESULTS) {
        for (INDEX i = 0; i < ct; i++) {
          UQUAD uqLobby;
          if (!sr.Lobby(uqLobby)) {
            sp.auqFound.clear();
            break;
          }
          sp.auqFound.push_back(uqLobby);
        }
      }
      sp.Post(SEK_LOBBY_MATCH_LIST, uqCall, ubStatus == SWS_OK ? STO_RESULT_OK : STO_RESULT_FAIL, 0,
              (INDEX)sp.auqFound.size());
    },
    [&sp, uqCall]() {
      sp.auqFound.clear();
      sp.Post(SEK_LOBBY_MATCH_LIST, uqCall, STO_RESULT_TIMEOUT, 0, 0);
    });
  return uqCall;
}

UQUAD CStoreLobbies::GetLobbyByIndex(INDEX iLobby) const {
  const SPrivate &sp = *sl_pPrivate;
  return iLobby >= 0 && iLobby < (INDEX)sp.auqFound.size() ? sp.auqFound[iLobby] : 0;
}

BOOL CStoreLobbies::RequestLobbyData(UQUAD uqLobby) {
  SPrivate &sp = *sl_pPrivate;
  if (!sp.ss.IsRunning() || !stoIsValidID(uqLobby) || stoTypeOf(uqLobby) != STO_ACCOUNT_CHAT) return FALSE;
  CStoreWriter sw;
  sw.UQuad(uqLobby);
  sp.Rendezvous().Request(
    SWK_GET_DATA, sw.sw_str,
    [&sp, uqLobby](UBYTE ubStatus, CStoreReader &sr) {
      SStoreLobbySnapshot sls;
      if (ubStatus == SWS_OK && stoReadSnapshot(sr, sls) && sls.sls_uqLobby == uqLobby) {
        sp.Keep(sls, FALSE);
        sp.Post(SEK_LOBBY_DATA_UPDATE, 0, 0, uqLobby, 0, 1);
        return;
      }
      if (ubStatus == SWS_NOT_FOUND) {
        auto it = sp.mapLobbies.find(uqLobby);
        if (it != sp.mapLobbies.end() && !it->second.l_bEntered) sp.mapLobbies.erase(it);
      }
      sp.Post(SEK_LOBBY_DATA_UPDATE, 0, 0, uqLobby, 0, 0);
    },
    [&sp, uqLobby]() { sp.Post(SEK_LOBBY_DATA_UPDATE, 0, 0, uqLobby, 0, 0); });
  return TRUE;
}

void CStoreLobbies::OnDirectoryMessage(const void *pvData, ULONG ulSize) {
  SPrivate &sp = *sl_pPrivate;
  UBYTE ubKind;
  ULONG ulSequence;
  const UBYTE *pubPayload;
  size_t ctPayload;
  if (!stoWireOpen((const UBYTE *)pvData, ulSize, ubKind, ulSequence, pubPayload, ctPayload)) return;
  CStoreReader sr(pubPayload, ctPayload);
  UQUAD uqLobby;
  if (!sr.Lobby(uqLobby)) return;
  SPrivate::SLobby *pl = sp.Entered(uqLobby);
  switch (ubKind) {
    case SWK_NOTICE_JOINED: {
      SStoreMember sm;
      if (pl == nullptr || !stoReadMember(sr, sm) || !sr.AtEnd()) return;
      std::vector<SStoreMember> &asm_ = pl->l_sls.sls_asmMembers;
      for (const SStoreMember &smOld : asm_) {
        if (smOld.sm_uqUser == sm.sm_uqUser) return;
      }
      if ((INDEX)asm_.size() >= STO_LOBBY_MAX_MEMBERS) return;
      asm_.push_back(sm);
      sp.Rendezvous().Learn(sm);
      return;
    }
    case SWK_NOTICE_LEFT: {
      UQUAD uqUser;
      if (pl == nullptr || !sr.User(uqUser) || !sr.AtEnd()) return;
      std::vector<SStoreMember> &asm_ = pl->l_sls.sls_asmMembers;
      asm_.erase(std::remove_if(asm_.begin(), asm_.end(), [uqUser](const SStoreMember &sm) { return sm.sm_uqUser == uqUser; }),
                 asm_.end());
      return;
    }
    case SWK_NOTICE_DATA: {
      std::string strKey, strValue;
      if (pl == nullptr || !sr.Text(strKey, STO_LOBBY_DATA_MAX) || !sr.Text(strValue, STO_LOBBY_DATA_MAX) ||
          !sr.AtEnd() || strKey.empty()) {
        return;
      }
      if (pl->l_sls.sls_smOwner.sm_uqUser == sp.ss.GetUserID()) return;
      if (LobbiesPairFits(pl->l_sls.sls_aData, strKey, strValue)) LobbiesSetPair(pl->l_sls.sls_aData, strKey, strValue);
      return;
    }
    case SWK_NOTICE_CLOSED: {
      if (pl == nullptr || !sr.AtEnd()) return;
      sp.mapLobbies.erase(uqLobby);
      sp.mapRejoins.erase(uqLobby);
      return;
    }
    case SWK_NOTICE_INVITE: {
      SStoreMember sm;
      if (!stoReadMember(sr, sm) || !sr.AtEnd()) return;
      sp.Rendezvous().Learn(sm);
      sp.Post(SEK_LOBBY_JOIN_REQUESTED, 0, 0, uqLobby, 0, 0, sm.sm_uqUser);
      // The lobby's data (its host above all) is fetched at once, so that
      // the game finds it when it takes up the invitation.
      CStoreWriter sw;
      sw.UQuad(uqLobby);
      sp.Rendezvous().Request(
        SWK_GET_DATA, sw.sw_str,
        [&sp, uqLobby](UBYTE ubStatus, CStoreReader &srAnswer) {
          SStoreLobbySnapshot sls;
          if (ubStatus == SWS_OK && stoReadSnapshot(srAnswer, sls) && sls.sls_uqLobby == uqLobby) sp.Keep(sls, FALSE);
        },
        nullptr);
      return;
    }
    default: return;
  }
}

void CStoreLobbies::SPrivate::Rejoin(UQUAD uqLobby) {
  CStoreWriter sw;
  sw.UQuad(uqLobby);
  Rendezvous().Request(
    SWK_JOIN_LOBBY, sw.sw_str,
    [this, uqLobby](UBYTE ubStatus, CStoreReader &sr) {
      SStoreLobbySnapshot sls;
      if (ubStatus == SWS_OK && stoReadSnapshot(sr, sls) && sls.sls_uqLobby == uqLobby && Entered(uqLobby) != nullptr) {
        Keep(sls, TRUE);
        mapRejoins.erase(uqLobby);
      }
    },
    nullptr);
}

void CStoreLobbies::Step(void) {
  SPrivate &sp = *sl_pPrivate;
  if (sp.mapRejoins.empty()) return;
  const DOUBLE tmNow = stoNow();
  if (tmNow - sp.tmLastRejoin < STO_REJOIN_EVERY) return;
  sp.tmLastRejoin = tmNow;
  for (auto it = sp.mapRejoins.begin(); it != sp.mapRejoins.end();) {
    // A lobby whose owner never came back is gone.
    if (tmNow > it->second || sp.Entered(it->first) == nullptr) {
      sp.mapLobbies.erase(it->first);
      it = sp.mapRejoins.erase(it);
      continue;
    }
    sp.Rejoin(it->first);
    ++it;
  }
}

void CStoreLobbies::OnRegistered(void) {
  SPrivate &sp = *sl_pPrivate;
  const UQUAD uqUser = sp.ss.GetUserID();
  for (auto &[uqLobby, l] : sp.mapLobbies) {
    if (!l.l_bEntered) continue;
    if (l.l_sls.sls_smOwner.sm_uqUser != uqUser) {
      sp.mapRejoins[uqLobby] = stoNow() + STO_REQUEST_TIMEOUT;
      continue;
    }
    CStoreWriter sw;
    sw.UQuad(uqLobby);
    sw.UByte((UBYTE)l.l_sls.sls_iType);
    sw.UWord((UWORD)l.l_sls.sls_ctMaxMembers);
    sp.Rendezvous().Request(SWK_RESTORE_LOBBY, sw.sw_str, nullptr, nullptr);
    for (const auto &[strKey, strValue] : l.l_sls.sls_aData) {
      CStoreWriter swPair;
      swPair.UQuad(uqLobby);
      swPair.Text(strKey);
      swPair.Text(strValue);
      sp.Rendezvous().Request(SWK_SET_DATA, swPair.sw_str, nullptr, nullptr);
    }
    // Members come back one by one as they rejoin.
    l.l_sls.sls_asmMembers.assign(1, l.l_sls.sls_smOwner);
  }
}

void CStoreLobbies::Reset(BOOL bLeave) {
  SPrivate &sp = *sl_pPrivate;
  if (bLeave) {
    std::vector<UQUAD> auqEntered;
    for (const auto &[uqLobby, l] : sp.mapLobbies) {
      if (l.l_bEntered) auqEntered.push_back(uqLobby);
    }
    for (const UQUAD uqLobby : auqEntered) LeaveLobby(uqLobby);
  }
  sp.mapLobbies.clear();
  sp.aFilters.clear();
  sp.auqFound.clear();
  sp.mapRejoins.clear();
}

std::string CStoreLobbies::FindPersona(UQUAD uqUser) const {
  for (const auto &[uqLobby, l] : sl_pPrivate->mapLobbies) {
    if (l.l_sls.sls_smOwner.sm_uqUser == uqUser) return l.l_sls.sls_smOwner.sm_strPersona;
    for (const SStoreMember &sm : l.l_sls.sls_asmMembers) {
      if (sm.sm_uqUser == uqUser) return sm.sm_strPersona;
    }
  }
  return "";
}

BOOL CStoreLobbies::IsInLobby(UQUAD uqLobby) const {
  auto it = sl_pPrivate->mapLobbies.find(uqLobby);
  return it != sl_pPrivate->mapLobbies.end() && it->second.l_bEntered;
}
