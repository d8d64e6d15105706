// The object graph meets resources: a resource of another file is referred
// to and never walked into, a free one is owned, and duplication shares the
// resources of files.

#include "Engine/Files/Tests/Resources/ResourceTestTypes.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"

namespace {

// Builds small graphs of files, resources and nodes, then walks or duplicates them and checks
// which objects were reached, owned or copied. The outcome turns on where a resource lives: in the
// root file, in another file, or in none. The walks create a context, set its mode and roots, run,
// and then look objects up by type and address before the context is freed. The files made here
// are deleted at the end of each test, and their resources go with them.
CResourceFile *NewGraphFile(void) {
  return ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
}

TEST_F(ResourceTest, WalkStopsAtOtherFilesResourcesAndOwnsFreeOnes) {
  CResourceFile *prfRoot = NewGraphFile();
  CResourceFile *prfOther = NewGraphFile();
  CRtResource *presRoot = rtNew<CRtResource>();
  CRtResource *presSibling = rtNew<CRtResource>();
  CRtResource *presForeign = rtNew<CRtResource>();
  CRtResource *presForeignTarget = rtNew<CRtResource>();
  CRtResource *presFree = rtNew<CRtResource>();
  prfRoot->AssignResourceID(presRoot, -1);
  prfRoot->AssignResourceID(presSibling, -1);
  prfOther->AssignResourceID(presForeign, -1);
  prfOther->AssignResourceID(presForeignTarget, -1);
  presRoot->rt_pOther = presForeign;
  // Reachable only through the foreign resource, so finding this target would prove that the walk
  // went into the other file.
  presForeign->rt_pOther = presForeignTarget;
  presSibling->rt_pOther = presFree;
  presRoot->rt_pnOwned = rtNew<CRtNode>();
  // The node is the only path from the root resource to its sibling, so reaching the sibling also
  // shows that owned nodes are walked.
  presRoot->rt_pnOwned->rn_pRes = presSibling;

  // Referring walk of the root file: its own resources are walked, the
  // other file's resource is met but not walked into.
  CObjectGraphContext *pogc = mdCreateObjectGraphContext();
  pogc->ogc_ulMode = OGM_NORESOLVE;
  // Decides which resources count as the walk's own: the sibling shares this file and is walked,
  // the foreign one does not.
  pogc->ogc_prfRoot = prfRoot;
  mdAddObjectGraphRoot(pogc, mdTypeOf<CRtResource>(), presRoot, MDF_OWNS);
  CExceptionContext ec;
  mdWalkObjectGraph_t(ec, pogc);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // FindObject gives an index, or -1 for an object the walk never met. Being met and being visited
  // are separate: the foreign resource has an index but is not visited.
  const INDEX iForeign = pogc->FindObject(mdTypeOf<CRtResource>(), presForeign);
  const INDEX iSibling = pogc->FindObject(mdTypeOf<CRtResource>(), presSibling);
  ASSERT_GE(iForeign, 0);
  ASSERT_GE(iSibling, 0);
  EXPECT_FALSE(pogc->IsVisited(iForeign));
  EXPECT_EQ(pogc->FindObject(mdTypeOf<CRtResource>(), presForeignTarget), -1);
  EXPECT_TRUE(pogc->IsVisited(iSibling));
  // The free resource belongs to no file and is reached through the sibling.
  EXPECT_GE(pogc->FindObject(mdTypeOf<CRtResource>(), presFree), 0);
  mdFreeObjectGraphContext(pogc);

  // Ownership walk: a free resource is owned, a file resource stays referred.
  pogc = mdCreateObjectGraphContext();
  pogc->ogc_ulMode = OGM_OWNERSHIP | OGM_NORESOLVE;
  // The sibling is an owned root, so what it owns is owned in turn; the root resource is added
  // without the flag and has to come out as external.
  mdAddObjectGraphRoot(pogc, mdTypeOf<CRtResource>(), presSibling, MDF_OWNS);
  mdAddObjectGraphRoot(pogc, mdTypeOf<CRtResource>(), presRoot, 0);
  mdWalkObjectGraph_t(ec, pogc);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  const INDEX iFree = pogc->FindObject(mdTypeOf<CRtResource>(), presFree);
  ASSERT_GE(iFree, 0);
  EXPECT_FALSE(pogc->IsExternal(iFree));
  EXPECT_TRUE(pogc->IsExternal(pogc->FindObject(mdTypeOf<CRtResource>(), presRoot)));
  mdFreeObjectGraphContext(pogc);

  // The node itself has no file: the answer comes from the resource that owns it.
  EXPECT_EQ(resFindFileOwningObject(mdTypeOf<CRtNode>(), presRoot->rt_pnOwned), prfRoot);
  // Drops the reference to the free resource before the files are taken down.
  presSibling->rt_pOther = nullptr;
  obDeleteObject(prfRoot);
  obDeleteObject(prfOther);
}

TEST_F(ResourceTest, DuplicatingCopiesWhatItOwnsAndSharesFileResources) {
  CResourceFile *prf = NewGraphFile();
  CRtResource *presInFile = rtNew<CRtResource>();
  prf->AssignResourceID(presInFile, -1);
  CRtResource *presFree = rtNew<CRtResource>();
  presFree->rt_iValue = 42;
  // Keeps the original alive on its own account, so it can still be compared after the copy is
  // made.
  Ptr<CRtResource> pHoldFree = presFree;

  CRtNode *pnRoot = rtNew<CRtNode>();
  pnRoot->rn_pRes = presInFile;
  pnRoot->rn_pnChild = rtNew<CRtNode>();
  // Placed one level down, so the copy must go through the owned child to reach it.
  pnRoot->rn_pnChild->rn_pRes = presFree;

  CMetaPointer mpCopy = mdDuplicateObject(CMetaPointer(), mdTypeOf<CRtNode>(), pnRoot);
  CRtNode *pnCopy = static_cast<CRtNode *>(mpCopy.mp_pvObject);
  ASSERT_NE(pnCopy, nullptr);
  ASSERT_NE(pnCopy, pnRoot);
  // The same pointer as in the original: a resource in a file is shared, not copied.
  EXPECT_EQ(pnCopy->rn_pRes.Get(), presInFile);
  ASSERT_NE(pnCopy->rn_pnChild, nullptr);
  EXPECT_NE(pnCopy->rn_pnChild, pnRoot->rn_pnChild);
  // A free resource is no file's: the copy gets its own.
  CRtResource *presCopied = pnCopy->rn_pnChild->rn_pRes.Get();
  ASSERT_NE(presCopied, nullptr);
  EXPECT_NE(presCopied, presFree);
  // The copy is a separate object but carries the value 42 over.
  EXPECT_EQ(presCopied->rt_iValue, 42);
  EXPECT_FALSE(presCopied->IsInFile());

  for (CRtNode *pn : {pnCopy, pnRoot}) {
    // The child goes first, because its pointer is read from the parent and could not be read once
    // the parent is deleted.
    obDeleteObject(pn->rn_pnChild);
    obDeleteObject(pn);
  }
  // Deleted last, since it takes its resource with it and both root nodes referred to that
  // resource until now.
  obDeleteObject(prf);
}

}  // namespace
