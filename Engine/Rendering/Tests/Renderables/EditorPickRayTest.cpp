// The editor's pick window: which hit distances count and what they leave.
#include "Engine/Rendering/Renderables/EditorPickRay.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

TEST(EditorPickWindow, StartsOpenFromZeroAndTakesOnlyHitsStrictlyInsideIt) {
  const SEditorPickRay eprSaved = renEditorPickRay;
  renEditorPickRay = SEditorPickRay();
  EXPECT_EQ(renEditorPickRay.epr_fMinDistance, 0.0f);
  EXPECT_EQ(renEditorPickRay.epr_fNearest, 3e38f);

  struct { FLOAT fMin, fNearest, fHit; BOOL bCounts; } const acases[] = {
    {0.0f, 3e38f, 5.0f, TRUE},
    {0.0f, 3e38f, 0.0f, FALSE},   // exactly at the minimum
    {1.0f, 5.0f, 5.0f, FALSE},    // exactly at the nearest so far
    {1.0f, 5.0f, 4.999f, TRUE},
    {1.0f, 5.0f, 0.5f, FALSE},    // before the minimum
    {1.0f, 5.0f, 7.0f, FALSE},    // behind the nearest
    {0.0f, 3e38f, NAN, FALSE},
  };
  for (const auto &c : acases) {
    renEditorPickRay.epr_fMinDistance = c.fMin;
    renEditorPickRay.epr_fNearest = c.fNearest;
    EXPECT_EQ(renAcceptPickHit(c.fHit), c.bCounts) << c.fMin << " " << c.fNearest << " " << c.fHit;
    EXPECT_EQ(renEditorPickRay.epr_fNearest, c.bCounts ? c.fHit : c.fNearest);
    EXPECT_EQ(renEditorPickRay.epr_fMinDistance, c.fMin);
  }
  renEditorPickRay = eprSaved;
}

}  // namespace
