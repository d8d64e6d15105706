/*
 * Runs jorrVoteEnable over a table of semicolon-separated lists and compares what it leaves in the
 * global prj_strDisabledVoteTypes, which is put back at the end.
 */
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Project/GameConstants.h"
#include <gtest/gtest.h>

TEST(VoteEnable, RemovesEveryOccurrenceAndKeepsTheOtherTypes) {
  const CString strSaved = prj_strDisabledVoteTypes;
  const struct {
    const char *strList;
    const char *strType;
    const char *strExpected;
  } aCases[] = {
    {"Kick;Map;kick", "KICK", "Map"},               // doubled, case ignored
    {"Kick; Map ;Restart", "Map", "Kick;Restart"},  // items compare trimmed
    {"Kick;Map", "", "Kick;Map"},                   // an empty type changes nothing
    {"Kick;Map", "Restart", "Kick;Map"},
    {"Kickban;Map", "Kick", "Kickban;Map"},         // whole items only
  };
  for (const auto &c : aCases) {
    // The list is written anew for each row, so a removal does not carry over into the next one.
    prj_strDisabledVoteTypes = c.strList;
    jorrVoteEnable(c.strType);
    EXPECT_STREQ(prj_strDisabledVoteTypes.ConstData(), c.strExpected) << c.strList << " - " << c.strType;
  }
  prj_strDisabledVoteTypes = strSaved;
}
