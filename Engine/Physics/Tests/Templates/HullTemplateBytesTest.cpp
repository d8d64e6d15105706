// The hull template's fuzz entry run over damaged templates: whatever the
// bytes, reading, creating, activating, moving through the grid and
// deleting the hull must hold up and leave the domain empty.

#include "Engine/Physics/Tests/Support/PhysicsTestHull.h"
#include "Engine/Physics/Fuzz/HullTemplateFuzzing.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Tests/DamagedBytes.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <string>
#include <vector>

namespace {

class HullTemplateBytesTest : public PhysicsWorldFixture {
protected:
  BOOL htb_bWasMainThread = FALSE;
  // As in the fuzz process, the test runs as the main thread: the deletions
  // that damaged files queue run at once instead of staying pending.
  void SetUp() override {
    htb_bWasMainThread = thrIsMainThread();
    thrRegisterMainThread();
    PhysicsWorldFixture::SetUp();
  }
  void TearDown() override {
    PhysicsWorldFixture::TearDown();
    if (!htb_bWasMainThread) thrUnregisterMainThread();
  }
};

std::string TemplateBytes(CHullTemplate *pht) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, pht->mdGetDataType(), pht);
  EXPECT_FALSE(ec.HasException());
  std::string str((size_t)strm.GetSize(), '\0');
  strm.SetPos_t(ec, 0);
  strm.Read_t(ec, str.data(), (SLONG)str.size());
  mdDeleteObject(pht->mdGetDataType(), pht);
  return str;
}

}  // namespace

TEST_F(HullTemplateBytesTest, DamagedTemplatesMakeHullsThatLeaveTheGridWhole) {
  CPrimitiveHullTemplate *pphtBox = new (mdTypeOf<CPrimitiveHullTemplate>()) CPrimitiveHullTemplate;
  pphtBox->pht_pdPrimitive = CPrimitiveDesc(PRT_BOX, 2, 1, 3);
  pphtBox->pht_bWalkingSupport = TRUE;
  pphtBox->hut_qvRelPlacement.v = Vector3f(1, 2, 3);
  pphtBox->hut_iPartIndex = 2;
  std::vector<std::string> astrSeeds = {TemplateBytes(pphtBox),
                                        TemplateBytes(new (mdTypeOf<CDummyHullTemplate>()) CDummyHullTemplate),
                                        TemplateBytes(new (mdTypeOf<CFluidHullTemplate>()) CFluidHullTemplate)};
  for (const std::string &str : astrSeeds) {
    EXPECT_TRUE(phyFuzzHullTemplate((const uint8_t *)str.data(), str.size(), m_pcd));
  }
  // Bytes changed here and there, deterministically, and cut short; the
  // readers' complaints are expected.
  CLogLines ll;
  CDamagedBytes db;
  for (INDEX iRound = 0; iRound < 300; iRound++) {
    const std::string str = db.Copy(astrSeeds[iRound % astrSeeds.size()], iRound);
    phyFuzzHullTemplate((const uint8_t *)str.data(), str.size(), m_pcd);
  }
  EXPECT_FALSE(phyFuzzHullTemplate(nullptr, 0, m_pcd));
  EXPECT_EQ(m_pcd->cd_chuHulls.Count(), 0);
}
