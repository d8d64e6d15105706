// A file read while another file's objects are made: the inner read uses
// the same types as the outer one, and each file comes back whole.

#include "Engine/Files/Tests/Resources/ResourceTestTypes.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <string>

// A thing whose construction reads the armed bytes as a file, once: as an
// effect that loads its resources when made.
class CNrThing : public CObject {
public:
  // While this is set, the next thing constructed reads these bytes as a file. Null means not
  // armed, and construction then does nothing more.
  static const std::string *nt_pstrInnerBytes;
  // The file read by the constructor is kept here, because a constructor can't return it. TearDown
  // deletes it.
  static CResourceFile *nt_prfInner;
  // The inner read has an exception context of its own, and its text is kept here so that the test
  // can tell an inner failure from an outer one.
  static std::string nt_strInnerError;
  INDEX nt_iValue = 0;
  CNrThing();
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CNrThing>(); }
};
const std::string *CNrThing::nt_pstrInnerBytes = nullptr;
CResourceFile *CNrThing::nt_prfInner = nullptr;
std::string CNrThing::nt_strInnerError;

// A holder owns two things of the same type. When the first is made and sets off the inner read,
// the outer file still has a second one to come, so damage to shared type data would show in the
// values.
class CNrHolder : public CResource {
public:
  INDEX nh_iValue = 0;
  CNrThing *nh_pthFirst = nullptr;
  CNrThing *nh_pthSecond = nullptr;
  ~CNrHolder() override {
    obDeleteObject(nh_pthFirst);
    obDeleteObject(nh_pthSecond);
  }
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CNrHolder>(); }
};

static constexpr SDeclMember _admNrThing[] = {
  MD_MEMBER(CNrThing, nt_iValue, "INDEX"),
};
// mdByIndex(0) names the record numbered 0 in the block below, the pointer type. MDF_OWNS makes
// the things part of the holder's own file.
static constexpr SDeclMember _admNrHolder[] = {
  MD_MEMBER(CNrHolder, nh_iValue, "INDEX"),
  MD_MEMBER(CNrHolder, nh_pthFirst, mdByIndex(0)).Flags(MDF_OWNS),
  MD_MEMBER(CNrHolder, nh_pthSecond, mdByIndex(0)).Flags(MDF_OWNS),
};
static constexpr SDeclRecord _adrNestedReadTest[] = {
  mdPointerType(0, "CNrThing*", "CNrThing"),
  mdStruct<CNrThing>("CNrThing").Base("CObject").Members(_admNrThing),
  mdStruct<CNrHolder>("CNrHolder").Base("CResource").Members(_admNrHolder),
};
MD_DECLARE_BLOCK("NestedReadTest", "Types", _adrNestedReadTest);

CNrThing::CNrThing() {
  if (nt_pstrInnerBytes == nullptr) return;
  const std::string *pstrBytes = nt_pstrInnerBytes;
  // Disarming comes before the read. The inner file contains things too, and their constructors
  // would otherwise start the same read again without end.
  nt_pstrInnerBytes = nullptr;
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  strm.Write_t(ec, pstrBytes->data(), (SLONG)pstrBytes->size());
  // Writing leaves the stream at its end, so it is set back to the start before the read.
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  nt_prfInner = static_cast<CResourceFile *>(mp.mp_pvObject);
  nt_strInnerError = ec.GetText();
}

namespace {

class NestedRead : public ResourceTest {
protected:
  void SetUp() override {
    ResourceTest::SetUp();
    // A declared module stays for the whole program run, so later tests of this fixture find it
    // and do not declare it twice.
    if (modFindModule("NestedReadTest") == nullptr) mdDeclareModule("NestedReadTest");
  }
  void TearDown() override {
    // Statics outlive a test, so arming, file and error text are all put back for the next one.
    CNrThing::nt_pstrInnerBytes = nullptr;
    obDeleteObject(CNrThing::nt_prfInner);
    CNrThing::nt_prfInner = nullptr;
    CNrThing::nt_strInnerError.clear();
  }
  // The bytes of a file whose default resource is a holder of the values.
  static std::string Written(INDEX iHolder, INDEX iFirst, INDEX iSecond) {
    CResourceFile *prf = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
    prf->SetName("Content/Nr/File.dat");
    CNrHolder *pnh = rtNew<CNrHolder>();
    pnh->nh_iValue = iHolder;
    // These things must be made while nothing is armed, or the first of them would use up the
    // armed bytes here instead of during the outer read.
    pnh->nh_pthFirst = rtNew<CNrThing>();
    pnh->nh_pthFirst->nt_iValue = iFirst;
    pnh->nh_pthSecond = rtNew<CNrThing>();
    pnh->nh_pthSecond->nt_iValue = iSecond;
    prf->AssignResourceID(pnh, -1);
    CExceptionContext ec;
    CStream strm;
    strm.CreateMemoryStream();
    mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CResourceFile>(), prf);
    // The holder was assigned to the file and is not touched after this; the bytes live on in the
    // stream and are copied out below.
    obDeleteObject(prf);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    std::string str((size_t)strm.GetSize(), '\0');
    strm.SetPos_t(ec, 0);
    strm.Read_t(ec, str.data(), (SLONG)str.size());
    return str;
  }
  // "holder first second" of a file's default holder; "none" without one.
  static std::string Values(CResourceFile *prf) {
    // A null file, a default resource of another type and a missing thing all end in "none", so a
    // failed read shows up as a plain mismatch and not as a crash.
    CNrHolder *pnh = prf != nullptr ? dynamic_cast<CNrHolder *>(prf->GetDefaultResource().Get()) : nullptr;
    if (pnh == nullptr || pnh->nh_pthFirst == nullptr || pnh->nh_pthSecond == nullptr) return "none";
    return std::to_string(pnh->nh_iValue) + " " + std::to_string(pnh->nh_pthFirst->nt_iValue) + " " +
           std::to_string(pnh->nh_pthSecond->nt_iValue);
  }
};

}  // namespace

TEST_F(NestedRead, AFileReadWhileAnotherIsMadeLeavesBothWhole) {
  const std::string strInner = Written(5, 50, 51);
  const std::string strOuter = Written(7, 70, 71);
  // Arming waits until both files are written. Reading the outer file then makes its first thing,
  // whose constructor reads the inner file to the end before the outer read goes on. The values of
  // the two files differ throughout, so a mix-up can't pass unseen.
  CNrThing::nt_pstrInnerBytes = &strInner;
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  strm.Write_t(ec, strOuter.data(), (SLONG)strOuter.size());
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  CResourceFile *prfOuter = static_cast<CResourceFile *>(mp.mp_pvObject);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(CNrThing::nt_strInnerError, "");
  EXPECT_EQ(Values(CNrThing::nt_prfInner), "5 50 51");
  EXPECT_EQ(Values(prfOuter), "7 70 71");
  obDeleteObject(prfOuter);
  // The reader is left as before: a later file reads on its own.
  CResourceFile *prfAgain = nullptr;
  {
    CExceptionContext ecAgain;
    CStream strmAgain;
    strmAgain.CreateMemoryStream();
    strmAgain.Write_t(ecAgain, strInner.data(), (SLONG)strInner.size());
    strmAgain.SetPos_t(ecAgain, 0);
    // Nothing is armed any more, so this is a plain read of the inner bytes with no second read
    // inside it.
    prfAgain = static_cast<CResourceFile *>(mdReadMetaDataFile_t(ecAgain, strmAgain).mp_pvObject);
    EXPECT_FALSE(ecAgain.HasException()) << ecAgain.GetText();
  }
  EXPECT_EQ(Values(prfAgain), "5 50 51");
  obDeleteObject(prfAgain);
}
