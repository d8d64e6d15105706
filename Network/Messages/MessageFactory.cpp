/*
 * Picks the message class for a type number and returns a newly constructed object of it.
 * netUnpackNextMessage and netReadNextMessage_t call it with the first byte of the incoming data
 * and then let the object read its own fields. A new message class needs its case here, or its
 * type goes to the game environment instead.
 */
#include "Network/Messages/MessageFactory.h"
#include "Network/Messages/ConnectionMessages.h"
#include "Network/Messages/EntityMessages.h"
#include "Network/Messages/RemoteCallMessages.h"
#include "Network/Messages/SessionMessages.h"
#include "Network/Messages/WorldChangeMessages.h"
#include "Network/GameEnv/GameEnvInterface.h"

CNetworkMessage *netCreateMessage(ULONG ulType) {
  switch (ulType) {
  case NMT_REQ_CONNECT: return new CNMConnectRequest();
  case NMT_REQ_CHALLENGE: return new CNMChallengeRequest();
  case NMT_REP_CHALLENGE: return new CNMChallengeResponse();
  case NMT_REP_CONNECT: return new CNMConnectResponse();
  case NMT_DISCONNECT: return new CNMDisconnect();
  case NMT_SESSIONPARAMS: return new CNMSessionParams();
  case NMT_REMAPLIST: return new CNMRemapList();
  case NMT_MODULEINDEX: return new CNMModuleIndex();
  case NMT_CREATE_ENTITY: return new CNMCreateEntity();
  case NMT_DELETE_ENTITY: return new CNMDeleteEntity();
  case NMT_UPDATE: return new CNMUpdateEntity();
  case NMT_INITIAL_UPDATE: return new CNMInitialUpdate();
  case NMT_RELIABLE_RPC: return new CNMReliableRPC();
  case NMT_UNRELIABLE_RPC: return new CNMUnreliableRPC();
  case NMT_KEEPALIVE: return new CNMKeepAlive();
  case NMT_RELIABLE_KEEPALIVE: return new CNMReliableKeepAlive();
  case NMT_PRE_WORLD_CHANGE: return new CNMPreWorldChange();
  case NMT_POST_WORLD_CHANGE: return new CNMPostWorldChange();
  default: {
    // The environment's own messages (the store platform's players and voice).
    CGameEnvInterface *pgei = genvGetCurrent();
    // Without an environment an unlisted type gives null, which the two reading functions report
    // as an unknown type.
    return pgei != nullptr ? pgei->CreateNetworkMessage((INDEX)ulType) : nullptr;
  }
  }
}
