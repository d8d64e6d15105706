#pragma once
// The GL device of the GL tests with a program cache of the test's own: a
// fresh cache folder, a fresh user data folder (so a fresh cache secret),
// program sources written under "Sources/" of the test root, and the
// program settings put back afterwards.

#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Base/Tests/TempFolder.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Engine/Graphics/DeviceOGL/OGLProgramCompiler.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/PretouchList.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/PretouchVariables.h"
#include "Engine/Graphics/Shader/Programs/ProgramCacheSecret.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Tests/ShaderGroupState.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

class COGLProgramFixture : public testing::Test {
protected:
  CGfxDeviceOGL *opf_pgd = nullptr;
  CTempFolder opf_tfUser{"VimoShaderUser."};
  INDEX opf_iPretouching = 0, opf_ctPerFrame = 0, opf_iNoProgressBar = 0;
  BOOL opf_bReport = FALSE, opf_bNonPretouched = FALSE;
  CShaderGroupState opf_sgs;

  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    opf_pgd = COGLTestEnvironment::Device();
    ASSERT_NE(opf_pgd, nullptr);
    opf_iPretouching = gfx_iShaderPretouching;
    opf_ctPerFrame = gfx_ctShadersToPretouchPerFrame;
    opf_iNoProgressBar = sha_bNoProgressBar;
    opf_bReport = sha_bReportCreating;
    opf_bNonPretouched = sha_bCompileNonPretouched;
    opf_sgs.Save();
    gfx_iShaderPretouching = 0;
    sha_bReportCreating = TRUE;
    sha_bCompileNonPretouched = FALSE;
    filSetUserDataFolder(opf_tfUser.tf_strPath.c_str());
    shaForgetProgramCacheSecret();
    std::error_code ec;
    std::filesystem::remove_all(std::string(filGetSystemPath("temp:/ShaderCache/").ConstData()), ec);
    shaClearSourceCache();
  }
  void TearDown() override {
    // A reload or the start for the game moves the shader services' group.
    opf_sgs.Restore();
    gfx_iShaderPretouching = opf_iPretouching;
    gfx_ctShadersToPretouchPerFrame = opf_ctPerFrame;
    sha_bNoProgressBar = opf_iNoProgressBar;
    sha_bReportCreating = opf_bReport;
    sha_bCompileNonPretouched = opf_bNonPretouched;
    shaLoadPretouchList();
    filSetUserDataFolder(filGetSystemPath("UserData").ConstData());
    shaForgetProgramCacheSecret();
    shaClearSourceCache();
  }

  static std::string SystemPath(const char *strEnginePath) { return filGetSystemPath(strEnginePath).ConstData(); }
  // Writes a file under the test root (an engine path), folders made.
  static void WriteFile(const char *strEnginePath, const std::string &strData) {
    const std::filesystem::path path = SystemPath(strEnginePath);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << strData;
  }
  static std::vector<UBYTE> ReadBytes(const std::string &strPath) {
    std::ifstream is(strPath, std::ios::binary);
    return std::vector<UBYTE>(std::istreambuf_iterator<char>(is), {});
  }
  static void WriteBytes(const std::string &strPath, const std::vector<UBYTE> &aub) {
    std::ofstream os(strPath, std::ios::binary | std::ios::trunc);
    os.write((const char *)aub.data(), (std::streamsize)aub.size());
  }
  BOOL DriverOffersBinaries(void) {
    COGLProgramCompiler opc(opf_pgd);
    return opc.OffersBinaries();
  }
};
