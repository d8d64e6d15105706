/*
 * Checks the text side of CStream on streams held in memory: reading lines, characters, words and
 * four-character IDs, and writing text back out. A reading test fills its stream through
 * MakeMemStream, which rewinds to position 0, then compares the result, the position or the error
 * text. Failures are recorded in a CExceptionContext instead of being thrown, so a test that goes
 * on to a second failure takes a new context for it.
 */
#include "Engine/Files/Tests/Streams/StreamTestUtil.h"
#include <gtest/gtest.h>
#include <vector>

namespace {
// All lines of a text, read until the stream is at its end.
std::vector<std::string> ReadAllLines(const std::string &strBytes) {
  CStream strm;
  MakeMemStream(strm, strBytes);
  std::vector<std::string> astrLines;
  CExceptionContext ec;
  while (!strm.IsAtEOF()) {
    CString strLine = strm.ReadLine_t(ec);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    // Leaves after a failed read, since a stream that fails without reaching its end would keep
    // the loop running.
    if (ec.HasException()) break;
    astrLines.push_back(strLine.ConstData());
  }
  return astrLines;
}
}  // namespace

TEST(StreamText, LinesFoldLineEndsAndTabs) {
  typedef std::vector<std::string> Lines;
  // Two different line end characters in a row count as one line end, two equal ones as two:
  // "\n\r" gives no empty line, "\r\r" gives one. A line end at the very end adds no empty line,
  // and a zero byte cuts the line's text, so "a\0b" gives "a".
  struct { std::string strBytes; Lines astrLines; } aCases[] = {
    {"ab\r\ncd", {"ab", "cd"}},
    {"ab\n\ncd", {"ab", "", "cd"}},
    {"ab\n\rcd", {"ab", "cd"}},
    {"ab\r\rcd", {"ab", "", "cd"}},
    {"ab\rcd\n", {"ab", "cd"}},
    {"a\tb", {"a b"}},
    {"\n", {""}},
    {std::string("a\0b", 3), {std::string("a")}},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::PrintToString(c.strBytes));
    EXPECT_EQ(ReadAllLines(c.strBytes), c.astrLines);
  }
}

TEST(StreamText, ReadingAtTheEndFails) {
  CStream strm;
  MakeMemStream(strm, "ab\n");
  CExceptionContext ec;
  EXPECT_EQ(strm.ReadLine_t(ec), CString("ab"));
  CString strLine = strm.ReadLine_t(ec);
  EXPECT_STREQ(ec.GetText(), "EOF reached! (<memory stream>)");
  EXPECT_TRUE(strLine.IsEmpty());

  CExceptionContext ec2;
  EXPECT_EQ(strm.GetChar_t(ec2), 0);
  EXPECT_STREQ(ec2.GetText(), "EOF reached! (<memory stream>)");

  // A dummy fails the same way and the front adds nothing else.
  CStream strmDummy;
  CExceptionContext ec3;
  EXPECT_TRUE(strmDummy.ReadLine_t(ec3).IsEmpty());
  EXPECT_STREQ(ec3.GetText(), "EOF reached! (<dummy>)");
}

TEST(StreamText, GetCharFoldsPairsOnly) {
  CStream strm;
  // The bytes pair off from the left: \r\n, then \n\r, then two single \r, which makes four \n
  // before the tab turns into a blank.
  MakeMemStream(strm, "\r\n\n\r\r\r\tx");
  CExceptionContext ec;
  std::string str;
  while (!strm.IsAtEOF()) str.push_back(strm.GetChar_t(ec));
  EXPECT_FALSE(ec.HasException());
  EXPECT_EQ(str, "\n\n\n\n x");
}

TEST(StreamText, SkipWhiteSpaceStopsOnTheNextCharacter) {
  CStream strm;
  MakeMemStream(strm, " \r\n\t x ");
  CExceptionContext ec;
  strm.SkipWhiteSpace_t(ec);
  EXPECT_FALSE(ec.HasException());
  EXPECT_EQ(strm.GetPos(), 5);
  // White space up to the end runs into the end of the stream.
  strm.SetPos_t(ec, 6);
  strm.SkipWhiteSpace_t(ec);
  EXPECT_STREQ(ec.GetText(), "EOF reached! (<memory stream>)");
}

TEST(StreamText, ExpectWord) {
  {
    CStream strm;
    MakeMemStream(strm, "  enX");
    CExceptionContext ec;
    EXPECT_FALSE(strm.ExpectWord_t(ec, "end", FALSE));
    EXPECT_FALSE(ec.HasException());
    // The two blanks stay consumed, but the part of the word that did match is given back, so the
    // caller can try another word from position 2.
    EXPECT_EQ(strm.GetPos(), 2);
  }
  {
    CStream strm;
    MakeMemStream(strm, "\n  end;");
    CExceptionContext ec;
    EXPECT_TRUE(strm.ExpectWord_t(ec, "end", TRUE));
    EXPECT_EQ(strm.GetPos(), 6);
    // Case counts.
    MakeMemStream(strm, "End");
    EXPECT_FALSE(strm.ExpectWord_t(ec, "end", FALSE));
    EXPECT_EQ(strm.GetPos(), 0);
  }
  {
    CStream strm;
    MakeMemStream(strm, " enX");
    CExceptionContext ec;
    EXPECT_FALSE(strm.ExpectWord_t(ec, "end", TRUE));
    EXPECT_STREQ(ec.GetText(), "<memory stream> : Expected word end");
  }
  {
    // A word cut short by the end of the stream.
    CStream strm;
    MakeMemStream(strm, " en");
    CExceptionContext ec;
    // FALSE makes a mismatch a plain result, but running out of bytes is still an error.
    EXPECT_FALSE(strm.ExpectWord_t(ec, "end", FALSE));
    EXPECT_STREQ(ec.GetText(), "EOF reached! (<memory stream>)");
  }
}

TEST(StreamText, SkipUTF8Mark) {
  struct { std::string strBytes; SLONG slPos; } aCases[] = {
    {"\xEF\xBB", 0},
    {"abcdef", 0},
    {"\xEF\xBB\xBF", 3},
    {"\xEF\xBB\xBFxyz", 3},
    {"\xEF\xBBxyz", 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::PrintToString(c.strBytes));
    CStream strm;
    MakeMemStream(strm, c.strBytes);
    CExceptionContext ec;
    const ULONG ulBefore = strmGetBytesRead();
    strm.SkipUTF8Mark_t(ec);
    EXPECT_FALSE(ec.HasException());
    EXPECT_EQ(strm.GetPos(), c.slPos);
    // The three bytes count as read even when the position goes back to 0. A shorter stream adds
    // nothing to the count and raises no error.
    EXPECT_EQ(strmGetBytesRead() - ulBefore, c.strBytes.size() >= 3 ? 3u : 0u);
  }
}

TEST(StreamText, WritingText) {
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  strm.WriteUTF8Signature_t(ec);
  // PutLine_t writes \r\n for the inner \n and adds one at the end; FPrintF_t converts as well but
  // adds nothing.
  strm.PutLine_t(ec, "a\nb");
  strm.PutLine_t(ec, "");
  strm.FPrintF_t(ec, "%1=%2\n", "x", 5);
  EXPECT_FALSE(ec.HasException());
  EXPECT_EQ(StreamBytes(strm), "\xEF\xBB\xBF" "a\r\nb\r\n\r\nx=5\r\n");
}

TEST(StreamText, WritingStopsAtTheFirstFailure) {
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  // On this memory stream the size set is an upper limit, not a length: a, b, c and \r fill the 4
  // bytes and the \n of the pair fails.
  strm.SetSize_t(ec, 4);
  strm.PutLine_t(ec, "abc\nd");
  EXPECT_STREQ(ec.GetText(), "Writing after allowed max memory stream size! (<memory stream>)");
  EXPECT_EQ(StreamBytes(strm), "abc\r");
}

TEST(StreamText, ReadIDTakesFourCharactersOrGivesBlanks) {
  CStream strm;
  MakeMemStream(strm, "TIMEMSG");
  CExceptionContext ec;
  const ULONG ulBefore = strmGetBytesRead();
  EXPECT_STREQ(strm.ReadID_t(ec), "TIME");
  EXPECT_FALSE(ec.HasException());
  EXPECT_EQ(strm.GetPos(), 4);
  EXPECT_EQ(strmGetBytesRead() - ulBefore, 4u);
  // Three bytes are left, one too few for an ID.
  EXPECT_STREQ(strm.ReadID_t(ec), "    ");
  EXPECT_STREQ(ec.GetText(), "EOF reached! (<memory stream>)");
}

TEST(StreamText, ExpectID) {
  CStream strm;
  MakeMemStream(strm, "DRAVMETA");
  CExceptionContext ec;
  const ULONG ulBefore = strmGetBytesRead();
  strm.ExpectID_t(ec, "DRAV");
  EXPECT_FALSE(ec.HasException());
  EXPECT_EQ(strm.GetPos(), 4);
  EXPECT_EQ(strmGetBytesRead() - ulBefore, 4u);

  strm.ExpectID_t(ec, "METX");
  EXPECT_STREQ(ec.GetText(), "Chunk ID validation failed.\nExpected ID METX but found META\n");

  // Too few bytes: the read fails and nothing is compared.
  CExceptionContext ec2;
  MakeMemStream(strm, "AB");
  strm.ExpectID_t(ec2, "ABCD");
  EXPECT_STREQ(ec2.GetText(), "EOF reached! (<memory stream>)");
}
