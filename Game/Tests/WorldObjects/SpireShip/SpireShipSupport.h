#pragma once
// For the spire ship's tests: a world whose time the test moves in steps,
// markers placed and linked into loops, a ship whose model has the door
// and beam machine animations, and a stand-in Ved-Ozi that notes the damage
// it receives, with a solid box for the beam to hit.

#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/WorldObjects/SpireShip/SpireShipEntity.h"
#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziPuppetEntity.h"
#include "Game/Project/CollisionCategories.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Animation/AnimationComponent.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Schemes/AnimationScheme.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <gtest/gtest.h>
#include <vector>

// A Ved-Ozi that only notes the damage it receives.
class CSstVedOzi : public CVQ1VedOziPuppetEntity {
public:
  std::vector<CDamage> sv_admg;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSstVedOzi>(); }
  void ReceiveDamage(CDamage &dmg) override { sv_admg.push_back(dmg); }
};

class SpireShipFixture : public EntityCommandsFixture {
protected:
  std::vector<CEntityProperties *> ssf_apep;
  std::vector<CAspect *> ssf_apas;
  CVQ1SpireSpaceShipEntity *ssf_pen = nullptr;
  Ptr<CModelConfiguration> ssf_pmc;

  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    prjRegisterCollisionCategories();
    ecf_game.ftg_fStep = 1.0f / 60.0f;
  }
  void TearDown(void) override {
    for (CAspect *pas : ssf_apas) pas->DeleteSubtree();
    ssf_apas.clear();
    while (ecf_pwo->wo_cenEntities.Count() > 0) ecf_pwo->wo_cenEntities[0]->Delete();
    for (CEntityProperties *pep : ssf_apep) obDeleteObject(pep);
    ssf_pmc = nullptr;
    EntityCommandsFixture::TearDown();
  }
  template<class TProperties> TProperties *NewProperties(CEntity *pen, const Vector3f &v) {
    TProperties *pep = new (mdTypeOf<TProperties>()) TProperties;
    pep->ep_qvPlacement = QuatVect(Quaternion::Identity(), v);
    pep->ep_penEntity = pen;
    ssf_apep.push_back(pep);
    return pep;
  }
  CVQ1SpireSpaceShipMarkerEntity *NewMarker(const Vector3f &v, FLOAT fDeltaTime = 5.0f, BOOL bStop = FALSE,
                                            FLOAT fRotSpeed = 0.0f) {
    CVQ1SpireSpaceShipMarkerEntity *pen = new (mdTypeOf<CVQ1SpireSpaceShipMarkerEntity>()) CVQ1SpireSpaceShipMarkerEntity;
    wldAddEntity(pen);
    CVQ1SpireSpaceShipMarkerProperties *pep = NewProperties<CVQ1SpireSpaceShipMarkerProperties>(pen, v);
    pep->ep_fDeltaTime = fDeltaTime;
    pep->ep_bStopMoving = bStop;
    pep->ep_fRotSpeed = fRotSpeed;
    pen->OnCreate(pep);
    return pen;
  }
  // Links the markers in a loop in the order given (the last to the first
  // when bClose).
  static void Chain(std::initializer_list<CVQ1SpireSpaceShipMarkerEntity *> apen, BOOL bClose) {
    std::vector<CVQ1SpireSpaceShipMarkerEntity *> a(apen);
    for (size_t i = 0; i + 1 < a.size(); i++) a[i]->en_henNextMarker = a[i + 1];
    if (bClose) a.back()->en_henNextMarker = a.front();
  }
  // A model with the ship's animations and no schemes.
  static Ptr<CModelConfiguration> ShipModel(void) {
    Ptr<CModelConfiguration> pmc = ectNewAnimatedModel();
    CAnimSet *pas = mdlNewAnimSet();
    for (const char *str : {"OpeningDoors", "ClosingDoors", "BeamMachineGoingDown", "BeamMachineGoingUp"}) {
      atsAddAnimation(pas, str, 0, 9, 10.0f);
    }
    pas->mdPostRead();
    pmc->mc_pahAnimHost->AddAnimSet(pas);
    return pmc;
  }
  // A visible ship at the position, stepping, its model the test's.
  CVQ1SpireSpaceShipEntity *NewShip(const Vector3f &v, CVQ1SpireSpaceShipProperties **ppsp = nullptr) {
    CVQ1SpireSpaceShipEntity *pen = new (mdTypeOf<CVQ1SpireSpaceShipEntity>()) CVQ1SpireSpaceShipEntity;
    wldAddEntity(pen);
    CVQ1SpireSpaceShipProperties *psp = NewProperties<CVQ1SpireSpaceShipProperties>(pen, v);
    pen->OnCreate(psp);
    if (ssf_pmc.Get() == nullptr) ssf_pmc = ShipModel();
    pen->en_pre->SetModelConfiguration(ssf_pmc.Get());
    if (ppsp != nullptr) *ppsp = psp;
    return pen;
  }
  // A stand-in boss whose solid box of side 10 stands at the position.
  CSstVedOzi *NewBoss(const Vector3f &v) {
    CSstVedOzi *pen = new (mdTypeOf<CSstVedOzi>()) CSstVedOzi;
    wldAddEntity(pen);
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->SetShape(CPrimitiveDesc(PRT_BOX, 10.0f, 10.0f, 10.0f));
    phu->SetCollisionType(CCollisionCategory("solid"));
    phu->as_penOwner = pen;
    phu->Activate();
    phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), v));
    ssf_apas.push_back(phu);
    return pen;
  }
  // One step of the length: the domain runs the due thinks and steps the
  // ships that step.
  void Step(CVQ1SpireSpaceShipEntity *pen, FLOAT fSeconds = 1.0f / 60.0f) {
    (void)pen;
    ecf_game.ftg_fStep = fSeconds;
    StepTo(Now() + timFromSeconds(fSeconds));
  }
  // Steps of 1/60 s until the time has passed.
  void StepFor(CVQ1SpireSpaceShipEntity *pen, FLOAT fSeconds) {
    const Time tmEnd = Now() + timFromSeconds(fSeconds);
    while (Now() < tmEnd) Step(pen);
  }
  static CAnimQueueImp *Queue(CVQ1SpireSpaceShipEntity *pen) {
    return pen->en_pre->GetModelInstance()->mi_aqAnimQueue.aq_paqi;
  }
  // The animations of the newest state, oldest first.
  static std::vector<IDENT> NewestState(CVQ1SpireSpaceShipEntity *pen) {
    std::vector<IDENT> aid;
    const CAnimQueueImp *paqi = Queue(pen);
    if (paqi == nullptr || paqi->aq_aplLists.Count() == 0) return aid;
    const PlayedListImp &pli = paqi->aq_aplLists[paqi->aq_aplLists.Count() - 1];
    for (INDEX i = 0; i < pli.pli_apaPlayedAnims.Count(); i++) aid.push_back(pli.pli_apaPlayedAnims[i].pai_idAnimation);
    return aid;
  }
};
