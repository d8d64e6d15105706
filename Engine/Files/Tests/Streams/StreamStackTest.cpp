/*
 * Drives the layered streams from end to end: a stack opens a file or a lent stream at the bottom,
 * adds signature, catalog or information layers, and hands out the top one for data. Files live in
 * the in-memory map, so tests compare the exact bytes written, then change or cut them and read
 * again. The order of calls matters: mode and credentials first, then the bottom, then the layers,
 * then Build, and Finish_t last when writing. Keys, the signature catalog and the profile data are
 * global, so they outlast a single stack.
 */
#include "Engine/Files/Streams/InfoStream.h"
#include "Engine/Files/Streams/SignedStream.h"
#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Files/Streams/StreamWords.h"
#include "Engine/Files/Tests/Streams/SignedStreamTestUtil.h"
#include "Engine/Files/Tests/Streams/StreamTestUtil.h"
#include "Engine/Core/Signing/KeyRegistry.h"
#include "Engine/Core/Signing/SignatureCatalog.h"
#include "Engine/Core/Signing/Signing.h"
#include "Engine/Core/Tests/Signing/SigningTestUtil.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <gtest/gtest.h>
#include <cstring>
#include <functional>

namespace {

// Gives the same bytes on every run, and a shorter result is the beginning of a longer one. The
// data has no simple pattern, so blocks that are swapped or shifted show up in a comparison.
std::string TestData(INDEX ctBytes) {
  std::string str((size_t)ctBytes, '\0');
  ULONG ul = 12345;
  for (char &ch : str) {
    ul = ul * 1103515245UL + 12345UL;
    // Takes higher bits of the generator, because the lowest bits of such a sequence repeat after
    // a few steps.
    ch = (char)(ul >> 16);
  }
  return str;
}

std::string Repeat(const std::string &str, INDEX ct) {
  std::string strAll;
  for (INDEX i = 0; i < ct; i++) strAll += str;
  return strAll;
}

std::string Word(ULONG ul) {
  // Lowest byte first: 65536 becomes the bytes 0, 0, 1, 0. The braced list keeps the zero bytes,
  // which a C string would end at.
  return std::string({(char)ul, (char)(ul >> 8), (char)(ul >> 16), (char)(ul >> 24)});
}

// Writes a file through CStream::Open_t; the error text, empty on success.
std::string WriteFile(const char *strName, const char *strMode, const std::string &strData) {
  CStream strm;
  CExceptionContext ec;
  strm.Open_t(ec, strName, strMode);
  // With no data the write is skipped but the file is still finished, which is how the empty
  // signed file is made.
  if (!strData.empty() && !ec.HasException()) strm.Write_t(ec, strData.data(), (SLONG)strData.size());
  // The map gets the file only when it is finished, so after an error nothing is finished here.
  if (!ec.HasException()) strm.Finish_t(ec);
  return ec.GetText();
}

struct SReadResult {
  std::string rr_strError;
  std::string rr_strData;
  // Stays -1 when the open fails, so it can't be taken for level 0.
  INDEX rr_iCredentials = -1;
};

// Reads a whole file through CStream::Open_t.
SReadResult ReadFile(const char *strName, const char *strMode) {
  SReadResult rr;
  CStream strm;
  CExceptionContext ec;
  strm.Open_t(ec, strName, strMode);
  if (!ec.HasException()) {
    rr.rr_iCredentials = strm.GetCredentials();
    // The size comes from the top layer, so it counts data only, without headers and signatures.
    rr.rr_strData.resize((size_t)strm.GetSize());
    if (!rr.rr_strData.empty()) strm.Read_t(ec, rr.rr_strData.data(), (SLONG)rr.rr_strData.size());
  }
  rr.rr_strError = ec.GetText();
  return rr;
}

// A stack reading a stream the test keeps.
struct SReadingStack {
  // Declared before the stack, so it is destroyed after it; the stack works on a pointer to this
  // stream.
  CStream rs_strm;
  CStreamStack rs_ss;
  CExceptionContext rs_ec;

  SReadingStack(const std::string &strBytes, INDEX iRequired) {
    MakeMemStream(rs_strm, strBytes);
    // The mode comes first, because a stack without a mode accepts no layer.
    rs_ss.SetMode("r");
    rs_ss.SetCredentials(iRequired, FALSE, FALSE);
    rs_ss.OpenStream(rs_ec, &rs_strm);
    // Adds the layers that the leading bytes call for. An error stays in rs_ec, where the test
    // checks it.
    sgnCheckStreamSignature(rs_ec, rs_ss);
  }
};

// The bytes of a stack written over a memory stream with a credentials record.
std::string WriteSigned(const SSigningCredentials &sc, const std::string &strData, std::string *pstrError = nullptr) {
  CStream strm;
  strm.CreateMemoryStream();
  CStreamStack ss;
  ss.SetMode("w");
  // Set directly, so that a test can choose the hash method and the key, or leave the key out.
  ss.ss_scCredentials = sc;
  CExceptionContext ec;
  ss.OpenStream(ec, &strm);
  // Despite its name, this serves the writing side here: it puts the signature layer on a stack in
  // mode "w".
  sgnReadSignatureStream(ec, ss);
  if (!ec.HasException()) {
    CStream &strmTop = ss.Build();
    strmTop.Write_t(ec, strData.data(), (SLONG)strData.size());
  }
  if (!ec.HasException()) ss.Finish_t(ec);
  if (pstrError != nullptr) *pstrError = ec.GetText();
  // Also returned after a failure, so a test can see how much went out before it. The stream was
  // only lent, so it can still be read when the stack is finished.
  return StreamBytes(strm);
}

class SignedStream : public ::testing::Test {
protected:
  // Lives as long as one test. Creating it empties the map, so no test sees the files of another.
  CTestFileSystem m_tfs;
  void SetUp() override { sgntestPrepareKeys(); }
};

class StreamStack : public SignedStream {
protected:
  void TearDown() override {
    // The catalog and the first key are global. Left in place, they would let later tests open or
    // sign files that are expected to be refused.
    sgnSetSignatureCatalog(nullptr);
    // Only some tests register this key, so it is looked up before it is removed.
    if (sgnIsKeyRegistered(sgnGetFirstKeyName())) sgnUnregisterKey(sgnGetFirstKeyName(), 0);
  }
};

const char *const strSaveName = "Content/Save.dat";
// 320 bytes: "SIGSTRM1", nine 4-byte words from "2GIS" to the signature size, the length of the
// key name, the name and the signature. It holds only for a key name of 16 characters and a
// signature of 256 bytes.
const SLONG slSignedHeader = 8 + 36 + 4 + 16 + 256;  // magic, fields, key name, signature

}  // namespace

TEST_F(SignedStream, BlocksOfASignedFile) {
  const std::string strData = TestData(100000);
  ASSERT_EQ(WriteFile(strSaveName, "wL", strData), "");
  const std::string strFile = sgntestFiles()[strSaveName];

  // Header, then 65536 bytes and a signature, then 34464 bytes and a signature.
  ASSERT_EQ(strFile.size(), (size_t)slSignedHeader + 100000 + 2 * 256);
  // Two marks in a row: "SIGSTRM1" names the layer, and "2GIS" opens the signature header itself.
  EXPECT_EQ(strFile.substr(0, 12), "SIGSTRM12GIS");
  EXPECT_EQ(strFile.substr(12, 8), Word(4) + Word(65536));
  EXPECT_EQ(strFile.substr(20, 8), Word(SGN_HASH_SHA1) + Word(0));
  // The check skips bytes 28 to 31, the nonce, whose value the test doesn't predict. Two zero
  // words follow, then the signature size 256, the name length 16 and the name: 4 * 4 + 16 = 32
  // bytes.
  EXPECT_EQ(strFile.substr(32, 32), Word(0) + Word(0) + Word(256) + Word(16) + "VimoInstallation");
  EXPECT_EQ(strFile.substr(slSignedHeader, 65536), strData.substr(0, 65536));
  // The second block starts after the header, the first block and its signature: 320 + 65536 + 256
  // = 66112.
  EXPECT_EQ(strFile.substr(slSignedHeader + 65536 + 256, 34464), strData.substr(65536));

  const SReadResult rr = ReadFile(strSaveName, "rL");
  EXPECT_EQ(rr.rr_strError, "");
  EXPECT_EQ(rr.rr_iCredentials, STRM_CREDENTIALS_LOCAL);
  // Compared inside EXPECT_TRUE, so a failure doesn't print 100000 bytes of binary data.
  EXPECT_TRUE(rr.rr_strData == strData);

  // Positioning past the end is refused, as in every stream.
  {
    CStream strm;
    CExceptionContext ec;
    strm.Open_t(ec, strSaveName, "rL");
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    // The position equal to the size is the end of the data and still valid; the next one is not.
    strm.SetPos_t(ec, 100000);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    strm.SetPos_t(ec, 100001);
    EXPECT_STREQ(ec.GetText(), "Trying to seek beyond stream EOF! (Content/Save.dat)");
  }

  // An empty file has a header and one empty last block (its signature), so
  // that a file cut down to its header is told apart.
  ASSERT_EQ(WriteFile("Content/Empty.dat", "wL", ""), "");
  // 320 + 256 = 576 bytes, though the file holds no data.
  EXPECT_EQ(sgntestFiles()["Content/Empty.dat"].size(), (size_t)slSignedHeader + 256);
  const SReadResult rrEmpty = ReadFile("Content/Empty.dat", "rL");
  EXPECT_EQ(rrEmpty.rr_strError, "");
  EXPECT_EQ(rrEmpty.rr_strData, "");

  // Data that fills its last block exactly gets no extra block.
  ASSERT_EQ(WriteFile(strSaveName, "wL", strData.substr(0, 65536)), "");
  EXPECT_EQ(sgntestFiles()[strSaveName].size(), (size_t)slSignedHeader + 65536 + 256);
  EXPECT_TRUE(ReadFile(strSaveName, "rL").rr_strData == strData.substr(0, 65536));
}

TEST_F(SignedStream, TamperedFilesAreRefused) {
  const std::string strData = TestData(100000);
  ASSERT_EQ(WriteFile(strSaveName, "wL", strData), "");
  const std::string strGood = sgntestFiles()[strSaveName];
  const std::string strFailure = "Block signature verification failed. (Content/Save.dat)";
  // strOpenError is what the caller gets, strLogLine the detailed reason in the log. Damage in the
  // header or the last block is found while the signature layer is created, so the caller sees
  // only the general text. Damage in block 0 also fails the open, but with its own text.
  struct {
    const char *strCase;
    SLONG slOffset;          // byte to change; -1 cuts the last byte, -n keeps n bytes
    const char *strOpenError;
    const char *strLogLine;
    const char *strReadError;
  } aCases[] = {
    {"nonce", 28, "Error creating signature stream", "Header signature verification failed. (Content/Save.dat).\n", ""},
    {"key name", 50, "Error creating signature stream", "Required signing key couldn't be found. (Content/Save.dat).\n", ""},
    {"header signature", 100, "Error creating signature stream", "Header signature verification failed. (Content/Save.dat).\n", ""},
    {"block 0 data", slSignedHeader + 5, strFailure.c_str(), "Block signature verification failed. (Content/Save.dat)\n", ""},
    {"block 0 signature", slSignedHeader + 65536 + 3, strFailure.c_str(), nullptr, ""},
    // The last block is checked when the file is opened.
    {"block 1 data", slSignedHeader + 65536 + 256 + 7, "Error creating signature stream",
     "Block signature verification failed. (Content/Save.dat).\n", ""},
    {"cut end", -1, "Error creating signature stream", "Block signature verification failed. (Content/Save.dat).\n", ""},
    // Cut at a block boundary: what is left is not a shorter valid file.
    {"cut after block 0", -(slSignedHeader + 65536 + 256), "Error creating signature stream",
     "Block signature verification failed. (Content/Save.dat).\n", ""},
    {"cut after the header", -slSignedHeader, "Error creating signature stream",
     "Signed stream is cut short. (Content/Save.dat).\n", ""},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    std::string strBad = strGood;
    // -1 is a case of its own, and other negative values give the length to keep: -320 leaves just
    // the header. Otherwise one bit is flipped, which changes the byte whatever its value was.
    if (c.slOffset == -1) strBad.pop_back();
    else if (c.slOffset < 0) strBad.resize((size_t)-c.slOffset);
    else strBad[(size_t)c.slOffset] ^= 0x20;
    sgntestFiles()[strSaveName] = strBad;

    CLogLines ll(LL_ERROR);
    CStream strm;
    CExceptionContext ec;
    // "rU" asks for no credentials, yet a signature that is present must still be correct.
    strm.Open_t(ec, strSaveName, "rU");
    EXPECT_EQ(std::string(ec.GetText()), c.strOpenError);
    if (c.strLogLine != nullptr) {
      EXPECT_TRUE(ll.Has(c.strLogLine));
    }
    if (ec.HasException()) {
      // After a failed open the stream holds the dummy, so no layer of the refused file can be
      // reached.
      EXPECT_EQ(strm.GetDescription(), CString("<dummy>"));
      continue;
    }
    // Block 0 is fine; the damage shows when the read reaches it.
    std::string strRead(65536, '\0');
    strm.Read_t(ec, strRead.data(), 65536);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    EXPECT_TRUE(strRead == strData.substr(0, 65536));
    strm.Read_t(ec, strRead.data(), 34464);
    EXPECT_STREQ(ec.GetText(), c.strReadError);
  }
}

TEST_F(SignedStream, HashedBlocksOfEveryMethod) {
  const std::string strData = TestData(140000);
  for (INDEX iMethod : {SGN_HASH_CRC32_DATA, SGN_HASH_CRC32, SGN_HASH_SHA1, SGN_HASH_TIGER}) {
    SCOPED_TRACE(iMethod);
    // No key name is set, so header and blocks carry a plain hash instead of a signature.
    SSigningCredentials sc;
    sc.sc_iHashMethod = iMethod;
    std::string strError;
    const std::string strFile = WriteSigned(sc, strData, &strError);
    ASSERT_EQ(strError, "");
    const SLONG slHash = sgnGetHashSize(iMethod);
    // 140000 bytes make three blocks of 65536, 65536 and 8928, each followed by its hash. The
    // header ends with its own hash and has no key name: with the 20 bytes of SHA-1 the file has
    // 44 + 20 + 140000 + 60 = 140124 bytes.
    ASSERT_EQ(strFile.size(), (size_t)(8 + 36 + slHash + 140000 + 3 * slHash));

    SReadingStack rs(strFile, STRM_CREDENTIALS_NONE);
    ASSERT_FALSE(rs.rs_ec.HasException()) << rs.rs_ec.GetText();
    // The lent stream at the bottom and the signature layer above it.
    ASSERT_EQ(rs.rs_ss.GetLayerCount(), 2);
    CStream &strmTop = rs.rs_ss.Build();
    // A hash involves no key, so it shows that the data is unchanged but earns no credentials.
    EXPECT_EQ(strmTop.GetCredentials(), STRM_CREDENTIALS_NONE);
    EXPECT_EQ(strmTop.GetSize(), 140000);
    EXPECT_TRUE(StreamBytes(strmTop) == strData);

    // A changed byte in block 1 (of 3) fails when it is read.
    std::string strBad = strFile;
    // Skips the header, block 0 and its hash, then goes 10 bytes into block 1.
    strBad[(size_t)(8 + 36 + slHash + 65536 + slHash + 10)] ^= 1;
    SReadingStack rsBad(strBad, STRM_CREDENTIALS_NONE);
    // The open succeeds, because the damage is in the middle block, which is checked only when it
    // is read.
    ASSERT_FALSE(rsBad.rs_ec.HasException());
    CStream &strmBad = rsBad.rs_ss.Build();
    CExceptionContext ec;
    // Position 65540 is byte 4 of block 1, while the changed byte is byte 10. The read of one byte
    // fails all the same, because a block is verified as a whole.
    strmBad.SetPos_t(ec, 65540);
    char ch;
    strmBad.Read_t(ec, &ch, 1);
    EXPECT_STREQ(ec.GetText(), "Block hash verification failed. (<memory stream>)");
  }
}

TEST_F(SignedStream, HeaderChecks) {
  // In order: block size, hash method, hash size, nonce and two words that are zero here. Each
  // case adds the signature size, the last of the fixed words. Cases that replace the first fields
  // cut them off with substr: 4 bytes for the block size, 8 for block size and method.
  const std::string strFields = Word(65536) + Word(SGN_HASH_SHA1) + Word(0) + Word(7) + Word(0) + Word(0);
  // "SIGSTRM1" is missing on purpose, because ReadHeader_t starts behind it.
  const std::string strHeader = "2GIS" + Word(4);
  const std::string strErrorFormat = "File has unsupported header format (<memory stream>)";
  struct { const char *strCase; std::string strBytes; std::string strError; } aCases[] = {
    {"unsigned", strHeader + strFields + Word(0), ""},
    {"magic", "2GIT" + Word(4) + strFields + Word(0), strErrorFormat},
    {"version 3", "2GIS" + Word(3) + strFields + Word(0), strErrorFormat},
    {"block size 0", strHeader + Word(0) + strFields.substr(4) + Word(0), strErrorFormat},
    {"method 2", strHeader + Word(65536) + Word(2) + strFields.substr(8) + Word(0), strErrorFormat},
    {"signature too large", strHeader + strFields + Word(4097), strErrorFormat},
    {"key name of 129", strHeader + strFields + Word(256) + Word(129) + std::string(129, 'k') + std::string(300, 0),
     "Invalid string size. (<memory stream>)"},
    {"unknown key", strHeader + strFields + Word(256) + Word(6) + "Nobody" + std::string(256, 0),
     "Required signing key couldn't be found. (<memory stream>)"},
    {"wrong header hash", strHeader + Word(65536) + Word(SGN_HASH_SHA1) + Word(20) + Word(7) + Word(0) + Word(0) +
                            Word(0) + std::string(20, 'h'),
     "Header signature verification failed. (<memory stream>)"},
    {"cut short", strHeader + strFields.substr(0, 10), "EOF reached! (<memory stream>)"},
  };
  // In the case "cut short" 8 + 10 = 18 of the 36 fixed bytes are there, so the error comes from
  // the stream below and not from a check of the header.
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    CStream strm;
    MakeMemStream(strm, c.strBytes);
    CSignedStreamImp ssi;
    // The layer is set up by hand instead of through Start, so that ReadHeader_t alone runs and
    // its own error text can be compared.
    ssi.ss_pstrmBelow = &strm;
    ssi.ss_ulFlags = SSF_READING;
    CExceptionContext ec;
    ssi.ReadHeader_t(ec);
    EXPECT_EQ(std::string(ec.GetText()), c.strError);
  }
}

TEST_F(SignedStream, SeekingVerifiesOnlyTheBlockRead) {
  SSigningCredentials sc;
  sc.sc_idKeyName = sgnGetSecondKeyName();
  const std::string strData = TestData(100000);
  std::string strFile = WriteSigned(sc, strData);
  // The signature was made before this change, so it no longer matches the block. The header and
  // block 1 stay as they were.
  strFile[slSignedHeader + 1] ^= 1;  // block 0 is damaged

  CStream strm;
  MakeMemStream(strm, strFile);
  CExceptionContext ec;
  // Moves past "SIGSTRM1", since Start expects the stream to stand at the header.
  strm.SetPos_t(ec, 8);
  CSignedStreamImp ssi;
  // Succeeds despite the damage: only the header and the last block are checked here, and block 0
  // is neither.
  ASSERT_TRUE(ssi.Start(&strm, "r", SSigningCredentials()));
  EXPECT_EQ(ssi.GetSize(), 100000);
  EXPECT_EQ(ssi.GetCredentials(), STRM_CREDENTIALS_LOCAL);

  char ach[40];
  // 70000 is byte 4464 of block 1, so this read has no need of block 0.
  ssi.SetPos_t(ec, 70000);
  ssi.Read_t(ec, ach, 40);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(std::string(ach, 40), strData.substr(70000, 40));
  EXPECT_EQ(ssi.GetPos(), 70040);
  // 70040 - 65540 = 4500, which lies in block 0. The seek itself succeeds, and only the read that
  // follows verifies the block.
  ssi.SeekRelative_t(ec, -65540);
  EXPECT_EQ(ssi.GetPos(), 4500);
  ssi.Read_t(ec, ach, 1);
  EXPECT_STREQ(ec.GetText(), "Block signature verification failed. (<memory stream>)");

  // The failed block is never served, not even after seeking back into it.
  CExceptionContext ecAgain;
  ssi.SetPos_t(ecAgain, 10);
  ssi.Read_t(ecAgain, ach, 1);
  EXPECT_TRUE(ecAgain.HasException());

  CExceptionContext ecEnd;
  ssi.SetPos_t(ecEnd, 99990);
  // Ten bytes are left from 99990. They are copied before the read of twenty fails.
  ssi.Read_t(ecEnd, ach, 20);
  EXPECT_STREQ(ecEnd.GetText(), "Reading past end of file. (<memory stream>)");
  EXPECT_EQ(std::string(ach, 10), strData.substr(99990, 10));
}

TEST_F(SignedStream, OperationsOutsideTheirMode) {
  CStream strm;
  strm.CreateMemoryStream();
  // Started for writing, so seeking, reading and setting a size must be refused, each with its own
  // text.
  CSignedStreamImp ssiWriter;
  SSigningCredentials sc;
  ASSERT_TRUE(ssiWriter.Start(&strm, "w", sc));
  // Never started, so it is open neither for reading nor for writing. It has no stream below, and
  // the messages name it "<signed stream>" instead.
  CSignedStreamImp ssiClosed;
  char ch = 0;
  struct { const char *strCase; CSignedStreamImp *pssi; std::function<void(CExceptionContext &, CSignedStreamImp &)> fn; const char *strError; } aCases[] = {
    {"seek", &ssiWriter, [](CExceptionContext &ec, CSignedStreamImp &s) { s.SetPos_t(ec, 0); },
     "Signed stream doesn't support seeking in write mode. (<memory stream>)"},
    {"seek end", &ssiWriter, [](CExceptionContext &ec, CSignedStreamImp &s) { s.SeekEnd_t(ec, 0); },
     "Signed stream doesn't support seeking in write mode. (<memory stream>)"},
    {"read", &ssiWriter, [&](CExceptionContext &ec, CSignedStreamImp &s) { s.Read_t(ec, &ch, 1); },
     "Signed stream isn't opened for reading. (<memory stream>)"},
    {"size", &ssiWriter, [](CExceptionContext &ec, CSignedStreamImp &s) { s.SetSize_t(ec, 5); },
     "Signed stream can't set size. (<memory stream>)"},
    {"write", &ssiClosed, [&](CExceptionContext &ec, CSignedStreamImp &s) { s.Write_t(ec, &ch, 1); },
     "Signed stream isn't opened for writing. (<signed stream>)"},
    {"reading seek end", &ssiClosed, [](CExceptionContext &ec, CSignedStreamImp &s) { s.SeekEnd_t(ec, 0); },
     "CSignedStreamImp::SeekEnd_t isn't implemented. (<signed stream>)"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    CExceptionContext ec;
    // The cases share the two streams, so a refused call must leave its stream fit for the next
    // case.
    c.fn(ec, *c.pssi);
    EXPECT_STREQ(ec.GetText(), c.strError);
  }
}

TEST_F(SignedStream, SigningFailureWritesNothing) {
  // A key with a method that cannot sign: the header must not go out unsigned.
  SSigningCredentials sc;
  sc.sc_iHashMethod = SGN_HASH_CRC32;
  sc.sc_idKeyName = sgnGetSecondKeyName();
  CLogLines ll(LL_ERROR);
  std::string strError;
  const std::string strFile = WriteSigned(sc, "data", &strError);
  EXPECT_EQ(strError, "Error creating signature stream");
  EXPECT_TRUE(ll.Has("File header signature calculation failed!\n"));
  EXPECT_TRUE(ll.Has("File header signature calculation failed! (<memory stream>).\n"));
  // The mark of the layer goes out before the header is made, so these 8 bytes are all there is.
  // Neither the header nor "data" follows.
  EXPECT_EQ(strFile, "SIGSTRM1");

  // Without the key it fails before anything is signed.
  sc.sc_iHashMethod = SGN_HASH_SHA1;
  // The method can sign again, so the missing key is the only reason left for the failure.
  sc.sc_idKeyName = IDENT("SignedStream.NoSuchKey");
  WriteSigned(sc, "data", &strError);
  EXPECT_EQ(strError, "Error creating signature stream");
}

TEST_F(SignedStream, NameAndProfileAreBound) {
  // A name containing "/Media/" is bound only by the part behind it, other names as a whole. The
  // signature then doesn't depend on the folders in front of "/Media/".
  EXPECT_EQ(sgnGetSigningFileName("Content/Media/Save.dat"), CString("Save.dat"));
  EXPECT_EQ(sgnGetSigningFileName("Content/Save.dat"), CString("Content/Save.dat"));

  // Set before the file is written, because the profile goes into what is signed.
  sgnSetGlobalSigningData("Alice");
  CStreamStack ss;
  ss.SetMode("w");
  // The two TRUE values bind the signature to the file name and to the profile data.
  ss.SetCredentials(STRM_CREDENTIALS_LOCAL, TRUE, TRUE);
  CExceptionContext ec;
  ss.OpenFile(ec, strSaveName);
  sgnReadSignatureStream(ec, ss);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  ss.Build().Write_t(ec, "bound data", 10);
  ss.Finish_t(ec);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  const std::string strFile = sgntestFiles()[strSaveName];

  struct { const char *strCase; const char *strName; const char *strProfile; bool bAccepted; } aCases[] = {
    {"same", strSaveName, "Alice", true},
    {"other profile", strSaveName, "Bob", false},
    {"no profile", strSaveName, nullptr, false},
    {"other name", "Content/Other.dat", "Alice", false},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    sgnSetGlobalSigningData(c.strProfile);
    // The same bytes are stored under the name of the case, so only the name or the profile
    // differs from when they were signed.
    sgntestFiles()[c.strName] = strFile;
    const SReadResult rr = ReadFile(c.strName, "rL");
    // Removes the copy, so each case starts without files of the one before. The bytes themselves
    // stay in strFile.
    sgntestFiles().erase(c.strName);
    EXPECT_EQ(rr.rr_strError.empty(), c.bAccepted) << rr.rr_strError;
    if (c.bAccepted) {
      EXPECT_EQ(rr.rr_strData, "bound data");
    }
  }
  // A name with "/Media/" binds the same part when read as when written.
  sgnSetGlobalSigningData(nullptr);
  const char *const strMediaName = "Content/Media/Save.dat";
  ASSERT_EQ(WriteFile(strMediaName, "wL", "media data"), "");
  const SReadResult rrMedia = ReadFile(strMediaName, "rL");
  EXPECT_EQ(rrMedia.rr_strError, "");
  EXPECT_EQ(rrMedia.rr_strData, "media data");
  svcStopStreamSigning();
  EXPECT_EQ(sgnGetGlobalSigningData(), CString(""));
}

TEST_F(StreamStack, OpenModesAndCredentials) {
  const std::string strData = TestData(1000);
  sgntestFiles()["Content/Plain.txt"] = strData;
  ASSERT_EQ(WriteFile("Content/Local.dat", "wL", strData), "");
  // The content key is not in the program: "wO" signs only once one is there.
  EXPECT_EQ(WriteFile("Content/Official.dat", "wO", strData), "Error creating signature stream");
  // With the key registered the same call succeeds. TearDown removes the key again.
  sgntestRegisterKey(sgnGetFirstKeyName());
  ASSERT_EQ(WriteFile("Content/Official.dat", "wO", strData), "");

  // "U" asks for no credentials, "L" for local ones and a plain "r" for official ones; "RL" shows
  // that the case of the first letter doesn't matter. strLevel is the name of the missing level in
  // the log and is null where the file is accepted.
  struct { const char *strFile; const char *strMode; bool bAccepted; INDEX iCredentials; const char *strLevel; } aCases[] = {
    {"Content/Plain.txt", "rU", true, 0, nullptr},
    {"Content/Plain.txt", "rL", false, 0, "LOCAL"},
    {"Content/Plain.txt", "r", false, 0, "OFFICIAL"},
    {"Content/Local.dat", "rU", true, 0, nullptr},
    {"Content/Local.dat", "rL", true, 2, nullptr},
    {"Content/Local.dat", "r", false, 0, "OFFICIAL"},
    {"Content/Official.dat", "r", true, 3, nullptr},
    {"Content/Official.dat", "RL", true, 2, nullptr},
    {"Bin/Game.module", "r", true, 3, nullptr},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.strFile << " " << c.strMode);
    CLogLines ll(LL_ERROR);
    const SReadResult rr = ReadFile(c.strFile, c.strMode);
    if (!c.bAccepted) {
      EXPECT_EQ(rr.rr_strError, std::string("Stream is signed with insufficient credentials. (") + c.strFile + ")");
      EXPECT_TRUE(ll.Has(std::string("'") + c.strFile + "' isn't signed with sufficient credentials (" + c.strLevel +
                         ")\n"));
      continue;
    }
    EXPECT_EQ(rr.rr_strError, "");
    // The level reported is the one asked for, not the highest the file could have: Official.dat
    // gives 3 with "r" but 2 with "RL", and Local.dat gives 0 with "rU".
    EXPECT_EQ(rr.rr_iCredentials, c.iCredentials);
    // The module file isn't in the map and shows a size of 0, so ReadFile reads nothing from it
    // and there is no data to compare.
    if (strstr(c.strFile, ".module") == nullptr) {
      EXPECT_TRUE(rr.rr_strData == strData);
    }
  }
}

// A file opened through the stack shows its top layer's bytes in place:
// reads taken from there and the stack's own operations keep one position.
TEST_F(StreamStack, ReadsTakenInPlaceKeepTheTopsPosition) {
  const std::string strData = TestData(100);
  sgntestFiles()["Content/Span.dat"] = strData;
  CStream strm;
  CExceptionContext ec;
  strm.Open_t(ec, "Content/Span.dat", "rU");
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  char ach[16];
  strm.Read_t(ec, ach, 4);
  EXPECT_EQ(std::string(ach, 4), strData.substr(0, 4));
  // Four bytes were read and six are taken in place, so the position is 10. Going back 2 must then
  // give the bytes from 8 on; a layer that missed the six bytes would start elsewhere.
  ASSERT_NE(strm.TakeSpan(6), nullptr);
  EXPECT_EQ(strm.GetPos(), 10);
  strm.SeekRelative_t(ec, -2);
  strm.Read_t(ec, ach, 4);
  EXPECT_EQ(std::string(ach, 4), strData.substr(8, 4));
  strm.SetPos_t(ec, 96);
  EXPECT_FALSE(strm.IsAtEOF());
  // 96 + 4 = 100 reaches the end without an error. Only the next byte fails.
  strm.Read_t(ec, ach, 4);
  EXPECT_TRUE(strm.IsAtEOF());
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  strm.Read_t(ec, ach, 1);
  EXPECT_TRUE(ec.HasException());
}

TEST_F(StreamStack, ShortFilesAndTheCatalog) {
  const char *strShort = "Content/Short.txt";
  const char *strLong = "Content/Long.txt";
  const std::string strLongData = TestData(40);
  sgntestFiles()[strShort] = "abc";
  sgntestFiles()[strLong] = strLongData;

  // A file shorter than 8 bytes gets no layer.
  SReadingStack rs("abc", STRM_CREDENTIALS_NONE);
  EXPECT_FALSE(rs.rs_ec.HasException());
  // Just the file itself. Three bytes can't hold the 8-byte mark of a layer.
  EXPECT_EQ(rs.rs_ss.GetLayerCount(), 1);
  EXPECT_EQ(ReadFile(strShort, "r").rr_strError, "Stream is signed with insufficient credentials. (Content/Short.txt)");

  // Listed in the catalog, both files count as official; digests of 16-byte blocks.
  CSignatureCatalog *psc =
      ::new (memAllocate(sizeof(CSignatureCatalog), mdTypeOf<CSignatureCatalog>())) CSignatureCatalog;
  // Small blocks give several digests for little data: Short.txt has one block of 3 bytes,
  // Long.txt has blocks of 16, 16 and 8.
  psc->sc_slBlockSize = 16;
  for (const char *strName : {strShort, strLong}) {
    const std::string &strData = sgntestFiles()[strName];
    // Used only to compute digests and never started. Method, nonce and name must be those used
    // when the file is checked, so the nonce 99 is also given to AddEntry.
    CSignedStreamImp ssiHasher;
    ssiHasher.ss_iHashMethod = psc->sc_iHashMethod;
    ssiHasher.ss_ulNonce = 99;
    ssiHasher.ss_strNameBytes = strName;
    std::string strDigests;
    INDEX ctBlocks = 0;
    for (size_t iStart = 0; iStart < strData.size(); iStart += 16, ctBlocks++) {
      const std::string strBlock = strData.substr(iStart, 16);
      SSigningDigest sd;
      ssiHasher.ComputeBlockHash(ctBlocks, FALSE, (const UBYTE *)strBlock.data(), (SLONG)strBlock.size(), sd);
      // The digests lie one after another in block order, and ctBlocks tells AddEntry how many
      // there are.
      strDigests.append((const char *)sd.sd_aubData, (size_t)sd.sd_ctSize);
    }
    psc->AddEntry(strName, 99, (const UBYTE *)strDigests.data(), ctBlocks);
  }
  // From here on the catalog applies to opens by name, until TearDown clears it.
  sgnSetSignatureCatalog(psc);

  SReadResult rr = ReadFile(strShort, "r");
  EXPECT_EQ(rr.rr_strError, "");
  // The file has no signature of its own, so this level comes from the catalog entry alone.
  EXPECT_EQ(rr.rr_iCredentials, 3);
  EXPECT_EQ(rr.rr_strData, "abc");
  rr = ReadFile(strLong, "r");
  EXPECT_EQ(rr.rr_strError, "");
  EXPECT_TRUE(rr.rr_strData == strLongData);

  // A changed file fails in the block that changed; a file cut at a block
  // boundary is refused when opened.
  sgntestFiles()[strShort] = "abd";
  EXPECT_EQ(ReadFile(strShort, "r").rr_strError, "File signature verification failed. (Content/Short.txt)");
  // 32 bytes are two whole blocks whose digests still match. The missing third block gives the cut
  // away, and "rU" doesn't let it pass.
  sgntestFiles()[strLong] = strLongData.substr(0, 32);
  EXPECT_EQ(ReadFile(strLong, "rU").rr_strError, "Error creating catalog signature stream");
}

TEST_F(StreamStack, InformationHeaderBeforeTheData) {
  // The layer's mark, the length of the text, the text and then the data: 8 + 4 + 5 = 17 bytes
  // come before "payload".
  sgntestFiles()["Content/Info.dat"] = std::string("INFSTRM1") + Word(5) + "hello" + "payload";
  CStreamStack ss;
  ss.SetMode("r");
  ss.SetCredentials(STRM_CREDENTIALS_NONE, FALSE, FALSE);
  CExceptionContext ec;
  ss.OpenFile(ec, "Content/Info.dat");
  sgnCheckStreamSignature(ec, ss);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(ss.GetLayerCount(), 2);
  CStream &strmTop = ss.Build();
  EXPECT_EQ(ss.GetInformationText(), CString("hello"));
  // Size and positions count from the start of the data, so the 17 bytes in front are hidden, and
  // position 3 is the "l" of "payload".
  EXPECT_EQ(strmTop.GetSize(), 7);
  EXPECT_EQ(StreamBytes(strmTop), "payload");
  strmTop.SetPos_t(ec, 3);
  char ach[4];
  strmTop.Read_t(ec, ach, 4);
  EXPECT_EQ(std::string(ach, 4), "load");

  // Written with a text and a signature: the text first, then the signed data.
  CStreamStack ssWrite;
  ssWrite.SetMode("w");
  ssWrite.SetCredentials(STRM_CREDENTIALS_LOCAL, FALSE, FALSE);
  // Set before the layers are added, because the text is written in front of the signature layer.
  ssWrite.ss_strInformationText = "Slot 1";
  ssWrite.OpenFile(ec, "Content/Slot.sav");
  sgnReadSignatureStream(ec, ssWrite);
  ssWrite.Build().Write_t(ec, "state", 5);
  ssWrite.Finish_t(ec);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // 8 + 4 + 6 + 8 = 26 bytes: the information header with "Slot 1", then the mark of the signature
  // layer. The text itself is therefore readable without the signature.
  EXPECT_EQ(sgntestFiles()["Content/Slot.sav"].substr(0, 26), std::string("INFSTRM1") + Word(6) + "Slot 1SIGSTRM1");

  CStreamStack ssRead;
  ssRead.SetMode("r");
  ssRead.SetCredentials(STRM_CREDENTIALS_LOCAL, FALSE, FALSE);
  ssRead.OpenFile(ec, "Content/Slot.sav");
  sgnCheckStreamSignature(ec, ssRead);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // The file, the information layer and the signature layer.
  EXPECT_EQ(ssRead.GetLayerCount(), 3);
  EXPECT_EQ(StreamBytes(ssRead.Build()), "state");
  EXPECT_EQ(ssRead.GetInformationText(), CString("Slot 1"));
}

TEST_F(StreamStack, DamagedLayersAreRefused) {
  // The information lengths are wrong in two ways: 1000 is more than the five bytes that follow,
  // and 0xFFFFFFFF is -1 as a signed length. The last case puts nine valid headers with empty
  // texts in a row, so that only their number is at fault.
  struct { const char *strCase; std::string strBytes; const char *strError; } aCases[] = {
    {"gzip", std::string("\x1F\x8B\x08\x00", 4) + "rest of it", "Error creating compressed stream"},
    {"information too long", std::string("INFSTRM1") + Word(1000) + "short", "Invalid string size. (Content/Bad.dat)"},
    {"information negative", std::string("INFSTRM1") + Word(0xFFFFFFFF) + "short", "Invalid string size. (Content/Bad.dat)"},
    {"signature header", std::string("SIGSTRM1") + "garbage that is no header", "Error creating signature stream"},
    {"signature cut", std::string("SIGSTRM1") + "2G", "Error creating signature stream"},
    {"nested too deep", Repeat(std::string("INFSTRM1") + Word(0), 9) + "data", "Too many stream layers. (Content/Bad.dat)"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    sgntestFiles()["Content/Bad.dat"] = c.strBytes;
    CLogLines ll(LL_ERROR);
    const SReadResult rr = ReadFile("Content/Bad.dat", "rU");
    EXPECT_EQ(rr.rr_strError, c.strError);
    // The text given to the caller must also be in the error log.
    EXPECT_TRUE(ll.Has(std::string(c.strError) + "\n"));
  }
}

TEST_F(StreamStack, SizeChangesOnlyOnPlainStreams) {
  CStream strm;
  CExceptionContext ec;
  strm.Open_t(ec, "Content/Signed.dat", "wL");
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // The signature layer has already been started on the file, so its size can no longer be set.
  strm.SetSize_t(ec, 100);
  EXPECT_STREQ(ec.GetText(), "Stream size can't be dynamically changed. Use CStreamStack object directly and "
                             "providede size on initialization. (Content/Signed.dat)");

  CStream strmPlain;
  CExceptionContext ecPlain;
  // "w" without a letter adds no signature layer, so the call goes to the file itself.
  strmPlain.Open_t(ecPlain, "Content/Plain.dat", "w");
  strmPlain.SetSize_t(ecPlain, 100);
  EXPECT_FALSE(ecPlain.HasException()) << ecPlain.GetText();
}

TEST_F(StreamStack, StagesOfAStack) {
  sgntestFiles()["Content/A.txt"] = "some text";
  CStreamStack ss;
  CExceptionContext ec;
  // No layer before a mode; none after the first.
  ss.OpenFile(ec, "Content/A.txt");
  EXPECT_EQ(ss.GetLayerCount(), 0);
  EXPECT_EQ(ss.GetName(), CString("<empty stream stack>"));
  // Build on an empty stack still returns a stream, but one that isn't valid.
  EXPECT_FALSE(ss.Build().IsValid());
  ss.SetMode("r");
  ss.OpenFile(ec, "Content/A.txt");
  ss.OpenFile(ec, "Content/A.txt");
  ss.OpenMemory(ec);
  // The second OpenFile and OpenMemory had no effect: a stack takes only one bottom.
  EXPECT_EQ(ss.GetLayerCount(), 1);
  EXPECT_EQ(ss.GetName(), CString("Content/A.txt"));

  // A finished stream has no top left.
  CStream strm;
  strm.Open_t(ec, "Content/A.txt", "rU");
  EXPECT_EQ(strm.GetDescription(), CString("Content/A.txt"));
  strm.Finish_t(ec);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  char ch;
  strm.Read_t(ec, &ch, 1);
  // rfind with position 0 checks only how the text begins, because more text may follow this
  // sentence.
  EXPECT_EQ(std::string(ec.GetText()).rfind("Stream stack wasn't properly initialized.", 0), 0u) << ec.GetText();

  // A lent stream survives the stack.
  CStream strmLent;
  MakeMemStream(strmLent, "lent");
  {
    CStreamStack ssLent;
    ssLent.SetMode("r");
    CExceptionContext ecLent;
    ssLent.OpenStream(ecLent, &strmLent);
    ssLent.Build();
    // Abandoning the stack, and then destroying it at the end of the block, must leave the lent
    // stream and its data alone.
    ssLent.Abandon_t(ecLent);
  }
  EXPECT_EQ(StreamBytes(strmLent), "lent");
}
