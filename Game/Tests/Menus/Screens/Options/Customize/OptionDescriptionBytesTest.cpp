// The option description reader's fuzz entry on its seeds and on bytes of
// every kind: no property breaks, and the seeds read as named.
#include "Game/Menus/Screens/Fuzz/Options/OptionDescriptionSeeds.h"
#include <gtest/gtest.h>
#include <random>

namespace {

// The table is matched to odfSeeds() by position, so a seed added or moved there needs the same
// change here. An empty error text stands for a reading that reached the end.
TEST(OptionDescriptionBytes, TheSeedsKeepEveryPropertyAndReadAsNamed) {
  const struct {
    const char *c_strName;
    size_t c_ctWidgets;
    INDEX c_ctRecords;
    INDEX c_ctRows;
    const char *c_strError;
  } aExpected[] = {
    {"every-kind", 4, 4, 3, ""},
    {"latin1", 0, 0, 0, ""},
    // Neither an empty range nor ends that are no numbers (they read as 0)
    // make a slider.
    {"empty-range", 2, 2, 0, ""},
    {"run-together", 0, 0, 0, "<memory stream>(2): Expected whitespace, but found 'n'."},
    {"line-feed-in-value", 0, 0, 0, "<memory stream>(3): Expected '\"', but found '\n'."},
    {"wrong-end-tag", 1, 0, 1, "<memory stream>(2): Expected '</item>', but found '</items>'."},
    {"extra-attribute", 0, 0, 0, "<memory stream>(2): Expected end of '<widget>' tag but found '<x=\"1\"/>'."},
    {"cut-short", 0, 0, 0, "<memory stream>(2): Unexpected end of file."},
    {"empty", 0, 0, 0, "<memory stream>(1): Expected '<?xml', but found ''."},
  };
  const auto aSeeds = odfSeeds();
  // A fatal check, because the loop takes aExpected[i] for each seed and would run past the table
  // if there were more seeds than rows.
  ASSERT_EQ(aSeeds.size(), std::size(aExpected));
  for (size_t i = 0; i < aSeeds.size(); i++) {
    const auto &c = aExpected[i];
    EXPECT_EQ(aSeeds[i].first, c.c_strName);
    const std::string &str = aSeeds[i].second;
    const SOptionDescriptionRun odr = odfFuzzOptionDescription((const uint8_t *)str.data(), str.size());
    EXPECT_EQ(odr.odr_aoiWidgets.size(), c.c_ctWidgets) << c.c_strName;
    EXPECT_EQ(odr.odr_ctRecords, c.c_ctRecords) << c.c_strName;
    // Widgets, rows and records are counted apart because they can differ: "empty-range" hands on
    // 2 widgets and 2 records but makes 0 rows, while "wrong-end-tag" makes 1 row and 0 records,
    // since its damage comes after the widget.
    INDEX ctRows = 0;
    for (const SOdfItem &oi : odr.odr_aoiWidgets) ctRows += oi.oi_bRow ? 1 : 0;
    EXPECT_EQ(ctRows, c.c_ctRows) << c.c_strName;
    EXPECT_EQ(odr.odr_strError, c.c_strError) << c.c_strName;
  }
}

TEST(OptionDescriptionBytes, RandomAndMutatedBytesBreakNoProperty) {
  // With a fixed seed and plain remainders instead of a library distribution, the inputs are the
  // same on each run, so a failure can be repeated.
  std::mt19937 rng(20261231);
  static const char *const astrParts[] = {
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<menu>", "</menu>", "<item", " cvar=\"a\"", " name=\"N\"",
    " tooltip=\"&amp;lt;\"", ">", "/>", "</item>", "<widget", " type=\"slider\"", " type=\"checkbox\"",
    " type=\"multichoice\"", " min=\"-1e3\"", " max=\"0.5\"", "</widget>", "<choice", " value=\"1\"", "\n", " ",
    "\"", "&quot;", "\0",
  };
  for (INDEX iRun = 0; iRun < 3000; iRun++) {
    std::string str;
    const INDEX ctParts = rng() % 24;
    for (INDEX i = 0; i < ctParts; i++) {
      // About one part in five is a single random byte; the rest are whole tokens, which get the
      // input further into the grammar than pure noise would.
      if (rng() % 5 == 0) str += (char)(rng() % 256);
      else str += std::string(astrParts[rng() % std::size(astrParts)]);
    }
    odfFuzzOptionDescription((const uint8_t *)str.data(), str.size());
  }
  // Every seed cut at every length and with each byte replaced.
  for (const auto &seed : odfSeeds()) {
    const std::string &strSeed = seed.second;
    // The count runs from 0 up to and including the full size, so the empty input and the whole
    // seed are covered too.
    for (size_t ct = 0; ct <= strSeed.size(); ct++) odfFuzzOptionDescription((const uint8_t *)strSeed.data(), ct);
    for (size_t i = 0; i < strSeed.size(); i++) {
      // A fresh copy for each position keeps the input at most one byte away from the seed.
      std::string str = strSeed;
      str[i] = (char)(rng() % 256);
      odfFuzzOptionDescription((const uint8_t *)str.data(), str.size());
    }
  }
  // An empty std::string still has a data pointer that is not null, so the null pointer needs a
  // call of its own.
  odfFuzzOptionDescription(nullptr, 0);
}

}  // namespace
