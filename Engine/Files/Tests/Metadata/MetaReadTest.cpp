// The two metadata readers on their own: the binary header in both byte
// orders and its versions, and the text encoding's items and messages.

#include "Engine/Reflection/Tests/Values/ValueStreamSupport.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include <gtest/gtest.h>
#include <cstring>

namespace {

// Each test declares the built-in types first and opens its own stream. Reader() hands out the
// reader held in the shared read state, so the tests call it only after an Open, which is what
// settles between the binary and the text form.
class MetaRead : public ::testing::Test {
protected:
  void SetUp() override { mdDeclareBuiltinTypes(); }
  static CBaseRead *Reader(void) { return mdGetReadState().mrs_prdCurrent; }
};

TEST_F(MetaRead, BinaryHeaderVersionsAndFooter) {
  // Version 1: no build text, no footer words.
  std::vector<UBYTE> aub = vst::Header(1, TRUE);
  // The stream holds the header and nothing more, so AtEnd after ReadFooter_t proves that version
  // 1 takes no footer bytes. The TRUE passed to Header asks for swapped byte order, which the
  // state must then report.
  vst::CReader rd(aub);
  CExceptionContext ec;
  rd.Open(ec);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(mdGetReadVersion(), 1);
  EXPECT_TRUE(mdIsReadByteSwapped());
  Reader()->ReadFooter_t(ec);
  EXPECT_FALSE(ec.HasException());
  EXPECT_TRUE(rd.AtEnd());

  // A version above 10 is read as it stands, with its footer.
  std::vector<UBYTE> aub12 = vst::Header(12, FALSE);
  // Eight bytes, trailing space included, follow the header. Were the footer skipped as in version
  // 1, they would remain and AtEnd would fail.
  vst::Append(aub12, {'M', 'E', 'T', 'A', 'E', 'N', 'D', ' '});
  vst::CReader rd12(aub12);
  rd12.Open(ec);
  EXPECT_EQ(mdGetReadVersion(), 12);
  Reader()->ReadFooter_t(ec);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_TRUE(rd12.AtEnd());
}

TEST_F(MetaRead, BinaryChunkIdentifiersAreChecked) {
  std::vector<UBYTE> aub = vst::Header(10, FALSE);
  vst::Append(aub, {'I', 'N', 'F', 'O'});
  vst::CReader rd(aub);
  CExceptionContext ec;
  rd.Open(ec);
  // An empty identifier must leave the stream where it is. If four bytes were taken here, "INFO"
  // would be gone and the next call could not name it as the wrong identifier found.
  mdReadBeginChunk_t(ec, "Name", "");  // reads nothing
  mdReadBeginChunk_t(ec, "Messages", "MSGS");
  EXPECT_STREQ(ec.GetText(), "<memory stream>: Expected \"MSGS\" but found \"INFO\".");
}

TEST_F(MetaRead, TextItemsReadBack) {
  const std::string str =
    "BrovikEngine2 MetaData Version 10 {\r\n"
    "\r\n"
    "  Block {\r\n"
    "    COUNT: 42\r\n"
    "    Text: \"a \\\"quoted\\\" \\\\ line\\n\r\n"
    "    \"second\"\r\n"
    "    Data: 3f 80 00 00\r\n"
    "    Kind: struct\r\n"
    "    List 2 {\r\n"
    "    }\r\n"
    "  }\r\n"
    "}\r\n";
  vst::CReader rd(str);
  CExceptionContext ec;
  rd.Open(ec);
  EXPECT_EQ(mdGetReadVersion(), 10);
  mdReadBeginChunk_t(ec, "Block", "BLCK");
  ULONG ul = 0;
  // The file spells the keyword "COUNT", so this read passes only if keywords are compared without
  // regard to case.
  mdReadULONG_t(ec, "count", ul);
  CString strText;
  // The first line of the string has no closing quote, and the next line goes on after a quote of
  // its own. The two halves join without the line break of the file; the newline in the result
  // comes from the escaped \n.
  mdReadString_t(ec, "Text", strText);
  UBYTE aub[4] = {};
  mdReadBytes_t(ec, "Data", aub, 4);
  INDEX iKind = -1;
  Reader()->ReadTypeKind_t(ec, "Kind", iKind);
  INDEX ct = 0;
  // The count comes from the number after the name: "List 2 {" gives 2 although the braces are
  // empty, since no item is read here.
  mdReadBeginArray_t(ec, "List", "LIST", ct);
  mdReadEndArray_t(ec);
  mdReadEndChunk_t(ec);
  // The block's brace goes with mdReadEndChunk_t, which leaves the brace that closes the header
  // line for the footer.
  Reader()->ReadFooter_t(ec);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(ul, 42u);
  EXPECT_STREQ(strText, "a \"quoted\" \\ line\nsecond");
  EXPECT_EQ(std::vector<UBYTE>(aub, aub + 4), (std::vector<UBYTE>{0x3F, 0x80, 0x00, 0x00}));
  EXPECT_EQ(iKind, 5);
  EXPECT_EQ(ct, 2);
}

TEST_F(MetaRead, TextItemsWithEmptyNames) {
  const std::string str =
    "BrovikEngine2 MetaData Version 10 {\r\n"
    "  {\r\n"
    "    : 7\r\n"
    "    : \"key\"\r\n"
    "    : 01 02\r\n"
    "  }\r\n";
  vst::CReader rd(str);
  CExceptionContext ec;
  rd.Open(ec);
  // In text an empty name stands for a bare brace, and "DTRS" appears nowhere in the input. The
  // items inside likewise start at their colon, so their order alone tells them apart.
  mdReadBeginChunk_t(ec, "", "DTRS");
  ULONG ul = 0;
  mdReadULONG_t(ec, "", ul);
  CString strKey;
  mdReadString_t(ec, "", strKey);
  UBYTE aub[2] = {};
  mdReadBytes_t(ec, "", aub, 2);
  mdReadEndChunk_t(ec);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(ul, 7u);
  EXPECT_STREQ(strKey, "key");
  EXPECT_EQ(aub[0], 1);
  EXPECT_EQ(aub[1], 2);
}

TEST_F(MetaRead, TextErrorsNameTheirLine) {
  struct SCase {
    const char *c_strBody;
    const char *c_strError;
  };
  const SCase acase[] = {
    {"Value: 12 more\r\n", "<memory stream>(2): Invalid integer ' 12 more'"},
    {"\r\n\r\nOther: 1\r\n", "<memory stream>(4): Expected keyword 'Value'"},
    {"Value: \"text\"\r\n", "<memory stream>(2): Invalid integer ' \"text\"'"},
    {"\r\n\r\n\r\nValue: x\r\n", "<memory stream>(5): Invalid integer ' x'"},
    {"Value: 99999999999999\r\n", "<memory stream>(2): Invalid integer ' 99999999999999'"},
  };
  for (const SCase &c : acase) {
    vst::CReader rd(std::string("BrovikEngine2 MetaData Version 10 {\r\n") + c.c_strBody);
    CExceptionContext ec;
    rd.Open(ec);
    ULONG ul = 0;
    mdReadULONG_t(ec, "Value", ul);
    EXPECT_STREQ(ec.GetText(), c.c_strError);
  }
  const SCase acaseBytes[] = {
    {"Data: 3f80 00 00\r\n", "<memory stream>(2): Invalid data for simple type"},
    {"Data: 3f 8g 00 00\r\n", "<memory stream>(2): Invalid hex digit 'g'"},
    {"Kind: Invalid\r\n", "<memory stream>(2): Unknown type 'Invalid'."},
  };
  for (const SCase &c : acaseBytes) {
    vst::CReader rd(std::string("BrovikEngine2 MetaData Version 10 {\r\n") + c.c_strBody);
    CExceptionContext ec;
    rd.Open(ec);
    // Both kinds of case share one table, and the first four letters of the body choose the call:
    // "Kind" reads a type kind, the rest read four bytes.
    if (strncmp(c.c_strBody, "Kind", 4) == 0) {
      INDEX iKind = 0;
      Reader()->ReadTypeKind_t(ec, "Kind", iKind);
    } else {
      UBYTE aub[4];
      mdReadBytes_t(ec, "Data", aub, 4);
    }
    EXPECT_STREQ(ec.GetText(), c.c_strError);
  }
  vst::CReader rd(std::string("BrovikEngine2 MetaData Version ten {\r\n"));
  CExceptionContext ec;
  rd.Open(ec);
  EXPECT_STREQ(ec.GetText(), "<memory stream>(1): Bad metadata format version");
}

}  // namespace
