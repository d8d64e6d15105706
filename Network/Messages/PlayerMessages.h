#pragma once
// The store platform's player list and voice chat: made by the game
// environment (netCreateMessage hands it every type it does not know), each
// printing its own first dump line.

#include "Network/Messages/NetworkMessage.h"

template<class T, ULONG TYPE> class CNMPlayerOf : public CNetworkMessageOf<T, TYPE, TRUE, FALSE> {
public:
  INDEX nmp_iPlayer = -1;
  UQUAD nmp_uqUser = 0;          // the player's store identity

  void Set(INDEX iPlayer, UQUAD uqUser) {
    nmp_iPlayer = iPlayer;
    nmp_uqUser = uqUser;
  }
  void Reset(void) override {
    CNetworkMessage::Reset();
    this->nm_ulType = TYPE;
    nmp_iPlayer = -1;
    nmp_uqUser = 0;
  }
  template<class A> void Fields(A &a) {
    a.Number(nmp_iPlayer, 1, TRUE);
    a.Number(nmp_uqUser, 8);
  }
};

class CNMPlayerAdd : public CNMPlayerOf<CNMPlayerAdd, NMT_PLAYER_ADD> {
protected:
  void DumpHeader(void) const override;
  void DumpFields(void) const override;
};

class CNMPlayerRemove : public CNMPlayerOf<CNMPlayerRemove, NMT_PLAYER_REMOVE> {
protected:
  void DumpHeader(void) const override;
};
