/*
 * Reads small XML texts from a memory stream and checks the tags, attributes, entities and exact
 * error messages. The reader is opened first, which consumes the declaration; tags are then asked
 * for in the order of the text. Errors gather in the exception context, so a test can make several
 * calls and look at the context at the end. The entity and text element functions are tested
 * without a reader, the latter straight on the stream.
 */
#include "Engine/Base/Text/XMLReader.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Streams/StreamTextInput.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>

namespace {

// strm must be declared before sti, which is built on it. After writing, the position goes back to
// 0, or reading would begin at the end of the text.
struct SXMLStream {
  CStream strm;
  CStreamTextInput sti{strm};
  explicit SXMLStream(const std::string &str) {
    strm.CreateMemoryStream();
    CExceptionContext ec;
    strm.Write_t(ec, str.data(), (SLONG)str.size());
    strm.SetPos_t(ec, 0);
  }
};

const char *_strDecl = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

}  // namespace

TEST(XMLReader, DeclarationEncoding) {
  {
    CLogLines ll(LL_WARNING);
    SXMLStream xs(_strDecl);
    CXMLReader xr;
    CExceptionContext ec;
    xr.Open_t(ec, xs.sti);
    EXPECT_FALSE(ec.HasException());
    EXPECT_TRUE(ll.Lines().empty());
  }
  {
    CLogLines ll(LL_WARNING);
    SXMLStream xs("<?xml version=\"1.0\" encoding=\"latin1\"?><A></A>");
    CXMLReader xr;
    CExceptionContext ec;
    xr.Open_t(ec, xs.sti);
    xr.ExpectStartTag_t(ec, "A");
    xr.ExpectEndTag_t(ec, "A");
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    // Another encoding is worth a warning and no exception: the element behind the declaration is
    // still read.
    EXPECT_TRUE(ll.Has("<memory stream>(1): Wrong encoding. Using latin1 instead of UTF-8. This may cause invalid characters to be loaded.\n"));
  }
}

TEST(XMLReader, ElementsEmptyFormAndPeek) {
  SXMLStream xs(std::string(_strDecl) + "<ROOT>\n  <a/>\n  <b >\n  </b>\n</ROOT>\n");
  CXMLReader xr;
  CExceptionContext ec;
  xr.Open_t(ec, xs.sti);
  xr.ExpectStartTag_t(ec, "ROOT");
  // A successful peek consumes the start tag, so the end of the element is expected right after
  // it. The short form "<a/>" satisfies that end just as "</a>" would.
  EXPECT_TRUE(xr.PeekStartTag_t(ec, "a"));
  xr.ExpectEndTag_t(ec, "a");
  const SLONG slPos = xs.strm.GetPos();
  EXPECT_FALSE(xr.PeekStartTag_t(ec, "c"));
  // A failed peek must put the stream back, so that the next call sees the same tag.
  EXPECT_EQ(xs.strm.GetPos(), slPos);
  EXPECT_FALSE(ec.HasException());
  xr.ExpectStartTag_t(ec, "b");
  xr.ExpectEndTag_t(ec, "b");
  EXPECT_FALSE(xr.PeekStartTag_t(ec, "b"));  // the end tag of ROOT is next
  xr.ExpectEndTag_t(ec, "ROOT");
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
}

TEST(XMLReader, ErrorsNameFileAndLine) {
  struct { const char *strBody; const char *strEnd; const char *strError; } aCases[] = {
    {"<a>\n</b>", "a", "<memory stream>(3): Expected '</a>', but found '</b>'."},
    {"<a>", "b", "<memory stream>(2): Expecting end of tag '<b>', while inside tag '<a>'."},
    {"<a x>", "a", "<memory stream>(2): Expected end of '<a>' tag but found '<x>'."},
    {"<a>\n", "a", "<memory stream>(3): Expected '</', but found ''."},
  };
  for (const auto &c : aCases) {
    SXMLStream xs(std::string(_strDecl) + c.strBody);
    CXMLReader xr;
    CExceptionContext ec;
    xr.Open_t(ec, xs.sti);
    xr.ReadStartTag_t(ec);
    xr.ExpectEndTag_t(ec, c.strEnd);
    EXPECT_STREQ(ec.GetText(), c.strError) << c.strBody;
  }
}

TEST(XMLReader, DeclarationErrors) {
  struct { const char *str; const char *strError; } aCases[] = {
    {"<?xml version=\"1.0\nencoding=\"utf-8\"?>", "<memory stream>(2): Expected '\"', but found '\n'."},
    {"<?xml version=\"1.0\" encoding=\"utf-8\"", "<memory stream>(1): Expected '?>', but found ''."},
    {"<?xml  version=1.0", "<memory stream>(1): Expected '\"', but found '1'."},
    {"<?xmlversion", "<memory stream>(1): Expected whitespace, but found 'v'."},
    {"<xml", "<memory stream>(1): Expected '<?xml', but found 'x'."},
  };
  for (const auto &c : aCases) {
    SXMLStream xs(c.str);
    CXMLReader xr;
    CExceptionContext ec;
    xr.Open_t(ec, xs.sti);
    EXPECT_STREQ(ec.GetText(), c.strError) << c.str;
  }
}

TEST(XMLReader, EntitiesAndTextElements) {
  // Replaced text is not scanned again: "&amp;" becomes an ampersand and the "lt;" behind it stays
  // plain text.
  EXPECT_STREQ(xmlUnescape("&amp;lt;"), "&lt;");
  EXPECT_STREQ(xmlUnescape("&LT;a&Gt;&quot;&apos;&AMP;"), "<a>\"'&");
  SXMLStream xs("  <T>x &amp;lt; y</T><U>cut");
  CExceptionContext ec;
  EXPECT_STREQ(xmlReadTextElement(ec, xs.strm, "T"), "x &lt; y");
  // The next element is U, so asking for V gives an empty text. U itself has no end tag and gives
  // the same; neither raises an exception.
  EXPECT_STREQ(xmlReadTextElement(ec, xs.strm, "V"), "");
  EXPECT_STREQ(xmlReadTextElement(ec, xs.strm, "U"), "");
  EXPECT_FALSE(ec.HasException());
}

TEST(XMLReader, AttributesInTheirOrderAfterWhiteSpace) {
  // Tabs and line feeds separate as well as blanks, and the value is unescaped once. An empty
  // value and a failure both return an empty text, so the exception is what tells them apart.
  struct { const char *strTag; const char *strValue; const char *strError; } aCases[] = {
    {"<a\n\tkey=\"x &amp;amp; y\"/>", "x &amp; y", ""},
    {"<a key=\"\"/>", "", ""},
    {"<akey=\"x\"/>", "", "<memory stream>(2): Expected '<a>', but found '<akey=\"x\">'."},
    {"<a/>", "", "<memory stream>(2): Expected whitespace, but found '/'."},
    {"<a other=\"x\"/>", "", "<memory stream>(2): Expected 'key=', but found 'o'."},
    {"<a key=x/>", "", "<memory stream>(2): Expected '\"', but found 'x'."},
    {"<a key=\"x", "", "<memory stream>(2): Unexpected end of file."},
  };
  for (const auto &c : aCases) {
    SXMLStream xs(std::string(_strDecl) + c.strTag);
    CXMLReader xr;
    CExceptionContext ec;
    xr.Open_t(ec, xs.sti);
    xr.ExpectStartTag_t(ec, "a");
    const CString strValue = xr.ReadAttribute_t(ec, "key");
    // Skipped after a failure, so that the message compared is the one from the attribute or the
    // start tag.
    if (!ec.HasException()) xr.ExpectEndTag_t(ec, "a");
    EXPECT_STREQ(ec.HasException() ? ec.GetText() : "", c.strError) << c.strTag;
    EXPECT_STREQ(strValue, c.strValue) << c.strTag;
  }
}

TEST(XMLReader, EachEntityIsReplacedWhereItStandsAndAmpersandsMakeNoNewOnes) {
  // An ampersand that starts no known entity stays as it is and the search goes on behind it: in
  // "&&amp;" the first is kept and the second begins an entity. Names match in any letter case,
  // but need their semicolon.
  struct { const char *str; const char *strDecoded; } aCases[] = {
    {"", ""},
    {"plain", "plain"},
    {"&&amp;", "&&"},
    {"&amp;amp;", "&amp;"},
    {"&amp;quot;&quot;", "&quot;\""},
    {"a &lt b &l;t; &", "a &lt b &l;t; &"},
    {"&LT;&lt;&Lt;&gt;&QUOT;&apos;&APOS;", "<<<>\"''"},
    {"x&lt;", "x<"},
  };
  for (const auto &c : aCases) EXPECT_STREQ(xmlUnescape(c.str), c.strDecoded) << c.str;
}
