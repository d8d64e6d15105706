// Program compilation around a stand-in compiler: what reaches the compiler,
// what the pretouch gate holds back, and the cache's round trip.
#include "Engine/Graphics/Shader/Programs/ProgramCompile.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Tests/TempFolder.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/PretouchList.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/PretouchVariables.h"
#include "Engine/Graphics/Shader/Programs/ProgramCache.h"
#include "Engine/Graphics/Shader/Programs/ProgramCacheSecret.h"
#include "Engine/Graphics/Shader/Programs/ProgramKey.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// Compiles everything; hands out a binary of the text when asked to.
class CStandInCompiler : public CGPUProgramCompiler {
public:
  // Switches both halves of the binary path at once: OffersBinaries answers with it, and
  // CompileText fills in a binary only while it is TRUE.
  BOOL sic_bBinaries = FALSE;
  // Each text that got as far as CompileText, in call order. An empty list proves that a program
  // was stopped before the compiler.
  std::vector<std::string> sic_astrCompiled;
  // Counts calls to LoadBinary, including any it turns down, because it is raised before the
  // format is looked at.
  INDEX sic_ctLoads = 0;
  static inline int sic_iObject = 0;  // the one "program object"

  CString GetDriverIdentity(GfxProgram) override { return "Stand-in driver"; }
  BOOL OffersBinaries(void) override { return sic_bBinaries; }
  // Succeeds for whatever text it is given and writes no error, so a null object in a test's
  // output means that the text never got here.
  BOOL CompileText(GfxProgram, const CString &strText, void *&pvObject, SGPUProgramBinary &pb, CString &) override {
    sic_astrCompiled.emplace_back(strText.ConstData());
    pvObject = &sic_iObject;
    if (sic_bBinaries) {
      // LoadBinary accepts only this same format number, so the two must change together.
      pb.pb_ulFormat = 7;
      // The binary is the text itself without its closing zero, so its size equals the length of
      // the compiled text.
      pb.pb_aubData.assign(strText.ConstData(), strText.ConstData() + strText.Length());
    }
    return TRUE;
  }
  BOOL LoadBinary(GfxProgram, const SGPUProgramBinary &pb, void *&pvObject) override {
    sic_ctLoads++;
    pvObject = &sic_iObject;
    return pb.pb_ulFormat == 7;
  }
};

class ProgramCompile : public testing::Test {
protected:
  CTempFolder pc_tfUser{"VimoProgramUser."};
  INDEX pc_iPretouching = gfx_iShaderPretouching;
  BOOL pc_bNonPretouched = sha_bCompileNonPretouched, pc_bReport = sha_bReportCreating;
  CStandInCompiler pc_sic;

  // The user folder is switched before the secret is forgotten, so that the next request for the
  // secret goes to this test's own folder and not to a copy held from an earlier one.
  void SetUp() override {
    filSetUserDataFolder(pc_tfUser.tf_strPath.c_str());
    shaForgetProgramCacheSecret();
    std::error_code ec;
    // A binary left behind by an earlier test could otherwise be loaded where a compile is
    // expected. With the error code argument a failure does not throw, and ec is not looked at.
    std::filesystem::remove_all(std::string(filGetSystemPath("temp:/ShaderCache/").ConstData()), ec);
    gfx_iShaderPretouching = 0;
    sha_bReportCreating = TRUE;
  }
  // The list is loaded again once the settings are back, because the gate test leaves the entries
  // of its own list in memory even after it has reset the file name.
  void TearDown() override {
    gfx_iShaderPretouching = pc_iPretouching;
    sha_bCompileNonPretouched = pc_bNonPretouched;
    sha_bReportCreating = pc_bReport;
    shaLoadPretouchList();
    filSetUserDataFolder(nullptr);
    shaForgetProgramCacheSecret();
  }
  // Compiles a pixel program; the output's block freed, its key returned.
  SGPUProgramOutput Compile(const char *strSource, const char *strEntry, const char *strMacros,
                            BOOL bAllowSkip = FALSE) {
    // The FALSE handed on below asks for a pixel program; shaGetProgramKey takes the same flag
    // first.
    SGPUProgramOutput gpo;
    shaCompileGPUProgram(pc_sic, FALSE, strSource, strEntry, strMacros, bAllowSkip, gpo);
    if (gpo.gpo_pvBytecode != nullptr) memFree(gpo.gpo_pvBytecode);
    gpo.gpo_pvBytecode = nullptr;
    return gpo;
  }
};

// A text that is too short is dropped without the error line, while an assembly text is refused
// with it and gets key 0. The samples show that the version mark is found in capitals too, and
// also behind another character, as in "xps.3.0".
TEST_F(ProgramCompile, ShortAndAssemblyTextsMakeNoProgram) {
  CLogLines ll;
  EXPECT_EQ(Compile("main()", "main", "").gpo_pvObject, nullptr);
  EXPECT_FALSE(ll.HasSubstring("Couldn't compile GPU program!"));
  for (const char *strAsm : {"ps.2.0\nmov oC0, c0\n", "VS.1.1\nmov oPos, v0\n", "xps.3.0\nnop\n"}) {
    // Takes away the lines logged so far, so that the message expected below has to come from this
    // text and not from the one before.
    ll.Take();
    const SGPUProgramOutput gpo = Compile(strAsm, "main", "");
    EXPECT_EQ(gpo.gpo_pvObject, nullptr) << strAsm;
    EXPECT_EQ(gpo.gpo_ulKey, 0u) << strAsm;
    EXPECT_TRUE(ll.Has("Couldn't compile GPU program!\n")) << strAsm;
  }
  EXPECT_TRUE(pc_sic.sic_astrCompiled.empty());
  // SetUp removed the folder, so its absence shows that a refused program does not even create the
  // cache.
  EXPECT_FALSE(std::filesystem::exists(std::string(filGetSystemPath("temp:/ShaderCache/").ConstData())));
}

// The key is made from the macro string as written, the compiled text from the pairs parsed out of
// it. "A=1" and "A = 1" therefore give two keys but one text, which is compiled twice.
TEST_F(ProgramCompile, MacroStringsThatDifferInABlankCompileTheSameText) {
  const char *strSource = "void main() { o_vColor = pc[0]; }\n";
  const SGPUProgramOutput gpoTight = Compile(strSource, "mainPS", "A=1;B=2");
  const SGPUProgramOutput gpoLoose = Compile(strSource, "mainPS", "A = 1; B=2");
  EXPECT_NE(gpoTight.gpo_ulKey, gpoLoose.gpo_ulKey);
  ASSERT_EQ(pc_sic.sic_astrCompiled.size(), 2u);
  EXPECT_EQ(pc_sic.sic_astrCompiled[0], pc_sic.sic_astrCompiled[1]);
  EXPECT_NE(pc_sic.sic_astrCompiled[0].find("#define run_mainPS 1\n"), std::string::npos);
  EXPECT_NE(pc_sic.sic_astrCompiled[0].find("#define B 2\n"), std::string::npos);
  EXPECT_NE(pc_sic.sic_astrCompiled[0].find(strSource), std::string::npos);
}

// A program is held back only when pretouching is on, the caller allows skipping,
// sha_bCompileNonPretouched is off and the key is not listed. The test starts with all four true
// and then lifts one condition at a time.
TEST_F(ProgramCompile, ThePretouchGateHoldsBackUnlistedPrograms) {
  const char *strSource = "void main() { o_vColor = pc[3]; }\n";
  gfx_iShaderPretouching = 1;
  // Naming a list does not read it, so each change of name is followed by shaLoadPretouchList.
  // This file does not exist, which leaves no program listed.
  shaSetPretouchListFile("temp:/ShaderCache/NoSuchList.lst");
  shaLoadPretouchList();
  CLogLines ll;
  const SGPUProgramOutput gpoHeld = Compile(strSource, "main", "", TRUE);
  // This flag tells a held back program from a failed one, since the object is null in both cases.
  EXPECT_TRUE(gpoHeld.gpo_bHeldBack);
  EXPECT_EQ(gpoHeld.gpo_pvObject, nullptr);
  EXPECT_TRUE(pc_sic.sic_astrCompiled.empty());
  EXPECT_TRUE(ll.HasSubstring("not found in pretouch list, shader is not compiled\n"));
  // Without the permission to skip, or with every program let through, it compiles.
  EXPECT_NE(Compile(strSource, "main", "", FALSE).gpo_pvObject, nullptr);
  sha_bCompileNonPretouched = TRUE;
  EXPECT_NE(Compile(strSource, "main", "", TRUE).gpo_pvObject, nullptr);
  sha_bCompileNonPretouched = FALSE;
  // A listed program passes.
  const ULONG ulKey = shaGetProgramKey(FALSE, strSource, "main", "");
  CExceptionContext ec;
  // The list is written into the folder that SetUp removes, so the folder has to be made first.
  filMakeDirectoryTree("temp:/ShaderCache/");
  filWriteTextFileReplacing_t(ec, filGetSystemPath("temp:/ShaderCache/Listed.lst"), shaFormatKeyList({ulKey}), 0644);
  ASSERT_FALSE(ec.HasException());
  shaSetPretouchListFile("temp:/ShaderCache/Listed.lst");
  shaLoadPretouchList();
  // Skipping is allowed and the override is off again, so only the list can let this through. The
  // listed key was made from the same source, entry and macros as this call; a difference in any
  // of them would give another key.
  EXPECT_NE(Compile(strSource, "main", "", TRUE).gpo_pvObject, nullptr);
  const std::string strFound = std::string(" shader CRC ") + shaKeyToHex(ulKey).ConstData() + " found in pretouch list\n";
  EXPECT_TRUE(ll.HasSubstring(strFound));
  shaSetPretouchListFile(SHA_PRETOUCH_LIST_FILE);
}

// The first compile must leave a file that decodes with the user's secret, and the second must be
// served from that file without reaching CompileText.
TEST_F(ProgramCompile, BinariesAreCachedAndTheNextCompileLoadsThem) {
  pc_sic.sic_bBinaries = TRUE;
  const char *strSource = "void main() { o_vColor = pc[4]; }\n";
  const SGPUProgramOutput gpo = Compile(strSource, "main", "");
  // The key names the cache file, and 0 is what a refused program returns, so it is ruled out
  // before the name is built.
  ASSERT_NE(gpo.gpo_ulKey, 0u);
  const std::string strFile = filGetSystemPath(shaGetProgramCacheFileName(gpo.gpo_ulKey)).ConstData();
  std::ifstream is(strFile, std::ios::binary);
  // The extra parentheses around the first iterator keep the line from being parsed as a function
  // declaration.
  const std::vector<UBYTE> aub((std::istreambuf_iterator<char>(is)), std::istreambuf_iterator<char>());
  UBYTE aubSecret[SHA_CACHE_SECRET_SIZE];
  ASSERT_TRUE(shaGetProgramCacheSecret(aubSecret));
  SProgramCacheEntry pce;
  CString strWhy;
  ASSERT_TRUE(shaDecodeProgramCacheFile(aub.data(), (SQUAD)aub.size(), aubSecret, sizeof(aubSecret), pce, strWhy));
  // No include was opened: CRC 0 and an empty list.
  EXPECT_EQ(pce.pce_ulIncludeCRC, 0u);
  EXPECT_TRUE(pce.pce_strIncludeList.IsEmpty());
  EXPECT_EQ(pce.pce_strDriver, CString("Stand-in driver"));
  // The secret is private to the user.
  const std::string strSecret = pc_tfUser.tf_strPath + "/" SHA_CACHE_SECRET_FILE;
  // The mask leaves just the nine access bits and the set-id and sticky bits to compare, and the
  // match is exact: read and write for the owner, nothing for group or others.
  EXPECT_EQ(std::filesystem::status(strSecret).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  // The next run reads the secret from its file.
  shaForgetProgramCacheSecret();
  CLogLines ll;
  EXPECT_EQ(Compile(strSource, "main", "").gpo_ulKey, gpo.gpo_ulKey);
  // One load and still one compile. Had a new secret been made instead of the stored one read, the
  // entry would no longer match it and the text would be compiled a second time.
  EXPECT_EQ(pc_sic.sic_ctLoads, 1);
  EXPECT_EQ(pc_sic.sic_astrCompiled.size(), 1u);
  EXPECT_TRUE(ll.HasSubstring(" from the disk cache (" + std::to_string(pce.pce_aubBinary.size()) + " bytecodes)\n"));
}

}  // namespace
