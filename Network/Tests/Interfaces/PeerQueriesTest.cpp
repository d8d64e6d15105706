// What the game asks the network and the platform of players: pings, the
// viewed entity, update records and platform names.

#include "Network/Interfaces/LocalInterface.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include <gtest/gtest.h>

namespace {

// A transport that measured 40 ms more per slot.
class CMeasuringInterface : public CLocalInterface {
public:
  INDEX MeasureClientPing(INDEX iClient) const override { return 40 * (iClient + 1); }
};

TEST(PeerQueries, PingIsMinusOneOutsideThePlayerSlots) {
  CLocalInterface li;
  CMeasuringInterface mi;
  const struct {
    INDEX iClient;
    INDEX iLocal;
    INDEX iMeasured;
  } aCases[] = {
    {-1, -1, -1}, {0, 0, 40}, {17, 0, 720}, {18, -1, -1}, {1000, -1, -1},
  };
  for (const auto &c : aCases) {
    EXPECT_EQ(li.GetClientPing(c.iClient), c.iLocal) << c.iClient;
    EXPECT_EQ(mi.GetClientPing(c.iClient), c.iMeasured) << c.iClient;
  }
}

TEST(PeerQueries, WithoutPeersThereIsNoUpdateRecordAndNoPlatformName) {
  CLocalInterface li;
  li.SetViewerEntity(Handle<CEntity>(), 3);
  EXPECT_EQ(li.FindEntityUpdateRecord(Handle<CEntity>()), nullptr);
  SEntityUpdateRecord eur;
  EXPECT_EQ(eur.eur_fPriority, 0.0f);

  CGameEnvInterface gei;
  EXPECT_FALSE(gei.UsesPlatformSessions());
  for (INDEX iPlayer : {0, 17}) {
    CString strName = "unset";
    gei.GetPlayerName(strName, iPlayer);
    EXPECT_STREQ(strName, "");
  }
}

}  // namespace
