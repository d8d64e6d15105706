// File types: recognition order, peeking past the end of a short file, and
// the browse information.

#include "Engine/Files/Tests/Resources/ResourceTestTypes.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Files/Modules/ModuleFiles.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <cstring>
#include <string>

namespace {

// Recognises streams that begin with its magic of a given length.
class CRtFileType : public CResourceFileType {
public:
  // Higher values are asked first when loading; the test uses 10, 0 and -100.
  INDEX ft_iPriority = 0;
  // An empty magic peeks and compares zero bytes, so such a type accepts every stream and serves
  // as the catch-all.
  const char *ft_strMagic = "";
  BOOL ft_bRaise = FALSE;     // fails with a plain error
  // Counts recognition calls, so a test can tell a type that was asked and refused from one never
  // reached.
  INDEX ft_ctAsked = 0;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CResourceFileType>(); }
  INDEX GetLoadPriority(void) override { return ft_iPriority; }
  // Negated so that the saving order is the reverse of the loading order: the type at -100 loads
  // last but saves first, with 100.
  INDEX GetSavePriority(void) override { return -ft_iPriority; }
  BOOL CanSave(CResourceFile *) override { return TRUE; }
  void Save_t(CExceptionContext &, CStream &, CResourceFile *) override {}
  BOOL CanLoad(const char *) override { return TRUE; }
  BOOL RecognizeHeaderForLoading_t(CExceptionContext &ec, CStream &strm) override {
    ft_ctAsked++;
    if (ft_bRaise) {
      ec.SetErrorF("Header of %1 is unreadable", "x");
      return FALSE;
    }
    // Holds at most 16 bytes, so a test's magic must not be longer than that.
    char ach[16] = {};
    const SLONG slLength = (SLONG)strlen(ft_strMagic);
    // Peeking leaves the stream position alone, so the next type asked sees the same header. On a
    // stream shorter than the magic it sets an exception.
    strm.Peek_t(ec, ach, slLength);
    // The exception is checked first, because after a failed peek the buffer does not hold a full
    // header to compare.
    return !ec.HasException() && memcmp(ach, ft_strMagic, slLength) == 0;
  }
  CResourceFile *Load_t(CExceptionContext &, CStream &) override { return nullptr; }
};

CRtFileType *NewType(INDEX iPriority, const char *strMagic) {
  // Allocated with memAllocate and constructed in place, to match the memDeleteObject call in
  // DeleteType. The object must stay alive as long as it is registered.
  CRtFileType *pft = ::new (memAllocate(sizeof(CRtFileType), nullptr)) CRtFileType;
  pft->ft_iPriority = iPriority;
  pft->ft_strMagic = strMagic;
  CResourceFileType::Register(pft);
  return pft;
}

// Deleting a type also takes it out of the registry: the tests find the lists empty afterwards
// without any separate call. A type left behind would change the counts and the order seen by
// later tests.
void DeleteType(CRtFileType *pft) { memDeleteObject(pft); }

// Returns void because ASSERT macros need it. A failed assertion leaves only this helper, and the
// calling test goes on.
void MakeStream(CStream &strm, const std::string &strData) {
  CExceptionContext ec;
  strm.CreateMemoryStream();
  strm.Write_t(ec, strData.data(), (SLONG)strData.size());
  // Writing leaves the position at the end; recognition has to start at the first byte.
  strm.SetPos_t(ec, 0);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
}

TEST_F(ResourceTest, RecognitionAsksTypesByPriorityAndSkipsShortFilesSilently) {
  // Registered first although it must be asked last, so the order can only come from the
  // priorities.
  CRtFileType *pftCatchAll = NewType(-100, "");
  CRtFileType *pftLong = NewType(10, "LONGMAGC");
  CRtFileType *pftShort = NewType(0, "ABCD");

  CDynamicContainer<CResourceFileType> cLoad, cSave;
  resGetFileTypes(cLoad, cSave);
  // Exactly the three types made here: the test relies on no other file type being registered.
  ASSERT_EQ(cLoad.Count(), 3);
  EXPECT_EQ(cLoad[0], pftLong);
  EXPECT_EQ(cLoad[2], pftCatchAll);
  EXPECT_EQ(cSave[0], pftCatchAll);
  // A null file will do, since CanSave here ignores its argument. The first type in saving order
  // wins.
  EXPECT_EQ(resFindSavingFileType(nullptr), pftCatchAll);

  {
    // Four bytes: the long type's peek of 8 fails as a file error, silently.
    CStream strm;
    MakeStream(strm, "ABCD");
    CLogLines ll(LL_ERROR | LL_WARNING);
    EXPECT_EQ(resRecognizeFileType(strm), pftShort);
    // The long type was asked once and refused, so the short one was reached through it and not by
    // luck.
    EXPECT_EQ(pftLong->ft_ctAsked, 1);
    EXPECT_TRUE(ll.Lines().empty());
    EXPECT_EQ(strm.GetPos(), 0);
  }
  {
    CStream strm;
    MakeStream(strm, "LONGMAGC and more");
    // The catch-all would accept this stream too, but at -100 it is asked after the type at 10.
    EXPECT_EQ(resRecognizeFileType(strm), pftLong);
  }
  {
    // Another error is a warning, and the next type is asked.
    pftLong->ft_bRaise = TRUE;
    CStream strm;
    MakeStream(strm, "XYZW");
    CLogLines ll(LL_WARNING);
    // The long type raises its error, the short one compares "ABCD" with "XYZW" and refuses, and
    // the catch-all takes the stream.
    EXPECT_EQ(resRecognizeFileType(strm), pftCatchAll);
    EXPECT_TRUE(ll.Has("Header of x is unreadable\n"));
  }
  DeleteType(pftCatchAll);
  {
    CStream strm;
    MakeStream(strm, "XYZW");
    // With the catch-all gone, one type still raises and the other does not match, so the result
    // is null.
    EXPECT_EQ(resRecognizeFileType(strm), nullptr);
  }
  DeleteType(pftLong);
  DeleteType(pftShort);
  // The lists still hold the three types of the first call, so the zero counts also show that a
  // call replaces the old contents.
  resGetFileTypes(cLoad, cSave);
  EXPECT_EQ(cLoad.Count(), 0);
  EXPECT_EQ(cSave.Count(), 0);
}

TEST_F(ResourceTest, DefaultFinalizationOpensItsSourceAsOfficialContent) {
  // The source is opened with mode "r": an unsigned file is refused and the
  // error stays pending; nothing is written.
  CFileTestRoot ftr;
  ftr.Write("Temp/Source.bin", std::string(70000, 'x'));
  CResourceFile *prf = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
  // The file's name is the path that finalization copies from.
  prf->SetName("Temp/Source.bin");
  CRtFileType *pft = NewType(0, "");
  CLogLines ll(LL_INFO);
  CExceptionContext ec;
  pft->Finalize_t(ec, prf, 0, "Temp/Final.bin");
  EXPECT_TRUE(ll.Has("Copying 'Temp/Source.bin' into 'Temp/Final.bin' because its resource file type does not support finalization.\n"));
  // Only the path is looked for, so the wording of the error may change.
  EXPECT_NE(std::string(ec.GetText()).find("Temp/Source.bin"), std::string::npos) << ec.GetText();
  // The destination must have no contents.
  EXPECT_EQ(ftr.Read("Temp/Final.bin"), "");
  DeleteType(pft);
  memDeleteTypedObject(prf, mdTypeOf<CResourceFile>());
}

TEST(ResourceBrowseInfo, UnregisteringIgnoresCase) {
  svcStartResourceBrowseInfo();
  // The core's text kinds are there from the start.
  ASSERT_EQ(resGetBrowseInfo()->Count(), 2);
  EXPECT_STREQ((*resGetBrowseInfo())[1].rbi_strFilter, "*.txt;*.ini;*.nfo;*.dsc;*.log");
  resRegisterFileType("CMesh", "Meshes", "*.bmf", "CMesh", "Mesh");
  ASSERT_EQ(resGetBrowseInfo()->Count(), 3);
  // All five strings match the text entry except for case, which is enough to remove it.
  resUnregisterFileType("ctextresource", "TEXT", "*.TXT;*.INI;*.nfo;*.dsc;*.LOG", "CTextResource", "text");
  ASSERT_EQ(resGetBrowseInfo()->Count(), 2);
  // The mesh entry moves from index 2 to index 1, into the place of the removed one.
  EXPECT_STREQ((*resGetBrowseInfo())[1].rbi_strClass, "CMesh");
  // One string differing in more than case keeps the entry.
  resUnregisterFileType("CMesh", "Meshes", "*.bmf", "CMesh", "Meshes");
  // Only the last string differs, "Meshes" against "Mesh", so the count stays at 2.
  EXPECT_EQ(resGetBrowseInfo()->Count(), 2);
  svcStopResourceBrowseInfo();
  EXPECT_EQ(resGetBrowseInfo(), nullptr);
  // Without the service nothing is registered.
  resRegisterFileType("CMesh", "Meshes", "*.bmf", "CMesh", "Mesh");
  // Still null: registering must not start the service by itself.
  EXPECT_EQ(resGetBrowseInfo(), nullptr);
}

TEST(ResourceBrowseInfo, CoreEntryNamesResourceFiles) {
  svcStartResourceBrowseInfo();
  // The new entry is appended, so the count taken before is also its index.
  const INDEX ctBefore = resGetBrowseInfo()->Count();
  modRegisterResourceBrowseEntry();
  ASSERT_EQ(resGetBrowseInfo()->Count(), ctBefore + 1);
  // Refers into the service's list, so it must not be used after the service is stopped below.
  const SResourceBrowseInfo &rbi = (*resGetBrowseInfo())[ctBefore];
  EXPECT_STREQ(rbi.rbi_strClass, "CResource");
  EXPECT_STREQ(rbi.rbi_strTitle, "Resource");
  EXPECT_STREQ(rbi.rbi_strFilter, "*.rsc");
  EXPECT_STREQ(rbi.rbi_strCreate, "CResource");
  EXPECT_STREQ(rbi.rbi_strName, "Resource");
  svcStopResourceBrowseInfo();
}

}  // namespace
