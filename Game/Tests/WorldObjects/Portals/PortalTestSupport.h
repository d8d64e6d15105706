#pragma once
// For the tests of portals: a cooperative game with a world information, a
// game information, chapters and players (the player brain's fixture), the
// portal classes registered, and the portal's model stocked under its file
// name: "Up" and "Down" of 1 s, "Activate" of 2 s and, unless asked
// otherwise, the mechanism "Default" of three box parts whose root is a
// kinematic body.
//
//   class MyTest : public PortalFixture {};
//   CPortalEntity *pen = NewPortal(NewChapterAt(qv));

#include "Game/Tests/Player/Brain/PlayerBrainTestSupport.h"
#include "Game/Tests/Support/TestAnimations.h"
#include "Game/Tests/WorldObjects/StaticModels/StaticModelTestSupport.h"
#include "Game/WorldObjects/Portals/PortalEntity.h"
#include "Game/WorldObjects/Portals/PortalMarkerEntity.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Rules/ProjectParams.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Resources/ResourceStock.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Physics/Templates/BodyTemplate.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Properties/EntityClass.h"

class PortalFixture : public PlayerBrainFixture {
protected:
  CEntityClass *pf_pec = nullptr;
  CEntityClass *pf_pecMarker = nullptr;
  CResourceFile *pf_prfModel = nullptr;
  EGameType pf_gtSaved = GT_NONE;

  void SetUp(void) override {
    PlayerBrainFixture::SetUp();
    pf_pec = RegisterClass("CPortalEntity", "CPortalProperties", 0x19005);
    pf_pecMarker = RegisterClass("CPortalMarkerEntity", "CPortalMarkerProperties", 0x18026);
    pf_gtSaved = ecf_game.pi_pppParams->sgp_gtGameType;
    ecf_game.pi_pppParams->sgp_gtGameType = GT_COOPERATIVE;
    StockModel(TRUE);
  }
  void TearDown(void) override {
    ecf_game.pi_pppParams->sgp_gtGameType = pf_gtSaved;
    PlayerBrainFixture::TearDown();
    ForgetModel();
  }
  // The stocked file goes, with its model, when nothing took it before.
  void ForgetModel(void) {
    if (pf_prfModel != nullptr && resFindFileByName(strSkipFileNameMarker(ptl_strPortalModel)) == pf_prfModel) {
      obDeleteObject(pf_prfModel);
    }
    pf_prfModel = nullptr;
  }
  void StockModel(BOOL bWithMechanism) {
    ForgetModel();
    Ptr<CModelConfiguration> pmc;
    if (bWithMechanism) {
      pmc = smtThreePartModel("Default");
      CMechanismTemplate *pmt = pmc->mc_pmthMechanisms->mts_cmtMechanisms[0];
      pmt->mt_mptRoot.mpt_pbtBody = new (mdTypeOf<CKinematicBodyTemplate>()) CKinematicBodyTemplate;
    } else {
      pmc = CModelConfiguration::CreateObject();
      pmc->AddMesh(CMesh::CreateObject());
    }
    pmc->mc_boxBoundingBox = Box3f(-2.0f, 0.0f, -0.5f, 2.0f, 3.0f, 0.5f);
    tstAddAnimations(pmc, {{"Up", 9}, {"Down", 9}, {"Activate", 19}});
    pf_prfModel = new (mdTypeOf<CResourceFile>()) CResourceFile;
    pf_prfModel->SetName(strSkipFileNameMarker(ptl_strPortalModel));
    pf_prfModel->AssignResourceID(pmc.Get(), -1);
    pf_prfModel->SetDefaultResource(pmc.Get());
    pf_prfModel->rf_iCredentials = 3;
  }
  void SetGameType(EGameType gt) { ecf_game.pi_pppParams->sgp_gtGameType = gt; }
  CPortalProperties *NewPortalProperties(const QuatVect &qv = QuatVect::Identity()) {
    CPortalProperties *pp = static_cast<CPortalProperties *>(pf_pec->CreateProperties());
    pp->SetPlacement(qv);
    return pp;
  }
  CPortalEntity *NewPortal(CChapterInfoEntity *penChapter, CPortalProperties *pp = nullptr) {
    if (pp == nullptr) pp = NewPortalProperties();
    pp->CEntityProperties::CreateEntity();
    CPortalEntity *pen = dynamic_cast<CPortalEntity *>(pp->ep_penEntity);
    if (pen != nullptr) pen->en_henChapter = penChapter;
    return pen;
  }
  static CAnimQueue *QueueOf(CPortalEntity *pen) {
    CModelRenderable *pmr = pen->en_hre.Get();
    CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
    return pmi != nullptr ? &pmi->mi_aqAnimQueue : nullptr;
  }
  // When the newest play of the newest state started; 0 without one.
  static Time NewestStart(CPortalEntity *pen) {
    CAnimQueue *paq = QueueOf(pen);
    PlayedListImp *ppli = paq != nullptr ? paq->GetNewestState() : nullptr;
    if (ppli == nullptr || ppli->pli_apaPlayedAnims.Count() == 0) return Time{0};
    return ppli->pli_apaPlayedAnims[ppli->pli_apaPlayedAnims.Count() - 1].pai_tmStartTime;
  }
  // The pending call of the portal and seconds until it, or null.
  FFunctionThunk Pending(CPortalEntity *pen, FLOAT *pfIn = nullptr) {
    Time tm{0};
    FFunctionThunk pf = PendingCall(pen, pen->mdGetDataType(), &tm);
    if (pfIn != nullptr) *pfIn = pf != nullptr ? timToSeconds(tm - Now()) : -1.0f;
    return pf;
  }
};
