/*
 * Runs the engine's file functions on real files under a fresh root folder: disk files, mounted
 * archives, embedded texts, memory files, module names, aliases and locales. The tests write what
 * they need through m_ftr, mount archives with filLoadGroupFiles, and then open, list, size,
 * rename or delete by engine name. OpenText and Sorted turn the results into values that compare
 * directly. Some tests call one file system object itself, to see what it reports before the
 * common functions act on it. Root folder, archives, aliases and locale outlive a single call, so
 * each test that changes them has them put back.
 */
#include "Engine/Files/Archives/ZipFileSystem.h"
#include "Engine/Files/FileSystems/DiskFileSystem.h"
#include "Engine/Files/FileSystems/EmbeddedFileSystem.h"
#include "Engine/Files/FileSystems/FileListing.h"
#include "Engine/Files/FileSystems/FileOperations.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/FileSystems/FileTimes.h"
#include "Engine/Files/FileSystems/MemoryFileSystem.h"
#include "Engine/Files/Streams/MemStream.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Files/Tests/Streams/StreamTestUtil.h"
#include "Engine/Files/Tests/Archives/ZipTestUtil.h"
#include "Engine/Base/Containers/ByteBuffer.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

const char *const strSchedulerText = "-- the scheduler\nlocal x = 1\n";

// What a name opens to through the file systems ("rU"): the bytes, or the error.
std::string OpenText(const char *strName) {
  CStream strm;
  CExceptionContext ec;
  strm.Open_t(ec, strName, "rU");
  // The error becomes part of the text, which keeps a missing file apart from an empty one: the
  // empty one gives "".
  if (ec.HasException()) return std::string("error: ") + ec.GetText();
  return StreamBytes(strm);
}

// Sorting makes the comparison independent of the order in which names were found. Strings compare
// by bytes, so capitals come first: "Data/Sub/" stands before "Data/a.txt".
std::vector<std::string> Sorted(const CStaticStackArray<CString> &astr) {
  std::vector<std::string> a;
  for (INDEX i = 0; i < astr.Count(); i++) a.push_back(astr[i].ConstData());
  std::sort(a.begin(), a.end());
  return a;
}

// gtest calls TearDown before it destroys the fixture, so the archives are released while the root
// folder of m_ftr still stands. That also holds for a test that an ASSERT ended early.
class FileSystems : public ::testing::Test {
protected:
  CFileTestRoot m_ftr;
  void TearDown() override { filFreeMountedArchives(); }
};

}  // namespace

TEST_F(FileSystems, SearchOrderPrefersArchivesAndEmbeddedTexts) {
  m_ftr.Write("Content/Both.txt", "from disk");
  m_ftr.Write("Content/DiskOnly.txt", "disk only");
  // Content/Both.txt now exists twice with different bytes, so the text that comes back tells
  // which copy was opened.
  m_ftr.Write("Content/Test.gro", MakeZip({{"Content/Both.txt", "from the archive"}, {"Content/Sub/Deep.txt", "deep"}}));
  filLoadGroupFiles("Content/");
  EXPECT_EQ(OpenText("Content/Both.txt"), "from the archive");
  EXPECT_EQ(OpenText("content/both.TXT"), "from the archive");
  EXPECT_EQ(OpenText("Content/DiskOnly.txt"), "disk only");
  // "from the archive" has 16 bytes and "from disk" has 9: the size must come from the same copy
  // that opening picks.
  EXPECT_EQ(filGetFileSize2("Content/Both.txt"), 16);
  EXPECT_TRUE(filIsDirectory("Content/Sub/"));
  EXPECT_FALSE(filIsFileWritable("Content/Sub/Deep.txt") && filIsFileDeletable("Content/Sub/Deep.txt"));

  filRegisterEmbeddedFile("Sources/ScriptLua/LuaScheduler.lua", strSchedulerText);
  EXPECT_EQ(OpenText("Sources/ScriptLua/LuaScheduler.lua"), strSchedulerText);
  {
    CExceptionContext ec;
    std::unique_ptr<CStreamImp> pimp(filOpenFile_t(ec, "Sources/ScriptLua/LuaScheduler.lua", "r"));
    ASSERT_TRUE(pimp);
    // The registered text carries official credentials. The same kind of text taken from an
    // override file on disk has none, as EmbeddedOverridesComeFromTheVersionFolder checks.
    EXPECT_EQ(pimp->GetCredentials(), STRM_CREDENTIALS_OFFICIAL);
    EXPECT_EQ(pimp->GetPos(), 0);
    CString strDescription;
    pimp->GetDescription(strDescription);
    EXPECT_EQ(strDescription, CString("<memory stream>"));
  }
  // Whatever the content packs, the program's own text wins.
  EXPECT_FALSE(filIsFileWritable("sources/scriptlua/luascheduler.lua"));
  EXPECT_EQ(filGetFileSize2("Sources/ScriptLua/LuaScheduler.lua"), (SQUAD)strlen(strSchedulerText));
  CStream strm;
  CExceptionContext ec;
  strm.Open_t(ec, "Sources/ScriptLua/LuaScheduler.lua", "r");
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
}

TEST_F(FileSystems, ModuleNamesExistAndAreNeverWritable) {
  // No such file is written to the root: the names exist by their ending alone, in any folder and
  // in any letter case.
  for (const char *strName : {"Bin/Engine.module", "Bin/NoSuch.module", "Other/x.MODULE"}) {
    SCOPED_TRACE(strName);
    EXPECT_TRUE(filFileExists(strName));
    EXPECT_FALSE(filIsFileWritable(strName));
    EXPECT_FALSE(filIsFileDeletable(strName));
  }
  // Their time is the program's own.
  EXPECT_NE(filGetFileTime2("Bin/Engine.module").value, 0);
  CExceptionContext ec;
  filDeleteFile_t(ec, "Bin/Engine.module");
  EXPECT_STREQ(ec.GetText(), "Cannot delete module files! (Bin/Engine.module)");
}

TEST_F(FileSystems, MemoryFilesAreUsedByOneStreamAtATime) {
  CExceptionContext ec;
  EXPECT_EQ(OpenText("ramdrive:Save.dat"), "error: Cannot open file ramdrive:Save.dat");
  {
    CStream strm;
    strm.Open_t(ec, "ramdrive:Save.dat", "w");
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    strm.Write_t(ec, "saved", 5);
    CStream strmSecond;
    // The first stream still holds the file for writing, so a second one is refused even for
    // reading. Each expected error is cleared before the next call, so that the next text read
    // from ec is that call's own.
    strmSecond.Open_t(ec, "ramdrive:Save.dat", "rU");
    EXPECT_STREQ(ec.GetText(), "Memory file is already in use! (ramdrive:Save.dat)");
    ec.ClearException();
    filDeleteFile_t(ec, "ramdrive:Save.dat");
    EXPECT_STREQ(ec.GetText(), "Cannot delate file ramdrive:Save.dat because it is already in use");
    ec.ClearException();
  }
  // The file is free again because strm was destroyed at the end of the block. The name is found
  // in other letter case too.
  EXPECT_EQ(OpenText("RAMDRIVE:save.dat"), "saved");
  EXPECT_EQ(filGetFileSize2("ramdrive:Save.dat"), 5);
  EXPECT_EQ(filGetFileTime2("ramdrive:Save.dat").value, 0);
  // Appending starts from an empty file.
  {
    CStream strm;
    // Opening with "w" drops the five bytes of "saved" although nothing is written before the
    // close.
    strm.Open_t(ec, "ramdrive:Save.dat", "w");
    strm.Close();
  }
  EXPECT_EQ(OpenText("ramdrive:Save.dat"), "");
  filDeleteFile_t(ec, "ramdrive:Save.dat");
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_FALSE(filFileExists("ramdrive:Save.dat"));
}

// Aliases of one prefix form a stack: the one added last decides, and each removal brings back the
// one below it. Two additions therefore need two removals before "temp:/" leads to Temp/ again.
TEST_F(FileSystems, AliasesStackPerPrefix) {
  const CString strTemp = filGetSystemPath("temp:/a.txt");
  EXPECT_EQ(strTemp, filGetRootFolder() + "Temp/a.txt");
  filAddPathAlias("temp:/", "Temp/Test7/");
  EXPECT_EQ(filGetSystemPath("temp:/a.txt"), filGetRootFolder() + "Temp/Test7/a.txt");
  // A target starting with "$" is an absolute system path, so the root folder is not put in front
  // of it as it was for "Temp/Test7/".
  filAddPathAlias("temp:/", "$/elsewhere/");
  EXPECT_EQ(filGetSystemPath("temp:/a.txt"), CString("/elsewhere/a.txt"));
  filRemovePathAlias("temp:/");
  EXPECT_EQ(filGetSystemPath("temp:/a.txt"), filGetRootFolder() + "Temp/Test7/a.txt");
  filRemovePathAlias("temp:/");
  EXPECT_EQ(filGetSystemPath("temp:/a.txt"), strTemp);

  EXPECT_EQ(filGetSystemPath("$/usr/share/x"), CString("/usr/share/x"));
  EXPECT_EQ(filGetSystemPath("Content/x"), filGetRootFolder() + "Content/x");
  EXPECT_EQ(filGetEnginePath(filGetRootFolder() + "Content/x", FALSE), CString("Content/x"));
  EXPECT_EQ(filGetEnginePath("/usr/x", FALSE), CString("$/usr/x"));
  // With TRUE the result is absolute even for a path under the root; with FALSE such a path loses
  // the root and gets no "$".
  EXPECT_EQ(filGetEnginePath(filGetRootFolder() + "y", TRUE), CString("$") + filGetRootFolder() + "y");
  // Modules are the program itself.
  EXPECT_EQ(filGetSystemPath("Bin/Game.module"), filGetExecutableSystemPath());
}

TEST_F(FileSystems, MissingFilesAndUnsafeNames) {
  CLogLines ll(LL_ERROR);
  EXPECT_EQ(filGetFileSize2("Content/Missing.txt"), -1);
  EXPECT_EQ(ll.Take(), std::vector<std::string>{"filGetFileSize2 was called on non-existing file Content/Missing.txt.\n"});
  // A time of 0 alone does not mean a missing file: an existing memory file reports 0 as well.
  // Here the error in the log tells them apart.
  EXPECT_EQ(filGetFileTime2("Content/Missing.txt").value, 0);
  EXPECT_EQ(ll.Take().size(), 1u);

  // Names with ".." or "\" reach no file system.
  m_ftr.Write("Secret.txt", "secret");
  m_ftr.Write("Content/Fine.txt", "fine");
  // Resolved by the disk, this name would lead to the file just written, so FALSE shows that the
  // name itself was turned down.
  EXPECT_TRUE(filFileExists("Content/../Content/Fine.txt") == FALSE);
  EXPECT_EQ(OpenText("Content/../Secret.txt"), "error: Cannot open file Content/../Secret.txt");
  EXPECT_EQ(OpenText("Content\\Fine.txt"), "error: Cannot open file Content\\Fine.txt");
  EXPECT_EQ(OpenText("Content/a..b/../Fine.txt"), "error: Cannot open file Content/a..b/../Fine.txt");
  // The plain name opens, so the refusals above come from the form of the names and not from a
  // missing file.
  EXPECT_EQ(OpenText("Content/Fine.txt"), "fine");

  // A content path is relative, uses "/" and has no prefix and no empty, "." or ".." part. Dots
  // inside a name are fine, as in "a..b.txt", and one slash at the end may name a folder.
  struct { const char *strName; BOOL bContent; } aCases[] = {
    {"Content/Levels/A.wld", TRUE}, {"Content/Folder/", TRUE}, {"a..b.txt", TRUE},
    {"", FALSE}, {"../x", FALSE}, {"a/../x", FALSE}, {"/etc/passwd", FALSE}, {"$/etc/passwd", FALSE},
    {"log:/x.txt", FALSE}, {"C:/x", FALSE}, {"a\\b", FALSE}, {"a//b", FALSE}, {"./a", FALSE},
  };
  for (const auto &c : aCases) EXPECT_EQ(filIsContentPath(c.strName), c.bContent) << c.strName;
}

TEST_F(FileSystems, ListingsMergeDiskAndArchives) {
  m_ftr.Write("Data/a.txt", "a");
  m_ftr.Write("Data/b.bin", "b");
  m_ftr.Write("Data/Sub/c.txt", "c");
  // Data/a.txt lies on disk and in the archive, while Data/Zip/ exists in the archive alone. The
  // listings must name the first once and still show the second as a folder.
  m_ftr.Write("Data/Pack.gro", MakeZip({{"Data/a.txt", "A"}, {"Data/z.txt", "z"}, {"Data/Zip/d.txt", "d"}}));
  filLoadGroupFiles("Data/");
  CStaticStackArray<CString> astr;
  filFindFiles(astr, "Data/", "*.txt");
  EXPECT_EQ(Sorted(astr), (std::vector<std::string>{"Data/a.txt", "Data/z.txt"}));
  // The search stays in the one folder and gives its subfolders with a slash at the end. The array
  // is filled anew by each call, so names of the search before do not remain.
  filFindFiles(astr, "Data/", "*");
  EXPECT_EQ(Sorted(astr), (std::vector<std::string>{"Data/Pack.gro", "Data/Sub/", "Data/Zip/", "Data/a.txt",
                                                    "Data/b.bin", "Data/z.txt"}));
  EXPECT_EQ(filGetFileSize("Data/a.txt"), 1);
  EXPECT_EQ(filGetFileSize("Data/z.txt"), 1);
  EXPECT_EQ(filGetFileSize("Data/none.txt"), -1);
  CStaticStackArray<CString> astrAll;
  // Unlike filFindFiles, this goes down into subfolders, on disk and in archives alike, and takes
  // the array as its last argument.
  filListFiles("Data/", "*.txt", astrAll);
  EXPECT_EQ(Sorted(astrAll), (std::vector<std::string>{"Data/Sub/c.txt", "Data/Zip/d.txt", "Data/a.txt", "Data/z.txt"}));
  // Listing "Bin/" names the linked-in modules, never libraries on disk.
  filFindFiles(astr, "Bin/", "*.module");
  for (INDEX i = 0; i < astr.Count(); i++) EXPECT_TRUE(strHasPrefix(astr[i], "Bin/")) << astr[i];
  const std::vector<std::string> astrModules = Sorted(astr);
  EXPECT_NE(std::find(astrModules.begin(), astrModules.end(), "Bin/ScriptLua.module"), astrModules.end());
  // "$/" lists the entries of "/".
  filFindFiles(astr, "$/", "*");
  EXPECT_NE(std::find(Sorted(astr).begin(), Sorted(astr).end(), std::string("$/tmp/")), Sorted(astr).end());
}

TEST_F(FileSystems, StreamOperations) {
  CExceptionContext ec;
  std::string strData(40000, '\0');
  // 7 is odd, so the pattern runs through all 256 byte values before it repeats, zero bytes
  // included. A copy that stopped at a zero or changed line ends would show.
  for (size_t i = 0; i < strData.size(); i++) strData[i] = (char)(i * 7);
  CStream strmSource, strmTarget;
  MakeMemStream(strmSource, strData);
  // The copy must take the source from its start, not from 123, and leave the position at 123
  // afterwards.
  strmSource.SetPos_t(ec, 123);
  strmTarget.CreateMemoryStream();
  filCopyStream_t(ec, strmTarget, strmSource);
  EXPECT_TRUE(StreamBytes(strmTarget) == strData);
  EXPECT_EQ(strmSource.GetPos(), 123);

  MakeMemStream(strmSource, std::string(100, 'x'));
  strmSource.SetPos_t(ec, 10);
  SDataBuffer db;
  filReadRest_t(ec, strmSource, db, -1);
  // 100 bytes less the 10 before the position leave 90.
  EXPECT_EQ(db.db_ctSize, 90);

  MakeMemStream(strmSource, "DRAVx");
  EXPECT_EQ(ReadChunkID(ec, strmSource), CString("DRAV"));
  // The first identifier took four of the five bytes. Only "x" is left, so the second read raises
  // an exception and gives four spaces instead of a partial identifier.
  EXPECT_EQ(ReadChunkID(ec, strmSource), CString("    "));
  EXPECT_TRUE(ec.HasException());

  const SLoadSpeedStart lss = filStartLoadSpeed();
  EXPECT_TRUE(strHasSuffix(filFormatLoadSpeed(lss), "MB/s disk speed)"));
}

// The root is the folder that holds "Bin", in any letter case, if the given folder is Bin or lies
// at most two levels below it. At three levels, or with no Bin in the path, the given folder comes
// back unchanged.
TEST_F(FileSystems, RootFollowsTheBinFolder) {
  EXPECT_EQ(filFindRootCandidate("/games/Vimo/Bin/"), CString("/games/Vimo/"));
  EXPECT_EQ(filFindRootCandidate("/games/Vimo/bin/x64/"), CString("/games/Vimo/"));
  EXPECT_EQ(filFindRootCandidate("/games/Vimo/Bin/a/b/"), CString("/games/Vimo/"));
  EXPECT_EQ(filFindRootCandidate("/games/Vimo/Bin/a/b/c/"), CString("/games/Vimo/Bin/a/b/c/"));
  EXPECT_EQ(filFindRootCandidate("/games/Vimo/build/"), CString("/games/Vimo/build/"));
}

TEST_F(FileSystems, EmbeddedOverridesComeFromTheVersionFolder) {
  filRegisterEmbeddedFile("Sources/Test/Override.sh", "embedded text");
  CEmbeddedFileSystemImp efs;
  EXPECT_TRUE(strHasPrefix(efs.efs_strOverrideFolder, "temp:/Embedded/Version; "));
  // The first 6 characters are "temp:/", whose colon belongs there. The rest must hold no ':' or
  // '$', which have a meaning of their own in engine paths.
  EXPECT_EQ(strFindChar(efs.efs_strOverrideFolder.ConstData() + 6, ':'), -1);
  EXPECT_EQ(strFindChar(efs.efs_strOverrideFolder, '$'), -1);
  // 15 characters are "temp:/Embedded/", so what is appended starts at "Version; " and ends with
  // the folder's own slash. The file then lies where the "temp:/" alias leads under the test root.
  const std::string strOverride =
    std::string("Temp/Embedded/") + (efs.efs_strOverrideFolder.ConstData() + 15) + "Sources/Test/Override.sh";
  m_ftr.Write(strOverride, "developer's copy");
  CExceptionContext ec;
  CStreamImp *pimp = nullptr;
  ASSERT_TRUE(efs.Open_t(ec, "Sources/Test/Override.sh", "r", pimp));
  CStream strm;
  strm.SetImp(pimp);
  EXPECT_EQ(StreamBytes(strm), "developer's copy");
  EXPECT_EQ(strm.GetCredentials(), STRM_CREDENTIALS_NONE);
  // The size stays the embedded text's.
  SQUAD sqSize = 0;
  efs.GetFileSize("Sources/Test/Override.sh", sqSize);
  // "embedded text" has 13 bytes, but the override just opened has 16. A buffer for an opened file
  // must be sized from its stream, not from this number.
  EXPECT_EQ(sqSize, 13);
  EXPECT_FALSE(efs.Open_t(ec, "Sources/Test/Override.sh", "w", pimp));
  efs.Rename_t(ec, "Sources/Test/Override.sh", "x");
  EXPECT_STREQ(ec.GetText(), "Cannot rename embedded files! (Sources/Test/Override.sh)");
}

TEST_F(FileSystems, LocalizedPathsOpenTheCurrentLocale) {
  m_ftr.Write("Content/Locales/enu/Menu.txt", "english");
  m_ftr.Write("Content/Locales/fra/Menu.txt", "french");
  m_ftr.Write("Content/Locales/fra/Menu.tbl", "");
  m_ftr.Write("Content/Locales/deu/Other.txt", "german");
  // Translations and locale are global, so they are cleared before the test and again at its end.
  strClearTranslations();
  strSetLocalesRoot("Content/Locales/");
  strSetCurrentLocale("fra");
  ASSERT_EQ(strGetCurrentLocale(), CString("fra"));
  EXPECT_EQ(filGetLocaleClass("Content/Locales/fra/Menu.txt"), 1);
  EXPECT_EQ(filGetLocaleClass("Content/Locales/enu/Menu.txt"), 3);
  EXPECT_EQ(filGetLocaleClass("Content/Locales/deu/Other.txt"), 4);
  EXPECT_EQ(filGetLocaleClass("Content/Other.txt"), 0);
  // The path names the English file, but the current locale has a Menu.txt too, and that one is
  // opened in its place.
  EXPECT_EQ(OpenText("Content/Locales/enu/Menu.txt"), "french");
  CLogLines ll(LL_WARNING);
  // The current locale has no Other.txt, so the named file itself is opened and a warning is
  // logged.
  EXPECT_EQ(OpenText("Content/Locales/deu/Other.txt"), "german");
  EXPECT_TRUE(ll.Has("Opening a file from wrong locale: 'Content/Locales/deu/Other.txt'.\n"));
  strClearTranslations();
}

TEST_F(FileSystems, RenamesNeverOverwrite) {
  m_ftr.Write("Old.txt", "old");
  m_ftr.Write("Taken.txt", "taken");
  CDiskFileSystemImp dfs;
  CExceptionContext ec;
  // FALSE without an exception means that the source was not found here; FALSE with an exception
  // means that the rename was refused. A caller has to look at both.
  EXPECT_FALSE(dfs.Rename_t(ec, "Missing.txt", "x.txt"));
  EXPECT_FALSE(ec.HasException());
  EXPECT_FALSE(dfs.Rename_t(ec, "Old.txt", "Taken.txt"));
  EXPECT_TRUE(strHasPrefix(ec.GetText(), ("Cannot rename file " + m_ftr.Path("Old.txt")).c_str())) << ec.GetText();
  EXPECT_EQ(m_ftr.Read("Taken.txt"), "taken");
  ec.ClearException();
  // The source is found in other letter case, and the missing folders Moved/Here/ are made for the
  // target.
  EXPECT_TRUE(dfs.Rename_t(ec, "old.TXT", "Moved/Here/New.txt"));
  EXPECT_EQ(m_ftr.Read("Moved/Here/New.txt"), "old");
  EXPECT_FALSE(filFileExists("Old.txt"));

  CMemoryFileSystemImp mfs("mem:");
  CStreamImp *pimp = nullptr;
  ASSERT_TRUE(mfs.Open_t(ec, "mem:a", "w", pimp));
  EXPECT_FALSE(mfs.Rename_t(ec, "mem:a", "mem:b"));
  EXPECT_STREQ(ec.GetText(), "Cannot rename mem:a to mem:b because it is already in use");
  // Deleting the stream ends the use of mem:a. Only after that can the same rename succeed.
  delete pimp;
  ec.ClearException();
  EXPECT_TRUE(mfs.Rename_t(ec, "mem:a", "mem:b"));
  BOOL bExists = FALSE;
  mfs.FileExists("mem:b", bExists);
  EXPECT_TRUE(bExists);
}

TEST_F(FileSystems, DirectoryTreeMakesTheNamedFolderAndItsParents) {
  // The "$" makes the temporary folder's own path absolute for the engine; without it the path
  // would be looked for under the root.
  const std::string strRoot = "$" + m_ftr.ftr_tf.tf_strPath;
  EXPECT_TRUE(filMakeDirectoryTree((strRoot + "/a/b/c").c_str()));
  EXPECT_TRUE(std::filesystem::is_directory(m_ftr.Path("a/b/c")));
  EXPECT_TRUE(filMakeDirectoryTree("d/e/"));
  EXPECT_TRUE(std::filesystem::is_directory(m_ftr.Path("d/e")));
  // Already there, or nothing named.
  EXPECT_TRUE(filMakeDirectoryTree((strRoot + "/a/b/c").c_str()));
  EXPECT_TRUE(filMakeDirectoryTree(""));
  // A file stands where a folder must go.
  m_ftr.Write("f.txt", "file");
  EXPECT_FALSE(filMakeDirectoryTree("f.txt"));
  // A file in the middle of the path fails just as one at its end does.
  EXPECT_FALSE(filMakeDirectoryTree("f.txt/g"));
  // Writing a file makes the folder it is in, not a folder of its name.
  CStream strm;
  CExceptionContext ec;
  strm.Open_t(ec, "h/i/j.txt", "w");
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  strm.Close();
  EXPECT_TRUE(std::filesystem::is_regular_file(m_ftr.Path("h/i/j.txt")));
}

// File times of 100 ns ticks since 1601 as the program's times since 1970.
TEST(FileTimes, FileTimesBecomeTimesSinceTheBaseExactly) {
  struct SCase {
    SQUAD sqFileTime;
    SQUAD sqTimeValue;
  } const aCases[] = {
    {FIL_BASE_FILE_TIME, 0},
    {FIL_BASE_FILE_TIME + 10000000, TIM_ONESECOND},
    // Half a second and one tick (2^32 / 10^7 units, rounded down).
    {FIL_BASE_FILE_TIME + 5000000, TIM_ONESECOND / 2},
    {FIL_BASE_FILE_TIME + 1, 429},
    // Before the base: negative, the fraction counted up from the second below.
    {FIL_BASE_FILE_TIME - 5000000, -TIM_ONESECOND / 2},
    // 2001-09-09 01:46:40 UTC is 10^9 s after the base.
    {FIL_BASE_FILE_TIME + 1000000000LL * 10000000LL, 1000000000LL * TIM_ONESECOND},
  };
  for (const SCase &c : aCases) {
    Time tm{12345};
    // Half a second before the base is second -1 plus 5000000 ticks: -2^32 + 2^31 = -2^31 units.
    // The time starts at 12345 so that the case expecting 0 fails if nothing is written.
    SetTimeFromFileTime(tm, c.sqFileTime);
    EXPECT_EQ(tm.value, c.sqTimeValue) << c.sqFileTime;
  }
}
