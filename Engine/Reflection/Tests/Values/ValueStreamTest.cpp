// Values in metadata streams: the byte form, the other byte order, packed
// colours, the text encoding, and damaged streams.

#include "Engine/Reflection/Tests/Values/ValueStreamSupport.h"
#include "Engine/Reflection/Tests/ReflectionTestSupport.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Types/TypeCheck.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Base/Memory/SmartObject.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <cstring>
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include <gtest/gtest.h>
#include <cstddef>

namespace {

// A stream's header and two words: two values, or two object indices.
std::vector<UBYTE> VstHeaderAndTwoWords(ULONG ulFirst, ULONG ulSecond) {
  std::vector<UBYTE> aub = vst::Header(10, FALSE);
  vst::AppendULONG(aub, ulFirst);
  vst::AppendULONG(aub, ulSecond);
  return aub;
}

// The release hook is empty, so an object whose last Ptr goes away stays alive. That lets a test
// look at it afterwards and delete it itself with mdDeleteObject.
class CVstThing : public CSmartObject {
public:
  INDEX vt_iValue = 0;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CVstThing>(); }
  void OnLastReferenceReleased(void) override {}
};
// Shares only the CObject base with CVstThing, so an index that leads to one of these is the wrong
// type for a CVstThing pointer.
class CVstOther : public CObject {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CVstOther>(); }
};

// The last record names its element type with mdByIndex(1), the number given to the CVstThing*
// record. Renumbering one means changing the other.
constexpr SDeclRecord _adrValueStream[] = {
  mdStruct<CVstThing>("CVstThing").Base("CSmartObject"),
  mdStruct<CVstOther>("CVstOther").Base("CObject"),
  mdSmartPointerType(0, "Ptr<CVstThing>", "CVstThing"),
  mdPointerType(1, "CVstThing*", "CVstThing"),
  mdDynamicContainerType(2, "CDynamicContainer<CVstThing>", "CVstThing"),
  mdStaticArrayType(3, "CStaticArray<UWORD>", "UWORD"),
  mdStaticArrayType(4, "CStaticArray<CVstThing*>", mdByIndex(1)),
};
MD_DECLARE_BLOCK("ValueStreamTest", "Values", _adrValueStream);

// The block is allocated under T's own data type, which is what lets a test follow it in that
// type's memory counters. The object is then built in place, and the tests give it back through
// mdDeleteObject with the same type.
template<class T> T *NewObject(void) { return ::new (memAllocate(sizeof(T), mdTypeOf<T>())) T; }

class ValueStream : public ::testing::Test {
protected:
  // Runs before each test, while declared modules stay for the whole process; the lookups keep a
  // module from being declared twice. Lenient loading is a global switch, so it is cleared here
  // and again in TearDown, whatever way a test ends.
  void SetUp() override {
    mdDeclareBuiltinTypes();
    if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
    if (modFindModule("ValueStreamTest") == nullptr) mdDeclareModule("ValueStreamTest");
    md_bLenientLoading = FALSE;
  }
  void TearDown() override { md_bLenientLoading = FALSE; }
  static CDataType *Type(const char *strName) {
    CDataType *pdt = mdFindDataTypeByName(strName);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a pointer. After a failure the caller gets null.
    EXPECT_NE(pdt, nullptr) << strName;
    return pdt;
  }
};

struct SVstPair {
  ULONG vp_ul;
  UWORD vp_uw;
};

TEST_F(ValueStream, StructBodyAndHeaderAreByteExact) {
  CDataType *pdt = rtt::Struct("VstPair", sizeof(SVstPair), "", {
    {"ULONG", "vp_ul", offsetof(SVstPair, vp_ul), 0}, {"UWORD", "vp_uw", offsetof(SVstPair, vp_uw), 0}});
  SVstPair pair = {1, 2};
  vst::CWriter wr;
  CExceptionContext ec;
  wr.Write(ec, pdt, &pair);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // Four bytes for the ULONG and two for the UWORD, low byte first. The struct is padded to a
  // multiple of its alignment in memory, but the padding is not written: members are stored one
  // after another.
  EXPECT_EQ(wr.Body(), (std::vector<UBYTE>{1, 0, 0, 0, 2, 0}));
  const std::vector<UBYTE> aubAll = wr.All();
  // Compares the first 16 bytes: eight of magic, four of cookie and four of version, 0x0A being
  // 10. Whatever the header holds after them is left out of the comparison.
  EXPECT_EQ(std::vector<UBYTE>(aubAll.begin(), aubAll.begin() + 16),
            (std::vector<UBYTE>{'D', 'R', 'A', 'V', 'M', 'E', 'T', 'A', 0xCD, 0xAB, 0x34, 0x12, 0x0A, 0, 0, 0}));

  // And back.
  SVstPair pairRead = {0, 0};
  // The reader gets the whole file rather than the body, since Open has to find the header first.
  vst::CReader rd(aubAll);
  rd.Open(ec);
  rd.Read(ec, pdt, &pairRead, pdt);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(pairRead.vp_ul, 1u);
  EXPECT_EQ(pairRead.vp_uw, 2u);
  EXPECT_TRUE(rd.AtEnd());
}

struct SVstSwap {
  ULONG vs_ul;
  CStaticArray<UWORD> vs_auw;
};

TEST_F(ValueStream, OtherByteOrderReversesIntegersAndPlainElements) {
  CDataType *pdt = rtt::Struct("VstSwap", sizeof(SVstSwap), "", {
    {"ULONG", "vs_ul", offsetof(SVstSwap, vs_ul), 0},
    {"CStaticArray<UWORD>", "vs_auw", offsetof(SVstSwap, vs_auw), 0}});
  std::vector<UBYTE> aub = vst::Header(10, TRUE);
  // Only integers are reversed. The tag STAR is a run of characters and reads the same in either
  // order, while 0, 0, 0, 2 is a count of 2 and the pair 0x01, 0x02 becomes 0x0102.
  vst::Append(aub, {0x11, 0x22, 0x33, 0x44, 'S', 'T', 'A', 'R', 0, 0, 0, 2, 0x01, 0x02, 0x03, 0x04});
  SVstSwap swap;
  swap.vs_ul = 0;
  vst::CReader rd(aub);
  CExceptionContext ec;
  rd.Open(ec);
  // The byte order is known only once Open has read the cookie.
  EXPECT_TRUE(mdIsReadByteSwapped());
  rd.Read(ec, pdt, &swap, pdt);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(swap.vs_ul, 0x11223344u);
  ASSERT_EQ(swap.vs_auw.Count(), 2);
  EXPECT_EQ(swap.vs_auw[0], 0x0102);
  EXPECT_EQ(swap.vs_auw[1], 0x0304);
}

TEST_F(ValueStream, PackedColourReadsIntoFloatColour) {
  // Both words hold the same colour, one for each read. In 0x80FF0000 the top byte is alpha, 0x80
  // = 128, which becomes 128/255; the next is red, 0xFF, which becomes 1.0; green and blue are 0.
  // Color3f has no place for alpha, so it is dropped.
  std::vector<UBYTE> aub = VstHeaderAndTwoWords(0x80FF0000UL, 0x80FF0000UL);
  Color4f col(0, 0, 0, 0);
  Color3f col3(0, 0, 0);
  vst::CReader rd(aub);
  CExceptionContext ec;
  rd.Open(ec);
  rd.Read(ec, Type("COLOR"), &col, Type("Color4f"));
  rd.Read(ec, Type("COLOR"), &col3, Type("Color3f"));
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(col, Color4f(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
  EXPECT_EQ(col3, Color3f(1.0f, 0.0f, 0.0f));
}

TEST_F(ValueStream, StringsAndTranslatableStringsRoundTrip) {
  CString str = "plain";
  CTransString ts;
  ts.ts_strHeader = "KEY";
  ts.ts_strValue = "text";
  vst::CWriter wr;
  CExceptionContext ec;
  wr.Write(ec, Type("CString"), &str);
  wr.Write(ec, Type("CTransString"), &ts);
  // Written as a plain CString a second time so that the last read below can name CString as the
  // stored type and CTransString as the declared one. The reads must follow the order of these
  // three writes, as nothing here seeks.
  wr.Write(ec, Type("CString"), &str);
  CString strRead;
  CTransString tsRead, tsFromString;
  vst::CReader rd(wr.All());
  rd.Open(ec);
  rd.Read(ec, Type("CString"), &strRead, Type("CString"));
  rd.Read(ec, Type("CTransString"), &tsRead, Type("CTransString"));
  // A plain text stored where a translatable one is declared fills its text.
  rd.Read(ec, Type("CString"), &tsFromString, Type("CTransString"));
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_STREQ(strRead, "plain");
  EXPECT_STREQ(tsRead.ts_strHeader, "KEY");
  EXPECT_STREQ(tsRead.ts_strValue, "text");
  EXPECT_STREQ(tsFromString.ts_strValue, "plain");
  EXPECT_TRUE(rd.AtEnd());
  // Editors show the two members under their display names.
  const CDataType *pdtTrans = Type("CTransString");
  EXPECT_STREQ(pdtTrans->GetMemberRecord(0)->stm_idDisplayName.GetName(), "Identifier");
  EXPECT_STREQ(pdtTrans->GetMemberRecord(1)->stm_idDisplayName.GetName(), "String");
}

TEST_F(ValueStream, SmartPointerReadsBackFromTheTextEncoding) {
  CVstThing *pth = NewObject<CVstThing>();
  Ptr<CVstThing> ptr;
  {
    // The 0 after SmartPtr is an index into the object table, which AddObject fills after Open.
    // The reader lives only in this block, so the referenced flag is looked at inside it, while
    // the pointer is checked after the reader has closed.
    vst::CReader rd(std::string("BrovikEngine2 MetaData Version 10 {\r\n\r\n  SmartPtr: 0\r\n"));
    CExceptionContext ec;
    rd.Open(ec);
    rd.AddObject(Type("CVstThing"), pth);
    rd.Read(ec, Type("Ptr<CVstThing>"), &ptr, Type("Ptr<CVstThing>"));
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    EXPECT_TRUE(mdGetReadState().mrs_abReferenced[0]);
  }
  EXPECT_EQ(ptr.Get(), pth);
  // One reference, held by ptr: loading through the table adds none of its own that would outlast
  // the reader.
  EXPECT_EQ(pth->so_ctReferences, 1);
  // The reference goes before the object does. Deleting first would leave ptr to release an object
  // that no longer exists.
  ptr = nullptr;
  mdDeleteObject(Type("CVstThing"), pth);
}

TEST_F(ValueStream, ObjectIndicesAreCheckedAgainstTheTable) {
  CVstThing *pth = NewObject<CVstThing>();
  // Both targets start out non-null. That shows that index -1 really stores null in the first, and
  // that the failed read leaves the second as it was.
  CVstThing *apth[2] = {pth, pth};
  // -1: null; one past a table of one
  std::vector<UBYTE> aub = VstHeaderAndTwoWords(0xFFFFFFFFUL, 1);
  vst::CReader rd(aub);
  CExceptionContext ec;
  rd.Open(ec);
  rd.AddObject(Type("CVstThing"), pth);
  rd.Read(ec, Type("CVstThing*"), &apth[0], Type("CVstThing*"));
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(apth[0], nullptr);
  rd.Read(ec, Type("CVstThing*"), &apth[1], Type("CVstThing*"));
  // The figures are the index and the table size: index 1 in a table of 1, whose only valid index
  // is 0.
  EXPECT_STREQ(ec.GetText(), "<memory stream>: Object index out of bounds. (1/1)");
  EXPECT_EQ(apth[1], pth);
  mdDeleteObject(Type("CVstThing"), pth);
}

// Two owners of one object would delete it twice.
TEST_F(ValueStream, AnObjectIsOwnedOnce) {
  CVstThing *pth = NewObject<CVstThing>();
  CVstThing *apth[2] = {nullptr, nullptr};
  std::vector<UBYTE> aub = VstHeaderAndTwoWords(0, 0);
  vst::CReader rd(aub);
  CExceptionContext ec;
  rd.Open(ec);
  rd.AddObject(Type("CVstThing"), pth);
  // With MDF_OWNS the read claims object 0 for this pointer. The second word names object 0 again,
  // so the next read is refused and its target stays null, which leaves a single pointer to delete
  // through.
  rd.Read(ec, Type("CVstThing*"), &apth[0], Type("CVstThing*"), MDF_OWNS);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  rd.Read(ec, Type("CVstThing*"), &apth[1], Type("CVstThing*"), MDF_OWNS);
  EXPECT_STREQ(ec.GetText(), "<memory stream>: Object 0 cannot be owned here.");
  EXPECT_EQ(apth[0], pth);
  EXPECT_EQ(apth[1], nullptr);
  mdDeleteObject(Type("CVstThing"), pth);
}

TEST_F(ValueStream, WrongTypedPointerFailsOrWarnsWhenLenient) {
  CVstOther *pot = NewObject<CVstOther>();
  std::vector<UBYTE> aub = VstHeaderAndTwoWords(0, 0);
  vst::CReader rd(aub);
  CExceptionContext ec;
  rd.Open(ec);
  rd.AddObject(Type("CVstOther"), pot);
  CVstThing *pth = nullptr;
  rd.Read(ec, Type("CVstThing*"), &pth, Type("CVstThing*"));
  EXPECT_TRUE(strHasPrefix(ec.GetText(), "<memory stream>: Wrong type of object. Cannot assign '"));
  // The target is still null, so the message shows NULL as the value it could not assign to,
  // together with the declared type. The text between the prefix and the class name is not
  // compared.
  EXPECT_NE(strstr(ec.GetText(), "(class CVstOther)' to 'NULL (class CVstThing*)'.\n"), nullptr) << ec.GetText();
  EXPECT_EQ(pth, nullptr);

  // The same mismatch is read again from the second word. The old exception has to go first, or
  // the check after the read would see it instead of the new result.
  ec.ClearException();
  md_bLenientLoading = TRUE;
  // Capturing starts only now, so the single expected line comes from the lenient read alone.
  CLogLines ll(LL_WARNING);
  rd.Read(ec, Type("CVstThing*"), &pth, Type("CVstThing*"));
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(pth, nullptr);
  ASSERT_EQ(ll.Lines().size(), 1u);
  EXPECT_NE(ll.Lines()[0].find("Wrong type of object."), std::string::npos);
  mdDeleteObject(Type("CVstOther"), pot);
}

// The entries of a pointer array are checked one by one, in either byte
// order: a null entry, an index out of the table and an object of the wrong
// type in a run of accepted ones.
TEST_F(ValueStream, PointerArrayEntriesAreCheckedEach) {
  CVstThing *pthA = NewObject<CVstThing>();
  CVstThing *pthB = NewObject<CVstThing>();
  CVstOther *pot = NewObject<CVstOther>();
  CDataType *pdtArray = Type("CStaticArray<CVstThing*>");
  struct SCase {
    BOOL c_bSwapped, c_bLenient;
    std::vector<ULONG> c_aulIndices;
    const char *c_strError;  // prefix, or null
    std::vector<INDEX> c_aiExpected;  // 0 A, 1 B, -1 null
  };
  // The table holds A at 0, B at 1 and the CVstOther at 2, so 2 is the wrong type and 9 lies
  // outside (9/3). A strict failure stops at the bad entry: {0, 1, 0, 2, 0} gives A, B, A and then
  // null for entries 3 and 4, though the last index was valid. A lenient read nulls only the bad
  // entries and goes on, so {0, 2, 0, 2, 1} still ends with B.
  const SCase acs[] = {
    {FALSE, FALSE, {0, 0xFFFFFFFFUL, 1, 0, 1}, nullptr, {0, -1, 1, 0, 1}},
    {TRUE, FALSE, {0, 0xFFFFFFFFUL, 1, 0, 1}, nullptr, {0, -1, 1, 0, 1}},
    {FALSE, FALSE, {0, 1, 0, 2, 0}, "<memory stream>: Wrong type of object. Cannot assign '", {0, 1, 0, -1, -1}},
    {TRUE, FALSE, {0, 1, 2, 0}, "<memory stream>: Wrong type of object. Cannot assign '", {0, 1, -1, -1}},
    {FALSE, TRUE, {0, 2, 0, 2, 1}, nullptr, {0, -1, 0, -1, 1}},
    {FALSE, FALSE, {0, 1, 9, 0}, "<memory stream>: Object index out of bounds. (9/3)", {0, 1, -1, -1}},
  };
  for (const SCase &c : acs) {
    // AppendULONG writes the low byte first, so a swapped case reverses the word beforehand. The
    // count goes through this as well as the indices; the tag does not.
    auto Word = [&](std::vector<UBYTE> &aub, ULONG ul) { vst::AppendULONG(aub, c.c_bSwapped ? __builtin_bswap32(ul) : ul); };
    std::vector<UBYTE> aub = vst::Header(10, c.c_bSwapped);
    vst::Append(aub, {'S', 'T', 'A', 'R'});
    Word(aub, (ULONG)c.c_aulIndices.size());
    for (ULONG ul : c.c_aulIndices) Word(aub, ul);
    vst::CReader rd(aub);
    CExceptionContext ec;
    rd.Open(ec);
    rd.AddObject(Type("CVstThing"), pthA);
    rd.AddObject(Type("CVstThing"), pthB);
    rd.AddObject(Type("CVstOther"), pot);
    md_bLenientLoading = c.c_bLenient;
    CLogLines ll(LL_WARNING);
    CStaticArray<CVstThing *> apth;
    rd.Read(ec, pdtArray, &apth, pdtArray);
    // Switched off right after the read, so a failed ASSERT further down cannot carry leniency
    // into another case.
    md_bLenientLoading = FALSE;
    if (c.c_strError == nullptr) {
      EXPECT_FALSE(ec.HasException()) << ec.GetText();
    } else {
      EXPECT_TRUE(strHasPrefix(ec.GetText(), c.c_strError)) << ec.GetText();
    }
    // The lenient case has two entries of the wrong type, and each gives its own warning. Strict
    // cases report through the exception and log no warning.
    EXPECT_EQ(ll.Lines().size(), c.c_bLenient ? 2u : 0u);
    // The array has its full length even when the read fails partway. The entries not reached must
    // therefore be null, not left uninitialised.
    ASSERT_EQ(apth.Count(), (INDEX)c.c_aiExpected.size());
    for (INDEX i = 0; i < apth.Count(); i++) {
      const INDEX iExpected = c.c_aiExpected[(size_t)i];
      EXPECT_EQ(apth[i], iExpected == 0 ? pthA : iExpected == 1 ? pthB : nullptr) << "entry " << i;
    }
  }
  mdDeleteObject(Type("CVstThing"), pthA);
  mdDeleteObject(Type("CVstThing"), pthB);
  mdDeleteObject(Type("CVstOther"), pot);
}

TEST_F(ValueStream, OwningPointerRefusedAfterDeletingItsObjectBecomesNull) {
  CVstOther *pot = NewObject<CVstOther>();
  CVstThing *pthOld = NewObject<CVstThing>();
  // Counted after pthOld was made, so the figure includes it and the deletion shows as one less.
  const SLONG slLive = memGetTypeCounters(mdTypeOf<CVstThing>()).mc_slLiveObjects;
  std::vector<UBYTE> aub = vst::Header(10, FALSE);
  vst::AppendULONG(aub, 0);
  vst::CReader rd(aub);
  CExceptionContext ec;
  rd.Open(ec);
  rd.AddObject(Type("CVstOther"), pot);
  md_bLenientLoading = TRUE;
  CVstThing *pth = pthOld;
  // An owning read deletes the old target before it stores the new one. Object 0 is a CVstOther,
  // so nothing can be stored in its place, and lenient loading lets the read end without an
  // exception. The pointer must then be null, as its old value refers to a deleted object. For the
  // same reason pthOld is not deleted at the end.
  rd.Read(ec, Type("CVstThing*"), &pth, Type("CVstThing*"), MDF_OWNS);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(pth, nullptr);
  EXPECT_EQ(memGetTypeCounters(mdTypeOf<CVstThing>()).mc_slLiveObjects, slLive - 1);
  mdDeleteObject(Type("CVstOther"), pot);
}

TEST_F(ValueStream, ContainerKeepsNullEntriesInPlaceWhenFlagged) {
  CVstThing *pth = NewObject<CVstThing>();
  CVstOther *pot = NewObject<CVstOther>();
  std::vector<UBYTE> aub = vst::Header(10, FALSE);
  // The same body twice, one for each read. Its three entries are a wrong type, the CVstThing and
  // a null.
  for (INDEX i = 0; i < 2; i++) {
    vst::Append(aub, {'D', 'C', 'O', 'N', 3, 0, 0, 0});
    vst::AppendULONG(aub, 1);  // the wrong type
    vst::AppendULONG(aub, 0);
    vst::AppendULONG(aub, 0xFFFFFFFFUL);
  }
  vst::CReader rd(aub);
  CExceptionContext ec;
  rd.Open(ec);
  rd.AddObject(Type("CVstThing"), pth);
  rd.AddObject(Type("CVstOther"), pot);
  CDataType *pdtContainer = Type("CDynamicContainer<CVstThing>");
  CDynamicContainer<CVstThing> cKeep, cDrop;
  // Lenient loading is off here, yet the entry of the wrong type raises no exception: a container
  // treats it as null. With MDF_KEEPNULLS the positions hold, giving null, pth, null; without it
  // only pth is left and moves to index 0.
  rd.Read(ec, pdtContainer, &cKeep, pdtContainer, MDF_KEEPNULLS);
  rd.Read(ec, pdtContainer, &cDrop, pdtContainer);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  ASSERT_EQ(cKeep.Count(), 3);
  EXPECT_EQ(cKeep[0], nullptr);
  EXPECT_EQ(cKeep[1], pth);
  EXPECT_EQ(cKeep[2], nullptr);
  ASSERT_EQ(cDrop.Count(), 1);
  EXPECT_EQ(cDrop[0], pth);
  mdDeleteObject(Type("CVstThing"), pth);
  mdDeleteObject(Type("CVstOther"), pot);
}

TEST_F(ValueStream, CountsBeyondTheStreamFailBeforeAllocating) {
  struct SCase {
    const char *c_strType;
    std::vector<UBYTE> c_aubBody;
  };
  // The first count is 0x7FFFFFFF, which at two bytes an element would ask for almost 4 GB, and
  // the second is 0x40000000. No element data follows either of them.
  const SCase acase[] = {
    {"CStaticArray<UWORD>", {'S', 'T', 'A', 'R', 0xFF, 0xFF, 0xFF, 0x7F}},
    {"CDynamicContainer<CVstThing>", {'D', 'C', 'O', 'N', 0x00, 0x00, 0x00, 0x40}},
    {"CString", {0xF0, 0xFF, 0xFF, 0xFF, 'a'}},
  };
  for (const SCase &c : acase) {
    std::vector<UBYTE> aub = vst::Header(10, FALSE);
    aub.insert(aub.end(), c.c_aubBody.begin(), c.c_aubBody.end());
    vst::CReader rd(aub);
    CExceptionContext ec;
    rd.Open(ec);
    CDataType *pdt = Type(c.c_strType);
    CMetaPointer mp;
    // The cases have different types, so the target is made and deleted through its data type
    // instead of being declared as a local.
    mdCreateObject_t(mp, ec, pdt);
    ASSERT_FALSE(ec.HasException()) << c.c_strType;
    // Taken after the target exists, so only an array block allocated by the read itself could
    // change it.
    const SLONG slLiveBefore = memGetTypeCounters(mdTypeOf<UWORD>()).mc_slLiveArrayBlocks;
    rd.Read(ec, pdt, mp.mp_pvObject, pdt);
    EXPECT_STREQ(ec.GetText(), "<memory stream>: EOF reached!") << c.c_strType;
    EXPECT_EQ(memGetTypeCounters(mdTypeOf<UWORD>()).mc_slLiveArrayBlocks, slLiveBefore);
    mdDeleteObject(pdt, mp.mp_pvObject);
  }
}

// A damaged description: elements of a stored type that takes no bytes. A
// count the stream cannot back is refused before anything loops over it;
// one it can is read, each element skipped.
TEST_F(ValueStream, CountsOfElementsThatTakeNoBytesAreBoundByTheStream) {
  CDataType_Simple *pdtNothing = rtt::Simple("VstNothing", 0, 0, nullptr, FALSE);
  CDataType *pdtStored =
    new (nullptr) CDataType_CStaticArray(IDENT("VstNothings"), 0, nullptr, 16, 0, SDataTypeLink(pdtNothing));
  CDataType *pdtDeclared = Type("CStaticArray<UWORD>");
  struct SCase {
    ULONG c_ulCount;
    const char *c_strError;
  };
  // 0x08000000 is the 134217728 of the message. After the count only four bytes are left in the
  // stream, which cannot back that many values but can back 3.
  const SCase acase[] = {
    {0x08000000, "<memory stream>: Invalid count 134217728 of values of type 'VstNothing' that take no bytes."},
    {3, ""},
  };
  for (const SCase &c : acase) {
    // Reading and skipping must refuse the same count with the same message, so each count goes
    // through both.
    for (const BOOL bSkip : {FALSE, TRUE}) {
      std::vector<UBYTE> aub = vst::Header(10, FALSE);
      vst::Append(aub, {'S', 'T', 'A', 'R'});
      vst::AppendULONG(aub, c.c_ulCount);
      vst::Append(aub, {0, 0, 0, 0});
      vst::CReader rd(aub);
      CExceptionContext ec;
      rd.Open(ec);
      CStaticArray<UWORD> auw;
      if (bSkip) {
        // A skip stores nothing, so the value has no address.
        CMetaValue mv(pdtStored, nullptr, pdtStored, 0, nullptr);
        mdSkipValue_t(ec, mv);
      } else {
        rd.Read(ec, pdtStored, &auw, pdtDeclared);
      }
      EXPECT_STREQ(ec.GetText(), c.c_strError) << c.c_ulCount;
      // A read of count 3 makes three elements, although each stored value is skipped and fills
      // none of them. A skip or a refused count leaves the array empty.
      EXPECT_EQ(auw.Count(), !bSkip && !ec.HasException() ? (INDEX)c.c_ulCount : 0) << c.c_ulCount;
    }
  }
  // The array type links to its element type, so it is deleted first.
  mdDeleteDataType(pdtStored);
  mdDeleteDataType(pdtNothing);
}

// A damaged description nesting arrays of values that take no bytes: each
// count is within the stream, but their product is a billion values. A read
// ends once the file has visited more values than its size can hold; a skip
// once it has skipped more than its size allows, which comes sooner.
TEST_F(ValueStream, NestedValuesThatTakeNoBytesEndWithTheFilesBudget) {
  CDataType_Simple *pdtNothing = rtt::Simple("VstNothingNested", 0, 0, nullptr, FALSE);
  CDataType *apdtLevels[3] = {};
  CDataType *pdtInner = pdtNothing;
  // Each level is an array of 1000 of the level before it: 1000, then 1000000, then 1000000000
  // values at the outermost. pdtInner ends up as that outermost type.
  for (INDEX i = 0; i < 3; i++) {
    SLONG *aslDims = memNewArray<SLONG>(1, nullptr);
    aslDims[0] = 1000;
    apdtLevels[i] = new (nullptr) CDataType_Array(IDENT(i == 0 ? "VstNest1" : i == 1 ? "VstNest2" : "VstNest3"), 0,
                                                  nullptr, 0, 0, SDataTypeLink(pdtInner), 1, aslDims);
    pdtInner = apdtLevels[i];
  }
  for (const BOOL bSkip : {FALSE, TRUE}) {
    std::vector<UBYTE> aub = vst::Header(10, FALSE);
    // The 2000 extra bytes keep each single count of 1000 within the stream, so only the running
    // total can stop the read or the skip.
    aub.resize(aub.size() + 2000, 0);
    vst::CReader rd(aub);
    CExceptionContext ec;
    rd.Open(ec);
    if (bSkip) {
      CMetaValue mv(pdtInner, nullptr, pdtInner, 0, nullptr);
      mdSkipValue_t(ec, mv);
      EXPECT_STREQ(ec.GetText(), "<memory stream>: More values skipped than the size of the file allows.");
    } else {
      // The values take no bytes, so one byte is enough to give the read an address.
      UBYTE ubNothing = 0;
      rd.Read(ec, pdtInner, &ubNothing, pdtInner);
      EXPECT_STREQ(ec.GetText(), "<memory stream>: More values than the size of the file can hold.");
    }
  }
  for (INDEX i = 2; i >= 0; i--) mdDeleteDataType(apdtLevels[i]);
  mdDeleteDataType(pdtNothing);
}

// A damaged description: a vast array of a type that reads itself, which
// skips as nothing. No element consumes a byte, yet each is a skip: the skip
// ends once the file has skipped more values than its size allows.
TEST_F(ValueStream, SkipsOfValuesThatTakeNothingEndWithTheFilesBudget) {
  // The table has only the read operation. It belongs to the test and must outlive pdtSelf, which
  // uses it; hence the delete after both types are gone.
  CDataTypeFunctions *pdtf = rtt::Operations(DTOB_READ);
  CDataType_Simple *pdtSelf = rtt::Simple("VstReadsItself", 4, 0, pdtf, FALSE);
  SLONG *aslDims = memNewArray<SLONG>(1, nullptr);
  // 67108864 elements against a file of about 2000 bytes.
  aslDims[0] = 1 << 26;
  CDataType *pdtArray =
    new (nullptr) CDataType_Array(IDENT("VstSelves"), 0, nullptr, 0, 0, SDataTypeLink(pdtSelf), 1, aslDims);
  std::vector<UBYTE> aub = vst::Header(10, FALSE);
  aub.resize(aub.size() + 2000, 0);
  vst::CReader rd(aub);
  CExceptionContext ec;
  rd.Open(ec);
  CMetaValue mv(pdtArray, nullptr, pdtArray, 0, nullptr);
  mdSkipValue_t(ec, mv);
  EXPECT_STREQ(ec.GetText(), "<memory stream>: More values skipped than the size of the file allows.");
  mdDeleteDataType(pdtArray);
  mdDeleteDataType(pdtSelf);
  delete pdtf;
}

TEST_F(ValueStream, StructNestedBeyondTheLimitFails) {
  // A damaged description whose class is its own base.
  CDataType_Struct *pdt = rtt::Struct("VstLoop", 4, "", {{"ULONG", "vl_ul", 0, 0}}, 0, nullptr, "", FALSE);
  // The link can be set only after the type exists, as it points to the type itself. Following the
  // base then never reaches an end, and the nesting limit has to stop it.
  pdt->dtst_dtlBase = SDataTypeLink(pdt);
  std::vector<UBYTE> aub = vst::Header(10, FALSE);
  // Room for 300 levels of the four-byte member, so that the nesting limit is met before the end
  // of the stream.
  aub.resize(aub.size() + 4 * 300, 0);
  vst::CReader rd(aub);
  CExceptionContext ec;
  rd.Open(ec);
  CMetaValue mv(pdt, nullptr, pdt, 0, nullptr);
  mdSkipValue_t(ec, mv);
  EXPECT_STREQ(ec.GetText(), "<memory stream>: Values nested too deep.");
  ULONG ul = 0;
  rd.Read(ec, pdt, &ul, pdt);
  mdDeleteDataType(pdt);
}

TEST_F(ValueStream, HeaderErrors) {
  struct SCase {
    std::vector<UBYTE> c_aub;
    const char *c_strError;
  };
  std::vector<UBYTE> aubCookie = {'D', 'R', 'A', 'V', 'M', 'E', 'T', 'A', 1, 2, 3, 4};
  std::vector<UBYTE> aubMagic = {'D', 'R', 'A', 'V', 0x01, 'E', 'T', 0xC3, 0, 0, 0, 0};
  // The cookie bytes 1, 2, 3, 4 read low byte first as 04030201. In the second case DRAV matches
  // and the next four bytes do not; 0x01 and 0xC3 both appear as 0x1F in the message. The literal
  // is split after the first \x1F because E is a hex digit and would be taken into the escape. The
  // third has no magic at all, so it is not taken for a metadata file.
  const SCase acase[] = {
    {aubCookie, "<memory stream>: Wrong endianness cookie 04030201."},
    {aubMagic, "<memory stream>: Expected \"META\" but found \"\x1F" "ET\x1F\"."},
    {{'x', 'y', 'z', 'w', 'v', 'u', 't', 's', 'r', 'q', 'p'}, "This is not a metadata file. (<memory stream>)"},
  };
  for (const SCase &c : acase) {
    vst::CReader rd(c.c_aub);
    CExceptionContext ec;
    rd.Open(ec);
    EXPECT_STREQ(ec.GetText(), c.c_strError);
  }
}

}  // namespace

namespace {

TEST(ValueStreamSizes, SimpleTypeWithoutStreamOperationsMustKeepItsSize) {
  // This test does not use the ValueStream fixture, so it declares the builtin types itself.
  mdDeclareBuiltinTypes();
  CDataType_Simple *pdt = rtt::Simple("VstWideSimple", 4);
  // Changed after creation, so that the type is stored in 4 bytes but takes 8 in memory. Without
  // stream operations of its own nothing could convert between the two, so the check refuses the
  // type and it does not count as plain.
  pdt->dt_slMemorySize = 8;
  CLogLines ll(LL_ERROR);
  EXPECT_FALSE(mdCheckDataType(SDataTypeLink(pdt), "<root>"));
  EXPECT_FALSE(pdt->IsPlain());
  ASSERT_EQ(ll.Lines().size(), 1u);
  EXPECT_EQ(ll.Lines()[0], "VstWideSimple is stored in 4 bytes but takes 8 bytes in memory, and has no stream operations of its own\n");
  // The string streams itself: no complaint.
  EXPECT_TRUE(mdCheckDataType(SDataTypeLink("CString"), "<root>"));
}

}  // namespace
