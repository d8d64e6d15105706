#pragma once
// The store environment's handling of the player and voice messages from
// any bytes, as a server hears them from each connection and as a client
// hears them from its server. Whatever they hold, nothing crashes and the
// player table stays sound: player indices of the game, valid identifiers,
// no index and no identifier twice.

#include "Network/Store/SteamGameEnvInterface.h"
#include "Network/Store/SteamPlayerTable.h"
#include "Network/Interfaces/ServerInterface.h"
#include "Network/Messages/PlayerMessages.h"
#include "Network/Messages/VoiceMessages.h"
#include "Network/NetworkState.h"
#include "Platform/Store/StoreIDs.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// A message of the kinds 32 to 37 read at the cursor, or null.
inline std::unique_ptr<CNetworkMessage> netfuzzStorePlayerMessage(const UBYTE *&pub, SLONG &slLeft) {
  if (slLeft <= 0) return nullptr;
  std::unique_ptr<CNetworkMessage> pnm;
  switch (pub[0]) {
    case NMT_PLAYER_ADD: pnm = std::make_unique<CNMPlayerAdd>(); break;
    case NMT_PLAYER_REMOVE: pnm = std::make_unique<CNMPlayerRemove>(); break;
    case NMT_VOICE_MUTE: pnm = std::make_unique<CNMVoiceMute>(); break;
    case NMT_VOICE_UNMUTE: pnm = std::make_unique<CNMVoiceUnmute>(); break;
    case NMT_VOICE_DATA: pnm = std::make_unique<CNMVoiceData>(); break;
    case NMT_USING_VOICE: pnm = std::make_unique<CNMUsingVoice>(); break;
    default: return nullptr;
  }
  if (!pnm->Unpack(pub, slLeft)) return nullptr;
  return pnm;
}

inline void netfuzzCheckPlayerTable(const CSteamPlayerTable &ppt) {
  const INDEX ct = ppt.ppt_cspPlayers.Count();
  for (INDEX i = 0; i < ct; i++) {
    const CSteamPlayer &sp = *ppt.ppt_cspPlayers[i];
    FUZZ_CHECK(sp.sp_iPlayer >= 0 && sp.sp_iPlayer < GENV_PLAYER_INDICES);
    FUZZ_CHECK(stoIsValidID(sp.sp_uqUser));
    for (INDEX j = i + 1; j < ct; j++) {
      FUZZ_CHECK(ppt.ppt_cspPlayers[j]->sp_iPlayer != sp.sp_iPlayer);
      FUZZ_CHECK(ppt.ppt_cspPlayers[j]->sp_uqUser != sp.sp_uqUser);
    }
  }
}

inline void netfuzzStorePlayerMessages(const uint8_t *pubData, size_t ctSize) {
  std::vector<std::unique_ptr<CNetworkMessage>> apnm;
  const UBYTE *pub = pubData;
  SLONG slLeft = (SLONG)ctSize;
  while (apnm.size() < 64) {
    std::unique_ptr<CNetworkMessage> pnm = netfuzzStorePlayerMessage(pub, slLeft);
    if (pnm == nullptr) break;
    apnm.push_back(std::move(pnm));
  }
  CNetworkInterface *pniSaved = netGetNetworkInterface();
  const SNetworkState nsSaved = netGetState();
  CSteamGameEnvInterface sgei;
  sgei.sgei_pptPlayers = new CSteamPlayerTable;
  {
    // The server: its own player and one client, each message heard from
    // a connection by the message's order.
    CServerInterface si;
    netSetNetworkInterface(&si);
    sgei.sgei_pptPlayers->AddOrUpdate(NET_SERVER_SLOT, TRUE, stoMakeUserID(1));
    sgei.sgei_pptPlayers->AddOrUpdate(0, FALSE, stoMakeUserID(2));
    for (size_t i = 0; i < apnm.size(); i++) {
      si.si_iCurrentConnection = (INDEX)(i % NET_CONNECTIONS) - 1;
      sgei.HandleNetworkMessage(apnm[i].get());
      si.si_iCurrentConnection = -1;
      netfuzzCheckPlayerTable(*sgei.sgei_pptPlayers);
    }
    netSetNetworkInterface(nullptr);
  }
  // The client.
  sgei.sgei_pptPlayers->Clear();
  netSetState(SNetworkState{});
  for (const auto &pnm : apnm) {
    sgei.HandleNetworkMessage(pnm.get());
    netfuzzCheckPlayerTable(*sgei.sgei_pptPlayers);
  }
  delete sgei.sgei_pptPlayers;
  sgei.sgei_pptPlayers = nullptr;
  netSetState(nsSaved);
  netSetNetworkInterface(pniSaved);
}
