// The remote-console client record: connecting by "name:address" and the
// listeners it keeps.

#include "Console/ConsoleProtocols.h"
#include <gtest/gtest.h>
#include <string>

namespace {

std::string rct_strOpened;

class CRctProtocol : public CRConClientProtocol {
public:
  BOOL Open(const char *strAddress, void *pvOwner) override {
    rct_strOpened = std::string(strAddress) + (pvOwner != nullptr ? " owned" : "");
    return strAddress[0] != 0;
  }
};
CRConClientProtocol *RctCreate(void) { return new CRctProtocol; }
void RctListen(void *, const char *) {}

TEST(RConClient, ConnectsByNameAndKeepsItsListeners) {
  rconRegisterClientProtocol("rcttest", RctCreate);
  SRConClient rcc;
  rconInitClient(rcc);
  EXPECT_EQ(rcc.rcc_iSession, -1);
  EXPECT_EQ(rcc.rcc_prcpProtocol, nullptr);

  INDEX iOwner = 0;
  EXPECT_TRUE(rconConnectClient(rcc, "rcttest:here", &iOwner));
  EXPECT_NE(rcc.rcc_prcpProtocol, nullptr);
  EXPECT_EQ(rct_strOpened, "here owned");
  // One that does not open, or an unknown protocol, leaves none.
  EXPECT_FALSE(rconConnectClient(rcc, "rcttest:", nullptr));
  EXPECT_EQ(rcc.rcc_prcpProtocol, nullptr);
  EXPECT_FALSE(rconConnectClient(rcc, "nosuch:here", nullptr));

  for (INDEX i = 0; i < 20; i++) rconAddClientListener(rcc, RctListen, &iOwner);
  ASSERT_EQ(rcc.rcc_arclListeners.Count(), 20);
  EXPECT_EQ(rcc.rcc_arclListeners[19].rcl_pvObject, &iOwner);
  EXPECT_TRUE(rconConnectClient(rcc, "rcttest:again", nullptr));
  rconInitClient(rcc);
  EXPECT_EQ(rcc.rcc_arclListeners.Count(), 0);
  EXPECT_EQ(rcc.rcc_prcpProtocol, nullptr);
  rconUnregisterClientProtocol("rcttest");
}

}  // namespace
