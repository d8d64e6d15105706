// The probe sphere: a subdivided octahedron on the unit sphere, and its
// device buffer.
#include "Engine/Rendering/Renderables/ProbeSphere.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Graphics/DeviceSoft/GfxDeviceSWR.h"
#include <cstring>
#include "Engine/Graphics/Device/GfxTables.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

struct SPstLevel {
  INDEX pl_iLevel;
  INDEX pl_ctTriangles;
};

}  // namespace

TEST(ProbeSphere, LevelsClampAndMultiplyTheOctahedron) {
  const SPstLevel aplLevels[] = {{-3, 8}, {0, 8}, {1, 8}, {2, 32}, {5, 2048}, {9, 524288}, {12, 524288}};
  for (const SPstLevel &pl : aplLevels) {
    INDEX ct = -1;
    SProbeSphereTriangle *apst = shaBuildUnitSphere(pl.pl_iLevel, ct);
    ASSERT_NE(apst, nullptr);
    EXPECT_EQ(ct, pl.pl_ctTriangles) << pl.pl_iLevel;
    // Every vertex on the unit sphere, and every triangle facing outwards.
    FLOAT fWorst = 0.0f;
    INDEX ctInward = 0;
    for (INDEX i = 0; i < ct; i++) {
      const Vector3f *av = apst[i].pst_av;
      for (INDEX j = 0; j < 3; j++) {
        const FLOAT fLength = std::sqrt(av[j].x * av[j].x + av[j].y * av[j].y + av[j].z * av[j].z);
        fWorst = std::max(fWorst, std::fabs(fLength - 1.0f));
      }
      const Vector3f e1(av[1].x - av[0].x, av[1].y - av[0].y, av[1].z - av[0].z);
      const Vector3f e2(av[2].x - av[0].x, av[2].y - av[0].y, av[2].z - av[0].z);
      const Vector3f n(e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x);
      if (n.x * av[0].x + n.y * av[0].y + n.z * av[0].z > 0.0f) ctInward++;
    }
    EXPECT_LT(fWorst, 1e-6f) << pl.pl_iLevel;
    // One winding throughout, as the octahedron has it.
    EXPECT_TRUE(ctInward == 0 || ctInward == ct) << pl.pl_iLevel << ": " << ctInward;
    memFree(apst);
  }
}

TEST(ProbeSphere, TheOctahedronComesInItsOrder) {
  INDEX ct = 0;
  SProbeSphereTriangle *apst = shaBuildUnitSphere(1, ct);
  ASSERT_EQ(ct, 8);
  // (+Y, +Z, +X) first and (-Z, +X, -Y) last.
  EXPECT_EQ(apst[0].pst_av[0].y, 1.0f);
  EXPECT_EQ(apst[0].pst_av[1].z, 1.0f);
  EXPECT_EQ(apst[0].pst_av[2].x, 1.0f);
  EXPECT_EQ(apst[7].pst_av[0].z, -1.0f);
  EXPECT_EQ(apst[7].pst_av[1].x, 1.0f);
  EXPECT_EQ(apst[7].pst_av[2].y, -1.0f);
  memFree(apst);
  // The first round splits (a, b, c) into (a, ab, ac), (ab, b, bc), (ac, ab, bc), (ac, bc, c).
  apst = shaBuildUnitSphere(2, ct);
  const FLOAT h = std::sqrt(0.5f);
  EXPECT_EQ(apst[0].pst_av[0].y, 1.0f);
  EXPECT_NEAR(apst[0].pst_av[1].y, h, 1e-6f);
  EXPECT_NEAR(apst[0].pst_av[1].z, h, 1e-6f);
  EXPECT_NEAR(apst[3].pst_av[2].x, 1.0f, 1e-6f);
  memFree(apst);
}

TEST(ProbeSphere, TheBufferHoldsThirtySixBytesATriangle) {
  CGfxDevice *pgdPrevious = gfx_pGfxDevice;
  CGfxDeviceSWR *pgd = new CGfxDeviceSWR;
  gfx_pGfxDevice = pgd;
  INDEX ct = 0;
  const INDEX iBuffer = shaCreateUnitSphereBuffer(5, ct);
  ASSERT_NE(iBuffer, 0);
  EXPECT_EQ(ct, 2048);
  EXPECT_EQ(gfxGetBufferSize(iBuffer), 73728u);
  // The same triangles as built in memory.
  INDEX ctBuilt = 0;
  SProbeSphereTriangle *apst = shaBuildUnitSphere(5, ctBuilt);
  const void *pv = pgd->LockBuffer(iBuffer, GFX_READ, 0, 0);
  ASSERT_NE(pv, nullptr);
  EXPECT_EQ(memcmp(pv, apst, 73728), 0);
  pgd->UnlockBuffer(iBuffer);
  memFree(apst);
  EXPECT_TRUE(pgd->DeleteBuffer(iBuffer));
  gfx_pGfxDevice = pgdPrevious;
  delete pgd;
}
