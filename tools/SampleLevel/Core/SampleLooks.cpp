#include "tools/SampleLevel/Core/SampleLooks.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Model/Meshes/MeshBuilder.h"
#include <cmath>

namespace {

// A fixed sequence of 0..1 values, the same on every run.
struct SLookRandom {
  ULONG lr_ul;
  FLOAT Next(void) {
    lr_ul = lr_ul * 1664525UL + 1013904223UL;
    return (FLOAT)(lr_ul >> 8) / 16777216.0f;
  }
  FLOAT Between(FLOAT fMin, FLOAT fMax) { return fMin + (fMax - fMin) * Next(); }
};

enum FigureSurface : INDEX { FS_CLOTH = 0, FS_SKIN = 1, FS_BOOTS = 2, FS_EYES = 3 };

}  // namespace

CMesh *smpNewFigureMesh(CResourceFile *prf, const SSampleFigure &sf) {
  // Laid out for a figure 1.8 m tall and 0.7 m across its arms, then
  // scaled to the figure's own size.
  const FLOAT fY = sf.sf_fHeight / 1.8f, fX = sf.sf_fShoulders / 0.7f;
  CMeshBuildLevel mbl;
  auto Block = [&](INDEX iSurface, FLOAT fCX, FLOAT fY0, FLOAT fCZ, FLOAT fW, FLOAT fH, FLOAT fD) {
    mbl.UseSurface(iSurface);
    mbl.AddBlock(Vector3f(fCX * fX, sf.sf_fFeet + (fY0 + fH * 0.5f) * fY, fCZ), Vector3f(fW * fX, fH * fY, fD), 1.0f);
  };
  // Legs and boots, the toes forward.
  for (FLOAT fSide : {-1.0f, 1.0f}) {
    Block(FS_CLOTH, 0.11f * fSide, 0.1f, 0.0f, 0.19f, 0.74f, 0.21f);
    Block(FS_BOOTS, 0.11f * fSide, 0.0f, -0.04f, 0.21f, 0.1f, 0.29f);
  }
  // The body, the arms with their hands, the neck and the head.
  Block(FS_CLOTH, 0.0f, 0.84f, 0.0f, 0.44f, 0.6f, 0.26f);
  for (FLOAT fSide : {-1.0f, 1.0f}) {
    Block(FS_CLOTH, 0.285f * fSide, 0.84f, 0.0f, 0.13f, 0.58f, 0.17f);
    Block(FS_SKIN, 0.285f * fSide, 0.72f, 0.0f, 0.11f, 0.12f, 0.13f);
  }
  Block(FS_SKIN, 0.0f, 1.44f, 0.0f, 0.12f, 0.06f, 0.12f);
  Block(FS_SKIN, 0.0f, 1.5f, 0.0f, 0.28f, 0.3f, 0.28f);
  // Eyes on the face, standing a little out of it.
  for (FLOAT fSide : {-1.0f, 1.0f}) Block(FS_EYES, 0.065f * fSide, 1.65f, -0.145f, 0.06f, 0.045f, 0.02f);
  if (sf.sf_bPack) Block(FS_BOOTS, 0.0f, 1.0f, 0.2f, 0.34f, 0.4f, 0.14f);
  if (sf.sf_bHorns) {
    for (FLOAT fSide : {-1.0f, 1.0f}) {
      // Horns leaning out of the top of the head.
      mbl.UseSurface(FS_BOOTS);
      const Quaternion qLean = mthAnglesToQuaternion(Vector3f(0, 0, -0.5f * fSide));
      mbl.AddBlock(QuatVect(qLean, Vector3f(0.12f * fSide * fX, sf.sf_fFeet + 1.86f * fY, -0.02f)),
                   Vector3f(0.05f * fX, 0.16f * fY, 0.05f), 1.0f);
      // Three claws under each hand.
      for (FLOAT fClaw : {-0.04f, 0.0f, 0.04f}) {
        Block(FS_BOOTS, 0.285f * fSide, 0.64f, fClaw - 0.02f, 0.025f, 0.08f, 0.025f);
      }
    }
  }
  return smpNewMesh(prf, mbl, {sf.sf_smtCloth, sf.sf_smtSkin, SMT_EYES, sf.sf_smtEyes});
}

CMesh *smpNewCrateMesh(CResourceFile *prf) { return smpNewBlockMesh(prf, Vector3f(1, 1, 1), SMT_CRATE); }

CMesh *smpNewBrokenCrateMesh(CResourceFile *prf) {
  CMeshBuildLevel mbl;
  SLookRandom lr{0x5EEDUL};
  // The bottom.
  mbl.AddBlock(Vector3f(0, -0.47f, 0), Vector3f(0.98f, 0.06f, 0.98f), 1.0f);
  // Each wall keeps the stumps of its boards, one of them gone.
  for (INDEX iWall = 0; iWall < 4; iWall++) {
    const Quaternion qWall = mthAnglesToQuaternion(Vector3f(iWall * 3.1415927f * 0.5f, 0, 0));
    const INDEX iGone = (INDEX)(lr.Next() * 4.0f);
    for (INDEX iBoard = 0; iBoard < 4; iBoard++) {
      const FLOAT fHeight = lr.Between(0.2f, 0.85f);
      if (iBoard == iGone) continue;
      const Vector3f vAt(-0.36f + iBoard * 0.24f, -0.44f + fHeight * 0.5f, 0.47f);
      mbl.AddBlock(QuatVect(qWall, qWall.Rotate(vAt)), Vector3f(0.22f, fHeight, 0.05f), 1.0f);
    }
  }
  // Loose boards fallen in across the stumps.
  for (INDEX i = 0; i < 3; i++) {
    const Quaternion q = mthAnglesToQuaternion(Vector3f(lr.Between(-1.0f, 1.0f), lr.Between(-0.4f, 0.4f), 0.0f));
    const Vector3f vAt(lr.Between(-0.15f, 0.15f), -0.3f + i * 0.09f, lr.Between(-0.15f, 0.15f));
    mbl.AddBlock(QuatVect(q, vAt), Vector3f(0.8f, 0.04f, 0.2f), 1.0f);
  }
  return smpNewMesh(prf, mbl, {SMT_PLANKS});
}

CMesh *smpNewRubbleMesh(CResourceFile *prf, FLOAT fWidth, FLOAT fHeight) {
  CMeshBuildLevel mbl;
  SLookRandom lr{0xB01DUL};
  const FLOAT fHalf = fWidth * 0.5f;
  // Stones, the bigger ones first and lowest, the pile rising to the middle.
  for (INDEX i = 0; i < 10; i++) {
    const FLOAT fSize = fWidth * (0.42f - i * 0.025f) * lr.Between(0.8f, 1.1f);
    const FLOAT fReach = (fHalf - fSize * 0.5f) * (1.0f - i * 0.07f);
    const FLOAT fA = lr.Between(0.0f, 6.2831853f);
    const Vector3f vAt(std::cos(fA) * fReach * lr.Next(), -fHeight + fSize * (0.4f + i * 0.1f),
                       std::sin(fA) * fReach * lr.Next());
    const Quaternion q = mthAnglesToQuaternion(Vector3f(lr.Between(0.0f, 3.0f), lr.Between(-0.5f, 0.5f),
                                                        lr.Between(-0.5f, 0.5f)));
    mbl.AddBlock(QuatVect(q, vAt), Vector3f(fSize, fSize * lr.Between(0.6f, 0.9f), fSize * lr.Between(0.7f, 1.0f)),
                 1.0f);
  }
  // A few of the crate's boards among them.
  mbl.UseSurface(1);
  for (INDEX i = 0; i < 3; i++) {
    const Quaternion q = mthAnglesToQuaternion(Vector3f(lr.Between(0.0f, 3.0f), lr.Between(-0.3f, 0.3f), 0.0f));
    mbl.AddBlock(QuatVect(q, Vector3f(lr.Between(-0.2f, 0.2f) * fWidth, -fHeight + 0.04f + i * 0.05f,
                                      lr.Between(-0.2f, 0.2f) * fWidth)),
                 Vector3f(fWidth * 0.7f, 0.03f, 0.14f), 1.0f);
  }
  return smpNewMesh(prf, mbl, {SMT_STONE, SMT_PLANKS});
}
