#pragma once
// For the tests of the touch field and of level logic that uses one: the
// player world (a floor whose top is at y = 0, the local player, 20 ticks a
// second), touch-field models made in code (a box whose "Default" mechanism
// is one bodiless primitive box, or a box of triangles without mechanisms),
// fields created from their properties as the world creates them, the
// trigger tests' recorder as a target, and a walk that moves a player
// through a field one tick at a time.
//
//   class MyTest : public TouchFieldFixture {};
//   TEST_F(MyTest, Something) {
//     CTrgRecorder *prec = NewRecorder();
//     CVQ1TouchFieldProperties *ptfp = NewFieldProperties(Vector3f(8, 1, 2), Vector3f(2, 2, 2));
//     ptfp->ep_hepEnter = PropertiesOf(prec);
//     CVQ1TouchFieldEntity *pen = NewField(ptfp);
//     CPlayerPuppetEntity *ppup = AddLocalPlayer();
//     Walk(ppup, Vector3f(5, 0, 2), Vector3f(11, 0, 2), 0.25f);
//   }
//
// Header only, so that scenarios of other level logic can use it.

#include "Game/Tests/Player/World/PlayerWorldSupport.h"
#include "Game/Tests/LevelLogic/Logic/VQ1TriggerTestSupport.h"
#include "Game/LevelLogic/Logic/VQ1TouchFieldEntity.h"
#include "Game/Tests/LevelLogic/Logic/TouchFieldModels.h"
#include "Engine/Physics/Tests/Support/MeshTestSupport.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <vector>

// A model without mechanisms whose mesh collides as a closed box of
// triangles of that size about the origin, facing out.
inline Ptr<CModelConfiguration> tftNewTriangleBoxModel(const Vector3f &vSize) {
  const Vector3f h = vSize / 2.0f;
  std::vector<Vector3f> av;
  for (INDEX i = 0; i < 8; i++) av.push_back(Vector3f(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
  // Two triangles per face, wound counter-clockwise seen from outside.
  const std::vector<SMeshTestTriangle> att = {
    {{0, 4, 6}}, {{0, 6, 2}}, {{1, 3, 7}}, {{1, 7, 5}},  // -x, +x
    {{0, 1, 5}}, {{0, 5, 4}}, {{2, 6, 7}}, {{2, 7, 3}},  // -y, +y
    {{0, 2, 3}}, {{0, 3, 1}}, {{4, 5, 7}}, {{4, 7, 6}},  // -z, +z
  };
  return phytNewMeshConfiguration(phytNewCollisionMesh(av, att));
}

class TouchFieldFixture : public PlayerWorldFixture {
protected:
  std::vector<CEntityProperties *> tft_apep;  // freed at the end
  std::vector<Handle<CEntity>> tft_ahen;      // deleted at the end when still there

  void SetUp(void) override {
    PlayerWorldFixture::SetUp();
    trgDeclareTestTypes();
  }
  void TearDown(void) override {
    for (const Handle<CEntity> &hen : tft_ahen) {
      CEntity *pen = hen.Get();
      if (pen != nullptr && !pen->IsBeingDeleted()) pen->Delete();
    }
    tft_ahen.clear();
    for (CEntityProperties *pep : tft_apep) obDeleteObject(pep);
    tft_apep.clear();
    PlayerWorldFixture::TearDown();
  }

  // Properties of a field at the centre (freed by the fixture): a box model
  // of that size with a "Default" mechanism, players only, not blocking.
  CVQ1TouchFieldProperties *NewFieldProperties(const Vector3f &vCenter, const Vector3f &vSize) {
    CVQ1TouchFieldProperties *ptfp = new (mdTypeOf<CVQ1TouchFieldProperties>()) CVQ1TouchFieldProperties;
    ptfp->SetPlacement(QuatVect(Quaternion::Identity(), vCenter));
    ptfp->ep_pmcModel = tftNewBoxFieldModel(vSize);
    tft_apep.push_back(ptfp);
    return ptfp;
  }
  // Created from the properties as the world creates placed entities (they
  // know it as their entity), then booted; deleted by the fixture.
  template<class TEntity> TEntity *NewPlaced(CEntityProperties *pep) {
    TEntity *pen = new (mdTypeOf<TEntity>()) TEntity;
    wldAddEntity(pen);
    pep->ep_penEntity = pen;
    pen->OnCreate(pep);
    pen->OnUpdateProperties(pep);
    pen->OnBoot();
    tft_ahen.push_back(Handle<CEntity>(pen));
    return pen;
  }
  CVQ1TouchFieldEntity *NewField(CVQ1TouchFieldProperties *ptfp) { return NewPlaced<CVQ1TouchFieldEntity>(ptfp); }
  // An event target, with properties that name it (freed by the fixture).
  CTrgRecorder *NewRecorder(void) {
    CTrgRecorder *pen = new (mdTypeOf<CTrgRecorder>()) CTrgRecorder;
    wldAddEntity(pen);
    tft_ahen.push_back(Handle<CEntity>(pen));
    return pen;
  }
  // Properties whose live entity is the entity, for a field's targets.
  Handle<CEntityProperties> PropertiesOf(CEntity *pen) {
    CVQ1TouchFieldProperties *pep = new (mdTypeOf<CVQ1TouchFieldProperties>()) CVQ1TouchFieldProperties;
    pep->ep_penEntity = pen;
    tft_apep.push_back(pep);
    return Handle<CEntityProperties>(pep);
  }
  // The player placed at each point from the start to the end, the given
  // distance apart, one tick at each (the last point included); after each
  // tick the callback hears the tick's index.
  template<class F>
  void Walk(CPlayerPuppetEntity *ppup, const Vector3f &vFrom, const Vector3f &vTo, FLOAT fStep, F fOnTick) {
    const Vector3f vDelta = vTo - vFrom;
    const FLOAT fLength = Length(vDelta);
    const INDEX ctSteps = fStep > 0.0f ? (INDEX)(fLength / fStep + 0.5f) : 0;
    for (INDEX i = 0; i <= ctSteps; i++) {
      const FLOAT f = ctSteps > 0 ? (FLOAT)i / (FLOAT)ctSteps : 1.0f;
      ppup->Teleport(QuatVect(ppup->GetPlacement().q, vFrom + vDelta * f), FALSE);
      Ticks(1);
      fOnTick(i);
    }
  }
  void Walk(CPlayerPuppetEntity *ppup, const Vector3f &vFrom, const Vector3f &vTo, FLOAT fStep) {
    Walk(ppup, vFrom, vTo, fStep, [](INDEX) {});
  }
  // The collision category of the field's hulls (the first part's).
  static IDENT CategoryOf(CVQ1TouchFieldEntity *pen) {
    if (pen->en_pmch == nullptr || pen->en_pmch->GetPartCount() == 0) return IDENT();
    const CMechanismPart &mp = pen->en_pmch->mch_aptMechanismParts[0];
    const CHull *phu = mp.mp_phuHull;
    if (phu == nullptr && mp.mp_pboBody != nullptr) {
      for (CAspect *pas = mp.mp_pboBody->as_pasFirstChild; pas != nullptr && phu == nullptr;
           pas = pas->as_pasNextSibling) {
        phu = dynamic_cast<CHull *>(pas);
      }
    }
    return phu != nullptr ? phu->hu_caCategory.ca_idCategory : IDENT();
  }
};
