// Deep copies of reflected objects and the process-wide switch they hold.

#include "Engine/Files/Metadata/DeepCopy.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include <gtest/gtest.h>

namespace {

// A node with one owned and one merely referred pointer. It has no destructor that frees the
// child, so the test deletes each node itself.
class CDcNode : public CObject {
public:
  CDcNode *dn_pChild = nullptr;  // owns
  CDcNode *dn_pPeer = nullptr;   // refers
  INDEX dn_iValue = 0;
  BOOL dn_bCopiedDeep = FALSE;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CDcNode>(); }
  // Runs on the copy and records whether the switch was on at that moment.
  void mdPostCopy(void) { dn_bCopiedDeep = mdIsDeepCopying(); }
};

// The flag dn_bCopiedDeep is left out on purpose of the copy: it is not described, so a TRUE in
// the copy comes from mdPostCopy. Only the child is marked as owned.
constexpr SDeclMember _admDcNode[] = {
  MD_MEMBER(CDcNode, dn_pChild, mdByIndex(0)).Flags(MDF_OWNS),
  MD_MEMBER(CDcNode, dn_pPeer, mdByIndex(0)),
  MD_MEMBER(CDcNode, dn_iValue, "INDEX"),
};
constexpr SDeclRecord _adrNodes[] = {
  mdPointerType(0, "CDcNode*", "CDcNode"),
  mdStruct<CDcNode>("CDcNode").Base("CObject").Members(_admDcNode),
};
MD_DECLARE_BLOCK("DeepCopyTest", "Nodes", _adrNodes);

// The memory is allocated with the object's type, to match mdDeleteObject, which is given the same
// type.
template<class T> T *NewDcObject(void) { return ::new (memAllocate(sizeof(T), mdTypeOf<T>())) T; }

class DeepCopy : public ::testing::Test {
protected:
  void SetUp() override {
    mdDeclareBuiltinTypes();
    if (modFindModule("DeepCopyTest") == nullptr) mdDeclareModule("DeepCopyTest");
  }
};

TEST_F(DeepCopy, CopiesOwnedPartsKeepsReferencesAndClearsTheSwitch) {
  CDcNode *pRoot = NewDcObject<CDcNode>();
  CDcNode *pChild = NewDcObject<CDcNode>();
  CDcNode *pPeer = NewDcObject<CDcNode>();
  pRoot->dn_pChild = pChild;
  pRoot->dn_pPeer = pPeer;
  pRoot->dn_iValue = 7;
  pChild->dn_iValue = 8;

  EXPECT_FALSE(mdIsDeepCopying());
  const CMetaPointer mp = mdDeepCopyObject(mdTypeOf<CDcNode>(), pRoot);
  EXPECT_FALSE(mdIsDeepCopying());
  ASSERT_NE(mp.mp_pvObject, nullptr);
  ASSERT_NE(mp.mp_pvObject, pRoot);
  EXPECT_EQ(mp.mp_pdtDataType, mdTypeOf<CDcNode>());
  CDcNode *pCopy = (CDcNode *)mp.mp_pvObject;
  EXPECT_EQ(pCopy->dn_iValue, 7);
  EXPECT_TRUE(pCopy->dn_bCopiedDeep);
  ASSERT_NE(pCopy->dn_pChild, nullptr);
  // The owned child is a new object with the same value, while the peer is the same object in both
  // nodes.
  EXPECT_NE(pCopy->dn_pChild, pChild);
  EXPECT_EQ(pCopy->dn_pChild->dn_iValue, 8);
  EXPECT_EQ(pCopy->dn_pPeer, pPeer);
  EXPECT_FALSE(pRoot->dn_bCopiedDeep);

  // The copy's child is a separate object and is deleted as well; the shared peer is deleted once.
  mdDeleteObject(mdTypeOf<CDcNode>(), pCopy->dn_pChild);
  mdDeleteObject(mdTypeOf<CDcNode>(), pCopy);
  mdDeleteObject(mdTypeOf<CDcNode>(), pChild);
  mdDeleteObject(mdTypeOf<CDcNode>(), pPeer);
  mdDeleteObject(mdTypeOf<CDcNode>(), pRoot);
}

TEST_F(DeepCopy, NullGivesNull) {
  CDcNode n;
  // Either argument may be null, and the switch must be off after both calls.
  EXPECT_EQ(mdDeepCopyObject(nullptr, &n).mp_pvObject, nullptr);
  EXPECT_EQ(mdDeepCopyObject(mdTypeOf<CDcNode>(), nullptr).mp_pvObject, nullptr);
  EXPECT_FALSE(mdIsDeepCopying());
}

}  // namespace
