/*
 * Keeps a sum of squared plane equations as ten coefficients. FromPlane makes them for one
 * triangle, Add and Scale combine and weight them, and Error evaluates the sum at a point without
 * the planes themselves.
 */
#include "Game/AI/Navigation/Builder/NavMeshTile.h"
#include <cmath>

SNavQuadric SNavQuadric::FromPlane(const FLOAT *pfA, const FLOAT *pfB, const FLOAT *pfC) {
  const DOUBLE ux = (DOUBLE)pfB[0] - pfA[0], uz = (DOUBLE)pfB[1] - pfA[1], uh = (DOUBLE)pfB[2] - pfA[2];
  const DOUBLE vx = (DOUBLE)pfC[0] - pfA[0], vz = (DOUBLE)pfC[1] - pfA[1], vh = (DOUBLE)pfC[2] - pfA[2];
  const DOUBLE nx = uz * vh - uh * vz, nz = uh * vx - ux * vh, nh = ux * vz - uz * vx;
  // Makes n . p + d zero on the plane. For (0, 0, 1), (1, 0, 1), (0, 1, 1) the normal is (0, 0, 1)
  // and d is -1; Error at h = 3 is then 9 - 6 + 1 = 4.
  const DOUBLE d = -(nx * pfA[0] + nz * pfA[1] + nh * pfA[2]);
  SNavQuadric nq;
  nq.nq_xx = nx * nx;
  nq.nq_xz = nx * nz;
  nq.nq_zz = nz * nz;
  nq.nq_xh = nx * nh;
  nq.nq_zh = nz * nh;
  nq.nq_hh = nh * nh;
  nq.nq_x = nx * d;
  nq.nq_z = nz * d;
  nq.nq_h = nh * d;
  nq.nq_c = d * d;
  nq.nq_area = 0.5 * std::sqrt(nx * nx + nz * nz + nh * nh);
  return nq;
}

void SNavQuadric::Add(const SNavQuadric &nq) {
  nq_xx += nq.nq_xx;
  nq_xz += nq.nq_xz;
  nq_zz += nq.nq_zz;
  nq_xh += nq.nq_xh;
  nq_zh += nq.nq_zh;
  nq_hh += nq.nq_hh;
  nq_x += nq.nq_x;
  nq_z += nq.nq_z;
  nq_h += nq.nq_h;
  nq_c += nq.nq_c;
  nq_area += nq.nq_area;
}

void SNavQuadric::Scale(DOUBLE dWeight) {
  nq_xx *= dWeight;
  nq_xz *= dWeight;
  nq_zz *= dWeight;
  nq_xh *= dWeight;
  nq_zh *= dWeight;
  nq_hh *= dWeight;
  nq_x *= dWeight;
  nq_z *= dWeight;
  nq_h *= dWeight;
  nq_c *= dWeight;
}

DOUBLE SNavQuadric::Error(FLOAT fX, FLOAT fZ, FLOAT fH) const {
  const DOUBLE x = fX, z = fZ, h = fH;
  // Terms off the diagonal are stored once but occur twice in the symmetric matrix, hence the
  // factor 2.
  return nq_xx * x * x + 2 * nq_xz * x * z + nq_zz * z * z + 2 * nq_xh * x * h + 2 * nq_zh * z * h + nq_hh * h * h +
         2 * nq_x * x + 2 * nq_z * z + 2 * nq_h * h + nq_c;
}
