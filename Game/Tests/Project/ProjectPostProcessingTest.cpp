// The project's post-processing at the game data's start-up: only a project
// resource of ID 1 in the main resource file gets a handler and becomes the
// current project.

#include "Game/Project/ProjectPostProcessing.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Game/Project/Project.h"
#include <gtest/gtest.h>

namespace {

// A resource that is a project, as the game's project resource is.
class CPppTestProject : public CDummyResource, public CProject {
public:
  using CDummyResource::operator new;
  using CDummyResource::operator delete;
  void CreateWorldInfo(CWorld *, BOOL) override {}
};

class CPppOtherProject : public CProject {
public:
  void CreateWorldInfo(CWorld *, BOOL) override {}
};

class ProjectPostProcessing : public ::testing::Test {
protected:
  CResourceFile *ppp_prf = nullptr;
  void SetUp(void) override {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    ppp_prf = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
  }
  void TearDown(void) override {
    prjSetProject(nullptr);
    obDeleteObject(ppp_prf);
  }
};

TEST_F(ProjectPostProcessing, WithoutTheFileOrItsProjectNothingChanges) {
  CPppOtherProject prjOld;
  prjSetProject(&prjOld);
  prjAttachPostProcessHandler(nullptr);
  EXPECT_EQ(prjGetProject(), &prjOld);
  // ID 1 is a resource but no project.
  ppp_prf->AddResource(1, "NotAProject", ::new (memAllocate(sizeof(CDummyResource), nullptr)) CDummyResource);
  prjAttachPostProcessHandler(ppp_prf);
  EXPECT_EQ(prjGetProject(), &prjOld);
  EXPECT_EQ(prjOld.prj_ppphPostProcess, nullptr);
}

TEST_F(ProjectPostProcessing, TheProjectResourceGetsAHandlerAndBecomesCurrent) {
  CPppTestProject *pprj = ::new (memAllocate(sizeof(CPppTestProject), nullptr)) CPppTestProject;
  ppp_prf->AddResource(1, "Project", pprj);
  prjAttachPostProcessHandler(ppp_prf);
  EXPECT_EQ(prjGetProject(), static_cast<CProject *>(pprj));
  EXPECT_NE(pprj->prj_ppphPostProcess, nullptr);
  // Again (a service restart): a new handler in place of the old.
  prjAttachPostProcessHandler(ppp_prf);
  EXPECT_NE(pprj->prj_ppphPostProcess, nullptr);
}

}  // namespace
