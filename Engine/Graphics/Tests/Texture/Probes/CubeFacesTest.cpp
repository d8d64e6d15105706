// The face a direction hits and where: the major axis (on ties y wins over z
// and x, and z over x) and each face's texture coordinates.
#include "Engine/Graphics/Texture/Probes/CubeFaces.h"
#include <gtest/gtest.h>

namespace {

TEST(CubeFaces, EachDirectionHitsItsFaceAtItsCoordinates) {
  struct SCase {
    Vector3f v;
    INDEX iFace;
    FLOAT fU, fV;
  } const aCases[] = {
    {Vector3f(0, 0, -1), CUBE_NEGZ, 0.5f, 0.5f},
    {Vector3f(2, 1, 0.5f), CUBE_POSX, 0.625f, 0.25f},
    {Vector3f(-2, 1, 0.5f), CUBE_NEGX, 0.375f, 0.25f},
    {Vector3f(0.5f, 2, 1), CUBE_POSY, 0.625f, 0.25f},
    {Vector3f(0.5f, -2, 1), CUBE_NEGY, 0.625f, 0.75f},
    {Vector3f(0.5f, 1, -2), CUBE_NEGZ, 0.625f, 0.25f},
    {Vector3f(0.5f, 1, 2), CUBE_POSZ, 0.375f, 0.25f},
    // Ties: z wins over x, y over both.
    {Vector3f(1, 0.5f, 1), CUBE_POSZ, 0.0f, 0.25f},
    {Vector3f(1, 1, 0.5f), CUBE_POSY, 1.0f, 0.25f},
    {Vector3f(0.5f, 1, 1), CUBE_POSY, 0.75f, 0.0f},
  };
  for (const SCase &c : aCases) {
    FLOAT fU = -1, fV = -1;
    EXPECT_EQ(texCubeFaceOfDirection(c.v, fU, fV), c.iFace) << c.v.x << " " << c.v.y << " " << c.v.z;
    EXPECT_FLOAT_EQ(fU, c.fU) << c.v.x << " " << c.v.y << " " << c.v.z;
    EXPECT_FLOAT_EQ(fV, c.fV) << c.v.x << " " << c.v.y << " " << c.v.z;
    // The face's own direction through those coordinates points the same way.
    const Vector3f vBack = mthCubeFaceDirection(c.iFace, fU, fV);
    EXPECT_NEAR(Length(Cross(vBack, c.v)), 0.0f, 1e-5f * Length(c.v) * Length(vBack));
  }
}

}  // namespace
