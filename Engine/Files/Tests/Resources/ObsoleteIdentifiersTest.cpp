// Older content's identifiers translated to files through the two tables.

#include "Engine/Files/Resources/ObsoleteIdentifiers.h"
#include <gtest/gtest.h>

namespace {

// Fills the two tables through the add call, then runs a list of look-ups against them, each of
// which must give a path or an empty string. The tables outlive a test, so the fixture empties
// both after it and leaves no pairs behind for the next.
class ObsoleteIdentifiers : public ::testing::Test {
protected:
  void TearDown() override {
    for (INDEX i = 0; i < RES_OBSOLETE_TABLES; i++) resClearObsoleteIdentifierPaths(i);
  }
};

TEST_F(ObsoleteIdentifiers, TheFirstPairOfTheTableWins) {
  resAddObsoleteIdentifierPath(RES_OBSOLETE_PARAMS, "Grunt", "Content/X/Grunt.ep");
  resAddObsoleteIdentifierPath(RES_OBSOLETE_PARAMS, "Grunt", "Content/X/Other.ep");
  resAddObsoleteIdentifierPath(RES_OBSOLETE_CLASS_PARAMS, "Tank", "Content/X/Tank.ep");
  // Added on purpose: looking up an empty identifier below must still give an empty path.
  resAddObsoleteIdentifierPath(RES_OBSOLETE_PARAMS, "", "Content/X/Nameless.ep");
  // Index 7 lies outside the two tables, so this pair must not disturb the look-ups of "Grunt".
  resAddObsoleteIdentifierPath(7, "Grunt", "Content/X/Lost.ep");
  const struct {
    INDEX iTable;
    const char *strIdentifier;
    const char *strPath;
  } aCases[] = {
    {RES_OBSOLETE_PARAMS, "Grunt", "Content/X/Grunt.ep"},
    {RES_OBSOLETE_PARAMS, "grunt", ""},  // identifiers compare exactly
    {RES_OBSOLETE_PARAMS, "Tank", ""},   // each table on its own
    {RES_OBSOLETE_CLASS_PARAMS, "Tank", "Content/X/Tank.ep"},
    {RES_OBSOLETE_PARAMS, "", ""},
    {RES_OBSOLETE_PARAMS, nullptr, ""},
    {-1, "Grunt", ""},
    {RES_OBSOLETE_TABLES, "Grunt", ""},
  };
  for (const auto &c : aCases) {
    // Streaming a null char pointer is undefined, so the message names it instead.
    EXPECT_STREQ(resGetObsoleteIdentifierPath(c.iTable, c.strIdentifier), c.strPath)
      << c.iTable << " " << (c.strIdentifier != nullptr ? c.strIdentifier : "null");
  }
  // Clearing one table must leave the other's pairs in place.
  resClearObsoleteIdentifierPaths(RES_OBSOLETE_PARAMS);
  EXPECT_STREQ(resGetObsoleteIdentifierPath(RES_OBSOLETE_PARAMS, "Grunt"), "");
  EXPECT_STREQ(resGetObsoleteIdentifierPath(RES_OBSOLETE_CLASS_PARAMS, "Tank"), "Content/X/Tank.ep");
}

}  // namespace
