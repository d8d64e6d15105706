// Resource files: numbering, naming, look-up, exposure, the last reference,
// deletion with its tracked objects, and the stock's name index.

#include "Engine/Files/Tests/Resources/ResourceTestTypes.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Format/FormatArgs.h"
#include <vector>

namespace {

CResourceFile *NewFile(const char *strName = nullptr) {
  CResourceFile *prf = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
  if (strName != nullptr) prf->SetName(strName);
  return prf;
}

TEST_F(ResourceTest, IDsAreGivenInOrderAndDesiredOnesWhenFree) {
  CResourceFile *prf = NewFile();
  CRtResource *apres[6];
  for (CRtResource *&pres : apres) pres = rtNew<CRtResource>();
  for (INDEX i = 0; i < 3; i++) prf->AssignResourceID(apres[i], -1);
  EXPECT_EQ(apres[0]->rs_iID, 1);
  EXPECT_EQ(apres[1]->rs_iID, 2);
  EXPECT_EQ(apres[2]->rs_iID, 3);
  EXPECT_EQ(prf->GetDefaultResource().Get(), apres[0]);
  prf->AssignResourceID(apres[3], 7);
  prf->AssignResourceID(apres[4], -1);
  EXPECT_EQ(apres[3]->rs_iID, 7);
  EXPECT_EQ(apres[4]->rs_iID, 8);
  {
    CLogLines ll(LL_WARNING);
    prf->AssignResourceID(apres[5], 2);
    EXPECT_EQ(apres[5]->rs_iID, 9);
    EXPECT_EQ(ll.Lines(), std::vector<std::string>{"Can't assign desired ID '2' to resource because it is already used.\n"});
  }
  for (CRtResource *pres : apres) {
    EXPECT_TRUE(pres->IsInFile());
    EXPECT_EQ(pres->GetFile(), prf);
  }
  const INDEX ctLive = CRtResource::ctLive;
  obDeleteObject(prf);
  EXPECT_EQ(CRtResource::ctLive, ctLive - 6);
}

TEST_F(ResourceTest, NamesAreUniqueInAFileAndFoundWithTheirType) {
  CResourceFile *prf = NewFile("Content/Test/Names.rsc");
  CRtResource *presA = rtNew<CRtResource>();
  CRtResource *presB = rtNew<CRtResource>();
  prf->AddResource(5, "Alpha", presA);
  prf->AddResource(6, "Beta", presB);
  EXPECT_EQ(prf->rf_iDefaultID, 5);
  EXPECT_EQ(prf->GetResourceByName("Beta").Get(), presB);
  {
    CLogLines ll(LL_ERROR);
    presB->SetName("Alpha");
    presB->SetName("Beta");
    EXPECT_TRUE(ll.Has("Resource named Alpha already exists in file Content/Test/Names.rsc.\n"));
    EXPECT_TRUE(ll.Has("Resource named Beta already exists in file Content/Test/Names.rsc.\n"));
  }
  EXPECT_STREQ(presB->GetName(), "Beta");
  presB->SetName("Gamma");
  EXPECT_EQ(prf->GetResourceByName("Gamma").Get(), presB);
  EXPECT_STREQ(presB->GetFileBaseName(), "Names");
  // An empty name is the default resource; a type it does not derive from
  // finds nothing.
  EXPECT_EQ(CResourceFile::FindResourceByName(mdTypeOf<CResource>(), prf, ""), presA);
  EXPECT_EQ(CResourceFile::FindResourceByName(mdTypeOf<CRtResource>(), prf, "Gamma"), presB);
  EXPECT_EQ(CResourceFile::FindResourceByName(mdTypeOf<CTextResource>(), prf, "Gamma"), nullptr);
  EXPECT_EQ(CResourceFile::FindResourceByID(mdTypeOf<CResource>(), prf, 6), presB);
  prf->SetDefaultResource(presB);
  EXPECT_EQ(prf->GetDefaultResource().Get(), presB);
  obDeleteObject(prf);
}

TEST_F(ResourceTest, ExposedResourcesCountDownAndAreFoundAfterOwnAndFallback) {
  CResourceFile *prf = NewFile();
  CResourceFile *prfFallback = NewFile();
  CRtResource *presOwn = rtNew<CRtResource>();
  CRtResource *presFallback = rtNew<CRtResource>();
  CRtResource *presFree = rtNew<CRtResource>();
  CRtResource *presFree2 = rtNew<CRtResource>();
  // Look-ups hand out references: a free resource whose last one goes is
  // deleted, so the test keeps one.
  Ptr<CRtResource> pHold = presFree;
  Ptr<CRtResource> pHold2 = presFree2;
  prf->AssignResourceID(presOwn, -1);
  prfFallback->AssignResourceID(presFallback, 2);
  prf->rf_prfFallback = prfFallback;
  prf->ExposeResource(presFree);
  EXPECT_EQ(presFree->rs_iExposeID, -2);
  EXPECT_TRUE(presFree->IsExposed());
  EXPECT_FALSE(presFree->IsInFile());
  EXPECT_EQ(prf->GetResourceByID(-2).Get(), presFree);
  EXPECT_EQ(prf->GetResourceByID(1).Get(), presOwn);
  EXPECT_EQ(prf->GetResourceByID(2).Get(), presFallback);
  EXPECT_EQ(presFree->GetOwningFile(), prf);
  EXPECT_STREQ(obGetOwningFileName(presFree), "");

  // A resource in a file is never exposed.
  prf->ExposeResource(presOwn);
  EXPECT_EQ(presOwn->rs_iExposeID, -1);

  // Numbering goes on after unexposing: only recomputing the exposed set
  // starts it again.
  prf->UnexposeAll();
  EXPECT_FALSE(presFree->IsExposed());
  EXPECT_EQ(prf->GetResourceByID(-2).Get(), nullptr);
  prf->ExposeResource(presFree2);
  EXPECT_EQ(presFree2->rs_iExposeID, -3);

  // Adding an exposed resource to a file unexposes it first.
  prfFallback->AssignResourceID(presFree2, -1);
  EXPECT_FALSE(presFree2->IsExposed());
  EXPECT_EQ(prf->rf_crsExposed.Count(), 0);
  prf->rf_prfFallback = nullptr;
  pHold2.ptr_pso = nullptr;  // deleted with its file
  obDeleteObject(prfFallback);
  obDeleteObject(prf);
  const INDEX ctLive = CRtResource::ctLive;
  pHold = nullptr;
  EXPECT_EQ(CRtResource::ctLive, ctLive - 1);
}

// Peers find a resource by its file: one made at run time has no name there.
TEST_F(ResourceTest, OnlyResourcesOfFilesCanBeNamedOverTheNetwork) {
  CResourceFile *prf = NewFile("Content/Test/Net.rsc");
  CRtResource *presIn = rtNew<CRtResource>();
  CRtResource *presExposed = rtNew<CRtResource>();
  Ptr<CRtResource> pLocal = rtNew<CRtResource>();
  Ptr<CRtResource> pExposed = presExposed;
  prf->AddResource(1, "Alpha", presIn);
  prf->ExposeResource(presExposed);
  EXPECT_TRUE(presIn->IsNetworkNameable());
  EXPECT_TRUE(presExposed->IsNetworkNameable());
  EXPECT_FALSE(pLocal->IsNetworkNameable());
  EXPECT_STREQ(presIn->GetFilePath(), "Content/Test/Net.rsc");
  EXPECT_STREQ(pLocal->GetFilePath(), "");
  prf->UnexposeAll();
  EXPECT_FALSE(presExposed->IsNetworkNameable());
  obDeleteObject(prf);
  pExposed = nullptr;
  pLocal = nullptr;
}

TEST_F(ResourceTest, LastReferenceKeepsAFileResourceAndDeletesAFreeExposedOne) {
  CResourceFile *prf = NewFile();
  CRtResource *presIn = rtNew<CRtResource>();
  CRtResource *presExposed = rtNew<CRtResource>();
  prf->AssignResourceID(presIn, -1);
  prf->ExposeResource(presExposed);
  const INDEX ctLive = CRtResource::ctLive;
  {
    Ptr<CResource> p1 = presIn;
    Ptr<CResource> p2 = presExposed;
  }
  EXPECT_EQ(CRtResource::ctLive, ctLive - 1);
  EXPECT_EQ(prf->GetResourceByID(1).Get(), presIn);
  EXPECT_EQ(prf->rf_crsExposed.Count(), 0);
  EXPECT_EQ(prf->GetResourceByID(-2).Get(), nullptr);
  obDeleteObject(prf);
  EXPECT_EQ(CRtResource::ctLive, ctLive - 2);
}

TEST_F(ResourceTest, DeletingAFileReleasesCyclesItsResourcesKeptApart) {
  // A file resource refers to a free resource A; A and B refer to each
  // other. Deleting the file leaves A and B holding only each other: the
  // tracking releases them both.
  CResourceFile *prf = NewFile();
  CRtResource *presIn = rtNew<CRtResource>();
  CRtResource *presA = rtNew<CRtResource>();
  CRtResource *presB = rtNew<CRtResource>();
  prf->AssignResourceID(presIn, -1);
  presIn->rt_pOther = presA;
  presA->rt_pOther = presB;
  presB->rt_pOther = presA;
  const INDEX ctLive = CRtResource::ctLive;
  obDeleteObject(prf);
  EXPECT_EQ(CRtResource::ctLive, ctLive - 3);
  EXPECT_EQ(resGetTrackedCount(), 0);
}

TEST_F(ResourceTest, AdoptingMovesTheDefaultResourceOrSwapsContents) {
  CResourceFile *prfMine = NewFile();
  CResourceFile *prfOther = NewFile();
  CRtResource *presMine = rtNew<CRtResource>();
  CRtResource *presOther = rtNew<CRtResource>();
  prfMine->AssignResourceID(presMine, -1);
  prfOther->AssignResourceID(presOther, -1);
  prfMine->AdoptContents(prfOther);
  EXPECT_EQ(presOther->rs_prf, prfMine);
  EXPECT_EQ(presOther->rs_iID, 2);
  EXPECT_EQ(prfOther->rf_crsShared.Count(), 0);

  // Without a default resource the two files swap their lists.
  CRtResource *presThird = rtNew<CRtResource>();
  prfOther->AssignResourceID(presThird, 5);
  prfOther->rf_iDefaultID = 1;
  prfMine->AdoptContents(prfOther);
  EXPECT_EQ(presThird->rs_prf, prfMine);
  EXPECT_EQ(presMine->rs_prf, prfOther);
  EXPECT_EQ(prfMine->rf_iNextFreeID, 6);
  EXPECT_EQ(prfOther->rf_iNextFreeID, 3);
  obDeleteObject(prfMine);
  obDeleteObject(prfOther);
}

TEST_F(ResourceTest, RemovingTheDefaultResourceTakesOnlyItOutOfTheFile) {
  CResourceFile *prf = NewFile();
  CRtResource *apres[3];
  for (CRtResource *&pres : apres) {
    pres = rtNew<CRtResource>();
    prf->AssignResourceID(pres, -1);
  }
  prf->rf_iDefaultID = 1;
  EXPECT_EQ(prf->RemoveDefaultResource(), apres[0]);
  EXPECT_EQ(apres[0]->rs_iID, -1);
  EXPECT_FALSE(apres[0]->IsInFile());
  // The last entry takes its place; the others keep their IDs.
  ASSERT_EQ(prf->rf_crsShared.Count(), 2);
  EXPECT_EQ(prf->rf_crsShared[0], apres[2]);
  EXPECT_EQ(prf->rf_crsShared[1], apres[1]);
  EXPECT_EQ(apres[1]->rs_iID, 2);
  EXPECT_EQ(apres[2]->rs_iID, 3);
  // No resource has the default ID any more: nothing changes.
  EXPECT_EQ(prf->RemoveDefaultResource(), nullptr);
  EXPECT_EQ(prf->rf_crsShared.Count(), 2);
  obDeleteObject(prf);
  obDeleteObject(apres[0]);
}

TEST_F(ResourceTest, StockIndexesFilesByNameIgnoringCase) {
  const INDEX ctFiles = resGetStockCount();
  CResourceFile *prf = NewFile();
  EXPECT_EQ(resGetStockCount(), ctFiles + 1);
  prf->SetName("Content/Stock/First.rsc");
  EXPECT_EQ(resFindFileByName("content/stock/FIRST.rsc"), prf);
  CString strRemapped;
  EXPECT_EQ(resFindFileInStock("Content/Stock/First.rsc", strRemapped), prf);
  EXPECT_STREQ(strRemapped, "Content/Stock/First.rsc");
  prf->SetName("Content/Stock/Second.rsc");
  EXPECT_EQ(resFindFileByName("Content/Stock/First.rsc"), nullptr);
  EXPECT_EQ(resFindFileByName("Content/Stock/Second.rsc"), prf);
  EXPECT_EQ(resGetStockCount(), ctFiles + 1);
  // Files in one chain: each is found, the others stay reachable.
  CResourceFile *prf2 = NewFile("Content/Stock/Third.rsc");
  EXPECT_EQ(resFindFileByName("Content/Stock/Third.rsc"), prf2);
  EXPECT_EQ(resFindFileByName("Content/Stock/Second.rsc"), prf);
  obDeleteObject(prf);
  EXPECT_EQ(resFindFileByName("Content/Stock/Second.rsc"), nullptr);
  EXPECT_EQ(resFindFileByName("Content/Stock/Third.rsc"), prf2);
  obDeleteObject(prf2);
  EXPECT_EQ(resGetStockCount(), ctFiles);
  EXPECT_TRUE(NewFile("<memory stream>")->IsUnnamed());
}

// Names that differ only in their last digits, as numbered files do, are
// each found while the index grows past its first buckets and after half of
// them are gone.
TEST_F(ResourceTest, NumberedFilesAreFoundAsTheIndexGrows) {
  std::vector<CResourceFile *> aprf;
  for (INDEX i = 0; i < 3000; i++) {
    aprf.push_back(NewFile(CString::PrintF("Content/Stock/Numbered/File%1.tex", fmtOption(i, "05"))));
  }
  for (INDEX i = 0; i < 3000; i += 7) {
    ASSERT_EQ(resFindFileByName(CString::PrintF("content/stock/numbered/FILE%1.TEX", fmtOption(i, "05"))), aprf[i]);
  }
  for (INDEX i = 0; i < 3000; i += 2) obDeleteObject(aprf[i]);
  for (INDEX i = 0; i < 3000; i++) {
    CResourceFile *prf = resFindFileByName(CString::PrintF("Content/Stock/Numbered/File%1.tex", fmtOption(i, "05")));
    ASSERT_EQ(prf, i % 2 == 0 ? nullptr : aprf[i]) << i;
  }
  for (INDEX i = 1; i < 3000; i += 2) obDeleteObject(aprf[i]);
}

TEST(ResourceStockHash, RotatesAndAddsFoldedBytes) {
  EXPECT_EQ(strComputeCaselessHash(""), 0u);
  EXPECT_EQ(strComputeCaselessHash("a"), 97u);
  EXPECT_EQ(strComputeCaselessHash("AB"), (97u << 4) + 98u);
  EXPECT_EQ(strComputeCaselessHash("Ab"), strComputeCaselessHash("aB"));
  // Bytes above 127 are added as negative numbers.
  EXPECT_EQ(strComputeCaselessHash("\xff"), 0xFFFFFFFFu);
}

}  // namespace
