#pragma once
// For tests of navigation obstacles: an entity of a given bounding box that
// carries one navigation obstacle, placed and moved as the test says. It
// joins the current world's entities and its obstacle registers with the
// current world's navigation domain; deleting the entity deletes the
// obstacle, which leaves the domain.
//
//   CNavObstacleTestEntity *pen = CNavObstacleTestEntity::Create(Box3f(-1, 0, -1, 1, 2, 1), qvAt);
//   pen->SetPlacement(qvElsewhere);   // the obstacle is moved (ASF_MOVED)
//   pen->Delete();

#include "Engine/World/Entities/Entity.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include <functional>

class CNavObstacle;

class CNavObstacleTestEntity : public CEntity {
public:
  Box3f noe_boxBounds = Box3f(-0.5f, 0.0f, -0.5f, 0.5f, 1.0f, 0.5f);
  CNavObstacle *noe_pnoObstacle = nullptr;   // owned
  // Called from OnStep when the test made it a stepper of the scripting
  // domain.
  std::function<void(void)> noe_pfOnStep;

  // Declares the class with the types of the game (after every new
  // declaration of them, as fixtures make).
  static void DeclareTypes(void);

  // Made, added to the current world, its obstacle placed and activated.
  static CNavObstacleTestEntity *Create(const Box3f &boxBounds, const QuatVect &qvPlacement);

  ~CNavObstacleTestEntity() override;
  CDataType *mdGetDataType(void) const override;
  void OnDelete(void) override;
  void OnStep(void) override {
    if (noe_pfOnStep) noe_pfOnStep();
  }
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  void GetBoundingBox(Box3f &boxBounds) const override { boxBounds = noe_boxBounds; }

private:
  void DeleteObstacle(void);
};
