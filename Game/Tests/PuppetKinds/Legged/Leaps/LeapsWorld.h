#pragma once
// For the tests of leaps and launches: the legged walking world with a
// capsule model that also has an "Air" mechanism and the animations the
// leaps play ("Leap" 1 s, "Jump", "BeforeRotate" 0.1 s, "AfterRotate"
// 0.6 s, "Swing" for the melee attack "Melee"), leap attacks added to the
// shared parameters, brains with foe managers, reserved hiding spots,
// static-model walls, and contacts made by hand. The random generator, the
// network role, the received-call mark and the code guard's sites are put
// back at the end.

#include "Game/Tests/PuppetKinds/Legged/World/LeggedWalkWorld.h"
#include "Game/Tests/PuppetKinds/Legged/World/LeggedCapsuleModel.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpot.h"
#include "Game/Puppet/Params/PuppetAttackRecords.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetProperties.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Network/NetFunctionCaller.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"
#include <vector>

class LeggedLeapsFixture : public LeggedWalkWorldFixture {
protected:
  SRandomState llf_rsSaved{};
  SNetworkState llf_nsSaved;
  std::vector<CHidingSpot *> llf_aphsSpots;

  void SetUp(void) override {
    LeggedWalkWorldFixture::SetUp();
    llf_rsSaved = mth_rsRandom;
    mthSetRandomSeed(0x5EEDu, 0x1EAFu);
    llf_nsSaved = netGetState();
    dbgRearmCodeGuardSites();
    lww_pmcCapsule = LeapModel();
    // The parameters' own defaults: health 100 unless a test says more.
    lww_plpp->pp_phpHealth.php_slMaxHealth = 1000;
    CMeleeAttack &ma = lww_plpp->pp_paPuppetAttack.pa_cmaMelee.Push();
    ma.ma_idName = IDENT("Melee");
    ma.ma_idAnimation = IDENT("Swing");
  }
  void TearDown(void) override {
    for (CHidingSpot *phs : llf_aphsSpots) obDeleteObject(phs);
    llf_aphsSpots.clear();
    LeggedWalkWorldFixture::TearDown();
    netSetNetworkInterface(nullptr);
    netSetState(llf_nsSaved);
    netGetFunctionCaller().nfc_bExecutingReceivedCall = FALSE;
    netGetFunctionCaller().nfc_iSenderClient = -1;
    mthSetRandomSeed(llf_rsSaved.rs_ulA, llf_rsSaved.rs_ulB);
  }

  static Ptr<CModelConfiguration> LeapModel(void) {
    Ptr<CModelConfiguration> pmc = tstLeggedCapsuleModel();
    pmc->mc_pmthMechanisms->mts_cmtMechanisms.Add(
      lgdNewCapsuleMechanismTemplate(IDENT("Air"), LCM_RADIUS * 2.0f, LCM_HEIGHT));
    CAnimSet *pas = mdlNewAnimSet();
    const struct {
      const char *strName;
      INDEX iLastFrame;  // ten frames a second
    } aAnims[] = {{"Leap", 10}, {"Jump", 5}, {"BeforeRotate", 1}, {"AfterRotate", 6}, {"Swing", 5}};
    for (const auto &a : aAnims) {
      CAnimation *pan = mdlNewAnimation(IDENT(a.strName));
      pan->an_iLastFrame = a.iLastFrame;
      pan->an_fFramesPerSec = 10.0f;
      pan->an_fSecPerFrame = 0.1f;
      pas->as_canAnimations.Add(pan);
    }
    pas->mdPostRead();
    pmc->mc_pahAnimHost = mdlNewAnimHost();
    pmc->mc_pahAnimHost->AddAnimSet(pas);
    return pmc;
  }

  // A leap attack of the shared parameters: the "Leap" animation, no
  // run-away or wait unless the test sets them.
  CLeapAttack &AddLeap(const char *strName) {
    CLeapAttack &la = lww_plpp->pp_paPuppetAttack.pa_claLeap.Push();
    la.la_idName = IDENT(strName);
    la.la_idAnimation = IDENT("Leap");
    return la;
  }

  // A booted generic legged puppet standing at the position, with its brain.
  CGenericLeggedPuppetEntity *NewPuppet(const Vector3f &vPosition) {
    return NewLegged<CGenericLeggedPuppetEntity>(NewLeggedProperties<CGenericLeggedPuppetProperties>(vPosition));
  }
  // The puppet's brain gets a foe manager whose foe is the other puppet's
  // brain; the brain's moving data name the foe's puppet.
  static void SetFoe(CPuppetEntity *pen, CPuppetEntity *penFoe) {
    CBrainEntity *pbr = pen->GetBrain();
    ASSERT_NE(pbr, nullptr);
    CFoeManagerEntity *pfm = pbr->GetFoeManager();
    if (pfm == nullptr) {
      pfm = new (mdTypeOf<CFoeManagerEntity>()) CFoeManagerEntity;
      wldAddEntity(pfm);
      pfm->en_henBrain = pbr;
      pbr->en_henFoeManager = pfm;
    }
    pfm->en_henFoe = Handle<CEntity>(penFoe != nullptr ? penFoe->GetBrain() : nullptr);
    pbr->en_mcd.mcd_henFoe = penFoe;
  }

  // The first hull of the puppet's body.
  static CHull *HullOf(CPuppetEntity *pen) {
    CBody *pbo = pen->en_pbo;
    if (pbo == nullptr) return nullptr;
    for (CAspect *pas = pbo->as_pasFirstChild; pas != nullptr; pas = pas->as_pasNextSibling) {
      if (CHull *phu = dynamic_cast<CHull *>(pas)) return phu;
    }
    return nullptr;
  }
  // A contact of the puppet's body with the hull, seen from the puppet.
  static SContactNotification Contact(CPuppetEntity *pen, CHull *phuOther, const Vector3f &vPoint,
                                      const Vector3f &vNormal = Vector3f(0, -1, 0)) {
    SContactNotification cn;
    cn.cn_phuThis = HullOf(pen);
    cn.cn_phuOther = phuOther;
    cn.cn_vPoint = vPoint;
    cn.cn_vNormal = vNormal;
    return cn;
  }
  // A static solid box owned by a new entity of the class, in the world.
  template<class TOwner> CPrimitiveHull *NewBox(const Vector3f &vCenter, const Vector3f &vSize) {
    TOwner *pen = new (mdTypeOf<TOwner>()) TOwner;
    wldAddEntity(pen);
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->SetShape(CPrimitiveDesc(PRT_BOX, vSize.x, vSize.y, vSize.z));
    phu->SetCollisionType(CCollisionCategory("solid"));
    phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vCenter));
    phu->as_penOwner = pen;
    phu->Activate();
    pwf_aphuWalls.push_back(phu);
    return phu;
  }
  // A spot the puppet holds; freed at the end.
  CHidingSpot *ReserveSpot(CPuppetEntity *pen, HidingSpotType hst, const QuatVect &qv, FLOAT fWidth, FLOAT fHeight,
                           FLOAT fLength) {
    CHidingSpot *phs = new (mdTypeOf<CHidingSpot>()) CHidingSpot;
    phs->Set(hst, qv, fWidth, fHeight, fLength);
    phs->hs_penReservingPuppet = pen;
    pen->en_phsReservedHidingSpot = phs;
    llf_aphsSpots.push_back(phs);
    return phs;
  }
  // Ticks while the puppet stays in the state; how many (at most ctMost).
  INDEX TicksIn(CPuppetEntity *pen, PuppetState ps, INDEX ctMost) {
    INDEX ct = 0;
    while (ct < ctMost && pen->en_psState == ps) {
      Steps(1);
      ct++;
    }
    return ct;
  }
};
