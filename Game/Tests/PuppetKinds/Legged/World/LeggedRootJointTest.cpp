// A legged puppet whose model's mechanism does not hang its body on a
// linear motion joint says so when it is placed, naming the model and the
// mechanism; one whose mechanism does says nothing.
#include "Game/Tests/PuppetKinds/Legged/World/LeggedWalkWorld.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <string>

namespace {

using LeggedRootJoint = LeggedWalkWorldFixture;

TEST_F(LeggedRootJoint, OnlyABodyWithoutALinearMotionJointIsReported) {
  const struct {
    BOOL bBox;
    size_t ctReports;
  } aCases[] = {{TRUE, 1}, {FALSE, 0}};
  Ptr<CModelConfiguration> pmcBox = tstBoxMechanismModel(1.0f);
  for (const auto &c : aCases) {
    CLogLines ll(LL_ERROR);
    CLeggedPuppetProperties *ppr = NewLeggedProperties<CLeggedPuppetProperties>(Vector3f(0, LWW_STANDING_Y, 0));
    if (c.bBox) ppr->ep_pmcInstanceModel = pmcBox;
    CLeggedPuppetEntity *pen = NewLegged<CLeggedPuppetEntity>(ppr);
    ASSERT_NE(pen->GetMechanism(), nullptr);
    size_t ctReports = 0;
    for (const std::string &str : ll.Lines()) {
      if (str.find("ERROR: Legged puppet model (") == 0 &&
          str.find(") mechanism (Default) root joint doesn't exist or is not of CLinearMotionJoint class.") !=
            std::string::npos) {
        ctReports++;
      }
    }
    EXPECT_EQ(ctReports, c.ctReports) << (c.bBox ? "box" : "capsule on a joint");
    pen->OnShutDown();
    pen->Delete();
    Steps(1);
  }
}

}  // namespace
