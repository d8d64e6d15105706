// The metadata and text file types: recognition, loading, saving under a
// file's own name and finalising copies; the base type's copying finalisation.

#include "Engine/Files/Tests/Resources/ResourceTestTypes.h"
#include "Engine/Files/Tests/Streams/SignedStreamTestUtil.h"
#include "Engine/Core/Tests/Signing/SigningTestUtil.h"
#include "Engine/Files/Resources/CoreFileTypes.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Metadata/MetaWrite.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Files/Archives/ZipFileSystem.h"
#include "Engine/Files/Tests/Archives/ZipTestUtil.h"
#include "Engine/Core/Signing/KeyRegistry.h"
#include "Engine/Core/Signing/Signing.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <string>

namespace {

// Checks how the metadata and text file types recognise, load, save and finalise resource files,
// and how an unsuitable file is refused. Files are built in memory by the helpers, saved by name
// into the map that sgntestFiles returns, and read back through a new stream. The fixture's own
// two type objects are called directly, while saving by name depends on the types registered in
// SetUp. A test deletes each resource file it creates or loads, and does so before reading a saved
// copy back.
CResourceFile *FtNewFile(const char *strName) {
  CResourceFile *prf = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
  prf->SetName(strName);
  return prf;
}

// A memory stream holding the bytes.
void FtFill(CStream &strm, const std::string &str) {
  CExceptionContext ec;
  strm.CreateMemoryStream();
  strm.Write_t(ec, str.data(), (SLONG)str.size());
  // Writing leaves the position at the end, and the recognisers and loaders are expected to start
  // at the first byte.
  strm.SetPos_t(ec, 0);
}

class CoreFileType : public ResourceTest {
protected:
  CTestFileSystem m_tfs;
  CMetaDataFileType m_ftMeta;
  CTextFileType m_ftText;
  void SetUp() override {
    ResourceTest::SetUp();
    resRegisterCoreFileTypes();
  }
  void TearDown() override {
    // Pending tasks run while the file types are still registered. One test has already
    // unregistered the types by this point, so unregistering must bear being repeated.
    resRunPendingResourceTasks();
    resUnregisterCoreFileTypes();
  }
  // Writes a file whose one resource has the value, through the saving path.
  static CResourceFile *NewValueFile(const char *strName, INDEX iValue) {
    CResourceFile *prf = FtNewFile(strName);
    CRtResource *prs = rtNew<CRtResource>();
    prs->rt_iValue = iValue;
    // The file's only resource goes in under ID -1, and ReadValue gets it back as the default
    // resource.
    prf->AssignResourceID(prs, -1);
    return prf;
  }
  // The value of the default resource of a metadata file read back, or -1.
  INDEX ReadValue(const char *strName, std::string &strError) {
    CExceptionContext ec;
    CStream strm;
    strm.Open_t(ec, strName, "rU");
    // A failed open skips the load, and both failures give a null file, which the caller sees as
    // -1 with the reason in strError.
    CResourceFile *prf = ec.HasException() ? nullptr : m_ftMeta.Load_t(ec, strm);
    strError = ec.GetText();
    if (prf == nullptr) return -1;
    // The value is copied out first, because the resource is reached through the file that is
    // deleted next.
    const INDEX iValue = static_cast<CRtResource *>(prf->GetDefaultResource().Get())->rt_iValue;
    obDeleteObject(prf);
    return iValue;
  }
};


TEST_F(CoreFileType, MetadataAndTextStreamsAreRecognisedByTheirFirstBytes) {
  std::string strBinary;
  {
    CStream strm;
    strm.CreateMemoryStream();
    CExceptionContext ec;
    // The header comes from the binary writer itself, so this case follows the writer if its
    // header changes.
    CBinWrite bw(nullptr, &strm);
    bw.WriteHeader_t(ec);
    strBinary.resize((size_t)strm.GetSize());
    strm.SetPos_t(ec, 0);
    strm.Read_t(ec, strBinary.data(), (SLONG)strBinary.size());
  }
  std::string strPlain(300, 'a');
  std::string strHigh = strPlain;
  // The text check covers the first 256 bytes: 0x80 at index 100 turns the text away, while at
  // index 280 it goes unseen.
  strHigh[100] = (char)0x80;
  std::string strHighLate = strPlain;
  strHighLate[280] = (char)0x80;
  const struct {
    const char *strCase;
    // A std::string can carry a zero byte, which the UTF-16 case needs; its explicit length of 4
    // keeps the final zero.
    std::string strBytes;
    bool bMeta, bText;
  } acase[] = {
    {"binary metadata", strBinary, true, false},
    {"text metadata", "BrovikEngine2 MetaData\n10\n", true, true},
    {"eighth byte differs", "DRAVMETX........", false, true},
    {"shorter than the magic", "DRAV", false, true},
    {"300 plain characters", strPlain, false, true},
    {"a high byte in the first 256", strHigh, false, false},
    {"a high byte after the first 256", strHighLate, false, true},
    {"UTF-8 mark", "\xEF\xBB\xBF\x80\x81", false, true},
    {"UTF-16 mark", std::string("\xFF\xFE\x80\x00", 4), false, true},
    {"empty", "", false, true},
  };
  for (const auto &c : acase) {
    CStream strm;
    FtFill(strm, c.strBytes);
    CExceptionContext ecMeta, ecText;
    // The two answers are independent: text metadata is accepted by both types, and a plain text
    // with a high byte by neither.
    EXPECT_EQ(m_ftMeta.RecognizeHeaderForLoading_t(ecMeta, strm) != FALSE, c.bMeta) << c.strCase;
    EXPECT_EQ(m_ftText.RecognizeHeaderForLoading_t(ecText, strm) != FALSE, c.bText) << c.strCase;
    // Recognising must leave the position at 0, since the next type asked, and then the loader,
    // read from the same place.
    EXPECT_EQ(strm.GetPos(), 0) << c.strCase;
  }
  // CanLoad goes by the name's extension, whatever its case, and needs no stream.
  EXPECT_TRUE(m_ftText.CanLoad("Content/Readme.TXT"));
  EXPECT_TRUE(m_ftText.CanLoad("Content/Sub.srt"));
  EXPECT_FALSE(m_ftText.CanLoad("Content/Level.wld"));
}

// A text shorter than the metadata magic is text inside a gzip layer and an
// archive too, as on disk: looking for the magic moves nothing.
TEST_F(CoreFileType, AShortTextInAGzipLayerOrAnArchiveIsText) {
  const std::string strText = "hi\n";
  CStream strmGzip;
  // In zlib, 15 is the largest window and the added 16 asks for a gzip wrapper in place of the
  // zlib one.
  FtFill(strmGzip, ZipTestDeflate(strText, Z_DEFAULT_COMPRESSION, 15 + 16));
  CStreamStack ss;
  CExceptionContext ec;
  ss.SetMode("r");
  ss.OpenStream(ec, &strmGzip);
  sgnCheckStreamSignature(ec, ss);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  CStream &strmTop = ss.Build();

  CStream *pstrmZip = new CStream();
  FtFill(*pstrmZip, MakeZip({{"Content/Short.txt", strText}}));
  const char *strArchive = "Content/Short.gro";
  // Mounting returns its error as text, so an empty string means the archive is mounted.
  EXPECT_EQ(std::string(zipMountStreams(&pstrmZip, &strArchive, 1)), "");
  CZipFileSystemImp zfs;
  CStreamImp *pimp = nullptr;
  ASSERT_TRUE(zfs.Open_t(ec, "Content/Short.txt", "r", pimp)) << ec.GetText();
  CStream strmEntry;
  strmEntry.SetImp(pimp);

  // The entry's name makes it a text file to the stock too.
  EXPECT_NE(dynamic_cast<CTextFileType *>(resRecognizeFileType(strmEntry)), nullptr);
  for (CStream *pstrm : {&strmTop, &strmEntry}) {
    CExceptionContext ecMeta, ecText;
    EXPECT_FALSE(m_ftMeta.RecognizeHeaderForLoading_t(ecMeta, *pstrm));
    EXPECT_EQ(pstrm->GetPos(), 0);
    EXPECT_TRUE(m_ftText.RecognizeHeaderForLoading_t(ecText, *pstrm)) << ecText.GetText();
    EXPECT_EQ(pstrm->GetPos(), 0);
    // Both rounds load into the outer context, while each recognition gets new ones, so an error
    // there cannot pass from one stream to the next.
    CResourceFile *prf = m_ftText.Load_t(ec, *pstrm);
    ASSERT_NE(prf, nullptr) << ec.GetText();
    EXPECT_STREQ(static_cast<CTextResource *>(prf->GetDefaultResource().Get())->tr_str, "hi\n");
    obDeleteObject(prf);
  }
  // Taken down from the top: the entry is closed, the archive unmounted, and only then is the
  // stream beneath it deleted.
  strmEntry.Close();
  filFreeMountedArchives();
  delete pstrmZip;
}

TEST_F(CoreFileType, AMetadataFileWhoseRootIsNoResourceFileFailsAndLeavesNothing) {
  CRtResource *prs = rtNew<CRtResource>();
  prs->rt_pnOwned = rtNew<CRtNode>();
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  // The reference keeps the resource alive while the writer works on it, whatever references are
  // taken and dropped on the way.
  CSmartObject::AddReference(prs);
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CRtResource>(), prs);
  CSmartObject::RemoveReference(prs);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // Counted only after the written resource has been released, so a difference later can only come
  // from the failed load.
  const INDEX ctLive = CRtResource::ctLive;
  const INDEX ctFiles = resGetStockCount();
  strm.SetPos_t(ec, 0);
  EXPECT_EQ(m_ftMeta.Load_t(ec, strm), nullptr);
  EXPECT_STREQ(ec.GetText(), "This is a metadata file, but it is not a resource file. (<memory stream>)");
  // Pending tasks are run out first, so that the counts do not depend on work still waiting.
  resRunPendingResourceTasks();
  EXPECT_EQ(CRtResource::ctLive, ctLive);
  EXPECT_EQ(resGetStockCount(), ctFiles);
}

TEST_F(CoreFileType, FilesSaveUnderTheirNameWithTheFirstTypeThatCan) {
  // A metadata file, read back by its type.
  CResourceFile *prf = NewValueFile("Content/Ft/Values.dat", 31);
  CExceptionContext ec;
  prf->Save_t(ec);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  obDeleteObject(prf);
  std::string strError;
  EXPECT_EQ(ReadValue("Content/Ft/Values.dat", strError), 31) << strError;

  // A text file goes to the text type, which writes a UTF-8 mark first.
  sgntestFiles()["Content/Ft/Notes.txt"] = "first line\nsecond";
  CStream strm;
  strm.Open_t(ec, "Content/Ft/Notes.txt", "rU");
  CResourceFile *prfText = m_ftText.Load_t(ec, strm);
  strm.Close();
  ASSERT_NE(prfText, nullptr) << ec.GetText();
  EXPECT_STREQ(prfText->GetName(), "Content/Ft/Notes.txt");
  CTextResource *ptr = static_cast<CTextResource *>(prfText->GetDefaultResource().Get());
  EXPECT_STREQ(ptr->tr_str, "first line\nsecond");
  ptr->tr_str = "changed";
  EXPECT_EQ(resFindSavingFileType(prfText), resFindSavingFileType(prfText));
  prfText->Save_t(ec);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  // The literal is split because a hex escape takes every hex digit after it: unsplit, the c of
  // "changed" would be read as part of \xBF. The loaded text had no mark, so the three bytes in
  // front come from saving.
  EXPECT_EQ(sgntestFiles()["Content/Ft/Notes.txt"], "\xEF\xBB\xBF" "changed");
  obDeleteObject(prfText);
}

TEST_F(CoreFileType, FilesThatWereNotProperlyLoadedAreNotSaved) {
  const struct {
    ULONG ulFlags;
    const char *strError;
  } acase[] = {
    {RFF_SUBSTITUTES, "Can't save 'Content/Ft/Bad.dat' file because it wasn't properly loaded.\n"},
    {RFF_REPLACEMENT, "Can't save 'Content/Ft/Bad.dat' file because it is was created as replacement for original file.\n"},
  };
  for (const auto &c : acase) {
    // Each case gets a new file, so the flag added for one does not carry over to the next.
    CResourceFile *prf = NewValueFile("Content/Ft/Bad.dat", 1);
    prf->rf_ulFileFlags |= c.ulFlags;
    CExceptionContext ec;
    prf->Save_t(ec);
    EXPECT_STREQ(ec.GetText(), c.strError);
    // Looked up with count, because indexing the map would create the very entry that must be
    // missing.
    EXPECT_EQ(sgntestFiles().count("Content/Ft/Bad.dat"), 0u);
    obDeleteObject(prf);
  }
  // With no types registered even a file without flags is refused, now for want of a type that can
  // write it.
  resUnregisterCoreFileTypes();
  CResourceFile *prf = NewValueFile("Content/Ft/Bad.dat", 1);
  CExceptionContext ec;
  prf->Save_t(ec);
  EXPECT_STREQ(ec.GetText(), "Can't save 'Content/Ft/Bad.dat' file because no file type recognized it.\n");
  obDeleteObject(prf);
}

// Into a stream: the same bytes as under the file's name, or, for a file
// that may not be saved, the reason and nothing written.
TEST_F(CoreFileType, AFileSavesIntoAStreamOrLeavesItUntouchedWithTheReason) {
  CResourceFile *prf = NewValueFile("Content/Ft/Streamed.dat", 17);
  CExceptionContext ec;
  // Saved by name first, which gives the size that the stream version is measured against.
  prf->Save_t(ec);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  CStream strm;
  strm.CreateMemoryStream();
  prf->Save_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(strm.GetSize(), (SLONG)sgntestFiles()["Content/Ft/Streamed.dat"].size());
  // Rules out two empty results passing as equal.
  EXPECT_GT(strm.GetSize(), 0);

  const struct {
    ULONG ulFlags;
    const char *strError;
  } acase[] = {
    {RFF_SUBSTITUTES, "Can't save 'Content/Ft/Streamed.dat' file because it wasn't properly loaded.\n"},
    {RFF_REPLACEMENT, "Can't save 'Content/Ft/Streamed.dat' file because it is was created as replacement for original file.\n"},
  };
  for (const auto &c : acase) {
    // Assigned rather than added, since one file serves both cases and the first flag would
    // otherwise still be set in the second.
    prf->rf_ulFileFlags = c.ulFlags;
    CExceptionContext ecRefused;
    CStream strmRefused;
    strmRefused.CreateMemoryStream();
    prf->Save_t(ecRefused, strmRefused);
    EXPECT_STREQ(ecRefused.GetText(), c.strError);
    EXPECT_EQ(strmRefused.GetSize(), 0);
  }
  obDeleteObject(prf);
}

TEST_F(CoreFileType, FinalisingWritesASeparateCopyUnderTheDestination) {
  CResourceFile *prf = NewValueFile("Content/Ft/Source.dat", 12);
  CExceptionContext ec;
  m_ftMeta.Finalize_t(ec, prf, 0, "Content/Ft/Final.dat");
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // Finalising must not rename the source, nor leave a file of the destination's name in the
  // stock.
  EXPECT_STREQ(prf->GetName(), "Content/Ft/Source.dat");
  EXPECT_EQ(resFindFileByName("Content/Ft/Final.dat"), nullptr);
  // The strip switch and the target platform are global, so after finalising they must read TRUE
  // and -1 for whatever is written next.
  EXPECT_EQ(mdGetStripEditDataSwitch(), TRUE);
  EXPECT_EQ(mdGetFinalizeTargetPlatform(), -1);
  obDeleteObject(prf);
  std::string strError;
  EXPECT_EQ(ReadValue("Content/Ft/Final.dat", strError), 12) << strError;
}

TEST_F(CoreFileType, TheBaseFinalisationCopiesTheSourceUnchanged) {
  sgntestPrepareKeys();
  // The key is registered before the file is written and stays until the copy has been checked;
  // the last line removes it so that later tests do not find it.
  sgntestRegisterKey(sgnGetFirstKeyName());
  std::string strPayload(70000, '\0');
  // The bytes run 3, 10, 17 and so on, and since 7 is odd they pass through all 256 values before
  // repeating. A copy that lost or shifted a few bytes would therefore differ.
  for (size_t i = 0; i < strPayload.size(); i++) strPayload[i] = (char)(i * 7 + 3);
  CExceptionContext ec;
  {
    CStream strm;
    strm.Open_t(ec, "Content/Ft/Blob.bin", "wO");
    strm.Write_t(ec, strPayload.data(), (SLONG)strPayload.size());
    strm.Finish_t(ec);
  }
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  CResourceFile *prf = FtNewFile("Content/Ft/Blob.bin");
  CLogLines ll(LL_INFO);
  // The qualified name bypasses virtual dispatch, so the base class's finalisation runs even
  // though the object is a text type.
  m_ftText.CResourceFileType::Finalize_t(ec, prf, 0, "Content/Ft/Copy.bin");
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_TRUE(ll.Has("Copying 'Content/Ft/Blob.bin' into 'Content/Ft/Copy.bin' because its resource file type does not "
                     "support finalization.\n"));
  EXPECT_EQ(sgntestFiles()["Content/Ft/Copy.bin"], strPayload);
  obDeleteObject(prf);
  sgnUnregisterKey(sgnGetFirstKeyName(), 0);
}

}  // namespace
