// Whole metadata files: a file whose resources point into a second file is
// written as references and read back through the stock, which loads the
// second file first; missing and deferred references; damaged files fail
// cleanly and leave nothing behind.

#include "Engine/Files/Tests/Resources/ResourceTestTypes.h"
#include "Engine/Files/Tests/Streams/SignedStreamTestUtil.h"
#include "Engine/Core/Tests/Signing/SigningTestUtil.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Files/Metadata/MetaRead.h"
#include "Engine/Files/Metadata/MetaWrite.h"
#include "Engine/Files/Metadata/TypeDescriptions.h"
#include "Engine/Files/Resources/CoreFileTypes.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "Engine/Reflection/Variant/VariantImp.h"
#include "Engine/Core/Signing/KeyRegistry.h"
#include "Engine/Core/Signing/Signing.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Sync/Sync.h"
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <string>
#include <vector>

// Counts its live objects and its post-read calls in static counters. The tests compare them
// before and after a read, to see whether a failed or skipped read leaves an object behind.
class CMdThing : public CObject {
public:
  static INDEX ctLive;
  static INDEX ctPostReads;
  INDEX th_iValue = 0;
  CMdThing() { ctLive++; }
  ~CMdThing() override { ctLive--; }
  void mdPostRead(void) { ctPostReads++; }
  // A negative value is suspicious but kept.
  void mdVerify(void) {
    // The same check runs when an object is written and when it is read. A warning raised while
    // writing is also stored in the file's message section.
    if (th_iValue < 0) conWarning("Thing value %1 is negative\n", th_iValue);
  }
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CMdThing>(); }
};
INDEX CMdThing::ctLive = 0;
INDEX CMdThing::ctPostReads = 0;

// A resource that refers to resources of another file, one of them only when
// used (loaded in the background), and owns a thing.
class CMdHolder : public CResource {
public:
  // An ordinary reference: the file it points into is loaded before the holder's own file is read
  // to its end.
  Ptr<CRtResource> mh_pRes;
  // Its description carries the flag 0x20000. The writer passes that flag on to the dependency,
  // and the reader then leaves the file unloaded and puts a proxy here.
  Ptr<CRtResource> mh_pLater;
  // Typed as the base class, so the tests can point it at any resource or at a proxy.
  Ptr<CResource> mh_pAny;
  CMdThing *mh_pthOwned = nullptr;
  ~CMdHolder() override { obDeleteObject(mh_pthOwned); }
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CMdHolder>(); }
};

// A resource holding a variant, as entity variables do.
class CMdVariantHolder : public CResource {
public:
  CVariant mvh_vnt;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CMdVariantHolder>(); }
};

// A resource holding a list of variants, and a struct (of a later format)
// with a member named as the variant's own but at another offset.
class CMdListHolder : public CResource {
public:
  CStaticStackArray<CVariant> mlh_avnt;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CMdListHolder>(); }
};
struct SMdOther {
  INDEX mo_iA = 0;
  INDEX mo_iB = 0;
  // Has the name of the variant's own pointer, but the two numbers in front give it another
  // offset. Reading a CVariant with this layout would put the pointer in the wrong place.
  CVariantImp *vnt_pviVariantImp = nullptr;
};

// A resource class nothing concrete derives from: it has no default.
class CMdAbstract : public CResource {
public:
  // The pure virtual method means no object of this class can be made, so there is nothing to
  // stand in for a missing resource.
  virtual void Nothing(void) = 0;
};

// The default resource of a file that others should not refer to.
class CMdSealed : public CResource {
public:
  // The answer makes the writer warn when another content file refers to this resource's file.
  BOOL IsReferenceable(void) override { return FALSE; }
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CMdSealed>(); }
};

static constexpr SDeclMember _admMdThing[] = {
  MD_MEMBER(CMdThing, th_iValue, "INDEX"),
};
static constexpr SDeclMember _admMdHolder[] = {
  MD_MEMBER(CMdHolder, mh_pRes, "Ptr<CRtResource>"),
  MD_MEMBER(CMdHolder, mh_pLater, "Ptr<CRtResource>").Flags(0x20000UL),
  MD_MEMBER(CMdHolder, mh_pAny, "Ptr<CResource>"),
  MD_MEMBER(CMdHolder, mh_pthOwned, mdByIndex(0)).Flags(MDF_OWNS),
};
static constexpr SDeclMember _admMdVariantHolder[] = {
  MD_MEMBER(CMdVariantHolder, mvh_vnt, "CVariant"),
};
static constexpr SDeclMember _admMdListHolder[] = {
  MD_MEMBER(CMdListHolder, mlh_avnt, "CStaticStackArray<CVariant>"),
};
static constexpr SDeclMember _admMdOther[] = {
  MD_MEMBER(SMdOther, mo_iA, "INDEX"),
  MD_MEMBER(SMdOther, mo_iB, "INDEX"),
  MD_MEMBER(SMdOther, vnt_pviVariantImp, "CVariantImp*").Flags(MDF_OWNS),
};
// The pointer type comes first because the holder's owned member refers to it by index 0. The name
// "CMdOther" has eight letters, as many as "CVariant", so a test can swap one for the other in
// written bytes without touching the stored length.
static constexpr SDeclRecord _adrMetaDataFileTest[] = {
  mdPointerType(0, "CMdThing*", "CMdThing"),
  mdStruct<CMdThing>("CMdThing").Base("CObject").Members(_admMdThing),
  mdStruct<CMdHolder>("CMdHolder").Base("CResource").Members(_admMdHolder),
  mdStruct<CMdSealed>("CMdSealed").Base("CResource"),
  mdStruct<CMdVariantHolder>("CMdVariantHolder").Base("CResource").Members(_admMdVariantHolder),
  mdStruct<CMdListHolder>("CMdListHolder").Base("CResource").Members(_admMdListHolder),
  mdStruct<SMdOther>("CMdOther").Format(2).Members(_admMdOther),
  mdStruct<CMdAbstract>("CMdAbstract").Base("CResource"),
};
MD_DECLARE_BLOCK("MetaDataFileTest", "Types", _adrMetaDataFileTest);

namespace {

// The caller owns the file. It is allocated with its type, so it can be deleted like any other
// object.
CResourceFile *MdNewFile(const char *strName) {
  CResourceFile *prf = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
  prf->SetName(strName);
  return prf;
}

CDataType *MdFileType(void) { return mdTypeOf<CResourceFile>(); }

// The bytes of a stream, and a memory stream holding bytes.
std::string MdBytes(CStream &strm);
// A signed file's contents.
std::string MdReadFile(const char *strName) {
  CExceptionContext ec;
  CStream strm;
  strm.Open_t(ec, strName, "r");
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  std::string str((size_t)strm.GetSize(), '\0');
  strm.Read_t(ec, str.data(), (SLONG)str.size());
  return str;
}
// Rewinds first, so the result is the whole stream wherever the writer stopped. The position is at
// the end afterwards.
std::string MdBytes(CStream &strm) {
  CExceptionContext ec;
  std::string str((size_t)strm.GetSize(), '\0');
  strm.SetPos_t(ec, 0);
  strm.Read_t(ec, str.data(), (SLONG)str.size());
  return str;
}
// The stream is left at the start, ready for a reader.
void MdFill(CStream &strm, const std::string &str) {
  CExceptionContext ec;
  strm.CreateMemoryStream();
  strm.Write_t(ec, str.data(), (SLONG)str.size());
  strm.SetPos_t(ec, 0);
}

// A file written into memory; its bytes (empty, with the error added to
// the test's failures, when writing fails).
std::string MdWritten(CResourceFile *prf) {
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CResourceFile>(), prf);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  // Partly written bytes are never returned. A caller that gets an empty text knows the failure
  // has already been added to the test.
  return ec.HasException() ? std::string() : MdBytes(strm);
}

// The bytes of a file holding the resource as its default.
std::string MdWrittenResource(CResource *pres) {
  CResourceFile *prf = MdNewFile("Content/Md/R.dat");
  // With -1 the file hands out the next free ID, which is 1 for the first resource, and that
  // resource becomes the default. The file takes the resource over, so callers must not use it
  // after the file is deleted below.
  prf->AssignResourceID(pres, -1);
  const std::string strBytes = MdWritten(prf);
  obDeleteObject(prf);
  return strBytes;
}

// The file the bytes read back as; null (and a failure of the test) when the
// read fails.
CResourceFile *MdReadBack(const std::string &strBytes) {
  CStream strm;
  MdFill(strm, strBytes);
  CExceptionContext ec;
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  EXPECT_NE(mp.mp_pvObject, nullptr) << ec.GetText();
  // The cast does not check the type, so this is only for bytes whose main object is a resource
  // file.
  return static_cast<CResourceFile *>(mp.mp_pvObject);
}

// The sections of a written file up to its external objects.
struct SMdSections {
  std::string s_strMessages;
  ULONG s_ulStripped = 0;
  std::vector<std::pair<ULONG, std::string>> s_aFiles;  // flags, name
  std::vector<std::string> s_astrExternalTypes;
  struct SExternal {
    // The obtain type tells which of the other fields was filled: with 1 the resource is named and
    // e_strName holds the name, otherwise e_ulID holds its ID.
    ULONG e_ulFile, e_ulObtain, e_ulID;
    std::string e_strName;
  };
  std::vector<SExternal> s_aExternal;
};

// Walks the sections in the order the file stores them, using the same low-level calls as the
// reader. No section can be left out, as each starts where the one before ends. Errors gather in
// one exception context and are checked once at the end.
SMdSections MdReadSections(const std::string &strBytes) {
  SMdSections s;
  CStream strm;
  MdFill(strm, strBytes);
  CExceptionContext ec;
  // The current read stream and its tables are shared by the whole process. The lock is held until
  // the function returns, so no other read can use them in between.
  CSyncLock sl(mdGetCurrentReadLock());
  mdSetCurrentReadStream(&strm);
  mdOpenReader_t(ec);
  CString str;
  ULONG ulFiles = 0, ulIdents = 0, ulTypes = 0, ulObjects = 0, ul = 0;
  mdReadBeginChunk_t(ec, "Messages", "MSGS");
  mdReadString_t(ec, "", str);
  s.s_strMessages = str.ConstData();
  mdReadEndChunk_t(ec);
  mdReadBeginChunk_t(ec, "Info", "INFO");
  mdReadULONG_t(ec, "EditDataStripped", s.s_ulStripped);
  mdReadULONG_t(ec, "ResourceFiles", ulFiles);
  mdReadULONG_t(ec, "Idents", ulIdents);
  mdReadULONG_t(ec, "Types", ulTypes);
  mdReadULONG_t(ec, "Objects", ulObjects);
  mdReadEndChunk_t(ec);
  // The tables are sized from the counts just read, before the type descriptions fill them.
  mdResetReadTables((INDEX)ulTypes, (INDEX)ulObjects, (INDEX)ulIdents);
  INDEX ct = 0;
  mdReadBeginArray_t(ec, "ResourceFiles", "RFIL", ct);
  for (INDEX i = 0; i < ct; i++) {
    ULONG ulFlags = 0;
    // The stored index is read only to get past it. The entries are expected in order, so the
    // position in the list stands for it.
    mdReadULONG_t(ec, "File", ul);
    mdReadULONG_t(ec, "Flags", ulFlags);
    mdReadString_t(ec, "FileName", str);
    s.s_aFiles.push_back({ulFlags, str.ConstData()});
  }
  mdReadEndArray_t(ec);
  mdReadBeginArray_t(ec, "Idents", "IDNT", ct);
  for (INDEX i = 0; i < ct; i++) {
    mdReadULONG_t(ec, "Ident", ul);
    mdReadString_t(ec, "Name", str);
  }
  mdReadEndArray_t(ec);
  mdReadBeginArray_t(ec, "ExternalTypes", "EXTY", ct);
  for (INDEX i = 0; i < ct; i++) {
    mdReadULONG_t(ec, "Type", ul);
    mdReadString_t(ec, "Name", str);
    s.s_astrExternalTypes.push_back(str.ConstData());
  }
  mdReadEndArray_t(ec);
  mdReadBeginArray_t(ec, "InternalTypes", "INTY", ct);
  // The descriptions are not kept by this function, but they have no fixed length, so the real
  // reader has to step over them.
  for (INDEX i = 0; i < ct; i++) mdReadDataTypeDescriptions_t(ec);
  mdReadEndArray_t(ec);
  mdReadBeginArray_t(ec, "ExternalObjects", "EXOB", ct);
  for (INDEX i = 0; i < ct; i++) {
    SMdSections::SExternal e{0, 0, 0, ""};
    mdReadULONG_t(ec, "Object", ul);
    mdReadULONG_t(ec, "File", e.e_ulFile);
    mdReadULONG_t(ec, "ObtType", e.e_ulObtain);
    // The field that follows depends on the obtain type. Reading the wrong one would shift
    // everything behind it.
    if (e.e_ulObtain == 1) {
      mdReadString_t(ec, "ResName", str);
      e.e_strName = str.ConstData();
    } else {
      mdReadULONG_t(ec, "ResID", e.e_ulID);
    }
    mdReadULONG_t(ec, "Type", ul);
    s.s_aExternal.push_back(e);
  }
  mdReadEndArray_t(ec);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  // The reader is closed and the stream unset while the lock is still held, because the stream is
  // a local that ends with this function.
  mdCloseReader();
  mdSetCurrentReadStream(nullptr);
  return s;
}

// Adds to the resource fixture what whole files need: the test types, a registered signing key and
// the core file types. Files are written through the static helpers and read back either through
// the stock or straight from bytes.
class MetaDataFile : public ResourceTest {
protected:
  CTestFileSystem m_tfs;
  void SetUp() override {
    ResourceTest::SetUp();
    // The declared types outlive a single test, so they are declared only the first time.
    if (modFindModule("MetaDataFileTest") == nullptr) mdDeclareModule("MetaDataFileTest");
    sgntestPrepareKeys();
    sgntestRegisterKey(sgnGetFirstKeyName());
    resRegisterCoreFileTypes();
  }
  void TearDown() override {
    // The stock is emptied first and the deletions it leaves pending are run, while the file types
    // are still registered. The key goes last, and only if a test has not already removed it.
    resFreeAllStock();
    resRunPendingResourceTasks();
    resUnregisterCoreFileTypes();
    if (sgnIsKeyRegistered(sgnGetFirstKeyName())) sgnUnregisterKey(sgnGetFirstKeyName(), 0);
  }
  // Writes the object as a metadata file signed as official content; the
  // error text.
  static std::string Write(const char *strName, CDataType *pdt, void *pvObject) {
    CExceptionContext ec;
    CStream strm;
    strm.Open_t(ec, strName, "wO");
    mdWriteMetaDataFile_t(ec, strm, pdt, pvObject);
    // The stream is finished in either case. The text returned covers opening, writing and
    // finishing, and is empty when all three went well.
    strm.Finish_t(ec);
    return ec.GetText();
  }
  // File "Content/Md/B.dat" with one resource (ID 1, value 42).
  static CResourceFile *MakeSecond(void) {
    CResourceFile *prfB = MdNewFile("Content/Md/B.dat");
    // As if obtained as official content: files read next may depend on it.
    prfB->rf_iCredentials = 3;
    CRtResource *prs = rtNew<CRtResource>();
    prs->rt_iValue = 42;
    // The first free ID is 1, which is the ID that MakeFirst looks up and the reference files
    // name.
    prfB->AssignResourceID(prs, -1);
    return prfB;
  }
  // File "Content/Md/A.dat" whose holder points at B's resource and owns a
  // thing of value 7.
  static CResourceFile *MakeFirst(CResourceFile *prfB) {
    CResourceFile *prfA = MdNewFile("Content/Md/A.dat");
    CMdHolder *pmh = rtNew<CMdHolder>();
    pmh->mh_pRes = static_cast<CRtResource *>(prfB->GetResourceByID(1).Get());
    pmh->mh_pthOwned = rtNew<CMdThing>();
    pmh->mh_pthOwned->th_iValue = 7;
    // The holder is the first resource of its file and so its default; the tests find it again
    // through GetDefaultResource.
    prfA->AssignResourceID(pmh, -1);
    return prfA;
  }
  // Writes B, then A pointing into B, and deletes both.
  // File B with its one resource under ID 5; the error text.
  static std::string WriteSecondWithID5(void) {
    CResourceFile *prfB = MdNewFile("Content/Md/B.dat");
    // The ID is given explicitly, so a reference to resource 1 finds the file but not the
    // resource.
    prfB->AssignResourceID(rtNew<CRtResource>(), 5);
    const std::string strError = Write("Content/Md/B.dat", MdFileType(), prfB);
    obDeleteObject(prfB);
    return strError;
  }
  static std::string WriteBoth(void) {
    // Both files exist in memory while A is written, since A's holder points at B's resource. A
    // second write is tried only if the first succeeded. A is deleted before B, so the reference
    // goes before the resource it points at.
    CResourceFile *prfB = MakeSecond();
    CResourceFile *prfA = MakeFirst(prfB);
    std::string strError = Write("Content/Md/B.dat", MdFileType(), prfB);
    if (strError.empty()) strError = Write("Content/Md/A.dat", MdFileType(), prfA);
    obDeleteObject(prfA);
    obDeleteObject(prfB);
    return strError;
  }
};


TEST_F(MetaDataFile, ReferencesIntoASecondFileAreObtainedAfterLoadingThatFile) {
  ASSERT_EQ(WriteBoth(), "");
  const SMdSections s = MdReadSections(MdReadFile("Content/Md/A.dat"));
  EXPECT_EQ(s.s_ulStripped, 1u);
  ASSERT_EQ(s.s_aFiles.size(), 1u);
  // The dependency is stored once, with no flags, and the reference to it is file 0, obtain type 0
  // (by ID) and ID 1. The type CRtResource is stored by name only, because no object of it is in
  // this file.
  EXPECT_EQ(s.s_aFiles[0], std::make_pair((ULONG)0, std::string("Content/Md/B.dat")));
  EXPECT_EQ(s.s_astrExternalTypes, std::vector<std::string>{"CRtResource"});
  ASSERT_EQ(s.s_aExternal.size(), 1u);
  EXPECT_EQ(s.s_aExternal[0].e_ulFile, 0u);
  EXPECT_EQ(s.s_aExternal[0].e_ulObtain, 0u);
  EXPECT_EQ(s.s_aExternal[0].e_ulID, 1u);

  CExceptionContext ec;
  CResourceFile *prfA = resObtainResourceFile_t(ec, "Content/Md/A.dat", 3);
  ASSERT_NE(prfA, nullptr) << ec.GetText();
  // Only A was asked for. Finding B by name shows that reading A brought it in.
  CResourceFile *prfB = resFindFileByName("Content/Md/B.dat");
  ASSERT_NE(prfB, nullptr);
  CMdHolder *pmh = static_cast<CMdHolder *>(prfA->GetDefaultResource().Get());
  ASSERT_NE(pmh, nullptr);
  // The pointer must be the very object that B lists, not a second copy with the same value.
  EXPECT_EQ(pmh->mh_pRes.Get(), prfB->GetResourceByID(1).Get());
  EXPECT_EQ(pmh->mh_pRes->rt_iValue, 42);
  ASSERT_NE(pmh->mh_pthOwned, nullptr);
  EXPECT_EQ(pmh->mh_pthOwned->th_iValue, 7);
  EXPECT_EQ(pmh->rs_prf, prfA);
  EXPECT_EQ(pmh->rs_prfOwner, prfA);
  EXPECT_EQ(prfA->rf_ulFileFlags & RFF_ONDEMANDREFS, 0u);
  // The depth counts reads inside reads; B was read within A, and both must have been counted out
  // again.
  EXPECT_EQ(mdGetLoadDepth(), 0);
}

TEST_F(MetaDataFile, AResourceWrittenWholeReadsBackFreeWithTheOtherResourcesOfItsFileShared) {
  CResourceFile *prfB = MakeSecond();
  CResourceFile *prfA = MakeFirst(prfB);
  CRtResource *prsB = static_cast<CRtResource *>(prfB->GetResourceByID(1).Get());
  // A resource of the holder's own file that it points at as well.
  CRtResource *prsA = rtNew<CRtResource>();
  prsA->rt_iValue = 9;
  prfA->AssignResourceID(prsA, -1);
  prfA->rf_iCredentials = 3;
  CMdHolder *pmh = static_cast<CMdHolder *>(prfA->GetDefaultResource().Get());
  pmh->mh_pAny = prsA;
  const INDEX ctThings = CMdThing::ctLive;

  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  // The holder is written as the main object, without its file. Its owned thing goes into the
  // stream with it, while resources that live in a file are written as references, even those of
  // the holder's own file.
  mdWriteResourceWhole_t(ec, strm, pmh);
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CMdHolder>());
  // The pointer holds a reference, so the free resource lives until the pointer is cleared below.
  Ptr<CMdHolder> pmhRead = static_cast<CMdHolder *>(mp.mp_pvObject);
  ASSERT_NE(pmhRead.Get(), pmh);
  // Free, with a thing of its own, pointing at the very resources of both
  // files.
  EXPECT_FALSE(pmhRead->IsInFile());
  EXPECT_EQ(pmhRead->rs_prf, nullptr);
  ASSERT_NE(pmhRead->mh_pthOwned, nullptr);
  EXPECT_NE(pmhRead->mh_pthOwned, pmh->mh_pthOwned);
  EXPECT_EQ(pmhRead->mh_pthOwned->th_iValue, 7);
  EXPECT_EQ(pmhRead->mh_pRes.Get(), prsB);
  EXPECT_EQ(pmhRead->mh_pAny.Get(), prsA);
  // The file keeps what it had.
  EXPECT_EQ(prfA->rf_crsShared.Count(), 2);
  EXPECT_EQ(prfA->GetDefaultResource().Get(), pmh);
  EXPECT_EQ(prsA->GetFile(), prfA);
  pmhRead = nullptr;
  // Dropping the last reference only queues the deletion. The queue must run before the things are
  // counted, or the copy's own thing would still be there.
  resRunPendingResourceTasks();
  EXPECT_EQ(CMdThing::ctLive, ctThings);

  // Nothing to write is an error.
  CExceptionContext ecNone;
  CStream strmNone;
  strmNone.CreateMemoryStream();
  mdWriteResourceWhole_t(ecNone, strmNone, nullptr);
  EXPECT_TRUE(ecNone.HasException());
  obDeleteObject(prfA);
  obDeleteObject(prfB);
}

TEST_F(MetaDataFile, AMissingResourceReadsAsItsTypesDefaultWithOneErrorLine) {
  // A is written against the first B, so its reference says ID 1. B is then overwritten with its
  // one resource under ID 5.
  ASSERT_EQ(WriteBoth(), "");
  // B comes back with its resource under another ID.
  ASSERT_EQ(WriteSecondWithID5(), "");

  CLogLines ll(LL_ERROR);
  CExceptionContext ec;
  CResourceFile *prfA = resObtainResourceFile_t(ec, "Content/Md/A.dat", 3);
  ASSERT_NE(prfA, nullptr) << ec.GetText();
  CMdHolder *pmh = static_cast<CMdHolder *>(prfA->GetDefaultResource().Get());
  ASSERT_NE(pmh->mh_pRes.Get(), nullptr);
  // The pointer is not left null: it gets a default made for its type, marked as such and
  // belonging to the file that was searched. The read as a whole succeeds.
  EXPECT_TRUE(pmh->mh_pRes->rs_ulResourceFlags & RSRF_DEFAULTRESOURCE);
  EXPECT_EQ(pmh->mh_pRes->GetFile(), resFindFileByName("Content/Md/B.dat"));
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"Resource Content/Md/B.dat:1 (CRtResource) not found.\n"});
}

TEST_F(MetaDataFile, ABackgroundDependencyIsNotLoadedAndBecomesAProxy) {
  CResourceFile *prfB = MakeSecond();
  CResourceFile *prfA = MakeFirst(prfB);
  CMdHolder *pmh = static_cast<CMdHolder *>(prfA->GetDefaultResource().Get());
  // The pointer is moved from the ordinary member to the flagged one. If both were set, the file
  // would also be needed at once and the flag would not decide alone.
  pmh->mh_pLater = pmh->mh_pRes;
  pmh->mh_pRes = nullptr;
  ASSERT_EQ(Write("Content/Md/B.dat", MdFileType(), prfB), "");
  ASSERT_EQ(Write("Content/Md/A.dat", MdFileType(), prfA), "");
  obDeleteObject(prfA);
  obDeleteObject(prfB);
  const SMdSections s = MdReadSections(MdReadFile("Content/Md/A.dat"));
  ASSERT_EQ(s.s_aFiles.size(), 1u);
  // The flag of the member has become the flag of the dependency, which tells the reader not to
  // load that file itself.
  EXPECT_EQ(s.s_aFiles[0].first, (ULONG)0x20000);

  // The loader thread loads B once the reading of A lets it.
  svcStartResourceLoader();
  CExceptionContext ec;
  prfA = resObtainResourceFile_t(ec, "Content/Md/A.dat", 3);
  ASSERT_NE(prfA, nullptr) << ec.GetText();
  EXPECT_EQ(prfA->rf_ulFileFlags & RFF_ONDEMANDREFS, RFF_ONDEMANDREFS);
  pmh = static_cast<CMdHolder *>(prfA->GetDefaultResource().Get());
  // Peeking looks at the pointer without resolving it. Calling Get here would wait for the load
  // and the proxy could no longer be seen.
  CResourceProxy *prp = resPeekProxy(reinterpret_cast<const Ptr<CResource> &>(pmh->mh_pLater));
  ASSERT_NE(prp, nullptr);
  EXPECT_STREQ(prp->rp_strFile, "Content/Md/B.dat");
  EXPECT_EQ(prp->rp_iID, 1);
  // Resolving waits for the load.
  ASSERT_NE(pmh->mh_pLater.Get(), nullptr);
  EXPECT_EQ(pmh->mh_pLater->rt_iValue, 42);
  EXPECT_NE(resFindFileByName("Content/Md/B.dat"), nullptr);
  svcStopResourceLoader();
}

TEST_F(MetaDataFile, AnObjectWhoseStoredTypeIsGoneIsSkippedAndPointersToItReadNull) {
  CResourceFile *prfA = MakeFirst(MakeSecond());
  // The second file is reached through the holder, because MakeFirst was given it without a
  // variable to keep it.
  CResourceFile *prfB = static_cast<CMdHolder *>(prfA->GetDefaultResource().Get())->mh_pRes->rs_prf;
  std::string strBytes = MdWritten(prfA);
  obDeleteObject(prfA);
  ASSERT_FALSE(strBytes.empty());
  CExceptionContext ec;
  // Names are stored behind a four-byte length, low byte first. Searching with the length 8 finds
  // the type "CMdThing" itself and not the pointer type "CMdThing*", whose length is 9.
  const std::string strName = std::string("\x08\0\0\0", 4) + "CMdThing";
  const size_t iAt = strBytes.find(strName);
  ASSERT_NE(iAt, std::string::npos);
  // Skips the four length bytes and changes the last of the eight letters, so the stored type is
  // "CMdThinX", which no type has. The length is unchanged and the rest of the file still lines
  // up.
  strBytes[iAt + 4 + 7] = 'X';
  const INDEX ctThings = CMdThing::ctLive;
  CStream strmIn;
  MdFill(strmIn, strBytes);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strmIn);
  ASSERT_NE(mp.mp_pvObject, nullptr) << ec.GetText();
  prfA = static_cast<CResourceFile *>(mp.mp_pvObject);
  CMdHolder *pmh = static_cast<CMdHolder *>(prfA->GetDefaultResource().Get());
  EXPECT_EQ(pmh->mh_pthOwned, nullptr);
  // The object behind the skipped one must still read correctly, so the reader has to step over
  // the stored value by exactly its size.
  EXPECT_EQ(pmh->mh_pRes.Get(), prfB->GetResourceByID(1).Get());
  EXPECT_EQ(CMdThing::ctLive, ctThings);
  obDeleteObject(prfA);
  obDeleteObject(prfB);
}

TEST_F(MetaDataFile, AFailedReadDeletesEverythingItCreated) {
  CResourceFile *prfA = MakeFirst(MakeSecond());
  CResourceFile *prfB = static_cast<CMdHolder *>(prfA->GetDefaultResource().Get())->mh_pRes->rs_prf;
  std::string strBytes = MdWritten(prfA);
  obDeleteObject(prfA);
  ASSERT_FALSE(strBytes.empty());
  CExceptionContext ec;
  // Counted after the written file is deleted, so nothing of it is included. Each cut must bring
  // both counts back to these values.
  const INDEX ctThings = CMdThing::ctLive;
  const INDEX ctFiles = resGetStockCount();
  // Every cut: the unread tail (edit objects and footer) may go, anything
  // more fails the read and leaves nothing of the file.
  INDEX ctFailed = 0;
  // Cuts one byte at a time near the end, where the file first becomes unreadable, and seven at a
  // time further in to save time. At least 17 bytes are kept when seven are taken off, so the
  // unsigned count cannot wrap below zero.
  for (size_t ctKept = strBytes.size() - 1; ctKept > 16; ctKept -= (ctKept > strBytes.size() - 200 ? 1 : 7)) {
    CExceptionContext ecRead;
    CStream strmIn;
    MdFill(strmIn, strBytes.substr(0, ctKept));
    const CMetaPointer mp = mdReadMetaDataFile_t(ecRead, strmIn);
    if (mp.mp_pvObject != nullptr) {
      // Once one cut has failed, each shorter one must fail too. A success after a failure would
      // mean that missing data went unnoticed.
      ASSERT_EQ(ctFailed, 0) << "a shorter file read after a longer one failed: " << ctKept;
      obDeleteObject(static_cast<CResourceFile *>(mp.mp_pvObject));
    } else {
      ctFailed++;
      EXPECT_TRUE(ecRead.HasException()) << ctKept;
    }
    // Deletions are queued, so they are run before the counts are compared.
    resRunPendingResourceTasks();
    ASSERT_EQ(CMdThing::ctLive, ctThings) << ctKept;
    ASSERT_EQ(resGetStockCount(), ctFiles) << ctKept;
  }
  // Makes sure the loop really reached cuts that fail, and did not pass just because the reads
  // succeeded.
  EXPECT_GT(ctFailed, 50);
  CResource *presB = prfB->GetResourceByID(1).Get();
  // The failed reads had pointed at this resource, and each must have given its reference back.
  EXPECT_EQ(presB->so_ctReferences, 0);
  obDeleteObject(prfB);
}

// A file's lists and its resources' own file must agree: the holder refers
// to a second resource of the file, whose place in the lists is damaged in
// each case before writing (and mended before the file in memory goes).
TEST_F(MetaDataFile, ResourceListsThatDisagreeWithTheirResourcesFailTheRead) {
  struct SMdListDamage {
    const char *ld_strCase;
    // Called twice for each case: with TRUE before writing, to break one rule, and with FALSE
    // afterwards, to put the lists back.
    void (*ld_pfDamage)(CResourceFile *prf, CRtResource *prs, BOOL bDamage);
    const char *ld_strError;
  };
  const char *const strListed = "A resource file lists a resource that is not its own.";
  const SMdListDamage aldm[] = {
    {"listed twice",
     [](CResourceFile *prf, CRtResource *prs, BOOL bDamage) {
       // The second entry is added at the end, so mending removes the last entry and leaves the
       // first one in place.
       if (bDamage) prf->rf_crsShared.Add(prs);
       else prf->rf_crsShared.RemoveAtKeepOrder(prf->rf_crsShared.Count() - 1);
     },
     strListed},
    // Its last reference would delete it while its file still lists it.
    {"listed with no ID",
     [](CResourceFile *prf, CRtResource *prs, BOOL bDamage) { prs->rs_iID = bDamage ? -1 : prf->rf_iNextFreeID - 1; },
     strListed},
    {"listed as own and as exposed",
     [](CResourceFile *prf, CRtResource *prs, BOOL bDamage) {
       prs->rs_iExposeID = bDamage ? -2 : -1;
       if (bDamage) prf->rf_crsExposed.Add(prs);
       else prf->rf_crsExposed.Clear();
     },
     strListed},
    {"naming the file unlisted",
     [](CResourceFile *prf, CRtResource *prs, BOOL bDamage) {
       // The holder still points at the resource, so it is written with the file even though the
       // list no longer names it.
       if (bDamage) prf->rf_crsShared.RemoveKeepOrder(prs);
       else prf->rf_crsShared.Add(prs);
     },
     "A resource names a file that does not list it."},
  };
  for (const SMdListDamage &ldm : aldm) {
    SCOPED_TRACE(ldm.ld_strCase);
    CResourceFile *prf = MdNewFile("Content/Md/L.dat");
    CMdHolder *pmh = rtNew<CMdHolder>();
    CRtResource *prs = rtNew<CRtResource>();
    prf->AssignResourceID(pmh, -1);
    // Assigned after the holder, so its ID is the last one handed out. The mending of the ID
    // relies on this when it takes rf_iNextFreeID - 1.
    prf->AssignResourceID(prs, -1);
    pmh->mh_pRes = prs;
    ldm.ld_pfDamage(prf, prs, TRUE);
    const std::string strBytes = MdWritten(prf);
    ldm.ld_pfDamage(prf, prs, FALSE);
    obDeleteObject(prf);
    // Counted once the file in memory is gone. Equal counts after the read show that the resource
    // it created has been deleted again.
    const INDEX ctLive = CRtResource::ctLive;
    CStream strm;
    MdFill(strm, strBytes);
    CExceptionContext ec;
    const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
    resRunPendingResourceTasks();
    ASSERT_EQ(mp.mp_pvObject, nullptr);
    EXPECT_NE(std::string(ec.GetText()).find(ldm.ld_strError), std::string::npos) << ec.GetText();
    EXPECT_EQ(CRtResource::ctLive, ctLive);
  }
}

TEST_F(MetaDataFile, AReferenceToAnUnreferenceableFileWarnsUnlessSavedGameOrMemory) {
  CResourceFile *prfW = MdNewFile("Content/Md/W.wld");
  CMdSealed *pms = rtNew<CMdSealed>();
  prfW->AssignResourceID(pms, -1);
  CResourceFile *prfA = MdNewFile("Content/Md/A.dat");
  CMdHolder *pmh = rtNew<CMdHolder>();
  prfA->AssignResourceID(pmh, -1);
  pmh->mh_pAny = pms;
  const struct {
    const char *strOutput;
    bool bWarns;
  } acase[] = {{"Content/Md/Out.dat", true}, {"SavedGames/Slot1.sav", false}, {nullptr, false}};
  // The output's name decides: a content file warns, while a saved game and a stream without a
  // name do not. The reference itself is the same in all three.
  for (const auto &c : acase) {
    CLogLines ll(LL_WARNING);
    CExceptionContext ec;
    CStream strm;
    if (c.strOutput != nullptr) {
      strm.Open_t(ec, c.strOutput, "w");
    } else {
      strm.CreateMemoryStream();
    }
    mdWriteMetaDataFile_t(ec, strm, MdFileType(), prfA);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    const std::string strWarning = std::string("Warning! File Content/Md/W.wld is referenced from ") +
                                   (c.strOutput != nullptr ? c.strOutput : "") + ".\n";
    EXPECT_EQ(ll.Has(strWarning), c.bWarns) << (c.strOutput != nullptr ? c.strOutput : "memory");
    // Checks the number of lines as well, so the warning comes once for the file and nothing else
    // is logged.
    EXPECT_EQ(ll.Lines().size(), c.bWarns ? 1u : 0u);
  }
  obDeleteObject(prfA);
  obDeleteObject(prfW);
}

TEST_F(MetaDataFile, AReferenceThroughAProxyByNameIsWrittenByName) {
  CResourceFile *prfA = MdNewFile("Content/Md/A.dat");
  CMdHolder *pmh = rtNew<CMdHolder>();
  prfA->AssignResourceID(pmh, -1);
  {
    // The local pointer lives only in this block. When the bytes are written, the holder's member
    // is what keeps the proxy.
    Ptr<CResourceProxy> prp;
    resGetResourceProxy(prp, 4, FALSE, TRUE, 3, mdTypeOf<CRtResource>(), "Content/Md/Other.dat", "Named");
    ASSERT_NE(resPeekProxy(prp), nullptr);
    // The proxy is put into the pointer unresolved. "Other.dat" is never written in this test, so
    // the writer has to take the file and the name from the proxy and not from a loaded resource.
    resSetProxyPtr(pmh->mh_pAny, resPeekProxy(prp));
  }
  const std::string strBytes = MdWritten(prfA);
  obDeleteObject(prfA);
  const SMdSections s = MdReadSections(strBytes);
  ASSERT_EQ(s.s_aFiles.size(), 1u);
  EXPECT_EQ(s.s_aFiles[0].second, "Content/Md/Other.dat");
  ASSERT_EQ(s.s_aExternal.size(), 1u);
  EXPECT_EQ(s.s_aExternal[0].e_ulObtain, 1u);
  EXPECT_EQ(s.s_aExternal[0].e_strName, "Named");
}

TEST_F(MetaDataFile, FinalisingForPlatform4WritesOggDependenciesAsXma) {
  CResourceFile *prfSong = MdNewFile("Content/Md/Song.ogg");
  prfSong->AssignResourceID(rtNew<CRtResource>(), -1);
  // The holder needs a CRtResource under ID 1, and the song file has just been given one.
  CResourceFile *prfA = MakeFirst(prfSong);
  const struct {
    INDEX iTarget;
    const char *strName;
  } acase[] = {{4, "Content/Md/Song.xma"}, {1, "Content/Md/Song.ogg"}, {-1, "Content/Md/Song.ogg"}};
  for (const auto &c : acase) {
    // The target is a setting of the whole process, changed through the returned reference. It is
    // set back to -1 straight after the write, before any check can leave the loop.
    mdGetFinalizeTargetPlatform() = c.iTarget;
    const std::string strBytes = MdWritten(prfA);
    mdGetFinalizeTargetPlatform() = -1;
    const SMdSections s = MdReadSections(strBytes);
    ASSERT_EQ(s.s_aFiles.size(), 1u);
    // Only the name in the written bytes changes, and only for target 4. The file in memory is
    // still called "Song.ogg", so each round starts from the same state.
    EXPECT_EQ(s.s_aFiles[0].second, c.strName) << c.iTarget;
  }
  obDeleteObject(prfA);
  obDeleteObject(prfSong);
}

TEST_F(MetaDataFile, ATopLevelReadOnAnotherThreadWaitsForTheReadInProgress) {
  CResourceFile *prfA = MdNewFile("Content/Md/Alone.dat");
  prfA->AssignResourceID(rtNew<CMdHolder>(), -1);
  std::string strBytes = MdWritten(prfA);
  obDeleteObject(prfA);
  ASSERT_FALSE(strBytes.empty());
  CExceptionContext ec;
  std::atomic<int> iState{0};
  CMetaPointer mpRead;
  // The test takes the read lock itself, which stands for a read in progress on this thread.
  mdGetCurrentReadLock().Lock();
  std::thread th([&]() {
    CStream strmIn;
    MdFill(strmIn, strBytes);
    CExceptionContext ecRead;
    mpRead = mdReadMetaDataFile_t(ecRead, strmIn);
    iState = ecRead.HasException() ? 2 : 1;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // After 50 ms the other thread would have finished this small file if it did not wait. The value
  // 0 means it has neither succeeded nor failed.
  EXPECT_EQ(iState.load(), 0);
  mdGetCurrentReadLock().Unlock();
  // The join comes before the result is used, so the pointer written by the other thread can be
  // read here without a lock.
  th.join();
  EXPECT_EQ(iState.load(), 1);
  obDeleteObject(static_cast<CResourceFile *>(mpRead.mp_pvObject));
}

TEST_F(MetaDataFile, ObjectsAreCheckedWhenWrittenAndReadAndTheMessagesAreKept) {
  CResourceFile *prfA = MakeFirst(MakeSecond());
  CMdHolder *pmh = static_cast<CMdHolder *>(prfA->GetDefaultResource().Get());
  CResourceFile *prfB = pmh->mh_pRes->rs_prf;
  // A negative value makes the check warn but does not stop the write or the read.
  pmh->mh_pthOwned->th_iValue = -3;
  const std::string strBytes = MdWritten(prfA);
  obDeleteObject(prfA);
  // The stored message has the tag of its log level in front, so the level is kept along with the
  // text.
  EXPECT_EQ(MdReadSections(strBytes).s_strMessages, std::string(conLogLevelTag(LL_WARNING)) + "Thing value -3 is negative\n");

  CLogLines ll(LL_WARNING);
  const INDEX ctPostReads = CMdThing::ctPostReads;
  CStream strm;
  MdFill(strm, strBytes);
  CExceptionContext ec;
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_NE(mp.mp_pvObject, nullptr) << ec.GetText();
  EXPECT_EQ(CMdThing::ctPostReads, ctPostReads + 1);
  // Exactly one line is logged: the object is checked again after the read, and the message kept
  // in the file does not add a second one.
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"Thing value -3 is negative\n"});
  obDeleteObject(static_cast<CResourceFile *>(mp.mp_pvObject));
  obDeleteObject(prfB);
}

// ---- Damaged files ----

// Writes a file item by item; each case changes one item.
struct SMdDamage {
  const char *d_strCase;
  // Writes everything after the file's header. It may stop at any point, since the read should
  // have failed by then.
  std::function<void(CBaseWrite &, CExceptionContext &)> d_pfWrite;
  // Only a part of the error text, so the message may carry more around it.
  const char *d_strError;
};

// Writes an empty message section and the counts. The later sections are checked against these
// counts, so a case can be made wrong either here or in a section.
void MdInfo(CBaseWrite &bw, CExceptionContext &ec, ULONG ulFiles, ULONG ulIdents, ULONG ulTypes, ULONG ulObjects) {
  bw.BeginChunk_t(ec, "Messages", "MSGS");
  bw.WriteString_t(ec, "", "");
  bw.EndChunk_t(ec);
  bw.BeginChunk_t(ec, "Info", "INFO");
  bw.WriteULONG_t(ec, "EditDataStripped", 1);
  bw.WriteULONG_t(ec, "ResourceFiles", ulFiles);
  bw.WriteULONG_t(ec, "Idents", ulIdents);
  bw.WriteULONG_t(ec, "Types", ulTypes);
  bw.WriteULONG_t(ec, "Objects", ulObjects);
  bw.EndChunk_t(ec);
}
void MdEmpty(CBaseWrite &bw, CExceptionContext &ec, const char *strName, const char *strID) {
  bw.BeginArray_t(ec, strName, strID, 0);
  bw.EndArray_t(ec);
}
// Two things created as type 0 (of the types CMdThing and CResource), then
// the first value stored as the type given.
void MdTwoThingsAndValueTypes(CBaseWrite &bw, CExceptionContext &ec, ULONG ulValueType) {
  // Two types and two objects are announced, and type indices 0 and 1 are given out below.
  MdInfo(bw, ec, 0, 0, 2, 2);
  for (const char *str : {"RFIL", "IDNT"}) MdEmpty(bw, ec, "", str);
  bw.BeginArray_t(ec, "ExternalTypes", "EXTY", 2);
  bw.WriteULONG_t(ec, "Type", 0);
  bw.WriteString_t(ec, "Name", "CMdThing");
  bw.WriteULONG_t(ec, "Type", 1);
  bw.WriteString_t(ec, "Name", "CResource");
  bw.EndArray_t(ec);
  for (const char *str : {"INTY", "EXOB"}) MdEmpty(bw, ec, "", str);
  bw.BeginArray_t(ec, "InternalObjectTypes", "OBTY", 2);
  for (ULONG ulObject : {0u, 1u}) {
    bw.WriteULONG_t(ec, "Object", ulObject);
    bw.WriteULONG_t(ec, "Type", 0);
  }
  bw.EndArray_t(ec);
  MdEmpty(bw, ec, "", "EDTY");
  bw.BeginArray_t(ec, "InternalObjects", "OBJS", 2);
  // The file ends right after the type of the first value. With a type that does not match, the
  // reader must refuse before it looks for the value itself.
  bw.WriteULONG_t(ec, "Object", 0);
  bw.WriteULONG_t(ec, "Type", ulValueType);
}
// One dependency loaded in the background (never obtained while reading).
void MdOneFile(CBaseWrite &bw, CExceptionContext &ec, ULONG ulFile, const char *strName) {
  bw.BeginArray_t(ec, "ResourceFiles", "RFIL", 1);
  bw.WriteULONG_t(ec, "File", ulFile);
  bw.WriteULONG_t(ec, "Flags", 0x20000);
  bw.WriteString_t(ec, "FileName", strName);
  bw.EndArray_t(ec);
}


TEST_F(MetaDataFile, DamagedFilesFailWithTheirMessage) {
  const SMdDamage admg[] = {
    {"no objects",
     [](CBaseWrite &bw, CExceptionContext &ec) {
       // Each section is present and well formed but empty, and the counts agree, so the reader
       // gets to the end and fails only because there is no main object.
       MdInfo(bw, ec, 0, 0, 0, 0);
       for (const char *str : {"RFIL", "IDNT", "EXTY", "INTY", "EXOB", "OBTY", "EDTY", "OBJS"}) MdEmpty(bw, ec, "", str);
     },
     "File with no objects"},
    {"counts beyond the file", [](CBaseWrite &bw, CExceptionContext &ec) { MdInfo(bw, ec, 0, 0, 0, 100000000); },
     "EOF reached!"},
    {"files miscounted", [](CBaseWrite &bw, CExceptionContext &ec) {
       // Announces two files while the list holds one.
       MdInfo(bw, ec, 2, 0, 0, 1);
       MdOneFile(bw, ec, 0, "Content/Md/B.dat");
     },
     "Inconsistent number of files"},
    {"files misnumbered", [](CBaseWrite &bw, CExceptionContext &ec) {
       MdInfo(bw, ec, 1, 0, 0, 1);
       // The first entry must carry index 0; this one says 3.
       MdOneFile(bw, ec, 3, "Content/Md/B.dat");
     },
     "Inconsistent numbering of dependent resource files."},
    {"dependency outside the content", [](CBaseWrite &bw, CExceptionContext &ec) {
       MdInfo(bw, ec, 1, 0, 0, 1);
       MdOneFile(bw, ec, 0, "../../etc/passwd");
     },
     "Invalid dependent resource file name '../../etc/passwd'."},
    {"ident out of bounds", [](CBaseWrite &bw, CExceptionContext &ec) {
       MdInfo(bw, ec, 0, 1, 0, 1);
       MdEmpty(bw, ec, "", "RFIL");
       bw.BeginArray_t(ec, "Idents", "IDNT", 1);
       // One identifier is announced, so 0 is the only valid index. The message gives the index
       // and the count.
       bw.WriteULONG_t(ec, "Ident", 9);
       bw.WriteString_t(ec, "Name", "x");
       bw.EndArray_t(ec);
     },
     "Ident index out of bounds. (9/1)"},
    {"external type out of bounds", [](CBaseWrite &bw, CExceptionContext &ec) {
       MdInfo(bw, ec, 0, 0, 1, 1);
       MdEmpty(bw, ec, "", "RFIL");
       MdEmpty(bw, ec, "", "IDNT");
       bw.BeginArray_t(ec, "ExternalTypes", "EXTY", 1);
       // An index equal to the count is already out of bounds: with one type the only valid index
       // is 0.
       bw.WriteULONG_t(ec, "Type", 1);
       bw.WriteString_t(ec, "Name", "INDEX");
       bw.EndArray_t(ec);
     },
     "Type index out of bounds. (1/1)"},
    {"internal types counted past the largest count", [](CBaseWrite &bw, CExceptionContext &ec) {
       MdInfo(bw, ec, 0, 0, 2, 1);
       MdEmpty(bw, ec, "", "RFIL");
       MdEmpty(bw, ec, "", "IDNT");
       bw.BeginArray_t(ec, "ExternalTypes", "EXTY", 1);
       bw.WriteULONG_t(ec, "Type", 0);
       bw.WriteString_t(ec, "Name", "INDEX");
       bw.EndArray_t(ec);
       // One type is already listed, and adding 0x7FFFFFFF to it does not fit a 32-bit signed
       // number. The total must be compared in a way that cannot wrap. No description follows, so
       // the refusal has to come from the count.
       bw.BeginArray_t(ec, "InternalTypes", "INTY", 0x7FFFFFFF);
     },
     "Inconsistent number of datatypes"},
    {"reference into an unlisted file", [](CBaseWrite &bw, CExceptionContext &ec) {
       MdInfo(bw, ec, 1, 0, 1, 2);
       MdOneFile(bw, ec, 0, "Content/Md/B.dat");
       MdEmpty(bw, ec, "", "IDNT");
       bw.BeginArray_t(ec, "ExternalTypes", "EXTY", 1);
       bw.WriteULONG_t(ec, "Type", 0);
       bw.WriteString_t(ec, "Name", "CRtResource");
       bw.EndArray_t(ec);
       MdEmpty(bw, ec, "", "INTY");
       bw.BeginArray_t(ec, "ExternalObjects", "EXOB", 1);
       bw.WriteULONG_t(ec, "Object", 1);
       // The resource's ID and type are valid; only the file index 4 is beyond the single file
       // listed.
       bw.WriteULONG_t(ec, "File", 4);
       bw.WriteULONG_t(ec, "ObtType", 0);
       bw.WriteULONG_t(ec, "ResID", 1);
       bw.WriteULONG_t(ec, "Type", 0);
       bw.EndArray_t(ec);
     },
     "File index out of bounds. (4/1)"},
    {"a type described twice", [](CBaseWrite &bw, CExceptionContext &ec) {
       MdInfo(bw, ec, 0, 0, 2, 0);
       for (const char *str : {"RFIL", "IDNT", "EXTY"}) MdEmpty(bw, ec, "", str);
       bw.BeginArray_t(ec, "InternalTypes", "INTY", 2);
       for (ULONG ulType : {0u, 1u}) {
         bw.BeginChunk_t(ec, "DataType", "DTTY");
         // The two descriptions have different indices but the same name, format and empty member
         // list.
         bw.WriteULONG_t(ec, "DataType", ulType);
         bw.WriteString_t(ec, "Name", "CResource");
         bw.WriteULONG_t(ec, "Format", 1);
         bw.WriteTypeKind_t(ec, "Type", DTK_STRUCT);
         bw.WriteULONG_t(ec, "Base", (ULONG)-1);
         bw.BeginArray_t(ec, "StructMembers", "STMB", 0);
         bw.EndArray_t(ec);
         bw.EndChunk_t(ec);
       }
       bw.EndArray_t(ec);
       for (const char *str : {"EXOB", "OBTY", "EDTY", "OBJS"}) MdEmpty(bw, ec, "", str);
     },
     // Both indices stand for the first description, which goes once.
     "File with no objects"},
    {"internal object out of bounds", [](CBaseWrite &bw, CExceptionContext &ec) {
       MdInfo(bw, ec, 0, 0, 1, 1);
       for (const char *str : {"RFIL", "IDNT"}) MdEmpty(bw, ec, "", str);
       bw.BeginArray_t(ec, "ExternalTypes", "EXTY", 1);
       bw.WriteULONG_t(ec, "Type", 0);
       bw.WriteString_t(ec, "Name", "CMdThing");
       bw.EndArray_t(ec);
       MdEmpty(bw, ec, "", "INTY");
       MdEmpty(bw, ec, "", "EXOB");
       bw.BeginArray_t(ec, "InternalObjectTypes", "OBTY", 1);
       // Types and counts agree, and only the object's index is one too high.
       bw.WriteULONG_t(ec, "Object", 1);
       bw.WriteULONG_t(ec, "Type", 0);
       bw.EndArray_t(ec);
     },
     "Object index out of bounds. (1/1)"},
    {"edit objects counted past the largest count", [](CBaseWrite &bw, CExceptionContext &ec) {
       MdInfo(bw, ec, 0, 0, 1, 1);
       for (const char *str : {"RFIL", "IDNT"}) MdEmpty(bw, ec, "", str);
       bw.BeginArray_t(ec, "ExternalTypes", "EXTY", 1);
       bw.WriteULONG_t(ec, "Type", 0);
       bw.WriteString_t(ec, "Name", "CMdThing");
       bw.EndArray_t(ec);
       MdEmpty(bw, ec, "", "INTY");
       MdEmpty(bw, ec, "", "EXOB");
       bw.BeginArray_t(ec, "InternalObjectTypes", "OBTY", 1);
       bw.WriteULONG_t(ec, "Object", 0);
       bw.WriteULONG_t(ec, "Type", 0);
       bw.EndArray_t(ec);
       // The one announced object is already used up, so any edit object is too many. As with the
       // types above, the count is the largest one and its sum with 1 must not wrap.
       bw.BeginArray_t(ec, "EditObjectTypes", "EDTY", 0x7FFFFFFF);
     },
     "Invalid number of edit objects"},
    {"an object described as a resource that is none", [](CBaseWrite &bw, CExceptionContext &ec) {
       MdInfo(bw, ec, 0, 0, 2, 1);
       for (const char *str : {"RFIL", "IDNT"}) MdEmpty(bw, ec, "", str);
       bw.BeginArray_t(ec, "ExternalTypes", "EXTY", 1);
       bw.WriteULONG_t(ec, "Type", 0);
       bw.WriteString_t(ec, "Name", "CResource");
       bw.EndArray_t(ec);
       bw.BeginArray_t(ec, "InternalTypes", "INTY", 1);
       bw.BeginChunk_t(ec, "DataType", "DTTY");
       bw.WriteULONG_t(ec, "DataType", 1);
       bw.WriteString_t(ec, "Name", "CMdThing");
       bw.WriteULONG_t(ec, "Format", 0);  // an older form
       bw.WriteTypeKind_t(ec, "Type", DTK_STRUCT);
       // The stored description says that CMdThing derives from type 0, CResource, while the class
       // declared here derives from CObject. The file and the program thus disagree on whether
       // object 0 is a resource.
       bw.WriteULONG_t(ec, "Base", 0);
       bw.BeginArray_t(ec, "StructMembers", "STMB", 0);
       bw.EndArray_t(ec);
       bw.EndChunk_t(ec);
       bw.EndArray_t(ec);
       MdEmpty(bw, ec, "", "EXOB");
       bw.BeginArray_t(ec, "InternalObjectTypes", "OBTY", 1);
       bw.WriteULONG_t(ec, "Object", 0);
       bw.WriteULONG_t(ec, "Type", 1);
       bw.EndArray_t(ec);
     },
     "Object 0 is described as a resource and is none, or the other way round."},
    // A value must be stored as the type its object was created as.
    {"a value stored as another type than its object", [](CBaseWrite &bw, CExceptionContext &ec) {
       // Object 0 was created as type 0, CMdThing, but its value claims type 1, CResource. Reading
       // it would write one type's members into the other's memory.
       MdTwoThingsAndValueTypes(bw, ec, 1);
     },
     "Invalid type index"},
    {"a value stored as a type out of bounds", [](CBaseWrite &bw, CExceptionContext &ec) {
       // Only the indices 0 and 1 exist, so 7 would look outside the table.
       MdTwoThingsAndValueTypes(bw, ec, 7);
     },
     "Invalid type index"},
  };
  for (const SMdDamage &dmg : admg) {
    CStream strm;
    strm.CreateMemoryStream();
    CExceptionContext ec;
    CBinWrite bw(nullptr, &strm);
    bw.WriteHeader_t(ec);
    dmg.d_pfWrite(bw, ec);
    // The damage must lie in what was written, not in the writing, so an error here means the case
    // itself is broken.
    ASSERT_FALSE(ec.HasException()) << dmg.d_strCase << ": " << ec.GetText();
    strm.SetPos_t(ec, 0);
    const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
    EXPECT_EQ(mp.mp_pvObject, nullptr) << dmg.d_strCase;
    EXPECT_NE(std::string(ec.GetText()).find(dmg.d_strError), std::string::npos)
      << dmg.d_strCase << ": " << ec.GetText();
    // The depth must be back at zero after each failure, or the next case would be taken for a
    // nested read.
    EXPECT_EQ(mdGetLoadDepth(), 0);
  }
  resRunPendingResourceTasks();
}

// A file whose one reference names resource 1 of B, stored as the type
// named, B obtained with the flags given.
void MdReferenceFile(CStream &strm, ULONG ulFlags, const char *strType) {
  strm.CreateMemoryStream();
  CExceptionContext ec;
  CBinWrite bw(nullptr, &strm);
  bw.WriteHeader_t(ec);
  // Announces two objects, of which number 1 is the reference; object 0 would be the main one. The
  // bytes end after the external objects, so this suits only reads that are meant to fail at the
  // reference.
  MdInfo(bw, ec, 1, 0, 1, 2);
  bw.BeginArray_t(ec, "ResourceFiles", "RFIL", 1);
  bw.WriteULONG_t(ec, "File", 0);
  bw.WriteULONG_t(ec, "Flags", ulFlags);
  bw.WriteString_t(ec, "FileName", "Content/Md/B.dat");
  bw.EndArray_t(ec);
  MdEmpty(bw, ec, "", "IDNT");
  bw.BeginArray_t(ec, "ExternalTypes", "EXTY", 1);
  bw.WriteULONG_t(ec, "Type", 0);
  bw.WriteString_t(ec, "Name", strType);
  bw.EndArray_t(ec);
  MdEmpty(bw, ec, "", "INTY");
  bw.BeginArray_t(ec, "ExternalObjects", "EXOB", 1);
  bw.WriteULONG_t(ec, "Object", 1);
  bw.WriteULONG_t(ec, "File", 0);
  bw.WriteULONG_t(ec, "ObtType", 0);
  bw.WriteULONG_t(ec, "ResID", 1);
  bw.WriteULONG_t(ec, "Type", 0);
  bw.EndArray_t(ec);
  strm.SetPos_t(ec, 0);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
}

TEST_F(MetaDataFile, AMissingResourceWithoutDefaultFailsTheRead) {
  // B exists but has its resource under ID 5, so the reference to ID 1 finds the file and not the
  // resource. An ordinary class would get its default here; the abstract one has none, and the
  // read fails.
  ASSERT_EQ(WriteSecondWithID5(), "");
  CStream strm;
  MdReferenceFile(strm, 0, "CMdAbstract");
  CExceptionContext ec;
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  EXPECT_EQ(mp.mp_pvObject, nullptr);
  EXPECT_NE(std::string(ec.GetText()).find("Resource Content/Md/B.dat:1 (CMdAbstract) not found."), std::string::npos)
    << ec.GetText();
  // B was loaded first and stays in the stock.
  EXPECT_NE(resFindFileByName("Content/Md/B.dat"), nullptr);
}

// The stock is asked only for resource classes: a reference stored as some
// other type (here an integer) fails the read, loaded file or deferred.
TEST_F(MetaDataFile, AReferenceStoredAsNoResourceTypeFailsTheRead) {
  ASSERT_EQ(WriteSecondWithID5(), "");
  // With no flags B is loaded and would be searched; with 0x20000 a proxy would be made instead.
  // Both ways must check the type first.
  for (const ULONG ulFlags : {0UL, 0x20000UL}) {
    SCOPED_TRACE(ulFlags);
    CStream strm;
    MdReferenceFile(strm, ulFlags, "INDEX");
    CExceptionContext ec;
    const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
    EXPECT_EQ(mp.mp_pvObject, nullptr);
    EXPECT_NE(std::string(ec.GetText()).find("Invalid resource data type."), std::string::npos) << ec.GetText();
  }
}

// A variant whose kind this build does not know reads as void, and copying
// it (as starting a macro entity does) is safe.
TEST_F(MetaDataFile, AVariantOfAnUnknownKindReadsAsVoid) {
  CMdVariantHolder *pvh = rtNew<CMdVariantHolder>();
  pvh->mvh_vnt = CVariant::FromIndex(7);
  // This also deletes the file that held the variant, so only the bytes are left to work on.
  std::string strBytes = MdWrittenResource(pvh);
  const size_t iAt = strBytes.find("CVariantImpINDEX");
  ASSERT_NE(iAt, std::string::npos);
  // "CVariantImp" has 11 letters, so the changed byte is the first letter of the kind behind it.
  // The length stays the same, and only the lookup of the kind fails.
  strBytes[iAt + 11] = 'Q';  // "CVariantImpQNDEX": no such kind here
  CResourceFile *prf = MdReadBack(strBytes);
  ASSERT_NE(prf, nullptr);
  CMdVariantHolder *pvhRead = static_cast<CMdVariantHolder *>(prf->GetDefaultResource().Get());
  ASSERT_NE(pvhRead, nullptr);
  EXPECT_TRUE(pvhRead->mvh_vnt.IsVoid());
  // Copying goes through the variant's inner pointer, which must have been left in a state that a
  // copy can handle.
  const CVariant vntCopy = pvhRead->mvh_vnt;
  EXPECT_TRUE(vntCopy.IsVoid());
  obDeleteObject(prf);
}

// A stored container whose name matches a current one while its element
// description stands for another type: the elements are skipped with a
// warning, never read at the other type's offsets.
TEST_F(MetaDataFile, ElementsDescribedAsAnotherTypeAreSkipped) {
  CMdListHolder *plh = rtNew<CMdListHolder>();
  plh->mlh_avnt.Push() = CVariant::FromIndex(7);
  std::string strBytes = MdWrittenResource(plh);
  // The length 8 in front picks out the name "CVariant" itself and passes over longer names that
  // begin with the same letters.
  const size_t iAt = strBytes.find(std::string("\x08\0\0\0", 4) + "CVariant");
  ASSERT_NE(iAt, std::string::npos);
  // Both names have eight letters, so the stored length stays right. The container keeps its own
  // name and still matches; only the type that describes its elements is now another.
  strBytes.replace(iAt + 4, 8, "CMdOther");
  CLogLines ll(LL_WARNING);
  CResourceFile *prf = MdReadBack(strBytes);
  ASSERT_NE(prf, nullptr);
  CMdListHolder *plhRead = static_cast<CMdListHolder *>(prf->GetDefaultResource().Get());
  ASSERT_NE(plhRead, nullptr);
  // The element keeps its place in the list but stays void: the count comes from the container,
  // and only the element's value is skipped.
  ASSERT_EQ(plhRead->mlh_avnt.Count(), 1);
  EXPECT_TRUE(plhRead->mlh_avnt[0].IsVoid());
  EXPECT_TRUE(ll.HasSubstring("Cannot read a value of type 'CMdOther' into 'CVariant'; it is skipped."));
  obDeleteObject(prf);
}

}  // namespace
