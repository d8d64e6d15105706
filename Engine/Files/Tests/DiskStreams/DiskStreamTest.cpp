/*
 * Checks the file streams that work on real files: sector-cached reading, buffered writing,
 * read-ahead, name lookup without case and the errors of each. Tests put files with known bytes
 * under a CFileTestRoot, open them by engine path through OpenDisk, and compare data, position and
 * message text after each step. Some use the stream implementation directly, while one wraps it in
 * a CStream to check that both layers agree on the position. Written data is checked on disk after
 * the stream is destroyed, because that is when the buffer is flushed. The last test runs several
 * streams on parallel threads.
 */
#include "Engine/Files/DiskStreams/DiskFileStream.h"
#include "Engine/Files/DiskStreams/SectorCache.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Base/Log/Exception.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <fcntl.h>
#include <memory>
#include <thread>
#include <vector>
#include <unistd.h>

namespace {

// The bytes follow from position and seed, so data from a wrong place or file shows up. i * 31
// alone would repeat every 256 bytes; i >> 8 shifts each block by one. With seed 1, byte 0 is 7
// and byte 256 is 8.
std::string Pattern(size_t ct, unsigned uSeed = 1) {
  std::string str(ct, '\0');
  for (size_t i = 0; i < ct; i++) str[i] = (char)((i * 31 + uSeed * 7 + (i >> 8)) & 0xFF);
  return str;
}

// A disk stream opened on an engine path of the fixture root.
std::unique_ptr<CDiskFileStreamImp> OpenDisk(const char *strPath, const char *strMode, std::string *pstrError = nullptr) {
  // Returns null when opening fails, with the reason in pstrError if given, so callers test the
  // pointer before using it. The text is copied out because the context ends with this function.
  auto pdfs = std::make_unique<CDiskFileStreamImp>();
  CExceptionContext ec;
  pdfs->Open_t(ec, strPath, strMode);
  if (pstrError != nullptr) *pstrError = ec.GetText();
  if (ec.HasException()) return nullptr;
  return pdfs;
}

}  // namespace

TEST(DiskStream, ReadsTheLastBytesAndRefusesToReadPastTheEnd) {
  CFileTestRoot ftr;
  const std::string strData = Pattern(40000);
  ftr.Write("Data/File.bin", strData);
  auto pdfs = OpenDisk("Data/File.bin", "r");
  ASSERT_TRUE(pdfs);
  EXPECT_EQ(pdfs->GetSize(), 40000);

  CExceptionContext ec;
  char ach[16] = {};
  // From 39989, 12 bytes would end at 40001, one past the end. The read is refused as a whole
  // instead of giving the 11 that exist.
  pdfs->SetPos_t(ec, 40000 - 11);
  pdfs->Read_t(ec, ach, 11 + 1);
  EXPECT_STREQ(ec.GetText(), "Reading past the end of file. (Data/File.bin)");
  EXPECT_EQ(pdfs->GetPos(), 40000 - 11);  // nothing read
  ec.ClearException();

  pdfs->SetPos_t(ec, 40000 - 10);
  pdfs->Read_t(ec, ach, 10);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(std::string(ach, 10), strData.substr(40000 - 10));
  EXPECT_TRUE(pdfs->IsAtEOF());

  // Whole reads across sectors give the file, and a peek does not move.
  std::string strAll(40000, '\0');
  pdfs->SetPos_t(ec, 0);
  pdfs->Peek_t(ec, strAll.data(), 100);
  EXPECT_EQ(pdfs->GetPos(), 0);
  // Overwrites the peeked bytes. Had the peek moved the position, 40000 bytes from there would run
  // past the end.
  pdfs->Read_t(ec, strAll.data(), 40000);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_TRUE(strAll == strData);
}

// Small reads in a row are served through the front from the stream's own
// window; peeks, seeks, direct reads and the end of the file all see the
// position the front reached.
TEST(DiskStream, SmallSequentialReadsKeepOnePositionWithEveryOperation) {
  CFileTestRoot ftr;
  // The odd 123 bytes make the last sector a partial one.
  const std::string strData = Pattern(3 * SC_SECTOR_SIZE + 123, 4);
  ftr.Write("Data/Small.bin", strData);
  auto pdfs = OpenDisk("Data/Small.bin", "r");
  ASSERT_TRUE(pdfs);
  // release() gives the stream up to strm; this pointer remains for calls that go around the
  // front.
  CDiskFileStreamImp *pdfsOpen = pdfs.get();
  CStream strm;
  strm.SetImp(pdfs.release());
  CExceptionContext ec;
  std::string strRead;
  INDEX ctFromWindow = 0;
  // strRead holds what has been consumed so far, so its length is the expected position. Reads
  // take 1 to 9 bytes in turn, and the remainders mix in peeks, seeks and direct reads at uneven
  // intervals.
  for (INDEX iStep = 0; !strm.IsAtEOF() && !ec.HasException(); iStep++) {
    ASSERT_EQ(strm.GetPos(), (SLONG)strRead.size());
    const SLONG slCount = std::min<SLONG>(1 + iStep % 9, (SLONG)(strData.size() - strRead.size()));
    char ach[9];
    if (iStep % 97 == 5) {
      // Does not skip the rest of the round: the read below must deliver the same bytes again.
      strm.Peek_t(ec, ach, slCount);
      ASSERT_EQ(std::string(ach, slCount), strData.substr(strRead.size(), slCount));
    } else if (iStep % 211 == 7) {
      // Steps back 3 bytes and drops them from strRead, so they are read a second time. The first
      // time is step 7, with 28 bytes already read.
      strm.SeekRelative_t(ec, -3);
      strRead.resize(strRead.size() - 3);
      continue;
    } else if (iStep % 307 == 11) {
      pdfsOpen->Read_t(ec, ach, slCount);  // past the front
      strRead.append(ach, slCount);
      continue;
    }
    // Counted before the read, which changes the span: the window holds enough bytes to serve this
    // read alone.
    if (strm.GetImp()->si_pubSpanEnd - strm.GetImp()->si_pubSpanNext >= slCount) ctFromWindow++;
    strm.Read_t(ec, ach, slCount);
    strRead.append(ach, slCount);
  }
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_TRUE(strRead == strData);
  // Reads average about 5 bytes, so there are roughly size / 5 of them, and more than about half
  // must have come from the window.
  EXPECT_GT(ctFromWindow, (INDEX)strData.size() / 10);
  // The end holds from inside the window as without one.
  char ach[4];
  strm.SetPos_t(ec, (SLONG)strData.size() - 6);
  strm.Read_t(ec, ach, 2);
  strm.Read_t(ec, ach, 2);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  // The position is 2 bytes before the end, so 3 are too many, and the refused read must leave it
  // there.
  strm.Read_t(ec, ach, 3);
  EXPECT_STREQ(ec.GetText(), "Reading past the end of file. (Data/Small.bin)");
  EXPECT_EQ(strm.GetPos(), (SLONG)strData.size() - 2);
}

TEST(DiskStream, WritesGatherInTheBufferAndSetSizeGrowsTheFile) {
  CFileTestRoot ftr;
  CExceptionContext ec;
  {
    auto pdfs = OpenDisk("New.bin", "w");
    ASSERT_TRUE(pdfs);
    pdfs->Write_t(ec, "0123456789", 10);
    EXPECT_EQ(pdfs->GetPos(), 10);
    // Looks at the file on disk while the stream is still open; the inner scope then destroys it
    // to force the flush.
    EXPECT_EQ(ftr.Read("New.bin"), "");  // still in the buffer
  }
  EXPECT_EQ(ftr.Read("New.bin"), "0123456789");  // flushed when destroyed

  {
    auto pdfs = OpenDisk("Empty.bin", "w");
    ASSERT_TRUE(pdfs);
    pdfs->SetSize_t(ec, 100000);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    // Growing the file does not move the position.
    EXPECT_EQ(pdfs->GetPos(), 0);
    EXPECT_EQ(pdfs->GetSize(), 100000);
  }
  const std::string strGrown = ftr.Read("Empty.bin");
  ASSERT_EQ(strGrown.size(), 100000u);
  EXPECT_EQ(strGrown.back(), '\0');

  // Size 0 or less only logs.
  {
    auto pdfs = OpenDisk("New.bin", "a");
    ASSERT_TRUE(pdfs);
    // The file keeps its 10 bytes, as the contents after the append show.
    pdfs->SetSize_t(ec, 0);
    EXPECT_FALSE(ec.HasException());
    // Appending starts at the end.
    EXPECT_EQ(pdfs->GetPos(), 10);
    pdfs->Write_t(ec, "ab", 2);
  }
  EXPECT_EQ(ftr.Read("New.bin"), "0123456789ab");

  // A write as large as the buffer goes straight to the file.
  const std::string strBig = Pattern(70000, 3);
  {
    auto pdfs = OpenDisk("Big.bin", "w");
    ASSERT_TRUE(pdfs);
    pdfs->Write_t(ec, "x", 1);
    // The single byte is still buffered at this point and must reach the file before the large
    // block, or the order is wrong.
    pdfs->Write_t(ec, strBig.data(), (SLONG)strBig.size());
    EXPECT_EQ(pdfs->GetSize(), 70001);
    SStreamSizes ss;
    pdfs->GetSizes(ss);
    EXPECT_EQ(ss.ss_slWritten, 70001);
  }
  EXPECT_TRUE(ftr.Read("Big.bin") == "x" + strBig);
}

TEST(DiskStream, ReadAheadAnswersOnlyForBytesAlreadyRead) {
  CFileTestRoot ftr;
  const std::string strData = Pattern(3 * SC_SECTOR_SIZE, 5);
  ftr.Write("Ahead.bin", strData);
  auto pdfs = OpenDisk("Ahead.bin", "r");
  ASSERT_TRUE(pdfs);
  CExceptionContext ec;
  char ach[64];
  // Nothing of the third sector has been asked for: not at hand.
  pdfs->SetPos_t(ec, 2 * SC_SECTOR_SIZE);
  // With a buffer, 0 means the bytes were not at hand: nothing is delivered and the position
  // stays.
  EXPECT_EQ(pdfs->ReadAhead_t(ec, 64, ach), 0);
  EXPECT_EQ(pdfs->GetPos(), 2 * SC_SECTOR_SIZE);
  // Once read, the same bytes are at hand and the position moves.
  pdfs->Read_t(ec, ach, 64);
  pdfs->SetPos_t(ec, 2 * SC_SECTOR_SIZE);
  EXPECT_EQ(pdfs->ReadAhead_t(ec, 64, ach), 1);
  EXPECT_EQ(pdfs->GetPos(), 2 * SC_SECTOR_SIZE + 64);
  EXPECT_EQ(std::string(ach, 64), strData.substr(2 * SC_SECTOR_SIZE, 64));
  // A hint never fails and never moves.
  pdfs->SetPos_t(ec, 0);
  // Without a buffer the call is only a hint, so even a large count is no error.
  EXPECT_EQ(pdfs->ReadAhead_t(ec, 1000000, nullptr), 0);
  EXPECT_EQ(pdfs->GetPos(), 0);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
}

TEST(DiskStream, StreamsKeepTheirOwnSectors) {
  CFileTestRoot ftr;
  const std::string strA = Pattern(5 * SC_SECTOR_SIZE + 17, 1), strB = Pattern(4 * SC_SECTOR_SIZE, 2);
  ftr.Write("A.bin", strA);
  ftr.Write("B.bin", strB);
  CExceptionContext ec;
  // Interleaved reads of more sectors than the cache holds, with streams
  // destroyed while their read-ahead may be in flight.
  for (INDEX iRound = 0; iRound < 4; iRound++) {
    auto pdfsA = OpenDisk("A.bin", "r");
    auto pdfsB = OpenDisk("B.bin", "r");
    ASSERT_TRUE(pdfsA && pdfsB);
    std::string strReadA, strReadB;
    char ach[5000];
    while (!pdfsA->IsAtEOF() || !pdfsB->IsAtEOF()) {
      for (auto *pdfs : {pdfsA.get(), pdfsB.get()}) {
        // The files differ in length, so one stream ends first and is then passed over while the
        // other goes on.
        const SLONG slCount = std::min((SLONG)sizeof(ach), pdfs->GetSize() - pdfs->GetPos());
        if (slCount <= 0) continue;
        pdfs->Read_t(ec, ach, slCount);
        ASSERT_FALSE(ec.HasException()) << ec.GetText();
        (pdfs == pdfsA.get() ? strReadA : strReadB).append(ach, (size_t)slCount);
      }
      // Leaves the last round in the middle of the files, so both streams are destroyed with work
      // possibly pending. Its data is incomplete and is not compared.
      if (iRound == 3 && pdfsA->GetPos() > SC_SECTOR_SIZE) break;
    }
    if (iRound < 3) {
      EXPECT_TRUE(strReadA == strA);
      EXPECT_TRUE(strReadB == strB);
    }
  }
}

TEST(DiskStream, NamesResolveWithoutCaseAndTheIndexFollowsOwnChanges) {
  CFileTestRoot ftr;
  ftr.Write("Content/Levels/Intro.TXT", "intro");
  EXPECT_TRUE(filFileExists("content/LEVELS/intro.txt"));
  auto pdfs = OpenDisk("CONTENT/levels/INTRO.txt", "r");
  ASSERT_TRUE(pdfs);
  EXPECT_EQ(pdfs->GetSize(), 5);
  pdfs.reset();
  // A file the layer writes under another case lands in the existing folder.
  {
    auto pdfsNew = OpenDisk("content/levels/New.txt", "w");
    ASSERT_TRUE(pdfsNew);
  }
  // Asks for the folder's real spelling on disk, which shows that no second folder in lower case
  // was made.
  EXPECT_TRUE(ftr.Exists("Content/Levels/New.txt"));
  EXPECT_TRUE(filFileExists("CONTENT/Levels/new.TXT"));
  CExceptionContext ec;
  filDeleteFile_t(ec, "Content/LEVELS/NEW.txt");
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  // Checks the disk and then the index, since a stale index could still report the deleted file.
  EXPECT_FALSE(ftr.Exists("Content/Levels/New.txt"));
  EXPECT_FALSE(filFileExists("Content/Levels/New.txt"));
}

TEST(DiskStream, OpenFailuresAreClear) {
  CFileTestRoot ftr;
  std::string strError;
  EXPECT_FALSE(OpenDisk("Missing.bin", "r", &strError));
  EXPECT_EQ(strError, "Missing.bin: Cannot open file (error code: 2)");
  // A file beyond what 32-bit sizes hold is refused, not wrapped.
  ftr.Write("Huge.bin", "");
  // Gives the file a size of 3221225472 without writing data. The cast comes before the shift
  // because 3 << 30 does not fit an int. As a signed 32-bit size it would wrap to -1073741824.
  ASSERT_EQ(truncate(ftr.Path("Huge.bin").c_str(), (off_t)3 << 30), 0);
  EXPECT_FALSE(OpenDisk("Huge.bin", "r", &strError));
  EXPECT_EQ(strError, "File is too large (2 GiB at most). (Huge.bin)");
}

TEST(DiskStream, ShortReadInsideTheFileIsAReadError) {
  CFileTestRoot ftr;
  ftr.Write("Shrinks.bin", Pattern(50000));
  auto pdfs = OpenDisk("Shrinks.bin", "r");
  ASSERT_TRUE(pdfs);
  // The file loses its end behind the stream's back: the sector comes short.
  ASSERT_EQ(truncate(ftr.Path("Shrinks.bin").c_str(), 40000), 0);
  // Static because the callback is a lambda without captures and can reach only such a variable.
  static std::string s_strHandled;
  sysSetReadErrorCallback([](const char *strMessage) { s_strHandled = strMessage; });
  CExceptionContext ec;
  char ach[100];
  // 45000 is inside the 50000 bytes seen at opening but behind the 40000 left, so this is a read
  // error and not a read past the end.
  pdfs->SetPos_t(ec, 45000);
  pdfs->Read_t(ec, ach, 100);
  EXPECT_STREQ(ec.GetText(), "Error reading from file.");
  EXPECT_EQ(s_strHandled, "Shrinks.bin");
  // Whole sectors read straight into the caller's buffer are checked alike.
  ftr.Write("Shrinks2.bin", Pattern(100000));
  auto pdfs2 = OpenDisk("Shrinks2.bin", "r");
  ASSERT_TRUE(pdfs2);
  ASSERT_EQ(truncate(ftr.Path("Shrinks2.bin").c_str(), 40000), 0);
  // Cleared so that the name checked below can only come from the second stream.
  s_strHandled.clear();
  ec.ClearException();
  std::string strBuffer(65536, '\0');
  pdfs2->SetPos_t(ec, SC_SECTOR_SIZE);
  pdfs2->Read_t(ec, strBuffer.data(), 65536);
  // Removed before the test ends, so later tests do not call into it.
  sysSetReadErrorCallback(nullptr);
  EXPECT_STREQ(ec.GetText(), "Error reading from file.");
  EXPECT_EQ(s_strHandled, "Shrinks2.bin");
}

TEST(DiskStream, ANSIStreamReadsAndWrites) {
  CFileTestRoot ftr;
  CExceptionContext ec;
  {
    CANSIFileStreamImp afs;
    // Nothing is open yet, so the message has an empty name.
    afs.Read_t(ec, nullptr, 1);
    EXPECT_STREQ(ec.GetText(), "File not opened ()");
    ec.ClearException();
    afs.Open_t(ec, "Ansi.txt", "w");
    afs.Write_t(ec, "hello", 5);
    afs.SetPos_t(ec, -1);
    EXPECT_STREQ(ec.GetText(), "Positive offset is required (Ansi.txt)");
  }
  // The writing stream has gone out of scope, so its data is in the file before this one opens it.
  CANSIFileStreamImp afs;
  ec.ClearException();
  afs.Open_t(ec, "Ansi.txt", "r");
  EXPECT_EQ(afs.GetSize(), 5);
  char ach[5];
  afs.Read_t(ec, ach, 5);
  EXPECT_EQ(std::string(ach, 5), "hello");
  EXPECT_TRUE(afs.IsAtEOF());
  afs.Read_t(ec, ach, 1);
  EXPECT_STREQ(ec.GetText(), "Failed reading data (Ansi.txt)");
}

TEST(DiskStream, ThreadsShareTheCacheSafely) {
  CFileTestRoot ftr;
  std::vector<std::string> astrData;
  for (unsigned i = 0; i < 4; i++) {
    // Each file has its own length and seed, so bytes from another thread's file cannot pass as
    // correct.
    astrData.push_back(Pattern(200000 + i * 1000, i + 10));
    ftr.Write("T" + std::to_string(i) + ".bin", astrData.back());
  }
  // One counter per thread, so no lock is needed; they are compared only after all threads have
  // joined.
  std::vector<int> aiBad(4, 0);
  std::vector<std::thread> athr;
  for (unsigned i = 0; i < 4; i++) {
    // i is captured by value because the loop changes it while the threads run.
    athr.emplace_back([&, i] {
      for (int iRound = 0; iRound < 5; iRound++) {
        auto pdfs = OpenDisk(("T" + std::to_string(i) + ".bin").c_str(), "r");
        if (!pdfs) {
          aiBad[i]++;
          continue;
        }
        std::string str((size_t)pdfs->GetSize(), '\0');
        CExceptionContext ec;
        for (size_t iAt = 0; iAt < str.size(); iAt += 7000) {
          const SLONG slCount = (SLONG)std::min<size_t>(7000, str.size() - iAt);
          // The hint reaches 40000 bytes ahead while each read takes 7000, so hints overlap and
          // compete with the other threads for sectors.
          pdfs->ReadAhead_t(ec, 40000, nullptr);
          pdfs->Read_t(ec, str.data() + iAt, slCount);
        }
        if (ec.HasException() || str != astrData[i]) aiBad[i]++;
      }
    });
  }
  for (std::thread &thr : athr) thr.join();
  EXPECT_EQ(aiBad, std::vector<int>(4, 0));
}
