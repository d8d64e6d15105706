// The project resource: its place in the module's file, the service that
// makes it current with its post-process handler, its title and folder, the
// running games it makes and the world-info entity it makes for a world.

#include "Game/Project/Startup/GameModule.h"
#include "Game/Project/Project.h"
#include "Game/Project/ProjectPostProcessing.h"
#include "Game/Project/Startup/ProjectService.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Services/Service.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Modules/ModuleFiles.h"
#include "Engine/Rendering/Passes/DrawPortPasses.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "ProcRender/PostProcessing/PostProcessHandler.h"
#include <memory>

namespace {

// Each test gets a resource file of its own, and TearDown clears the process-wide project and
// handler, so nothing one test makes current reaches the next. The tests fill the file, let the
// attach step read the project back out of it, and then check what a project makes by itself.
class ProjectResource : public GameTypesFixture {
protected:
  CResourceFile *pr_prf = nullptr;
  void SetUp(void) override {
    GameTypesFixture::SetUp();
    // The memory is taken with the file's data type and the object built in place, so it goes back
    // through obDeleteObject and not a plain delete.
    pr_prf = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
  }
  void TearDown(void) override {
    // Both globals can point into resources this file holds, so they are cleared before the file
    // is deleted.
    prjSetCurrentProject(nullptr);
    renSetPostProcessHandler(nullptr);
    obDeleteObject(pr_prf);
  }
};

TEST_F(ProjectResource, TheModulesFileHoldsTheProjectAsItsDefaultResource) {
  prjAddProjectResource(pr_prf);
  modAddBeacon(pr_prf);
  Ptr<CResource> pres = pr_prf->GetDefaultResource();
  ASSERT_NE(pres.Get(), nullptr);
  EXPECT_EQ(pres->rs_iID, 1);
  EXPECT_STREQ(pres->GetName(), "BrovikVimo_Project");
  EXPECT_STREQ(pres->mdGetDataType()->dt_idName.GetName(), "CProject");
  CProject *pprj = prjFindProjectResource(pr_prf);
  // The upcast gives both sides the same pointer type, so this compares one object reached in two
  // ways: as the default resource and by the project lookup.
  ASSERT_EQ(static_cast<CResource *>(pprj), pres.Get());
  EXPECT_STREQ(pprj->GetProductFolder(), "BrovikVimo");
  EXPECT_STREQ(CString::FromWide(pprj->GetTitle().wstr_pwchText), "Brovik Jorr HD");
}

TEST_F(ProjectResource, TheServiceOfTheGameGroupMakesTheProjectCurrentWithItsHandler) {
  // The module's services have to be declared first, or the lookup by name below has nothing to
  // find.
  svcDeclareModuleServices(IDENT("BrovikVimo_Project"));
  CService *psvc = svcFindService(IDENT("Service.JorrProject"));
  ASSERT_NE(psvc, nullptr);
  EXPECT_EQ(psvc->svc_idGroup, IDENT("Group.Game"));
  EXPECT_EQ(psvc->svc_iRunLevel, 0);
  EXPECT_EQ(psvc->svc_iPriority, 100);
  // The start and stop functions are only compared, not called; the test runs the attach step
  // itself further down.
  EXPECT_EQ(psvc->svc_pfStart, svcStartJorrProject);
  EXPECT_EQ(psvc->svc_pfStop, svcStopJorrProject);

  // The project's part of the start, and of the stop.
  prjAddProjectResource(pr_prf);
  prjAttachPostProcessHandler(pr_prf);
  CProject *pprj = prjGetCurrentProject();
  ASSERT_NE(pprj, nullptr);
  ASSERT_NE(pprj->prj_ppphPostProcess, nullptr);
  // The project keeps its handler by its own class while the renderer keeps the interface, so the
  // pointer is cast before the two are compared.
  EXPECT_EQ(renGetPostProcessHandler(), static_cast<IPostProcessHandler *>(pprj->prj_ppphPostProcess));
  prjSetCurrentProject(nullptr);
  EXPECT_EQ(prjGetCurrentProject(), nullptr);
}

TEST_F(ProjectResource, WithoutTheFileOrItsProjectNothingChanges) {
  prjAttachPostProcessHandler(nullptr);
  EXPECT_EQ(prjGetCurrentProject(), nullptr);
  // ID 1 is a resource but no project.
  pr_prf->AddResource(1, "NotAProject", ::new (memAllocate(sizeof(CDummyResource), nullptr)) CDummyResource);
  // The slot with ID 1 is filled, so a lookup by ID alone would succeed here. The attach step must
  // also check the type, and must leave both globals null.
  prjAttachPostProcessHandler(pr_prf);
  EXPECT_EQ(prjGetCurrentProject(), nullptr);
  EXPECT_EQ(renGetPostProcessHandler(), nullptr);
}

TEST_F(ProjectResource, EachInstanceItMakesIsItsOwn) {
  CProject *pprj = new (mdTypeOf<CProject>()) CProject;
  const Ptr<CProject> pprjHeld = pprj;
  IProjectInstance *ppi1 = pprj->CreateProjectInstance();
  IProjectInstance *ppi2 = pprj->CreateProjectInstance();
  ASSERT_NE(ppi1, nullptr);
  ASSERT_NE(ppi2, nullptr);
  EXPECT_NE(ppi1, ppi2);
  EXPECT_NE(dynamic_cast<CProjectInstance *>(ppi1), nullptr);
  // The newest is current; deleting the other leaves it so.
  EXPECT_EQ(prjGetProjectInstance(), ppi2);
  memDeleteObject(ppi1);
  EXPECT_EQ(prjGetProjectInstance(), ppi2);
  memDeleteObject(ppi2);
  // Deleting the current instance has to clear the global, or it would go on pointing at freed
  // memory.
  EXPECT_EQ(prjGetProjectInstance(), nullptr);
}

TEST_F(ProjectResource, AProjectWithoutAHandlerGoesQuietlyAndMakesNoWorldInfoWithoutAWorld) {
  // The log is caught from outside the inner block, so messages written while the project is
  // destroyed count as well.
  CLogLines ll(LL_ERROR | LL_WARNING);
  {
    CProject *pprj = new (mdTypeOf<CProject>()) CProject;
    const Ptr<CProject> pprjHeld = pprj;
    // A world left current would send the next call down another path, so its absence is asserted
    // first.
    ASSERT_EQ(wldGetCurrentWorld(), nullptr);
    pprj->CreateWorldInfoEntity();
    EXPECT_EQ(pprj->prj_ppphPostProcess, nullptr);
  }
  EXPECT_TRUE(ll.Lines().empty());
}

}  // namespace
