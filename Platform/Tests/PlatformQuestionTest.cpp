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
INDEX PqtAlwaysSecond(const char *, const char *, const char *const *, INDEX, INDEX, EPltMessageIcon) { return 1; }
const char *const pqt_astrYesNo[2] = {"Yes", "No"};

}  // namespace

TEST(PlatformQuestion, WithoutADisplayNoBoxShows) {
  CPqtNoDisplay nd;
  EXPECT_EQ(pltShowMessageBox("Title", "Go on?", pqt_astrYesNo, 2, 0, PMI_QUESTION), -1);
  EXPECT_EQ(pltShowMessageBox(nullptr, nullptr, pqt_astrYesNo, 2, 1, PMI_ERROR), -1);
  // Nor for a box without buttons or with too many, display or not.
  EXPECT_EQ(pltShowMessageBox("Title", "Go on?", nullptr, 0, 0, PMI_ERROR), -1);
}

TEST(PlatformQuestion, TestsAnswerAndCountInPlaceOfTheDesktop) {
  pltSetMessageBoxAnswerer(PqtAlwaysSecond);
  EXPECT_EQ(pltShowMessageBox("Title", "Go on?", pqt_astrYesNo, 2, 0, PMI_QUESTION), 1);
  pltSetMessageBoxAnswerer(nullptr);
  pltSetAudioOutputDeviceCounter(PqtThreeDevices);
  EXPECT_EQ(pltCountAudioOutputDevices(), 3);
  pltSetAudioOutputDeviceCounter(nullptr);
  CPqtNoDisplay nd;
  EXPECT_EQ(pltShowMessageBox("Title", "Go on?", pqt_astrYesNo, 2, 0, PMI_QUESTION), -1);
}
