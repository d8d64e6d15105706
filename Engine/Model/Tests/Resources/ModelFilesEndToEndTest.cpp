// A skeleton, a mesh and a configuration saved as three files by the
// metadata writer load back through resObtainModelConfiguration: the files
// are read on the loader thread, their fix tasks wait for the main thread,
// and the configuration's distances are computed there.
#include "Engine/Model/Tests/Resources/ModelConfigTestSupport.h"
#include "Engine/Model/Resources/Skeletons/Skeleton.h"
#include "Engine/Base/Tests/TempFolder.h"
#include "Platform/PlatformEvent.h"
#include "Engine/Core/Tests/Signing/SigningTestUtil.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Resources/CoreFileTypes.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceLoader.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <string>

namespace {

Ptr<CModelConfiguration> _pmcMfeObtained;

// Obtains a configuration on the loader thread, then sets the event.
class CMfeObtainTask : public CBaseTask {
public:
  std::string ot_strFile;
  CPlatformEvent *ot_ppe = nullptr;
  CDataType *mdGetDataType(void) const override { return nullptr; }
  void OnExecuteTask(CTaskPool *) override {
    EXPECT_TRUE(resIsLoaderThread());
    Ptr<CModelConfiguration> pmc = resObtainModelConfiguration(ot_strFile.c_str(), 0);
    // Handed over without being read through, so that it stays unresolved.
    _pmcMfeObtained.ptr_pso = pmc.ptr_pso;
    pmc.ptr_pso = nullptr;
    ot_ppe->Set();
  }
};

class ModelFilesEndToEnd : public CModelConfigTest {
protected:
  CTempFolder mfe_tf{"VimoModels."};
  std::string mfe_strOldRoot;
  void SetUp() override {
    CModelConfigTest::SetUp();
    mfe_strOldRoot = filGetRootFolder().ConstData();
    filSetRootFolder((mfe_tf.tf_strPath + "/").c_str());
    resRegisterCoreFileTypes();
    svcStartResourceLoader();
    // Models are content: they are read only when signed.
    sgntestPrepareKeys();
    sgntestRegisterKey(sgnGetFirstKeyName());
  }
  void TearDown() override {
    svcStopResourceLoader();
    resRunPendingResourceTasks();
    resFreeAllStock();
    resUnregisterCoreFileTypes();
    filSetRootFolder(mfe_strOldRoot.c_str());
    if (sgnIsKeyRegistered(sgnGetFirstKeyName())) sgnUnregisterKey(sgnGetFirstKeyName(), 0);
    CModelConfigTest::TearDown();
  }
  // A file of the name holding the resource as its default, saved by the
  // metadata file type into a signed stream.
  static CResourceFile *SaveInFile(const char *strName, CResource *pres) {
    CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
    prf->SetName(strName);
    prf->AssignResourceID(pres, -1);
    prf->SetDefaultResource(pres);
    CExceptionContext ec;
    CResourceFileType *pft = resGetSavingFileType_t(prf, ec);
    CStream strm;
    strm.Open_t(ec, strName, "wO");
    if (pft != nullptr) pft->Save_t(ec, strm, prf);
    strm.Finish_t(ec);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    return prf;
  }
};

}  // namespace

TEST_F(ModelFilesEndToEnd, SavedFilesLoadOnTheLoaderAndAreFixedOnTheMainThread) {
  {
    Ptr<CShaderPreset> pspOpaque = mctMaterial(MCT_OPAQUE);
    Ptr<CSkeleton> psk = CSkeleton::CreateObject();
    psk->skl_aslodSkeletonLODs.New(1);
    psk->skl_aslodSkeletonLODs[0].slod_asbBones.Push().sb_idName = IDENT("Root");
    psk->skl_aslodSkeletonLODs[0].slod_asbBones.Push().sb_idName = IDENT("Lid");
    psk->skl_aslodSkeletonLODs[0].slod_asbBones[1].sb_idParent = IDENT("Root");
    Ptr<CMesh> pmesh = mctMesh({{15, nullptr}, {45, nullptr}}, 5.0f);
    Ptr<CModelConfiguration> pmc = mctConfiguration({pmesh});
    pmc->mc_psklSkeletion = psk;
    CResourceFile *prfSkeleton = SaveInFile("Content/Models/Crate.skl", psk);
    CResourceFile *prfMesh = SaveInFile("Content/Models/Crate.bmf", pmesh);
    CResourceFile *prfModel = SaveInFile("Content/Models/Crate.mdl", pmc);
    pmc = nullptr;
    pmesh = nullptr;
    psk = nullptr;
    obDeleteObject(prfModel);
    obDeleteObject(prfMesh);
    obDeleteObject(prfSkeleton);
  }
  ASSERT_EQ(resGetPendingTaskCount(), 0);

  // Obtained on the loader thread: the configuration's and the mesh's fix
  // tasks wait for the main thread.
  CPlatformEvent peDone(TRUE, FALSE);
  CMfeObtainTask *ptask = new (nullptr) CMfeObtainTask;
  ptask->ot_strFile = "Content/Models/Crate.mdl";
  ptask->ot_ppe = &peDone;
  resGetLoaderTaskPool()->AppendTask(ptask);
  peDone.Wait();
  CModelConfiguration *pmcRaw = static_cast<CModelConfiguration *>(_pmcMfeObtained.ptr_pso);
  ASSERT_NE(pmcRaw, nullptr);
  EXPECT_NE(pmcRaw->so_ulFlags & RSF_NEEDSRESOLVING, 0u);
  EXPECT_GE(resGetPendingTaskCount(), 2);
  EXPECT_EQ(pmcRaw->mc_fMaxDistance, 3e38f);

  // Resolved on the main thread, the tasks run.
  Ptr<CModelConfiguration> pmc = _pmcMfeObtained.Get();
  _pmcMfeObtained = nullptr;
  ASSERT_EQ(pmc.Get(), pmcRaw);
  EXPECT_EQ(resGetPendingTaskCount(), 0);
  EXPECT_EQ(pmc->so_ulFlags & RSF_NEEDSRESOLVING, 0u);
  // Levels at 15 and 45 with a fade length of 5 and nothing translucent.
  EXPECT_EQ(pmc->mc_fMaxDistance, 45.0f);
  EXPECT_EQ(pmc->mc_fFadeOutStart, 40.0f);
  EXPECT_EQ(pmc->mc_fFadeOutEnd, 45.0f);
  EXPECT_STREQ(strFromModelConfigurationName(pmc), "Content/Models/Crate.mdl");

  CMesh *pmesh = pmc->GetMesh(0);
  ASSERT_NE(pmesh, nullptr);
  EXPECT_STREQ(pmesh->GetFileName(), "Content/Models/Crate.bmf");
  EXPECT_EQ(pmesh->GetRenderMesh()->rm_aMeshLODs.Count(), 2);
  CSkeleton *psk = pmc->GetSkeleton();
  ASSERT_NE(psk, nullptr);
  EXPECT_STREQ(psk->GetFileName(), "Content/Models/Crate.skl");
  EXPECT_EQ(CModelConfiguration::GetRootBoneName(pmc, 0.0f), IDENT("Root"));
  EXPECT_EQ(CSkeleton::GetLOD(psk, 0)->slod_asbBones[1].sb_iParentBone, 0);

  // Obtained again on the main thread: the same configuration; a file that
  // does not exist gives null.
  EXPECT_EQ(resObtainModelConfiguration("Content/Models/Crate.mdl", 0).Get(), pmc.Get());
  EXPECT_EQ(resObtainModelConfiguration("Content/Models/Missing.mdl", 0).Get(), nullptr);
}

TEST_F(ModelFilesEndToEnd, AReplacedFileNameGivesItsSuccessorsConfiguration) {
  ASSERT_EQ(resGetReplaceHistoryCount(), 0);
  {
    Ptr<CModelConfiguration> pmc = mctConfiguration({mctMesh({{15, nullptr}}, 5.0f)});
    CResourceFile *prfMesh = SaveInFile("Content/Models/Barrel.bmf", pmc->GetMesh(0));
    CResourceFile *prfModel = SaveInFile("Content/Models/Barrel.mdl", pmc);
    pmc = nullptr;
    obDeleteObject(prfModel);
    obDeleteObject(prfMesh);
  }
  // A level made before the model moved still names its old file.
  resAddFileNameReplacement("Content/Models/OldBarrel.mdl", "Content/Models/Barrel.mdl");
  Ptr<CModelConfiguration> pmcOld = resObtainModelConfiguration("Content/Models/OldBarrel.mdl", 0);
  resClearReplaceHistory();
  ASSERT_NE(pmcOld.Get(), nullptr);
  EXPECT_STREQ(strFromModelConfigurationName(pmcOld), "Content/Models/Barrel.mdl");
  EXPECT_EQ(resObtainModelConfiguration("Content/Models/Barrel.mdl", 0).Get(), pmcOld.Get());
  EXPECT_EQ(pmcOld->GetMesh(0)->GetRenderMesh()->rm_aMeshLODs.Count(), 1);
}
