// The version text read back as the program writes it, and which demos'
// versions play here.

#include "Network/Demos/DemoPlaybackInterface.h"
#include "Engine/Core/Startup/CoreMain.h"
#include <gtest/gtest.h>

namespace {

// Starts from this program's own record, so product, platform and the other text fields agree
// between any two results and only the four numbers can differ.
CString VersionText(INDEX iMajor, INDEX iMinor, INDEX iPatch, INDEX iBuild = 112834) {
  SVersionRecord vr = sys_vrVersion;
  vr.vr_iMajor = iMajor;
  vr.vr_iMinor = iMinor;
  vr.vr_iPatch = iPatch;
  vr.vr_iBuild = iBuild;
  return sysFormatVersionString(vr);
}

TEST(DemoVersion, TheVersionTextReadsBackAsItWasWritten) {
  SParsedVersion pv;
  ASSERT_TRUE(sysParseVersionString(sysFormatVersionString(sys_vrVersion), pv));
  EXPECT_EQ(pv.pv_strProduct, sys_vrVersion.vr_strProduct);
  EXPECT_EQ(pv.pv_strPlatform, sys_vrVersion.vr_strPlatform);
  EXPECT_EQ(pv.pv_strConfiguration, sys_vrVersion.vr_strConfiguration);
  EXPECT_EQ(pv.pv_strBuildKind, sys_vrVersion.vr_strBuildKind);
  EXPECT_EQ(pv.pv_iMajor, sys_vrVersion.vr_iMajor);
  EXPECT_EQ(pv.pv_iMinor, sys_vrVersion.vr_iMinor);
  EXPECT_EQ(pv.pv_iPatch, sys_vrVersion.vr_iPatch);
  EXPECT_EQ(pv.pv_iBuild, sys_vrVersion.vr_iBuild);
  EXPECT_EQ(pv.pv_strBuildTime, sys_vrVersion.vr_strBuildTime);
  EXPECT_EQ(pv.pv_strBuildAccount, sys_vrVersion.vr_strBuildAccount);
}

TEST(DemoVersion, MissingNumbersReadAsMinusOneAndATextWithoutTheMarkIsNoVersion) {
  SParsedVersion pv;
  // The "x" is no number, so reading stops after the major 3, and minor, patch and build stay at
  // -1. The fields after it are still read, the account without its "@".
  ASSERT_TRUE(sysParseVersionString("$Version: P; L; S; F; 3.x; now; @me$", pv));
  EXPECT_EQ(pv.pv_iMajor, 3);
  EXPECT_EQ(pv.pv_iMinor, -1);
  EXPECT_EQ(pv.pv_iPatch, -1);
  EXPECT_EQ(pv.pv_iBuild, -1);
  EXPECT_EQ(pv.pv_strBuildAccount, "me");
  // The same record held 3 from the text above, so a major of -1 shows that parsing clears old
  // values.
  ASSERT_TRUE(sysParseVersionString("$Version: only$", pv));
  EXPECT_EQ(pv.pv_strProduct, "only");
  EXPECT_EQ(pv.pv_iMajor, -1);
  EXPECT_FALSE(sysParseVersionString("3.003.00:1", pv));
  EXPECT_EQ(pv.pv_iMajor, -1);
}

TEST(DemoVersion, ADemoPlaysWithTheSameMajorAndPatchAndTheSameOrALateMinor) {
  // A fixed 3.3.0 and not the program's real version, so the table stays true when that version
  // changes.
  const CString strHere = VersionText(3, 3, 0);
  struct {
    CString strDemo;
    // The late minors count only within the same major: 3.70 plays on 3.3, while 2.70 does not.
    // 3.67 is just below the limit, and 3.2 is older than this program's minor.
    BOOL bPlays;
  } acase[] = {
    {VersionText(3, 3, 0), TRUE},
    {VersionText(3, 3, 0, 1), TRUE},      // the build is not compared
    {VersionText(3, 70, 0), TRUE},        // a minor of 68 and above plays
    {VersionText(3, 68, 0), TRUE},
    {VersionText(3, 67, 0), FALSE},
    {VersionText(3, 2, 0), FALSE},
    {VersionText(4, 3, 0), FALSE},
    {VersionText(2, 70, 0), FALSE},
    {VersionText(3, 3, 1), FALSE},
    {VersionText(3, 3, 0) + " - editor", FALSE},  // this program is never the editor
    {"", FALSE},
    {"garbage", FALSE},
  };
  // The demo's version goes first and the program's second; swapping them would change the result
  // for 3.2 and 3.70.
  for (const auto &c : acase) EXPECT_EQ(demIsPlayableVersion(c.strDemo, strHere), c.bPlays) << c.strDemo;
}

}  // namespace
