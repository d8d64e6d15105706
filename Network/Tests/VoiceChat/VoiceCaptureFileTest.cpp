// The voice fed from a file named on the command line.

#include "Network/VoiceChat/VoiceCaptureFile.h"
#include "Platform/Store/Voice/StoreVoiceCapture.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Tests/TempFolder.h"
#include "Engine/Core/Cvars/CvarAssignment.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <cstdio>

namespace {

// The file name and the capture hook are global to the program, so the fixture puts the old name
// back and removes the hook after each test.
class VoiceCaptureFile : public testing::Test {
protected:
  void SetUp() override {
    rttDeclareCore("Engine");
    vcf_strOld = vo_strCaptureFile;
  }
  void TearDown() override {
    vo_strCaptureFile = vcf_strOld;
    stoSetVoiceCaptureHook({});
  }
  CString vcf_strOld;
};

}  // namespace

TEST_F(VoiceCaptureFile, OnlyTheCommandLineSetsItAndItIsNotSaved) {
  const CDeclaredGlobal *pdg = mdFindGlobal("vo_strCaptureFile");
  ASSERT_NE(pdg, nullptr);
  EXPECT_NE(pdg->dg_ulFlags & MDGF_CONSOLEVAR, 0u);
  // What it names is sent to the other players: the console and scripts
  // may not write it.
  EXPECT_NE(pdg->dg_ulFlags & MDGF_CONSTANT, 0u);
  EXPECT_EQ(pdg->dg_ulFlags & MDGF_SAVED, 0u);
  // This is the assignment that still goes through although the variable is flagged constant.
  cvarAssign("vo_strCaptureFile", "/tmp/Voice.raw", CVAR_VERSION_ANY);
  EXPECT_STREQ(vo_strCaptureFile.ConstData(), "/tmp/Voice.raw");
}

TEST_F(VoiceCaptureFile, ANamedFileFeedsTheRecording) {
  CTempFolder tf;
  ASSERT_TRUE(tf.IsValid());
  const std::string strPath = tf.File("Voice.raw");
  FILE *pf = fopen(strPath.c_str(), "wb");
  ASSERT_NE(pf, nullptr);
  for (INDEX i = 0; i < 320; i++) fputc(i & 0xFF, pf);
  fclose(pf);
  const struct {
    const char *strCase;
    std::string strFile;
    bool bHook;
    bool bError;
  } acf[] = {
    {"unset", "", false, false},
    {"a file", strPath, true, false},
    {"a missing file", tf.File("Missing.raw"), false, true},
  };
  for (const auto &cf : acf) {
    // Removed before each case: the hook that the second case installs would otherwise still be
    // there when the third expects none.
    stoSetVoiceCaptureHook({});
    vo_strCaptureFile = cf.strFile.c_str();
    CLogLines ll(LL_ERROR | LL_WARNING);
    // An unset name is no error and logs nothing. A file that cannot be found installs no hook and
    // logs one line naming it.
    voApplyCaptureFile();
    EXPECT_EQ((bool)stoGetVoiceCaptureHook(), cf.bHook) << cf.strCase;
    const std::vector<std::string> astr = ll.Lines();
    EXPECT_EQ(astr.size(), cf.bError ? 1u : 0u) << cf.strCase;
    // A failed EXPECT does not stop the test, so the list is checked again before its first line
    // is read.
    if (cf.bError && !astr.empty()) {
      EXPECT_NE(astr[0].find("Missing.raw"), std::string::npos) << astr[0];
    }
  }
}
