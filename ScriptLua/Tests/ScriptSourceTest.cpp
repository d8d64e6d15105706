// Lua sources as resources, and script files run by name.

#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include "ScriptLua/Sources/ScriptFiles.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Resources/CoreFileTypes.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Engine/Files/Archives/ZipFileSystem.h"
#include "Engine/Files/Tests/Archives/ZipTestUtil.h"
#include <filesystem>
#include <sys/resource.h>

namespace {

// A source that was replaced by a newer one: reading it gives the newer.
class CSstReplacedSource : public CScriptSource {
public:
  // A plain pointer that owns nothing: the test keeps the successor alive through its own Ptr.
  CScriptSource *rs_pssSuccessor = nullptr;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSstReplacedSource>(); }
  CSmartObject *Resolve(void) override { return rs_pssSuccessor; }
};

// The base is named by its declared name, which is what lets a save accept this class as a kind of
// script source.
constexpr SDeclRecord _adrScriptSourceTest[] = {
  mdStruct<CSstReplacedSource>("CSstReplacedSource").Base("CScriptSource"),
};
// The module name is the one SetUp passes to sltDeclareScriptLua.
MD_DECLARE_BLOCK("ScriptSourceTest", "ScriptSourceTest", _adrScriptSourceTest);

class ScriptSource : public ::testing::Test {
protected:
  // Runs before each test of the fixture. The test module is declared only when it can't be found
  // yet, so later tests reuse the one from the first.
  void SetUp() override { sltDeclareScriptLua("ScriptSourceTest"); }
};

TEST_F(ScriptSource, TextsSplitIntoHardLines) {
  CScriptSource *pss = memNewTypedObject<CScriptSource>(mdTypeOf<CScriptSource>());
  // A line keeps the break that ends it, and a break at the very end opens no further line:
  // "a\nb\n" gives "a\n" and "b\n", not a third empty line. Empty text still has one line, so a
  // text never has zero lines in these cases.
  const struct {
    const char *strText;
    INDEX ctLines;
    const char *strLast;
  } acases[] = {
    {"a\nb", 2, "b"},
    {"a\nb\n", 2, "b\n"},
    {"", 1, ""},
    {"\n\n", 2, "\n"},
  };
  for (const auto &c : acases) {
    // The same source takes all the texts in turn, so the counter is compared with its value just
    // before the call. Each SetText adds exactly one, for the empty text too.
    const UQUAD uqBefore = pss->rs_uqChangeCounter;
    pss->SetText(c.strText);
    EXPECT_EQ(pss->txt_chlHardLines.Count(), c.ctLines) << c.strText;
    const CHardLine &hlLast = *pss->txt_chlHardLines[pss->txt_chlHardLines.Count() - 1];
    EXPECT_STREQ(hlLast.hl_strLine.ConstData(), c.strLast);
    // One attribute byte per character, all clear.
    EXPECT_EQ(hlLast.hl_aubAttributes.Count(), hlLast.hl_strLine.Length());
    for (INDEX i = 0; i < hlLast.hl_aubAttributes.Count(); i++) EXPECT_EQ(hlLast.hl_aubAttributes[i], 0);
    // Joining the lines gives back the text unchanged, which holds only because the breaks stay in
    // the lines.
    EXPECT_STREQ(pss->GetText().ConstData(), c.strText);
    EXPECT_EQ(pss->rs_uqChangeCounter, uqBefore + 1);
  }
  obDeleteObject(pss);
}

TEST_F(ScriptSource, SavingTakesADerivedOrReplacedSourceAndNothingElse) {
  CFileTestRoot ftr;
  CScriptSourceFileType sft;
  // The file's default resource was replaced: what is saved is its successor.
  Ptr<CScriptSource> pssNew = memNewTypedObject<CScriptSource>(mdTypeOf<CScriptSource>());
  pssNew->SetText("new = 1\n");
  CResourceFile *prf = memNewTypedObject<CResourceFile>(mdTypeOf<CResourceFile>());
  prf->SetName("Content/Saved.lua");
  CSstReplacedSource *prss = memNewTypedObject<CSstReplacedSource>(mdTypeOf<CSstReplacedSource>());
  prss->SetText("old = 1\n");
  // The ID -1 makes prss the file's default resource, the one that saving looks at.
  prf->AssignResourceID(prss, -1);
  // Not replaced yet: the derived class is accepted as it is, so the check isn't for the exact
  // type.
  EXPECT_TRUE(sft.CanSave(prf));
  prss->rs_pssSuccessor = pssNew.Get();
  // The successor is set before the flag, so that Resolve already has an object to give once the
  // source counts as replaced.
  prss->so_ulFlags |= SOF_REPLACED;
  EXPECT_TRUE(sft.CanSave(prf));
  CStream strm;
  CExceptionContext ec;
  sft.Save_t(ec, strm, prf);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // The text is the successor's, not "old = 1", and the file starts with the UTF-8 byte order
  // mark, which SetText was never given.
  EXPECT_EQ(ftr.Read("Content/Saved.lua"), "\xEF\xBB\xBFnew = 1\n");
  prss->so_ulFlags &= ~SOF_REPLACED;
  obDeleteObject(prf);

  // Any other resource is not a script source's to save.
  CResourceFile *prfText = memNewTypedObject<CResourceFile>(mdTypeOf<CResourceFile>());
  prfText->SetName("Content/Other.lua");
  prfText->AssignResourceID(memNewTypedObject<CText>(mdTypeOf<CText>()), -1);
  EXPECT_FALSE(sft.CanSave(prfText));
  // Saving a refused resource is silent: no exception and no file. The context can be used again
  // because the first save was checked to have left it empty.
  sft.Save_t(ec, strm, prfText);
  EXPECT_FALSE(ec.HasException());
  EXPECT_FALSE(ftr.Exists("Content/Other.lua"));
  obDeleteObject(prfText);
}

TEST_F(ScriptSource, MarkersWaitForTheSourceOfTheirFile) {
  CTextMarker tmFirst, tmOther, tmSecond;
  tmFirst.tm_strFileName = "Content/Door.lua";
  tmFirst.tm_iHardLine = 3;
  tmOther.tm_strFileName = "Content/Window.lua";
  // Differs from the file's name only in case, and is still expected to bind: file names are
  // compared without regard to case.
  tmSecond.tm_strFileName = "content/DOOR.lua";
  CScriptSource *pss = memNewTypedObject<CScriptSource>(mdTypeOf<CScriptSource>());
  // In no file: nothing binds.
  pss->BindWaitingReferences();
  EXPECT_EQ(pss->txt_ctmTextMarkers.Count(), 0);
  CResourceFile *prf = memNewTypedObject<CResourceFile>(mdTypeOf<CResourceFile>());
  prf->SetName("Content/Door.lua");
  prf->AssignResourceID(pss, -1);
  pss->BindWaitingReferences();
  // The two matching markers arrive in the order they were declared, and tmOther, which names
  // another file, is passed over.
  ASSERT_EQ(pss->txt_ctmTextMarkers.Count(), 2);
  EXPECT_EQ(pss->txt_ctmTextMarkers[0], &tmFirst);
  EXPECT_EQ(pss->txt_ctmTextMarkers[1], &tmSecond);
  EXPECT_EQ(tmFirst.tm_htxtText.Get(), pss);
  EXPECT_EQ(tmOther.tm_htxtText.Get(), nullptr);
  {
    // A marker that goes leaves the source's list; binding again keeps one
    // entry per marker.
    CTextMarker tmGone;
    tmGone.tm_strFileName = "Content/Door.lua";
    pss->BindWaitingReferences();
    // Two bound earlier plus tmGone make 3; if binding added the earlier ones again, the count
    // would be 5.
    EXPECT_EQ(pss->txt_ctmTextMarkers.Count(), 3);
  }
  EXPECT_EQ(pss->txt_ctmTextMarkers.Count(), 2);
  // The source goes: its markers wait again.
  obDeleteObject(prf);
  // pss has no delete of its own here: it goes with the file that holds it, and the marker's link
  // then reads as null instead of pointing at freed memory.
  EXPECT_EQ(tmFirst.tm_htxtText.Get(), nullptr);
}

TEST_F(ScriptSource, OnlyLuaNamesLoad) {
  CScriptSourceFileType sft;
  EXPECT_TRUE(sft.CanLoad("Content/Levels/Door.lua"));
  EXPECT_TRUE(sft.CanLoad("Content/Levels/DOOR.LUA"));
  // The extension has to end the name; ".lua" in the middle isn't enough.
  EXPECT_FALSE(sft.CanLoad("Content/Levels/Door.lua.bak"));
  EXPECT_FALSE(sft.CanLoad("Content/Levels/Door"));
}

TEST_F(ScriptSource, AMissingFileIsLoggedAndFails) {
  CTestLuaInterface tli(SENV_CONSOLE);
  CScriptInterface *psiOld = conGetMainConsole();
  // The interface belongs to tli, so the old main console must be put back before the end of the
  // test, where tli deletes it.
  conSetMainConsole(tli.tli_plsi.get());
  CLogLines ll(LL_ALL);
  EXPECT_FALSE(scrExecuteFile("Content/NoSuchScript.cfg", 0));
  // This line is logged before the file is found to be missing, so it appears even for a run that
  // fails.
  EXPECT_TRUE(ll.Has("Processing file Content/NoSuchScript.cfg\n"));
  EXPECT_EQ(ll.Count(LL_ERROR, "NoSuchScript.cfg"), 1);
  conSetMainConsole(psiOld);
}

TEST_F(ScriptSource, LuaFilesLoadThroughTheStockWhenTheyReadAsText) {
  CFileTestRoot ftr;
  resRegisterCoreFileTypes();
  scrRegisterScriptSourceFileType();
  ftr.Write("Content/Door.lua", "\xEF\xBB\xBFopen = 1\nclose = 2\n");
  ftr.Write("Content/Plain.lua", "x = 1");
  // The length is given because the bytes contain a zero, at which a string built from the bare
  // literal would end.
  ftr.Write("Content/Binary.lua", std::string("\x1bLua\x51\0\x01", 7));
  const struct {
    const char *strFile;
    const char *strText;  // null: not loaded
  } acases[] = {
    {"Content/Door.lua", "open = 1\nclose = 2\n"},
    {"Content/Plain.lua", "x = 1"},
    {"Content/Binary.lua", nullptr},
  };
  for (const auto &c : acases) {
    CExceptionContext ec;
    CResourceFile *prf = resObtainResourceFile_t(ec, c.strFile, 0);
    if (c.strText == nullptr) {
      // A file that doesn't read as text is reported through the context. The loop then moves on,
      // since there is no resource to look at.
      EXPECT_TRUE(ec.HasException()) << c.strFile;
      continue;
    }
    ASSERT_FALSE(ec.HasException()) << c.strFile << ": " << ec.GetText();
    Ptr<CResource> pres = prf->GetDefaultResource();
    // The exact type is asserted first, because the static_cast below does no check of its own.
    ASSERT_EQ(pres.Get()->mdGetDataType(), mdTypeOf<CScriptSource>()) << c.strFile;
    const CScriptSource *pss = static_cast<const CScriptSource *>(pres.Get());
    EXPECT_STREQ(pss->GetText().ConstData(), c.strText) << c.strFile;
    // Loading isn't counted as a change, unlike SetText, which raises the counter.
    EXPECT_EQ(pss->rs_uqChangeCounter, 0u) << c.strFile;
  }
  // The stock is emptied while the file types are still registered, so teardown runs in the
  // reverse order of the setup.
  resFreeAllStock();
  scrUnregisterScriptSourceFileType();
  resUnregisterCoreFileTypes();
}

// The largest this process has been, in KiB.
long SstPeakResidentKiB(void) {
  // On Linux ru_maxrss is in KiB. It is a high-water mark that doesn't fall when memory is freed,
  // so a brief inflation would still show in it.
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return ru.ru_maxrss;
}

// A level archive whose script would inflate to 1.9 GB: the size its
// directory declares is over what a script may hold, so the stock (as a
// level loads its scripts) and a script loading it by name refuse it
// before it is inflated, naming it, and the process stays small. The
// archive's other script loads.
TEST_F(ScriptSource, ALevelScriptOverItsCeilingIsRefusedBeforeItIsInflated) {
  CFileTestRoot ftr;
  resRegisterCoreFileTypes();
  scrRegisterScriptSourceFileType();
  std::string strPiece;
  while (strPiece.size() < (16u << 20)) strPiece += "x = 1\n";
  // 16 MiB isn't a multiple of the six bytes added each time, so the loop overshoots and the piece
  // is cut to size. The total is then exact: 113 * 16777216 = 1895825408, the number in the
  // expected message.
  strPiece.resize(16u << 20);
  const INDEX ctPieces = 113;
  SZipTestEntry zteBig{"Content/Level/Level.lua", ""};
  zteBig.zte_strPacked = ZipTestRepeatedDeflate(strPiece, ctPieces);
  // Puts the full size in the archive's directory, as the refusal is decided from the declared
  // size and not from the data.
  zteBig.zte_iUnpackedOverride = (int64_t)ctPieces * (16 << 20);
  ftr.Write("Content/Level.gro", MakeZip({zteBig, {"Content/Level/Door.lua", "open = 1\n"}}));
  filLoadGroupFiles("Content/");
  ASSERT_TRUE(filFileExists("Content/Level/Level.lua"));

  // Taken after the archive is built and mounted, so the 16 MiB piece and the packing don't count
  // towards the growth measured below.
  const long slPeakBefore = SstPeakResidentKiB();
  const ULONG ulReadBefore = strmGetBytesRead();
  const std::string strRefusal =
    "Size of 1895825408 bytes is over the 67108864 bytes a script may hold. (Content/Level/Level.lua)";
  CExceptionContext ec;
  EXPECT_EQ(resObtainResourceFile_t(ec, "Content/Level/Level.lua", 0), nullptr);
  EXPECT_EQ(std::string(ec.GetText()), strRefusal);
  CTestLuaInterface tli(SENV_CONSOLE);
  // On failure loadfile returns nil and the message, so both results go into globals. The text
  // must equal the one the stock gives, as both paths apply the same ceiling.
  ASSERT_TRUE(tli->RunChunk("f, err = loadfile('Content/Level/Level.lua')", 0));
  EXPECT_EQ(tli.Global("f"), "nil");
  EXPECT_EQ(tli.Global("err"), strRefusal);
  // The limits are 64 KiB read and 256 MiB of growth (the peak is in KiB), both far below the 1.9
  // GB that inflating would produce.
  EXPECT_LT(strmGetBytesRead() - ulReadBefore, 64u << 10);
  EXPECT_LT(SstPeakResidentKiB() - slPeakBefore, 256L << 10);

  // A new context, because ec still holds the refusal.
  CExceptionContext ecDoor;
  CResourceFile *prf = resObtainResourceFile_t(ecDoor, "Content/Level/Door.lua", 0);
  ASSERT_NE(prf, nullptr) << ecDoor.GetText();
  Ptr<CResource> pres = prf->GetDefaultResource();
  EXPECT_STREQ(static_cast<const CScriptSource *>(pres.Get())->GetText().ConstData(), "open = 1\n");
  // Lets go of the resource before the stock is emptied; the mounted archives are freed only after
  // that.
  pres = nullptr;
  resFreeAllStock();
  filFreeMountedArchives();
  scrUnregisterScriptSourceFileType();
  resUnregisterCoreFileTypes();
}

// Scripts run scripts below Content/ and in the user's data folder only:
// climbing out, other folders of the installation and links that lead out
// are refused before any file is opened.
TEST_F(ScriptSource, ScriptsRunContentAndUserScriptsOnly) {
  CFileTestRoot ftr;
  ftr.Write("Content/Ok.lua", "ran = (ran or 0) + 1\n");
  ftr.Write("User/Mine.lua", "ran = (ran or 0) + 1\n");
  // The forbidden files really exist and hold the same script as the allowed ones. A refusal can't
  // be mistaken for a missing file, and a script that ran by mistake would set ran.
  ftr.Write("DevKeys/ContentKey.der", "ran = (ran or 0) + 1\n");
  ftr.Write("Outside.lua", "ran = (ran or 0) + 1\n");
  std::filesystem::create_symlink(ftr.Path("Outside.lua"), ftr.Path("Content/Link.lua"));
  filSetUserDataFolder(ftr.Path("User").c_str());
  CTestLuaInterface tli(SENV_CONSOLE);
  CScriptInterface *psiOld = conGetMainConsole();
  conSetMainConsole(tli.tli_plsi.get());
  const struct {
    std::string strPath;
    bool bAllowed;
  } acases[] = {
    {"Content/Ok.lua", true},
    {"$" + ftr.Path("User/Mine.lua"), true},
    {"../x.lua", false},
    {"Content/../../x.lua", false},
    {"/etc/passwd", false},
    {"$x", false},
    {"C:/x.lua", false},
    {"DevKeys/ContentKey.der", false},
    {"Outside.lua", false},
    {"Content/Link.lua", false},
  };
  for (const auto &c : acases) {
    const std::string &strPath = c.strPath;
    // Tries three ways in one chunk. dofile raises an error, hence pcall; loadfile returns nil and
    // a message; scrExecuteFile returns 1 or 0. ran is cleared first because all cases share one
    // interface.
    const std::string strChunk = "ran = nil\n"
                                 "okDo, errDo = pcall(dofile, '" + strPath + "')\n"
                                 "fLoad, errLoad = loadfile('" + strPath + "')\n"
                                 "okLoad = fLoad ~= nil\n"
                                 "executed = scrExecuteFile('" + strPath + "')\n";
    CLogLines ll(LL_ALL);
    ASSERT_TRUE(tli->RunChunk(strChunk.c_str(), 0)) << strPath;
    EXPECT_EQ(tli.Global("okDo"), c.bAllowed ? "true" : "false") << strPath;
    EXPECT_EQ(tli.Global("okLoad"), c.bAllowed ? "true" : "false") << strPath;
    EXPECT_EQ(tli.Global("executed"), c.bAllowed ? "1" : "0") << strPath;
    // An allowed script counts 2: dofile and scrExecuteFile each run it once, while loadfile only
    // compiles it.
    EXPECT_EQ(tli.Global("ran"), c.bAllowed ? "2" : "nil") << strPath;
    if (!c.bAllowed) {
      EXPECT_NE(tli.Global("errDo").find("only scripts below Content/"), std::string::npos) << strPath;
      EXPECT_NE(tli.Global("errLoad").find("only scripts below Content/"), std::string::npos) << strPath;
      EXPECT_FALSE(ll.Has("Processing file " + strPath + "\n")) << strPath;
      // One refusal for each of the three ways.
      EXPECT_EQ(ll.Count(LL_ERROR, "Refusing to run a script outside Content/ and the user's data folder"), 3) << strPath;
    }
    // A second collector, so that the refusal from ExecuteScript is counted apart from the three
    // above. ran is cleared again, and one run makes it 1.
    CLogLines llExecute(LL_ALL);
    ASSERT_TRUE(tli->RunChunk(("ran = nil ExecuteScript('" + strPath + "')").c_str(), 0)) << strPath;
    EXPECT_EQ(tli.Global("ran"), c.bAllowed ? "1" : "nil") << strPath;
    EXPECT_EQ(llExecute.Count(LL_ERROR, "Refusing to run a script"), c.bAllowed ? 0 : 1) << strPath;
  }
  conSetMainConsole(psiOld);
  // The user data folder is global state, so it is reset for the tests that follow.
  filSetUserDataFolder(nullptr);
}

}  // namespace
