/*
 * Checks how a CString travels through a CStream, either as a counted record, a length followed by
 * the text, or as a whole text that is read to the stream's end and normalised on the way. Strings
 * that are read into often start as "old", so the result shows that earlier content is gone, also
 * when reading fails. A stream implementation whose reads fail supplies the broken source.
 */
#include "Engine/Files/Tests/Streams/StreamTestUtil.h"
#include "Engine/Files/FileSystems/WholeReads.h"
#include <gtest/gtest.h>

namespace {
// A stream that claims data but cannot read it.
class CUnreadableStreamImp : public CStreamImp {
public:
  void Peek_t(CExceptionContext &ec, void *, SLONG) override { ec.SetFileError("Broken", "<broken>"); }
  void Read_t(CExceptionContext &ec, void *, SLONG) override { ec.SetFileError("Broken", "<broken>"); }
  void Write_t(CExceptionContext &ec, const void *, SLONG) override { ec.SetFileError("Broken", "<broken>"); }
  void SetPos_t(CExceptionContext &, SLONG) override {}
  void SeekEnd_t(CExceptionContext &, SLONG) override {}
  void SeekRelative_t(CExceptionContext &, SLONG) override {}
  void SetSize_t(CExceptionContext &, SLONG) override {}
  INDEX ReadAhead_t(CExceptionContext &, SLONG, void *) override { return 0; }
  // A size of 10 and IsAtEOF returning FALSE promise data, so a reader has cause to call Peek_t or
  // Read_t and meets the error there.
  SLONG GetSize(void) override { return 10; }
  SLONG GetPos(void) override { return 0; }
  BOOL IsAtEOF(void) override { return FALSE; }
  void GetDescription(CString &str) override { str = "<broken>"; }
};

std::string LengthBytes(SLONG sl) {
  // Unsigned shifts put the low byte first on any host: 300 is 0x12C and gives 2C 01 00 00, and -1
  // gives four FF bytes.
  const ULONG ul = (ULONG)sl;
  return std::string{(char)ul, (char)(ul >> 8), (char)(ul >> 16), (char)(ul >> 24)};
}
}  // namespace

TEST(StringStream, CountedFormIsLittleEndianLengthThenText) {
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  CString("abc").WriteCounted_t(ec, strm);
  // WriteBinary_t must give the same form as WriteCounted_t, as ReadCounted_t reads all three
  // records back.
  CString().WriteBinary_t(ec, strm);
  CString strLong;
  for (INDEX i = 0; i < 300; i++) strLong += "x";
  strLong.WriteBinary_t(ec, strm);
  ASSERT_FALSE(ec.HasException());
  EXPECT_EQ(StreamBytes(strm), LengthBytes(3) + "abc" + LengthBytes(0) + LengthBytes(300) + std::string(300, 'x'));

  strm.SetPos_t(ec, 0);
  CString str1("old"), str2("old"), str3;
  str1.ReadCounted_t(ec, strm, 100);
  str2.ReadCounted_t(ec, strm, 100);
  str3.ReadCounted_t(ec, strm, 300);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(str1, CString("abc"));
  EXPECT_TRUE(str2.IsEmpty());
  EXPECT_EQ(str3, strLong);
  EXPECT_TRUE(strm.IsAtEOF());
}

TEST(StringStream, WritingStopsAfterAFailedLength) {
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  strm.SetSize_t(ec, 2);
  // The limit of 2 cannot hold the 4-byte length, and the failed write leaves nothing behind, not
  // even the bytes that would fit.
  CString("abc").WriteBinary_t(ec, strm);
  EXPECT_TRUE(ec.HasException());
  EXPECT_EQ(strm.GetSize(), 0);
}

TEST(StringStream, ReadCountedRefusesBadLengths) {
  // Each stream is the length field followed by 8 bytes of text (size 12).
  struct { SLONG slLength; INDEX ctMax; } aCases[] = {
    {-1, 100},
    {12, 100},          // equal to the stream's size
    {9, 100},           // more than is left
    {0x7FFFFFFF, 100},
    {(SLONG)0x80000000, 100},
    {8, 7},             // above the maximum
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.slLength);
    CStream strm;
    MakeMemStream(strm, LengthBytes(c.slLength) + "abcdefgh");
    CString str("old");
    CExceptionContext ec;
    str.ReadCounted_t(ec, strm, c.ctMax);
    EXPECT_STREQ(ec.GetText(), "Invalid string size. (<memory stream>)");
    EXPECT_TRUE(str.IsEmpty());
    // The length stays consumed but no text is taken. Of the 12 bytes 8 remain at this point,
    // which is why 9 is refused.
    EXPECT_EQ(strm.GetPos(), 4);
  }
  // The limits themselves are accepted.
  CStream strm;
  MakeMemStream(strm, LengthBytes(8) + "abcdefgh");
  CString str;
  CExceptionContext ec;
  str.ReadCounted_t(ec, strm, 8);
  EXPECT_FALSE(ec.HasException());
  EXPECT_EQ(str, CString("abcdefgh"));

  // A cut length field.
  MakeMemStream(strm, "\x01\x00");
  str.ReadCounted_t(ec, strm, 8);
  EXPECT_STREQ(ec.GetText(), "EOF reached! (<memory stream>)");
}

TEST(StringStream, ReadFromStreamNormalisesText) {
  // The UTF-8 mark goes only when it is complete and at the start. Line ends pair from the left,
  // so \r\r\n\n is \r, \r\n, \n and gives three \n. The bytes 0 and 1 become 0x1F, while 0x7F and
  // the two bytes above it stay.
  struct { std::string strBytes; std::string strText; } aCases[] = {
    {"", ""},
    {"\xEF\xBB\xBF" "abc", "abc"},
    {"\xEF\xBB\xBF", ""},
    {"\xEF\xBB", "\xEF\xBB"},
    {"a\xEF\xBB\xBF", "a\xEF\xBB\xBF"},
    {"a\tb", "a b"},
    {"a\r\nb\n\rc\rd\ne", "a\nb\nc\nd\ne"},
    {"a\r\r\n\nb", "a\n\n\nb"},
    {std::string("a\0b\x01\x1F\x7F\xC3\xA9", 8), "a\x1F" "b\x1F\x1F\x7F\xC3\xA9"},
    {"\r\n", "\n"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::PrintToString(c.strBytes));
    CStream strm;
    MakeMemStream(strm, c.strBytes);
    CString str("old");
    CExceptionContext ec;
    str.ReadFromStream_t(ec, strm, FRK_TEXT);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    EXPECT_EQ(std::string(str.ConstData()), c.strText);
    if (c.strText.empty()) {
      // Compares addresses, not text: an empty result has to use the shared str_achEmpty rather
      // than a block of its own.
      EXPECT_EQ(str.str_pchText, str_achEmpty);
    }
    EXPECT_TRUE(strm.IsAtEOF());
  }
}

TEST(StringStream, ReadFromStreamFailureLeavesEmptyString) {
  CStream strm;
  strm.SetImp(new CUnreadableStreamImp);
  CString str("old");
  CExceptionContext ec;
  str.ReadFromStream_t(ec, strm, FRK_TEXT);
  EXPECT_STREQ(ec.GetText(), "Broken (<broken>)");
  EXPECT_TRUE(str.IsEmpty());
}
