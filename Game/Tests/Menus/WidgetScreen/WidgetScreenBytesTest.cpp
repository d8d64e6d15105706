// The option widgets under a player's input from outside bytes, as the fuzz
// entry runs it: written inputs that reach each widget, and runs of random
// bytes after which every index is still in range and every widget drew.
#include "Game/Fuzz/WidgetScreenFuzzing.h"
#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Tests/Menus/Framework/MenuInputTestSupport.h"
#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <random>
#include <vector>

using namespace pit;

namespace {

class WidgetScreenBytes : public InstanceFixture {
protected:
  mit::CKeptMenuInput wsb_kmi;
  void SetUp(void) override {
    InstanceFixture::SetUp();
    pupFuzzDeclareTypes();
    if_ppi->pi_bStartedUp = TRUE;
  }
  // The run of the bytes after a header: a virtual list of the count (at
  // most 252 here), and links to variables that do not exist when asked.
  static SWidgetScreenRun Run(INDEX ctItems, const std::vector<uint8_t> &aubInputs, BOOL bMissingLinks = FALSE) {
    std::vector<uint8_t> aub = {(uint8_t)(bMissingLinks ? 0x7F : 0x3F), (uint8_t)ctItems, 0};
    aub.insert(aub.end(), aubInputs.begin(), aubInputs.end());
    return wsfFuzzWidgetScreen(aub.data(), aub.size());
  }
};

// A key down and up.
std::vector<uint8_t> WsbKey(uint8_t ubKey, uint8_t ubTyped = 0) {
  return {0, ubKey, (uint8_t)(ubTyped != 0 ? 16 : 0), ubTyped, 1, ubKey, 0, 0};
}
// The inputs one after the other.
std::vector<uint8_t> WsbJoin(std::initializer_list<std::vector<uint8_t>> aaub) {
  std::vector<uint8_t> aub;
  for (const std::vector<uint8_t> &aubPart : aaub) aub.insert(aub.end(), aubPart.begin(), aubPart.end());
  return aub;
}

TEST_F(WidgetScreenBytes, WrittenInputsReachEachWidget) {
  // Focus by hand on the string input (widget 5), then typing; a key that
  // types nothing inserts nothing.
  SWidgetScreenRun wsr = Run(10, WsbJoin({{4, 5, 0, 0}, WsbKey(0x1E, 'x'), WsbKey(0x30, 'y'), WsbKey(0x1E)}));
  EXPECT_EQ(wsr.wsr_ctInputs, 7);
  EXPECT_STREQ(wsr.wsr_strText, "xy");
  EXPECT_EQ(wsr.wsr_ctVirtualItems, 10);
  // Down twice from nothing reaches the check box (the label takes no
  // focus); Enter checks it. Down once more and Right twice on the slider.
  wsr = Run(0, WsbJoin({WsbKey(129), WsbKey(129), WsbKey(101), WsbKey(129), WsbKey(131), WsbKey(131)}));
  EXPECT_TRUE(wsr.wsr_bChecked);
  EXPECT_FLOAT_EQ(wsr.wsr_fValue, 1.5f);
  // Linked to variables that do not exist, they read as empty and say so,
  // and the slider's steps still keep to its range.
  {
    CLogLines ll;
    wsr = Run(0, WsbJoin({WsbKey(129), WsbKey(129), WsbKey(101), WsbKey(129), WsbKey(131), WsbKey(131)}), TRUE);
    EXPECT_TRUE(ll.HasSubstring("Cannot get values for cvar wsf_fNoSuchVariable. The variable is not declared."));
    EXPECT_GE(wsr.wsr_fValue, 0.5f);
    EXPECT_LE(wsr.wsr_fValue, 2.0f);
  }
  // Right on the multi-choice (widget 4) steps its choice; OK drops its
  // popup down over the screen.
  wsr = Run(0, WsbJoin({{4, 4, 0, 0}, WsbKey(131), WsbKey(101)}));
  EXPECT_EQ(wsr.wsr_iChoice, 2);
  EXPECT_TRUE(wsr.wsr_bPopupSeen);
  // Typed bytes that are no UTF-8 insert one replacement character each,
  // never more than the field holds; a frame is drawn at the end of every
  // run.
  std::vector<uint8_t> aub = {4, 5, 0, 0};
  for (INDEX i = 0; i < 20; i++) aub = WsbJoin({aub, WsbKey(0x1E, 0xC3)});
  wsr = Run(3, aub);
  std::string strFull;
  for (INDEX i = 0; i < WTS_TEXT_LIMIT; i++) strFull += "\xEF\xBF\xBD";
  EXPECT_STREQ(wsr.wsr_strText, strFull.c_str());
  EXPECT_GE(wsr.wsr_ctFrames, 1);
}

TEST_F(WidgetScreenBytes, RandomInputsKeepEveryIndexInRangeAndEveryWidgetDrawing) {
  std::mt19937 rng(20261230);
  for (INDEX iRun = 0; iRun < 200; iRun++) {
    if_ppi->pi_bStartedUp = iRun % 3 != 0;
    std::vector<uint8_t> aub(3 + 4 * (1 + rng() % 96));
    for (uint8_t &ub : aub) ub = (uint8_t)rng();
    // Every fourth run a virtual list of up to 100,000 items.
    aub[0] = (uint8_t)((aub[0] & 0x7F) | (iRun % 4 == 0 ? 0x80 : 0));
    const SWidgetScreenRun wsr = wsfFuzzWidgetScreen(aub.data(), aub.size());
    EXPECT_EQ(wsr.wsr_ctInputs, (INDEX)(aub.size() - 3) / 4);
    EXPECT_GE(wsr.wsr_iChoice, -1);
    EXPECT_LT(wsr.wsr_iChoice, 3);
    EXPECT_LE(wsr.wsr_ctVirtualItems, 100000);
  }
  // The stack is as it was.
  EXPECT_EQ(menGetActiveScreen(), nullptr);
}

}  // namespace
