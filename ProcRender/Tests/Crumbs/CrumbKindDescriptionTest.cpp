// A crumb kind names itself by its model's file base name and its channel.
#include "ProcRender/Crumbs/CrumbConfig.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>

namespace {

// The expected names drop both the folder and the extension of the resource name, so
// Content/Crumbs/Grass.mdl gives Grass.
TEST(CrumbKindDescription, ModelBaseNameAndChannelLetter) {
  rttDeclareCore("Engine");
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName("Content/Crumbs/Grass.mdl");
  CModelConfiguration *pmc = new (mdTypeOf<CModelConfiguration>()) CModelConfiguration;
  prf->AssignResourceID(pmc, -1);
  {
    // ck lives only in this block, so it is gone before resFreeUnusedStock() runs.
    CCrumbKind ck;
    ck.ck_pmcModel = pmc;
    // Channels 0 to 3 give R, G, B and A. The values 7 and -1 lie beyond either end and must give
    // a question mark.
    const struct {
      INDEX iChannel;
      const char *strExpected;
    } acs[] = {{0, "Grass (R)"}, {1, "Grass (G)"}, {2, "Grass (B)"}, {3, "Grass (A)"}, {7, "Grass (?)"}, {-1, "Grass (?)"}};
    for (const auto &cs : acs) {
      ck.ck_iChannel = cs.iChannel;
      EXPECT_EQ(ck.GetDescription(), CString(cs.strExpected)) << cs.iChannel;
    }
  }
  resFreeUnusedStock();
}

}  // namespace
