#pragma once
// For the tests of the detector area: the touch fields' player world, an
// activation target that notes who activated it, a parent whose named part
// is a plain renderable, areas created from their properties as the world
// creates them, and a level script run with an area as "area".
//
//   class MyTest : public DetectorAreaFixture {};
//   TEST_F(MyTest, Something) {
//     CDetectorAreaEntity *pen = NewArea(NewAreaProperties(Vector3f(5, 1, 0)));
//     RunWithArea(pen, "RunAsync(function() Wait(Event(area.Activated)) print('Hi') end)");
//   }

#include "Game/Tests/LevelLogic/Logic/TouchFieldTestSupport.h"
#include "Game/LevelLogic/Places/DetectorAreaEntity.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <vector>

class CRenderable;

// Notes every entity that activates it.
class CDtaTarget : public SBaseEntity {
public:
  std::vector<Handle<CEntity>> dt_ahenActivators;
  Handle<CEntity> dt_henDeleteOnActivation;  // deleted when activated
  CDataType *mdGetDataType(void) const override;
  void ActivateBy(CEntity *penActivator) override {
    dt_ahenActivators.push_back(Handle<CEntity>(penActivator));
    if (CEntity *pen = dt_henDeleteOnActivation.Get()) pen->Delete();
  }
};

// Answers its one renderable for any part name.
class CDtaParent : public SBaseEntity {
public:
  CRenderable *dp_pre = nullptr;  // owned
  ~CDtaParent() override;
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  CAspect *GetAspect(const IDENT &idName) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void DeleteRenderable(void);
};

void dtaDeclareTestTypes(void);

class DetectorAreaFixture : public TouchFieldFixture {
protected:
  void SetUp(void) override {
    TouchFieldFixture::SetUp();
    dtaDeclareTestTypes();
  }
  // Properties of a 2 m box area centred there (freed by the fixture).
  CDetectorAreaProperties *NewAreaProperties(const Vector3f &vCenter) {
    CDetectorAreaProperties *pdap = new (mdTypeOf<CDetectorAreaProperties>()) CDetectorAreaProperties;
    pdap->SetPlacement(QuatVect(Quaternion::Identity(), vCenter));
    pdap->ep_pdPrimitive = CPrimitiveDesc(PRT_BOX, 2.0f, 2.0f, 2.0f);
    tft_apep.push_back(pdap);
    return pdap;
  }
  CDetectorAreaEntity *NewArea(CDetectorAreaProperties *pdap) { return NewPlaced<CDetectorAreaEntity>(pdap); }
  // Properties whose live entity is the entity, for targets and parents.
  CDetectorAreaProperties *PropertiesNaming(CEntity *pen) {
    CDetectorAreaProperties *pdap = new (mdTypeOf<CDetectorAreaProperties>()) CDetectorAreaProperties;
    pdap->ep_penEntity = pen;
    tft_apep.push_back(pdap);
    return pdap;
  }
  template<class T> T *NewEntity(void) {
    T *pen = new (mdTypeOf<T>()) T;
    wldAddEntity(pen);
    tft_ahen.push_back(Handle<CEntity>(pen));
    return pen;
  }
  // Runs the chunk in the world's scripts with the area as "area" and the
  // entity (when given) as "other".
  void RunWithArea(CDetectorAreaEntity *pen, const char *strChunk, CEntity *penOther = nullptr) {
    CScriptInterface *psi = ecf_pwo->wo_psdScripting->sd_psiScriptInterface;
    ASSERT_NE(psi, nullptr);
    CStaticStackArray<SScriptVariable> asv;
    asv.Push().sv_idName = IDENT("area");
    asv[0].sv_vntValue = CVariant::FromHandle(CMetaHandle(pen, pen->mdGetDataType()));
    if (penOther != nullptr) {
      asv.Push().sv_idName = IDENT("other");
      asv[1].sv_vntValue = CVariant::FromHandle(CMetaHandle(penOther, penOther->mdGetDataType()));
    }
    ASSERT_TRUE(psi->RunChunkWithVariables(strChunk, &asv, 0)) << strChunk;
  }
  static IDENT CategoryOf(CDetectorAreaEntity *pen) {
    CPrimitiveHull *phu = pen->en_phu.Get();
    return phu != nullptr ? phu->hu_caCategory.ca_idCategory : IDENT();
  }
};
