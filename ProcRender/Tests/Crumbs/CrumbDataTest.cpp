// Ground-clutter records: older bags converted into kinds, bag weights
// normalised, kind descriptions, mask defaults and the layout's checks of
// the sizes that come from files.
#include "ProcRender/Tests/Crumbs/CrumbTestFixture.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"

// Checks crumb records where their data comes from files or edits: bags turned into kinds,
// normalised weights, descriptions, bounded tile counts and map sizes, and old colours turned into
// gradients. Some tests call mdPostRead, mdPostChange or the layout's own checks on records made
// in memory. Others write a record to a memory stream and read it back, so that the conversion
// happens as part of reading; WrittenAndRead does this for configurations and can write the kinds
// in an older format. The three-bag conversion is tested both ways.
TEST_F(CrumbTest, BagsReadFromAnOlderFileFillTheKindsOfTheSameIndex) {
  CCrumbConfig &cc = Config();
  for (INDEX k = 0; k < CRM_KINDS; k++) EXPECT_EQ(cc.cc_ackKinds[k].ck_iChannel, k);
  cc.cc_ackKinds[0].ck_pmcModel = nullptr;
  cc.cc_ackKinds[1].ck_fOffsetY = 7.0f;
  // Three bags, the second empty.
  cc.cc_acbBags.New(3);
  cc.cc_acbBags[0].cb_ackCrumbs.New(2);
  CCrumbKind &ck0 = cc.cc_acbBags[0].cb_ackCrumbs[0];
  ck0.ck_fOffsetY = 0.25f;
  ck0.ck_bFaceForward = TRUE;
  ck0.ck_grMultiplier.grad_ackfColorKeyFrames[0].ckf_colColor = 0xFF112233UL;
  ck0.ck_vStretchRange = Vector2f(0.5f, 2.0f);
  ck0.ck_pmcModel = ct_ctt.ctt_pmcCrumb.Get();
  cc.cc_acbBags[0].cb_ackCrumbs[1].ck_fOffsetY = 99.0f;
  cc.cc_acbBags[2].cb_ackCrumbs.New(1);
  cc.cc_acbBags[2].cb_ackCrumbs[0].ck_fOffsetY = -1.0f;
  cc.cc_acbBags[2].cb_ackCrumbs[0].ck_pmcModel = ct_ctt.ctt_pmcTerrain.Get();

  cc.mdPostRead();
  EXPECT_EQ(cc.cc_acbBags.Count(), 0);
  const CCrumbKind &k0 = cc.cc_ackKinds[0], &k1 = cc.cc_ackKinds[1], &k2 = cc.cc_ackKinds[2];
  EXPECT_EQ(k0.ck_fOffsetY, 0.25f);
  EXPECT_TRUE(k0.ck_bFaceForward);
  EXPECT_EQ(k0.ck_grMultiplier.GetColorAt(0.5f), 0xFF112233UL);
  EXPECT_EQ(k0.ck_vStretchRange.y, 2.0f);
  EXPECT_EQ(k0.ck_pmcModel.Get(), ct_ctt.ctt_pmcCrumb.Get());
  EXPECT_EQ(k1.ck_fOffsetY, 7.0f);
  EXPECT_EQ(k1.ck_pmcModel.Get(), nullptr);
  EXPECT_EQ(k2.ck_fOffsetY, -1.0f);
  EXPECT_EQ(k2.ck_pmcModel.Get(), ct_ctt.ctt_pmcTerrain.Get());
  EXPECT_EQ(k2.ck_iChannel, 2);
}

TEST_F(CrumbTest, BagWeightsAreNormalisedOverTheBagTimesTheDensity) {
  // A normalised weight is the weight over the bag's sum, times the density: 1 / (1 + 3) * 0.5 =
  // 0.125 and 3 / 4 * 0.5 = 0.375. A sum of 0 gives 0 and no division by zero. In the last row -2
  // counts as 0 and the density 3 becomes 1, so the second crumb gets 4 / 4 * 1 = 1.
  struct {
    FLOAT fW0, fW1, fDensity, fN0, fN1, fDensityAfter;
  } const acases[] = {
    {1.0f, 3.0f, 0.5f, 0.125f, 0.375f, 0.5f},
    {1.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f},
    {-2.0f, 4.0f, 3.0f, 0.0f, 1.0f, 1.0f},  // negative weights count as 0, the density stays in 0..1
  };
  for (const auto &c : acases) {
    CCrumbBag cb;
    EXPECT_EQ(cb.cb_idName, IDENT("Default"));
    cb.cb_ackCrumbs.New(2);
    cb.cb_ackCrumbs[0].ck_fWeight = c.fW0;
    cb.cb_ackCrumbs[1].ck_fWeight = c.fW1;
    cb.cb_fDensity = c.fDensity;
    cb.mdPostChange();
    EXPECT_FLOAT_EQ(cb.cb_ackCrumbs[0].ck_fWeightN, c.fN0) << c.fW0 << " " << c.fW1 << " " << c.fDensity;
    EXPECT_FLOAT_EQ(cb.cb_ackCrumbs[1].ck_fWeightN, c.fN1) << c.fW0 << " " << c.fW1 << " " << c.fDensity;
    EXPECT_EQ(cb.cb_fDensity, c.fDensityAfter);
    // The stored weight itself is corrected too, not just the normalised one: the -2 of the last
    // row is no longer negative.
    EXPECT_GE(cb.cb_ackCrumbs[0].ck_fWeight, 0.0f);
  }
}

TEST_F(CrumbTest, AKindDescribesItselfByItsModelAndChannel) {
  CCrumbKind ck;
  EXPECT_EQ(ck.ck_grMultiplier.GetColorAt(0.3f), 0xFF808080UL);
  // Without a model the description is empty, whatever the channel.
  EXPECT_EQ(ck.GetDescription(), CString(""));
  ck.ck_pmcModel = ct_ctt.ctt_pmcCrumb.Get();
  // A configuration made in memory has no file: its base name is empty.
  ck.ck_iChannel = 7;
  EXPECT_EQ(ck.GetDescription(), CString(" (?)"));
  ck.ck_iChannel = 3;
  EXPECT_EQ(ck.GetDescription(), CString(" (A)"));
}

TEST_F(CrumbTest, AMaskStartsEmpty) {
  CCrumbMapMask cmm;
  // Looping over the addresses puts all five names through the same check.
  for (const IDENT *pid : {&cmm.cmm_idUVMap, &cmm.cmm_idAMaskBag, &cmm.cmm_idRMaskBag, &cmm.cmm_idGMaskBag,
                           &cmm.cmm_idBMaskBag}) {
    EXPECT_TRUE(pid->IsEmpty());
  }
  EXPECT_EQ(cmm.cmm_ptexMask.Get(), nullptr);
}

TEST_F(CrumbTest, TileCountsAreKeptBetweenOneAnd1024) {
  CCrumbsLayout &cl = Layout();
  // Counts below 1 are raised to 1 without a word; counts above 1024 are cut to 1024 with a
  // warning. 1024 itself is allowed, so the last row expects no warning.
  struct {
    INDEX ctX, ctZ, ctXAfter, ctZAfter;
    BOOL bWarning;
  } const acases[] = {{0, 10, 1, 10, FALSE}, {-5, -1, 1, 1, FALSE}, {2000, 3, 1024, 3, TRUE}, {1024, 1024, 1024, 1024, FALSE}};
  for (const auto &c : acases) {
    // Made anew for each case, so that a warning from the row before is not counted again.
    CLogLines ll(LL_WARNING);
    cl.cl_ctTilesX = c.ctX;
    cl.cl_ctTilesZ = c.ctZ;
    cl.ClampTileCounts();
    EXPECT_EQ(cl.cl_ctTilesX, c.ctXAfter);
    EXPECT_EQ(cl.cl_ctTilesZ, c.ctZAfter);
    EXPECT_EQ(ll.Count(LL_WARNING, "too many"), c.bWarning ? 1 : 0);
  }
}

TEST_F(CrumbTest, AMapIsReadOnlyWithPositiveSizesThatMatchItsTexels) {
  CCrumbsLayout &cl = Layout();
  cl.cl_acmdCrumbMap.New(16);
  // The map has 16 texels, so 4 x 4 fits. -4 x -4 also multiplies to 16 and is refused for its
  // signs alone; 0 x 16 and 8 x 4 do not give 16, and 65536 x 65536 is 2^32, more than 32 bits
  // hold.
  struct {
    SLONG slW, slH;
    BOOL bValid;
  } const acases[] = {{4, 4, TRUE}, {-4, -4, FALSE}, {0, 16, FALSE}, {8, 4, FALSE}, {65536, 65536, FALSE}};
  for (const auto &c : acases) {
    cl.cl_slCrumbMapWidth = c.slW;
    cl.cl_slCrumbMapHeight = c.slH;
    EXPECT_EQ(cl.HasValidCrumbMap(), c.bValid) << c.slW << " x " << c.slH;
  }
}

// The configuration written and read back, its kinds written in the layout
// of the given format (-1: the current one); null when either side fails.
static Ptr<CCrumbConfig> WrittenAndRead(CCrumbConfig &ccWritten, SLONG slKindFormat = -1) {
  CDataType *pdtKind = mdTypeOf<CCrumbKind>();
  const SLONG slCurrent = pdtKind->dt_slFormat;
  // The format number sits on the type's shared description, not on the object, so changing it
  // affects every CCrumbKind written until it is put back.
  if (slKindFormat >= 0) pdtKind->dt_slFormat = slKindFormat;
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CCrumbConfig>(), &ccWritten);
  // Put back before the checks and their early returns, so that neither the read below nor a later
  // test meets the older number.
  pdtKind->dt_slFormat = slCurrent;
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  if (ec.HasException()) return nullptr;
  // Writing leaves the position behind the last byte; reading has to start at the first.
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  if (ec.HasException()) return nullptr;
  // The cast is not checked: it holds because the object written above was a CCrumbConfig.
  return static_cast<CCrumbConfig *>(mp.mp_pvObject);
}

TEST_F(CrumbTest, AConfigurationReadFromAFileWithThreeBagsFillsKindsZeroAndTwo) {
  Ptr<CCrumbConfig> pccWritten = new (mdTypeOf<CCrumbConfig>()) CCrumbConfig;
  // Marks the kind whose bag stays empty: the 7 has to survive the file, which shows that an empty
  // bag overwrites nothing.
  pccWritten->cc_ackKinds[1].ck_fOffsetY = 7.0f;
  pccWritten->cc_acbBags.New(3);
  pccWritten->cc_acbBags[0].cb_ackCrumbs.New(1);
  pccWritten->cc_acbBags[0].cb_ackCrumbs[0].ck_fOffsetY = 0.25f;
  pccWritten->cc_acbBags[0].cb_ackCrumbs[0].ck_vStretchRange = Vector2f(0.5f, 2.0f);
  pccWritten->cc_acbBags[2].cb_ackCrumbs.New(1);
  pccWritten->cc_acbBags[2].cb_ackCrumbs[0].ck_bFaceForward = TRUE;
  pccWritten->cc_acbBags[2].cb_ackCrumbs[0].ck_fOffsetY = -1.0f;
  Ptr<CCrumbConfig> pcc = WrittenAndRead(*pccWritten);
  // An assertion, because the lines below dereference the result and WrittenAndRead returns null
  // on failure.
  ASSERT_NE(pcc.Get(), nullptr);
  EXPECT_EQ(pcc->cc_acbBags.Count(), 0);
  EXPECT_EQ(pcc->cc_ackKinds[0].ck_fOffsetY, 0.25f);
  EXPECT_EQ(pcc->cc_ackKinds[0].ck_vStretchRange, Vector2f(0.5f, 2.0f));
  EXPECT_EQ(pcc->cc_ackKinds[1].ck_fOffsetY, 7.0f);
  EXPECT_FALSE(pcc->cc_ackKinds[1].ck_bFaceForward);
  EXPECT_EQ(pcc->cc_ackKinds[2].ck_fOffsetY, -1.0f);
  EXPECT_TRUE(pcc->cc_ackKinds[2].ck_bFaceForward);
  for (INDEX k = 0; k < CRM_KINDS; k++) EXPECT_EQ(pcc->cc_ackKinds[k].ck_iChannel, k);
}

TEST_F(CrumbTest, ALayoutKeepsItsMapAndBakerThroughAFileButNotItsPreviews) {
  // The sides differ, so a width and height exchanged on the way through the file would show.
  ct_ctt.FillMap(3, 2, 0x00F5);
  CCrumbsLayout &cl = Layout();
  cl.cl_cmbMapBaker->cmb_slWidth = 64;
  // Set only so that its absence after reading proves that the preview was not saved; a null
  // written here would prove nothing.
  cl.cl_cmbMapBaker->cmb_ptxHeight = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CCrumbsLayout>(), &cl);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_NE(mp.mp_pvObject, nullptr) << ec.GetText();
  Ptr<CCrumbsLayout> pclRead = static_cast<CCrumbsLayout *>(mp.mp_pvObject);
  EXPECT_EQ(pclRead->cl_slCrumbMapWidth, 3);
  EXPECT_EQ(pclRead->cl_slCrumbMapHeight, 2);
  ASSERT_EQ(pclRead->cl_acmdCrumbMap.Count(), 6);
  EXPECT_TRUE(pclRead->HasValidCrumbMap());
  // Index 5 is the last of the 3 x 2 texels, so the array has come through to its end.
  EXPECT_EQ(pclRead->cl_acmdCrumbMap[5].cmd_uwTypeSizes, 0x00F5);
  EXPECT_EQ(pclRead->cl_acmdCrumbMap[5].cmd_uwHeight, cl.cl_acmdCrumbMap[5].cmd_uwHeight);
  EXPECT_EQ(pclRead->cl_acmdCrumbMap[2].cmd_colLight, cl.cl_acmdCrumbMap[2].cmd_colLight);
  EXPECT_EQ(pclRead->cl_boxArea, cl.cl_boxArea);
  ASSERT_NE(pclRead->cl_cmbMapBaker, nullptr);
  // The layout read back has a baker of its own and does not share the one of the layout written.
  EXPECT_NE(pclRead->cl_cmbMapBaker, cl.cl_cmbMapBaker);
  EXPECT_EQ(pclRead->cl_cmbMapBaker->cmb_slWidth, 64);
  EXPECT_EQ(pclRead->cl_cmbMapBaker->cmb_ptxHeight.Get(), nullptr);
}

TEST_F(CrumbTest, KindsOfFormatThreeOrOlderTakeTheirOldColourAsTheWholeGradient) {
  // 3 is the newest format that is converted and 2 an older one; 4 is the first that keeps its
  // gradient.
  for (const SLONG slFormat : {3, 2, 4}) {
    Ptr<CCrumbConfig> pccWritten = new (mdTypeOf<CCrumbConfig>()) CCrumbConfig;
    CCrumbKind &ckWritten = pccWritten->cc_ackKinds[0];
    ckWritten.ck_col_OLD = 0xFF112233UL;
    // A new kind's gradient already has one grey key, so this one is the second. Format 4 has to
    // give both back, whereas the older formats replace them with a single key at ratio 0 in the
    // old colour.
    CColorKeyFrame &ckf = ckWritten.ck_grMultiplier.grad_ackfColorKeyFrames.Push();
    ckf.ckf_fRatio = 0.5f;
    ckf.ckf_colColor = 0xFF0000FFUL;
    Ptr<CCrumbConfig> pcc = WrittenAndRead(*pccWritten, slFormat);
    ASSERT_NE(pcc.Get(), nullptr);
    // Bound to an array inside the configuration that pcc holds, so it is valid only as long as
    // pcc is, here to the end of the loop's turn.
    const CStaticStackArray<CColorKeyFrame> &ackf = pcc->cc_ackKinds[0].ck_grMultiplier.grad_ackfColorKeyFrames;
    if (slFormat <= 3) {
      ASSERT_EQ(ackf.Count(), 1) << slFormat;
      EXPECT_EQ(ackf[0].ckf_fRatio, 0.0f);
      EXPECT_EQ(ackf[0].ckf_colColor, 0xFF112233UL);
    } else {
      ASSERT_EQ(ackf.Count(), 2);
      EXPECT_EQ(ackf[0].ckf_colColor, 0xFF808080UL);
      EXPECT_EQ(ackf[1].ckf_colColor, 0xFF0000FFUL);
    }
  }
}
