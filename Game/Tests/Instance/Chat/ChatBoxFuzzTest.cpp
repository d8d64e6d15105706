// The chat box's fuzz bodies over the seeds they start from: pasted texts
// with line breaks of both kinds, blank lines, invalid UTF-8 and zeros, and
// key sequences with Ctrl, arriving lines and layouts of any height.
#include "Game/Fuzz/Chat/ChatBoxFuzzing.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<UBYTE> Bytes(UBYTE ubFirst, const std::string &str) {
  std::vector<UBYTE> aub = {ubFirst};
  aub.insert(aub.end(), str.begin(), str.end());
  return aub;
}

TEST(ChatBoxFuzz, ThePasteSeedsPassTheBody) {
  const std::vector<std::vector<UBYTE>> aaubSeeds = {
    {},
    {3},
    Bytes(0, "a\nb\nc"),
    Bytes(2, "one\r\ntwo\r\n"),
    Bytes(4, "\n\n\nlast"),
    Bytes(9, std::string("\xC3\x28 \xFF\0zero\n\xE2\x82", 12)),
    Bytes(1, std::string(5000, '\n') + "x"),
  };
  for (const std::vector<UBYTE> &aub : aaubSeeds) cbfFuzzPaste(aub.data(), aub.size());
}

TEST(ChatBoxFuzz, TheKeySeedsPassTheBody) {
  const UBYTE ubCtrl = 1, ubLine = 2, ubLayout = 4;
  std::vector<std::vector<UBYTE>> aaubSeeds = {
    {},
    {30, 0, 'a', 'b', GCK_BACKSPACE, ubCtrl, 0, 0, GCK_ENTER, 0, 0, 0, GCK_ENTER, 0, 0, 0},
    {GCK_PAGEUP, ubCtrl | ubLine, 0, 0, GCK_HOME, ubCtrl | ubLine, 0, 0, GCK_PAGEDOWN, ubCtrl, 0, 0},
    // A tall layout after scrolling back, then a short one.
    {GCK_HOME, ubCtrl, 0, 0, 60, ubLayout, 0, 0, 2, ubLayout | ubLine, 0, 0, GCK_PAGEUP, ubCtrl, 0, 0},
    {GCK_V, ubCtrl, 0, 0, GCK_V, 0, 'v', 0, GCK_DELETE, ubCtrl, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF},
    {30, 0, 0xC3, 0xA9, GCK_LEFT, 0, 0, 0, 30, 0, 0xA9, 0, GCK_RIGHT, 0, 0, 0, GCK_BACKSPACE, 0, 0, 0},
  };
  std::vector<UBYTE> aubLong;
  for (INDEX i = 0; i < 40; i++) aubLong.insert(aubLong.end(), {GCK_PAGEUP, (UBYTE)(i & 7), 'x', 0});
  aaubSeeds.push_back(aubLong);
  for (const std::vector<UBYTE> &aub : aaubSeeds) cbfFuzzKeys(aub.data(), aub.size());
}

}  // namespace
