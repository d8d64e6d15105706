// The server's console commands: kicking a client by its index.

#include "Network/Interfaces/ServerCommands.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Stands in for the current network interface and records the indices that jorrKickClient passes
// on, so a forwarded kick can be told from a refused one without real connections.
class CKickRecorder : public CNetworkInterface {
public:
  BOOL kr_bServer = TRUE;
  std::vector<INDEX> kr_aiKicked;
  BOOL IsServer(void) const override { return kr_bServer; }
  void KickClient(INDEX iClient) override { kr_aiKicked.push_back(iClient); }
};

TEST(ServerCommands, KickTakesTheClientSlotsOfAServerOnly) {
  CNetworkInterface *pniSaved = netGetNetworkInterface();
  CKickRecorder kr;
  netSetNetworkInterface(&kr);
  CLogLines ll;
  // 0 and 15 are the ends of the accepted range. 16 and -1 lie just outside it, so each adds one
  // log line and no kick.
  for (INDEX i : {0, 15, 16, -1}) jorrKickClient(i);
  EXPECT_EQ(kr.kr_aiKicked, (std::vector<INDEX>{0, 15}));
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{"Invalid client index.\n", "Invalid client index.\n"}));
  // Not a server: nothing to kick, nothing said.
  kr.kr_bServer = FALSE;
  jorrKickClient(3);
  jorrKickClient(16);
  EXPECT_EQ(kr.kr_aiKicked.size(), 2u);
  EXPECT_EQ(ll.Lines().size(), 2u);
  netSetNetworkInterface(pniSaved);
}

}  // namespace
