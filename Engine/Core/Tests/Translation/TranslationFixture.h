#pragma once
// The translation tests' fixture: each test gets an empty folder under /tmp
// as the base of engine paths, a cleared store and a record of the warnings
// and errors logged meanwhile.

#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Base/Tests/TempFolder.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

class Translation : public ::testing::Test {
protected:
  CTempFolder m_tf{"vimo-translation-"};
  std::string m_strBase;
  std::string m_strOldRoot;
  // Only between set-up and tear-down, so their own lines are not counted.
  std::optional<CLogLines> m_ollProblems;

  void SetUp() override {
    ASSERT_TRUE(m_tf.IsValid());
    m_strBase = m_tf.tf_strPath + "/";
    // A run of the core before may have shut the file systems down.
    filStartup();
    m_strOldRoot = filGetRootFolder().ConstData();
    filSetRootFolder(m_strBase.c_str());
    strClearTranslations();
    str_bRememberLocale = FALSE;
    m_ollProblems.emplace(LL_WARNING | LL_ERROR);
    svcStartConsole();  // the recent-report list of warnings reported once
  }

  void TearDown() override {
    svcStopConsole();
    m_ollProblems.reset();
    strClearTranslations();
    str_bRememberLocale = FALSE;
    filSetRootFolder(m_strOldRoot.c_str());
  }

  void Write(const std::string &strPath, const std::string &strBytes) {
    const std::filesystem::path path(m_strBase + strPath);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << strBytes;
  }

  std::string ReadRaw(const std::string &strPath) {
    std::ifstream file(m_strBase + strPath, std::ios::binary);
    std::stringstream ss;
    ss << file.rdbuf();
    return ss.str();
  }

  // Warnings and errors since the last call; a message without a line end
  // is closed first.
  std::string TakeProblems(void) {
    conLog("\n");
    std::string strAll;
    for (const std::string &str : m_ollProblems->Take()) strAll += str;
    return strAll;
  }
};
