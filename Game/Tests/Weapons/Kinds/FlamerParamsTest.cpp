// The flamer's parameter file: values it cannot act on take the defaults,
// what it holds for the trail is read as written.
#include "Game/Weapons/Kinds/FlamerWeapon.h"
#include "Game/Weapons/Params/WeaponParamsChecks.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

// Repair reports are remembered outside any one test, so the fixture clears them before and after
// each test; otherwise a repair already reported elsewhere could go unlogged here and upset the
// line count.
class FlamerParams : public GameTypesFixture {
protected:
  void SetUp(void) override {
    GameTypesFixture::SetUp();
    mdDeclareModuleBlocks("Input");
    wpnForgetParamsRepairReports();
  }
  void TearDown(void) override { wpnForgetParamsRepairReports(); }
};

}  // namespace

TEST_F(FlamerParams, FloatsThatAreNoNumberTakeTheirDefaults) {
  Ptr<CFlamerWeaponParams> pfwp(new (mdTypeOf<CFlamerWeaponParams>()) CFlamerWeaponParams);
  // Left untouched, so the expected values come from the constructor and follow any change of the
  // defaults.
  const Ptr<CFlamerWeaponParams> pfwpDefaults(new (mdTypeOf<CFlamerWeaponParams>()) CFlamerWeaponParams);
  // One NaN and one infinity, so both kinds of non-finite float go through the reader.
  pfwp->bwp_fMinRecoilDuration = std::numeric_limits<FLOAT>::quiet_NaN();
  pfwp->bwp_fReloadDuration = std::numeric_limits<FLOAT>::infinity();
  pfwp->ngwp_petTrailParticlesTexture.pet_ctXFrames = 4;
  pfwp->ngwp_petTrailParticlesTexture.pet_fFramePeriod = 0.25f;
  // The bad values must survive writing, since the repair is expected on the read below.
  const std::string str = filFuzzObjectBytes(mdTypeOf<CFlamerWeaponParams>(), pfwp.Get());
  ASSERT_FALSE(str.empty());
  // Capture starts after the write, so only lines logged from the read onward count.
  CLogLines ll(LL_WARNING);
  Ptr<CFlamerWeaponParams> pfwpRead(
    filFuzzReadObject<CFlamerWeaponParams>(reinterpret_cast<const uint8_t *>(str.data()), str.size()));
  ASSERT_NE(pfwpRead.Get(), nullptr);
  // A NaN left in place would fail here too, as it equals nothing, itself included.
  EXPECT_EQ(pfwpRead->bwp_fMinRecoilDuration, pfwpDefaults->bwp_fMinRecoilDuration);
  EXPECT_EQ(pfwpRead->bwp_fReloadDuration, pfwpDefaults->bwp_fReloadDuration);
  EXPECT_EQ(pfwpRead->ngwp_petTrailParticlesTexture.pet_ctXFrames, 4);
  // 0.25 is exact in binary, so plain equality is enough.
  EXPECT_EQ(pfwpRead->ngwp_petTrailParticlesTexture.pet_fFramePeriod, 0.25f);
  // Each replacement is told once, naming the class and the member.
  EXPECT_EQ(ll.Lines().size(), 2u);
}
