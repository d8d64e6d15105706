// A player's input from outside bytes on a screen of a few widgets, as the
// fuzz entry runs it: written inputs that focus by key and by mouse, and
// runs of random bytes that leave the focus and the marks sound.
#include "Game/Fuzz/MenuInputFuzzing.h"
#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Tests/Menus/Framework/MenuInputTestSupport.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include <gtest/gtest.h>
#include <random>
#include <string>

using namespace pit;

namespace {

class MenuInputBytes : public InstanceFixture {
protected:
  mit::CKeptMenuInput mib_kmi;
  BOOL mib_bShotWas = gfx_bScreenShotRequested;
  void TearDown(void) override {
    gfx_bScreenShotRequested = mib_bShotWas;
    InstanceFixture::TearDown();
  }
  SMenuInputRun Run(const std::vector<uint8_t> &aub) { return mifFuzzMenuInput(aub.data(), aub.size()); }
};

TEST_F(MenuInputBytes, WrittenInputsFocusByKeyAndByMouse) {
  if_ppi->pi_bStartedUp = TRUE;
  // The pointer off every widget, then the Up key (which the handler does
  // not take): the first widget of the tree.
  SMenuInputRun mir = Run({4, WMC_MOVE, 200, 230, 0, 128, 0, 0});
  EXPECT_EQ(mir.mir_ctInputs, 2);
  EXPECT_EQ(mir.mir_iFocused, 0);
  // The pointer at (449, 150), on widget 2 at (400, 120)-(520, 210).
  mir = Run({4, WMC_MOVE, 163, 90});
  EXPECT_EQ(mir.mir_iFocused, 2);
  // A key of no command focuses nothing.
  mir = Run({0, 40, 0, 0});
  EXPECT_EQ(mir.mir_iFocused, -1);
  // An input cut short is left out.
  mir = Run({4, WMC_MOVE, 163, 90, 0, 128});
  EXPECT_EQ(mir.mir_ctInputs, 1);
  // Shift and the cheat sequence's arrows turn the cheats off; the level
  // and the filter are as before once the run is over.
  const INDEX iCheatsWas = cht_bEnableCheats;
  std::vector<uint8_t> aubSequence = {0, 112, 0, 0};
  for (MenuCommand mc : men_amcHiddenSequences[MCS_CHEATS]) {
    const uint8_t ubKey = mc == MC_UP ? 128 : mc == MC_DOWN ? 129 : mc == MC_LEFT ? 130 : 131;
    aubSequence.insert(aubSequence.end(), {0, ubKey, 0, 0});
  }
  mir = Run(aubSequence);
  EXPECT_EQ(mir.mir_ctInputs, 1 + MEN_SEQUENCE_LENGTH);
  EXPECT_EQ(mir.mir_iCheatLevel, 0);
  EXPECT_EQ(cht_bEnableCheats, iCheatsWas);
  EXPECT_FALSE(menIsModifierHeld());
}

TEST_F(MenuInputBytes, RandomInputsLeaveTheFocusAndTheMarksSound) {
  std::mt19937 rng(20261230);
  for (INDEX iRun = 0; iRun < 200; iRun++) {
    if_ppi->pi_bStartedUp = iRun & 1;
    std::vector<uint8_t> aub(4 * (1 + rng() % 64));
    for (uint8_t &ub : aub) ub = (uint8_t)rng();
    const SMenuInputRun mir = Run(aub);
    EXPECT_EQ(mir.mir_ctInputs, (INDEX)aub.size() / 4);
    EXPECT_GE(mir.mir_iFocused, -1);
    EXPECT_LT(mir.mir_iFocused, MIF_WIDGETS);
  }
  // The stack is as it was.
  EXPECT_EQ(menGetActiveScreen(), nullptr);
}

}  // namespace
