#pragma once
// The store service's readers of outside bytes, from any bytes: the identity
// file, a datagram at the directory and a datagram at an instance's peer
// socket. Each datagram goes in as it is and once more in a frame of its own
// (the first byte as the kind, the rest as the payload, a right checksum),
// so that the bytes get past the frame's checks. Whatever the bytes, nothing
// is read past them, an accepted identity is a valid user's and reads back
// the same, and what the directory and the instance keep stays inside its
// caps.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Tests/TempFolder.h"
#include "Platform/Store/Rendezvous/StoreDirectory.h"
#include "Platform/Store/Rendezvous/StoreRendezvous.h"
#include "Platform/Store/Rendezvous/StoreWire.h"
#include "Platform/Store/StoreIDs.h"
#include "Platform/Store/StoreIdentity.h"
#include "Platform/Store/StoreLobbies.h"
#include "Platform/Store/StorePeerToPeer.h"
#include "Platform/Store/StoreService.h"
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

// The fuzzed instance's rendezvous port (no test uses it).
#define STOFUZZ_PORT 25899
// The peer port the fuzzed directory's registered user sends from.
#define STOFUZZ_USER_PORT 41000

inline UQUAD stofuzzUser(void) { return stoMakeUserID(0x10203); }

// A frame around the bytes: the first byte the kind, the rest the payload.
inline std::string stofuzzFramed(const uint8_t *pubData, size_t ctSize, ULONG ulSequence = 1) {
  if (ctSize == 0) return std::string();
  return stoWireFrame(pubData[0], ulSequence, std::string((const char *)pubData + 1, ctSize - 1));
}

// Whether the bytes read as an identity file.
inline BOOL stofuzzIdentity(const uint8_t *pubData, size_t ctSize) {
  SStoreIdentity si;
  std::string strReason;
  const BOOL bRead = stoReadIdentity(pubData, ctSize, si, strReason);
  if (bRead) {
    FUZZ_CHECK(stoIsValidID(si.si_uqUser) && stoTypeOf(si.si_uqUser) == STO_ACCOUNT_INDIVIDUAL);
    FUZZ_CHECK(si.si_strPersona.size() <= STO_PERSONA_MAX);
    const std::string strAgain = stoWriteIdentity(si);
    SStoreIdentity siAgain;
    FUZZ_CHECK(stoReadIdentity(strAgain.data(), strAgain.size(), siAgain, strReason));
    FUZZ_CHECK(siAgain.si_uqUser == si.si_uqUser && siAgain.si_strPersona == si.si_strPersona);
  } else {
    FUZZ_CHECK(!strReason.empty());
  }
  // As the file of a folder: the start always ends with a valid identity,
  // the file's own when it was sound.
  CTempFolder tf("VimoStoreFuzz");
  FUZZ_CHECK(!tf.tf_strPath.empty());
  {
    std::ofstream ofs(tf.tf_strPath + "/" STO_IDENTITY_FILE, std::ios::binary);
    ofs.write((const char *)pubData, (std::streamsize)ctSize);
  }
  SStoreIdentity siLoaded;
  std::string strError;
  FUZZ_CHECK(stoLoadIdentity(tf.tf_strPath, "Fuzz", siLoaded, strError));
  FUZZ_CHECK(stoIsValidID(siLoaded.si_uqUser));
  if (bRead) FUZZ_CHECK(siLoaded.si_uqUser == si.si_uqUser);
  return bRead;
}

// A directory with one registered user that owns a lobby with a pair; what
// it sends is checked to be whole frames.
class CStoreFuzzDirectory {
public:
  INDEX sfd_ctSent = 0;
  CStoreDirectory sfd_sd;
  UQUAD sfd_uqLobby = 0;

  CStoreFuzzDirectory()
    : sfd_sd([this](UWORD uwPort, const std::string &str) {
        UBYTE ubKind;
        ULONG ulSequence;
        const UBYTE *pub;
        size_t ct;
        FUZZ_CHECK(uwPort != 0);
        FUZZ_CHECK(stoWireOpen((const UBYTE *)str.data(), str.size(), ubKind, ulSequence, pub, ct));
        if (ubKind == SWK_ANSWER && ct >= 9 && pub[0] == SWS_OK && sfd_uqLobby == 0) {
          CStoreReader sr(pub + 1, ct - 1);
          UQUAD uq;
          if (sr.Lobby(uq)) sfd_uqLobby = uq;
        }
        sfd_ctSent++;
      }) {
    CStoreWriter sw;
    sw.UQuad(stofuzzUser());
    sw.Text("Fuzz");
    Request(SWK_REGISTER, 1, sw.sw_str);
    CStoreWriter swCreate;
    swCreate.UQuad(stofuzzUser());
    swCreate.UByte(STO_LOBBY_PUBLIC);
    swCreate.UWord(4);
    Request(SWK_CREATE_LOBBY, 2, swCreate.sw_str);
    FUZZ_CHECK(sfd_uqLobby != 0);
    CStoreWriter swData;
    swData.UQuad(stofuzzUser());
    swData.UQuad(sfd_uqLobby);
    swData.Text("Level");
    swData.Text("Sample");
    Request(SWK_SET_DATA, 3, swData.sw_str);
  }
  void Request(UBYTE ubKind, ULONG ulSequence, const std::string &strPayload) {
    const std::string str = stoWireFrame(ubKind, ulSequence, strPayload);
    sfd_sd.OnDatagram((const UBYTE *)str.data(), str.size(), STOFUZZ_USER_PORT, 100.0);
  }
  void Feed(const uint8_t *pubData, size_t ctSize) {
    for (const UWORD uwPort : {(UWORD)STOFUZZ_USER_PORT, (UWORD)(STOFUZZ_USER_PORT + 1)}) {
      sfd_sd.OnDatagram(pubData, ctSize, uwPort, 101.0);
      const std::string strFramed = stofuzzFramed(pubData, ctSize);
      sfd_sd.OnDatagram((const UBYTE *)strFramed.data(), strFramed.size(), uwPort, 101.0);
    }
    FUZZ_CHECK(sfd_sd.CountUsers() <= STO_DIR_MAX_USERS);
    FUZZ_CHECK(sfd_sd.CountLobbies() <= STO_DIR_MAX_LOBBIES);
  }
};

inline void stofuzzDirectoryDatagram(const uint8_t *pubData, size_t ctSize) {
  CStoreFuzzDirectory sfd;
  sfd.Feed(pubData, ctSize);
}

// A running instance (its own folder and rendezvous port) that has a lobby
// and a search under way; the bytes come to its peer socket from the
// rendezvous port (as answers and notices) and from a peer's port.
class CStoreFuzzInstance {
public:
  CTempFolder sfi_tf{"VimoStoreFuzz"};
  CStoreService sfi_ss;

  CStoreFuzzInstance() {
    SStoreSettings sset;
    sset.sset_strFolder = sfi_tf.tf_strPath + "/Store";
    sset.sset_strPersonaName = "Fuzz";
    sset.sset_uwRendezvousPort = STOFUZZ_PORT;
    std::string strError;
    FUZZ_CHECK(sfi_ss.Start(sset, strError));
  }
  void Feed(const uint8_t *pubData, size_t ctSize) {
    // Requests wait for answers that the bytes may give.
    sfi_ss.Lobbies().CreateLobby(STO_LOBBY_PUBLIC, 4);
    sfi_ss.Lobbies().RequestLobbyList();
    sfi_ss.Lobbies().JoinLobby(stoMakeLobbyID(9));
    sfi_ss.Lobbies().RequestLobbyData(stoMakeLobbyID(9));
    CStoreRendezvous &sr = sfi_ss.Rendezvous();
    // An answer goes to one of the four requests just sent (by the size).
    const ULONG ulLast = sr.GetLastSequence();
    const ULONG ulSequence = ulLast > 4 ? ulLast - (ULONG)(ctSize % 4) : 1;
    std::string strFramed = stofuzzFramed(pubData, ctSize, ulSequence);
    // A packet's receiver is this user, so that the bytes reach the packets.
    if (ctSize > 0 && pubData[0] == SWK_PEER_DATA && strFramed.size() >= STO_WIRE_HEADER + 16 + STO_WIRE_TRAILER) {
      CStoreWriter sw;
      sw.UQuad(sfi_ss.GetUserID());
      std::string strPayload = strFramed.substr(STO_WIRE_HEADER, strFramed.size() - STO_WIRE_HEADER - STO_WIRE_TRAILER);
      strPayload.replace(8, 8, sw.sw_str);
      strFramed = stoWireFrame(SWK_PEER_DATA, 0, strPayload);
    }
    for (const UWORD uwPort : {(UWORD)STOFUZZ_PORT, (UWORD)STOFUZZ_USER_PORT}) {
      sr.OnPeerDatagram(pubData, ctSize, uwPort);
      sr.OnPeerDatagram((const UBYTE *)strFramed.data(), strFramed.size(), uwPort);
    }
    sfi_ss.RunCallbacks();
    // Whatever was accepted reads out, bounded.
    UBYTE aub[STO_P2P_MAX_PACKET];
    ULONG ulSize;
    UQUAD uqFrom;
    INDEX ct = 0;
    while (sfi_ss.PeerToPeer().ReadP2PPacket(aub, sizeof(aub), ulSize, uqFrom)) {
      FUZZ_CHECK(ulSize > 0 && ulSize <= STO_P2P_MAX_PACKET && stoIsValidID(uqFrom));
      FUZZ_CHECK(++ct <= STO_P2P_MAX_READY);
    }
    for (INDEX i = 0; i < sfi_ss.Lobbies().GetLobbyDataCount(stoMakeLobbyID(9)); i++) {
      char achKey[STO_LOBBY_DATA_MAX + 1], achValue[STO_LOBBY_DATA_MAX + 1];
      FUZZ_CHECK(sfi_ss.Lobbies().GetLobbyDataByIndex(stoMakeLobbyID(9), i, achKey, sizeof(achKey), achValue,
                                                      sizeof(achValue)));
    }
    FUZZ_CHECK(sfi_ss.Lobbies().GetNumLobbyMembers(stoMakeLobbyID(9)) <= STO_LOBBY_MAX_MEMBERS);
  }
};

inline void stofuzzPeerDatagram(CStoreFuzzInstance &sfi, const uint8_t *pubData, size_t ctSize) {
  sfi.Feed(pubData, ctSize);
}

// Seeds: one well-formed datagram of each kind the directory and the
// instances read.
inline std::vector<std::pair<std::string, std::string>> stofuzzDatagramSeeds(void) {
  std::vector<std::pair<std::string, std::string>> aSeeds;
  const UQUAD uqUser = stofuzzUser();
  const UQUAD uqLobby = stoMakeLobbyID(9);
  SStoreMember sm;
  sm.sm_uqUser = stoMakeUserID(0x55);
  sm.sm_uwPort = 40000;
  sm.sm_strPersona = "Peer";
  auto Add = [&](const char *strName, UBYTE ubKind, ULONG ulSequence, const CStoreWriter &sw) {
    aSeeds.emplace_back(strName, stoWireFrame(ubKind, ulSequence, sw.sw_str));
  };
  {
    CStoreWriter sw;
    sw.UQuad(uqUser);
    sw.Text("Fuzz");
    Add("register", SWK_REGISTER, 1, sw);
  }
  {
    CStoreWriter sw;
    sw.UQuad(uqUser);
    sw.UByte(1);
    sw.Text("Level");
    sw.Text("Sample");
    sw.UByte(STO_FILTER_EQUAL);
    Add("list", SWK_LIST, 4, sw);
  }
  {
    CStoreWriter sw;
    sw.UQuad(uqUser);
    sw.UQuad(uqLobby);
    sw.Text("Key");
    sw.Text("Value");
    Add("set-data", SWK_SET_DATA, 5, sw);
  }
  {
    CStoreWriter sw;
    sw.UByte(SWS_OK);
    SStoreLobbySnapshot sls;
    sls.sls_uqLobby = uqLobby;
    sls.sls_smOwner = sm;
    sls.sls_iType = STO_LOBBY_PUBLIC;
    sls.sls_ctMaxMembers = 4;
    sls.sls_asmMembers.push_back(sm);
    sls.sls_aData.emplace_back("Level", "Sample");
    stoWriteSnapshot(sw, sls);
    Add("answer-snapshot", SWK_ANSWER, 3, sw);
  }
  {
    CStoreWriter sw;
    sw.UByte(SWS_OK);
    sw.UWord(2);
    sw.UQuad(uqLobby);
    sw.UQuad(stoMakeLobbyID(10));
    Add("answer-list", SWK_ANSWER, 2, sw);
  }
  {
    CStoreWriter sw;
    sw.UQuad(uqLobby);
    stoWriteMember(sw, sm);
    Add("notice-joined", SWK_NOTICE_JOINED, 0, sw);
    Add("notice-invite", SWK_NOTICE_INVITE, 0, sw);
  }
  {
    CStoreWriter sw;
    sw.UQuad(uqLobby);
    sw.Text("Level");
    sw.Text("Other");
    Add("notice-data", SWK_NOTICE_DATA, 0, sw);
  }
  {
    CStoreWriter sw;
    sw.UQuad(sm.sm_uqUser);
    sw.UQuad(uqUser);
    sw.Bytes("packet", 6);
    Add("peer-data", SWK_PEER_DATA, 0, sw);
  }
  return aSeeds;
}
