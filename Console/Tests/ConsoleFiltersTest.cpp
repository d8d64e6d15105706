// The console's message-kind filters: parsing a filter text and the two
// masks that follow the filter settings.

#include "Console/ConsoleConstants.h"
#include "Console/ConsoleFilters.h"
#include "Console/Fuzz/MessageTypeFilterFuzzing.h"
#include "Engine/Base/Tests/DamagedBytes.h"
#include <gtest/gtest.h>

namespace {

// Each kind is one bit and a parsed text is the sum of its items: warning 16 and error 32 give 48,
// Info 4 and Fatal 64 give 68. The value -1 has every bit set, so it also covers bits that no name
// stands for.
TEST(ConsoleFilters, FilterTextsParseToTheirKinds) {
  struct SCase { const char *strText; INDEX iMask; } acases[] = {
    {"*", -1},
    {"", 0},
    {nullptr, 0},
    {"warning|error", 48},
    {"Info | Fatal", 68},
    {"Info|Log|Warning|Error|Fatal", 117},
    {" TRACE |debug\n", 10},
    {"Info\t", 0},       // tabs are not blanks here
    {"None", 0},
    {"Info|Nonsense||", 4},
    {"* ", 0},            // only the whole text "*" is every kind
    {"Info|*", 4},
    {"Warn|Errors", 0},   // whole items only
    {"|||", 0},
  };
  for (const SCase &c : acases) {
    EXPECT_EQ(conParseMessageTypeFilter(c.strText), c.iMask) << (c.strText != nullptr ? c.strText : "(null)");
  }
}

// The settings are globals, so their values are copied when the fixture is constructed, before the
// test body changes them.
class ConsoleFilterSettings : public testing::Test {
protected:
  BOOL cfs_bFilteringWas = con_bFiltering;
  CString cfs_strMainWas = con_strMainFilter;
  CString cfs_strLastLinesWas = con_strLastLinesFilter;
  void TearDown() override {
    con_bFiltering = cfs_bFilteringWas;
    con_strMainFilter = cfs_strMainWas;
    con_strLastLinesFilter = cfs_strLastLinesWas;
    // Restoring the texts is not enough: the masks are derived from them and would keep this
    // test's values for later tests.
    conUpdateFilters();
  }
};

TEST_F(ConsoleFilterSettings, MasksFollowTheSettingsAndAreEveryKindWithoutFiltering) {
  con_bFiltering = TRUE;
  con_strMainFilter = "warning|error";
  con_strLastLinesFilter = "Info | Fatal";
  conUpdateFilters();
  EXPECT_EQ(conGetMainFilterMask(), 48);
  EXPECT_EQ(conGetLastLinesFilterMask(), 68);

  // Both filter texts stay set here, so -1 can only come from the switch.
  con_bFiltering = FALSE;
  conUpdateFilters();
  EXPECT_EQ(conGetMainFilterMask(), -1);
  EXPECT_EQ(conGetLastLinesFilterMask(), -1);
}

TEST(ConsoleFilterFuzz, DamagedFilterTextsGiveKnownKindsOnly) {
  CDamagedBytes db;
  for (const std::string strSeed : {"Info|Log|Warning|Error|Fatal", " trace | DEBUG |*", "*"}) {
    for (INDEX i = 0; i < 200; i++) {
      const std::string str = db.Copy(strSeed, i);
      confuzzParseFilter(reinterpret_cast<const uint8_t *>(str.data()), str.size());
    }
  }
  // The explicit length 10 (4 + 1 + 5) keeps the zero byte and what follows; without it the string
  // would end at "Info".
  const std::string strZero("Info\0Error", 10);
  confuzzParseFilter(reinterpret_cast<const uint8_t *>(strZero.data()), strZero.size());
}

}  // namespace
