// Cube backgrounds and background viewers in a world: the face names of a
// cube texture set, the faces and viewer of a background, the skylight
// generator's faces and sun, the take-over of overlapping ranges, what a
// world file keeps of them, and what world files may hold that the
// entities cannot use.

#include "Game/Environment/Backgrounds/BackgroundViewerEntity.h"
#include "Engine/Rendering/Renderables/Simple/CubeFaceTextures.h"
#include "Game/Environment/Lights/DistantLightEntity.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Project/Running/ProjectInstance.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Tests/Support/WorldFileRoundTrip.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Color/SkyModel.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/FileSystems/MemoryFileSystem.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Texture/Bakers/Sky/SkylightBakerRenderable.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Rendering/ChildViews/BackgroundViewer.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Renderables/Simple/CubeRenderable.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Files that only need to be there live in memory; the textures that load
// are written to disk.
#define CBT_MEMORY_PREFIX "CubeFaces"
// Real files end up here, so whatever is written must also be listed in cb_astrWritten to be
// removed after the test.
#define CBT_DISK_FOLDER "Temp/CubeBackgroundTest/"

// Sets up both entity classes, a file system in memory and a list of files written to disk. Tests
// get properties from NewCube or NewViewer, change them as needed and turn them into an entity
// with Place. Settings that the entity should start with must therefore be made between those two
// calls.
class CubeBackground : public EntityCommandsFixture {
protected:
  CCoreFileTypesScope cb_cft;
  CEntityClass *cb_pecCube = nullptr;
  CEntityClass *cb_pecViewer = nullptr;
  // Owned by the fixture: made in SetUp, deleted in TearDown. The file entries in it are added as
  // raw pointers by AddMemoryFile.
  CMemoryFileSystemImp *cb_pmfs = nullptr;
  std::vector<std::string> cb_astrWritten;

  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    cb_pecCube = RegisterClass("CCubeBackgroundEntity", "CCubeBackgroundProperties", 0xE);
    cb_pecViewer = RegisterClass("CBackgroundViewerEntity", "CBackgroundViewerProperties", 0xF);
    cb_pmfs = new CMemoryFileSystemImp(CBT_MEMORY_PREFIX);
    filRegisterFileSystem(cb_pmfs);
  }
  void TearDown(void) override {
    // The order matters. The world goes first, so its entities let go of their textures. The file
    // system is then unregistered before it is deleted, or the registry would be left with a
    // dangling pointer.
    EntityCommandsFixture::TearDown();
    filUnregisterFileSystem(cb_pmfs);
    delete cb_pmfs;
    // With the entities gone, textures nobody uses can leave the stock before their files are
    // deleted.
    resFreeUnusedStock();
    CExceptionContext ec;
    for (const std::string &str : cb_astrWritten) {
      // A name is listed before its file is written, so after a failed write there may be nothing
      // to delete.
      if (filFileExists(str.c_str())) filDeleteFile_t(ec, str.c_str());
    }
    gmForgetValueRepairReports();
  }

  // A file in memory that exists but holds no texture.
  void AddMemoryFile(const char *strName) {
    SMemoryFile *pmf = new SMemoryFile;
    pmf->mf_strName = strName;
    pmf->mf_strm.CreateMemoryStream();
    CExceptionContext ec;
    // The 10 is the length of the text without its closing zero.
    pmf->mf_strm.Write_t(ec, "no texture", 10);
    cb_pmfs->mfs_apmfFiles.Push(pmf);
  }
  // A 2 x 2 texture of its own file on disk, read back from it.
  Ptr<CTexture> WriteTexture(const char *strFile) {
    // Listed first, so that even a write that fails halfway is cleaned up.
    cb_astrWritten.push_back(strFile);
    CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    const ULONG aul[4] = {0xFF0000FFUL, 0xFF00FF00UL, 0xFFFF0000UL, 0xFFFFFFFFUL};
    ptx->Initialize(2, 2, TXF_RGBA8, 0);
    ptx->SetContent((const UBYTE *)aul, FALSE);
    // The smart pointer holds the new texture while it is written. What is returned is the object
    // read back from the file, or null if that is no texture, which callers check.
    Ptr<CResource> pres = ptx;
    return Ptr<CTexture>(dynamic_cast<CTexture *>(tstWriteResourceFile(strFile, pres).Get()));
  }

  // Only makes the properties; nothing is in the world until Place. Properties that are never
  // placed have to be deleted by the test itself. The cast relies on cb_pecCube being registered
  // with this very properties class.
  CCubeBackgroundProperties *NewCube(const Box3f &boxRange, BOOL bActive = TRUE) {
    auto *pcbp = static_cast<CCubeBackgroundProperties *>(cb_pecCube->CreateProperties());
    pcbp->ep_boxActiveRange = boxRange;
    pcbp->ep_bActive = bActive;
    return pcbp;
  }
  CBackgroundViewerProperties *NewViewer(const Box3f &boxRange, BOOL bActive = TRUE) {
    auto *pbvp = static_cast<CBackgroundViewerProperties *>(cb_pecViewer->CreateProperties());
    pbvp->ep_boxActiveRange = boxRange;
    pbvp->ep_bActive = bActive;
    return pbvp;
  }
  // CreateEntity leaves the new entity in ep_penEntity. The EXPECT reports a missing or wrongly
  // typed entity but does not stop the test, so callers that go on to use the pointer assert it
  // themselves.
  template <class T> static T *Place(CEntityProperties *pep) {
    pep->CreateEntity();
    T *pen = dynamic_cast<T *>(pep->ep_penEntity);
    EXPECT_NE(pen, nullptr);
    return pen;
  }
};

// One row: the name of any face of a set, the files created in memory before the call, and the six
// names that should come out.
struct SFaceNamesCase {
  const char *fnc_strName;
  std::vector<const char *> fnc_astrPresent;
  // North, east, south, west, ceiling, floor; all empty for none.
  std::vector<std::string> fnc_astrFaces;
};

}  // namespace

// Each row creates its files, asks for the six names and removes the files again, so that no row
// sees those of another.
TEST_F(CubeBackground, FaceNamesFollowTheLetterOrTheDigitOfTheNamedFace) {
  const std::string strNight = CBT_MEMORY_PREFIX "/Sky/Night";
  const std::vector<std::string> astrNone(6);
  // The order north, east, south, west, ceiling, floor also gives the digits their meaning: in a
  // set counted from 0 the digit 3 is west, in one counted from 1 it is south. Where files 0 and 1
  // both exist, 0 decides.
  const SFaceNamesCase afnc[] = {
    // A letter names its set whatever is there.
    {"Sky/DesertN.tex", {},
     {"Sky/DesertN.tex", "Sky/DesertE.tex", "Sky/DesertS.tex", "Sky/DesertW.tex", "Sky/DesertC.tex",
      "Sky/DesertF.tex"}},
    {"Sky/DesertC", {}, {"Sky/DesertN", "Sky/DesertE", "Sky/DesertS", "Sky/DesertW", "Sky/DesertC", "Sky/DesertF"}},
    // A digit counts from 0 when that file is there, else from 1.
    {CBT_MEMORY_PREFIX "/Sky/Night3.tex", {CBT_MEMORY_PREFIX "/Sky/Night0.tex", CBT_MEMORY_PREFIX "/Sky/Night1.tex"},
     {strNight + "0.tex", strNight + "1.tex", strNight + "2.tex", strNight + "3.tex", strNight + "4.tex",
      strNight + "5.tex"}},
    {CBT_MEMORY_PREFIX "/Sky/Night3.tex", {CBT_MEMORY_PREFIX "/Sky/Night1.tex"},
     {strNight + "1.tex", strNight + "2.tex", strNight + "3.tex", strNight + "4.tex", strNight + "5.tex",
      strNight + "6.tex"}},
    {CBT_MEMORY_PREFIX "/Sky/Night3.tex", {}, astrNone},
    // A digit beyond 6, another last letter, a file name with no base.
    {CBT_MEMORY_PREFIX "/Sky/Night7.tex", {CBT_MEMORY_PREFIX "/Sky/Night0.tex"}, astrNone},
    {"Sky/Desertn.tex", {}, astrNone},
    {"Sky/.tex", {}, astrNone},
    {"", {}, astrNone},
    // A folder that is no content path is not looked up, though its files
    // are there.
    {CBT_MEMORY_PREFIX ":Sky/Night3.tex", {CBT_MEMORY_PREFIX ":Sky/Night0.tex"}, astrNone},
  };
  for (const SFaceNamesCase &fnc : afnc) {
    for (const char *str : fnc.fnc_astrPresent) AddMemoryFile(str);
    // Filled beforehand so that the rows expecting empty names prove the outputs were cleared and
    // not just left untouched.
    CString astr[6] = {"x", "x", "x", "x", "x", "x"};
    GetCubeFaceFileNames(fnc.fnc_strName, astr[0], astr[1], astr[2], astr[3], astr[4], astr[5]);
    for (INDEX i = 0; i < 6; i++) {
      EXPECT_EQ(std::string(astr[i].ConstData()), fnc.fnc_astrFaces[i]) << fnc.fnc_strName << " " << i;
    }
    // Presence of a file decides the counting, so leftovers would change the next row. The list is
    // emptied right after the deletes, as it would otherwise hold dangling pointers.
    for (INDEX i = 0; i < cb_pmfs->mfs_apmfFiles.Count(); i++) delete cb_pmfs->mfs_apmfFiles[i];
    cb_pmfs->mfs_apmfFiles.PopAll();
  }
}

// Separates faces that are quietly absent from a file that is there but fails to load. Both give
// null, but only the second leaves something in the log.
TEST_F(CubeBackground, FaceTexturesThatCannotBeHadAreNoneAndOnlyFailedLoadsAreReported) {
  AddMemoryFile(CBT_MEMORY_PREFIX "/Sky/BrokenN.tex");
  // This file does exist, so a null result for it comes from the form of its path and not from a
  // missing file.
  AddMemoryFile(CBT_MEMORY_PREFIX ":Sky/HiddenN.tex");
  // Starts collecting before the first load; the three quiet cases must leave it empty.
  CLogLines ll(LL_ERROR | LL_WARNING);
  for (const char *str : {"", CBT_MEMORY_PREFIX "/Sky/MissingN.tex", CBT_MEMORY_PREFIX ":Sky/HiddenN.tex"}) {
    EXPECT_EQ(LoadCubeFaceTexture(str).Get(), nullptr) << str;
  }
  EXPECT_TRUE(ll.Lines().empty());
  // The file exists under a proper content path but holds only the words written by AddMemoryFile,
  // so loading is tried and fails.
  EXPECT_EQ(LoadCubeFaceTexture(CBT_MEMORY_PREFIX "/Sky/BrokenN.tex").Get(), nullptr);
  const std::vector<std::string> astrLines = ll.Lines();
  // The load's error ends the report (the stock may say more before it).
  ASSERT_FALSE(astrLines.empty());
  EXPECT_NE(astrLines.back().find("BrokenN.tex"), std::string::npos) << astrLines.back();
}

TEST_F(CubeBackground, TheCubeShowsTheTextureSetAndItsViewerSitsAboveThePlacement) {
  // The same order as the pointers compared further down, so index i means the same face in both
  // arrays.
  const char *astrFaces = "NESWCF";
  std::vector<Ptr<CTexture>> aptx;
  for (INDEX i = 0; i < 6; i++) {
    aptx.push_back(WriteTexture((std::string(CBT_DISK_FOLDER "Desert") + astrFaces[i] + ".tex").c_str()));
    ASSERT_NE(aptx.back().Get(), nullptr);
  }
  for (BOOL bUseFloor : {TRUE, FALSE}) {
    CCubeBackgroundProperties *pcbp = NewCube(Box3f(-10, -10, -10, 10, 10, 10));
    // Only the south texture is given; the cube has to find the other five through its name.
    pcbp->ep_ptxTexture = aptx[2];
    pcbp->ep_bUseFloor = bUseFloor;
    pcbp->ep_fSize = 10.0f;
    pcbp->ep_fViewerY = 3.0f;
    // Beyond the range on purpose: 1 is expected in the properties as well as in the renderable.
    pcbp->ep_fBelowHorizon = 1.5f;
    pcbp->ep_vcolModulate = Color3f(0.5f, 0.25f, 1.0f);
    pcbp->ep_fGIInfluenceLimit = 20.0f;
    pcbp->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3));
    auto *pen = Place<CCubeBackgroundEntity>(pcbp);
    ASSERT_NE(pen, nullptr);
    const CCubeRenderable *pcr = pen->en_pre;
    ASSERT_NE(pcr, nullptr);
    EXPECT_EQ(pcbp->ep_fBelowHorizon, 1.0f);
    EXPECT_EQ(pcr->re_fBelowHorizon, 1.0f);
    EXPECT_EQ(pcr->re_fSize, 10.0f);
    EXPECT_EQ(pcr->re_vcolModulate, Color3f(0.5f, 0.25f, 1.0f));
    EXPECT_EQ(pcr->re_fGIInfluenceLimit, 20.0f);
    EXPECT_EQ(pcr->re_mlMirrorLevel, ML_BACKGROUND);
    EXPECT_EQ(pcr->GetOwner(), pen);
    EXPECT_EQ(pen->CEntity::GetPlacement().v, Vector3f(1, 2, 3));
    const Ptr<CTexture> *apptx[6] = {&pcr->re_ptxN, &pcr->re_ptxE, &pcr->re_ptxS,
                                     &pcr->re_ptxW, &pcr->re_ptxC, &pcr->re_ptxF};
    for (INDEX i = 0; i < 6; i++) {
      // Index 5 is the floor, the one face that depends on bUseFloor.
      const BOOL bShown = i < 5 || bUseFloor;
      EXPECT_EQ(apptx[i]->Get(), bShown ? aptx[i].Get() : nullptr) << i << " " << bUseFloor;
    }
    // The viewer: raised by the viewer height, unrotated, reaching past the
    // cube's corners.
    const CSimpleBackgroundViewerRenderable *pbv = pen->en_pbvViewer;
    ASSERT_NE(pbv, nullptr);
    EXPECT_TRUE(pen->en_bActive);
    // The placement's height of 2 plus the viewer height of 3 gives 5.
    EXPECT_EQ(pbv->GetAbsolutePlacement().v, Vector3f(1, 5, 3));
    EXPECT_EQ(pbv->GetAbsolutePlacement().q, Quaternion::Identity());
    // Half the edge times 1.74 is 8.7. A corner of the cube lies at 5 * sqrt(3), about 8.66, so
    // the distance just covers it.
    EXPECT_FLOAT_EQ(pbv->bv_fDistance, 10.0f * 0.5f * 1.74f);
    EXPECT_EQ(pbv->bv_boxActiveRange, Box3f(-10, -10, -10, 10, 10, 10));
    EXPECT_EQ(pbv->re_mlMirrorLevel, ML_BACKGROUND);
    // Both rounds use the same active range, so the first cube has to go before the second is
    // placed, or the two would compete for it.
    pcbp->DeleteEntity();
  }
  // A texture whose name ends in no face: a cube without faces.
  CCubeBackgroundProperties *pcbp = NewCube(Box3f(100, 100, 100, 110, 110, 110));
  // The name ends in a small n, which does not count as the letter for north.
  pcbp->ep_ptxTexture = WriteTexture(CBT_DISK_FOLDER "Plain.tex");
  auto *pen = Place<CCubeBackgroundEntity>(pcbp);
  ASSERT_NE(pen, nullptr);
  for (CubeDrawFace cf : {CRF_NORTH, CRF_SOUTH, CRF_WEST, CRF_EAST, CRF_CEILING, CRF_FLOOR}) {
    EXPECT_EQ(pen->en_pre->GetFaceTexture(cf), nullptr);
  }
}

// The generator starts with a north and a floor of its own. After placing, it and the cube must
// share the same six faces, and its sun angles must match those of the locator that produced the
// light's rotation.
TEST_F(CubeBackground, AGeneratorGivesItsFacesAndTakesTheSunsAngles) {
  CSunLocator sl;
  // One locator supplies both the rotation given to the light and the angles expected back from
  // it.
  sl.sl_iHour = 9;
  Quaternion qSun;
  sl.GetSunRotation(qSun);
  FLOAT fAzimuth = 0.0f, fZenith = 0.0f;
  sl.GetSunAngles(fAzimuth, fZenith);
  CDistantLightProperties *pdlp = new (mdTypeOf<CDistantLightProperties>()) CDistantLightProperties;
  pdlp->ep_qvPlacement = QuatVect(qSun, Vector3f(0, 100, 0));
  for (BOOL bUseFloor : {TRUE, FALSE}) {
    Ptr<CSkylightGenerator> psg = new (mdTypeOf<CSkylightGenerator>()) CSkylightGenerator;
    CStaticTexture *ptxNorth = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    psg->sg_ptxSkylightN = ptxNorth;
    // Set in both rounds, so that the round without a floor shows the generator losing a floor it
    // already had.
    psg->sg_ptxSkylightF = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    CCubeBackgroundProperties *pcbp = NewCube(Box3f(-10, -10, -10, 10, 10, 10));
    pcbp->ep_psgSkylightGenerator = psg;
    pcbp->ep_hepSun = pdlp;
    pcbp->ep_bUseFloor = bUseFloor;
    pcbp->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(4, 0, 0));
    auto *pen = Place<CCubeBackgroundEntity>(pcbp);
    ASSERT_NE(pen, nullptr);
    // The sun as the locator gives it.
    EXPECT_NEAR(psg->sg_fSunAzimuth, fAzimuth, 1e-4f);
    // The angles have gone through a quaternion and back in single precision, hence a tolerance
    // and no exact comparison.
    EXPECT_NEAR(psg->sg_fSunZenith, fZenith, 1e-4f);
    ASSERT_NE(pen->en_psbreSkylightBaker, nullptr);
    EXPECT_EQ(pen->en_psbreSkylightBaker->sbre_psgSkylightGenerator.Get(), psg.Get());
    EXPECT_EQ(pen->en_psbreSkylightBaker->GetAbsolutePlacement().v, Vector3f(4, 0, 0));
    // The generator keeps its north and gets the faces it lacked.
    const CCubeRenderable *pcr = pen->en_pre;
    EXPECT_EQ(psg->sg_ptxSkylightN.Get(), ptxNorth);
    EXPECT_EQ(pcr->re_ptxN.Get(), ptxNorth);
    // These comparisons would also hold with null on both sides; the loop after them rules that
    // out.
    EXPECT_EQ(pcr->re_ptxS.Get(), psg->sg_ptxSkylightS.Get());
    EXPECT_EQ(pcr->re_ptxE.Get(), psg->sg_ptxSkylightE.Get());
    EXPECT_EQ(pcr->re_ptxW.Get(), psg->sg_ptxSkylightW.Get());
    EXPECT_EQ(pcr->re_ptxC.Get(), psg->sg_ptxSkylightC.Get());
    for (CubeDrawFace cf : {CRF_SOUTH, CRF_WEST, CRF_EAST, CRF_CEILING}) EXPECT_NE(pcr->GetFaceTexture(cf), nullptr);
    EXPECT_EQ(psg->sg_ptxSkylightF.Get() != nullptr, bUseFloor);
    // Holds in both rounds: the same texture with a floor, null on both sides without one.
    EXPECT_EQ(pcr->re_ptxF.Get(), psg->sg_ptxSkylightF.Get());
    // Without any sun the angles stay.
    pcbp->ep_hepSun = nullptr;
    // A value the sun did not produce, so an update that still wrote the angles would show.
    psg->sg_fSunAzimuth = 0.25f;
    pen->OnUpdateProperties(pcbp);
    EXPECT_EQ(psg->sg_fSunAzimuth, 0.25f);
    pcbp->DeleteEntity();
  }
  // The light's properties were never placed, so no entity takes them along. They serve both
  // rounds and can go only after the loop.
  obDeleteObject(pdlp);
}

// Turns the forward axis by the locator's rotation and expects the locator's own angles back, over
// several hours and over latitudes on both sides of the equator.
TEST_F(CubeBackground, SunAnglesFromADirectionUndoTheLocatorsRotation) {
  for (INDEX iHour : {6, 9, 12, 15, 19}) {
    for (FLOAT fLatitude : {-40.0f, 20.0f, 60.0f}) {
      CSunLocator sl;
      sl.sl_iHour = iHour;
      sl.sl_fLatitude = fLatitude;
      Quaternion q;
      sl.GetSunRotation(q);
      FLOAT fAzimuth = 0.0f, fZenith = 0.0f, fExpectedAzimuth = 0.0f, fExpectedZenith = 0.0f;
      sl.GetSunAngles(fExpectedAzimuth, fExpectedZenith);
      mthDirectionToSunAngles(q.Rotate(Vector3f(0, 0, 1)), fAzimuth, fZenith);
      EXPECT_NEAR(fZenith, fExpectedZenith, 1e-4f) << iHour << " " << fLatitude;
      EXPECT_NEAR(fAzimuth, fExpectedAzimuth, 1e-4f) << iHour << " " << fLatitude;
    }
  }
  // Straight overhead (and a direction a little beyond the unit length):
  // zenith 0 and the azimuth -pi.
  FLOAT fAzimuth = 0.0f, fZenith = 1.0f;
  // An arc cosine of 1.0001 would be NaN, which EXPECT_NEAR does not accept, so the excess has to
  // be dealt with on the way.
  mthDirectionToSunAngles(Vector3f(0.0f, 1.0001f, 0.0f), fAzimuth, fZenith);
  EXPECT_NEAR(fZenith, 0.0f, 1e-6f);
  EXPECT_NEAR(fAzimuth, -3.14159265f, 1e-6f);
}

// Covers both ways a range is settled: between properties already in the world when an entity is
// made, and by an active background placed later.
TEST_F(CubeBackground, OfTwoOverlappingActiveBackgroundsTheFirstInitialisedStaysActive) {
  // The two ranges share the cube from 5 to 10 on each axis.
  CCubeBackgroundProperties *pcbpFirst = NewCube(Box3f(0, 0, 0, 10, 10, 10));
  CCubeBackgroundProperties *pcbpSecond = NewCube(Box3f(5, 5, 5, 20, 20, 20));
  // Both are placed before either entity is made, as a read world's are.
  wldRegisterEntityProperties(pcbpSecond, TRUE);
  // Making the first entity already switches the second's properties off. What counts is which
  // entity is made first, not which properties were registered first, as the second's were.
  auto *penFirst = Place<CCubeBackgroundEntity>(pcbpFirst);
  EXPECT_FALSE(pcbpSecond->ep_bActive);
  auto *penSecond = Place<CCubeBackgroundEntity>(pcbpSecond);
  ASSERT_NE(penFirst, nullptr);
  ASSERT_NE(penSecond, nullptr);
  EXPECT_TRUE(penFirst->en_bActive);
  EXPECT_NE(penFirst->en_pbvViewer, nullptr);
  EXPECT_FALSE(penSecond->en_bActive);
  EXPECT_EQ(penSecond->en_pbvViewer, nullptr);
  EXPECT_TRUE(pcbpFirst->ep_bActive);

  // An active one placed later, touching the first only at a face, makes
  // the first again from its properties, inactive; one apart keeps its own.
  CBackgroundViewerProperties *pbvpApart = NewViewer(Box3f(-30, -30, -30, -20, -20, -20));
  auto *penApart = Place<CBackgroundViewerEntity>(pbvpApart);
  // Its range ends at x = 0, where the first one begins, so the two have only a face in common.
  // That counts as overlapping.
  CCubeBackgroundProperties *pcbpLater = NewCube(Box3f(-10, -10, -10, 0, 1, 1));
  auto *penLater = Place<CCubeBackgroundEntity>(pcbpLater);
  ASSERT_NE(penLater, nullptr);
  EXPECT_FALSE(pcbpFirst->ep_bActive);
  // The first background has been made anew, so its entity is fetched again from the properties;
  // penFirst must not be used from here on.
  auto *penFirstAgain = dynamic_cast<CCubeBackgroundEntity *>(pcbpFirst->ep_penEntity);
  ASSERT_NE(penFirstAgain, nullptr);
  EXPECT_FALSE(penFirstAgain->en_bActive);
  EXPECT_EQ(penFirstAgain->en_pbvViewer, nullptr);
  EXPECT_NE(penLater->en_pbvViewer, nullptr);
  // The range from -30 to -20 touches nothing, so this viewer keeps both its state and its
  // renderable.
  EXPECT_TRUE(pbvpApart->ep_bActive);
  EXPECT_NE(penApart->en_pbvViewer, nullptr);
}

// Passes the range along a chain of three neighbours: the other viewer, the cube, and a viewer
// started by an event. Each touches the next only at a face. At the end, shut-down and boot show
// which of them still count as active.
TEST_F(CubeBackground, AViewerStartedTakesOverItsRangeAndThoseItTookItFromBootBackAsTheyWere) {
  CCubeBackgroundProperties *pcbp = NewCube(Box3f(0, 0, 0, 10, 10, 10));
  auto *penCube = Place<CCubeBackgroundEntity>(pcbp);
  // Touches the cube at x = 0. Being placed active, it switches the cube off.
  CBackgroundViewerProperties *pbvpOther = NewViewer(Box3f(-5, -5, -5, 0, 10, 10));
  auto *penOther = Place<CBackgroundViewerEntity>(pbvpOther);
  // The cube touches the other viewer only at a face: made inactive again.
  penCube = dynamic_cast<CCubeBackgroundEntity *>(pcbp->ep_penEntity);
  ASSERT_NE(penCube, nullptr);
  EXPECT_FALSE(penCube->en_bActive);
  penCube->Activate();
  EXPECT_TRUE(penCube->en_bActive);
  EXPECT_NE(penCube->en_pbvViewer, nullptr);
  // The other viewer loses its renderable but stays active, as it was placed. The cube, made again
  // inactive and switched on only by Activate, falls back to inactive when it loses the range
  // further down.
  EXPECT_EQ(penOther->en_pbvViewer, nullptr);
  EXPECT_TRUE(penOther->en_bActive);

  // A viewer placed inactive, at (2, 3, 4), touching the cube's range at a
  // face.
  CBackgroundViewerProperties *pbvp = NewViewer(Box3f(10, 0, 0, 20, 10, 10), FALSE);
  pbvp->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(2, 3, 4));
  auto *pen = Place<CBackgroundViewerEntity>(pbvp);
  ASSERT_NE(pen, nullptr);
  // Placed inactive, it has no viewer renderable, yet its sphere marker is there.
  EXPECT_EQ(pen->en_pbvViewer, nullptr);
  ASSERT_NE(pen->en_pre, nullptr);
  EXPECT_EQ(pen->en_pre->re_pdPrimitive.pd_prtType, (INDEX)PRT_SPHERE);
  EXPECT_EQ(pen->en_pre->re_pdPrimitive.GetSize(), Vector3f(2, 2, 2));
  EXPECT_EQ(pen->en_pre->re_colColor, 0xFFFF00FFUL);
  EXPECT_EQ(pen->CEntity::GetPlacement().v, Vector3f(2, 3, 4));
  EXPECT_TRUE(penCube->en_bActive);

  EStop eeStop;
  pen->HandleEvent(eeStop);
  // Stopping a viewer that is not running changes nothing.
  EXPECT_EQ(pen->en_pbvViewer, nullptr);
  EStart eeStart;
  pen->HandleEvent(eeStart);
  // Fetched only after the start event, since that is what creates the renderable.
  const CSimpleBackgroundViewerRenderable *pbv = pen->en_pbvViewer;
  ASSERT_NE(pbv, nullptr);
  EXPECT_EQ(pbv->GetAbsolutePlacement().v, Vector3f(2, 3, 4));
  // The test never sets a distance, so this is the default.
  EXPECT_EQ(pbv->bv_fDistance, 100.0f);
  EXPECT_EQ(pbv->bv_boxActiveRange, Box3f(10, 0, 0, 20, 10, 10));
  EXPECT_EQ(pbv->GetOwner(), pen);
  EXPECT_TRUE(pen->en_bActive);
  EXPECT_EQ(penCube->en_pbvViewer, nullptr);
  EXPECT_FALSE(penCube->en_bActive);

  // The other viewer had lost its renderable to the cube, but stays active:
  // a shut-down and boot bring it back; the cube's stays away.
  penOther->OnShutDown();
  penOther->OnBoot();
  penCube->OnShutDown();
  penCube->OnBoot();
  // The other viewer's range ends at 0 and the started one begins at 10. They do not touch, so
  // both can have their renderables at once.
  EXPECT_NE(penOther->en_pbvViewer, nullptr);
  EXPECT_EQ(penCube->en_pbvViewer, nullptr);
  // Shut down, the active viewer drops its renderable, and boots it again.
  pen->OnShutDown();
  EXPECT_EQ(pen->en_pbvViewer, nullptr);
  pen->OnBoot();
  EXPECT_NE(pen->en_pbvViewer, nullptr);
}

// Calls mdPostRead directly on properties that never get an entity, so the repair of read values
// is tested without a file.
TEST_F(CubeBackground, ReadSettingsThatCannotBeUsedTakeTheirDefaults) {
  CCubeBackgroundProperties *pcbp = NewCube(CBG_DEFAULT_RANGE);
  // Half the default size of 64 to each side.
  EXPECT_EQ(pcbp->GetEditorBox(), Box3f(-32, -32, -32, 32, 32, 32));
  EXPECT_TRUE(pcbp->IsImportant());
  EXPECT_EQ(pcbp->ep_fGIInfluenceLimit, 10000.0f);
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  pcbp->ep_fSize = fNaN;
  pcbp->ep_fViewerY = fInf;
  pcbp->ep_fBelowHorizon = -fInf;
  pcbp->mdPostRead();
  EXPECT_EQ(pcbp->ep_fSize, 64.0f);
  EXPECT_EQ(pcbp->ep_fViewerY, 0.0f);
  EXPECT_EQ(pcbp->ep_fBelowHorizon, 1.0f);
  // A finite value outside the range is moved to the nearest end, here 0, whereas the infinity
  // above took the default of 1.
  pcbp->ep_fBelowHorizon = -0.5f;
  pcbp->mdPostRead();
  EXPECT_EQ(pcbp->ep_fBelowHorizon, 0.0f);
  // Never placed, so there is no entity to delete it through.
  obDeleteObject(pcbp);
  CBackgroundViewerProperties *pbvp = NewViewer(CBG_DEFAULT_RANGE);
  EXPECT_EQ(pbvp->GetEditorBox(), Box3f(-50, -50, -50, 50, 50, 50));
  EXPECT_TRUE(pbvp->IsImportant());
  EXPECT_TRUE(pbvp->ep_bActive);
  obDeleteObject(pbvp);
}

namespace {
// Answers TRUE to both calls and does nothing else, so that making it the current state brings no
// start-up of its own into the test.
class CCbtInertGame : public CFixedTimeGame {
public:
  BOOL Activate(void) override { return TRUE; }
  BOOL Deactivate(void) override { return TRUE; }
};
}  // namespace

// An inactive background overlaps an active one, and CheckSpawnFlags decides between three
// outcomes: it takes the range over, it stays as it is, or it is removed.
TEST_F(CubeBackground, ABackgroundKeptByTheGamesSpawnFlagsTakesOverItsRange) {
  // Put back at the end, since the test replaces the current state several times.
  IProjectInstance *ppiSaved = appGetCurrentState();
  CCbtInertGame *pgame = new CCbtInertGame;
  pgame->pi_ulActiveSpawnFlags = 0x00030002UL;
  // Against the game's 0x00030002, the flags 0x00010002 share a bit in both halves and take over.
  // The flags 0x00040002 share only the low 2, with nothing in the upper half, and the entity
  // goes. With all bits set it stays but takes nothing over.
  const struct {
    ULONG ulFlags;
    BOOL bTakesOver;
    BOOL bStays;
  } atc[] = {{0x00010002UL, TRUE, TRUE}, {0xFFFFFFFFUL, FALSE, TRUE}, {0x00040002UL, FALSE, FALSE}};
  for (const auto &tc : atc) {
    CCubeBackgroundProperties *pcbpActive = NewCube(Box3f(0, 0, 0, 10, 10, 10));
    auto *penActive = Place<CCubeBackgroundEntity>(pcbpActive);
    // Overlaps the active one from 5 to 10, but is inactive and so leaves it running when placed.
    CCubeBackgroundProperties *pcbp = NewCube(Box3f(5, 5, 5, 20, 20, 20), FALSE);
    pcbp->ep_ulSpawnFlags = tc.ulFlags;
    auto *pen = Place<CCubeBackgroundEntity>(pcbp);
    ASSERT_NE(penActive, nullptr);
    ASSERT_NE(pen, nullptr);
    // CheckSpawnFlags may delete the entity. After the call the handle has to be asked first, and
    // pen may be used only if it still answers.
    const Handle<CEntity> hen(pen);
    // Without a running game nothing happens.
    appSetCurrentState(nullptr);
    pen->CheckSpawnFlags();
    EXPECT_EQ(pen->en_pbvViewer, nullptr);
    appSetCurrentState(pgame);
    pen->CheckSpawnFlags();
    EXPECT_EQ(hen.Get() != nullptr, tc.bStays) << std::hex << tc.ulFlags;
    if (hen.Get() != nullptr) {
      EXPECT_EQ(pen->en_pbvViewer != nullptr, tc.bTakesOver) << std::hex << tc.ulFlags;
    }
    EXPECT_EQ(penActive->en_bActive, !tc.bTakesOver) << std::hex << tc.ulFlags;
    EXPECT_EQ(penActive->en_pbvViewer == nullptr, tc.bTakesOver) << std::hex << tc.ulFlags;
    // Every round places the same active range again, so both backgrounds are removed before the
    // next one.
    pcbpActive->DeleteEntity();
    pcbp->DeleteEntity();
  }
  // Done before the delete, so that the current state never points to a deleted game.
  appSetCurrentState(ppiSaved);
  delete pgame;
  // The fixture's own game is the project instance again when its teardown runs.
  prjSetProjectInstance(&ecf_game);
}

// Reads back what was drawn from the recording device: the object matrix gives the place, the list
// of draws shows that something was drawn.
TEST_F(CubeBackground, TheActiveRangesAreDrawnTranslucentForDebugging) {
  CCurrentDevice cd;
  auto *penCube = Place<CCubeBackgroundEntity>(NewCube(Box3f(0, 0, 0, 10, 20, 30)));
  auto *penViewer = Place<CBackgroundViewerEntity>(NewViewer(Box3f(-10, 0, 0, -6, 4, 2)));
  ASSERT_TRUE(penCube != nullptr && penViewer != nullptr);
  penCube->RenderDebugTranslucent3D();
  EXPECT_TRUE(cd->gd_bAlphaBlend);
  // The middle of the range: 10, 20 and 30 halved.
  EXPECT_EQ(cd->gd_mObject.Translation(), Vector3f(5, 10, 15));
  // Draws add up on the device, so the viewer's own are seen by comparing with this count.
  const size_t ctCube = cd->rd_ardDraws.size();
  EXPECT_GE(ctCube, 1u);
  penViewer->RenderDebugTranslucent3D();
  // Again the middle: (-10 - 6) / 2 = -8, 4 / 2 = 2 and 2 / 2 = 1.
  EXPECT_EQ(cd->gd_mObject.Translation(), Vector3f(-8, 2, 1));
  EXPECT_GT(cd->rd_ardDraws.size(), ctCube);
}

// Writes a cube and a viewer to a world file, reads them back, and shows that the viewer
// renderables are absent until OnBoot makes them from the kept properties and active state.
TEST_F(CubeBackground, AWorldFileKeepsTheCubeAndTheActiveStateAndBootBringsTheViewersBack) {
  CWorldFileRoundTrip rt(ecf_pwo);
  CCubeBackgroundProperties *pcbp = new (mdTypeOf<CCubeBackgroundProperties>()) CCubeBackgroundProperties;
  pcbp->ep_fSize = 40.0f;
  pcbp->ep_fViewerY = 2.0f;
  pcbp->ep_boxActiveRange = Box3f(0, 0, 0, 10, 10, 10);
  pcbp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
  CCubeBackgroundEntity *penCube = rt.AddEntity<CCubeBackgroundEntity>(pcbp, 1);
  CBackgroundViewerProperties *pbvp = new (mdTypeOf<CBackgroundViewerProperties>()) CBackgroundViewerProperties;
  // Well apart from the cube's range, so neither switches the other off and both are written as
  // active.
  pbvp->ep_boxActiveRange = Box3f(20, 20, 20, 30, 30, 30);
  pbvp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(4, 5, 6)));
  CBackgroundViewerEntity *penViewer = rt.AddEntity<CBackgroundViewerEntity>(pbvp, 2);
  // Neither was set active above; the renderables show that this is the default. It also means
  // that their absence after reading says something.
  ASSERT_TRUE(penCube->en_pbvViewer != nullptr && penViewer->en_pbvViewer != nullptr);

  // From here on the test works with the entities found in the read world, not with those it
  // added.
  ASSERT_NE(rt.ReadBack(), nullptr);
  CCubeBackgroundEntity *penCubeRead = rt.FindEntity<CCubeBackgroundEntity>();
  CBackgroundViewerEntity *penViewerRead = rt.FindEntity<CBackgroundViewerEntity>();
  ASSERT_TRUE(penCubeRead != nullptr && penViewerRead != nullptr);
  ASSERT_NE(penCubeRead->en_pre, nullptr);
  // The link from the renderable back to its entity has to survive the file as well.
  EXPECT_EQ(penCubeRead->en_pre->as_penOwner, penCubeRead);
  EXPECT_EQ(penCubeRead->en_pre->re_fSize, 40.0f);
  ASSERT_NE(penViewerRead->en_pre, nullptr);
  // The active state comes back with the file, the viewer renderable does not.
  EXPECT_EQ(penCubeRead->en_pbvViewer, nullptr);
  EXPECT_EQ(penViewerRead->en_pbvViewer, nullptr);
  EXPECT_TRUE(penCubeRead->en_bActive && penViewerRead->en_bActive);
  penCubeRead->OnBoot();
  penViewerRead->OnBoot();
  ASSERT_NE(penCubeRead->en_pbvViewer, nullptr);
  // Placement height 2 plus the kept viewer height of 2 gives 4.
  EXPECT_EQ(penCubeRead->en_pbvViewer->GetAbsolutePlacement().v, Vector3f(1, 4, 3));
  // Half of the kept size of 40 times 1.74, which is 34.8.
  EXPECT_FLOAT_EQ(penCubeRead->en_pbvViewer->bv_fDistance, 40.0f * 0.5f * 1.74f);
  ASSERT_NE(penViewerRead->en_pbvViewer, nullptr);
  EXPECT_EQ(penViewerRead->en_pbvViewer->GetAbsolutePlacement().v, Vector3f(4, 5, 6));
  EXPECT_EQ(penViewerRead->en_pbvViewer->bv_boxActiveRange, Box3f(20, 20, 20, 30, 30, 30));
}
