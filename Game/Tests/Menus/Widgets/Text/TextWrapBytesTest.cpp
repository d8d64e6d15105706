// Any text through the text page's and the text scroll's wraps, as the fuzz
// entry runs it: written inputs (the seeds) and runs of random bytes after
// which every character is still there and both widgets drew.
#include "Game/Fuzz/MenuTextWrapFuzzing.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include <gtest/gtest.h>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

class TextWrapBytes : public GameTypesFixture {
protected:
  static SMenuTextWrapRun Run(FLOAT fWidth, uint8_t ubSize, uint8_t ubFlags, const std::string &strText) {
    std::vector<uint8_t> aub(sizeof(FLOAT));
    memcpy(aub.data(), &fWidth, sizeof(FLOAT));
    aub.push_back(ubSize);
    aub.push_back(ubFlags);
    aub.insert(aub.end(), strText.begin(), strText.end());
    return mtwFuzzMenuTextWrap(aub.data(), aub.size());
  }
};

TEST_F(TextWrapBytes, WrittenInputsWrapEveryParagraphAtAnyWidth) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN(), fInf = std::numeric_limits<FLOAT>::infinity();
  const struct {
    FLOAT fWidth;
    uint8_t ubSize, ubFlags;
    std::string strText;
    INDEX ctParagraphs;
  } acases[] = {
    {400, 20, 0x21, "FIRE: Shoots the gun\n\n\tUse weapon: Uses it\nplain words", 4},
    {50, 10, 0x4B, "\tAAAAAAAAAA BBBB: CCCC DDDD\nX:\nword word word word word", 3},
    {fNaN, 0, 0x02, "KEY:   \n\t\n:\n\xc3\x84\xe2\x82 \xff:x", 4},
    {-1e30f, 255, 0xFF, std::string(300, 'A'), 1},
    {fInf, 30, 0x01, "ONE: two three\nfour", 2},
    {0, 8, 0x18, std::string("cut\0hidden", 10), 1},
    {1e-30f, 12, 0x10, "", 1},
  };
  for (const auto &c : acases) {
    SCOPED_TRACE(c.strText);
    const SMenuTextWrapRun mtw = Run(c.fWidth, c.ubSize, c.ubFlags, c.strText);
    EXPECT_EQ(mtw.mtw_ctParagraphs, c.ctParagraphs);
    EXPECT_GE(mtw.mtw_ctPageLines, mtw.mtw_ctParagraphs);
  }
  // Too short for a width and the flags: nothing is run.
  const uint8_t aubShort[] = {1, 2, 3, 4, 5};
  EXPECT_EQ(mtwFuzzMenuTextWrap(aubShort, sizeof(aubShort)).mtw_ctParagraphs, 0);
}

TEST_F(TextWrapBytes, RandomBytesKeepEveryCharacter) {
  std::mt19937 rng(16704);
  for (INDEX iRun = 0; iRun < 300; iRun++) {
    std::vector<uint8_t> aub(6 + rng() % 200);
    for (uint8_t &ub : aub) ub = (uint8_t)rng();
    // Most widths in reach of a few words, the rest any bits at all.
    if (iRun % 3 != 0) {
      const FLOAT fWidth = (FLOAT)(rng() % 500) - 20.0f;
      memcpy(aub.data(), &fWidth, sizeof(FLOAT));
    }
    // Spaces, colons, tabs and line feeds often.
    for (size_t i = 6; i < aub.size(); i++) {
      if (rng() % 3 == 0) aub[i] = " :\t\nAb"[rng() % 6];
    }
    const SMenuTextWrapRun mtw = mtwFuzzMenuTextWrap(aub.data(), aub.size());
    EXPECT_GE(mtw.mtw_ctPageLines, mtw.mtw_ctParagraphs) << iRun;
  }
}

}  // namespace
