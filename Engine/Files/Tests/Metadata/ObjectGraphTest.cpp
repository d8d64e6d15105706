// The object-graph context: numbering and classifying objects, the walk,
// the pool, and releasing the references a graph holds.

#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Types/MetaIndex.h"
#include "Engine/Base/Memory/SmartObject.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Log/Exception.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// One pointer for each sort of link the walk tells apart. The class has no destructor that frees
// its targets, so the tests delete every node themselves, even in a cycle.
class COgNode : public CObject {
public:
  COgNode *on_pNext = nullptr;      // refers
  COgNode *on_pChild = nullptr;     // owns
  COgNode *on_pEdit = nullptr;      // owns, editing only
  IDENT on_idName;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<COgNode>(); }
};

// The override merely counts the release and leaves the object in place, so a test can still look
// at it and has to delete it afterwards. The count runs on across tests; compare it with a value
// taken before.
class COgShared : public CSmartObject {
public:
  static INDEX ctReleased;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<COgShared>(); }
  void OnLastReferenceReleased(void) override { ctReleased++; }
};
INDEX COgShared::ctReleased = 0;

class COgHolder : public CObject {
public:
  Ptr<COgShared> oh_pShared;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<COgHolder>(); }
};

// The flags, not the C++ types, make the difference: all three pointers use the pointer type
// numbered 0 in the block below.
constexpr SDeclMember _admOgNode[] = {
  MD_MEMBER(COgNode, on_pNext, mdByIndex(0)),
  MD_MEMBER(COgNode, on_pChild, mdByIndex(0)).Flags(MDF_OWNS),
  MD_MEMBER(COgNode, on_pEdit, mdByIndex(0)).Flags(MDF_OWNS | MDF_EDITONLY),
  MD_MEMBER(COgNode, on_idName, "IDENT"),
};
constexpr SDeclMember _admHolder[] = {MD_MEMBER(COgHolder, oh_pShared, mdByIndex(1))};
constexpr SDeclRecord _adrGraph[] = {
  mdPointerType(0, "COgNode*", "COgNode"),
  mdSmartPointerType(1, "Ptr<COgShared>", "COgShared"),
  mdStruct<COgNode>("COgNode").Base("CObject").Members(_admOgNode),
  mdStruct<COgShared>("COgShared").Base("CSmartObject"),
  mdStruct<COgHolder>("COgHolder").Base("CObject").Members(_admHolder),
};
MD_DECLARE_BLOCK("ObjectGraphTest", "Graph", _adrGraph);

// The memory is taken under the type T, so the object must go back through mdDeleteObject with
// that same type.
template<class T> T *NewObject(void) { return ::new (memAllocate(sizeof(T), mdTypeOf<T>())) T; }

class ObjectGraph : public ::testing::Test {
protected:
  void SetUp() override {
    mdDeclareBuiltinTypes();
    if (modFindModule("ObjectGraphTest") == nullptr) mdDeclareModule("ObjectGraphTest");
  }
};

TEST_F(ObjectGraph, WalkNumbersEveryObjectOnceThroughACycle) {
  COgNode *pA = NewObject<COgNode>();
  COgNode *pB = NewObject<COgNode>();
  pA->on_pNext = pB;
  pB->on_pNext = pA;
  pA->on_idName = IDENT("alpha");
  CObjectGraphContext *pogc = mdCreateObjectGraphContext();
  pogc->ogc_ulMode = OGM_NORESOLVE;
  mdAddObjectGraphRoot(pogc, mdTypeOf<COgNode>(), pA, 0);
  CExceptionContext ec;
  mdWalkObjectGraph_t(ec, pogc);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // The root pA gets index 0 and pB, met through on_pNext, index 1. The pointer from pB back to pA
  // finds an entry that is already there, which ends the walk.
  ASSERT_EQ(pogc->Count(), 2);
  EXPECT_EQ(pogc->FindObject(mdTypeOf<COgNode>(), pA), 0);
  EXPECT_EQ(pogc->FindObject(mdTypeOf<COgNode>(), pB), 1);
  EXPECT_TRUE(pogc->IsVisited(0) && pogc->IsVisited(1));
  // Each node has one link, and adding pA as a root does not raise its count to 2.
  EXPECT_EQ(pogc->ogc_actPointers[0], 1);
  EXPECT_EQ(pogc->ogc_actPointers[1], 1);
  // Identifiers are listed once, numbered in order.
  EXPECT_EQ(pogc->FindIdent(IDENT("alpha")), 0);
  EXPECT_GE(pogc->GetTypeNumber(mdTypeOf<COgNode>()), 0);
  mdFreeObjectGraphContext(pogc);
  mdDeleteObject(mdTypeOf<COgNode>(), pA);
  mdDeleteObject(mdTypeOf<COgNode>(), pB);
}

// A graph far larger than the index's first buckets still numbers each
// object once and finds each by its address.
TEST_F(ObjectGraph, ALargeGraphFindsEveryObject) {
  // With nine times as many objects as buckets, many objects must share a bucket unless the index
  // grows, and either way each one has to be found.
  const INDEX ctNodes = 9 * MD_OBJECTINDEX_BUCKETS;
  std::vector<COgNode *> apNodes;
  for (INDEX i = 0; i < ctNodes; i++) apNodes.push_back(NewObject<COgNode>());
  // The nodes form a ring: the remainder sends the last one back to node 0. Each node is met from
  // the one before it, so node i must get number i.
  for (INDEX i = 0; i < ctNodes; i++) apNodes[i]->on_pNext = apNodes[(i + 1) % ctNodes];
  CObjectGraphContext *pogc = mdCreateObjectGraphContext();
  pogc->ogc_ulMode = OGM_NORESOLVE;
  mdAddObjectGraphRoot(pogc, mdTypeOf<COgNode>(), apNodes[0], 0);
  CExceptionContext ec;
  mdWalkObjectGraph_t(ec, pogc);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(pogc->Count(), ctNodes);
  INDEX ctFound = 0;
  // Each comparison adds 0 or 1, which gives one check at the end in place of one for every node.
  for (INDEX i = 0; i < ctNodes; i++) ctFound += pogc->FindObject(mdTypeOf<COgNode>(), apNodes[i]) == i;
  EXPECT_EQ(ctFound, ctNodes);
  // Adding an object that is already listed must not make a second entry, so the count stays the
  // same.
  mdAddObjectGraphRoot(pogc, mdTypeOf<COgNode>(), apNodes[ctNodes / 2], 0);
  EXPECT_EQ(pogc->Count(), ctNodes);
  mdFreeObjectGraphContext(pogc);
  for (COgNode *p : apNodes) mdDeleteObject(mdTypeOf<COgNode>(), p);
}

TEST_F(ObjectGraph, OwnershipAndEditorOnlyObjects) {
  COgNode *pRoot = NewObject<COgNode>();
  COgNode *pOwned = NewObject<COgNode>();
  COgNode *pReferred = NewObject<COgNode>();
  COgNode *pEdit = NewObject<COgNode>();
  pRoot->on_pChild = pOwned;
  pRoot->on_pNext = pReferred;
  pRoot->on_pEdit = pEdit;
  CObjectGraphContext *pogc = mdCreateObjectGraphContext();
  pogc->ogc_ulMode = OGM_OWNERSHIP | OGM_NORESOLVE;
  // The root is added as owned. What it owns is then internal and walked, while an object it
  // merely refers to is listed as external and not visited.
  mdAddObjectGraphRoot(pogc, mdTypeOf<COgNode>(), pRoot, MDF_OWNS);
  CExceptionContext ec;
  mdWalkObjectGraph_t(ec, pogc);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  const INDEX iOwned = pogc->FindObject(mdTypeOf<COgNode>(), pOwned);
  const INDEX iReferred = pogc->FindObject(mdTypeOf<COgNode>(), pReferred);
  // Index 0 is the root and -1 means not found, so a value above 0 shows that the object was
  // collected in its own right.
  ASSERT_TRUE(iOwned > 0 && iReferred > 0);
  EXPECT_FALSE(pogc->IsExternal(0));
  EXPECT_FALSE(pogc->IsExternal(iOwned));
  EXPECT_TRUE(pogc->IsExternal(iReferred));
  EXPECT_FALSE(pogc->IsVisited(iReferred));
  // Members for editing only are not collected.
  EXPECT_EQ(pogc->FindObject(mdTypeOf<COgNode>(), pEdit), -1);

  // Added through an editing-only owner, then met through an owning member:
  // it loses the editor-only mark and is walked again.
  mdAddObjectToGraph(pogc, mdTypeOf<COgNode>(), pEdit, MDF_OWNS | MDF_EDITONLY, TRUE, FALSE);
  const INDEX iEdit = pogc->FindObject(mdTypeOf<COgNode>(), pEdit);
  ASSERT_GT(iEdit, 0);
  EXPECT_TRUE(pogc->IsEditOnly(iEdit));
  // The entry is found again under the same index, and iEdit stays valid. Dropping the mark alone
  // would leave its members unwalked, hence the second walk on the same context.
  mdAddObjectToGraph(pogc, mdTypeOf<COgNode>(), pEdit, MDF_OWNS, TRUE, TRUE);
  EXPECT_FALSE(pogc->IsEditOnly(iEdit));
  mdWalkObjectGraph_t(ec, pogc);
  EXPECT_TRUE(pogc->IsVisited(iEdit));
  mdFreeObjectGraphContext(pogc);
  for (COgNode *p : {pRoot, pOwned, pReferred, pEdit}) mdDeleteObject(mdTypeOf<COgNode>(), p);
}

// Contexts go through the pool of the "MetaIndex" service: one is kept and
// comes back emptied, the others live for one use.
TEST_F(ObjectGraph, PoolKeepsOneContext) {
  mdStartMetaIndexService();
  SMetaContextPool *pmcp = md_pmcpContextPool;
  ASSERT_NE(pmcp, nullptr);
  CObjectGraphContext *pogc1 = mdCreateObjectGraphContext();
  CObjectGraphContext *pogc2 = mdCreateObjectGraphContext();
  EXPECT_NE(pogc1, pogc2);
  // The first context is the one the pool keeps; the second, asked for while that is in use,
  // counts as extra.
  EXPECT_EQ(pmcp->mcp_ctExtra, 1);
  COgNode *pNode = NewObject<COgNode>();
  // The context is given an object and an identifier before its return, so that finding neither in
  // pogc3 proves it was emptied.
  mdAddObjectGraphRoot(pogc1, mdTypeOf<COgNode>(), pNode, 0);
  pogc1->AddIdent(IDENT("Node"));
  EXPECT_EQ(pogc1->Count(), 1);
  mdFreeObjectGraphContext(pogc1);
  mdFreeObjectGraphContext(pogc2);
  EXPECT_EQ(pmcp->mcp_ctExtra, 0);
  EXPECT_EQ(pmcp->mcp_ctReturns, 2);
  CObjectGraphContext *pogc3 = mdCreateObjectGraphContext();
  // The kept context comes back at the same address, so old entries would show if the return had
  // left them in.
  EXPECT_EQ(pogc3, pogc1);
  EXPECT_EQ(pogc3->Count(), 0);
  EXPECT_EQ(pogc3->FindObject(mdTypeOf<COgNode>(), pNode), -1);
  EXPECT_EQ(pogc3->FindIdent(IDENT("Node")), -1);
  // A context in use when the service stops is deleted by its own return.
  mdStopMetaIndexService();
  mdFreeObjectGraphContext(pogc3);
  // Without the service every context lives for one use.
  CObjectGraphContext *pogc4 = mdCreateObjectGraphContext();
  ASSERT_NE(pogc4, nullptr);
  EXPECT_EQ(pogc4->Count(), 0);
  mdFreeObjectGraphContext(pogc4);
  mdDeleteObject(mdTypeOf<COgNode>(), pNode);
}

TEST_F(ObjectGraph, ReleasingReferencesClearsSmartPointers) {
  COgShared *pso = NewObject<COgShared>();
  COgHolder *ph = NewObject<COgHolder>();
  ph->oh_pShared = pso;
  EXPECT_EQ(pso->so_ctReferences, 1);
  const INDEX ctReleased = COgShared::ctReleased;
  // The holder has the one reference, so releasing it sets the pointer to null and takes the count
  // from 1 to 0, which calls OnLastReferenceReleased once.
  mdReleaseObjectGraphReferences(mdTypeOf<COgHolder>(), ph);
  EXPECT_EQ(ph->oh_pShared.ptr_pso, nullptr);
  EXPECT_EQ(COgShared::ctReleased, ctReleased + 1);
  EXPECT_EQ(mdCountDetachedReferences(), 0);
  // The smart pointer is null by now, so deleting the holder releases nothing a second time. The
  // shared object still exists and is deleted on its own.
  mdDeleteObject(mdTypeOf<COgHolder>(), ph);
  mdDeleteObject(mdTypeOf<COgShared>(), pso);
}

}  // namespace
