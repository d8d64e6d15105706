// A legged puppet keeps its mechanism in members that are never written and
// builds a new one when it starts: a world's file keeps none of the old
// one's hull, body or joint (reachable from the domains' lists, the grid and
// the sounds hanging from the puppet's model), so that after reading and
// starting the domains hold only the live mechanism's. A static model's
// mechanism, which the file keeps, comes back with its hulls.
#include "Game/Tests/PuppetKinds/Legged/World/LeggedWalkWorld.h"
#include "Game/Tests/Support/MemoryResourceFile.h"
#include "Game/Tests/WorldObjects/StaticModels/StaticModelTestSupport.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Metadata/MetaWrite.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Collision/CollisionGrid.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

using CWfPuppet = CGenericLeggedPuppetEntity;
using CWfProperties = CGenericLeggedPuppetProperties;

class LeggedWorldFile : public LeggedWalkWorldFixture {
protected:
  CResourceFile *wf_prfRead = nullptr;
  CWorld *wf_pwoRead = nullptr;
  CEntityClass *wf_pecModel = nullptr;  // in the fixture's module

  void TearDown(void) override {
    ReleaseRead();
    LeggedWalkWorldFixture::TearDown();
  }
  void ReleaseRead(void) {
    if (wf_pwoRead != nullptr) {
      for (INDEX i = wf_pwoRead->wo_cenEntities.Count() - 1; i >= 0; i--) wf_pwoRead->wo_cenEntities[i]->OnDelete();
    }
    wldSetCurrentWorld(ecf_pwo, FALSE);
    if (wf_prfRead != nullptr) obDeleteObject(wf_prfRead);
    wf_prfRead = nullptr;
    wf_pwoRead = nullptr;
  }

  // A static model of three unit boxes (its world keeps the properties).
  CStaticModelEntity *NewStaticModel(const Vector3f &vPosition) {
    if (wf_pecModel == nullptr) wf_pecModel = RegisterClass("CStaticModelEntity", "CStaticModelProperties", 0xA);
    CStaticModelProperties *pep = static_cast<CStaticModelProperties *>(wf_pecModel->CreateProperties());
    pep->ep_pmcModel = smtThreePartModel("Default");
    pep->ep_idMechanism = IDENT("Default");
    pep->ep_qvPlacement = QuatVect(Quaternion::Identity(), vPosition);
    pep->CEntityProperties::CreateEntity();
    return dynamic_cast<CStaticModelEntity *>(pep->ep_penEntity);
  }

  // The world of a new file, current while the callback fills it, written
  // and read back; the read world is current and the written one is gone.
  template<class F> void WriteAndReadBack(F fnFill) {
    // A world without scripts: the file holds only what the entities bring.
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    CWorld *pwo = wldCreateEmptyWorldFile();
    scrSetInterfaceFactory([]() -> CScriptInterface * { return scrCreateInterface(); });
    wldSetCurrentWorld(pwo, FALSE);
    fnFill(pwo);
    // The test's classes are in a module of no file, which a file cannot
    // name: the entities go without them.
    for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
      CEntity *pen = pwo->wo_cenEntities[i];
      if (pen->en_pecClass.Get() != nullptr && pen->en_pecClass->GetFile() == ecf_prfModule) pen->en_pecClass = nullptr;
    }
    wf_prfRead = tstReadBackResourceFile(pwo->GetFile());
    for (INDEX i = pwo->wo_cenEntities.Count() - 1; i >= 0; i--) pwo->wo_cenEntities[i]->OnDelete();
    wldSetCurrentWorld(ecf_pwo, FALSE);
    obDeleteObject(pwo->GetFile());
    wf_pwoRead = wf_prfRead != nullptr ? dynamic_cast<CWorld *>(wf_prfRead->GetDefaultResource().Get()) : nullptr;
    if (wf_pwoRead != nullptr) wldSetCurrentWorld(wf_pwoRead, FALSE);
  }
  template<class T> T *FindRead(void) const {
    for (INDEX i = 0; wf_pwoRead != nullptr && i < wf_pwoRead->wo_cenEntities.Count(); i++) {
      if (T *pen = dynamic_cast<T *>(wf_pwoRead->wo_cenEntities[i])) return pen;
    }
    return nullptr;
  }

  // The listed hulls (both lists) and bodies (both lists) of the owner.
  static std::vector<CAspect *> ListedAspectsOf(const CWorld *pwo, const CEntity *pen) {
    std::vector<CAspect *> apas;
    const CCollisionDomain &cd = *pwo->wo_pcdCollision;
    const CPhysicsDomain &pd = *pwo->wo_ppdPhysics;
    for (const CDynamicContainer<CHull> *pchu : {&cd.cd_chuHulls, &cd.cd_chuActiveHulls}) {
      for (INDEX i = 0; i < pchu->Count(); i++) {
        if ((*pchu)[i]->as_penOwner == pen) apas.push_back((*pchu)[i]);
      }
    }
    for (const CDynamicContainer<CBody> *pcbo : {&pd.pd_cboBodies, &pd.pd_cboActiveBodies}) {
      for (INDEX i = 0; i < pcbo->Count(); i++) {
        if ((*pcbo)[i]->as_penOwner == pen) apas.push_back((*pcbo)[i]);
      }
    }
    return apas;
  }
  // Whether the aspect is a part's body or hangs below one of the
  // mechanism's aspects.
  static BOOL IsPartOf(const CAspect *pas, const CMechanism &mch) {
    for (INDEX i = 0; i < mch.GetPartCount(); i++) {
      for (const CAspect *pasUp = pas; pasUp != nullptr; pasUp = pasUp->as_pasParent) {
        if (pasUp == mch.GetPartAspect(i)) return TRUE;
      }
    }
    return FALSE;
  }
};

TEST_F(LeggedWorldFile, AWriteLeavesOutThePuppetsMechanismButKeepsAStaticModels) {
  CWfPuppet *pen = NewLegged<CWfPuppet>(NewLeggedProperties<CWfProperties>(Vector3f(0, LWW_STANDING_Y, 0)));
  CStaticModelEntity *penModel = NewStaticModel(Vector3f(6, 0.5f, 0));
  ASSERT_NE(penModel, nullptr);
  Steps(10);
  CMechanism *pmch = pen->GetMechanism();
  ASSERT_NE(pmch, nullptr);
  ASSERT_EQ(pmch->GetPartCount(), 1);
  CBody *pbo = pmch->mch_aptMechanismParts[0].mp_pboBody;
  CJoint *pjo = pmch->mch_aptMechanismParts[0].mp_pjoJoint;
  ASSERT_NE(pbo, nullptr);
  ASSERT_NE(pjo, nullptr);
  const std::vector<CAspect *> apasPuppet = ListedAspectsOf(ecf_pwo, pen);
  ASSERT_FALSE(apasPuppet.empty());
  CMechanism *pmchModel = penModel->GetMechanism();
  ASSERT_NE(pmchModel, nullptr);
  ASSERT_EQ(pmchModel->GetPartCount(), 3);

  CObjectGraphContext *pogc = mdCreateWriteContext();
  mdAddObjectGraphRoot(pogc, mdTypeOf<CWorld>(), ecf_pwo, 0);
  CExceptionContext ec;
  mdWalkObjectGraph_t(ec, pogc);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  // The puppet and the sounds on its model are written; its mechanism's
  // parts are not.
  EXPECT_GE(pogc->FindObject(pen->mdGetDataType(), pen), 0);
  EXPECT_LT(pogc->FindObject(mdTypeOf<CMechanism>(), pmch), 0);
  EXPECT_LT(pogc->FindObject(pbo->mdGetDataType(), pbo), 0);
  EXPECT_LT(pogc->FindObject(pjo->mdGetDataType(), pjo), 0);
  for (CAspect *pas : apasPuppet) EXPECT_LT(pogc->FindObject(pas->mdGetDataType(), pas), 0);
  EXPECT_GE(pogc->FindObject(mdTypeOf<CMechanism>(), pmchModel), 0);
  for (INDEX i = 0; i < pmchModel->GetPartCount(); i++) {
    CAspect *pas = pmchModel->GetPartAspect(i);
    EXPECT_GE(pogc->FindObject(pas->mdGetDataType(), pas), 0) << i;
  }
  mdFreeObjectGraphContext(pogc);
  // The puppet keeps its mechanism only in a member never written; the
  // static model's is its model component's, which no member of its own
  // names, and stays in the file as before.
  EXPECT_TRUE(phyIsMechanismLeftOutOfFiles(pmch));
  EXPECT_FALSE(phyIsMechanismLeftOutOfFiles(pmchModel));
}

TEST_F(LeggedWorldFile, AReadWorldHoldsOnlyThePartsOfTheLiveMechanismOnceThePuppetStarts) {
  CLogLines ll(LL_WARNING | LL_ERROR);
  WriteAndReadBack([&](CWorld *) {
    NewLegged<CWfPuppet>(NewLeggedProperties<CWfProperties>(Vector3f(0, LWW_STANDING_Y, 0)));
    ASSERT_NE(NewStaticModel(Vector3f(6, 0.5f, 0)), nullptr);
  });
  ASSERT_NE(wf_pwoRead, nullptr);
  EXPECT_TRUE(ll.Lines().empty()) << ll.Lines()[0];
  CWfPuppet *pen = FindRead<CWfPuppet>();
  CStaticModelEntity *penModel = FindRead<CStaticModelEntity>();
  ASSERT_NE(pen, nullptr);
  ASSERT_NE(penModel, nullptr);
  EXPECT_EQ(pen->GetMechanism(), nullptr);
  // Read, the domains hold nothing of the puppet ...
  EXPECT_TRUE(ListedAspectsOf(wf_pwoRead, pen).empty());
  // ... but the static model's hulls, each a part of the mechanism read
  // with them.
  CCollisionDomain &cd = *wf_pwoRead->wo_pcdCollision;
  const std::vector<CAspect *> apasModel = ListedAspectsOf(wf_pwoRead, penModel);
  EXPECT_EQ(apasModel.size(), 3u);
  for (CAspect *pas : apasModel) {
    CHull *phu = dynamic_cast<CHull *>(pas);
    ASSERT_NE(phu, nullptr);
    ASSERT_NE(phu->hu_pmchMechanism, nullptr);
    EXPECT_TRUE(IsPartOf(phu, *phu->hu_pmchMechanism));
  }
  CString strReason;
  ASSERT_NE(cd.cd_pcgCollisionGrid, nullptr);
  EXPECT_TRUE(cd.cd_pcgCollisionGrid->IsConsistent(strReason)) << strReason;
  for (INDEX i = 0; i < cd.cd_pcgCollisionGrid->cgd_aglnkLinks.Count(); i++) {
    const CHull *phu = cd.cd_pcgCollisionGrid->cgd_aglnkLinks[i].glnk_pHull;
    if (phu != nullptr) {
      EXPECT_TRUE(cd.cd_chuHulls.Contains(phu)) << i;
    }
  }

  // Started, the puppet's hulls and bodies in the domains are its live
  // mechanism's, and the world steps on.
  pen->OnBoot();
  CMechanism *pmch = pen->GetMechanism();
  ASSERT_NE(pmch, nullptr);
  const std::vector<CAspect *> apas = ListedAspectsOf(wf_pwoRead, pen);
  EXPECT_FALSE(apas.empty());
  for (CAspect *pas : apas) EXPECT_TRUE(IsPartOf(pas, *pmch)) << pas->mdGetDataType()->GetNameText();
  EXPECT_TRUE(ll.Lines().empty()) << ll.Lines()[0];
}

}  // namespace
