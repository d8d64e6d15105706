// Any bytes as the arrays of a navigation mesh read from a world: the checks
// after reading either clear the mesh or leave one whose every index fits,
// whose grid is consistent and names only its triangles.

#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Engine/Base/Grid/GenericGrid2D.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Types/DataType.h"
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

struct SNavFuzzBytes {
  const uint8_t *nfb_pub;
  size_t nfb_ct;
  size_t nfb_i = 0;
  UBYTE Byte(void) { return nfb_i < nfb_ct ? nfb_pub[nfb_i++] : 0; }
  // Mostly small indices, now and then "none" or anything.
  UWORD Index(void) {
    const UBYTE ub = Byte();
    if (ub == 0xFF) return NAV_NONE;
    if (ub == 0xFE) return (UWORD)(Byte() << 8 | Byte());
    return (UWORD)(ub % 24);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 4096) return 0;
  fuzzQuietLog();
  SNavFuzzBytes b{pubData, ctSize};
  CTriangularNavMesh *ptnm = new (mdTypeOf<CTriangularNavMesh>()) CTriangularNavMesh;
  const INDEX ctVertices = b.Byte() % 24;
  for (INDEX i = 0; i < ctVertices; i++) {
    ptnm->tnm_avVertices.Push() = Vector3f(((FLOAT)b.Byte() - 128.0f) * 4.0f, 0.0f, ((FLOAT)b.Byte() - 128.0f) * 4.0f);
  }
  const INDEX ctIndices = b.Byte() % 40;
  for (INDEX i = 0; i < ctIndices; i++) ptnm->tnm_auwNodeVertices.Push() = b.Index();
  const INDEX ctLinks = (b.Byte() & 1) ? ctIndices : b.Byte() % 40;
  for (INDEX i = 0; i < ctLinks; i++) ptnm->tnm_auwNodeLinks.Push() = b.Index();
  const INDEX ctSources = b.Byte() % 16;
  for (INDEX i = 0; i < ctSources; i++) ptnm->tnm_auwSrcTriangles.Push() = b.Index();
  ptnm->tnm_ctStaticTriangles = (INDEX)(b.Byte() % 20) - 2;
  ptnm->tnm_ctStaticVertices = (INDEX)(b.Byte() % 30) - 2;
  // A stored grid as the writer leaves it: one entry per triangle over the
  // vertices it names. The mesh's own filling is for meshes its after-read
  // check passed, so the entry point makes the grid itself.
  if (b.Byte() & 1) {
    if (ptnm->tnm_pggGrid == nullptr) ptnm->tnm_pggGrid = new (mdTypeOf<CGenericGrid2D>()) CGenericGrid2D;
    const INDEX ctTriangles = ptnm->GetTriangleCount();
    ptnm->tnm_pggGrid->Reset(b.Byte() % 14, 1024.0f, ctTriangles);
    for (INDEX iTriangle = 0; iTriangle < ctTriangles; iTriangle++) {
      Box2f box(0.0f, 0.0f, 0.0f, 0.0f);
      BOOL bFirst = TRUE;
      for (INDEX j = 0; j < 3; j++) {
        const UWORD uwVertex = ptnm->tnm_auwNodeVertices[iTriangle * 3 + j];
        if (uwVertex >= ptnm->tnm_avVertices.Count()) continue;
        const Vector3f &v = ptnm->tnm_avVertices[uwVertex];
        box = bFirst ? Box2f(v.x, v.z, v.x, v.z)
                     : Box2f(std::min(box.x0, v.x), std::min(box.y0, v.z), std::max(box.x1, v.x), std::max(box.y1, v.z));
        bFirst = FALSE;
      }
      ptnm->tnm_pggGrid->AddItem(box);
    }
  }
  if (b.Byte() & 1 && ptnm->tnm_pggGrid->gg_aglEntries.Count() > 0) {
    ptnm->tnm_pggGrid->gg_aglEntries[b.Byte() % ptnm->tnm_pggGrid->gg_aglEntries.Count()].ge_ix1 = b.Byte();
  }
  ptnm->tnm_pggGrid->mdPostRead();
  ptnm->mdPostRead();

  // What path finding does with a mesh: every index it follows fits.
  const INDEX ctTriangles = ptnm->GetTriangleCount();
  for (INDEX i = 0; i < ptnm->tnm_auwNodeVertices.Count(); i++) {
    FUZZ_CHECK(ptnm->tnm_auwNodeVertices[i] < ptnm->GetVertexCount());
  }
  for (INDEX i = 0; i < ptnm->tnm_auwNodeLinks.Count(); i++) {
    FUZZ_CHECK(ptnm->tnm_auwNodeLinks[i] == NAV_NONE || ptnm->tnm_auwNodeLinks[i] < ctTriangles);
  }
  CStaticStackArray<INDEX> aiFound;
  ptnm->tnm_pggGrid->FindItemsInBox(aiFound, Box2f(-1e9f, -1e9f, 1e9f, 1e9f));
  for (INDEX i = 0; i < aiFound.Count(); i++) FUZZ_CHECK(aiFound[i] < ctTriangles);
  CString strReason;
  FUZZ_CHECK(ptnm->tnm_pggGrid->IsConsistent(strReason));
  obDeleteObject(ptnm);
  return 0;
}
