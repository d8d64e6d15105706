// Creating, deleting, collecting and copying values through their data
// types.

#include "Engine/Reflection/Tests/Values/ValueStreamSupport.h"
#include "Engine/Reflection/Tests/ReflectionTestSupport.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include <gtest/gtest.h>

namespace {

// Declares a handful of small types in a module of its own, then creates, grows, duplicates,
// copies, collects and deletes values of them through their data types instead of through plain
// C++. The fixture declares the module for the first test that runs, and later tests find it
// there. Leaks and double deletions show in two running counts: the static count of living counted
// objects and the live array blocks kept by the data type. Tests compare against a count taken at
// their start, so objects living elsewhere do not disturb them.
class CVcCounted : public CObject {
public:
  static INDEX ctLive;
  INDEX vc_iValue = 3;
  CString vc_strName = "counted";
  CVcCounted() { ctLive++; }
  ~CVcCounted() override { ctLive--; }
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CVcCounted>(); }
};
INDEX CVcCounted::ctLive = 0;

// Three members are named for the flag they get in _admFlags; vf_ulBoth gets none, so it is both
// written and copied. The zero defaults matter: a member left out of a copy shows as 0 in the new
// object.
struct SVcFlags {
  ULONG vf_ulNotSaved = 0;
  ULONG vf_ulNotCopied = 0;
  ULONG vf_ulNeither = 0;
  ULONG vf_ulBoth = 0;
};

// The two pointers have the same type and differ just by MDF_OWNS in _admOwner. There is no
// destructor, so deleting an owner leaves the object at vo_pOwned alive, and whoever deletes the
// owner must delete that object too.
class CVcOwner : public CObject {
public:
  CVcCounted *vo_pOwned = nullptr;
  CVcCounted *vo_pReferred = nullptr;
  SVcFlags vo_flags;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CVcOwner>(); }
};

// Element type for the growing test: a bare pointer without MDF_OWNS next to a string, so moving
// an element must carry over both an address and text held by an object.
struct SVcLink {
  CVcCounted *vl_pTarget = nullptr;
  CString vl_strName;
};

class CVcAbstract : public CObject {
public:
  virtual void Act(void) = 0;
};

constexpr SDeclMember _admCounted[] = {
  MD_MEMBER(CVcCounted, vc_iValue, "INDEX").Alias("1"),
  MD_MEMBER(CVcCounted, vc_strName, "CString").Alias("2"),
};
constexpr SDeclMember _admFlags[] = {
  MD_MEMBER(SVcFlags, vf_ulNotSaved, "ULONG").Flags(MDF_NOTSAVED),
  MD_MEMBER(SVcFlags, vf_ulNotCopied, "ULONG").Flags(MDF_NOTCOPIED),
  MD_MEMBER(SVcFlags, vf_ulNeither, "ULONG").Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(SVcFlags, vf_ulBoth, "ULONG"),
};
// mdByIndex(0) means the record numbered 0 in _adrValueCopy, the pointer type. Renumbering the
// records there would silently change the type of these members.
constexpr SDeclMember _admOwner[] = {
  MD_MEMBER(CVcOwner, vo_pOwned, mdByIndex(0)).Flags(MDF_OWNS),
  MD_MEMBER(CVcOwner, vo_pReferred, mdByIndex(0)),
  MD_MEMBER(CVcOwner, vo_flags, "SVcFlags"),
};
constexpr SDeclMember _admLink[] = {
  MD_MEMBER(SVcLink, vl_pTarget, mdByIndex(0)),
  MD_MEMBER(SVcLink, vl_strName, "CString"),
};
constexpr SDeclRecord _adrValueCopy[] = {
  mdPointerType(0, "CVcCounted*", "CVcCounted"),
  mdHandleType(1, "Handle<CVcCounted>", "CVcCounted"),
  mdStaticStackArrayType(2, "CStaticStackArray<CVcCounted>", "CVcCounted"),
  mdDynamicContainerType(3, "CDynamicContainer<CVcCounted>", "CVcCounted"),
  mdStruct<CVcCounted>("CVcCounted").Base("CObject").Members(_admCounted),
  mdStruct<SVcFlags>("SVcFlags").Members(_admFlags),
  mdStruct<CVcOwner>("CVcOwner").Base("CObject").Members(_admOwner),
  mdStruct<CVcAbstract>("CVcAbstract").Base("CObject"),
  mdStruct<SVcLink>("SVcLink").Members(_admLink),
  mdStaticStackArrayType(4, "CStaticStackArray<SVcLink>", "SVcLink"),
};
MD_DECLARE_BLOCK("ValueCopyTest", "Values", _adrValueCopy);

class ValueCopy : public ::testing::Test {
protected:
  void SetUp() override {
    mdDeclareBuiltinTypes();
    // Runs before each test, but the module may be declared just once in a process, hence the
    // lookup first.
    if (modFindModule("ValueCopyTest") == nullptr) mdDeclareModule("ValueCopyTest");
  }
  static CDataType *Type(const char *strName) { return mdFindDataTypeByName(strName); }
};

// FindOperation gives an untyped operation, so the tests cast it to these signatures. The last
// argument is -1 for a single object, and zero or more for an array of that many.
typedef void (*FNew)(CMetaPointer &, CDataType *, INDEX);
typedef void (*FDelete)(CDataType *, void *, INDEX);

TEST_F(ValueCopy, NewAndDeleteOfArrays) {
  CDataType *pdt = mdTypeOf<CVcCounted>();
  FNew pfNew = (FNew)pdt->FindOperation(DTO_NEW);
  FDelete pfDelete = (FDelete)pdt->FindOperation(DTO_DELETE);
  ASSERT_TRUE(pfNew != nullptr && pfDelete != nullptr);
  const INDEX ctLive = CVcCounted::ctLive;
  const SLONG slBlocks = pdt->dt_mcMemory.mc_slLiveArrayBlocks;

  CMetaPointer mp;
  // An array of no elements still gets a block of its own: the pointer is not null and the block
  // count rises by one, so it has to be deleted like any other array.
  pfNew(mp, pdt, 0);
  ASSERT_NE(mp.mp_pvObject, nullptr);
  EXPECT_EQ(mp.mp_pdtDataType, pdt);
  EXPECT_EQ(pdt->dt_mcMemory.mc_slLiveArrayBlocks, slBlocks + 1);
  pfDelete(pdt, mp.mp_pvObject, 0);
  EXPECT_EQ(pdt->dt_mcMemory.mc_slLiveArrayBlocks, slBlocks);

  pfNew(mp, pdt, 3);
  EXPECT_EQ(CVcCounted::ctLive, ctLive + 3);
  EXPECT_EQ(((CVcCounted *)mp.mp_pvObject)[2].vc_iValue, 3);
  // Deleting with 5 an array made with 3 still destroys exactly three objects. The number passed
  // here tells an array from a single object; it does not set how many destructors run.
  pfDelete(pdt, mp.mp_pvObject, 5);
  EXPECT_EQ(CVcCounted::ctLive, ctLive);
  EXPECT_EQ(pdt->dt_mcMemory.mc_slLiveArrayBlocks, slBlocks);

  // One object, with its declared defaults.
  pfNew(mp, pdt, -1);
  EXPECT_STREQ(((CVcCounted *)mp.mp_pvObject)->vc_strName, "counted");
  pfDelete(pdt, mp.mp_pvObject, -1);
  EXPECT_EQ(CVcCounted::ctLive, ctLive);
}

TEST_F(ValueCopy, CreatingObjectsByKind) {
  CExceptionContext ec;
  CMetaPointer mp;
  mdCreateObject_t(mp, ec, Type("CStaticStackArray<CVcCounted>"));
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  const SStackArrayLayout *pssa = (const SStackArrayLayout *)mp.mp_pvObject;
  EXPECT_EQ(pssa->sal_pvElements, nullptr);
  EXPECT_EQ(pssa->sal_ctCount, 0);
  EXPECT_EQ(pssa->sal_ctCapacity, 0);
  // A new array has no memory yet, but its growth step is already 16, which decides the capacity
  // after the first insertion below.
  EXPECT_EQ(pssa->sal_ctStep, 16);
  // Elements inserted and the array deleted with them.
  const INDEX ctLive = CVcCounted::ctLive;
  // With FALSE the capacity is rounded up to the step: 3 elements give room for 16. Just the three
  // are constructed, as the live count shows; the other places stay raw memory.
  mdInsertStackArrayElements(mp.mp_pdtDataType, mp.mp_pvObject, 3, FALSE);
  EXPECT_EQ(pssa->sal_ctCapacity, 16);
  EXPECT_EQ(CVcCounted::ctLive, ctLive + 3);
  // With TRUE the capacity becomes exactly what is needed: 3 + 14 = 17, not the 32 that two steps
  // would give. Since 17 is more than 16, the elements have to move to a larger block.
  mdInsertStackArrayElements(mp.mp_pdtDataType, mp.mp_pvObject, 14, TRUE);
  EXPECT_EQ(pssa->sal_ctCapacity, 17);
  EXPECT_EQ(((CVcCounted *)pssa->sal_pvElements)[0].vc_iValue, 3);
  // Deleting the array through its type also destroys its 17 elements, so the live count falls
  // back to where it started.
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
  EXPECT_EQ(CVcCounted::ctLive, ctLive);

  // mp still holds the array deleted above. A failed creation must reset it to the empty pointer,
  // or the caller would be left with a stale address.
  mdCreateObject_t(mp, ec, Type("CVcAbstract"));
  EXPECT_STREQ(ec.GetText(), "Cannot create objects of type CVcAbstract.");
  EXPECT_EQ(mp, CMetaPointer());
}

TEST_F(ValueCopy, GrowingAStackArrayKeepsWhatItsElementsPointAt) {
  CDataType *pdtCounted = mdTypeOf<CVcCounted>();
  // Memory comes from memAllocate with the data type, and the object is constructed in place, so
  // that mdDeleteObject can later destroy and free it through the same type.
  CVcCounted *pTarget = ::new (memAllocate(sizeof(CVcCounted), pdtCounted)) CVcCounted;
  CDataType *pdtArray = Type("CStaticStackArray<SVcLink>");
  CStaticStackArray<SVcLink> a;
  mdInsertStackArrayElements(pdtArray, &a, 1, TRUE);
  ASSERT_EQ(a.Count(), 1);
  a[0].vl_pTarget = pTarget;
  a[0].vl_strName = "first";
  // The first insertion left room for exactly one element, so this one is forced to reallocate and
  // move a[0].
  mdInsertStackArrayElements(pdtArray, &a, 1, TRUE);
  ASSERT_EQ(a.Count(), 2);
  // Duplicating an object nulls a pointer it does not own, as
  // DuplicationCopiesOwnedObjectsAndDropsOthers shows. Growing only moves the elements, so here
  // the pointer has to survive.
  EXPECT_EQ(a[0].vl_pTarget, pTarget);
  EXPECT_STREQ(a[0].vl_strName, "first");
  EXPECT_EQ(a[1].vl_pTarget, nullptr);
  // The duplicating flag is shared state. If growing left it set, later copies would treat dead
  // handles differently, as DeadHandleCopiesByTheDuplicatingSwitch shows.
  EXPECT_EQ(*mdGetDuplicatingFlag(), 0u);
  a.Clear();
  mdDeleteObject(pdtCounted, pTarget);
}

TEST_F(ValueCopy, MemberFlagsRuleWritingAndCopying) {
  // Each member gets a different nonzero number, so the bytes written and the values copied tell
  // which members came through: 2 and 4 in the stream, 1 and 4 in the copy.
  SVcFlags flags = {1, 2, 3, 4};
  vst::CWriter wr;
  CExceptionContext ec;
  wr.Write(ec, Type("SVcFlags"), &flags);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // Written: the member not copied and the ordinary one.
  EXPECT_EQ(wr.Body(), (std::vector<UBYTE>{2, 0, 0, 0, 4, 0, 0, 0}));

  CVcOwner *pow = ::new (memAllocate(sizeof(CVcOwner), mdTypeOf<CVcOwner>())) CVcOwner;
  pow->vo_flags = flags;
  // An empty target pointer asks for a new object, which then belongs to the test and is deleted
  // below.
  const CMetaPointer mpCopy = mdDuplicateObject(CMetaPointer(), mdTypeOf<CVcOwner>(), pow);
  ASSERT_TRUE(mpCopy.IsValid());
  const CVcOwner *powCopy = (const CVcOwner *)mpCopy.mp_pvObject;
  // Copied: the member not saved and the ordinary one.
  EXPECT_EQ(powCopy->vo_flags.vf_ulNotSaved, 1u);
  EXPECT_EQ(powCopy->vo_flags.vf_ulNotCopied, 0u);
  EXPECT_EQ(powCopy->vo_flags.vf_ulNeither, 0u);
  EXPECT_EQ(powCopy->vo_flags.vf_ulBoth, 4u);
  mdDeleteObject(mdTypeOf<CVcOwner>(), mpCopy.mp_pvObject);
  mdDeleteObject(mdTypeOf<CVcOwner>(), pow);
}

TEST_F(ValueCopy, DuplicationCopiesOwnedObjectsAndDropsOthers) {
  CDataType *pdtCounted = mdTypeOf<CVcCounted>();
  CVcOwner *pow = ::new (memAllocate(sizeof(CVcOwner), mdTypeOf<CVcOwner>())) CVcOwner;
  pow->vo_pOwned = ::new (memAllocate(sizeof(CVcCounted), pdtCounted)) CVcCounted;
  // Both values differ from the defaults 3 and "counted", so finding them in the copy proves the
  // contents were copied and not just a fresh object made.
  pow->vo_pOwned->vc_iValue = 42;
  pow->vo_pOwned->vc_strName = "owned";
  CVcCounted *pReferred = ::new (memAllocate(sizeof(CVcCounted), pdtCounted)) CVcCounted;
  pow->vo_pReferred = pReferred;

  const CMetaPointer mpCopy = mdDuplicateObject(CMetaPointer(), mdTypeOf<CVcOwner>(), pow);
  ASSERT_TRUE(mpCopy.IsValid());
  CVcOwner *powCopy = (CVcOwner *)mpCopy.mp_pvObject;
  ASSERT_NE(powCopy->vo_pOwned, nullptr);
  EXPECT_NE(powCopy->vo_pOwned, pow->vo_pOwned);
  EXPECT_EQ(powCopy->vo_pOwned->vc_iValue, 42);
  EXPECT_STREQ(powCopy->vo_pOwned->vc_strName, "owned");
  // Not owned and not shared: the copy does not point at the source's object.
  EXPECT_EQ(powCopy->vo_pReferred, nullptr);

  // Into a given target.
  CVcOwner *powTarget = ::new (memAllocate(sizeof(CVcOwner), mdTypeOf<CVcOwner>())) CVcOwner;
  // With a target given, no new owner is made: the same address comes back, and its null vo_pOwned
  // is filled with a copy of its own.
  const CMetaPointer mpTarget = mdDuplicateObject(CMetaPointer(mdTypeOf<CVcOwner>(), powTarget), mdTypeOf<CVcOwner>(), pow);
  EXPECT_EQ(mpTarget.mp_pvObject, powTarget);
  ASSERT_NE(powTarget->vo_pOwned, nullptr);
  EXPECT_EQ(powTarget->vo_pOwned->vc_iValue, 42);

  for (CVcOwner *p : {pow, powCopy, powTarget}) {
    // The owned object goes first, because its address is read from the owner. Each of the three
    // owners has a separate one, while pReferred is shared with no copy and is deleted once, after
    // the loop.
    mdDeleteObject(pdtCounted, p->vo_pOwned);
    mdDeleteObject(mdTypeOf<CVcOwner>(), p);
  }
  mdDeleteObject(pdtCounted, pReferred);
}

TEST_F(ValueCopy, DeadHandleCopiesByTheDuplicatingSwitch) {
  CDataType *pdtHandle = Type("Handle<CVcCounted>");
  CDataType *pdtCounted = mdTypeOf<CVcCounted>();
  CVcCounted *p = ::new (memAllocate(sizeof(CVcCounted), pdtCounted)) CVcCounted;
  Handle<CVcCounted> hSource = p;
  mdDeleteObject(pdtCounted, p);
  // Once its object is deleted the handle gives null, yet it keeps its old number, which GetValue
  // still returns. The copies below are about that number.
  ASSERT_EQ(hSource.Get(), nullptr);
  CObjectGraphContext *pogc = mdCreateObjectGraphContext();
  ULONG *pulDuplicating = mdGetDuplicatingFlag();
  for (ULONG ulSwitch : {1u, 0u}) {
    *pulDuplicating = ulSwitch;
    Handle<CVcCounted> hDest;
    mdCopyValue(pogc, pdtHandle, &hDest, pdtHandle, &hSource, 0);
    // With the flag at 1 the dead handle's number is copied as it is; with 0 the destination ends
    // up with 0.
    EXPECT_EQ(hDest.GetValue(), ulSwitch ? hSource.GetValue() : 0u);
  }
  *pulDuplicating = 0;
  mdFreeObjectGraphContext(pogc);
}

TEST_F(ValueCopy, CollectingCountsContainersByCapacity) {
  CObjectGraphContext *pogc = mdCreateObjectGraphContext();
  CDynamicContainer<CVcCounted> c;
  // Makes room for ten pointers but adds none. The statistic checked below therefore comes from
  // the reserved room and not from any elements.
  c.Reallocate(10);
  CMetaValue mv(Type("CDynamicContainer<CVcCounted>"), &c, Type("CDynamicContainer<CVcCounted>"), 0, pogc);
  CExceptionContext ec;
  mdCollectValue_t(ec, mv);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(pogc->ogc_ulSizeStatistic, 56u);
  mdFreeObjectGraphContext(pogc);
}

}  // namespace
