/*
 * Checks how filGetSystemPath turns engine names into system paths, above all where "log:/" leads
 * as filSetLogFolder changes the folder.
 */
#include "Engine/Files/FileSystemServices.h"
#include <gtest/gtest.h>
#include <string>

TEST(FileSystemServices, EnginePathsMapToSystemPaths) {
  const std::string strLogs = std::string(filGetSystemPath("log:/x.log"));
  filSetLogFolder("/tmp/logs");
  EXPECT_STREQ(filGetSystemPath("log:/a/b.rpt"), "/tmp/logs/a/b.rpt");
  filSetLogFolder("/tmp/logs/");
  EXPECT_STREQ(filGetSystemPath("log:/b.rpt"), "/tmp/logs/b.rpt");
  EXPECT_STREQ(filGetSystemPath("$/var/x"), "/var/x");
  EXPECT_STREQ(filGetSystemPath("/abs/y"), "/abs/y");
  filSetLogFolder("");
  const std::string strDefault = std::string(filGetSystemPath("log:/x.log"));
  EXPECT_EQ(strDefault.substr(strDefault.size() - 10), "/Log/x.log");
  // Cutting the 5 characters of "x.log" leaves the folder of before with its slash, which puts the
  // log folder back.
  filSetLogFolder(strLogs.substr(0, strLogs.size() - 5).c_str());
  EXPECT_EQ(std::string(filGetSystemPath("log:/x.log")), strLogs);
}
