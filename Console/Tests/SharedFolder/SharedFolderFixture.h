#pragma once
// A shared folder for one test: the program's root moved to a fresh folder
// (where the server keeps "Temp/RCon/File/") and a real-time clock that the
// test moves by hand, both put back afterwards; the engine's types declared.

#include "Console/SharedFolder/RConFileLock.h"
#include "Engine/Base/Tests/TempFolder.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>

class CSharedFolderTest : public ::testing::Test {
protected:
  static inline Time sft_tmNow{(SQUAD)150000000 << 32};
  static Time ClockNow(void) { return sft_tmNow; }

  CTempFolder sft_tfRoot{"VimoRConFile"};
  CString sft_strRootWas;

  void SetUp(void) override {
    ASSERT_TRUE(sft_tfRoot.IsValid());
    // The sessions check their protocol's kind through the reflection.
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    sft_strRootWas = filGetRootFolder();
    filSetRootFolder((sft_tfRoot.tf_strPath + "/").c_str());
    std::filesystem::create_directories(sft_tfRoot.tf_strPath + "/" RCF_FOLDER);
    sft_tmNow = Time{(SQUAD)150000000 << 32};
    timSetRealTimeSource(ClockNow);
  }
  void TearDown(void) override {
    timSetRealTimeSource(nullptr);
    filSetRootFolder(sft_strRootWas);
  }

  static void Advance(FLOAT fSeconds) { sft_tmNow = timAddTime(sft_tmNow, fSeconds); }
  // The folder as a client on this machine names it.
  std::string ClientAddress(void) const { return sft_tfRoot.tf_strPath + "/"; }
  // A file of the shared folder by its name alone.
  std::string SharedFile(const char *strName) const { return sft_tfRoot.tf_strPath + "/" RCF_FOLDER + strName; }
  bool HasFile(const char *strName) const { return std::filesystem::exists(SharedFile(strName)); }
  void PutFile(const char *strName, const std::string &strBytes) const {
    std::ofstream(SharedFile(strName), std::ios::binary) << strBytes;
  }
  std::string FileBytes(const char *strName) const {
    std::ifstream ifs(SharedFile(strName), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(ifs), std::istreambuf_iterator<char>());
  }
};
