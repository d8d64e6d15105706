// Any bytes as the arrays of a two-dimensional grid read from a world file:
// the check after reading either accepts the grid or empties it, and an
// accepted grid survives queries, adds, moves and removes without a fault
// and stays consistent.

#include "Engine/Base/Grid/GenericGrid2D.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

struct SGridFuzzBytes {
  const uint8_t *gfb_pub;
  size_t gfb_ct;
  size_t gfb_i = 0;
  UBYTE Byte(void) { return gfb_i < gfb_ct ? gfb_pub[gfb_i++] : 0; }
  // Mostly small indices, -1 often, now and then anything.
  INDEX Index(void) {
    const UBYTE ub = Byte();
    if (ub == 0xFF) return (INDEX)((ULONG)Byte() << 24 | (ULONG)Byte() << 16 | (ULONG)Byte() << 8 | Byte());
    return (INDEX)(ub % 40) - 1;
  }
  FLOAT Coordinate(void) { return ((FLOAT)Byte() - 128.0f) * 8.0f; }
};

template<class T> void GridFuzzFill(CStaticArray<T> &a, SGridFuzzBytes &b, void (*pfFill)(T &, SGridFuzzBytes &)) {
  const INDEX ct = b.Byte() % 48;
  a.New(ct);
  for (INDEX i = 0; i < ct; i++) pfFill(a[i], b);
}

void GridFuzzStack(CStaticStackArray<INDEX> &ai, SGridFuzzBytes &b) {
  const INDEX ct = b.Byte() % 24;
  for (INDEX i = 0; i < ct; i++) ai.Push(b.Index());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 4096) return 0;
  fuzzQuietLog();
  SGridFuzzBytes b{pubData, ctSize};
  CGenericGrid2D gg;
  gg.gg_iGridLevels = (INDEX)(b.Byte() % 40) - 2;
  UBYTE aubSize[4] = {b.Byte(), b.Byte(), b.Byte(), b.Byte()};
  memcpy(&gg.gg_fGridWorldSize, aubSize, sizeof(aubSize));
  if (b.Byte() & 1) gg.gg_fGridWorldSize = 64.0f;
  GridFuzzFill<CGridNode2D>(gg.gg_agnNodes, b, [](CGridNode2D &gn, SGridFuzzBytes &bb) {
    for (INDEX &i : gn.gn_aiChild) i = bb.Index();
    gn.gn_iFirstLink = bb.Index();
  });
  GridFuzzStack(gg.gg_aiFreeNodes, b);
  GridFuzzFill<CGridLink2D>(gg.gg_aglLinks, b, [](CGridLink2D &gl, SGridFuzzBytes &bb) {
    gl.gl_iEntry = bb.Index();
    gl.gl_iNextLink = bb.Index();
  });
  GridFuzzStack(gg.gg_aiFreeLinks, b);
  auto FillEntry = [](auto &ge, SGridFuzzBytes &bb) {
    ge.ge_ix0 = bb.Index();
    ge.ge_ix1 = bb.Index();
    ge.ge_iy0 = bb.Index();
    ge.ge_iy1 = bb.Index();
    ge.ge_iSubLevel = bb.Index() % 8;
  };
  if (b.Byte() & 1) {
    GridFuzzFill<CGridEntry2D>(gg.gg_aOLD, b, [](CGridEntry2D &ge, SGridFuzzBytes &bb) {
      ge.ge_ix0 = bb.Index(); ge.ge_ix1 = bb.Index(); ge.ge_iy0 = bb.Index(); ge.ge_iy1 = bb.Index();
      ge.ge_iSubLevel = bb.Index() % 8;
    });
  } else {
    GridFuzzFill<CNewGridEntry2D>(gg.gg_aglEntries, b, FillEntry);
  }
  GridFuzzStack(gg.gg_aiFreeEntries, b);

  gg.mdPostRead();
  // An owner checks it after reading, or its first operation does.
  if (b.Byte() & 1) gg.CheckAfterRead("the fuzzed grid's owner");
  CString strReason;
  // What follows is what the grid's users do with it.
  CStaticStackArray<INDEX> aiFound;
  for (INDEX iOp = 0; iOp < 64 && b.gfb_i < b.gfb_ct; iOp++) {
    const Box2f box(b.Coordinate(), b.Coordinate(), b.Coordinate(), b.Coordinate());
    const UBYTE ubOp = b.Byte() % 4;
    // Any id, live or free: moving or removing a free one changes nothing.
    const INDEX iEntry = gg.gg_aglEntries.Count() > 0 ? (INDEX)(b.Byte() % gg.gg_aglEntries.Count()) : -1;
    if (ubOp == 0) {
      aiFound.PopAll();
      gg.FindItemsInBox(aiFound, box);
    } else if (ubOp == 1 || iEntry < 0) {
      if (gg.gg_agnNodes.Count() > 0) gg.AddItem(box);
    } else if (ubOp == 2) {
      gg.MoveItem(iEntry, box);
    } else {
      gg.RemoveItem(iEntry);
    }
  }
  aiFound.PopAll();
  gg.FindItemsInBox(aiFound, Box2f(-1e9f, -1e9f, 1e9f, 1e9f));
  if (gg.gg_agnNodes.Count() > 0) FUZZ_CHECK(gg.IsConsistent(strReason));
  return 0;
}
