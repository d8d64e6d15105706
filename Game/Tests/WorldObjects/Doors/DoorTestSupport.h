#pragma once
// For the tests of doors: the entity commands' running game and world with
// the door class registered, the network parameters set (ignored error
// 0.05, teleported 0.5, melting 5, step 0.05), a recording sound system,
// and door models made in code.
//
//   class MyTest : public DoorFixture {};
//   CDoorEntity *pen = Place(NewProperties(dtsDoorModel(DTS_MECHANISM)));

#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/Tests/WorldObjects/StaticModels/StaticModelTestSupport.h"
#include "Game/Tests/Support/NetTwin.h"
#include "Game/Tests/Support/TestAnimations.h"
#include "Game/WorldObjects/Doors/DoorEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Templates/BodyTemplate.h"
#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Network/NetworkState.h"
#include <memory>

// What a test model carries besides its box and "Open" (2 s).
#define DTS_MECHANISM  0x1UL  // the mechanism "Default": three box parts without bodies
#define DTS_CLOSE_ANIM 0x2UL  // "Close", 1 s
#define DTS_SOUNDS     0x4UL  // the scheme terms "Moving" and "Close"
#define DTS_KINEMATIC  0x8UL  // with DTS_MECHANISM: the middle part is a kinematic body

// A model whose box runs from (-1, 0, -0.1) to (1, 2, 0.1).
inline Ptr<CModelConfiguration> dtsDoorModel(ULONG ulWhat, CBaseSound *pbs = nullptr) {
  Ptr<CModelConfiguration> pmc = (ulWhat & DTS_MECHANISM) ? smtThreePartModel("Default") : nullptr;
  if (pmc.Get() == nullptr) {
    pmc = CModelConfiguration::CreateObject();
    pmc->AddMesh(CMesh::CreateObject());
  }
  pmc->mc_boxBoundingBox = Box3f(-1.0f, 0.0f, -0.1f, 1.0f, 2.0f, 0.1f);
  if ((ulWhat & DTS_KINEMATIC) && pmc->mc_pmthMechanisms != nullptr) {
    CMechanismTemplate *pmt = pmc->mc_pmthMechanisms->mts_cmtMechanisms[0];
    pmt->mt_mptRoot.mpt_pbtBody = new (mdTypeOf<CKinematicBodyTemplate>()) CKinematicBodyTemplate;
  }
  if (ulWhat & DTS_CLOSE_ANIM) {
    tstAddAnimations(pmc, {{"Open", 20}, {"Close", 10}});
  } else {
    tstAddAnimations(pmc, {{"Open", 20}});
  }
  if ((ulWhat & DTS_SOUNDS) && pbs != nullptr) {
    CJorrCustomModelData *pcmd = mdlNewCustomModelData();
    pmc->mc_pcmdScheme = pcmd;
    pcmd->jcmd_pssSoundScheme = sndNewSoundScheme();
    for (const char *strTerm : {"Moving", "Close"}) {
      CSoundInScheme &sis = pcmd->jcmd_pssSoundScheme->ss_apsisSounds.Push();
      sis.sis_idName = IDENT(strTerm);
      sis.sis_awsWeightedSounds.Push().ws_pbsSound = pbs;
    }
  }
  return pmc;
}

class DoorFixture : public EntityCommandsFixture {
protected:
  CEntityClass *df_pec = nullptr;
  CGlobalGameJorrParams df_ggp;
  CGlobalGameJorrParams *df_pggpSaved = nullptr;
  SNetworkState df_nsSaved;
  std::unique_ptr<CRecordingSoundSystem> df_prss;
  Ptr<CStaticSound> df_pbs;  // 1 s

  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    df_pec = RegisterClass("CDoorEntity", "CDoorProperties", 0x19000);
    df_pggpSaved = netUseTestAnimOffsetErrors(df_ggp);
    ecf_game.ftg_fStep = 0.05f;
    df_nsSaved = netGetState();
    df_prss = std::make_unique<CRecordingSoundSystem>(Now());
    df_pbs = sndtestStaticSound(1.0f);
  }
  void TearDown(void) override {
    df_pbs = nullptr;
    netSetState(df_nsSaved);
    prjSetGlobalGameJorrParams(df_pggpSaved);
    gmForgetValueRepairReports();
    EntityCommandsFixture::TearDown();
    df_prss.reset();
  }
  static void BeClient(void) { netBeTestClient(); }
  // Unlocked, with a detector in front, closing after 1 s.
  CDoorProperties *NewProperties(CModelConfiguration *pmc) {
    CDoorProperties *pdp = static_cast<CDoorProperties *>(df_pec->CreateProperties());
    pdp->ep_pmcModel = pmc;
    pdp->ep_bDetectorFront = TRUE;
    return pdp;
  }
  static CDoorEntity *Place(CDoorProperties *pdp) {
    pdp->CEntityProperties::CreateEntity();
    CDoorEntity *pen = dynamic_cast<CDoorEntity *>(pdp->ep_penEntity);
    if (pen != nullptr) pen->OnBoot();
    return pen;
  }
  // Someone touches the door's detection box.
  static void Touch(CDoorEntity *pen) {
    SContactNotification cn;
    cn.cn_phuThis = reinterpret_cast<CHull *>(pen->en_phuDetectionArea);
    pen->OnTouch(cn);
  }
  // Time moves to the door's pending call, which runs; FALSE without one.
  BOOL RunPending(CDoorEntity *pen) {
    Time tm{0};
    if (PendingCall(pen, pen->mdGetDataType(), &tm) == nullptr) return FALSE;
    StepTo(tm);
    return TRUE;
  }
  // The pending call of the door and seconds until it, or null.
  FFunctionThunk Pending(CDoorEntity *pen, FLOAT *pfIn = nullptr) {
    Time tm{0};
    FFunctionThunk pf = PendingCall(pen, pen->mdGetDataType(), &tm);
    if (pfIn != nullptr) *pfIn = pf != nullptr ? timToSeconds(tm - Now()) : -1.0f;
    return pf;
  }
  static CSoundChannel *MovingChannel(CDoorEntity *pen) {
    CSoundSource *pss = pen->en_hssMoving.Get();
    return pss != nullptr ? pss->ss_pscChannel : nullptr;
  }
};
