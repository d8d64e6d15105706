// The resource stock: names and the replace history, credentials, proxies,
// resource tasks, freeing unused files, and module files.

#include "Engine/Files/Tests/Resources/ResourceTestTypes.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Files/Modules/LoadedModules.h"
#include "Engine/Files/Modules/ModuleFiles.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Core/Signing/SigningCredentials.h"
#include "Engine/Core/Cvars/CvarAssignment.h"
#include "Engine/Core/Cvars/CvarFile.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/FileSystems/WholeReads.h"
#include <string>
#include <thread>
#include <vector>

namespace {

// Files named "*.tst" hold one text resource with the file's contents.
class CStockTestFileType : public CResourceFileType {
public:
  // Counts calls of Load_t, which lets a test tell an answer from the stock from a second load.
  // SetUp sets it back to zero.
  static INDEX ctLoads;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CResourceFileType>(); }
  BOOL CanSave(CResourceFile *) override { return FALSE; }
  void Save_t(CExceptionContext &ec, CStream &, CResourceFile *) override { ec.SetErrorF("no"); }
  BOOL CanLoad(const char *strFileName) override { return strMatchesWildcard(strFileName, "*.tst"); }
  BOOL RecognizeHeaderForLoading_t(CExceptionContext &, CStream &) override { return TRUE; }
  CResourceFile *Load_t(CExceptionContext &ec, CStream &strm) override {
    // Counted before anything is read, so a load that fails counts as well.
    ctLoads++;
    CTextResource *ptr = rtNew<CTextResource>();
    ptr->tr_str.ReadFromStream_t(ec, strm, FRK_TEXT);
    CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
    // Requests in the tests name the resource "Text", so this name has to match theirs.
    prf->AddResource(1, "Text", ptr);
    return prf;
  }
};
INDEX CStockTestFileType::ctLoads = 0;

class StockTest : public ResourceTest {
protected:
  CFileTestRoot st_ftr;
  CStockTestFileType *st_pft = nullptr;
  void SetUp() override {
    ResourceTest::SetUp();
    thrRegisterMainThread();
    st_pft = new (mdTypeOf<CResourceFileType>()) CStockTestFileType;
    // Keeps the file type alive until TearDown has freed the stock.
    CSmartObject::AddReference(st_pft);
    CResourceFileType::Register(st_pft);
    modRegisterCoreResourceTypes();
    CStockTestFileType::ctLoads = 0;
  }
  void TearDown() override {
    // The history is shared by the whole process. Left in place, its patterns would rename files
    // in later tests.
    resClearReplaceHistory();
    resFreeAllStock();
    modUnregisterCoreResourceTypes();
    // Dropped after the stock is freed, so the type outlives the files that were loaded through
    // it.
    CSmartObject::RemoveReference(st_pft);
    thrUnregisterMainThread();
  }
};

TEST_F(StockTest, ReplaceHistoryMapsPatternsAndWholeNames) {
  st_ftr.Write("Content/History.txt",
               "Old/* New/*\n\"Content/Gone.tst\" \"Content/Here.tst\"\nbad line here\n\"Content/x\" \"../up\"\n");
  CLogLines ll;
  {
    // The block closes the stream as soon as the history is read.
    CExceptionContext ecOpen;
    CStream strm;
    strm.Open_t(ecOpen, "Content/History.txt", "rU");
    ASSERT_FALSE(ecOpen.HasException()) << ecOpen.GetText();
    resReadReplaceHistory(strm, "Content/History.txt");
  }
  EXPECT_EQ(resGetReplaceHistoryCount(), 2);
  EXPECT_STREQ(resRemapFileName("old/a.tex"), "New/a.tex");
  EXPECT_STREQ(resRemapFileName("Content/Other.tst"), "Content/Other.tst");
  EXPECT_TRUE(ll.Has("Error when parsing Content/History.txt file in line 3 .\n"));
  EXPECT_TRUE(ll.Has("Error when parsing Content/History.txt file in line 4 .\n"));

  // A whole name: stocked under its replacement and found by either name.
  st_ftr.Write("Content/Here.tst", "here");
  CExceptionContext ec;
  CResourceFile *prf = resObtainResourceFile_t(ec, "Content/Gone.tst", 0);
  ASSERT_NE(prf, nullptr) << ec.GetText();
  EXPECT_STREQ(prf->GetName(), "Content/Here.tst");
  EXPECT_EQ(resObtainResourceFile_t(ec, "Content/Here.tst", 0), prf);
  // Third request, in other case and by the old name. All three reach the one stocked file, which
  // is why the load count stays at 1.
  EXPECT_EQ(resObtainResourceFile_t(ec, "content/gone.tst", 0), prf);
  EXPECT_EQ(CStockTestFileType::ctLoads, 1);
}

TEST_F(StockTest, FileRequestsAreCheckedForNameAndCredentials) {
  struct SCase {
    const char *strName;
    const char *strError;
  };
  const SCase acase[] = {
    {"", "Can't obtain resource file without provided file name."},
    {"Content/../x.tst", "Invalid resource file name."},
    {"/etc/passwd", "Invalid resource file name."},
    {"$x.tst", "Invalid resource file name."},
    {"Content\\x.tst", "Invalid resource file name."},
    {"Content/Missing.tst", nullptr},
  };
  for (const SCase &c : acase) {
    // A fresh context for each case, so an error left by one can't pass for the error of the next.
    CExceptionContext ec;
    EXPECT_EQ(resObtainResourceFile_t(ec, c.strName, 0), nullptr) << c.strName;
    EXPECT_TRUE(ec.HasException()) << c.strName;
    if (c.strError != nullptr) { EXPECT_NE(strstr(ec.GetText(), c.strError), nullptr) << ec.GetText(); }
  }
  st_ftr.Write("Content/Plain.tst", "plain");
  CExceptionContext ec;
  CResourceFile *prf = resObtainResourceFile_t(ec, "Content/Plain.tst", 0);
  ASSERT_NE(prf, nullptr) << ec.GetText();
  // The file was stocked with credentials 0, so a request for 3 is refused even though the file is
  // there. The earlier request succeeded, so the text compared below comes from this one alone.
  EXPECT_EQ(resObtainResourceFile_t(ec, "Content/Plain.tst", 3), nullptr);
  EXPECT_STREQ(ec.GetText(), "Resource file in stock doesn't have required credentials.");
}

TEST_F(StockTest, ProxiesAreSharedAndRevertedProxiesLoadAgain) {
  st_ftr.Write("Content/Shared.tst", "shared");
  CDataType *pdt = mdTypeOf<CTextResource>();
  Ptr<CResource> p1, p2;
  // Kind 3 only makes a proxy: nothing is loaded until the pointer is read. The second request for
  // the same file and name gets the same proxy.
  resObtainResource(p1, pdt, 3, FALSE, TRUE, 0, "Content/Shared.tst", "Text");
  resObtainResource(p2, pdt, 3, FALSE, TRUE, 0, "Content/Shared.tst", "Text");
  CResourceProxy *prp = resPeekProxy(p1);
  ASSERT_NE(prp, nullptr);
  EXPECT_EQ(resPeekProxy(p2), prp);
  EXPECT_FALSE(prp->IsStarted());
  // The first read resolves the proxy.
  CTextResource *ptr = static_cast<CTextResource *>(p1.Get());
  ASSERT_NE(ptr, nullptr);
  EXPECT_STREQ(ptr->tr_str, "shared");
  EXPECT_EQ(CStockTestFileType::ctLoads, 1);
  // Reverted: its resource goes, and the next resolve loads it again.
  resFreeUnusedProxies();
  // prp is a bare pointer. It can still be used because p2, which has not been read, refers to the
  // proxy.
  EXPECT_FALSE(prp->IsStarted());
  EXPECT_EQ(prp->Resolve(), ptr);
  EXPECT_TRUE(prp->IsStarted());

  // A missing file leaves its message as the proxy's error text.
  Ptr<CResource> pMissing;
  resObtainResource(pMissing, pdt, 1, FALSE, FALSE, 0, "Content/None.tst", "Text");
  CResourceProxy *prpMissing = resPeekProxy(pMissing);
  ASSERT_NE(prpMissing, nullptr);
  // The read gives null and raises nothing here; the reason is kept in the proxy, which was peeked
  // beforehand.
  EXPECT_EQ(pMissing.Get(), nullptr);
  EXPECT_FALSE(prpMissing->GetError().IsEmpty());
  // An unsigned file asked for with credentials 3 fails its request; nothing
  // of it enters the stock.
  st_ftr.Write("Content/Unsigned.tst", "unsigned");
  // Taken just before the request, so that the equal count afterwards shows the refused file left
  // nothing behind.
  const INDEX ctStocked = resGetStockCount();
  Ptr<CResource> pUnsigned;
  resObtainResource(pUnsigned, pdt, 1, FALSE, FALSE, 3, "Content/Unsigned.tst", "Text");
  CResourceProxy *prpUnsigned = resPeekProxy(pUnsigned);
  ASSERT_NE(prpUnsigned, nullptr);
  EXPECT_EQ(pUnsigned.Get(), nullptr);
  EXPECT_NE(strstr(prpUnsigned->GetError(), "insufficient credentials"), nullptr) << prpUnsigned->GetError().ConstData();
  EXPECT_EQ(resGetStockCount(), ctStocked);
  // A stocked file answers at once, without a proxy.
  Ptr<CResource> pStocked;
  // The same request as for the missing file, but this file is already in the stock, so there is
  // nothing to wait for and no proxy is made.
  resObtainResource(pStocked, pdt, 1, FALSE, TRUE, 0, "Content/Shared.tst", "Text");
  EXPECT_EQ(resPeekProxy(pStocked), nullptr);
  EXPECT_EQ(pStocked.Get(), ptr);
}

TEST_F(StockTest, DefaultResourceOfCResourceIsADummy) {
  CResource *pres = resGetDefaultResourceForType(IDENT::FromString("CResource"));
  ASSERT_NE(pres, nullptr);
  EXPECT_NE(dynamic_cast<CDummyResource *>(pres), nullptr);
  EXPECT_TRUE(pres->rs_ulResourceFlags & RSRF_DEFAULTRESOURCE);
  Ptr<CResource> pHold = pres;
}

// Records the order in which it ran.
class CStockOrderTask : public CResourceTask {
public:
  // Borrowed from the test; the vector has to outlive the task.
  std::vector<INDEX> *sot_pai = nullptr;
  INDEX sot_i = 0;
  CDataType *mdGetDataType(void) const override { return nullptr; }
  void Execute(CResource *) override { sot_pai->push_back(sot_i); }
};

// The worker adds tasks 1 and 2, which only wait on the resource. The first read on the main
// thread runs them, last added first, giving {2, 1}, and leaves none pending.
TEST_F(StockTest, TasksAddedOffTheMainThreadRunInReverseOnResolve) {
  CRtResource *pres = rtNew<CRtResource>();
  Ptr<CRtResource> pHold = pres;
  std::vector<INDEX> ai;
  std::thread th([&] {
    for (INDEX i = 1; i <= 2; i++) {
      CStockOrderTask *ptask = new (nullptr) CStockOrderTask;
      ptask->sot_pai = &ai;
      ptask->sot_i = i;
      resAddResourceTask(pres, ptask);
    }
  });
  // With the worker finished, the vector and the resource can be read here without a lock.
  th.join();
  EXPECT_TRUE(pres->NeedsResolving());
  EXPECT_TRUE(ai.empty());
  // This Get is the step that runs the tasks; the vector is still empty just before it.
  EXPECT_EQ(pHold.Get(), pres);
  EXPECT_EQ(ai, (std::vector<INDEX>{2, 1}));
  EXPECT_FALSE(pres->NeedsResolving());
  EXPECT_EQ(resDropPendingTasksOf(pres), 0);
}

// Two resources of one file that refer to each other.
CResourceFile *MakeStockTestFile(const char *strName, CRtResource *&pres1, CRtResource *&pres2) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(strName);
  // Both resources start with a null rt_pOther; the caller links them as its case needs.
  pres1 = rtNew<CRtResource>();
  pres2 = rtNew<CRtResource>();
  prf->AssignResourceID(pres1, -1);
  prf->AssignResourceID(pres2, -1);
  return prf;
}

// Looks the pointer up in a copy of the stock list. It is also called for files that have just
// been freed, so prf must be compared by address and not read through. Creating and naming a file
// is enough for it to be listed.
BOOL IsStocked(CResourceFile *prf) {
  CDynamicContainer<CResourceFile> cprf;
  resCopyStockList(cprf);
  return cprf.Contains(prf);
}

TEST_F(StockTest, FreeingKeepsWhatIsUsedFromOutside) {
  CRtResource *pa1, *pa2;
  CResourceFile *prfA = MakeStockTestFile("<A>", pa1, pa2);
  // Each resource is now referred to once, by the other. The trivial pass sees references and
  // keeps the file. The full pass finds that they all come from inside the file, and frees it.
  pa1->rt_pOther = pa2;
  pa2->rt_pOther = pa1;
  resFreeUnusedStockTrivial();
  EXPECT_TRUE(IsStocked(prfA));
  resFreeUnusedStock();
  EXPECT_FALSE(IsStocked(prfA));

  // Two files that refer to each other keep each other.
  CRtResource *pb1, *pb2, *pc1, *pc2;
  CResourceFile *prfB = MakeStockTestFile("<B>", pb1, pb2);
  CResourceFile *prfC = MakeStockTestFile("<C>", pc1, pc2);
  // Here the references cross between files, so each file sees one from outside. The pass judges
  // files one at a time and keeps both, although nothing else uses them.
  pb1->rt_pOther = pc1;
  pc1->rt_pOther = pb1;
  resFreeUnusedStock();
  EXPECT_TRUE(IsStocked(prfB));
  EXPECT_TRUE(IsStocked(prfC));
  // A live outside reference keeps a file.
  CRtResource *pd1, *pd2;
  CResourceFile *prfD = MakeStockTestFile("<D>", pd1, pd2);
  Ptr<CRtResource> pHold = pd1;
  resFreeUnusedStock();
  EXPECT_TRUE(IsStocked(prfD));
  // With the outside pointer and both cross links cleared, no resource of the three files is
  // referred to any more, and the trivial pass is enough to free them.
  pHold = nullptr;
  pb1->rt_pOther = nullptr;
  pc1->rt_pOther = nullptr;
  resFreeUnusedStockTrivial();
  EXPECT_FALSE(IsStocked(prfB));
  EXPECT_FALSE(IsStocked(prfC));
  EXPECT_FALSE(IsStocked(prfD));
}

TEST_F(StockTest, ModulesLoadFromTheStaticRegistryOnly) {
  // Started here and not in SetUp, as this is the one test that needs it; it is stopped at the
  // end.
  svcStartModuleLoader();
  CLogLines ll;
  const IDENT idTest = IDENT::FromString("Ident.StockTest");
  EXPECT_TRUE(modLoadModule(idTest, "Bin/Input.module", FALSE));
  EXPECT_TRUE(ll.Has("Loaded Bin/Input.module.\n"));
  EXPECT_NE(modFindModule("Input"), nullptr);
  EXPECT_TRUE(modLoadModule(idTest, "Bin/Input.module", FALSE));
  CModuleLoader *pml = modGetLoadedModules();
  // Two requests for one module make two records, both with the same beacon, so each request can
  // be undone without counting by hand.
  ASSERT_EQ(pml->ml_almModules.Count(), 2);
  EXPECT_EQ(pml->ml_almModules[0].lm_pBeacon.Get(), pml->ml_almModules[1].lm_pBeacon.Get());
  EXPECT_NE(pml->ml_almModules[0].lm_pBeacon.Get(), nullptr);

  // The engine's own module file is stocked with its beacon: nothing loads.
  modCreateEngineModuleFile();
  const IDENT idEngine = IDENT::FromString("Ident.StockTestEngine");
  EXPECT_TRUE(modLoadModule(idEngine, "Bin/Engine.module", FALSE));
  EXPECT_FALSE(ll.Has("Loaded Bin/Engine.module.\n"));
  // Two records for Input and one for the engine. Unloading by identifier drops just the engine's,
  // which brings the count back to 2.
  ASSERT_EQ(pml->ml_almModules.Count(), 3);
  EXPECT_EQ(pml->ml_almModules[2].lm_pBeacon->rs_iID, MOD_BEACON_ID);
  modUnloadModules(idEngine);
  EXPECT_EQ(pml->ml_almModules.Count(), 2);

  EXPECT_FALSE(modLoadModule(idTest, "Bin/SfxOAL.module", FALSE));
  EXPECT_TRUE(ll.Has("Failed to load dynamic module Bin/SfxOAL.module.\n"));
  // A failed load adds no record.
  EXPECT_EQ(pml->ml_almModules.Count(), 2);

  // A list: tags must all occur in the tag text; "/" becomes "_".
  st_ftr.Write("Content/StockTest.mod",
               "# modules\nMODULES =\nPC>GL>Input\nXBOX>Game\nPC>GL>Sub/Name\n../Evil\n;\n");
  {
    CExceptionContext ecOpen;
    CStream strm;
    strm.Open_t(ecOpen, "Content/StockTest.mod", "rU");
    // With the tags "PC>GL>", Input is loaded and makes the third record. Game asks for XBOX and
    // is passed over without a message. "Sub/Name" becomes "Sub_Name", which can't be loaded, and
    // "../Evil" becomes ".._Evil", which is refused as a name. The result is FALSE because of
    // these failures, yet Input stays loaded.
    EXPECT_FALSE(modLoadModuleList(idTest, strm, "Content/StockTest.mod", "PC>GL>", FALSE));
  }
  EXPECT_EQ(pml->ml_almModules.Count(), 3);
  EXPECT_TRUE(ll.Has("Failed to load dynamic module Bin/Sub_Name.module.\n"));
  EXPECT_FALSE(ll.Has("Loaded Bin/Game.module.\n"));
  EXPECT_TRUE(ll.Has("Invalid module name '.._Evil' in Content/StockTest.mod\n"));
  // All three records left were made under idTest, so this one call empties the list.
  modUnloadModules(idTest);
  EXPECT_EQ(pml->ml_almModules.Count(), 0);
  modStopModuleLoader();
}


TEST_F(StockTest, SmartPointerVariablesGoThroughTheStock) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  // There is no such file on disk: the assignments below can only succeed by finding this stocked
  // object by its name.
  prf->SetName("Content/Wall.rt");
  CRtResource *pres = rtNew<CRtResource>();
  prf->AssignResourceID(pres, -1);
  // The pointer type is looked up by the name given in the test module's type block, which SetUp
  // has declared.
  CDataType *pdtPtr = mdFindDataTypeByName("Ptr<CRtResource>");
  ASSERT_NE(pdtPtr, nullptr);
  Ptr<CRtResource> p;
  // Only official content is taken.
  prf->rf_iCredentials = 0;
  EXPECT_FALSE(cvarAssignTyped("\"Content/Wall.rt\"", pdtPtr, &p));
  prf->rf_iCredentials = 3;
  EXPECT_TRUE(cvarAssignTyped("\"Content/Wall.rt\"", pdtPtr, &p));
  EXPECT_EQ(p.Get(), pres);
  CStaticStackArray<SCvarLine> acl;
  cvarWriteValue("rt_pWall", 1, pdtPtr, &p, acl);
  ASSERT_EQ(acl.Count(), 1);
  // The pointer is written as the quoted name of its file, the same form that the assignment
  // takes.
  EXPECT_NE(strstr(acl[0].cl_strLine, "\"Content/Wall.rt\""), nullptr) << acl[0].cl_strLine.ConstData();
  // Cleared first, so that p no longer uses a proxy when the unused ones are freed.
  p = nullptr;
  resFreeUnusedProxies();
}

TEST_F(StockTest, ProjectNameIsOneSafePathComponent) {
  struct SCase {
    const char *strForced;
    const char *strExpected;
  };
  // Only the first name is taken as it stands, with its underscore, digit and hyphen. A dot, a
  // slash, a dollar sign or an empty name falls back to the default.
  const SCase acase[] = {
    {"Mine_2-b", "Mine_2-b"}, {"../Evil", "Default"}, {"a/b", "Default"}, {"$x", "Default"}, {"", "Default"},
  };
  // The forced name is a global, so it is saved here and put back after the loop.
  const CString strOld = mod_strForcedMod;
  prjSetDefaultProjectName("Default");
  for (const SCase &c : acase) {
    // Forgets the name found for the previous case, so that each forced name is looked at afresh.
    prjResetProjectName();
    mod_strForcedMod = c.strForced;
    EXPECT_STREQ(prjFindProjectName(), c.strExpected) << c.strForced;
  }
  mod_strForcedMod = strOld;
  prjSetDefaultProjectName("");
  prjResetProjectName();
}

}  // namespace

TEST_F(StockTest, PresetsLoadByPathAndAMissingOneGivesNothingQuietly) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName("Presets/Misc/Wall.rsc");
  // Credentials 3 mark the file as official content, as for the variables above.
  prf->rf_iCredentials = 3;
  CRtResource *pres = rtNew<CRtResource>();
  prf->AddResource(1, "", pres);
  // A preset is asked for by path alone, without a resource name, so the file needs a default
  // resource to answer with.
  prf->SetDefaultResource(pres);
  EXPECT_EQ(resObtainPreset(mdTypeOf<CRtResource>(), "Presets/Misc/Wall.rsc").Get(), pres);
  // Starts listening after the preset that exists has been found, so the empty list at the end
  // speaks for the missing path and the empty one.
  CLogLines ll;
  EXPECT_EQ(resObtainPreset(mdTypeOf<CRtResource>(), "Presets/Misc/Missing.rsc").Get(), nullptr);
  EXPECT_EQ(resObtainPreset(mdTypeOf<CRtResource>(), "").Get(), nullptr);
  EXPECT_TRUE(ll.Lines().empty());
}

TEST_F(StockTest, ATextureThatCannotBeHadLeavesItsErrorPending) {
  CExceptionContext ec;
  EXPECT_EQ(resObtainTexture_t(ec, "Content/Missing.tex").Get(), nullptr);
  EXPECT_TRUE(ec.HasException());
  EXPECT_STRNE(ec.GetText(), "");
  // A pending error is kept and nothing is tried.
  const std::string strFirst = ec.GetText();
  // This file is missing too. An attempt to load it would have brought a message about another
  // name, so the unchanged text shows that the first error was kept.
  EXPECT_EQ(resObtainTexture_t(ec, "Content/Other.tex").Get(), nullptr);
  EXPECT_EQ(strFirst, ec.GetText());
}
