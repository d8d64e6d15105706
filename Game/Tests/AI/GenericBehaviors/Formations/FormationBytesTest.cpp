// Formations from outside bytes: the fuzz entry's seed, cut and damaged
// copies, bytes that hold nothing and formations of every kind with hostile
// numbers give finite slots or the base placement.
#include "Game/AI/Fuzz/FormationFuzzing.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include <limits>
#include <string>

namespace {

// Feeds byte strings and hand-built formations to the formation fuzz entry and expects TRUE for
// each. The fixture gives the tests a filled random vector table and puts the global random state
// back afterwards, so the draws made here do not shift those of a later test. One test goes
// through bytes: the seed, damaged copies of it, and one seed per formation kind that is also read
// back. The other skips the bytes and passes formations with extreme members straight to the slot
// check.
class FormationBytes : public GameTypesFixture {
protected:
  BOOL fb_bFilledTable = FALSE;
  SRandomState fb_rsSaved{};
  void SetUp(void) override {
    GameTypesFixture::SetUp();
    fb_rsSaved = mth_rsRandom;
    if (!mthIsRandomVectorTableFilled()) {
      mthInitRandomVectorTable();
      fb_bFilledTable = TRUE;
    }
  }
  void TearDown(void) override {
    // Only a table that SetUp filled is cleared; one that was there before stays for whoever
    // filled it.
    if (fb_bFilledTable) mthClearRandomVectorTable();
    mth_rsRandom = fb_rsSaved;
  }
  static BOOL Run(const std::string &str) {
    return aiFuzzFormation(reinterpret_cast<const uint8_t *>(str.data()), str.size());
  }
};

}  // namespace

TEST_F(FormationBytes, TheSeedItsCutAndDamagedCopiesAndNoBytesGiveFiniteSlots) {
  const std::string strSeed = aiFuzzFormationSeed();
  EXPECT_TRUE(Run(strSeed));
  EXPECT_TRUE(Run(std::string()));
  EXPECT_TRUE(Run(strSeed.substr(0, strSeed.size() / 2)));
  // Each pass starts from a fresh copy, so one byte is wrong at a time. The XOR with a nonzero
  // value changes the byte whatever it held: 0x00 becomes 0xA5.
  for (size_t i = 0; i < strSeed.size(); i += 5) {
    SCOPED_TRACE(i);
    std::string str = strSeed;
    str[i] = (char)(str[i] ^ 0xA5);
    EXPECT_TRUE(Run(str));
  }
  EXPECT_TRUE(Run(std::string(200, (char)0xFF)));
  // A seed of every kind reads back as a marker's properties with that kind.
  CDataType *apdtKinds[AI_FUZZ_FORMATION_KINDS] = {mdTypeOf<CRectFormation>(), mdTypeOf<CLineFormation>(),
                                                   mdTypeOf<CVFormation>(), mdTypeOf<CPieSliceFormation>(),
                                                   mdTypeOf<CMarkersFormation>()};
  for (INDEX i = 0; i < AI_FUZZ_FORMATION_KINDS; i++) {
    SCOPED_TRACE(i);
    const std::string str = aiFuzzFormationSeed(i);
    const CMetaPointer mp = aiFuzzReadObject(reinterpret_cast<const uint8_t *>(str.data()), str.size());
    ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CFormationMarkerProperties>());
    const CFormation *pf = static_cast<CFormationMarkerProperties *>(static_cast<CObject *>(mp.mp_pvObject))->ep_pfFormation;
    EXPECT_TRUE(pf != nullptr && pf->mdGetDataType() == apdtKinds[i]);
    // The read object belongs to the test, so it is deleted by its type here. The formation
    // pointer taken from it must not be used after this.
    mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
    EXPECT_TRUE(Run(str));
  }
}

TEST_F(FormationBytes, EveryKindWithHostileNumbersGivesFiniteSlotsOrTheBase) {
  // 3e38 is finite but close to the largest float, about 3.4e38, so doubling it already gives
  // infinity.
  const FLOAT fHuge = 3e38f, fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  CLineFormation lf;
  lf.lf_fLineLength = fHuge;
  lf.f_bRandomOrder = TRUE;
  CVFormation vf;
  vf.vf_fSideLength = -fHuge;
  vf.vf_fAngle = fNaN;
  vf.f_bFullRandom = TRUE;
  CRectFormation rf;
  rf.rf_fMinW = -fHuge;
  rf.rf_fMaxH = fHuge;
  rf.f_bInvertOrder = TRUE;
  CPieSliceFormation psf;
  psf.psf_fMaxR = fHuge;
  psf.psf_fAngle = 1e30f;
  psf.f_bInvertFacing = TRUE;
  CMarkersFormation mf;
  // The largest 32-bit weight stands beside a negative one: adding any positive weight to it would
  // overflow a signed 32-bit sum. Neither entry is given a marker.
  mf.mf_wfm.wfm_awfmWeightedFormMarkers.Push().wfm_iWeight = 0x7FFFFFFF;
  mf.mf_wfm.wfm_awfmWeightedFormMarkers.Push().wfm_iWeight = -1;
  mf.mf_wfm.wfm_bRndOrder = TRUE;
  for (CFormation *pf : std::initializer_list<CFormation *>{&lf, &vf, &rf, &psf, &mf}) {
    SCOPED_TRACE(pf->mdGetDataType()->GetNameText());
    EXPECT_TRUE(aiFuzzFormationSlots(pf, 0.77f));
  }
}
