// Questions to the user and the count of sound output devices: what stands
// in when there is no desktop, and the test hooks.

#include "Platform/PlatformAudio.h"
#include "Platform/PlatformMessageBox.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>

namespace {

// Neither display variable set while it lives.
class CPqtNoDisplay {
public:
  CPqtNoDisplay() {
    for (INDEX i = 0; i < 2; i++) {
      const char *str = getenv(pqt_astrNames[i]);
      pqt_abHad[i] = str != nullptr;
      if (str != nullptr) pqt_astrValues[i] = str;
      unsetenv(pqt_astrNames[i]);
    }
  }
  ~CPqtNoDisplay() {
    for (INDEX i = 0; i < 2; i++) {
      if (pqt_abHad[i]) setenv(pqt_astrNames[i], pqt_astrValues[i].c_str(), 1);
    }
  }

private:
  const char *const pqt_astrNames[2] = {"DISPLAY", "WAYLAND_DISPLAY"};
  BOOL pqt_abHad[2] = {FALSE, FALSE};
  std::string pqt_astrValues[2];
};

INDEX PqtThreeDevices(void) { return 3; }
BOOL PqtAlwaysNo(const char *, const char *, BOOL) { return FALSE; }

}  // namespace

TEST(PlatformQuestion, WithoutADisplayTheDefaultAnswersWithoutAsking) {
  CPqtNoDisplay nd;
  EXPECT_TRUE(pltAskYesNo("Title", "Go on?", TRUE));
  EXPECT_FALSE(pltAskYesNo("Title", "Go on?", FALSE));
  EXPECT_FALSE(pltAskYesNo(nullptr, nullptr, FALSE));
}

TEST(PlatformQuestion, TestsAnswerAndCountInPlaceOfTheDesktop) {
  pltSetQuestionAnswerer(PqtAlwaysNo);
  EXPECT_FALSE(pltAskYesNo("Title", "Go on?", TRUE));
  pltSetQuestionAnswerer(nullptr);
  pltSetAudioOutputDeviceCounter(PqtThreeDevices);
  EXPECT_EQ(pltCountAudioOutputDevices(), 3);
  pltSetAudioOutputDeviceCounter(nullptr);
  CPqtNoDisplay nd;
  EXPECT_TRUE(pltAskYesNo("Title", "Go on?", TRUE));
}
