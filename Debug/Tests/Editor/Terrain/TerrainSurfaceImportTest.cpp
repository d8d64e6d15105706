// A terrain surface takes its layers from a surface map when its
// "Import .srf" member is edited: what a map sets, what a damaged or
// refused one leaves, and that a name is imported once until it changes.

#include "Debug/Editor/Terrain/TerrainSurfaceImport.h"
#include "Debug/Fuzz/SurfaceChunksFuzzing.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Reflection/Types/DataTypeFunctions.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// A surface in memory (deleted at the end) over a root folder of its own.
class TerrainSurfaceImport : public GameTypesFixture {
protected:
  CFileTestRoot tsi_ftr;
  CTerrainSurface *tsi_pts = nullptr;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    tsi_pts = new (mdTypeOf<CTerrainSurface>()) CTerrainSurface;
  }
  void TearDown(void) override { obDeleteObject(tsi_pts); }

  CTerrainLayer &Main(void) { return tsi_pts->ts_tlMainTerrainLayer; }

  // Sets the member as an editor does and lets the reflection run the
  // type's change handler.
  void EditImportName(const char *strName) {
    tsi_pts->ps_strImportSrf = strName;
    mdApplyOperation(DTO_POSTCHANGE, tsi_pts->mdGetDataType(), tsi_pts, DTOB(DTO_POSTCHANGE), 0);
  }
  // Imports the bytes as a content file; the warnings it logged.
  std::vector<std::string> Import(const std::string &strBytes, const char *strName = "Content/Terrain/Map.srf") {
    tsi_ftr.Write(strName, strBytes);
    CLogLines ll(LL_WARNING);
    edtImportTerrainSurface(*tsi_pts, strName);
    return ll.Lines();
  }
};

std::string TsiSrfl(const std::string &strData) { return dbgSurfaceChunk("SRFL", strData); }

std::string TsiChunkHeader(const char *strID, ULONG ulSize) {
  std::string str;
  dbgPutChunkHeader(str, strID, ulSize);
  return str;
}

}  // namespace

TEST_F(TerrainSurfaceImport, AMapSetsTheLayersItNamesAndReplacesTheChildren) {
  Main().tl_aChildren.Push().tl_strName = "Old";
  Main().tl_aChildren.Push().tl_strName = "Older";
  Main().tl_fNoiseStretch = 3.0f;
  ASSERT_TRUE(Import(dbgSurfaceChunkSeeds()[1]).empty());

  const CTerrainLayer &tl = Main();
  EXPECT_STREQ(tl.tl_strName.ConstData(), "Ground");
  EXPECT_EQ(tl.tl_colColor, 0xFF0A141Eu);
  EXPECT_FLOAT_EQ(tl.tl_fCoverage, 0.25f);
  EXPECT_FLOAT_EQ(tl.tl_fNoise, 0.2f);  // the square root of 0.16, halved
  EXPECT_EQ(tl.tl_fNoiseStretch, 3.0f);  // not in the file: kept
  EXPECT_TRUE(tl.tl_tlcMinHeight.tlc_bApply);
  EXPECT_FALSE(tl.tl_tlcMaxHeight.tlc_bApply);
  EXPECT_FLOAT_EQ(tl.tl_tlcMinHeight.tlc_fValue, 0.0f);
  EXPECT_FLOAT_EQ(tl.tl_tlcMaxHeight.tlc_fValue, 1.0f);
  EXPECT_FLOAT_EQ(tl.tl_tlcMinHeight.tlc_fFade, 0.25f);
  EXPECT_FLOAT_EQ(tl.tl_tlcMaxHeight.tlc_fFade, 0.5f);
  EXPECT_FALSE(tl.tl_tlcMinSlope.tlc_bApply);
  EXPECT_TRUE(tl.tl_tlcMaxSlope.tlc_bApply);
  EXPECT_FLOAT_EQ(tl.tl_tlcMinSlope.tlc_fValue, 0.5625f);  // a slope of 1 is 45 degrees
  EXPECT_FLOAT_EQ(tl.tl_tlcMaxSlope.tlc_fValue, 0.0f);
  EXPECT_NEAR(tl.tl_tlcMinSlope.tlc_fFade, atanf(0.5f) * 180.0f / 3.1415927f / 80.0f, 1e-6f);
  EXPECT_FLOAT_EQ(tl.tl_tlcMaxSlope.tlc_fFade, 1.0f);

  ASSERT_EQ(tl.tl_aChildren.Count(), 1);
  const CTerrainLayer &tlRock = tl.tl_aChildren[0];
  EXPECT_STREQ(tlRock.tl_strName.ConstData(), "Rock");
  EXPECT_EQ(tlRock.tl_colColor, 0xFFFF0080u);  // 300 and -3 clamped
  ASSERT_EQ(tlRock.tl_aChildren.Count(), 1);
  EXPECT_STREQ(tlRock.tl_aChildren[0].tl_strName.ConstData(), "Snow");
  EXPECT_EQ(tlRock.tl_aChildren[0].tl_aChildren.Count(), 0);
}

TEST_F(TerrainSurfaceImport, MagicCaseEmptyLayersAndPaddedNames) {
  const CTerrainLayer tlDefault;
  // A name of five characters and its three padding bytes, then the colour.
  const std::string strStone = dbgSurfaceChunk("NAME", dbgSurfaceWord(5) + "Stone") + std::string(3, '\0') +
                               dbgSurfaceColour(1, 2, 3);
  const struct {
    const char *strName;
    std::string strFile;
    INDEX ctChildren;
    const char *strChildName;
    COLOR colChild;
  } acs[] = {
    {"lower case", "terragensurfmap2" + TsiSrfl(TsiSrfl(dbgSurfaceName("Low"))), 1, "Low", 0xFFFFFFFF},
    {"mixed case", "TerraGenSurfMap2" + TsiSrfl(TsiSrfl("")), 1, "", 0xFFFFFFFF},
    {"padded name", dbgSurfaceMap(TsiSrfl(TsiSrfl(strStone))), 1, "Stone", 0xFF010203},
  };
  for (const auto &cs : acs) {
    SCOPED_TRACE(cs.strName);
    EXPECT_TRUE(Import(cs.strFile).empty());
    ASSERT_EQ(Main().tl_aChildren.Count(), cs.ctChildren);
    const CTerrainLayer &tl = Main().tl_aChildren[0];
    EXPECT_STREQ(tl.tl_strName.ConstData(), cs.strChildName);
    EXPECT_EQ(tl.tl_colColor, cs.colChild);
  }
  // The empty layer has every value of a new one.
  EXPECT_TRUE(Import(dbgSurfaceMap(TsiSrfl(TsiSrfl("")))).empty());
  ASSERT_EQ(Main().tl_aChildren.Count(), 1);
  const CTerrainLayer &tlEmpty = Main().tl_aChildren[0];
  EXPECT_STREQ(tlEmpty.tl_strName.ConstData(), "");
  EXPECT_EQ(tlEmpty.tl_colColor, tlDefault.tl_colColor);
  EXPECT_EQ(tlEmpty.tl_fCoverage, tlDefault.tl_fCoverage);
  EXPECT_EQ(tlEmpty.tl_fNoise, tlDefault.tl_fNoise);
  EXPECT_EQ(tlEmpty.tl_tlcMinHeight.tlc_bApply, tlDefault.tl_tlcMinHeight.tlc_bApply);
  EXPECT_EQ(tlEmpty.tl_tlcMaxSlope.tlc_fValue, tlDefault.tl_tlcMaxSlope.tlc_fValue);
  EXPECT_EQ(tlEmpty.tl_tlcMaxSlope.tlc_fFade, tlDefault.tl_tlcMaxSlope.tlc_fFade);
}

TEST_F(TerrainSurfaceImport, FaultsAreWarningsThatKeepTheLayersReadBeforeThem) {
  const std::string strGood = TsiSrfl(dbgSurfaceName("Kept"));
  std::string strDeep = TsiSrfl("");
  for (INDEX i = 0; i < SRF_MAX_LAYER_DEPTH; i++) strDeep = TsiSrfl(strDeep);  // one level too many
  const struct {
    const char *strName;
    std::string strFile;
    std::string strWarning;  // a part of the one warning
    INDEX ctKept;            // children of the main layer
  } acs[] = {
    {"wrong magic", "TERRAGONSURFMAP2" + TsiSrfl(strGood), "Can import only terragen surface type.\n", 0},
    {"wrong type", "TERRAGENSURFMAP3" + TsiSrfl(strGood), "Can't import surfaces that are not of SURFMAP2 type.\n",
     0},
    {"short magic", "TERRA", "", 0},
    {"past its parent", dbgSurfaceMap(TsiSrfl(strGood + TsiChunkHeader("TERM", 64)) + std::string(64, '\0')),
     "passes the end of its parent", 1},
    {"past the file", dbgSurfaceMap(TsiSrfl(strGood) + TsiChunkHeader("SRFL", 1000)), "passes the end of the file", 1},
    {"name past its chunk",
     dbgSurfaceMap(TsiSrfl(strGood + TsiSrfl(dbgSurfaceChunk("NAME", dbgSurfaceWord(9) + "Short")))),
     "passes the end of its chunk", 2},
    {"too deep", dbgSurfaceMap(TsiSrfl(strGood) + strDeep), "nest deeper than 64 levels", 2},
    {"cut short", dbgSurfaceMap(TsiSrfl(strGood)) + "SRF", "chunk header of 8 bytes", 1},
  };
  for (const auto &cs : acs) {
    SCOPED_TRACE(cs.strName);
    const std::vector<std::string> astrWarnings = Import(cs.strFile);
    ASSERT_EQ(astrWarnings.size(), 1u);
    EXPECT_NE(astrWarnings[0].find(cs.strWarning), std::string::npos) << astrWarnings[0];
    EXPECT_EQ(astrWarnings[0].back(), '\n');
    EXPECT_EQ(Main().tl_aChildren.Count(), cs.ctKept);
    if (cs.ctKept > 0) EXPECT_STREQ(Main().tl_aChildren[0].tl_strName.ConstData(), "Kept");
  }
  // Sixty-four levels are read.
  std::string strDeepest = TsiSrfl("");
  for (INDEX i = 0; i < SRF_MAX_LAYER_DEPTH - 2; i++) strDeepest = TsiSrfl(strDeepest);
  EXPECT_TRUE(Import(dbgSurfaceMap(TsiSrfl(strDeepest))).empty());
  INDEX ctLevels = 1;
  for (const CTerrainLayer *ptl = &Main(); ptl->tl_aChildren.Count() > 0; ptl = &ptl->tl_aChildren[0]) ctLevels++;
  EXPECT_EQ(ctLevels, SRF_MAX_LAYER_DEPTH);
  // A file that is not there is a warning too.
  CLogLines ll(LL_WARNING);
  edtImportTerrainSurface(*tsi_pts, "Content/Terrain/Missing.srf");
  EXPECT_EQ(ll.Lines().size(), 1u);
  EXPECT_EQ(Main().tl_aChildren.Count(), 0);
}

TEST_F(TerrainSurfaceImport, TheChangeHandlerImportsANameOnceAndOnlyContentPaths) {
  tsi_ftr.Write("Content/Terrain/A.srf", dbgSurfaceMap(TsiSrfl(TsiSrfl(dbgSurfaceName("A")))));
  tsi_ftr.Write("Content/Terrain/Bad.srf", "TERRAGONSURFMAP2");
  CLogLines ll(LL_WARNING);
  auto Children = [&]() { return Main().tl_aChildren.Count(); };

  EditImportName("Content/Terrain/A.srf");
  ASSERT_EQ(Children(), 1);
  EXPECT_STREQ(tsi_pts->ps_strLastImportSrf.ConstData(), "Content/Terrain/A.srf");
  // The same name again is not read again, even when the file changed.
  Main().tl_aChildren.Push();
  tsi_ftr.Write("Content/Terrain/A.srf", "broken");
  EditImportName("Content/Terrain/A.srf");
  EXPECT_EQ(Children(), 2);
  // Edits of other members import nothing.
  tsi_pts->ps_strImportSrf = "Content/Terrain/Bad.srf";
  tsi_pts->mdPostChange(CMetaPointer(), CMetaPointer(mdTypeOf<COLOR>(), &tsi_pts->ts_colCanvasColor));
  EXPECT_EQ(Children(), 2);
  EXPECT_TRUE(ll.Lines().empty());
  // A failed import is remembered as well: one warning for the name.
  EditImportName("Content/Terrain/Bad.srf");
  EditImportName("Content/Terrain/Bad.srf");
  EXPECT_EQ(ll.Take(), std::vector<std::string>{"Can import only terragen surface type.\n"});
  EXPECT_EQ(Children(), 0);
  EXPECT_STREQ(tsi_pts->ps_strLastImportSrf.ConstData(), "Content/Terrain/Bad.srf");

  // Names that leave the content are refused, naming them, and leave the layers.
  Main().tl_aChildren.Push();
  for (const char *strName : {"../Terrain/A.srf", "/tmp/A.srf", "$HOME/A.srf", "C:Terrain/A.srf", "Content\\A.srf",
                              "Content/../A.srf"}) {
    SCOPED_TRACE(strName);
    EditImportName(strName);
    const std::vector<std::string> astr = ll.Take();
    ASSERT_EQ(astr.size(), 1u);
    EXPECT_NE(astr[0].find(strName), std::string::npos) << astr[0];
    EXPECT_EQ(Children(), 1);
    EXPECT_STREQ(tsi_pts->ps_strLastImportSrf.ConstData(), strName);
  }
  // Emptying the name forgets the last one without a word.
  EditImportName("");
  EXPECT_TRUE(ll.Lines().empty());
  EXPECT_EQ(Children(), 1);
  EditImportName("Content/Terrain/Bad.srf");
  EXPECT_EQ(ll.Lines().size(), 1u);
}

TEST_F(TerrainSurfaceImport, ASurfaceReadFromAFileImportsNothing) {
  tsi_ftr.Write("Content/Terrain/A.srf", dbgSurfaceMap(TsiSrfl(TsiSrfl(dbgSurfaceName("A")))));
  tsi_pts->ps_strImportSrf = "Content/Terrain/A.srf";
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CTerrainSurface>(), tsi_pts);
  strm.SetPos_t(ec, 0);
  CLogLines ll(LL_WARNING);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CTerrainSurface>());
  CTerrainSurface *ptsRead = static_cast<CTerrainSurface *>(mp.mp_pvObject);
  EXPECT_STREQ(ptsRead->ps_strImportSrf.ConstData(), "Content/Terrain/A.srf");
  EXPECT_STREQ(ptsRead->ps_strLastImportSrf.ConstData(), "");
  EXPECT_EQ(ptsRead->ts_tlMainTerrainLayer.tl_aChildren.Count(), 0);
  EXPECT_TRUE(ll.Lines().empty());
  obDeleteObject(ptsRead);
}
