// The text writer: the lines it writes for each item, raw bytes as numbers,
// and the text reader taking every item back.

#include "Engine/Reflection/Tests/Values/ValueStreamSupport.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Files/Metadata/MetaWrite.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include <gtest/gtest.h>

namespace {

// Writes named items through the text writer into a memory stream, then checks the exact text or
// hands it to the reader. Written returns the bytes gathered so far, so a test finishes writing
// before it calls it. The reader must ask for items in the order they were written, with the same
// names and chunk tags. The stream is declared ahead of the writer, which is built on its address.
class TextWrite : public ::testing::Test {
protected:
  CStream tw_strm;
  CTextWrite tw_tw{&tw_strm};
  void SetUp() override {
    mdDeclareBuiltinTypes();
    tw_strm.CreateMemoryStream();
  }
  std::string Written(void) { return fuzzStreamBytes(tw_strm); }
};

}  // namespace

TEST_F(TextWrite, RawBytesAreTheNameAndEachByteAsANumber) {
  CExceptionContext ec;
  const UBYTE aub[] = {0x3F, 0x80, 0x00, 0x0A, 0xFF};
  tw_tw.WriteBytes_t(ec, "Data", aub, 5);
  // An empty name still leaves its colon, and a count of 0 ends the line at the colon with no
  // space after it.
  tw_tw.WriteBytes_t(ec, "", aub, 2);
  tw_tw.WriteBytes_t(ec, "None", aub, 0);
  // The same through a writing context whose writer it is.
  CObjectGraphContext *pogc = mdCreateObjectGraphContext();
  // The context only borrows the fixture's writer, so the pointer is cleared again before the
  // context is freed.
  pogc->ogc_pbwWriter = &tw_tw;
  mdWriteBytes_t(ec, "Raw", aub + 3, 2, pogc);
  pogc->ogc_pbwWriter = nullptr;
  mdFreeObjectGraphContext(pogc);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(Written(), "Data: 3f 80 00 0a ff\r\n: 3f 80\r\nNone:\r\nRaw: 0a ff\r\n");
}

TEST_F(TextWrite, TheReaderTakesEveryItemBack) {
  CExceptionContext ec;
  tw_tw.WriteHeader_t(ec);
  tw_tw.BeginChunk_t(ec, "Block", "BLCK");
  // The largest 32-bit value must come out as 4294967295; printed as signed it would read -1.
  tw_tw.WriteULONG_t(ec, "Count", 0xFFFFFFFFUL);
  tw_tw.WriteString_t(ec, "Text", "a \"quoted\" \\ line\nsecond\r");
  const UBYTE aub[4] = {0x3F, 0x80, 0x00, 0x01};
  tw_tw.WriteBytes_t(ec, "Data", aub, 4);
  tw_tw.WriteTypeKind_t(ec, "Kind", 5);
  // The count of 2 is stored by BeginArray_t itself, so the reader returns 2 although no element
  // follows.
  tw_tw.BeginArray_t(ec, "List", "LIST", 2);
  tw_tw.EndArray_t(ec);
  tw_tw.EndChunk_t(ec);
  tw_tw.WriteFooter_t(ec);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  const std::string str = Written();
  EXPECT_NE(str.find("\r\n  Block {\r\n    Count: 4294967295\r\n"), std::string::npos) << str;

  vst::CReader rd(str);
  rd.Open(ec);
  EXPECT_EQ(mdGetReadVersion(), MD_FORMATVERSION);
  mdReadBeginChunk_t(ec, "Block", "BLCK");
  ULONG ul = 0;
  mdReadULONG_t(ec, "Count", ul);
  CString strText;
  mdReadString_t(ec, "Text", strText);
  UBYTE aubRead[4] = {};
  mdReadBytes_t(ec, "Data", aubRead, 4);
  // Starts at -1 so that the 5 checked below can only come from the stream.
  INDEX iKind = -1;
  mdGetReadState().mrs_prdCurrent->ReadTypeKind_t(ec, "Kind", iKind);
  INDEX ct = 0;
  mdReadBeginArray_t(ec, "List", "LIST", ct);
  mdReadEndArray_t(ec);
  mdReadEndChunk_t(ec);
  mdGetReadState().mrs_prdCurrent->ReadFooter_t(ec);
  ASSERT_FALSE(ec.HasException()) << ec.GetText() << "\n" << str;
  EXPECT_EQ(ul, 0xFFFFFFFFUL);
  EXPECT_STREQ(strText, "a \"quoted\" \\ line\nsecond\r");
  EXPECT_EQ(memcmp(aubRead, aub, 4), 0);
  EXPECT_EQ(iKind, 5);
  EXPECT_EQ(ct, 2);

  // A kind without a name is refused.
  CExceptionContext ecKind;
  tw_tw.WriteTypeKind_t(ecKind, "Kind", 1000);
  EXPECT_TRUE(ecKind.HasException());
}
