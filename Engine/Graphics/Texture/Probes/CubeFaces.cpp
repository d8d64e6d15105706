/*
 * Converts between a face with its coordinates and a direction. The two ways undo each other, so a
 * sign or axis changed in texCubeFaceVector must change in texCubeFaceOfDirection too.
 */
#include "Engine/Graphics/Texture/Probes/CubeFaces.h"
#include <cmath>

Vector3f texCubeFaceVector(INDEX iFace, FLOAT fP, FLOAT fQ) {
  switch (iFace) {
    case CUBE_POSX: return Vector3f(1.0f, fQ, fP);
    case CUBE_NEGX: return Vector3f(-1.0f, fQ, -fP);
    case CUBE_POSY: return Vector3f(fP, 1.0f, fQ);
    case CUBE_NEGY: return Vector3f(fP, -1.0f, -fQ);
    case CUBE_NEGZ: return Vector3f(fP, fQ, -1.0f);
    // CUBE_POSZ, and any index outside the six faces, ends here.
    default: return Vector3f(-fP, fQ, 1.0f);
  }
}

Vector3f mthCubeFaceDirection(INDEX iFace, FLOAT fS, FLOAT fT) {
  return texCubeFaceVector(iFace, 2.0f * fS - 1.0f, 1.0f - 2.0f * fT);
}

// Dividing by the largest component undoes the projection: (0.5, -1, 0.25) hits CUBE_NEGY with fO
// 0.5 and fL -0.25, so s is 0.75 and t 0.625.
INDEX texCubeFaceOfDirection(const Vector3f &v, FLOAT &fS, FLOAT &fT) {
  const FLOAT fAX = std::fabs(v.x), fAY = std::fabs(v.y), fAZ = std::fabs(v.z);
  INDEX iFace;
  FLOAT fO, fL;
  if (fAX > fAZ && fAX > fAY) {
    iFace = v.x > 0 ? CUBE_POSX : CUBE_NEGX;
    fO = v.z / v.x;
    fL = v.y / fAX;
  } else if (fAZ > fAY) {
    if (v.z > 0) {
      iFace = CUBE_POSZ;
      fO = -v.x / v.z;
      fL = v.y / v.z;
    } else {
      iFace = CUBE_NEGZ;
      fO = v.x / -v.z;
      fL = v.y / -v.z;
    }
  } else {
    // A zero direction comes here too and leaves s and t as NaN.
    iFace = v.y > 0 ? CUBE_POSY : CUBE_NEGY;
    fO = v.y > 0 ? v.x / v.y : v.x / -v.y;
    fL = v.z / v.y;
  }
  fS = 0.5f + 0.5f * fO;
  fT = 0.5f - 0.5f * fL;
  return iFace;
}
