// Loading on the "ResourceLoader" thread: shared loads, promotion of a
// waited-for load, loads inline on the loader thread, a wait on itself, and
// preload lists.

#include "Engine/Files/Tests/Resources/ResourceTestTypes.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Files/Stock/ResourceLoader.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Files/Resources/LoadingJobs.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Platform/PlatformEvent.h"
#include "Engine/Files/FileSystems/WholeReads.h"
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Load_t appends to the list on whichever thread runs the load, and the test reads it from the
// main thread, so both take this mutex.
std::mutex _mxLoaderOrder;
std::vector<std::string> _astrLoaderOrder;

// Files "*.ldt" hold one text resource; "self" asks for itself while loading.
class CLoaderTestFileType : public CResourceFileType {
public:
  // The test class has no record of its own, so it reports its base type, the same one its
  // allocation in SetUp is given.
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CResourceFileType>(); }
  BOOL CanSave(CResourceFile *) override { return FALSE; }
  void Save_t(CExceptionContext &ec, CStream &, CResourceFile *) override { ec.SetErrorF("no"); }
  BOOL CanLoad(const char *strFileName) override { return strMatchesWildcard(strFileName, "*.ldt"); }
  BOOL RecognizeHeaderForLoading_t(CExceptionContext &, CStream &) override { return TRUE; }
  CResourceFile *Load_t(CExceptionContext &ec, CStream &strm) override {
    // The description serves as the file's name: the order test compares it with
    // "Content/Second.ldt", and the "self" case asks for it again.
    const CString strName = strm.GetDescription();
    {
      std::lock_guard<std::mutex> lg(_mxLoaderOrder);
      _astrLoaderOrder.push_back(strName.ConstData());
    }
    CTextResource *ptr = rtNew<CTextResource>();
    ptr->tr_str.ReadFromStream_t(ec, strm, FRK_TEXT);
    // Kind 0 needs its result before it returns, but the file it asks for is the one this very
    // call is still loading.
    if (ptr->tr_str == "self") {
      Ptr<CResource> pres;
      resObtainResource(pres, mdTypeOf<CTextResource>(), 0, FALSE, TRUE, 0, strName, "Text");
    }
    CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
    prf->AddResource(1, "Text", ptr);
    return prf;
  }
};

// Holds the loader thread until released.
class CLoaderHoldTask : public CBaseTask {
public:
  // Borrowed from the test, so the event has to live until the task has run.
  CPlatformEvent *lht_ppe = nullptr;
  CDataType *mdGetDataType(void) const override { return nullptr; }
  void OnExecuteTask(CTaskPool *) override { lht_ppe->Wait(); }
};

// Asks for a resource with kind 0 from the loader thread.
class CLoaderInlineTask : public CBaseTask {
public:
  CResource **lit_ppres = nullptr;
  CPlatformEvent *lit_peDone = nullptr;
  CDataType *mdGetDataType(void) const override { return nullptr; }
  void OnExecuteTask(CTaskPool *) override {
    Ptr<CResource> pres;
    resObtainResource(pres, mdTypeOf<CTextResource>(), 0, FALSE, TRUE, 0, "Content/Inline.ldt", "Text");
    *lit_ppres = pres.Get();
    // Set comes after the result is stored, because the main thread reads that result as soon as
    // its wait ends.
    lit_peDone->Set();
  }
};

class LoaderTest : public ResourceTest {
protected:
  CFileTestRoot lt_ftr;
  CLoaderTestFileType *lt_pft = nullptr;
  void SetUp() override {
    ResourceTest::SetUp();
    thrRegisterMainThread();
    lt_pft = new (mdTypeOf<CResourceFileType>()) CLoaderTestFileType;
    // The fixture's own reference keeps the file type alive until TearDown drops it.
    CSmartObject::AddReference(lt_pft);
    CResourceFileType::Register(lt_pft);
    svcStartResourceLoader();
    _astrLoaderOrder.clear();
  }
  void TearDown() override {
    // The loader stops first, so that no load is using the stock or the file type while the next
    // lines take them down.
    svcStopResourceLoader();
    resFreeAllStock();
    CSmartObject::RemoveReference(lt_pft);
    thrUnregisterMainThread();
  }
  // Keeps the loader busy until the event is set.
  void HoldLoader(CPlatformEvent &pe) {
    // The null type matches the null that the task's mdGetDataType returns.
    CLoaderHoldTask *ptask = new (nullptr) CLoaderHoldTask;
    ptask->lht_ppe = &pe;
    resGetLoaderTaskPool()->AppendTask(ptask);
  }
};

TEST_F(LoaderTest, RequestsShareOneLoadAndAWaitPromotesIt) {
  lt_ftr.Write("Content/First.ldt", "first");
  lt_ftr.Write("Content/Second.ldt", "second");
  CDataType *pdt = mdTypeOf<CTextResource>();
  CPlatformEvent pe(TRUE, FALSE);
  // With the loader held, the three requests below pile up in the queue. Otherwise the first file
  // could be loaded before the second is even asked for, and the order checked at the end would
  // prove nothing.
  HoldLoader(pe);
  Ptr<CResource> pFirst, pSecond1, pSecond2;
  resObtainResource(pFirst, pdt, 1, FALSE, TRUE, 0, "Content/First.ldt", "Text");
  resObtainResource(pSecond1, pdt, 1, FALSE, TRUE, 0, "Content/Second.ldt", "Text");
  resObtainResource(pSecond2, pdt, 1, FALSE, TRUE, 0, "Content/Second.ldt", "Text");
  EXPECT_EQ(resPeekProxy(pSecond1), resPeekProxy(pSecond2));
  // Release the loader a little later, while the main thread waits.
  std::thread th([&] {
    // The delay gives the main thread time to reach its kind 0 request. The release needs a thread
    // of its own, since the main thread is blocked inside that request.
    thrSleep(0.05f);
    pe.Set();
  });
  Ptr<CResource> pNow;
  // Third request for the same file, now one that waits. It joins the queued load and moves it
  // ahead of "Content/First.ldt".
  resObtainResource(pNow, pdt, 0, FALSE, TRUE, 0, "Content/Second.ldt", "Text");
  th.join();
  ASSERT_NE(pNow.Get(), nullptr);
  EXPECT_STREQ(static_cast<CTextResource *>(pNow.Get())->tr_str, "second");
  EXPECT_EQ(pSecond1.Get(), pNow.Get());
  // Get waits for the first file too, so both names are in the order list before it is compared.
  ASSERT_NE(pFirst.Get(), nullptr);
  std::lock_guard<std::mutex> lg(_mxLoaderOrder);
  // The waited-for load overtook the one queued before it, and ran once.
  EXPECT_EQ(_astrLoaderOrder, (std::vector<std::string>{"Content/Second.ldt", "Content/First.ldt"}));
}

TEST_F(LoaderTest, LoaderThreadLoadsInlineAndAWaitOnItselfFailsOnlyThatRequest) {
  lt_ftr.Write("Content/Inline.ldt", "inline");
  // A plain pointer, filled in by the task and used only to compare addresses.
  CResource *pres = nullptr;
  CLoaderInlineTask *ptask = new (nullptr) CLoaderInlineTask;
  CPlatformEvent peDone(TRUE, FALSE);
  ptask->lit_ppres = &pres;
  ptask->lit_peDone = &peDone;
  resGetLoaderTaskPool()->AppendTask(ptask);
  // The loader's own request loads inline; only then does the main thread
  // find the file stocked.
  peDone.Wait();
  Ptr<CResource> pAfter;
  resObtainResource(pAfter, mdTypeOf<CTextResource>(), 0, FALSE, TRUE, 0, "Content/Inline.ldt", "Text");
  EXPECT_NE(pres, nullptr);
  EXPECT_EQ(pAfter.Get(), pres);

  lt_ftr.Write("Content/Self.ldt", "self");
  CLogLines ll;
  Ptr<CResource> pSelf;
  resObtainResource(pSelf, mdTypeOf<CTextResource>(), 0, FALSE, TRUE, 0, "Content/Self.ldt", "Text");
  // Only the message is checked, not what pSelf holds. That the request returned at all shows the
  // loader thread didn't hang on its own load.
  EXPECT_TRUE(ll.Has("Recursive resource proxy dependency detected. Can't recover from this.\n"));
}

TEST_F(LoaderTest, PreloadListAddsItsWeightsAndQueuesItsFiles) {
  lt_ftr.Write("Content/Level.ldt", "level");
  lt_ftr.Write("Content/a.ldt", "a");
  lt_ftr.Write("Content/Level.ldt.preload", "12:Content/a.ldt\n-3:Content/Level.ldt\n99999999999:Content/a.ldt\n"
                                             "4:../escape.ldt\n");
  // Of the four weights only the first counts. The -3 line adds nothing (12 - 3 would give 9),
  // 99999999999 doesn't fit in 32 bits, and the last path climbs out with "..". The last two are
  // reported as skipped, and the expected total stays 12.
  CLogLines ll;
  CLoadingProgressInfo lpi;
  CPreloadRequest pr;
  pr.pr_strFile = "Content/Level.ldt";
  pr.pr_pdtType = mdTypeOf<CTextResource>();
  pr.pr_iCredentials = 0;
  pr.pr_plpiProgress = &lpi;
  resQueuePreload(&pr);
  // The request lives on this stack and the loader fills it in, so its fields are read only after
  // this wait.
  pr.pr_seDone.Wait();
  ASSERT_NE(pr.pr_pres.Get(), nullptr);
  {
    // The loader may still be working on the listed files, so the progress is read under its lock.
    CSyncLock sl(lpi.lpi_smLock);
    EXPECT_EQ(lpi.lpi_ctExpected, 12);
  }
  EXPECT_TRUE(pr.pr_ulFlags & PRF_LISTED);
  EXPECT_TRUE(ll.Has("Skipping line '99999999999:Content/a.ldt' of preload list Content/Level.ldt.preload.\n"));
  EXPECT_TRUE(ll.Has("Skipping line '4:../escape.ldt' of preload list Content/Level.ldt.preload.\n"));
  // The final total is read only after the loader has been stopped, when a.ldt is no longer being
  // loaded.
  svcStopResourceLoader();
  CSyncLock sl(lpi.lpi_smLock);
  EXPECT_EQ(lpi.lpi_ctTotal, 12);
  // TearDown stops the loader again, so it is started here to leave the fixture as SetUp made it.
  svcStartResourceLoader();
}

}  // namespace
