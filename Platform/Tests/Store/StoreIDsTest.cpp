// Store identifiers: which are valid, and their text form both ways.

#include "Platform/Store/StoreIDs.h"
#include <gtest/gtest.h>

namespace {

// Each case changes one part of an otherwise well-formed identifier, so its name tells which check
// decides. The bounds lie side by side: for a user, instances 0 and 5 fail while 4 passes, and
// universe 5 passes while 6 fails. A clan passes with instance 0, which a user may not have.
TEST(StoreIDs, ValidityFollowsTypeUniverseInstanceAndAccount) {
  struct SCase {
    const char *strName;
    UQUAD uqID;
    BOOL bValid;
  } acases[] = {
    {"user", stoMakeUserID(1), TRUE},
    {"user, no account", stoMakeUserID(0), FALSE},
    {"user, instance 0", stoMakeID(5, 0, STO_ACCOUNT_INDIVIDUAL, STO_UNIVERSE_PUBLIC), FALSE},
    {"user, instance 4", stoMakeID(5, 4, STO_ACCOUNT_INDIVIDUAL, STO_UNIVERSE_PUBLIC), TRUE},
    {"user, instance 5", stoMakeID(5, 5, STO_ACCOUNT_INDIVIDUAL, STO_UNIVERSE_PUBLIC), FALSE},
    {"lobby", stoMakeLobbyID(9), TRUE},
    {"lobby, no account", stoMakeLobbyID(0), FALSE},
    {"clan", stoMakeID(3, 0, STO_ACCOUNT_CLAN, STO_UNIVERSE_PUBLIC), TRUE},
    {"clan, instance 1", stoMakeID(3, 1, STO_ACCOUNT_CLAN, STO_UNIVERSE_PUBLIC), FALSE},
    {"type 0", stoMakeID(3, 1, 0, STO_UNIVERSE_PUBLIC), FALSE},
    {"type 11", stoMakeID(3, 1, 11, STO_UNIVERSE_PUBLIC), FALSE},
    {"universe 0", stoMakeID(3, 1, STO_ACCOUNT_INDIVIDUAL, 0), FALSE},
    {"universe 5", stoMakeID(3, 1, STO_ACCOUNT_INDIVIDUAL, 5), TRUE},
    {"universe 6", stoMakeID(3, 1, STO_ACCOUNT_INDIVIDUAL, 6), FALSE},
    {"zero", 0, FALSE},
  };
  for (const SCase &c : acases) EXPECT_EQ(stoIsValidID(c.uqID), c.bValid) << c.strName;
  // The fields come back as made.
  const UQUAD uq = stoMakeID(0xDEADBEEF, 0x12345, 9, 4);
  // The account fills its whole 32 bits here, so a field that spilled into its neighbour would
  // change one of the other three.
  EXPECT_EQ(stoAccountOf(uq), 0xDEADBEEFu);
  EXPECT_EQ(stoInstanceOf(uq), 0x12345u);
  EXPECT_EQ(stoTypeOf(uq), 9u);
  EXPECT_EQ(stoUniverseOf(uq), 4u);
}

TEST(StoreIDs, TextsAreHexadecimalBothWays) {
  const UQUAD uqLobby = stoMakeLobbyID(0xABCDEF01);
  // The last eight digits are the account. The text has 15 digits, as no leading zero is written.
  EXPECT_EQ(stoIDToText(uqLobby), "1840000abcdef01");
  UQUAD uq = 0;
  EXPECT_TRUE(stoIDFromText(stoIDToText(uqLobby).c_str(), uq));
  EXPECT_EQ(uq, uqLobby);
  struct SCase {
    const char *strText;
    BOOL bRead;
    UQUAD uqID;
  } acases[] = {
    {"0x1840000ABCDEF01", TRUE, uqLobby},
    {"ffffffffffffffff", TRUE, ~0ULL},
    {"0", TRUE, 0},
    {"", FALSE, 0},
    {"0x", FALSE, 0},
    {"10000000000000000", FALSE, 0},  // 17 digits
    {"12g4", FALSE, 0},
    {" 12", FALSE, 0},
    {"-1", FALSE, 0},
  };
  // Sixteen digits are the most that fit in 64 bits, so sixteen f's read and seventeen digits are
  // refused, not cut.
  for (const SCase &c : acases) {
    EXPECT_EQ(stoIDFromText(c.strText, uq), c.bRead) << c.strText;
    EXPECT_EQ(uq, c.uqID) << c.strText;
  }
  EXPECT_FALSE(stoIDFromText(nullptr, uq));
}

}  // namespace
