// The program cache on the GL device: a program compiles once and loads from
// its file afterwards; a stale or damaged file is compiled over.
#include "Engine/Graphics/Tests/Shader/ProgramsOGL/OGLProgramFixture.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Shader/Programs/ProgramCache.h"
#include "Engine/Graphics/Shader/Programs/ProgramCompile.h"
#include "Engine/Graphics/Shader/Programs/ProgramKey.h"
#include "Engine/Files/FileSystems/EmbeddedFileSystem.h"
#include <cstring>
#include <functional>
#include <zlib.h>

namespace {

// Compiles pixel programs on the GL device through the program cache and tells from log lines,
// file bytes and a count of loaded binaries which way a compile went. The cache tests compile a
// source, look at or alter the file stored under its key, and compile the same source again.
// Between the two compiles the in-memory sources have to be dropped, so that the second one meets
// the text and the file afresh. The include text sits in one shared buffer, so its words can
// change while the source and its key stay as they are.
const char *const opc_strInclude = "vec4 CacheColor() { return vec4(0.25, 0.5, 0.75, 1.0); }\n";
const char *const opc_strSource =
  "#include <Test/CacheColor.hs>\n"
  "void main() { o_vColor = CacheColor() * pc[0]; }\n";
const char *const opc_strOtherSource = "void main() { o_vColor = pc[1]; }\n";

// The include as an embedded text whose words the tests change in place.
char opc_achInclude[128];
// Registers the buffer once per process and afterwards only rewrites it, so the embedded file has
// to go on pointing at this same storage. A text may have at most 127 characters; snprintf cuts a
// longer one to leave room for the terminator.
void SetCacheInclude(const char *strText) {
  static BOOL bRegistered = FALSE;
  snprintf(opc_achInclude, sizeof(opc_achInclude), "%s", strText);
  if (!bRegistered) filRegisterEmbeddedFile("Sources/Test/CacheColor.hs", opc_achInclude);
  bRegistered = TRUE;
  // Text read before the change could still be held in memory, so it is dropped here and the next
  // compile sees the new words.
  shaClearSourceCache();
}

// The GL device's compiler, counting the binaries handed to the driver.
class CCountingCompiler : public CGPUProgramCompiler {
public:
  COGLProgramCompiler cc_opc;
  // Counts attempts, so a binary the driver refuses is counted too. It runs on until a test sets
  // it back to 0.
  INDEX cc_ctLoads = 0;
  explicit CCountingCompiler(CGfxDeviceOGL *pgd) : cc_opc(pgd) {}
  CString GetDriverIdentity(GfxProgram gp) override { return cc_opc.GetDriverIdentity(gp); }
  BOOL OffersBinaries(void) override { return cc_opc.OffersBinaries(); }
  BOOL CompileText(GfxProgram gp, const CString &strText, void *&pvObject, SGPUProgramBinary &pb,
                   CString &strLog) override {
    return cc_opc.CompileText(gp, strText, pvObject, pb, strLog);
  }
  BOOL LoadBinary(GfxProgram gp, const SGPUProgramBinary &pb, void *&pvObject) override {
    cc_ctLoads++;
    return cc_opc.LoadBinary(gp, pb, pvObject);
  }
};

class OGLProgramCache : public COGLProgramFixture {
protected:
  // A skip or a fatal failure in the base SetUp returns from that function alone, so both have to
  // be asked for here before the device is used.
  void SetUp() override {
    COGLProgramFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (!DriverOffersBinaries()) GTEST_SKIP() << "the driver offers no program binaries";
    // One test leaves a changed text in the shared buffer, so each test starts by writing the
    // first one back.
    SetCacheInclude(opc_strInclude);
  }
  // Compiles through the counting compiler; the program's key, 0 when none
  // was made.
  ULONG Compile(CCountingCompiler &cc, const char *strSource) {
    SGPUProgramOutput gpo;
    shaCompileGPUProgram(cc, FALSE, strSource, "main", "", FALSE, gpo);
    // The caller owns the bytecode block and frees it even when no program object came out.
    if (gpo.gpo_pvBytecode != nullptr) memFree(gpo.gpo_pvBytecode);
    if (gpo.gpo_pvObject == nullptr) return 0;
    // The object is released at once: the tests need just the key and the file that the compile
    // leaves behind.
    opf_pgd->ReleaseProgramObject(GFX_PIXEL_PROG, gpo.gpo_pvObject);
    return gpo.gpo_ulKey;
  }
  // The name comes from the key alone, so a program keeps its file when an include changes.
  static std::string CacheFile(ULONG ulKey) { return SystemPath(shaGetProgramCacheFileName(ulKey)); }
  // FALSE means that the secret could not be had or that the file was rejected; the reason in
  // strWhy is dropped.
  static BOOL Decode(const std::vector<UBYTE> &aub, SProgramCacheEntry &pce) {
    UBYTE aubSecret[SHA_CACHE_SECRET_SIZE];
    if (!shaGetProgramCacheSecret(aubSecret)) return FALSE;
    CString strWhy;
    return shaDecodeProgramCacheFile(aub.data(), (SQUAD)aub.size(), aubSecret, sizeof(aubSecret), pce, strWhy);
  }
  // Signs with the same secret that Decode uses, so a test can alter an entry and still get a file
  // with a valid MAC. The check is an EXPECT because an ASSERT cannot return from a function with
  // a result.
  static std::vector<UBYTE> Encode(const SProgramCacheEntry &pce) {
    UBYTE aubSecret[SHA_CACHE_SECRET_SIZE];
    EXPECT_TRUE(shaGetProgramCacheSecret(aubSecret));
    return shaEncodeProgramCacheFile(pce, aubSecret, sizeof(aubSecret));
  }
};

TEST_F(OGLProgramCache, CompilesOnceThenLoadsFromItsCacheFile) {
  CLogLines ll;
  const INDEX iFirst = opf_pgd->CreatePixelProgram(opc_strSource, "main", "");
  ASSERT_NE(iFirst, 0);
  // For a program compiled in this way gp_ulCompiler holds the cache key, which also names the
  // file.
  const ULONG ulKey = gfxGetProgram(iFirst)->gp_ulCompiler;
  EXPECT_EQ(ulKey, shaGetProgramKey(FALSE, opc_strSource, "main", ""));
  EXPECT_TRUE(ll.HasSubstring(" got compiled in run-time!\n"));
  const std::vector<UBYTE> aubWritten = ReadBytes(CacheFile(ulKey));
  ASSERT_FALSE(aubWritten.empty());
  SProgramCacheEntry pce;
  ASSERT_TRUE(Decode(aubWritten, pce));
  // Includes are listed by the name in the #include line, without "Sources/", and each name ends
  // with a newline.
  EXPECT_EQ(pce.pce_strIncludeList, CString("Test/CacheColor.hs\n"));
  // The CRC covers the characters of the include without the terminating zero.
  EXPECT_EQ(pce.pce_ulIncludeCRC, (ULONG)crc32(0, (const Bytef *)opc_strInclude, (uInt)strlen(opc_strInclude)));
  opf_pgd->DeleteProgram(iFirst);

  // The next run: nothing kept in memory, the file read and not written.
  shaClearSourceCache();
  // Drops the lines of the first compile; its "got compiled" line would otherwise fail the check
  // below.
  ll.Take();
  const INDEX iSecond = opf_pgd->CreatePixelProgram(opc_strSource, "main", "");
  ASSERT_NE(iSecond, 0);
  EXPECT_EQ(gfxGetProgram(iSecond)->gp_ubState, GFXPS_OBJECT);
  EXPECT_FALSE(ll.HasSubstring("got compiled"));
  // The size in the log line is that of the stored binary, not of the whole file.
  EXPECT_TRUE(ll.HasSubstring(std::string(") loading shader CRC=") + shaKeyToHex(ulKey).ConstData() +
                              " from the disk cache (" + std::to_string(pce.pce_aubBinary.size()) + " bytecodes)\n"));
  EXPECT_EQ(ReadBytes(CacheFile(ulKey)), aubWritten);
  opf_pgd->DeleteProgram(iSecond);
}

TEST_F(OGLProgramCache, ChangingAnIncludeMakesTheFileStaleAndItIsRewritten) {
  CCountingCompiler cc(opf_pgd);
  const ULONG ulKey = Compile(cc, opc_strSource);
  ASSERT_NE(ulKey, 0u);
  const std::vector<UBYTE> aubOld = ReadBytes(CacheFile(ulKey));

  const std::string strChanged = "vec4 CacheColor() { return vec4(1.0, 0.0, 0.0, 1.0); }\n";
  SetCacheInclude(strChanged.c_str());
  CLogLines ll;
  // The key does not take in the text of the include, so the changed program looks for the same
  // file and has to notice by the include CRC that it is stale.
  EXPECT_EQ(Compile(cc, opc_strSource), ulKey);
  EXPECT_TRUE(ll.HasSubstring(" got compiled in run-time!\n"));
  // Neither compile loads a binary: the first finds an empty cache, the second rejects the stale
  // file before the driver sees it.
  EXPECT_EQ(cc.cc_ctLoads, 0);
  SProgramCacheEntry pce;
  ASSERT_TRUE(Decode(ReadBytes(CacheFile(ulKey)), pce));
  EXPECT_EQ(pce.pce_ulIncludeCRC, (ULONG)crc32(0, (const Bytef *)strChanged.data(), (uInt)strChanged.size()));
  EXPECT_NE(ReadBytes(CacheFile(ulKey)), aubOld);

  shaClearSourceCache();
  ll.Take();
  EXPECT_EQ(Compile(cc, opc_strSource), ulKey);
  EXPECT_FALSE(ll.HasSubstring("got compiled"));
  // One load over three compiles, made by the last one, for which the include and the rewritten
  // file agree again.
  EXPECT_EQ(cc.cc_ctLoads, 1);
}

TEST_F(OGLProgramCache, DamagedFilesNeverReachTheDriverAndAreRewritten) {
  CCountingCompiler cc(opf_pgd);
  const ULONG ulOther = Compile(cc, opc_strOtherSource);
  ASSERT_NE(ulOther, 0u);
  // This file is intact and signed with the same secret; it is wrong for the other source only
  // because it holds another key.
  const std::vector<UBYTE> aubOther = ReadBytes(CacheFile(ulOther));
  struct SCase {
    const char *c_strName;
    std::function<void(std::vector<UBYTE> &)> c_fDamage;
    INDEX c_ctLoads;  // binaries the driver gets to see
  };
  const std::vector<SCase> acCases = {
    {"a flipped byte", [](std::vector<UBYTE> &aub) { aub[aub.size() / 2] ^= 0x01; }, 0},
    {"a wrong MAC", [](std::vector<UBYTE> &aub) { aub.back() ^= 0x80; }, 0},
    {"a cut length", [](std::vector<UBYTE> &aub) { aub.resize(aub.size() - 7); }, 0},
    {"another program's file", [&](std::vector<UBYTE> &aub) { aub = aubOther; }, 0},
    {"another driver",
     [&](std::vector<UBYTE> &aub) {
       // A failed ASSERT leaves just this lambda, with the bytes unchanged.
       SProgramCacheEntry pce;
       ASSERT_TRUE(Decode(aub, pce));
       // Encoded again with a valid MAC, so the driver identity is what must give the file away.
       pce.pce_strDriver = "Another vendor\nAnother renderer\n";
       aub = Encode(pce);
     },
     0},
    {"a binary the driver refuses",
     [&](std::vector<UBYTE> &aub) {
       SProgramCacheEntry pce;
       ASSERT_TRUE(Decode(aub, pce));
       // The size stays and the MAC is made anew, so the cache accepts the entry and the driver is
       // the one to refuse it. That is why this case expects one load, followed by a compile.
       std::fill(pce.pce_aubBinary.begin(), pce.pce_aubBinary.end(), 0x5A);
       aub = Encode(pce);
     },
     1},
  };
  for (const SCase &c : acCases) {
    // With an error code remove_all does not throw.
    std::error_code ec;
    std::filesystem::remove_all(SystemPath("temp:/ShaderCache/0x00"), ec);
    const ULONG ulKey = Compile(cc, opc_strSource);
    ASSERT_NE(ulKey, 0u) << c.c_strName;
    std::vector<UBYTE> aub = ReadBytes(CacheFile(ulKey));
    c.c_fDamage(aub);
    WriteBytes(CacheFile(ulKey), aub);
    shaClearSourceCache();
    // Set to 0 only now, so that a load during the preparing compile above is not counted against
    // the damaged file.
    cc.cc_ctLoads = 0;
    CLogLines ll;
    EXPECT_EQ(Compile(cc, opc_strSource), ulKey) << c.c_strName;
    EXPECT_EQ(cc.cc_ctLoads, c.c_ctLoads) << c.c_strName;
    EXPECT_TRUE(ll.HasSubstring(" got compiled in run-time!\n")) << c.c_strName;
    SProgramCacheEntry pce;
    EXPECT_TRUE(Decode(ReadBytes(CacheFile(ulKey)), pce)) << c.c_strName;
    // Decoding alone would not prove a rewrite for "another program's file", which decodes as well
    // but with the other key.
    EXPECT_EQ(pce.pce_ulKey, ulKey) << c.c_strName;
  }
}

// Run with MESA_SHADER_CACHE_DISABLE=true: llvmpipe then offers no binaries.
class OGLProgramNoBinary : public COGLProgramFixture {};

TEST_F(OGLProgramNoBinary, ProgramsAreCompiledAndNothingIsCached) {
  // The opposite of the skip in OGLProgramCache: whichever way the driver answers, one of the two
  // groups is skipped.
  if (DriverOffersBinaries()) GTEST_SKIP() << "the driver offers program binaries";
  COGLProgramCompiler opc(opf_pgd);
  SGPUProgramOutput gpo;
  // The macro string "FOO=1;" ends up in the program text as the line "#define FOO 1".
  shaCompileGPUProgram(opc, FALSE, opc_strOtherSource, "main", "FOO=1;", FALSE, gpo);
  ASSERT_NE(gpo.gpo_pvObject, nullptr);
  ASSERT_NE(gpo.gpo_pvBytecode, nullptr);
  // Without a binary the bytecode block holds the program's text, ended by a zero, so it can be
  // read as a string.
  const std::string strText((const char *)gpo.gpo_pvBytecode);
  EXPECT_NE(strText.find("#define FOO 1\n"), std::string::npos);
  EXPECT_NE(strText.find("o_vColor = pc[1];"), std::string::npos);
  // SetUp removed this folder, so if it exists the compile must have made it.
  EXPECT_FALSE(std::filesystem::exists(SystemPath("temp:/ShaderCache/")));
  memFree(gpo.gpo_pvBytecode);
  opf_pgd->ReleaseProgramObject(GFX_PIXEL_PROG, gpo.gpo_pvObject);
}

}  // namespace
