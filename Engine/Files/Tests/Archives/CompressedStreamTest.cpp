/*
 * Tests the gzip layer of streams, alone and stacked on information text and signatures, by
 * writing files, reading them back and comparing data, header bytes and error texts. WriteStack
 * and ReadStack carry most round trips: mode and credentials are set before the file is opened,
 * layers are added before Build, and a written stack is ended with Finish_t. Both hand errors back
 * as text, where an empty string means success. Damaged files are made by changing bytes of good
 * ones. Some causes appear just in the log, so those tests hold a CLogLines while they read.
 */
#include "Engine/Files/Archives/ZlibStream.h"
#include "Engine/Files/Streams/SignedStream.h"
#include "Engine/Files/Streams/SignedStreamPayload.h"
#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Files/Tests/Streams/StreamTestUtil.h"
#include "Engine/Files/Tests/Archives/ZipTestUtil.h"
#include "Engine/Core/Signing/KeyRegistry.h"
#include "Engine/Core/Signing/Signing.h"
#include "Engine/Core/Tests/Signing/SigningTestUtil.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// Reads a little-endian 32-bit word, as gzip stores its numbers. The casts to UBYTE stop a signed
// char from spreading its sign over the higher bytes. The caller must leave four bytes from i on.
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
  // For zlib, 15 is the largest window and the added 16 asks for a gzip header and trailer instead
  // of zlib's own.
  return ZipTestDeflate(strData, Z_BEST_COMPRESSION, 15 + 16, Z_FINISH, "data.txt");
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
  // The signature comes before the gzip layer is pushed, so the signed layer lies below it and
  // covers the packed bytes.
  if (!ec.HasException() && iCredentials >= STRM_CREDENTIALS_LOCAL) sgnReadSignatureStream(ec, ss);
  if (!ec.HasException() && bGzip) ss.PushCompressedLayer(ec);
  if (ec.HasException()) return ec.GetText();
  CStream &strm = ss.Build();
  // An empty string skips the write, so the empty-file test shows what Finish_t alone puts out.
  if (!strData.empty()) strm.Write_t(ec, strData.data(), (SLONG)strData.size());
  if (!ec.HasException()) ss.Finish_t(ec);
  return ec.GetText();
}

// What ReadStack found. After a failed open or signature check the layer count stays 0 and the
// credentials -1; after a failed read sr_strData still has its full size, so sr_strError has to be
// looked at first.
struct SStackRead {
  std::string sr_strError;
  std::string sr_strData;
  std::string sr_strInfo;
  INDEX sr_ctLayers = 0;
  INDEX sr_iCredentials = -1;
};

// No layer is pushed here, unlike in WriteStack: the stack has to recognise the layers from the
// file itself, and sr_ctLayers tells how many it found.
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
    // GetSize of the built stream is the unpacked size, so a single read takes in the whole data.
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
  // Goes in as the room in the buffer and is afterwards passed to Decompress as the packed size.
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
  // The empty deflate data is its final block: a valid gzip file.
  const std::string strEmpty = ftr.Read("Empty.gz");
  // Fixed header, length of the extra field, extra field, deflate data and trailer: 34 bytes in
  // all.
  ASSERT_EQ(strEmpty.size(), 10u + 2 + 12 + 2 + 8);
  // The two id bytes, method 8 for deflate, and flag 4 for an extra field.
  EXPECT_EQ(strEmpty.substr(0, 4), std::string("\x1F\x8B\x08\x04", 4));
  // The extra field has 12 bytes: the id "DR", a length of 8 and two 32-bit sizes. The literal is
  // split because D is a hex digit and would otherwise be taken into the \x00 before it.
  EXPECT_EQ(strEmpty.substr(10, 6), std::string("\x0C\x00" "DR\x08\x00", 6));
  EXPECT_EQ(Word(strEmpty, 16), 2u);  // packed
  EXPECT_EQ(Word(strEmpty, 20), 0u);  // unpacked
  // A final deflate block with nothing in it, the two packed bytes counted at offset 16.
  EXPECT_EQ(strEmpty.substr(24, 2), std::string("\x03\x00", 2));
  EXPECT_EQ(Word(strEmpty, 26), 0u);  // CRC
  EXPECT_EQ(Word(strEmpty, 30), 0u);  // size
  // zlib itself reads the file as an independent check. Z_STREAM_END with no input left means the
  // member is complete and nothing follows it.
  z_stream zs{};
  ASSERT_EQ(inflateInit2(&zs, 15 + 16), Z_OK);
  char achOut[16];
  zs.next_in = (Bytef *)strEmpty.data();
  zs.avail_in = (uInt)strEmpty.size();
  zs.next_out = (Bytef *)achOut;
  zs.avail_out = sizeof(achOut);
  EXPECT_EQ(inflate(&zs, Z_FINISH), Z_STREAM_END);
  EXPECT_EQ(zs.total_out, 0u);
  EXPECT_EQ(zs.avail_in, 0u);
  inflateEnd(&zs);
  const SStackRead srEmpty = ReadStack("Empty.gz", 0);
  EXPECT_EQ(srEmpty.sr_strError, "");
  // The file and the gzip layer.
  EXPECT_EQ(srEmpty.sr_ctLayers, 2);
  EXPECT_EQ(srEmpty.sr_strData, "");
  // Written before the layer ended its data: no deflate data at all.
  ftr.Write("OldEmpty.gz", std::string("\x1F\x8B\x08\x04\0\0\0\0\0\0\x0C\0DR\x08\0", 16) + std::string(16, '\0'));
  // The sixteen zero bytes are the two "DR" sizes, then the CRC and size of the trailer, with no
  // deflate block between them.
  const SStackRead srOld = ReadStack("OldEmpty.gz", 0);
  EXPECT_EQ(srOld.sr_strError, "");
  EXPECT_EQ(srOld.sr_ctLayers, 2);
  EXPECT_EQ(srOld.sr_strData, "");

  const std::string strData = Text(200000);
  ASSERT_EQ(WriteStack("Full.gz", strData, 0, TRUE, "", "a comment"), "");
  const std::string strFile = ftr.Read("Full.gz");
  // Flag 4 for the extra field plus 16 for the comment.
  EXPECT_EQ((UBYTE)strFile[3], 20);
  EXPECT_EQ(Word(strFile, 20), strData.size());
  // The extra field stands before the comment, so the sizes stay at offsets 16 and 20. The 10
  // taken off after the 12 is "a comment" with its closing zero; what remains is the deflate data.
  EXPECT_EQ(Word(strFile, 16), strFile.size() - 10 - 2 - 12 - 10 - 8);
  EXPECT_EQ(Word(strFile, strFile.size() - 4), strData.size());
  EXPECT_EQ(Word(strFile, strFile.size() - 8), (ULONG)crc32(0, (const Bytef *)strData.data(), (uInt)strData.size()));
  const SStackRead sr = ReadStack("Full.gz", 0);
  EXPECT_EQ(sr.sr_strError, "");
  EXPECT_TRUE(sr.sr_strData == strData);
  // No information text was written, so the gzip comment is what comes back in its place.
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
  // A step back from 100 to 50. Deflate data unpacks forward only, so this shows that the layer
  // can still serve an earlier position.
  strm.SetPos_t(ec, 50);
  strm.Read_t(ec, ach, 10);
  EXPECT_EQ(std::string(ach, 10), strData.substr(50, 10));
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
}

// Bytes of a gzip file as other tools write it, as a stored deflate block:
// a flipped data bit still inflates, to other bytes.
std::string GzipStoredBlocks(const std::string &strData) { return ZipTestDeflate(strData, 0, 15 + 16); }

// A gzip layer reads exactly what gzip itself reads, or says why not.
TEST(GzipLayer, MembersPaddingAndDamage) {
  CFileTestRoot ftr;
  const std::string strA = Text(5000), strB = "second member\n";
  ASSERT_EQ(WriteStack("Ours.gz", strA, 0, TRUE), "");
  const std::string strOurs = ftr.Read("Ours.gz");
  const std::string strOther = GzipLikeOtherTools(strA);
  const std::string strStored = GzipStoredBlocks(strA);
  // Takes the string by value, so the good file stays whole for the other cases.
  auto Changed = [](std::string str, size_t iAt, char chXor) {
    str[iAt] ^= chXor;
    return str;
  };
  // The middle of a stored block is plain data, so the flipped bit still unpacks and the CRC has
  // to catch it.
  const std::string strBadData = Changed(strStored, strStored.size() / 2, 0x10);
  // The trailer is the last eight bytes: the CRC starts 8 from the end, the size 4 from the end.
  const std::string strBadCRC = Changed(strOther, strOther.size() - 8, 0x01);
  const std::string strBadSize = Changed(strOther, strOther.size() - 4, 0x01);
  const std::string strOursBadData = Changed(strOurs, strOurs.size() / 2, 0x10);
  std::string strOursBadSizes = strOurs;
  // Offset 20 is 10 + 2 + 4 + 4, past the packed size. The low byte of 5000 is 88 hex and becomes
  // 89, so the header claims 5001 bytes.
  strOursBadSizes[20] ^= 1;  // the "DR" unpacked size
  // An empty strError means the file must read back as strData. Otherwise it is a part of the
  // expected message: the last two cases give just the file name, which accepts whichever fault is
  // noticed first.
  const struct {
    const char *strCase;
    std::string strBytes;
    std::string strData;   // what reads back
    const char *strError;  // or the message of the open or the read
  } aCases[] = {
    {"two members", strOther + GzipLikeOtherTools(strB), strA + strB, ""},
    {"ours and another member", strOurs + GzipLikeOtherTools(strB), strA + strB, ""},
    {"an empty member between", strOther + GzipLikeOtherTools("") + GzipLikeOtherTools(strB), strA + strB, ""},
    {"zero padding", strOther + std::string(700, '\0'), strA, ""},
    {"ours with zero padding", strOurs + std::string(3, '\0'), strA, ""},
    {"garbage after", strOther + "garbage", "", "Unexpected data after gzip member 1. (Bad.gz)"},
    {"garbage after zeros", strOther + std::string(10, '\0') + "x", "", "Unexpected data after gzip member 1. (Bad.gz)"},
    {"a data bit", strBadData, "", "CRC-32 of gzip member 1 does not match the data. (Bad.gz)"},
    {"the CRC", strBadCRC, "", "CRC-32 of gzip member 1 does not match the data. (Bad.gz)"},
    {"the size", strBadSize, "", "Size in the trailer of gzip member 1 does not match the data. (Bad.gz)"},
    {"cut in the trailer", strOther.substr(0, strOther.size() - 3), "", "The trailer of gzip member 1 is cut short. (Bad.gz)"},
    {"cut in the data", strOther.substr(0, strOther.size() / 2), "", "Error reading from zip (Bad.gz)"},
    {"second member bad", strOther + strBadCRC, "", "CRC-32 of gzip member 2 does not match the data. (Bad.gz)"},
    {"ours, a data bit", strOursBadData, "", "(Bad.gz)"},
    {"ours, the sizes", strOursBadSizes, "", "(Bad.gz)"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    ftr.Write("Bad.gz", c.strBytes);
    CLogLines ll(LL_ERROR);
    const SStackRead sr = ReadStack("Bad.gz", 0);
    if (c.strError[0] == 0) {
      EXPECT_EQ(sr.sr_strError, "");
      EXPECT_TRUE(sr.sr_strData == c.strData);
      continue;
    }
    // A fault found while sizing the layer fails the open, with the cause in
    // the log; one found while reading fails the read.
    std::string strSeen = sr.sr_strError;
    // The error of the stack and the log lines are joined, so one search finds the cause in either
    // place.
    for (const std::string &str : ll.Lines()) strSeen += "|" + str;
    EXPECT_NE(strSeen.find(c.strError), std::string::npos) << strSeen;
  }
}

// More than the engine can hold unpacked is refused, however it is split.
TEST(GzipLayer, OverTwoGigabytesUnpackedIsRefused) {
  // 64 MB of zeros, which pack into very little. Each member alone is far below the limit; 33 of
  // them unpack to 2214592512 bytes, so it is their sum that must be refused.
  const std::string strZeros(64 << 20, '\0');
  const std::string strMember = GzipLikeOtherTools(strZeros);
  std::string strFile;
  for (INDEX i = 0; i < 33; i++) strFile += strMember;
  CFileTestRoot ftr;
  ftr.Write("Huge.gz", strFile);
  CLogLines ll(LL_ERROR);
  EXPECT_EQ(ReadStack("Huge.gz", 0).sr_strError, "Error creating compressed stream");
  // The total in front of "bytes" is left out, so the test doesn't fix how far the count had got
  // when the layer gave up.
  EXPECT_TRUE(ll.HasSubstring("bytes is over the limit of 2147483632 bytes. (Huge.gz)"));
  // The "DR" sizes claim too much.
  ftr.Write("Claims.gz", std::string("\x1F\x8B\x08\x04\0\0\0\0\0\0\x0C\0DR\x08\0", 16) +
                           std::string("\x02\0\0\0\0\0\0\x90", 8) + std::string("\x03\x00", 2) + std::string(8, '\0'));
  // The size bytes 00 00 00 90 make 0x90000000, which is 2415919104. Taken as a signed number it
  // would be negative and slip under the limit, so the message must show it unsigned.
  EXPECT_EQ(ReadStack("Claims.gz", 0).sr_strError, "Error creating compressed stream");
  EXPECT_TRUE(ll.HasSubstring("Unpacked size of 2415919104 bytes is over the limit of 2147483632 bytes. (Claims.gz)"));
}

TEST(GzipLayer, BadHeadersAddNoLayer) {
  const std::string strGood = GzipLikeOtherTools(Text(300));
  std::string strWrongId = strGood;
  strWrongId[1] = 0x8C;
  // "DR" sizes that deflate could never produce from the data.
  std::string strBomb("\x1F\x8B\x08\x04\0\0\0\0\0\0\x0C\0DR\x08\0", 16);
  // Two packed bytes claim 0x40000000, or 1073741824, unpacked. That is under the size limit, so
  // this case is refused for its ratio: deflate reaches little more than 1000 to 1.
  strBomb += std::string("\x02\0\0\0\0\0\0\x40", 8) + std::string("\x03\x00", 2) + std::string(8, '\0');
  // The ten fixed header bytes and two of the name, so the search for the name's closing zero runs
  // into the end of the stream.
  std::string strCut = strGood.substr(0, 12);
  strCut[3] = 8;  // a name that never ends
  const struct { const char *strCase; std::string strBytes; const char *strMessage; } aCases[] = {
    {"id", strWrongId, "Invalid zip header"},
    {"bomb", strBomb, "Invalid zip header"},

    {"cut", strCut, "EOF reached! (<memory stream>)"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    CStream strmSource;
    MakeMemStream(strmSource, c.strBytes);
    CLogLines ll(LL_ERROR);
    CGzStreamImp gz;
    // Called directly, the header read returns FALSE and puts the cause in the log; the stack
    // below reports a general error instead.
    EXPECT_FALSE(gz.ReadHeader_t(&strmSource, "r", nullptr));
    EXPECT_TRUE(ll.Has(std::string("Failed to read gzip header: ") + c.strMessage + "\n"));
    // Through a stack: the layer is refused and none is added.
    CStreamStack ss;
    CExceptionContext ec;
    ss.SetMode("r");
    // The header read above has used the source, so it is filled again for the stack.
    MakeMemStream(strmSource, c.strBytes);
    ss.OpenStream(ec, &strmSource);
    ss.PushCompressedLayer(ec);
    EXPECT_STREQ(ec.GetText(), "Error creating compressed stream");
    // Just the source stream remains.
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
  // Cleared between the steps, so that each check sees the error of its own call.
  ec.ClearException();
  gzRead.SetSize_t(ec, 10);
  EXPECT_STREQ(ec.GetText(), "Cannot set size to zip stream!");
  ec.ClearException();
  char ach[4];
  EXPECT_EQ(gzRead.ReadAhead_t(ec, 3, ach), 0);
  EXPECT_STREQ(ec.GetText(),
               "Trying to read ahead into a buffer from a compressed file. This is not supported.\n (<memory stream>)");
  ec.ClearException();
  // What there is is delivered, and a read past the end fails.
  gzRead.Read_t(ec, ach, 4);
  EXPECT_STREQ(ec.GetText(), "Trying to read behind the end of file.\n (<memory stream>)");
  EXPECT_EQ(std::string(ach, 3), "abc");
  // The failed read has not moved the position, so the same three bytes can be read again below.
  EXPECT_EQ(gzRead.GetPos(), 0);
  ec.ClearException();
  gzRead.Read_t(ec, ach, 3);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_TRUE(gzRead.IsAtEOF());
}

TEST(StreamStackLayers, InformationTextThenGzip) {
  CFileTestRoot ftr;
  const std::string strData = Text(3000);
  ASSERT_EQ(WriteStack("Info.dat", strData, 0, TRUE, "hello"), "");
  // Eight bytes of id, a four-byte length of 5 and the text make 17 bytes, left unpacked ahead of
  // the gzip data. The explicit 17 is needed because the literal holds zeros.
  EXPECT_EQ(ftr.Read("Info.dat").substr(0, 17), std::string("INFSTRM1\x05\0\0\0hello", 17));
  const SStackRead sr = ReadStack("Info.dat", 0);
  EXPECT_EQ(sr.sr_strError, "");
  EXPECT_EQ(sr.sr_strInfo, "hello");
  EXPECT_EQ(sr.sr_ctLayers, 3);  // file, information, gzip
  EXPECT_TRUE(sr.sr_strData == strData);
}

// Tests that need signing keys. The file root is a member and so exists before SetUp prepares the
// keys, which happens anew for each test.
class SignedOnDisk : public ::testing::Test {
protected:
  CFileTestRoot m_ftr;
  void SetUp() override { sgntestPrepareKeys(); }
};

TEST_F(SignedOnDisk, SignedGzipHasThreeLayersWithTheRequiredCredentials) {
  const std::string strData = Text(150000);
  ASSERT_EQ(WriteStack("Save.sav", strData, STRM_CREDENTIALS_LOCAL, TRUE), "");
  // The signature is the outer layer on disk, so the gzip header isn't at the start of the file.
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
    // The writing stream lives in its own scope, so it is gone before the file is opened for
    // reading.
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
  // Position 70000 lies 4464 bytes into the second block, which starts at 65536, so this read
  // doesn't begin at a block's edge.
  strm.SetPos_t(ec, 70000);
  strm.Read_t(ec, strBack.data(), 30000);
  EXPECT_TRUE(strBack.substr(0, 30000) == strData.substr(70000));
  EXPECT_FALSE(ec.HasException()) << ec.GetText();

  // The payload of each block of the layer below the stack's top.
  CStreamStackStreamImp *pssi = dynamic_cast<CStreamStackStreamImp *>(strm.GetImp());
  // The casts go from the front stream to its stack and from there to the top layer, which is the
  // signed one here because the file isn't compressed.
  ASSERT_NE(pssi, nullptr);
  auto *pssiSigned = dynamic_cast<CSignedStreamImp *>(pssi->ssi_pstrmTop->GetImp());
  ASSERT_NE(pssiSigned, nullptr);
  // 100000 bytes fill one block of 65536 and leave 34464 for the second. An index past the last
  // block gives 0.
  EXPECT_EQ(sgnGetBlockPayloadSize(*pssiSigned, 0), 65536);
  EXPECT_EQ(sgnGetBlockPayloadSize(*pssiSigned, 1), 100000 - 65536);
  EXPECT_EQ(sgnGetBlockPayloadSize(*pssiSigned, 2), 0);

  // A changed byte on disk, in the first block or in the last one (which
  // also binds the stream's length), never reads as data.
  strm.Close();
  const std::string strGood = m_ftr.Read("Content/Signed.dat");
  // Each round starts from the good bytes, so exactly one bit is wrong at a time.
  for (const size_t iOffset : {size_t(1000), strGood.size() - 300}) {
    std::string strFile = strGood;
    strFile[iOffset] ^= 1;
    m_ftr.Write("Content/Signed.dat", strFile);
    CExceptionContext ecBad;
    CStream strmBad;
    strmBad.Open_t(ecBad, "Content/Signed.dat", "rL");
    // The change may be noticed at the open or at the read. All 100000 bytes are asked for, so
    // that both blocks have to be checked.
    if (!ecBad.HasException()) strmBad.Read_t(ecBad, strBack.data(), 100000);
    // Data that read without an error would leave an empty text, which fails here too.
    EXPECT_NE(std::string(ecBad.GetText()).find("signature"), std::string::npos) << ecBad.GetText();
  }
}
