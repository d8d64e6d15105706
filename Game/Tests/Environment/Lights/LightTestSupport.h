/*
 * SetUp registers the light classes before a test body runs, and the methods that make properties
 * ask those registered classes for them, so they work only from then on. A test changes the fields
 * it cares about and hands the properties to Place, which creates the entity and returns it
 * through the properties' own link. lgtFindChild then looks among the direct children of a light
 * source for its shadow buffer or preview.
 */
#pragma once
// For the light entity tests: the three light classes registered in a
// running test world, and their properties made and placed.

#include "Game/Environment/Lights/DistantLightEntity.h"
#include "Game/Environment/Lights/OmniLightEntity.h"
#include "Game/Environment/Lights/SpotLightEntity.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/World/Aspects/Aspect.h"
#include "Engine/World/Properties/EntityClass.h"

class LightEntities : public EntityCommandsFixture {
protected:
  CEntityClass *le_pecSpot = nullptr;
  CEntityClass *le_pecOmni = nullptr;
  CEntityClass *le_pecDistant = nullptr;

  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    // Forgotten both before and after a test, so that no report carries over from one test to the
    // next.
    gmForgetValueRepairReports();
    le_pecDistant = RegisterClass("CDistantLightEntity", "CDistantLightProperties", 0xC8);
    le_pecSpot = RegisterClass("CSpotLightEntity", "CSpotLightProperties", 0xD2);
    le_pecOmni = RegisterClass("COmniLightEntity", "COmniLightProperties", 0xDC);
  }
  void TearDown(void) override {
    gmForgetValueRepairReports();
    EntityCommandsFixture::TearDown();
  }

  CSpotLightProperties *NewSpotProperties(void) {
    CSpotLightProperties *p = static_cast<CSpotLightProperties *>(le_pecSpot->CreateProperties());
    p->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3));
    return p;
  }
  COmniLightProperties *NewOmniProperties(void) {
    COmniLightProperties *p = static_cast<COmniLightProperties *>(le_pecOmni->CreateProperties());
    p->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(-1, 2, 0));
    return p;
  }
  CDistantLightProperties *NewDistantProperties(void) {
    return static_cast<CDistantLightProperties *>(le_pecDistant->CreateProperties());
  }
  template<class TEntity> static TEntity *Place(CEntityProperties *pep) {
    // The qualified name calls the base class's version even where a derived class overrides it.
    // An entity of another type fails the expectation and comes back as null, so callers check the
    // result.
    pep->CEntityProperties::CreateEntity();
    TEntity *pen = dynamic_cast<TEntity *>(pep->ep_penEntity);
    EXPECT_NE(pen, nullptr);
    return pen;
  }
};

// The first child of the aspect that is of the kind, or null.
template<class T> T *lgtFindChild(CAspect *pasParent) {
  if (pasParent == nullptr) return nullptr;
  for (CAspect *pas = pasParent->as_pasFirstChild; pas != nullptr; pas = pas->as_pasNextSibling) {
    if (T *pt = dynamic_cast<T *>(pas)) return pt;
  }
  return nullptr;
}
