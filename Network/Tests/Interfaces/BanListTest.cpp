// The ban list: which addresses can be banned, lasting and timed entries,
// expiry on reading, and how the list is written back.

#include "Network/Interfaces/BanList.h"
#include "Network/NetworkConstants.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>

namespace {

// Bans and unbans addresses through the commands, then checks both the answers and the text of
// ser_strBanList. That one string is the whole list: a ; ends each entry, a lasting ban is the
// bare address, and a timed one is the address with its expiry between two # marks. Looking an
// address up also rewrites the string without its expired and unreadable entries. The string is
// shared by the process, so the fixture saves it, empties it and puts it back.
class BanList : public ::testing::Test {
protected:
  CString bl_strSaved;
  void SetUp(void) override {
    bl_strSaved = ser_strBanList;
    ser_strBanList = "";
  }
  void TearDown(void) override { ser_strBanList = bl_strSaved; }
};

TEST_F(BanList, OnlyUsableAddressesAreBanned) {
  jorrBanIP("1.2.3.4");    // 7 characters
  jorrBanIP("1.2.3.");     // 6
  jorrBanIP("1.2.3.5;x");  // a separator
  jorrBanIP("1.2.3.6#x");  // the expiry mark
  // The timed command refuses the expiry mark in an address just as the lasting one does.
  jorrTimeBanIP("1.2.3.7#", 10);
  jorrBanIP("");
  EXPECT_STREQ(ser_strBanList.ConstData(), "1.2.3.4;");
  EXPECT_TRUE(serIsBanned("1.2.3.4"));
  EXPECT_FALSE(serIsBanned("1.2.3."));
  EXPECT_FALSE(serIsBanned("1.2.3.6#x"));
}

TEST_F(BanList, APeerIsBannedByItsAddressWithoutThePort) {
  const struct {
    const char *strPeer;
    const char *strBan;
  } aCases[] = {
    {"10.0.0.7:50123", "10.0.0.7"},
    {"10.0.0.7", "10.0.0.7"},
    {"host.example:1", "host.example"},
    {":25600", ""},
    {"", ""},
  };
  for (const auto &c : aCases) EXPECT_STREQ(serGetBanAddress(c.strPeer).ConstData(), c.strBan) << c.strPeer;
  jorrBanIP("10.0.0.7");
  EXPECT_TRUE(serIsBanned(serGetBanAddress("10.0.0.7:50123")));
  EXPECT_TRUE(serIsBanned(serGetBanAddress("10.0.0.7:50999")));
}

TEST_F(BanList, AddressesMatchIgnoringCaseAndBanningAgainKeepsOneEntry) {
  jorrBanIP("host.example");
  jorrBanIP("HOST.example");
  // The entry is replaced, not kept, so the latest spelling stands in the list.
  EXPECT_STREQ(ser_strBanList.ConstData(), "HOST.example;");
  jorrUnBanIP("host.EXAMPLE");
  EXPECT_TRUE(ser_strBanList.IsEmpty());
}

TEST_F(BanList, TimedBansExpireAndOnlyMoveLater) {
  jorrTimeBanIP("10.1.1.1", 30);
  EXPECT_TRUE(serIsTemporarilyBanned("10.1.1.1"));
  // The expiry is part of the text, so comparing the whole string shows whether it moved.
  const CString strThirty = ser_strBanList;
  jorrTimeBanIP("10.1.1.1", 5);  // earlier: kept
  EXPECT_STREQ(ser_strBanList.ConstData(), strThirty.ConstData());
  jorrTimeBanIP("10.1.1.1", 60);
  EXPECT_STRNE(ser_strBanList.ConstData(), strThirty.ConstData());
  // No minutes, or negative ones, expire at once.
  jorrTimeBanIP("10.2.2.2", -5);
  EXPECT_FALSE(serIsBanned("10.2.2.2"));
  // A lasting ban stays lasting.
  jorrBanIP("10.3.3.3");
  jorrTimeBanIP("10.3.3.3", 10);
  EXPECT_TRUE(serIsBanned("10.3.3.3"));
  EXPECT_FALSE(serIsTemporarilyBanned("10.3.3.3"));
}

TEST_F(BanList, ReadingDropsExpiredAndUnreadableEntries) {
  // The list holds a past date, a text that is no date, a lasting ban, an empty entry and a
  // far-off date. Only the third and the last survive.
  ser_strBanList = "10.0.0.1#2001/01/01 00:00:00#;10.0.0.2#not a date#;10.0.0.3;;10.0.0.4#2999/01/01 10:00:00#;";
  EXPECT_TRUE(serIsBanned("10.0.0.3"));
  EXPECT_TRUE(serIsTemporarilyBanned("10.0.0.4"));
  // The lookups above have already rewritten the string; no command was needed to tidy it.
  EXPECT_STREQ(ser_strBanList.ConstData(), "10.0.0.3;10.0.0.4#2999/01/01 10:00:00#;");
  CLogLines ll;
  jorrShowBanList();
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{"Ban list contains 2 addresses:\n", "  0: 10.0.0.3 permanent,\n",
                                                   "  1: 10.0.0.4 until 2999/01/01 10:00:00,\n"}));
}

}  // namespace
