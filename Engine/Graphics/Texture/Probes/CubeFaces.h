#pragma once
// The cube-face layout shared by the probe's cube render, its projection and
// its reflection map: six square faces in the order +X, -X, +Y, -Y, -Z, +Z.
// Face coordinates p (right) and q (up) run from -1 to 1.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

#define CUBE_FACES 6
enum CubeMapFace : INDEX {
  CUBE_POSX = 0, CUBE_NEGX = 1, CUBE_POSY = 2, CUBE_NEGY = 3, CUBE_NEGZ = 4, CUBE_POSZ = 5,
};

// The direction (not normalised) through face coordinates (p, q) of a face.
Vector3f texCubeFaceVector(INDEX iFace, FLOAT fP, FLOAT fQ);
// The same from texture coordinates (s, t) in 0..1: p = 2s - 1, q = 1 - 2t.
Vector3f mthCubeFaceDirection(INDEX iFace, FLOAT fS, FLOAT fT);

// The face and the texture coordinates (s, t) a direction hits: the face of
// its largest component; on equal largest components y wins over z and x,
// and z over x.
INDEX texCubeFaceOfDirection(const Vector3f &vDirection, FLOAT &fS, FLOAT &fT);
