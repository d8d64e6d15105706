// Signature catalogs as resources: written as metadata files, obtained
// through the stock, and installed only when they came in as official content.

#include "Engine/Files/Tests/Resources/ResourceTestTypes.h"
#include "Engine/Files/Tests/Streams/SignedStreamTestUtil.h"
#include "Engine/Core/Tests/Signing/SigningTestUtil.h"
#include "Engine/Core/Signing/SignatureCatalog.h"
#include "Engine/Core/Signing/Signing.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Resources/CoreFileTypes.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <string>

namespace {

const char *const CATALOG_FILE = "Content/Sig/SignatureCatalog.dat";

class SignatureCatalogStock : public ResourceTest {
protected:
  // As a member it is installed before SetUp and removed after TearDown, so the stock is filled
  // and freed with the memory files in place.
  CTestFileSystem m_tfs;
  void SetUp() override {
    ResourceTest::SetUp();
    sgntestPrepareKeys();
    sgntestRegisterKey(sgnGetFirstKeyName());
    resRegisterCoreFileTypes();
  }
  void TearDown() override {
    // Uninstalls the catalog before the stock that holds it is freed. The tasks still pending
    // after that are run while the core file types are registered.
    sgnSetSignatureCatalog(nullptr);
    resFreeAllStock();
    resRunPendingResourceTasks();
    resUnregisterCoreFileTypes();
    if (sgnIsKeyRegistered(sgnGetFirstKeyName())) sgnUnregisterKey(sgnGetFirstKeyName(), 0);
  }
  // Writes a catalog of one two-block entry; "wO" signs it under the first
  // key name, "w" leaves it unsigned. The error text.
  static std::string WriteCatalog(const char *strMode) {
    CResourceFile *prf = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
    prf->SetName(CATALOG_FILE);
    CSignatureCatalog *psc = ::new (memAllocate(sizeof(CSignatureCatalog), mdTypeOf<CSignatureCatalog>()))
        CSignatureCatalog;
    psc->sc_slBlockSize = 4096;
    // Two blocks at 20 bytes for each SHA-1 digest make 40. The values wrap at 256: the last one
    // is 39 * 7 = 273, stored as 17.
    UBYTE aubDigests[40];
    for (INDEX i = 0; i < 40; i++) aubDigests[i] = (UBYTE)(i * 7);
    psc->AddEntry("Content/Sig/Level.wld", 1234, aubDigests, 2);
    prf->AssignResourceID(psc, -1);
    // One error context runs through open, write and finish, so the returned text covers all
    // three, and an empty text means success.
    CExceptionContext ec;
    CStream strm;
    strm.Open_t(ec, CATALOG_FILE, strMode);
    mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CResourceFile>(), prf);
    // Finishing is what puts the bytes into the memory file system; without it a later read finds
    // no file.
    strm.Finish_t(ec);
    // A named file is in the stock while it lives. Deleting it makes the next request read the
    // written bytes instead of getting this object back.
    obDeleteObject(prf);
    return ec.GetText();
  }
};

TEST_F(SignatureCatalogStock, OnlyACatalogOpenedAsOfficialContentIsInstalled) {
  // Installing takes both a signed file and a request with credentials 3. A signed file asked for
  // with 2 or 0 loads but is not installed, and an unsigned one loads only when nothing is
  // demanded of it.
  struct {
    const char *strWriteMode;
    INDEX iCredentials;
    bool bLoads;
    bool bInstalled;
  } aCases[] = {
    {"wO", 3, true, true},
    {"wO", 2, true, false},
    {"wO", 0, true, false},
    {"w", 3, false, false},  // unsigned: refused as official content
    {"w", 0, true, false},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.strWriteMode << " " << c.iCredentials);
    ASSERT_EQ(WriteCatalog(c.strWriteMode), "");
    CLogLines ll;
    CExceptionContext ec;
    CResourceFile *prf = resObtainResourceFile_t(ec, CATALOG_FILE, c.iCredentials);
    EXPECT_EQ(prf != nullptr, c.bLoads) << ec.GetText();
    if (prf != nullptr) {
      // This reference ends with the block, before the stock is freed below.
      Ptr<CResource> pres = prf->GetDefaultResource();
      ASSERT_NE(pres.Get(), nullptr);
      ASSERT_EQ(pres->mdGetDataType(), mdTypeOf<CSignatureCatalog>());
      CSignatureCatalog *psc = static_cast<CSignatureCatalog *>(pres.Get());
      // The catalog reads back whole.
      EXPECT_EQ(psc->sc_slBlockSize, 4096);
      EXPECT_EQ(psc->sc_iHashMethod, SGN_HASH_SHA1);
      ASSERT_EQ(psc->sc_aceEntries.sa_ctCount, 1);
      const SSignatureCatalogEntry &sce = psc->sc_aceEntries[0];
      EXPECT_STREQ(sce.sce_strFileName, "Content/Sig/Level.wld");
      EXPECT_EQ(sce.sce_ulNonce, 1234u);
      EXPECT_EQ(sce.sce_ctBlocks, 2);
      ASSERT_EQ(sce.sce_aubDigests.sa_ctCount, 40);
      EXPECT_EQ(sce.sce_aubDigests[39], (UBYTE)(39 * 7));

      EXPECT_EQ(sgnInstallSignatureCatalog(psc) != FALSE, c.bInstalled);
      EXPECT_EQ(sgnGetSignatureCatalog() == psc, c.bInstalled);
      // The catalog has a single entry, so a hit is index 0; with nothing installed the lookup
      // gives -1.
      EXPECT_EQ(sgnFindCatalogEntry("Content/Sig/Level.wld"), c.bInstalled ? 0 : -1);
      if (!c.bInstalled) {
        EXPECT_TRUE(ll.HasSubstring("was not opened as official content; not installed."));
      }
    }
    // Each case must start from an empty stock. Otherwise the second one would be handed the file
    // that the first loaded with credentials 3, and never read its own.
    sgnSetSignatureCatalog(nullptr);
    resFreeAllStock();
    resRunPendingResourceTasks();
  }
}

// A missing catalog is no error and leaves nothing installed, an unsigned one is an error, and a
// signed one is installed.
TEST_F(SignatureCatalogStock, StartUpLoadInstallsASignedCatalogAndSkipsAMissingOne) {
  CExceptionContext ecMissing;
  sgnLoadSignatureCatalog_t(ecMissing, CATALOG_FILE);
  EXPECT_FALSE(ecMissing.HasException()) << ecMissing.GetText();
  EXPECT_EQ(sgnGetSignatureCatalog(), nullptr);

  ASSERT_EQ(WriteCatalog("w"), "");
  // Each attempt gets its own context, so that an earlier error can't be taken for a later one.
  CExceptionContext ecUnsigned;
  sgnLoadSignatureCatalog_t(ecUnsigned, CATALOG_FILE);
  EXPECT_TRUE(ecUnsigned.HasException());
  EXPECT_EQ(sgnGetSignatureCatalog(), nullptr);

  ASSERT_EQ(WriteCatalog("wO"), "");
  CExceptionContext ec;
  sgnLoadSignatureCatalog_t(ec, CATALOG_FILE);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  ASSERT_NE(sgnGetSignatureCatalog(), nullptr);
  // The entry was written as "Content/Sig/Level.wld", so this hit shows that the lookup ignores
  // case.
  EXPECT_EQ(sgnFindCatalogEntry("content/sig/LEVEL.wld"), 0);
}

}  // namespace
