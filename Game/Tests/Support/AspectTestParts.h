#pragma once
// Test pieces for entities that show editor guides or hang from a part of a
// parent: a parent whose aspect the test chooses, the guides under an
// aspect, and a vector check with a tolerance.

#include "Game/Tests/Rules/WorldInfoSupport.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include <gtest/gtest.h>
#include <vector>

// An entity whose main aspect is the one the test gives it (made with
// memNewTypedObject<CAspectTestParent>(mdTypeOf<CWitEntity>())).
class CAspectTestParent : public CWitEntity {
public:
  CAspect *atp_pas = nullptr;
  CAspect *GetAspect(const IDENT &) override { return atp_pas; }
};

// The editor primitives under the aspect, in the order they were made.
inline std::vector<CEditorPrimitiveRenderable *> tstEditorGuides(CAspect *pas) {
  std::vector<CEditorPrimitiveRenderable *> apepr;
  for (CAspect *pasChild = pas->as_pasFirstChild; pasChild != nullptr; pasChild = pasChild->as_pasNextSibling) {
    if (auto *pepr = dynamic_cast<CEditorPrimitiveRenderable *>(pasChild)) apepr.insert(apepr.begin(), pepr);
  }
  return apepr;
}

inline void tstExpectNearVector(const Vector3f &v, const Vector3f &vExpected) {
  EXPECT_NEAR(Length(v - vExpected), 0.0f, 1e-4f) << v.x << " " << v.y << " " << v.z;
}
