// Any bytes as the visibility data of a world file: nodes, polygons, points,
// fog slots and the polygon grid. The check after reading either accepts
// the domain or removes its nodes; an accepted domain answers box queries
// with nodes in range, in order, without a fault.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Grid/GenericGrid2D.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include <cstddef>
#include <cstdint>

namespace {

struct SVisFuzzBytes {
  const uint8_t *vfb_pub;
  size_t vfb_ct;
  size_t vfb_i = 0;
  UBYTE Byte(void) { return vfb_i < vfb_ct ? vfb_pub[vfb_i++] : 0; }
  // Mostly small indices, -1 often, now and then anything.
  INDEX Index(void) {
    const UBYTE ub = Byte();
    if (ub == 0xFF) return (INDEX)((ULONG)Byte() << 24 | (ULONG)Byte() << 16 | (ULONG)Byte() << 8 | Byte());
    return (INDEX)(ub % 40) - 1;
  }
  FLOAT Coordinate(void) { return ((FLOAT)Byte() - 128.0f) * 0.5f; }
  Vector3f Point(void) { return Vector3f(Coordinate(), Coordinate(), Coordinate()); }
};

void DeclareOnce(void) {
  static bool bDone = false;
  if (bDone) return;
  bDone = true;
  thrRegisterMainThread();
  mdDeclareBuiltinTypes();
  mdDeclareModuleBlocks("Core");
  mdDeclareModuleBlocks("Engine");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 8192) return 0;
  fuzzQuietLog();
  DeclareOnce();
  SVisFuzzBytes b{pubData, ctSize};
  CVisibilityDomain *pvd = new (mdTypeOf<CVisibilityDomain>()) CVisibilityDomain;
  CVisibilityDomain &vd = *pvd;
  const INDEX ctPoints = b.Byte() % 64;
  for (INDEX i = 0; i < ctPoints; i++) vd.vd_avPoints.Push(b.Point());
  const INDEX ctFogs = b.Byte() % 4;
  for (INDEX i = 0; i < ctFogs; i++) vd.vd_avfFogs.Push();
  const INDEX ctNodes = b.Byte() % 8;
  for (INDEX i = 0; i < ctNodes; i++) {
    CVisibilityNode &vn = vd.vd_avnNodes.Push();
    vn.vn_ulPolygonOffset = (ULONG)b.Index();
    vn.vn_ctPolygonCount = b.Index();
    vn.vn_iVisFogIndex = b.Index();
    vn.vn_iNodeIndex = b.Index();
    vn.vn_boxBBox = Box3f(b.Point(), b.Point());
  }
  const INDEX ctPolygons = b.Byte() % 32;
  for (INDEX i = 0; i < ctPolygons; i++) {
    CVisibilityPolygon &vp = vd.vd_avpPolygons.Push();
    vp.vp_iNodeIndex = b.Index();
    vp.vp_iOtherPortal = b.Index();
    vp.vp_iPointOffset = b.Index();
    vp.vp_ctPoints = b.Index();
    vp.vp_ulFlags = b.Byte() & 0x7F;
  }
  // The grid: either made from the polygons as stored, or bytes.
  vd.vd_pggPolyGrid->Reset(b.Byte() % 12, 256.0f, -1);
  const INDEX ctEntries = b.Byte() % 32;
  for (INDEX i = 0; i < ctEntries; i++) {
    const Vector3f v0 = b.Point(), v1 = b.Point();
    vd.vd_pggPolyGrid->AddItem(Box2f(std::min(v0.x, v1.x), std::min(v0.z, v1.z), std::max(v0.x, v1.x), std::max(v0.z, v1.z)));
  }
  if (b.Byte() & 1) vd.vd_pggPolyGrid->gg_agnNodes[0].gn_iFirstLink = b.Index();

  vd.mdPostRead();
  const BOOL bRemoved = vd.CheckAfterRead("the fuzzed world");
  CString strReason;
  FUZZ_CHECK(bRemoved ? vd.vd_avnNodes.Count() == 0 : vd.IsConsistent(strReason));
  for (INDEX i = 0; i < vd.vd_avnNodes.Count(); i++) FUZZ_CHECK(vd.vd_avnNodes[i].vn_iNodeIndex == i);

  // Boxes anywhere, turned any way.
  while (b.vfb_i < b.vfb_ct) {
    Matrix34f m = Matrix34f::Identity();
    m.SetTranslation(b.Point());
    if (b.Byte() & 1) m.SetRotation(Matrix33f(0, 0, 1, 0, 1, 0, -1, 0, 0));
    const Vector3f vHalf(b.Byte() * 0.1f, b.Byte() * 0.1f, b.Byte() * 0.1f);
    CStaticStackArray<INDEX> aiNodes;
    vd.FindNodesOfBox(OBox3f(m, vHalf), aiNodes);
    for (INDEX i = 0; i < aiNodes.Count(); i++) {
      FUZZ_CHECK(aiNodes[i] >= 0 && aiNodes[i] < vd.vd_avnNodes.Count());
      if (i > 0) FUZZ_CHECK(aiNodes[i - 1] < aiNodes[i]);
    }
  }
  obDeleteObject(pvd);
  return 0;
}
