/*
 * Checks how zip archives are mounted as group files and how their entries read back through
 * engine streams. A test builds its archives in memory with MakeZip, often with one field set to a
 * false value, writes them under the fixture's root and calls Mount, which returns the logged
 * errors as one string. Entries are then opened by engine path, through Read or a CStream, and
 * compared with the source data or an exact message. Some faults are reported while mounting,
 * others when an entry is opened or read, and the tests pin down which. The DOS time conversion
 * and the unpacked size check are also called directly.
 */
#include "Engine/Files/Archives/ZipFileSystem.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Files/Tests/Streams/StreamTestUtil.h"
#include "Engine/Files/Tests/Archives/ZipTestUtil.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>

namespace {

// Numbers each word from the length reached so far, so the same size and seed give the same text.
// With seed 1 it starts "word1 word79 ": length 0 gives 1, and length 6 gives (6 * 13 + 1) % 97 =
// 79.
std::string Text(size_t ct, unsigned uSeed) {
  std::string str;
  while (str.size() < ct) str += "word" + std::to_string((str.size() * 13 + uSeed) % 97) + " ";
  // The last word may overshoot; the cut leaves exactly ct characters.
  str.resize(ct);
  return str;
}

class ZipArchives : public ::testing::Test {
protected:
  CFileTestRoot m_ftr;
  // Runs before m_ftr is destroyed, so the mounts are released while the root still exists and the
  // next test does not find this one's entries.
  void TearDown() override { filFreeMountedArchives(); }

  // Mounts the archives written to "Content/" and returns the error block.
  std::string Mount(void) {
    // Must exist before the load starts, or the errors logged by it are missed. The lines are
    // joined without a separator, so line breaks in the result come from the messages themselves.
    CLogLines ll(LL_ERROR);
    filLoadGroupFiles("Content/");
    std::string strErrors;
    for (const std::string &str : ll.Lines()) strErrors += str;
    return strErrors;
  }

  // Each message is one of the mount's error block.
  static void ExpectMessages(const std::string &strErrors, std::initializer_list<const char *> astrExpected) {
    // Looks for substrings, so the order of the archives in the block does not matter here; tests
    // that care about the order compare the whole block.
    for (const char *strExpected : astrExpected) {
      EXPECT_NE(strErrors.find(strExpected), std::string::npos) << strExpected << "\nin:\n" << strErrors;
    }
  }

  // Reads the entry in one call up to its end, which is what brings in the CRC-32 check. Open and
  // read failures land in the same context. After a failed read the returned string still has the
  // entry's full size, so a test that expects an error must look at pstrError, not at the data.
  std::string Read(const char *strName, std::string *pstrError = nullptr) {
    CStream strm;
    CExceptionContext ec;
    strm.Open_t(ec, strName, "rU");
    std::string strData;
    if (!ec.HasException()) {
      strData.resize((size_t)strm.GetSize());
      if (!strData.empty()) strm.Read_t(ec, strData.data(), (SLONG)strData.size());
    }
    if (pstrError != nullptr) *pstrError = ec.GetText();
    return strData;
  }
};

}  // namespace

TEST_F(ZipArchives, EntriesReadStoredAndDeflated) {
  const std::string strBig = Text(100000, 1);
  SZipTestEntry zteStored{"Content/Stored.txt", "stored bytes"};
  zteStored.zte_uwMethod = 0;
  SZipTestEntry zteDated{"Content/Dated.txt", "x"};
  // DOS dates count years from 1980, so 45 is 2025; DOS times keep seconds in steps of two, so 10
  // means 20.
  zteDated.zte_uwDate = (uint16_t)((45 << 9) | (6 << 5) | 15);  // 2025-06-15
  zteDated.zte_uwTime = (uint16_t)((13 << 11) | (30 << 5) | 10); // 13:30:20
  // A stub before the archive and a comment after it are allowed.
  m_ftr.Write("Content/A.gro", MakeZip({{"Content/Big.txt", strBig}, zteStored, zteDated,
                                        {"Content/Levels/Intro.txt", "intro"}},
                                       "stub before the archive", std::string(1000, 'c')));
  // MakeZip writes offsets that leave out the stub, so the reader has to make up for its 23 bytes.
  // The comment puts the 22-byte end record 1022 bytes before the end of the file, where it must
  // be searched for.
  EXPECT_EQ(Mount(), "");
  EXPECT_TRUE(Read("Content/Big.txt") == strBig);
  EXPECT_EQ(Read("Content/Stored.txt"), "stored bytes");
  EXPECT_EQ(Read("content/levels/INTRO.TXT"), "intro");
  // The upper 32 bits of the time hold seconds since 1970. Big.txt keeps the default date 0x21,
  // which is 1980-01-01.
  EXPECT_EQ(filGetFileTime2("Content/Big.txt").value, (SQUAD)315532800 << 32);
  EXPECT_EQ(filGetFileTime2("Content/Dated.txt").value, (SQUAD)1749994220 << 32);
  // No record names this folder; it exists only through the path of Intro.txt, and so has neither
  // size nor time.
  EXPECT_TRUE(filIsDirectory("Content/Levels/"));
  EXPECT_TRUE(filIsDirectory("Content/"));
  EXPECT_EQ(filGetFileSize2("Content/Levels/"), 0);
  EXPECT_EQ(filGetFileTime2("Content/Levels/").value, 0);
  EXPECT_EQ(zipFindEntry(""), -1);
  EXPECT_EQ(zipFindEntry("Content/Nothing.txt"), -1);

  // Reading in pieces and seeking back and forth give the same bytes.
  CStream strm;
  CExceptionContext ec;
  strm.Open_t(ec, "Content/Big.txt", "rU");
  char ach[100];
  strm.Read_t(ec, ach, 100);
  // Goes back behind the 100 bytes already read, although deflate data can only be unpacked
  // forwards.
  strm.SetPos_t(ec, 50);
  strm.Read_t(ec, ach, 10);
  EXPECT_EQ(std::string(ach, 10), strBig.substr(50, 10));
  // The position is 60 here, so 69,940 bytes have to be skipped to get there.
  strm.SetPos_t(ec, 70000);
  strm.Read_t(ec, ach, 100);
  EXPECT_EQ(std::string(ach, 100), strBig.substr(70000, 100));
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  // Standing exactly at the end is allowed; the error comes from reading one byte there.
  strm.SetPos_t(ec, 100000);
  strm.Read_t(ec, ach, 1);
  EXPECT_STREQ(ec.GetText(), "Trying to read behind the end of file.\n (Content/Big.txt)");
  ec.ClearException();
  strm.SetPos_t(ec, -1);
  EXPECT_STREQ(ec.GetText(), "Trying to read ahead of the file start.\n (Content/Big.txt)");
}

TEST_F(ZipArchives, TheArchiveWhosePathSortsLaterWins) {
  m_ftr.Write("Content/A_Base.gro", MakeZip({{"Content/Same.txt", "from A"}, {"Content/OnlyA.txt", "a"}}));
  // The entry name differs from the first archive's only in case, so both count as the same file.
  m_ftr.Write("Content/b_Patch.gro", MakeZip({{"content/same.TXT", "from b"}}));
  EXPECT_EQ(Mount(), "");
  EXPECT_EQ(Read("Content/Same.txt"), "from b");
  // Overriding works entry by entry: the earlier archive keeps what the later one does not
  // replace.
  EXPECT_EQ(Read("Content/OnlyA.txt"), "a");
}

TEST_F(ZipArchives, NameLengthAndMethodsAreChecked) {
  // "Content/" has 8 characters, so 504 more make 512, the longest name accepted; one more is
  // refused.
  const std::string strName512 = "Content/" + std::string(512 - 8, 'n');
  const std::string strName513 = strName512 + "n";
  SZipTestEntry zteImploded{"Content/Imploded.txt", "abc"};
  zteImploded.zte_uwMethod = 12;
  // The digits in front fix the order of the archives, and with it the order of the messages
  // compared below.
  m_ftr.Write("Content/1_Long.gro", MakeZip({{strName512, "ok"}}));
  m_ftr.Write("Content/2_TooLong.gro", MakeZip({{strName513, "no"}}));
  m_ftr.Write("Content/3_Method.gro", MakeZip({{"Content/Fine.txt", "f"}, zteImploded}));
  EXPECT_EQ(Mount(), "There were group file errors:\n"
                     "Content/2_TooLong.gro: Too long filepath in zip\n"
                     "Content/3_Method.gro/Content/Imploded.txt: Only 'deflate' compression is supported\n\n");
  EXPECT_EQ(Read(strName512.c_str()), "ok");
  // A failed archive adds nothing, not even the entries before the error.
  EXPECT_FALSE(filFileExists("Content/Fine.txt"));
}

TEST_F(ZipArchives, HostileArchivesAreRefusedAndTheOthersMount) {
  SZipTestEntry zteUp{"Content/../../Escape.txt", "x"};
  SZipTestEntry zteAbsolute{"/etc/Escape.txt", "x"};
  SZipTestEntry zteBackslash{"Content\\Escape.txt", "x"};
  SZipTestEntry zteBomb{"Content/Bomb.txt", std::string(1000, 'z')};
  // This claims 2147483392 bytes, still under the limit of 2147483632 that has its own message. It
  // is refused because the few packed bytes could not unpack to that much: deflate expands by
  // roughly 1000 times at best.
  zteBomb.zte_iUnpackedOverride = 0x7FFFFF00;
  SZipTestEntry zteStoredLie{"Content/Lie.txt", "abcdef"};
  zteStoredLie.zte_uwMethod = 0;
  // A stored entry must have equal sizes; here 6 packed bytes claim to be 100.
  zteStoredLie.zte_iUnpackedOverride = 100;
  SZipTestEntry zteOverlap1{"Content/One.txt", Text(500, 2)};
  SZipTestEntry zteOverlap2{"Content/Two.txt", Text(500, 3)};
  // Offset 10 lies inside the local header of One.txt, which starts at 0. The message names
  // One.txt, as its data runs past the start of the next entry.
  zteOverlap2.zte_iOffsetOverride = 10;
  SZipTestEntry zteIntoDir{"Content/IntoDir.txt", "abc"};
  // The archive is far smaller than 100000 bytes, so the claimed data runs into the central
  // directory.
  zteIntoDir.zte_iPackedOverride = 100000;
  zteIntoDir.zte_uwMethod = 8;
  const std::vector<std::pair<std::string, std::string>> aCases = {
    {"Up", MakeZip({zteUp})},
    {"Absolute", MakeZip({zteAbsolute})},
    {"Backslash", MakeZip({zteBackslash})},
    {"Bomb", MakeZip({zteBomb})},
    {"Lie", MakeZip({zteStoredLie})},
    {"Overlap", MakeZip({zteOverlap1, zteOverlap2})},
    {"IntoDir", MakeZip({zteIntoDir})},
  };
  for (const auto &pr : aCases) m_ftr.Write("Content/" + pr.first + ".gro", pr.second);
  // A directory cut short: the end record claims more than is there.
  std::string strCut = MakeZip({{"Content/Cut.txt", "cut"}});
  // With no comment, the end record is the last 22 bytes. Both of its entry counts are raised from
  // 1 to 5 so that they agree with each other, and only the directory itself shows that four
  // records are absent.
  strCut[strCut.size() - 22 + 10] = 5;  // five records on this disk
  strCut[strCut.size() - 22 + 8] = 5;
  m_ftr.Write("Content/Cut.gro", strCut);
  // Truncated archives: the end record gone, or only its first bytes left.
  const std::string strGood = MakeZip({{"Content/Good.txt", "good"}});
  // Cutting 10 of the end record's 22 bytes leaves its signature in place, so finding the
  // signature is not enough to accept a record.
  m_ftr.Write("Content/Truncated.gro", strGood.substr(0, strGood.size() - 10));
  m_ftr.Write("Content/Tiny.gro", "PK\x05\x06");
  m_ftr.Write("Content/Good.gro", strGood);

  const std::string strErrors = Mount();
  ExpectMessages(strErrors, {
                   "Content/Up.gro/Content/../../Escape.txt: Invalid entry name\n",
                   "Content/Absolute.gro//etc/Escape.txt: Invalid entry name\n",
                   "Content/Backslash.gro/Content\\Escape.txt: Invalid entry name\n",
                   "Content/Bomb.gro/Content/Bomb.txt: Invalid entry size\n",
                   "Content/Lie.gro/Content/Lie.txt: Invalid entry size\n",
                   "Content/Overlap.gro/Content/One.txt: Entry data overlaps other data\n",
                   "Content/IntoDir.gro/Content/IntoDir.txt: Entry data overlaps other data\n",
                   "Content/Cut.gro: Central directory is cut short\n",
                   "Content/Truncated.gro: Cannot find 'end of central directory'\n",
                   "Content/Tiny.gro: Cannot find 'end of central directory'\n",
                 });
  // One mount call handled all of these archives, so the refused ones did not stop this one.
  EXPECT_EQ(Read("Content/Good.txt"), "good");
  EXPECT_FALSE(filFileExists("Content/One.txt"));
  EXPECT_FALSE(filFileExists("Content/Cut.txt"));
}

TEST_F(ZipArchives, ALocalHeaderThatLiesIsRefusedAtOpen) {
  std::string strZip = MakeZip({{"Content/A.txt", Text(300, 4)}, {"Content/B.txt", Text(300, 5)}});
  // The first entry's local header claims a huge extra field: its data would
  // run into the next entry.
  strZip[28] = (char)0xFF;
  // The extra field's length is at offset 28, low byte first, so the two bytes make 0x7FFF =
  // 32767. The data of A.txt would then start at 30 + 13 + 32767 = 32810, well past the archive's
  // end.
  strZip[29] = (char)0x7F;
  // The second entry's local header loses its signature.
  const size_t iSecond = strZip.find("PK\x03\x04", 4);
  // The search began at 4 to skip the first entry's signature at 0.
  strZip[iSecond + 1] = 'X';
  m_ftr.Write("Content/Liar.gro", strZip);
  // The directory is intact and mounting raises no error; the local headers matter only once an
  // entry is opened.
  EXPECT_EQ(Mount(), "");
  std::string strError;
  Read("Content/A.txt", &strError);
  EXPECT_EQ(strError, "Content/Liar.gro/Content/A.txt: Entry data overlaps other data");
  Read("Content/B.txt", &strError);
  EXPECT_EQ(strError, "Content/Liar.gro/Content/B.txt: Wrong signature for 'local file header'");
}

TEST_F(ZipArchives, CutDeflateDataFailsInsteadOfLooping) {
  const std::string strData = Text(50000, 6);
  SZipTestEntry zte{"Content/Short.txt", strData};
  // MakeZip packs the same data with the same function, so this is the size the archive really
  // holds.
  std::string strPacked = ZipDeflateRaw(strData);
  // Claim only half of the packed bytes: inflate runs out of input.
  zte.zte_iPackedOverride = (int64_t)strPacked.size() / 2;
  m_ftr.Write("Content/Short.gro", MakeZip({zte}));
  EXPECT_EQ(Mount(), "");
  CStream strm;
  CExceptionContext ec;
  strm.Open_t(ec, "Content/Short.txt", "rU");
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  std::string strOut(strData.size(), '\0');
  // Opening worked, since the sizes alone look plausible; the fault shows when the input runs out
  // during the read.
  strm.Read_t(ec, strOut.data(), (SLONG)strOut.size());
  EXPECT_STREQ(ec.GetText(), "Error reading from zip (Content/Short.txt)");
  ec.ClearException();
  // Half of the packed bytes do not unpack as far as 49000 of 50000, so skipping there fails, with
  // the message for seeking.
  strm.SetPos_t(ec, 49000);
  strm.Read_t(ec, strOut.data(), 10);
  EXPECT_STREQ(ec.GetText(), "Error seeking in zip (Content/Short.txt)");
}

TEST(ZipTime, DosDatesCountFrom1970WithoutTimeZone) {
  // 0x21 is year 0, month 1, day 1. From 1970 to 1980 are 3652 days, and 3652 * 86400 = 315532800.
  // The second case needs 2000 to be a leap year: it is two seconds before March 1.
  EXPECT_EQ(zipDosTimeToSeconds(0x21, 0), 315532800);
  // 2000-02-29 23:59:58.
  EXPECT_EQ(zipDosTimeToSeconds((uint16_t)((20 << 9) | (2 << 5) | 29), (uint16_t)((23 << 11) | (59 << 5) | 29)),
            951868798);
}

// Archives as other tools write them, and what they may hold that this
// reader refuses with a message of its own.
TEST_F(ZipArchives, ArchivesOfOtherToolsMountOrSayWhyNot) {
  // Folder records stored deflated (the empty deflate block), and names
  // relative to the current folder.
  SZipTestEntry zteFolder{"Content/Jar/", ""};
  // The explicit length keeps the zero byte, which a plain C string would lose.
  zteFolder.zte_strPacked = std::string("\x03\x00", 2);
  SZipTestEntry zteDotFolder{"./Content/Dot/", ""};
  zteDotFolder.zte_uwMethod = 0;
  m_ftr.Write("Content/Tools.gro", MakeZip({{"./", ""}, zteFolder, {"Content/Jar/a.txt", "jar"}, zteDotFolder,
                                            {"./Content/Dot/b.txt", "dot"}, {"././Content/c.txt", "twice"}}));
  SZipTestEntry zteEncrypted{"Content/Secret.txt", "secret"};
  // Bit 0 of the flags marks an encrypted entry; the data itself stays plain, so the flag alone
  // causes the refusal.
  zteEncrypted.zte_uwFlags = 1;
  SZipTestEntry zteZip64Sizes{"Content/Big64.txt", "big"};
  // An extra field with ID 1 and length 16, low bytes first, is the Zip64 one. The plain 32-bit
  // sizes remain correct, so its mere presence is refused.
  zteZip64Sizes.zte_strExtra = std::string("\x01\x00\x10\x00", 4) + std::string(16, '\0');
  // The closing slash makes this a folder, and a folder may not carry data.
  SZipTestEntry zteFullFolder{"Content/Full/", "not empty"};
  m_ftr.Write("Content/Encrypted.gro", MakeZip({zteEncrypted}));
  m_ftr.Write("Content/Zip64Entry.gro", MakeZip({zteZip64Sizes}));
  m_ftr.Write("Content/FullFolder.gro", MakeZip({zteFullFolder}));
  m_ftr.Write("Content/Empty.gro", MakeZip({}));
  // A Zip64 archive: the locator of its own end record before the plain one.
  std::string strZip64 = MakeZip({{"Content/In64.txt", "x"}});
  std::string strLocator;
  ZipPut32(strLocator, 0x07064B50);
  ZipPut32(strLocator, 0);
  ZipPut32(strLocator, 0);
  ZipPut32(strLocator, 0);
  ZipPut32(strLocator, 1);
  // The locator takes 20 bytes and goes directly before the 22-byte end record. It follows the
  // directory, so the directory's offset stays correct.
  strZip64.insert(strZip64.size() - 22, strLocator);
  m_ftr.Write("Content/Zip64.gro", strZip64);

  const std::string strErrors = Mount();
  ExpectMessages(strErrors, {
                   "Content/Encrypted.gro/Content/Secret.txt: Encrypted entries are not supported\n",
                   "Content/Zip64Entry.gro/Content/Big64.txt: Zip64 is not supported\n",
                   "Content/Zip64.gro: Zip64 is not supported\n",
                   "Content/FullFolder.gro/Content/Full/: Invalid directory\n",
                   "Content/Empty.gro: Empty zip\n",
                 });
  // The block has errors of other archives, so a clean mount of Tools.gro shows only in its name
  // being absent.
  EXPECT_EQ(strErrors.find("Tools.gro"), std::string::npos) << strErrors;
  EXPECT_EQ(Read("Content/Jar/a.txt"), "jar");
  EXPECT_EQ(Read("Content/Dot/b.txt"), "dot");
  EXPECT_EQ(Read("Content/c.txt"), "twice");
  EXPECT_TRUE(filIsDirectory("Content/Jar/"));
  EXPECT_FALSE(filFileExists("Content/Secret.txt"));
}

// The entry count of the end record is unsigned: 40,000 entries mount.
TEST_F(ZipArchives, FortyThousandEntriesMount) {
  std::vector<SZipTestEntry> azte;
  for (INDEX i = 0; i < 40000; i++) {
    // The reference is used only within this round, as the next emplace_back may move the
    // elements.
    SZipTestEntry &zte = azte.emplace_back();
    zte.zte_strName = "Content/Many/" + std::to_string(i) + ".txt";
    zte.zte_strData = std::to_string(i * 7);
    zte.zte_uwMethod = 0;
  }
  m_ftr.Write("Content/Many.gro", MakeZip(azte));
  EXPECT_EQ(Mount(), "");
  // 32767 and 32768 lie on both sides of the signed 16-bit limit. Taken as signed, the count of
  // 40000 would be -25536.
  for (INDEX i : {0, 32767, 32768, 39999}) EXPECT_EQ(Read(("Content/Many/" + std::to_string(i) + ".txt").c_str()), std::to_string(i * 7));
}

// Each entry read to its end is checked against its CRC-32; reading a part
// of it is not.
TEST_F(ZipArchives, AFlippedBitFailsTheReadToTheEnd) {
  const std::string strData = Text(3000, 9);
  SZipTestEntry zteStored{"Content/Stored.txt", strData};
  zteStored.zte_uwMethod = 0;
  SZipTestEntry zteDeflated{"Content/Deflated.txt", strData};
  // Deflate's stored blocks: a flipped data bit still inflates, to other bytes.
  zteDeflated.zte_strPacked = ZipTestDeflate(strData, 0, -15);
  std::string strZip = MakeZip({zteStored, zteDeflated});
  for (const char *strName : {"Content/Stored.txt", "Content/Deflated.txt"}) {
    // The first match is the name in the local header, which comes before the directory. MakeZip
    // writes no local extra field, so the data starts right after the name and the damage falls
    // about 1000 bytes into it.
    const size_t iData = strZip.find(strName) + strlen(strName) + 1000;
    strZip[iData] ^= 0x20;
  }
  m_ftr.Write("Content/Flipped.gro", strZip);
  EXPECT_EQ(Mount(), "");
  for (const char *strName : {"Content/Stored.txt", "Content/Deflated.txt"}) {
    SCOPED_TRACE(strName);
    std::string strError;
    Read(strName, &strError);
    EXPECT_EQ(strError, std::string("CRC-32 does not match the data. (") + strName + ")");
    CStream strm;
    CExceptionContext ec;
    strm.Open_t(ec, strName, "rU");
    char ach[100];
    // The damaged byte lies far behind these 100, so they come out right and no checksum is
    // compared.
    strm.Read_t(ec, ach, 100);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    EXPECT_EQ(std::string(ach, 100), strData.substr(0, 100));
  }
}

// A read never hands out bytes it did not have: short data fails the read,
// and a peek past the end gives what there is and stays where it was.
TEST_F(ZipArchives, ShortDataFailsAndPeeksStayInPlace) {
  SZipTestEntry zteLong{"Content/Claims.txt", "only this"};
  // Unlike the huge claim refused at mount, 500 bytes are possible for this much packed data, so
  // only unpacking shows that there are 9.
  zteLong.zte_iUnpackedOverride = 500;
  m_ftr.Write("Content/Short.gro", MakeZip({zteLong, {"Content/Tiny.txt", "hi!"}}));
  EXPECT_EQ(Mount(), "");
  std::string strError;
  Read("Content/Claims.txt", &strError);
  EXPECT_EQ(strError, "Compressed data ends before its size. (Content/Claims.txt)");

  CStream strm;
  CExceptionContext ec;
  strm.Open_t(ec, "Content/Tiny.txt", "rU");
  char ach[8] = {};
  strm.Peek_t(ec, ach, 8);
  EXPECT_STREQ(ec.GetText(), "Trying to read behind the end of file.\n (Content/Tiny.txt)");
  EXPECT_EQ(std::string(ach, 3), "hi!");
  EXPECT_EQ(strm.GetPos(), 0);
  ec.ClearException();
  strm.Read_t(ec, ach, 4);
  EXPECT_STREQ(ec.GetText(), "Trying to read behind the end of file.\n (Content/Tiny.txt)");
  ec.ClearException();
  // This succeeds only if the refused read of 4 bytes left the position at 0.
  strm.Read_t(ec, ach, 3);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
}

// Zeros deflated in flushed pieces, repeated: a real bomb made in moments.
static std::string ZipBombData(uint64_t uqUnpacked) {
  // Pieces of 16 MiB, rounded up: 3000000000 bytes need 179 of them, which unpack to 3003121664.
  const size_t ctPiece = 16 << 20;
  return ZipTestRepeatedDeflate(std::string(ctPiece, '\0'), (uqUnpacked + ctPiece - 1) / ctPiece);
}

// An entry that would unpack beyond what the engine can hold is refused
// before anything is inflated; so is one beyond the memory it may take.
TEST_F(ZipArchives, AZipBombIsRefusedBeforeItIsInflated) {
  SZipTestEntry zteBomb{"Content/Bomb.txt", ""};
  zteBomb.zte_strPacked = ZipBombData(3000000000ULL);
  // The entry has packed bytes but no zte_strData, so without this it would claim a size of 0. The
  // value still fits the 32-bit field.
  zteBomb.zte_iUnpackedOverride = 3000000000LL;
  m_ftr.Write("Content/Bomb.gro", MakeZip({zteBomb, {"Content/Fine.txt", "fine"}}));
  EXPECT_EQ(Mount(), "There were group file errors:\nContent/Bomb.gro/Content/Bomb.txt: Unpacked size of 3000000000 "
                     "bytes is over the limit of 2147483632 bytes\n\n");
  EXPECT_FALSE(filFileExists("Content/Bomb.txt"));

  // The first two rows differ only in memory: 2000000000 bytes are 1907 MB, which fit in 8 GiB but
  // not in 1024 MB. The third is one byte over the fixed limit and has unlimited memory, so that
  // only the limit can refuse it.
  const struct {
    UQUAD uqUnpacked, uqMemory;
    const char *strError;
  } aCases[] = {
    {2000000000ULL, 8ULL << 30, ""},
    {2000000000ULL, 1ULL << 30, "Unpacked size of 1907 MB is more than the 1024 MB of free memory it may take. (x)"},
    {0x7FFFFFF1ULL, ~0ULL, "Unpacked size of 2147483633 bytes is over the limit of 2147483632 bytes. (x)"},
  };
  for (const auto &c : aCases) {
    CExceptionContext ec;
    EXPECT_EQ(zipCheckUnpackedSize_t(ec, "x", c.uqUnpacked, c.uqMemory), c.strError[0] == 0);
    EXPECT_STREQ(ec.GetText(), c.strError);
  }
}
