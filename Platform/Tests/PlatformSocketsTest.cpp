// The socket layer's own parts that need no peer: error names, dotted
// texts and the host names it hands to the resolver.
#include "Platform/PlatformSockets.h"
#include <cerrno>
#include <gtest/gtest.h>
#include <string>

TEST(PlatformSockets, ErrorNamesAndDottedTexts) {
  EXPECT_STREQ(pltSocketErrorName(EADDRINUSE), "EADDRINUSE");
  EXPECT_STREQ(pltSocketErrorName(EAGAIN), "EAGAIN");
  EXPECT_STREQ(pltSocketErrorName(0), "Unknown error");
  EXPECT_STREQ(pltSocketErrorName(123456), "Unknown error");
  ULONG ulIP = 0;
  EXPECT_TRUE(pltParseDottedIPv4("255.255.255.255", ulIP));
  EXPECT_EQ(ulIP, 0xFFFFFFFFUL);
  EXPECT_FALSE(pltParseDottedIPv4("1.2.3", ulIP));
  EXPECT_FALSE(pltParseDottedIPv4("1.2.3.4 ", ulIP));
  char achText[16];
  pltFormatDottedIPv4(0xC0A80001UL, achText);
  EXPECT_STREQ(achText, "192.168.0.1");
  ULONG aulIPs[4];
  EXPECT_EQ(pltResolveHostIPv4(std::string(254, 'a').c_str(), aulIPs, 4), 0);
  EXPECT_EQ(pltResolveHostIPv4("has space", aulIPs, 4), 0);
  ASSERT_GE(pltResolveHostIPv4("localhost", aulIPs, 4), 1);
  EXPECT_EQ(aulIPs[0], 0x7F000001UL);
}
