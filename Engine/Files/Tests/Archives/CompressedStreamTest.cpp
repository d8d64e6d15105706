#include "Engine/Files/Archives/ZlibStream.h"
#include "Engine/Files/Streams/SignedStream.h"
#include "Engine/Files/Streams/SignedStreamPayload.h"
#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Files/Tests/Streams/StreamTestUtil.h"
#include "Engine/Core/Signing/KeyRegistry.h"
#include "Engine/Core/Signing/Signing.h"
#include "Engine/Core/Tests/Signing/SigningTestUtil.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

ULONG Word(const std::string &str, size_t i) {
  return (ULONG)(UBYTE)str[i] | ((ULONG)(UBYTE)str[i + 1] << 8) | ((ULONG)(UBYTE)str[i + 2] << 16) |
         ((ULONG)(UBYTE)str[i + 3] << 24);
}

std::string Text(size_t ct) {
  std::string str;
  for (size_t i = 0; str.size() < ct; i++) str += "line " + std::to_string(i * 7 % 1000) + "\n";
  str.resize(ct);
  return str;
}

// What other tools write: a plain gzip file, here with a file name.
std::string GzipLikeOtherTools(const std::string &strData) {
  z_stream zs{};
  deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  gz_header gzh{};
  gzh.name = (Bytef *)"data.txt";
  deflateSetHeader(&zs, &gzh);
  std::string strOut(deflateBound(&zs, (uLong)strData.size()) + 64, '\0');
  zs.next_in = (Bytef *)strData.data();
  zs.avail_in = (uInt)strData.size();
  zs.next_out = (Bytef *)strOut.data();
  zs.avail_out = (uInt)strOut.size();
  deflate(&zs, Z_FINISH);
  strOut.resize(zs.total_out);
  deflateEnd(&zs);
  return strOut;
}

// Writes a file through a stack: information text, credentials and a gzip
// layer as asked.
std::string WriteStack(const char *strName, const std::string &strData, INDEX iCredentials, BOOL bGzip,
                       const char *strInfo = "", const char *strComment = "") {
  CStreamStack ss;
  CExceptionContext ec;
  ss.SetMode("w");
  ss.SetCredentials(iCredentials, FALSE, FALSE);
  ss.ss_strInformationText = strInfo;
  ss.SetGzipComment(strComment);
  ss.OpenFile(ec, strName);
  if (!ec.HasException() && iCredentials >= STRM_CREDENTIALS_LOCAL) sgnReadSignatureStream(ec, ss);
  if (!ec.HasException() && bGzip) ss.PushCompressedLayer(ec);
  if (ec.HasException()) return ec.GetText();
  CStream &strm = ss.Build();
  if (!strData.empty()) strm.Write_t(ec, strData.data(), (SLONG)strData.size());
  if (!ec.HasException()) ss.Finish_t(ec);
  return ec.GetText();
}

struct SStackRead {
  std::string sr_strError;
  std::string sr_strData;
  std::string sr_strInfo;
  INDEX sr_ctLayers = 0;
  INDEX sr_iCredentials = -1;
};

SStackRead ReadStack(const char *strName, INDEX iRequired) {
  SStackRead sr;
  CStreamStack ss;
  CExceptionContext ec;
  ss.SetMode("r");
  ss.SetCredentials(iRequired, FALSE, FALSE);
  ss.OpenFile(ec, strName);
  if (!ec.HasException()) sgnCheckStreamSignature(ec, ss);
  if (!ec.HasException()) {
    CStream &strm = ss.Build();
    sr.sr_ctLayers = ss.GetLayerCount();
    sr.sr_strInfo = ss.GetInformationText().ConstData();
    sr.sr_iCredentials = ss.ss_iCredentials;
    sr.sr_strData.resize((size_t)strm.GetSize());
    if (!sr.sr_strData.empty()) strm.Read_t(ec, sr.sr_strData.data(), (SLONG)sr.sr_strData.size());
  }
  sr.sr_strError = ec.GetText();
  return sr;
}

}  // namespace

TEST(Compressor, BoundAndRoundTrip) {
  EXPECT_EQ(zlib_Compressor.CompressBound(0), 32);
  EXPECT_EQ(zlib_Compressor.CompressBound(100), 142);
  const std::string strData = Text(5000);
  std::string strPacked((size_t)zlib_Compressor.CompressBound(5000), '\0');
  SLONG slPacked = (SLONG)strPacked.size();
  ASSERT_TRUE(zlib_Compressor.Compress(strData.data(), 5000, strPacked.data(), slPacked));
  std::string strBack(5000, '\0');
  SLONG slBack = 5000;
  ASSERT_TRUE(zlib_Compressor.Decompress(strPacked.data(), slPacked, strBack.data(), slBack));
  EXPECT_EQ(slBack, 5000);
  EXPECT_TRUE(strBack == strData);
  slBack = 100;  // too small
  EXPECT_FALSE(zlib_Compressor.Decompress(strPacked.data(), slPacked, strBack.data(), slBack));
}

TEST(GzipLayer, EmptyAndFullFilesRoundTrip) {
  CFileTestRoot ftr;
  ASSERT_EQ(WriteStack("Empty.gz", "", 0, TRUE), "");
  const std::string strEmpty = ftr.Read("Empty.gz");
  ASSERT_EQ(strEmpty.size(), 10u + 2 + 12 + 8);
  EXPECT_EQ(strEmpty.substr(0, 4), std::string("\x1F\x8B\x08\x04", 4));
  EXPECT_EQ(strEmpty.substr(10, 6), std::string("\x0C\x00" "DR\x08\x00", 6));
  EXPECT_EQ(Word(strEmpty, 16), 0u);
  EXPECT_EQ(Word(strEmpty, 20), 0u);
  EXPECT_EQ(Word(strEmpty, 24), 0u);  // CRC
  EXPECT_EQ(Word(strEmpty, 28), 0u);  // size
  const SStackRead srEmpty = ReadStack("Empty.gz", 0);
  EXPECT_EQ(srEmpty.sr_strError, "");
  EXPECT_EQ(srEmpty.sr_ctLayers, 2);
  EXPECT_EQ(srEmpty.sr_strData, "");

  const std::string strData = Text(200000);
  ASSERT_EQ(WriteStack("Full.gz", strData, 0, TRUE, "", "a comment"), "");
  const std::string strFile = ftr.Read("Full.gz");
  EXPECT_EQ((UBYTE)strFile[3], 20);
  EXPECT_EQ(Word(strFile, 20), strData.size());
  EXPECT_EQ(Word(strFile, 16), strFile.size() - 10 - 2 - 12 - 10 - 8);
  EXPECT_EQ(Word(strFile, strFile.size() - 4), strData.size());
  EXPECT_EQ(Word(strFile, strFile.size() - 8), (ULONG)crc32(0, (const Bytef *)strData.data(), (uInt)strData.size()));
  const SStackRead sr = ReadStack("Full.gz", 0);
  EXPECT_EQ(sr.sr_strError, "");
  EXPECT_TRUE(sr.sr_strData == strData);
  EXPECT_EQ(sr.sr_strInfo, "a comment");
}

TEST(GzipLayer, FilesOfOtherToolsReadWithTheirTrailer) {
  CFileTestRoot ftr;
  const std::string strData = Text(1000);
  ftr.Write("Other.gz", GzipLikeOtherTools(strData));
  CStream strm;
  CExceptionContext ec;
  strm.Open_t(ec, "Other.gz", "rU");
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(strm.GetSize(), 1000);
  char ach[100];
  strm.Read_t(ec, ach, 100);
  strm.SetPos_t(ec, 50);
  strm.Read_t(ec, ach, 10);
  EXPECT_EQ(std::string(ach, 10), strData.substr(50, 10));
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
}

TEST(GzipLayer, BadHeadersAddNoLayer) {
  const std::string strGood = GzipLikeOtherTools(Text(300));
  std::string strWrongId = strGood;
  strWrongId[1] = 0x8C;
  // "DR" sizes that deflate could never produce from the data.
  std::string strBomb("\x1F\x8B\x08\x04\0\0\0\0\0\0\x0C\0DR\x08\0", 16);
  strBomb += std::string("\x02\0\0\0\0\0\0\x40", 8) + std::string("\x03\x00", 2) + std::string(8, '\0');
  std::string strCut = strGood.substr(0, 12);
  strCut[3] = 8;  // a name that never ends
  std::string strTrailerBomb = strGood;
  strTrailerBomb[strTrailerBomb.size() - 1] = 0x7F;
  const struct { const char *strCase; std::string strBytes; const char *strMessage; } aCases[] = {
    {"id", strWrongId, "Invalid zip header"},
    {"bomb", strBomb, "Invalid zip header"},
    {"trailer bomb", strTrailerBomb, "Invalid zip header"},
    {"cut", strCut, "EOF reached! (<memory stream>)"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    CStream strmSource;
    MakeMemStream(strmSource, c.strBytes);
    CLogLines ll(LL_ERROR);
    CGzStreamImp gz;
    EXPECT_FALSE(gz.ReadHeader_t(&strmSource, "r", nullptr));
    EXPECT_TRUE(ll.Has(std::string("Failed to read gzip header: ") + c.strMessage + "\n"));
    // Through a stack: the layer is refused and none is added.
    CStreamStack ss;
    CExceptionContext ec;
    ss.SetMode("r");
    MakeMemStream(strmSource, c.strBytes);
    ss.OpenStream(ec, &strmSource);
    ss.PushCompressedLayer(ec);
    EXPECT_STREQ(ec.GetText(), "Error creating compressed stream");
    EXPECT_EQ(ss.GetLayerCount(), 1);
  }
}

TEST(GzipLayer, ZlibStreamRules) {
  CGzStreamImp gz;
  CExceptionContext ec;
  gz.Open_t(ec, "x.gz", "r");
  EXPECT_STREQ(ec.GetText(), "CGzStreamImp can't be used as standalone stream. Rather use CStreamStack (x.gz)");
  CStream strmSource;
  MakeMemStream(strmSource, GzipLikeOtherTools("abc"));
  CGzStreamImp gzRead;
  ASSERT_TRUE(gzRead.ReadHeader_t(&strmSource, "r", nullptr));
  ec.ClearException();
  gzRead.SetSize_t(ec, 10);
  EXPECT_STREQ(ec.GetText(), "Cannot set size to zip stream!");
  ec.ClearException();
  char ach[4];
  EXPECT_EQ(gzRead.ReadAhead_t(ec, 3, ach), 0);
  EXPECT_STREQ(ec.GetText(),
               "Trying to read ahead into a buffer from a compressed file. This is not supported.\n (<memory stream>)");
  ec.ClearException();
  gzRead.Read_t(ec, ach, 4);  // cut to what is there
  EXPECT_EQ(std::string(ach, 3), "abc");
  EXPECT_TRUE(gzRead.IsAtEOF());
}

TEST(StreamStackLayers, InformationTextThenGzip) {
  CFileTestRoot ftr;
  const std::string strData = Text(3000);
  ASSERT_EQ(WriteStack("Info.dat", strData, 0, TRUE, "hello"), "");
  EXPECT_EQ(ftr.Read("Info.dat").substr(0, 17), std::string("INFSTRM1\x05\0\0\0hello", 17));
  const SStackRead sr = ReadStack("Info.dat", 0);
  EXPECT_EQ(sr.sr_strError, "");
  EXPECT_EQ(sr.sr_strInfo, "hello");
  EXPECT_EQ(sr.sr_ctLayers, 3);  // file, information, gzip
  EXPECT_TRUE(sr.sr_strData == strData);
}

class SignedOnDisk : public ::testing::Test {
protected:
  CFileTestRoot m_ftr;
  void SetUp() override { sgntestPrepareKeys(); }
};

TEST_F(SignedOnDisk, SignedGzipHasThreeLayersWithTheRequiredCredentials) {
  const std::string strData = Text(150000);
  ASSERT_EQ(WriteStack("Save.sav", strData, STRM_CREDENTIALS_LOCAL, TRUE), "");
  EXPECT_EQ(m_ftr.Read("Save.sav").substr(0, 8), "SIGSTRM1");
  const SStackRead sr = ReadStack("Save.sav", STRM_CREDENTIALS_LOCAL);
  EXPECT_EQ(sr.sr_strError, "");
  EXPECT_EQ(sr.sr_ctLayers, 3);  // file, signed, gzip
  EXPECT_EQ(sr.sr_iCredentials, STRM_CREDENTIALS_LOCAL);
  EXPECT_TRUE(sr.sr_strData == strData);
  // Required more than the file has: refused.
  EXPECT_EQ(ReadStack("Save.sav", STRM_CREDENTIALS_OFFICIAL).sr_strError,
            "Stream is signed with insufficient credentials. (Save.sav)");
}

TEST_F(SignedOnDisk, SignedFilesThroughTheFront) {
  const std::string strData = Text(100000);
  {
    CStream strm;
    CExceptionContext ec;
    strm.Open_t(ec, "Content/Signed.dat", "wL");
    strm.Write_t(ec, strData.data(), (SLONG)strData.size());
    strm.Finish_t(ec);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
  }
  CStream strm;
  CExceptionContext ec;
  strm.Open_t(ec, "Content/Signed.dat", "rL");
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(strm.GetSize(), 100000);
  EXPECT_EQ(strm.GetCredentials(), STRM_CREDENTIALS_LOCAL);
  std::string strBack(100000, '\0');
  strm.SetPos_t(ec, 70000);
  strm.Read_t(ec, strBack.data(), 30000);
  EXPECT_TRUE(strBack.substr(0, 30000) == strData.substr(70000));
  EXPECT_FALSE(ec.HasException()) << ec.GetText();

  // The payload of each block of the layer below the stack's top.
  CStreamStackStreamImp *pssi = dynamic_cast<CStreamStackStreamImp *>(strm.GetImp());
  ASSERT_NE(pssi, nullptr);
  auto *pssiSigned = dynamic_cast<CSignedStreamImp *>(pssi->ssi_pstrmTop->GetImp());
  ASSERT_NE(pssiSigned, nullptr);
  EXPECT_EQ(sgnGetBlockPayloadSize(*pssiSigned, 0), 65536);
  EXPECT_EQ(sgnGetBlockPayloadSize(*pssiSigned, 1), 100000 - 65536);
  EXPECT_EQ(sgnGetBlockPayloadSize(*pssiSigned, 2), 0);

  // A changed byte on disk, in the first block or in the last one (which
  // also binds the stream's length), never reads as data.
  strm.Close();
  const std::string strGood = m_ftr.Read("Content/Signed.dat");
  for (const size_t iOffset : {size_t(1000), strGood.size() - 300}) {
    std::string strFile = strGood;
    strFile[iOffset] ^= 1;
    m_ftr.Write("Content/Signed.dat", strFile);
    CExceptionContext ecBad;
    CStream strmBad;
    strmBad.Open_t(ecBad, "Content/Signed.dat", "rL");
    if (!ecBad.HasException()) strmBad.Read_t(ecBad, strBack.data(), 100000);
    EXPECT_NE(std::string(ecBad.GetText()).find("signature"), std::string::npos) << ecBad.GetText();
  }
}
