// The codec module's start-up, the ".ogv" file type and the "Movies"
// resource kind.

#include "Engine/Graphics/Tests/Movies/MoviePlaybackRig.h"
#include "Engine/Graphics/Tests/Texture/TextureTypesTest.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Files/Modules/ModuleFiles.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Movies/TheoraFileType.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <gtest/gtest.h>

namespace {

// The set-up declares the engine's types again; a codec module declared by an
// earlier test declares its own again too, so they derive from today's.
class TheoraFileType : public CTextureTypesTest {
protected:
  void SetUp(void) override {
    CTextureTypesTest::SetUp();
    // Must follow the base set-up, because the types declared here derive from the ones it has
    // just declared. With the module not yet declared there is nothing to repeat, and the module's
    // own start-up declares them.
    if (modFindModule("CodecVideo_Theora") != nullptr) mdDeclareModuleBlocks("CodecVideo_Theora");
  }
};

// Searches the file types offered for loading by their C++ type. It returns nullptr when there is
// none, so callers assert on the result. A second match fails the running test through EXPECT,
// since ASSERT can't be used in a function that returns a value.
CTheoraFileType *tftFindRegistered(void) {
  CDynamicContainer<CResourceFileType> cLoad, cSave;
  resGetFileTypes(cLoad, cSave);
  CTheoraFileType *pftFound = nullptr;
  for (INDEX i = 0; i < cLoad.Count(); i++) {
    if (CTheoraFileType *pft = dynamic_cast<CTheoraFileType *>(cLoad[i])) {
      EXPECT_EQ(pftFound, nullptr) << "registered once";
      pftFound = pft;
    }
  }
  return pftFound;
}

}  // namespace

TEST_F(TheoraFileType, TheModuleDeclaresItsKindsAndRegistersTheTypeOnce) {
  CResourceFile *prfModule = new (mdTypeOf<CResourceFile>()) CResourceFile;
  CExceptionContext ec;
  CodecVideo_Theora_Startup_t(ec, prfModule);
  // A repeated start-up, this time without a module file, must raise no exception and add no
  // second file type; tftFindRegistered reports a duplicate below.
  CodecVideo_Theora_Startup_t(ec, nullptr);
  EXPECT_FALSE(ec.HasException());
  EXPECT_NE(modFindModule("CodecVideo_Theora"), nullptr);
  EXPECT_NE(prfModule->GetResourceByName(MOD_BEACON_NAME).Get(), nullptr);
  EXPECT_EQ(prfModule->GetResourceByName(MOD_BEACON_NAME)->rs_iID, MOD_BEACON_ID);
  obDeleteObject(prfModule);
  // Looking the classes up by name shows that the module's declarations reached the type registry.
  CDataType *pdtFeeder = mdFindDataType(IDENT::FromString("CTheoraMovieFeeder"));
  CDataType *pdtMovie = mdFindDataType(IDENT::FromString("CTheoraMovie"));
  ASSERT_NE(pdtFeeder, nullptr);
  ASSERT_NE(pdtMovie, nullptr);
  EXPECT_TRUE(mdIsDerivedFrom(pdtFeeder, mdTypeOf<CMovieFeeder>()));
  EXPECT_TRUE(mdIsDerivedFrom(pdtMovie, mdTypeOf<CBaseMovie>()));

  CTheoraFileType *pft = tftFindRegistered();
  ASSERT_NE(pft, nullptr);
  EXPECT_TRUE(pft->CanLoad("Content/Movies/Intro.ogv"));
  EXPECT_TRUE(pft->CanLoad("Content/Movies/INTRO.OGV"));
  EXPECT_FALSE(pft->CanLoad("Content/Movies/Intro.bik"));

  // Loading reads nothing: any stream is a movie, damage shows at playback.
  CStream strm;
  // The 11 bytes are the text without its closing zero.
  strm.CreateMemoryStream_t(ec, "not a movie", 11);
  EXPECT_TRUE(pft->RecognizeHeaderForLoading_t(ec, strm));
  CResourceFile *prf = pft->Load_t(ec, strm);
  ASSERT_NE(prf, nullptr);
  // Still at the start after both recognizing and loading.
  EXPECT_EQ(strm.GetPos(), 0);
  Ptr<CResource> pres = prf->GetResourceByID(1);
  EXPECT_NE(dynamic_cast<CTheoraMovie *>(pres.Get()), nullptr);
  // Saving quietly does nothing.
  prf->SetName("Temp/Saved.ogv");
  EXPECT_TRUE(pft->CanSave(prf));
  pft->Save_t(ec, strm, prf);
  EXPECT_FALSE(ec.HasException());
  // Lets go of the movie before the file that holds it is deleted.
  pres = nullptr;
  obDeleteObject(prf);
}

TEST_F(TheoraFileType, TheMovieServiceRegistersTheResourceKind) {
  // The browse information as the program has it while its services run.
  const BOOL bWasRunning = resGetBrowseInfo() != nullptr;
  // Started here only when it wasn't running, and stopped at the end on the same condition, so
  // later tests find the service as it was.
  if (!bWasRunning) svcStartResourceBrowseInfo();
  svcStartMovie();
  const CStaticStackArray<SResourceBrowseInfo> &arbi = *resGetBrowseInfo();
  // The kind registered last stands at the end of the array.
  const SResourceBrowseInfo &rbi = arbi[arbi.Count() - 1];
  EXPECT_STREQ(rbi.rbi_strClass, "CBaseMovie");
  EXPECT_STREQ(rbi.rbi_strTitle, "Movies");
  EXPECT_STREQ(rbi.rbi_strFilter, "*.ogv;*.bik");
  EXPECT_STREQ(rbi.rbi_strCreate, "CBaseMovie");
  EXPECT_STREQ(rbi.rbi_strName, "Movie");
  // Copied before the stop, because arbi refers to the live array, which then loses one entry.
  const INDEX ctWith = arbi.Count();
  svcStopMovie();
  EXPECT_EQ(resGetBrowseInfo()->Count(), ctWith - 1);
  if (!bWasRunning) svcStopResourceBrowseInfo();
}

TEST_F(TheoraFileType, OnlyTheoraMoviesOnAChannelMakeFeeders) {
  CMoviePlaybackRig mpr;
  Ptr<CTheoraMovie> pbm = new (mdTypeOf<CTheoraMovie>()) CTheoraMovie;
  // The two refused calls below, one without a channel and one with a channel lacking a source,
  // must each add one guard report.
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  EXPECT_EQ(pbm->CreateFeeder(nullptr), nullptr);
  CMovieChannel *pmc = CMovieChannel::New();
  EXPECT_EQ(pbm->CreateFeeder(pmc), nullptr) << "a channel without a source";
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 2);
  // With the source set, the call refused above succeeds on the same channel.
  pmc->mc_pmcImp->mci_pbmSource = pbm.Get();
  CMovieFeeder *pmf = pbm->CreateFeeder(pmc);
  ASSERT_NE(pmf, nullptr);
  EXPECT_EQ(pmf->mdGetDataType(), mdFindDataType(IDENT::FromString("CTheoraMovieFeeder")));
  EXPECT_EQ(pmf->GetFrameIndex(), -1);
  // The feeder goes before the channel it was made for.
  obDeleteObject(pmf);
  CMovieChannel::Delete(pmc);
}
