// Files read whole have a ceiling by kind: each kind's ceiling, and the
// readers of whole texts, settings and metadata refusing a file over it
// before they read any of it. The big files are sparse: they take no disk.
#include "Engine/Files/FileSystems/WholeReads.h"
#include "Engine/Files/FileSystems/FileOperations.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Base/Log/Exception.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>

namespace {

// A file of the size that holds no data blocks.
void WrtMakeSparseFile(const CFileTestRoot &ftr, const std::string &strRelative, uintmax_t uSize) {
  // resize_file needs an existing file, so an empty one is written first, along with its folder.
  // Growing it then adds a hole that reads as zeros.
  ftr.Write(strRelative, "");
  std::filesystem::resize_file(ftr.Path(strRelative), uSize);
}

}  // namespace

TEST(WholeReads, EachKindIsRefusedOneByteOverItsCeiling) {
  const struct {
    FileReadKind frk;
    SQUAD sqCeiling;
    const char *strKind;
  } aCases[] = {
    {FRK_SCRIPT, 64LL << 20, "script"},
    {FRK_SETTINGS, 16LL << 20, "settings file"},
    {FRK_TEXT, 64LL << 20, "text"},
    {FRK_METADATA, 1LL << 30, "metadata file"},
    {FRK_IMAGE, 1LL << 30, "picture file"},
  };
  for (const auto &c : aCases) {
    EXPECT_EQ(filGetWholeReadCeiling(c.frk), c.sqCeiling) << c.strKind;
    CExceptionContext ecFits;
    // The ceiling itself still fits: a script of 67108864 bytes passes and one of 67108865 is
    // refused. The check sees only the size passed in, so no file named Content/A.x is needed.
    EXPECT_TRUE(filCheckWholeReadSize_t(ecFits, "Content/A.x", c.frk, c.sqCeiling)) << c.strKind;
    EXPECT_FALSE(ecFits.HasException()) << c.strKind;
    CExceptionContext ec;
    EXPECT_FALSE(filCheckWholeReadSize_t(ec, "Content/A.x", c.frk, c.sqCeiling + 1)) << c.strKind;
    const std::string strExpected = "Size of " + std::to_string(c.sqCeiling + 1) + " bytes is over the " +
                                    std::to_string(c.sqCeiling) + " bytes a " + c.strKind + " may hold. (Content/A.x)";
    EXPECT_EQ(ec.GetText(), strExpected);
  }
  // No kind: nothing but an empty file.
  CExceptionContext ec;
  // FRK_COUNT is no kind of its own and gets a ceiling of 0, so a size of 0 passes and 1 is
  // already too much.
  EXPECT_EQ(filGetWholeReadCeiling(FRK_COUNT), 0);
  EXPECT_TRUE(filCheckWholeReadSize_t(ec, "x", FRK_COUNT, 0));
  EXPECT_FALSE(filCheckWholeReadSize_t(ec, "x", FRK_COUNT, 1));
}

// What is left of a stream from its position counts.
TEST(WholeReads, AStreamCountsFromItsPosition) {
  CStream strm;
  CExceptionContext ec;
  strm.CreateMemoryStream_t(ec, "0123456789", 10);
  strm.SetPos_t(ec, 4);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // 6 of the 10 bytes lie after position 4. The check must leave the position alone, or the read
  // below would not give "456789".
  EXPECT_TRUE(filCheckWholeRead_t(ec, strm, FRK_TEXT));
  CString str;
  str.ReadFromStream_t(ec, strm, FRK_TEXT);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_STREQ(str.ConstData(), "456789");
}

TEST(WholeReads, FilesOverTheirCeilingAreRefusedBeforeTheyAreRead) {
  CFileTestRoot ftr;
  WrtMakeSparseFile(ftr, "Content/Big.lua", (64 << 20) + 1);
  WrtMakeSparseFile(ftr, "Content/Big.txt", (64 << 20) + 1);
  WrtMakeSparseFile(ftr, "Content/Big.ini", (16 << 20) + 1);
  // 1073741825 still fits an int; a ceiling of 2 GB written this way would overflow before it
  // became a uintmax_t.
  WrtMakeSparseFile(ftr, "Content/Big.wld", (1 << 30) + 1);
  // The counter runs on through the whole program, so only its growth from here on tells what
  // these readers took.
  const ULONG ulReadBefore = strmGetBytesRead();

  CString strText;
  CExceptionContext ecScript;
  strText.LoadFromFile_t(ecScript, "Content/Big.lua", "rU", FRK_SCRIPT);
  EXPECT_EQ(std::string(ecScript.GetText()),
            "Size of 67108865 bytes is over the 67108864 bytes a script may hold. (Content/Big.lua)");
  EXPECT_TRUE(strText.IsEmpty());

  CStream strmText;
  CExceptionContext ecText;
  filLoadContentToMemory_t(ecText, "Content/Big.txt", strmText, FRK_TEXT);
  EXPECT_NE(std::string(ecText.GetText()).find("a text may hold. (Content/Big.txt)"), std::string::npos)
    << ecText.GetText();
  EXPECT_EQ(strmText.GetSize(), 0);

  CExceptionContext ecSettings;
  // This reader is given a system path, unlike the others here, and words its refusal differently,
  // so just that phrase is looked for.
  filReadTextFile_t(ecSettings, ftr.Path("Content/Big.ini").c_str(), strText);
  EXPECT_NE(std::string(ecSettings.GetText()).find("File is too large"), std::string::npos) << ecSettings.GetText();

  CStream strmMeta;
  CExceptionContext ecMeta;
  // Opening a file over the ceiling succeeds; the refusal comes from mdReadMetaDataFile_t, which
  // gives a null pointer and leaves the stream at position 0.
  strmMeta.Open_t(ecMeta, "Content/Big.wld", "rU");
  ASSERT_FALSE(ecMeta.HasException()) << ecMeta.GetText();
  const CMetaPointer mp = mdReadMetaDataFile_t(ecMeta, strmMeta);
  EXPECT_EQ(mp.mp_pvObject, nullptr);
  EXPECT_EQ(std::string(ecMeta.GetText()),
            "Size of 1073741825 bytes is over the 1073741824 bytes a metadata file may hold. (Content/Big.wld)");
  EXPECT_EQ(strmMeta.GetPos(), 0);

  // Nothing of them was read.
  EXPECT_LT(strmGetBytesRead() - ulReadBefore, 4096u);
}
