/*
 * Exercises the memory stream both directly, where its capacity can be inspected, and through the
 * CStream front, which adds a read counter and bytes taken in place. Each test builds its own
 * stream, writes, seeks or reads, then compares position, size and often the exact error text. An
 * error stays in the CExceptionContext it was raised in, so a test that goes on after an expected
 * failure takes a new context for the next check. Streams made by MakeMemStream start at position
 * 0 with the given text as their data.
 */
#include "Engine/Files/Streams/MemStream.h"
#include "Engine/Files/Tests/Streams/StreamTestUtil.h"
#include <gtest/gtest.h>
#include <cstring>
#include <thread>

TEST(MemStream, WritingGrowsTheBlockInWholePages) {
  CMemStreamImp ms;
  CExceptionContext ec;
  UBYTE aub[5000];
  memset(aub, 0x5A, sizeof(aub));
  ms.Write_t(ec, aub, 1);
  // A single byte already takes a whole page of 4096 bytes.
  EXPECT_EQ(ms.ms_slCapacity, 4096);
  ms.Write_t(ec, aub, 5000);
  EXPECT_FALSE(ec.HasException());
  // Three pages, although the 5001 bytes would fit in two. This pins the exact growth step, so a
  // change to the growth rule shows up here.
  EXPECT_EQ(ms.ms_slCapacity, 12288);
  EXPECT_EQ(ms.GetSize(), 5001);
  EXPECT_EQ(ms.GetPos(), 5001);
  EXPECT_TRUE(ms.IsAtEOF());

  // Overwriting inside the data keeps the size.
  ms.SetPos_t(ec, 10);
  ms.Write_t(ec, "xy", 2);
  EXPECT_EQ(ms.GetSize(), 5001);
  EXPECT_EQ(ms.GetPos(), 12);
  char ach[3] = {0};
  ms.SetPos_t(ec, 9);
  ms.Read_t(ec, ach, 3);
  // Byte 9 still holds the 0x5A fill, and bytes 10 and 11 hold the new text. The hex escape ends
  // before x, which is no hex digit, so the literal has three characters.
  EXPECT_EQ(std::string(ach, 3), std::string("\x5Axy"));
}

// Small writes must not grow the block one page at a time: that made large
// writes quadratic. Each growth at least doubles the block.
TEST(MemStream, ManySmallWritesDoubleTheBlock) {
  CMemStreamImp ms;
  CExceptionContext ec;
  UBYTE aub[100];
  for (INDEX i = 0; i < 100; i++) aub[i] = (UBYTE)i;
  // 10485760 is no multiple of 100, so the loop makes 104858 writes and ends at 10485800 bytes.
  // That is why the size is compared with "at least" below.
  const SLONG slTotal = 10 * 1024 * 1024;
  INDEX ctGrowths = 0;
  SLONG slCapacity = 0;
  for (SLONG sl = 0; sl < slTotal; sl += sizeof(aub)) {
    ms.Write_t(ec, aub, sizeof(aub));
    if (ms.ms_slCapacity != slCapacity) {
      // The first block grows from nothing, so there is no earlier capacity to compare it with.
      if (slCapacity > 0) {
        EXPECT_GE(ms.ms_slCapacity, 2 * slCapacity);
      }
      slCapacity = ms.ms_slCapacity;
      ctGrowths++;
    }
  }
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_GE(ms.GetSize(), slTotal);
  // With plain doubling, 4096 * 2^11 = 8388608 is too small and 4096 * 2^12 = 16777216 is enough:
  // one first block and twelve doublings make 13.
  EXPECT_LE(ctGrowths, 13);  // 4 KB doubled up to past 10 MB
  UBYTE aubBack[100];
  // A multiple of 100, so the read meets one whole pattern. The block grew again after these bytes
  // were written, so this also shows that growing keeps the data.
  ms.SetPos_t(ec, 5000 * 100);
  ms.Read_t(ec, aubBack, sizeof(aubBack));
  EXPECT_EQ(memcmp(aub, aubBack, sizeof(aub)), 0);
}

TEST(MemStream, ReadingPastTheEndCopiesTheRestAndFails) {
  CStream strm;
  MakeMemStream(strm, "0123456789");
  CExceptionContext ec;
  strm.SetPos_t(ec, 6);
  char ach[10];
  // The dashes show which bytes the failed read leaves alone. From position 6 only four bytes
  // remain, so the buffer begins "6789" and its fifth byte stays a dash.
  memset(ach, '-', sizeof(ach));
  strm.Read_t(ec, ach, 10);
  ASSERT_TRUE(ec.HasException());
  EXPECT_STREQ(ec.GetText(), "EOF reached! (<memory stream>)");
  EXPECT_EQ(std::string(ach, 5), "6789-");
  // The failed read still moves the position, by the four bytes it copied.
  EXPECT_EQ(strm.GetPos(), 10);

  // At the end nothing is copied.
  CExceptionContext ec2;
  strm.Read_t(ec2, ach, 1);
  EXPECT_STREQ(ec2.GetText(), "EOF reached! (<memory stream>)");
}

TEST(MemStream, PeekingNeverMoves) {
  CStream strm;
  MakeMemStream(strm, "abcd");
  CExceptionContext ec;
  char ach[8] = {0};
  strm.Peek_t(ec, ach, 2);
  EXPECT_FALSE(ec.HasException());
  EXPECT_EQ(std::string(ach, 2), "ab");
  EXPECT_EQ(strm.GetPos(), 0);

  strm.SetPos_t(ec, 2);
  strm.Peek_t(ec, ach, 5);
  EXPECT_STREQ(ec.GetText(), "EOF reached! (<memory stream>)");
  // Two bytes remain after position 2, so a peek of five copies those two and fails. Unlike a
  // failed read, it leaves the position at 2.
  EXPECT_EQ(std::string(ach, 2), "cd");
  EXPECT_EQ(strm.GetPos(), 2);

  CExceptionContext ecEnd;
  strm.SetPos_t(ecEnd, 4);
  strm.Peek_t(ecEnd, ach, 1);
  EXPECT_STREQ(ecEnd.GetText(), "EOF reached! (<memory stream>)");
}

TEST(MemStream, SeeksStayInsideTheData) {
  enum ESeek { SET, END, REL };
  // For END the offset is added to the size, so -3 in ten bytes gives 7. Position 10, just behind
  // the last byte, is valid, while 11 and -1 are not. The INT32 limits check the arithmetic: 5 +
  // INT32_MAX doesn't fit in 32 bits and must be reported as past the end, not wrap to a negative
  // position.
  struct { ESeek eSeek; SLONG slStart; SLONG slOffset; SLONG slExpected; const char *strError; } aCases[] = {
    {END, 0, -3, 7, nullptr},
    {END, 0, 0, 10, nullptr},
    {END, 0, -10, 0, nullptr},
    {END, 0, -11, 0, "Trying to seek before stream SOF! (<memory stream>)"},
    {END, 0, 1, 0, "Trying to seek beyond stream EOF! (<memory stream>)"},
    {END, 0, INT32_MIN, 0, "Trying to seek before stream SOF! (<memory stream>)"},
    {SET, 5, 10, 10, nullptr},
    {SET, 5, 11, 5, "Trying to seek beyond stream EOF! (<memory stream>)"},
    {SET, 5, -1, 5, "Trying to seek before stream SOF! (<memory stream>)"},
    {REL, 5, -5, 0, nullptr},
    {REL, 5, 5, 10, nullptr},
    {REL, 5, -6, 5, "Trying to seek before stream SOF! (<memory stream>)"},
    {REL, 5, 6, 5, "Trying to seek beyond stream EOF! (<memory stream>)"},
    {REL, 5, INT32_MAX, 5, "Trying to seek beyond stream EOF! (<memory stream>)"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.eSeek << " from " << c.slStart << " by " << c.slOffset);
    CStream strm;
    MakeMemStream(strm, "0123456789");
    CExceptionContext ec;
    strm.SetPos_t(ec, c.slStart);
    if (c.eSeek == SET) strm.SetPos_t(ec, c.slOffset);
    if (c.eSeek == END) strm.SeekEnd_t(ec, c.slOffset);
    if (c.eSeek == REL) strm.SeekRelative_t(ec, c.slOffset);
    if (c.strError != nullptr) {
      EXPECT_STREQ(ec.GetText(), c.strError);
      // A refused SetPos_t or SeekRelative_t must leave the position where it was. For SeekEnd_t
      // the position after a failure isn't checked.
      if (c.eSeek != END) {
        EXPECT_EQ(strm.GetPos(), c.slStart);
      }
    } else {
      EXPECT_FALSE(ec.HasException()) << ec.GetText();
      EXPECT_EQ(strm.GetPos(), c.slExpected);
    }
  }
}

TEST(MemStream, MaximumSizeLimitsWrites) {
  CMemStreamImp ms;
  CExceptionContext ec;
  ms.SetSize_t(ec, 100);
  ASSERT_FALSE(ec.HasException());
  // A stream with a set size gets exactly that many bytes, not a whole page.
  EXPECT_EQ(ms.ms_slCapacity, 100);

  UBYTE aub[101] = {0};
  ms.Write_t(ec, aub, 60);
  SStreamSizes ss;
  ms.GetSizes(ss);
  EXPECT_EQ(ss.ss_slWritten, 60);
  EXPECT_EQ(ss.ss_slWrittenAgain, 60);
  // The backing size is the full limit of 100, not the 60 bytes written so far.
  EXPECT_EQ(ss.ss_slBacking, 100);

  // 60 + 41 is one byte over the limit. The write is refused as a whole, so size and position stay
  // at 60.
  ms.Write_t(ec, aub, 41);
  EXPECT_STREQ(ec.GetText(), "Writing after allowed max memory stream size! (<memory stream>)");
  EXPECT_EQ(ms.GetSize(), 60);
  EXPECT_EQ(ms.GetPos(), 60);

  CExceptionContext ec2;
  // 60 + 40 fills the limit exactly, which is allowed and needs no larger block. It also shows
  // that the refused write left the stream usable.
  ms.Write_t(ec2, aub, 40);
  EXPECT_FALSE(ec2.HasException());
  EXPECT_EQ(ms.GetSize(), 100);
  EXPECT_EQ(ms.ms_slCapacity, 100);
}

TEST(MemStream, SizeIsSetOnceOnAnUnusedStream) {
  {
    CMemStreamImp ms;
    // The second call has its own context, so the text checked can come only from that call.
    CExceptionContext ec, ec2;
    ms.SetSize_t(ec, 10);
    ms.SetSize_t(ec2, 20);
    EXPECT_STREQ(ec2.GetText(), "Max size can be set only once! (<memory stream>)");
  }
  for (SLONG slSize : {0, -5}) {
    CMemStreamImp ms;
    CExceptionContext ec;
    ms.SetSize_t(ec, slSize);
    EXPECT_STREQ(ec.GetText(), "Invalid max size provided! (<memory stream>)");
  }
  {
    CMemStreamImp ms;
    CExceptionContext ec;
    // Three bytes make the stream a used one, and even a limit far above them is then refused.
    ms.Write_t(ec, "abc", 3);
    ms.SetSize_t(ec, 10000);
    EXPECT_STREQ(ec.GetText(), "Max size can be only set on unused stream! (<memory stream>)");
    // Unlimited streams report their size as the backing size.
    SStreamSizes ss;
    ms.GetSizes(ss);
    EXPECT_EQ(ss.ss_slBacking, 3);
  }
}

TEST(MemStream, NegativeCountsAreRefused) {
  CStream strm;
  MakeMemStream(strm, "abcd");
  char ach[4];
  // Three contexts, so that one refusal can't pass for another. Counts are signed, and a negative
  // one must change neither position nor size.
  CExceptionContext ecRead, ecPeek, ecWrite;
  strm.Read_t(ecRead, ach, -1);
  strm.Peek_t(ecPeek, ach, -1);
  strm.Write_t(ecWrite, ach, -1);
  EXPECT_TRUE(ecRead.HasException());
  EXPECT_TRUE(ecPeek.HasException());
  EXPECT_TRUE(ecWrite.HasException());
  EXPECT_EQ(strm.GetPos(), 0);
  EXPECT_EQ(strm.GetSize(), 4);
}

TEST(MemStream, FrontCountsBytesReadAndForwards) {
  CStream strm;
  MakeMemStream(strm, "abcdef");
  CExceptionContext ec;
  EXPECT_EQ(strm.GetDescription(), CString("<memory stream>"));
  EXPECT_TRUE(strm.IsValid());
  EXPECT_EQ(strm.GetCredentials(), 0);

  // The counter isn't tied to one stream, so only the difference from its value before the read
  // means something.
  const ULONG ulBefore = strmGetBytesRead();
  char ach[4];
  strm.Read_t(ec, ach, 4);
  EXPECT_EQ(strmGetBytesRead() - ulBefore, 4u);
  // Reading ahead returns 0 here, with or without a buffer, and the position stays at 4.
  EXPECT_EQ(strm.ReadAhead_t(ec, 2, ach), 0);
  EXPECT_EQ(strm.ReadAhead_t(ec, 2, nullptr), 0);
  EXPECT_EQ(strm.GetPos(), 4);
  strm.Finish_t(ec);
  strm.Abandon_t(ec);
  EXPECT_FALSE(ec.HasException());
}

TEST(MemStream, BytesReadOnAnotherThreadAreCountedOnceItsStreamIsLetGo) {
  const ULONG ulBefore = strmGetBytesRead();
  std::thread th([] {
    CStream strm;
    MakeMemStream(strm, "abcdefgh");
    // Each call takes one byte in place, without Read_t, so eight calls must add 8 to the counter.
    for (INDEX i = 0; i < 8; i++) EXPECT_NE(strm.TakeSpan(1), nullptr);
    strm.Close();
  });
  // Joining first makes sure that Close has run on the other thread before the counter is read
  // here.
  th.join();
  EXPECT_EQ(strmGetBytesRead() - ulBefore, 8u);
}

// Small reads through the front are taken from the bytes the memory stream
// shows in place; every operation of the stream starts where they left off.
TEST(MemStream, ReadsTakenInPlaceMoveThePosition) {
  CStream strm;
  MakeMemStream(strm, "abcdefghij");
  CExceptionContext ec;
  char ach[8] = {};
  strm.Read_t(ec, ach, 3);
  EXPECT_EQ(std::string(ach, 3), "abc");
  EXPECT_EQ(strm.GetPos(), 3);
  const UBYTE *pub = strm.TakeSpan(2);
  ASSERT_NE(pub, nullptr);
  EXPECT_EQ(std::string((const char *)pub, 2), "de");
  EXPECT_EQ(strm.TakeSpan(6), nullptr);  // only five are left; nothing is taken
  strm.Peek_t(ec, ach, 2);
  EXPECT_EQ(std::string(ach, 2), "fg");
  // The position was 5 after "abc" and "de", and the peek didn't move it. Going back 4 gives 1, so
  // the next two bytes are "bc".
  strm.SeekRelative_t(ec, -4);
  strm.Read_t(ec, ach, 2);
  EXPECT_EQ(std::string(ach, 2), "bc");
  // A write in the middle is what the next read sees.
  strm.Write_t(ec, "XY", 2);
  strm.SetPos_t(ec, 3);
  strm.Read_t(ec, ach, 3);
  EXPECT_EQ(std::string(ach, 3), "XYf");
  EXPECT_FALSE(ec.HasException());
  // Reading past the end still copies the rest and fails.
  strm.Read_t(ec, ach, 8);
  EXPECT_TRUE(ec.HasException());
  EXPECT_EQ(std::string(ach, 4), "ghij");
  EXPECT_TRUE(strm.IsAtEOF());
  EXPECT_EQ(strm.GetPos(), 10);
}
