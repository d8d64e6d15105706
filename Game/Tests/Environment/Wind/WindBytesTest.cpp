// Wind properties from outside bytes: each kind of wind type well-formed,
// cut short, with sizes, multipliers and speeds that are no numbers, or
// damaged byte by byte; the wind is set up, blows, and goes. Numbers that
// are no numbers take their defaults.
#include "Game/Fuzz/Environment/WindFuzzing.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

class WindBytes : public PuppetFuzzBytesFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL WbRun(const std::string &str) { return wfFuzzWind(reinterpret_cast<const uint8_t *>(str.data()), str.size()); }

// The wind type the bytes' properties hold, read on its own and deleted
// with them by the caller.
CWindProperties *WbRead(const std::string &str) {
  return filFuzzReadObject<CWindProperties>(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(WindBytes, AWindOfAnyReadPropertiesBlowsAndGoes) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  for (CDataType *pdt : {mdTypeOf<CWindPoint>(), mdTypeOf<CWindDirectional>(), mdTypeOf<CWindVortex>()}) {
    SCOPED_TRACE(pdt->GetNameText());
    const std::string strSeed = wfWindSeed(pdt);
    ASSERT_FALSE(strSeed.empty());
    EXPECT_TRUE(WbRun(strSeed));
    EXPECT_FALSE(WbRun(strSeed.substr(0, strSeed.size() / 2)));
    // The speed (3), and the sizes, drifts and multipliers (10, 25, 7, 30, 1).
    for (FLOAT fNumber : {3.0f, 10.0f, 25.0f, 7.0f, 30.0f, 1.0f}) {
      EXPECT_TRUE(WbRun(tstWithWords(strSeed, fNumber, fNaN)));
      EXPECT_TRUE(WbRun(tstWithWords(strSeed, fNumber, -fInf)));
    }
    for (size_t i = 0; i < strSeed.size(); i += 3) {
      std::string strDamaged = strSeed;
      strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
      WbRun(strDamaged);
    }
  }
}

TEST_F(WindBytes, NumbersThatAreNoNumbersTakeTheirDefaults) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  CWindProperties *pwp = WbRead(tstWithWords(tstWithWords(wfWindSeed(mdTypeOf<CWindVortex>()), 3.0f, fNaN), 7.0f, fNaN));
  ASSERT_NE(pwp, nullptr);
  const CWindVortex *pwv = dynamic_cast<const CWindVortex *>(pwp->ep_pwtWind);
  ASSERT_NE(pwv, nullptr);
  EXPECT_EQ(pwv->wt_fWindSpeed, 1.0f);
  EXPECT_EQ(pwv->wv_fRadius, 7.0f);
  obDeleteObject(pwp);
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  pwp = WbRead(tstWithWords(tstWithWords(wfWindSeed(mdTypeOf<CWindDirectional>()), 25.0f, fInf), 10.0f, -fInf));
  ASSERT_NE(pwp, nullptr);
  const CWindDirectional *pwd = dynamic_cast<const CWindDirectional *>(pwp->ep_pwtWind);
  ASSERT_NE(pwd, nullptr);
  EXPECT_EQ(pwd->wd_fDepth, 25.0f);
  EXPECT_EQ(pwd->wd_fWidth, 10.0f);
  EXPECT_EQ(pwd->wd_fHeight, 10.0f);
  obDeleteObject(pwp);
}
