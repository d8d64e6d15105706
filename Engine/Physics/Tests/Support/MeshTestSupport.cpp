#include "Engine/Physics/Tests/Support/MeshTestSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <algorithm>
#include <cmath>

namespace {

inline FLOAT Comp(const Vector3f &v, INDEX k) { return (&v.x)[k]; }

struct SBuilder {
  const std::vector<Vector3f> &b_av;
  const std::vector<SMeshTestTriangle> &b_att;
  Box3f b_boxMesh;
  INDEX b_ctLeaf;
  std::vector<CCollisionMeshNode> b_and;
  std::vector<INDEX> b_aiListed;

  FLOAT Min(INDEX t, INDEX k) const {
    return std::min({Comp(b_av[b_att[t].mtt_ai[0]], k), Comp(b_av[b_att[t].mtt_ai[1]], k),
                     Comp(b_av[b_att[t].mtt_ai[2]], k)});
  }
  FLOAT Max(INDEX t, INDEX k) const {
    return std::max({Comp(b_av[b_att[t].mtt_ai[0]], k), Comp(b_av[b_att[t].mtt_ai[1]], k),
                     Comp(b_av[b_att[t].mtt_ai[2]], k)});
  }

  // Fills node iNode with the triangles and the box it covers.
  void Build(INDEX iNode, const std::vector<INDEX> &ai, const Box3f &box, INDEX iDepth) {
    CCollisionMeshNode nd;
    const Vector3f vSize = box.Size();
    INDEX k = 0;
    if (vSize.y > Comp(vSize, k)) k = 1;
    if (vSize.z > Comp(vSize, k)) k = 2;
    const FLOAT fMeshMin = Comp(b_boxMesh.Min(), k), fMeshSize = Comp(b_boxMesh.Size(), k);
    std::vector<INDEX> aiLower, aiUpper, aiHere;
    INDEX iValue = 0;
    if ((INDEX)ai.size() > b_ctLeaf && iDepth < 12 && fMeshSize > 0.0f) {
      const FLOAT fMiddle = Comp(box.Min(), k) + Comp(vSize, k) * 0.5f;
      iValue = std::clamp((INDEX)std::lround((fMiddle - fMeshMin) / fMeshSize * 16384.0f), (INDEX)0, (INDEX)0x3FFF);
      // Conservative for both conventions of the split's position.
      const FLOAT fSplitBox = fMeshMin + fMeshSize * ((FLOAT)iValue / 16384.0f);
      const FLOAT fSplitRay = fMeshMin + fMeshSize * ((FLOAT)iValue / 16383.0f);
      for (INDEX t : ai) {
        if (Max(t, k) <= fSplitBox) {
          aiLower.push_back(t);
        } else if (Min(t, k) >= fSplitRay) {
          aiUpper.push_back(t);
        } else {
          aiHere.push_back(t);
        }
      }
    } else {
      aiHere = ai;
    }
    const BOOL bLeaf = aiLower.empty() && aiUpper.empty();
    nd.mnd_iFirstTri = (UWORD)b_aiListed.size();
    nd.mnd_ctTriCount = (UWORD)(bLeaf ? ai.size() : aiHere.size());
    for (INDEX t : bLeaf ? ai : aiHere) b_aiListed.push_back(t);
    if (bLeaf) {
      nd.mnd_uwSplitOffset = 0xFFFF;
      b_and[iNode] = nd;
      return;
    }
    nd.mnd_uwSplitOffset = (UWORD)((k << 14) | iValue);
    nd.mnd_uwFrontNodeIndex = (UWORD)b_and.size();
    b_and[iNode] = nd;
    b_and.resize(b_and.size() + 2);
    const FLOAT fSplit = fMeshMin + fMeshSize * ((FLOAT)iValue / 16384.0f);
    Box3f boxLower = box, boxUpper = box;
    (&boxLower.x1)[k] = fSplit;
    (&boxUpper.x0)[k] = fSplit;
    Build(nd.mnd_uwFrontNodeIndex, aiLower, boxLower, iDepth + 1);
    Build(nd.mnd_uwFrontNodeIndex + 1, aiUpper, boxUpper, iDepth + 1);
  }
};

}  // namespace

CCollisionMesh *phytNewCollisionMesh(const std::vector<Vector3f> &av, const std::vector<SMeshTestTriangle> &att,
                                     INDEX ctLeaf) {
  CCollisionMesh *pcm = memNewTypedObject<CCollisionMesh>(mdTypeOf<CCollisionMesh>());
  CCollisionMesh &cm = *pcm;
  cm.cm_avPositions.New((INDEX)av.size());
  Box3f box = Box3f::Empty();
  for (size_t i = 0; i < av.size(); i++) {
    cm.cm_avPositions[(INDEX)i] = av[i];
    box.Include(av[i]);
  }
  cm.cm_ctVertices = (INDEX)av.size();
  cm.cm_boxMesh = box;
  cm.cm_auwIndices.New((INDEX)att.size() * 3);
  cm.cm_aubSurfaceIndices.New((INDEX)att.size());
  UBYTE ubSurfaces = 0;
  for (size_t t = 0; t < att.size(); t++) {
    for (INDEX i = 0; i < 3; i++) cm.cm_auwIndices[(INDEX)t * 3 + i] = (UWORD)att[t].mtt_ai[i];
    cm.cm_aubSurfaceIndices[(INDEX)t] = att[t].mtt_ubSurface;
    ubSurfaces = std::max(ubSurfaces, (UBYTE)(att[t].mtt_ubSurface + 1));
  }
  cm.cm_acmsSurfaces.New(std::max<INDEX>(ubSurfaces, 1));
  SBuilder b{av, att, box, ctLeaf, {}, {}};
  b.b_and.resize(1);
  std::vector<INDEX> ai;
  for (size_t t = 0; t < att.size(); t++) ai.push_back((INDEX)t);
  b.Build(0, ai, box, 0);
  cm.cm_aNodes.New((INDEX)b.b_and.size());
  for (size_t i = 0; i < b.b_and.size(); i++) cm.cm_aNodes[(INDEX)i] = b.b_and[i];
  cm.cm_aiTriangles.New((INDEX)b.b_aiListed.size());
  for (size_t i = 0; i < b.b_aiListed.size(); i++) cm.cm_aiTriangles[(INDEX)i] = b.b_aiListed[i];
  return pcm;
}

Ptr<CModelConfiguration> phytNewMeshConfiguration(CCollisionMesh *pcm) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  CMesh *pmesh = mdlNewMesh();
  pmesh->msh_pcmCollision = pcm;
  pmc->AddMesh(pmesh);
  pmc->SetBoundingBox(pcm->cm_boxMesh);
  return pmc;
}

CCollisionMesh *phytNewFloorMesh(INDEX n, FLOAT fHalf, FLOAT fY, INDEX ctLeaf) {
  std::vector<Vector3f> av;
  std::vector<SMeshTestTriangle> att;
  const FLOAT fStep = 2.0f * fHalf / (FLOAT)n;
  for (INDEX iz = 0; iz <= n; iz++) {
    for (INDEX ix = 0; ix <= n; ix++) av.push_back(Vector3f(-fHalf + ix * fStep, fY, -fHalf + iz * fStep));
  }
  for (INDEX iz = 0; iz < n; iz++) {
    for (INDEX ix = 0; ix < n; ix++) {
      const INDEX i00 = iz * (n + 1) + ix, i10 = i00 + 1, i01 = i00 + n + 1, i11 = i01 + 1;
      // (x, z) to (x, z + 1) to (x + 1, z): facing +y.
      att.push_back({{i00, i01, i10}, 0});
      att.push_back({{i10, i01, i11}, 0});
    }
  }
  return phytNewCollisionMesh(av, att, ctLeaf);
}
