// The glue picked for a class from what the class defines, and what the
// picked operations do.

#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Counts every living object, derived ones included, because their constructors and destructors
// pass through this class.
class CDeclGlueBase : public CObject {
public:
  static INDEX ctLive;
  // 5 after construction, 50 after mdPostRead and 60 after mdPostChange, so the value tells which
  // one ran last.
  INDEX dgb_iState = 5;
  CDeclGlueBase() { ctLive++; }
  ~CDeclGlueBase() override { ctLive--; }
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CDeclGlueBase>(); }
  // Not virtual: the glue finds it because the class defines a member of this name.
  void mdPostRead(void) { dgb_iState = 50; }
};
INDEX CDeclGlueBase::ctLive = 0;

// Inherits mdPostRead and adds mdPostChange.
class CDeclGlueDerived : public CDeclGlueBase {
public:
  // Needs real construction and destruction, so raw memory wouldn't pass for a finished object.
  CString dgd_strName = "derived";
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CDeclGlueDerived>(); }
  void mdPostChange(void) { dgb_iState = 60; }
};

class CDeclGlueAbstract : public CObject {
public:
  // The pure virtual method makes the class impossible to instantiate, so its glue can't offer
  // construction.
  virtual void Act(void) = 0;
  // Its presence is enough to have DTOB_VERIFY listed; the empty body doesn't matter.
  void mdVerify(void) {}
};

struct SDeclGluePlain {
  INDEX dgp_i;
  FLOAT dgp_f;
};

// No record states flags or operations. They are derived from the C++ class, as DTF_ABSTRACT is
// for CDeclGlueAbstract.
constexpr SDeclRecord _adrGlue[] = {
  mdStruct<CDeclGlueBase>("CDeclGlueBase").Base("CObject"),
  mdStruct<CDeclGlueDerived>("CDeclGlueDerived").Base("CDeclGlueBase"),
  mdStruct<CDeclGlueAbstract>("CDeclGlueAbstract").Base("CObject"),
  mdStruct<SDeclGluePlain>("SDeclGluePlain"),
};
MD_DECLARE_BLOCK("DeclTestGlue", "Glue", _adrGlue);

// Keeps the list's order, so the comparisons check the sequence and not just which bits occur.
std::vector<ULONG> Bits(SDeclList<SDeclOperation> ado) {
  std::vector<ULONG> aul;
  for (INDEX i = 0; i < ado.dl_ct; i++) aul.push_back(ado.dl_a[i].do_ulBit);
  return aul;
}

// The bits of the five operations in list order, as far as they exist here.
std::vector<ULONG> CreatableBits(void) {
  // Without CMetaPointer the new and dynamic type operations drop out, leaving three bits of five.
  if (MD_GLUE_HAS_METAPOINTER) return {DTOB_CONSTRUCT, DTOB_DESTRUCT, DTOB_NEW, DTOB_DYNAMICTYPE, DTOB_DELETE};
  return {DTOB_CONSTRUCT, DTOB_DESTRUCT, DTOB_DELETE};
}

class DeclareGlue : public ::testing::Test {
protected:
  // Runs before each test, while the registry lasts for the whole process; hence the check for the
  // module.
  void SetUp() override {
    mdDeclareBuiltinTypes();
    if (modFindModule("DeclTestGlue") == nullptr) mdDeclareModule("DeclTestGlue");
  }
};

typedef void (*FInPlace)(CDataType *, void *);
// The last argument is -1 for a single object and a count for an array.
typedef void (*FDelete)(CDataType *, void *, INDEX);

TEST_F(DeclareGlue, ListsPickWhatTheClassItselfDeclares) {
  std::vector<ULONG> aulBase = CreatableBits();
  aulBase.push_back(DTOB_POSTREAD);
  EXPECT_EQ(Bits(mdGlue<CDeclGlueBase>()), aulBase);
  // mdPostRead could be called on the derived class too, yet only mdPostChange is listed, because
  // inherited methods don't count as its own.
  std::vector<ULONG> aulDerived = CreatableBits();
  aulDerived.push_back(DTOB_POSTCHANGE);
  EXPECT_EQ(Bits(mdGlue<CDeclGlueDerived>()), aulDerived);
  // Construct, destruct and new are absent. With CMetaPointer the list is dynamic type, delete,
  // verify; without it, delete and verify.
  std::vector<ULONG> aulAbstract;
  if (MD_GLUE_HAS_METAPOINTER) aulAbstract.push_back(DTOB_DYNAMICTYPE);
  aulAbstract.push_back(DTOB_DELETE);
  aulAbstract.push_back(DTOB_VERIFY);
  EXPECT_EQ(Bits(mdGlue<CDeclGlueAbstract>()), aulAbstract);
  EXPECT_EQ(Bits(mdGlue<SDeclGluePlain>()), CreatableBits());

  CDataType *pdtAbstract = mdTypeOf<CDeclGlueAbstract>();
  ASSERT_NE(pdtAbstract, nullptr);
  EXPECT_TRUE(pdtAbstract->dt_ulFlags & DTF_ABSTRACT);
  EXPECT_FALSE(mdTypeOf<CDeclGlueBase>()->dt_ulFlags & DTF_ABSTRACT);

  // The inherited operation is found through the base class.
  CDataType *pdtDerived = mdTypeOf<CDeclGlueDerived>();
  ASSERT_NE(pdtDerived, nullptr);
  EXPECT_EQ(pdtDerived->FindOperation(DTO_POSTREAD), mdTypeOf<CDeclGlueBase>()->FindOperation(DTO_POSTREAD));
  // Needed beside the comparison above, which would also hold if both lookups gave null.
  EXPECT_NE(pdtDerived->FindOperation(DTO_POSTREAD), nullptr);
  // The clear bit proves that the operation came from the base and not from the derived class's
  // own list.
  EXPECT_EQ(static_cast<CDataType_Struct *>(pdtDerived)->dtst_ulDeclaredOperationBits & DTOB_POSTREAD, 0u);
}

TEST_F(DeclareGlue, OperationsConstructDestructAndForward) {
  CDataType *pdtDerived = mdTypeOf<CDeclGlueDerived>();
  FInPlace pfConstruct = (FInPlace)pdtDerived->FindOperation(DTO_CONSTRUCT);
  FInPlace pfDestruct = (FInPlace)pdtDerived->FindOperation(DTO_DESTRUCT);
  FInPlace pfPostRead = (FInPlace)pdtDerived->FindOperation(DTO_POSTREAD);
  FInPlace pfPostChange = (FInPlace)pdtDerived->FindOperation(DTO_POSTCHANGE);
  ASSERT_TRUE(pfConstruct && pfDestruct && pfPostRead && pfPostChange);

  const INDEX ctLive = CDeclGlueBase::ctLive;
  // Aligned for the derived class, since the operation constructs in place and doesn't allocate.
  alignas(CDeclGlueDerived) UBYTE aub[sizeof(CDeclGlueDerived)];
  pfConstruct(pdtDerived, aub);
  CDeclGlueDerived *pd = (CDeclGlueDerived *)aub;
  EXPECT_EQ(CDeclGlueBase::ctLive, ctLive + 1);
  // A virtual call, so it also shows that the object was built as the derived class.
  EXPECT_EQ(pd->mdGetDataType(), pdtDerived);
  EXPECT_STREQ(pd->dgd_strName, "derived");
  // This is the base's operation working on a derived object through an untyped address, which
  // relies on the base part starting at the object's own address.
  pfPostRead(pdtDerived, pd);
  EXPECT_EQ(pd->dgb_iState, 50);
  pfPostChange(pdtDerived, pd);
  EXPECT_EQ(pd->dgb_iState, 60);
  pfDestruct(pdtDerived, pd);
  EXPECT_EQ(CDeclGlueBase::ctLive, ctLive);
  pfConstruct(pdtDerived, nullptr);
  pfDestruct(pdtDerived, nullptr);
}

TEST_F(DeclareGlue, DeleteUncountsWithTheObjectsOwnType) {
  CDataType *pdtBase = mdTypeOf<CDeclGlueBase>();
  CDataType *pdtDerived = mdTypeOf<CDeclGlueDerived>();
  // The base's delete, given a derived object, counts it off the derived type.
  FDelete pfDelete = (FDelete)pdtBase->FindOperation(DTO_DELETE);
  ASSERT_NE(pfDelete, nullptr);
  const SLONG slLive = pdtDerived->dt_mcMemory.mc_slLiveObjects;
  const SLONG slBytes = pdtDerived->dt_mcMemory.mc_slLiveBytes;
  const INDEX ctLive = CDeclGlueBase::ctLive;
  // The memory is charged to the derived type by memAllocate(). The leading :: selects the global
  // placement form, past any operator new of the class.
  CDeclGlueBase *pb = ::new (memAllocate(sizeof(CDeclGlueDerived), pdtDerived)) CDeclGlueDerived;
  EXPECT_EQ(pdtDerived->dt_mcMemory.mc_slLiveObjects, slLive + 1);
  // Only the base type is passed in, yet the derived counters must fall, so the type has to be
  // asked of the object before it is destroyed.
  pfDelete(pdtBase, pb, -1);
  EXPECT_EQ(pdtDerived->dt_mcMemory.mc_slLiveObjects, slLive);
  EXPECT_EQ(pdtDerived->dt_mcMemory.mc_slLiveBytes, slBytes);
  EXPECT_EQ(CDeclGlueBase::ctLive, ctLive);

  // An array: its own length counts, not the one given.
  const SLONG slArrays = pdtBase->dt_mcMemory.mc_slLiveArrayBlocks;
  // Three objects but a single array block in the type's counters.
  CDeclGlueBase *ab = memNewArray<CDeclGlueBase>(3, pdtBase);
  EXPECT_EQ(CDeclGlueBase::ctLive, ctLive + 3);
  // The 5 is deliberately wrong. Trusting it would destroy two elements that don't exist; the live
  // count must fall by exactly 3.
  pfDelete(pdtBase, ab, 5);
  EXPECT_EQ(CDeclGlueBase::ctLive, ctLive);
  EXPECT_EQ(pdtBase->dt_mcMemory.mc_slLiveArrayBlocks, slArrays);
  pfDelete(pdtBase, nullptr, -1);

  // A plain struct counts under its declared type.
  CDataType *pdtPlain = mdTypeOf<SDeclGluePlain>();
  FDelete pfDeletePlain = (FDelete)pdtPlain->FindOperation(DTO_DELETE);
  const SLONG slPlain = pdtPlain->dt_mcMemory.mc_slLiveObjects;
  // A plain struct has no virtual method that could name its type, so the delete below must use
  // the type it is given.
  void *pvPlain = memAllocate(sizeof(SDeclGluePlain), pdtPlain);
  pfDeletePlain(pdtPlain, pvPlain, -1);
  EXPECT_EQ(pdtPlain->dt_mcMemory.mc_slLiveObjects, slPlain);
}

#if MD_GLUE_HAS_METAPOINTER
TEST_F(DeclareGlue, DynamicTypeGivesTheObjectsOwnType) {
  // The result is written to the first argument instead of being returned.
  typedef void (*FDynamicType)(CMetaPointer &, CDataType *, void *);
  CDataType *pdtBase = mdTypeOf<CDeclGlueBase>();
  FDynamicType pfDynamic = (FDynamicType)pdtBase->FindOperation(DTO_DYNAMICTYPE);
  ASSERT_NE(pfDynamic, nullptr);
  CDeclGlueDerived derived;
  CMetaPointer mp;
  // The operation is told only the base type; it must get the derived one from the object, and
  // keep the address unchanged.
  pfDynamic(mp, pdtBase, static_cast<CDeclGlueBase *>(&derived));
  EXPECT_TRUE(mp == CMetaPointer(mdTypeOf<CDeclGlueDerived>(), &derived));
}
#endif

}  // namespace
