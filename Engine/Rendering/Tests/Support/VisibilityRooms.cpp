/*
 * Turns a list of box rooms, portals and mirrors into the nodes, polygons and points of a
 * visibility domain. The Add methods just record rooms and openings, and a portal becomes two
 * openings, one for either room. Build then walks the rooms face by face, emits the openings,
 * fills the rest of the face with wall rectangles and finally pairs the portal sides. Polygon
 * numbers are stored in the openings, so the polygon getters give -1 until Build has run. Changes
 * made after Build need another Build to reach the domain.
 */
#include "Engine/Rendering/Tests/Support/VisibilityRooms.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Base/Grid/GenericGrid2D.h"
#include <algorithm>
#include <cmath>

// The coordinate of a box on an axis.
static FLOAT BoxMin(const Box3f &box, INDEX iAxis) { return (&box.x0)[iAxis]; }
// Indexing from the first member needs the three maximum coordinates to lie next to each other in
// x, y, z order, as BoxMin needs of the minimums.
static FLOAT BoxMax(const Box3f &box, INDEX iAxis) { return (&box.x1)[iAxis]; }

// A point from its coordinate on the face's axis and on its u and v axes.
static Vector3f FacePoint(INDEX iAxis, FLOAT fA, FLOAT fU, FLOAT fV) {
  // The axes follow cyclically: for a face on y (axis 1), u is z and v is x. The openings store
  // their extents in this same order.
  Vector3f v;
  (&v.x)[iAxis] = fA;
  (&v.x)[(iAxis + 1) % 3] = fU;
  (&v.x)[(iAxis + 2) % 3] = fV;
  return v;
}

INDEX CVisibilityRooms::AddRoom(const char *strName, const Box3f &box, ULONG ulNodeFlags) {
  SRoom &r = vr_arRooms.Push();
  r.r_strName = strName;
  r.r_box = box;
  r.r_ulFlags = ulNodeFlags;
  // The room's number is also its node index, because Build pushes the nodes in this order.
  return vr_arRooms.Count() - 1;
}

INDEX CVisibilityRooms::AddPortal(INDEX iRoomA, INDEX iRoomB, const Box3f &boxOpening, ULONG ulFlags) {
  const Box3f &a = vr_arRooms[iRoomA].r_box;
  const Box3f &b = vr_arRooms[iRoomB].r_box;
  for (INDEX iAxis = 0; iAxis < 3; iAxis++) {
    INDEX iSideA;
    // The coordinates are compared exactly, so the rooms must share the very same value. A room
    // ending at x = 10 and another starting there match on axis 0, with side 1 for room A and side
    // 0 for room B.
    if (BoxMax(a, iAxis) == BoxMin(b, iAxis)) {
      iSideA = 1;
    } else if (BoxMin(a, iAxis) == BoxMax(b, iAxis)) {
      iSideA = 0;
    } else {
      continue;
    }
    const INDEX iU = (iAxis + 1) % 3, iV = (iAxis + 2) % 3;
    // Limited to the part of the face both rooms have.
    const FLOAT u0 = std::max({BoxMin(boxOpening, iU), BoxMin(a, iU), BoxMin(b, iU)});
    const FLOAT u1 = std::min({BoxMax(boxOpening, iU), BoxMax(a, iU), BoxMax(b, iU)});
    const FLOAT v0 = std::max({BoxMin(boxOpening, iV), BoxMin(a, iV), BoxMin(b, iV)});
    const FLOAT v1 = std::min({BoxMax(boxOpening, iV), BoxMax(a, iV), BoxMax(b, iV)});
    // No later axis could succeed: boxes that touch on this axis have no extent in common along
    // it, so they share no area on a face across another axis. The test also refuses openings that
    // miss the shared face.
    if (!(u0 < u1 && v0 < v1)) return -1;
    // Taken after the checks, so a refused portal uses up no number.
    const INDEX iPortal = vr_ctPortals++;
    for (INDEX iSide = 0; iSide < 2; iSide++) {
      SOpening &o = vr_aoOpenings.Push();
      o.o_iRoom = iSide == 0 ? iRoomA : iRoomB;
      o.o_iAxis = iAxis;
      o.o_iSide = iSide == 0 ? iSideA : 1 - iSideA;
      o.o_u0 = u0;
      o.o_v0 = v0;
      o.o_u1 = u1;
      o.o_v1 = v1;
      o.o_ulFlags = ulFlags;
      o.o_iPortal = iPortal;
      o.o_iSideOfPortal = iSide;
      o.o_iMirror = -1;
      // A negative distance means the opening is no fake portal; Build writes extra data from 0
      // upwards.
      o.o_fFakeDistance = -1.0f;
      o.o_iPolygon = -1;
    }
    return iPortal;
  }
  return -1;
}

// Call it before Build, which reads the flags and distance. iPortal must be a number AddPortal
// gave out, since mirrors carry -1 in o_iPortal; a number that no opening has changes nothing.
void CVisibilityRooms::SetFakePortal(INDEX iPortal, FLOAT fDistance) {
  for (INDEX i = 0; i < vr_aoOpenings.Count(); i++) {
    SOpening &o = vr_aoOpenings[i];
    if (o.o_iPortal != iPortal) continue;
    o.o_ulFlags |= VPF_FAKE_PORTAL;
    o.o_fFakeDistance = fDistance;
  }
}

INDEX CVisibilityRooms::AddMirror(INDEX iRoom, const Box3f &boxMirror, ULONG ulFlags) {
  const Box3f &r = vr_arRooms[iRoom].r_box;
  for (INDEX iAxis = 0; iAxis < 3; iAxis++) {
    INDEX iSide;
    // The box must have no thickness on this axis and match the room's coordinate exactly.
    if (BoxMin(boxMirror, iAxis) == BoxMax(boxMirror, iAxis) && BoxMin(boxMirror, iAxis) == BoxMin(r, iAxis)) {
      iSide = 0;
    } else if (BoxMin(boxMirror, iAxis) == BoxMax(boxMirror, iAxis) && BoxMax(boxMirror, iAxis) == BoxMax(r, iAxis)) {
      iSide = 1;
    } else {
      continue;
    }
    const INDEX iU = (iAxis + 1) % 3, iV = (iAxis + 2) % 3;
    SOpening &o = vr_aoOpenings.Push();
    o.o_iRoom = iRoom;
    o.o_iAxis = iAxis;
    o.o_iSide = iSide;
    o.o_u0 = std::max(BoxMin(boxMirror, iU), BoxMin(r, iU));
    o.o_u1 = std::min(BoxMax(boxMirror, iU), BoxMax(r, iU));
    o.o_v0 = std::max(BoxMin(boxMirror, iV), BoxMin(r, iV));
    o.o_v1 = std::min(BoxMax(boxMirror, iV), BoxMax(r, iV));
    o.o_ulFlags = ulFlags | VPF_MIRROR;
    o.o_iPortal = -1;
    o.o_iSideOfPortal = -1;
    // Mirrors are numbered apart from portals, so the first mirror is 0 whatever portals exist.
    o.o_iMirror = vr_ctMirrors++;
    o.o_fFakeDistance = -1.0f;
    o.o_iPolygon = -1;
    return o.o_iMirror;
  }
  return -1;
}

// Lays four corners on the chosen face and appends them as a polygon with its plane. The room
// index goes in as the node index, and the new polygon is the last in the array, which Build
// relies on when it notes the number beforehand.
void CVisibilityRooms::AddRectangle(INDEX iRoom, INDEX iAxis, INDEX iSide, FLOAT u0, FLOAT v0, FLOAT u1, FLOAT v1,
                                    ULONG ulFlags) {
  CVisibilityDomain &vd = *vr_pvd;
  const Box3f &box = vr_arRooms[iRoom].r_box;
  const FLOAT fA = iSide == 0 ? BoxMin(box, iAxis) : BoxMax(box, iAxis);
  // Clockwise seen from inside: the corners' own normal points outwards.
  Vector3f av[4] = {FacePoint(iAxis, fA, u0, v0), FacePoint(iAxis, fA, u1, v0), FacePoint(iAxis, fA, u1, v1),
                    FacePoint(iAxis, fA, u0, v1)};
  // With cyclic axes the corners turn about the positive axis, which points out of the room on the
  // maximum side. On the minimum side it points inwards, so swapping two opposite corners reverses
  // the run.
  if (iSide == 0) std::swap(av[1], av[3]);
  Vector3f vInward(0, 0, 0);
  (&vInward.x)[iAxis] = iSide == 0 ? 1.0f : -1.0f;
  CVisibilityPolygon &vp = vd.vd_avpPolygons.Push();
  // The distance is chosen so that points inside the room come out positive: for the face at x =
  // 10 the normal is (-1, 0, 0) and the distance 10, and a point at x = 9 gives 1.
  vp.vp_plPlane = Plane4f(vInward, -Dot(vInward, av[0]));
  vp.vp_iNodeIndex = iRoom;
  // Stays -1 for walls and mirrors; Build fills it in for portal sides.
  vp.vp_iOtherPortal = -1;
  vp.vp_iPointOffset = vd.vd_avPoints.Count();
  vp.vp_ctPoints = 4;
  vp.vp_ulFlags = ulFlags | VPF_OCCLUDER | VPF_CLASSIFIER;
  for (INDEX i = 0; i < 4; i++) vd.vd_avPoints.Push(av[i]);
}

// Can be called again after more rooms or openings were added: the domain's arrays start empty and
// every opening gets a new polygon number.
void CVisibilityRooms::Build(INDEX ctGridLevels, FLOAT fGridWorldSize) {
  CVisibilityDomain &vd = *vr_pvd;
  vd.Clear();
  vd.vd_avnNodes.Clear();
  vd.vd_avpPolygons.Clear();
  vd.vd_avPoints.Clear();
  for (INDEX iRoom = 0; iRoom < vr_arRooms.Count(); iRoom++) {
    const SRoom &r = vr_arRooms[iRoom];
    CVisibilityNode &vn = vd.vd_avnNodes.Push();
    vn.vn_idName = IDENT(r.r_strName.ConstData());
    vn.vn_ulFlags = r.r_ulFlags;
    vn.vn_boxBBox = r.r_box;
    // All faces of a room are emitted before the next room starts, so this offset and the count
    // taken at the end describe one unbroken run.
    vn.vn_ulPolygonOffset = vd.vd_avpPolygons.Count();
    for (INDEX iAxis = 0; iAxis < 3; iAxis++) {
      for (INDEX iSide = 0; iSide < 2; iSide++) {
        const INDEX iU = (iAxis + 1) % 3, iV = (iAxis + 2) % 3;
        // The openings of this face, and the grid their edges cut it into.
        CStaticStackArray<FLOAT> afU, afV;
        // The room's own edges come first, so a face without openings is a single cell and gives
        // one wall.
        afU.Push(BoxMin(r.r_box, iU));
        afU.Push(BoxMax(r.r_box, iU));
        afV.Push(BoxMin(r.r_box, iV));
        afV.Push(BoxMax(r.r_box, iV));
        CStaticStackArray<INDEX> aiOpenings;
        for (INDEX i = 0; i < vr_aoOpenings.Count(); i++) {
          SOpening &o = vr_aoOpenings[i];
          if (o.o_iRoom != iRoom || o.o_iAxis != iAxis || o.o_iSide != iSide) continue;
          aiOpenings.Push(i);
          afU.Push(o.o_u0);
          afU.Push(o.o_u1);
          afV.Push(o.o_v0);
          afV.Push(o.o_v1);
          // Noted before the call, as AddRectangle pushes the polygon at exactly this index.
          o.o_iPolygon = vd.vd_avpPolygons.Count();
          AddRectangle(iRoom, iAxis, iSide, o.o_u0, o.o_v0, o.o_u1, o.o_v1, o.o_ulFlags);
          if (o.o_fFakeDistance >= 0.0f) {
            CVisPolyExtraData &ped = vd.vd_avpPolygons[o.o_iPolygon].GetExtraData();
            ped.vped_vVisPolyPosition = FacePoint(iAxis, iSide == 0 ? BoxMin(r.r_box, iAxis) : BoxMax(r.r_box, iAxis),
                                                  (o.o_u0 + o.o_u1) * 0.5f, (o.o_v0 + o.o_v1) * 0.5f);
            ped.vped_fFakePortalDistance = o.o_fFakeDistance;
          }
        }
        // Sorting makes neighbouring entries the cell borders. A face 4 high and 10 wide with a
        // door 0..3 by 4..6 gives 0, 0, 3, 4 and 0, 4, 6, 10: six cells with area, one of them the
        // door, so five walls.
        std::sort(&afU[0], &afU[0] + afU.Count());
        std::sort(&afV[0], &afV[0] + afV.Count());
        // The wall: every cell of that grid that no opening covers.
        for (INDEX iu = 0; iu + 1 < afU.Count(); iu++) {
          for (INDEX iv = 0; iv + 1 < afV.Count(); iv++) {
            const FLOAT u0 = afU[iu], u1 = afU[iu + 1], v0 = afV[iv], v1 = afV[iv + 1];
            // Edges that coincide, such as a door's sill on the floor, make cells without area.
            if (!(u0 < u1 && v0 < v1)) continue;
            if (u0 < BoxMin(r.r_box, iU) || u1 > BoxMax(r.r_box, iU)) continue;
            if (v0 < BoxMin(r.r_box, iV) || v1 > BoxMax(r.r_box, iV)) continue;
            // The centre is enough to decide, because the edges of all openings on this face are
            // cell borders and none can run through a cell.
            const FLOAT uc = (u0 + u1) * 0.5f, vc = (v0 + v1) * 0.5f;
            BOOL bOpen = FALSE;
            for (INDEX i = 0; i < aiOpenings.Count() && !bOpen; i++) {
              const SOpening &o = vr_aoOpenings[aiOpenings[i]];
              bOpen = uc > o.o_u0 && uc < o.o_u1 && vc > o.o_v0 && vc < o.o_v1;
            }
            if (!bOpen) AddRectangle(iRoom, iAxis, iSide, u0, v0, u1, v1, 0);
          }
        }
      }
    }
    // The node is fetched by index again, and the count includes openings as well as walls.
    vd.vd_avnNodes[iRoom].vn_ctPolygonCount = vd.vd_avpPolygons.Count() - (INDEX)vd.vd_avnNodes[iRoom].vn_ulPolygonOffset;
  }
  // Each portal side leads to the other.
  for (INDEX i = 0; i < vr_aoOpenings.Count(); i++) {
    // This needs a pass of its own: while room A is emitted, the polygon of a later room B has no
    // number yet.
    const SOpening &o = vr_aoOpenings[i];
    if (o.o_iPortal < 0) continue;
    const INDEX iOther = GetPortalPolygon(o.o_iPortal, 1 - o.o_iSideOfPortal);
    vd.vd_avpPolygons[o.o_iPolygon].vp_iOtherPortal = iOther;
  }
  // The grid is made from the finished polygons, so it comes after the last of them.
  vd.RebuildPolyGrid(ctGridLevels, fGridWorldSize);
  vd.OnDataChanged();
}

INDEX CVisibilityRooms::GetPortalPolygon(INDEX iPortal, INDEX iSide) const {
  for (INDEX i = 0; i < vr_aoOpenings.Count(); i++) {
    const SOpening &o = vr_aoOpenings[i];
    if (o.o_iPortal == iPortal && o.o_iSideOfPortal == iSide) return o.o_iPolygon;
  }
  return -1;
}

INDEX CVisibilityRooms::GetMirrorPolygon(INDEX iMirror) const {
  // iMirror must be a number AddMirror returned, since portal sides hold -1 in o_iMirror.
  for (INDEX i = 0; i < vr_aoOpenings.Count(); i++) {
    if (vr_aoOpenings[i].o_iMirror == iMirror) return vr_aoOpenings[i].o_iPolygon;
  }
  return -1;
}

void CVisibilityRooms::BuildRoomGrid(CVisibilityDomain &vd, INDEX ctX, INDEX ctZ, FLOAT fRoomSize, FLOAT fHeight,
                                     FLOAT fDoorWidth, FLOAT fDoorHeight) {
  CVisibilityRooms vr(vd);
  for (INDEX iz = 0; iz < ctZ; iz++) {
    for (INDEX ix = 0; ix < ctX; ix++) {
      const FLOAT x0 = ix * fRoomSize, z0 = iz * fRoomSize;
      vr.AddRoom(CString::PrintF("Room_%1_%2", ix, iz).ConstData(), Box3f(x0, 0, z0, x0 + fRoomSize, fHeight, z0 + fRoomSize));
    }
  }
  const FLOAT fHalfDoor = fDoorWidth * 0.5f, fHalfRoom = fRoomSize * 0.5f;
  for (INDEX iz = 0; iz < ctZ; iz++) {
    for (INDEX ix = 0; ix < ctX; ix++) {
      // Matches the order in which the rooms were added, x running fastest: with ctX 3, the room
      // at ix 2, iz 1 is number 5, and the neighbour towards +z is ctX further on.
      const INDEX iRoom = iz * ctX + ix;
      const FLOAT x1 = (ix + 1) * fRoomSize, z1 = (iz + 1) * fRoomSize;
      const FLOAT xc = ix * fRoomSize + fHalfRoom, zc = iz * fRoomSize + fHalfRoom;
      // Doors are cut towards +x and +z alone, so neighbours are joined once and the outer walls
      // stay closed. A 3 x 2 grid gets 4 + 3 = 7 portals.
      if (ix + 1 < ctX) vr.AddPortal(iRoom, iRoom + 1, Box3f(x1, 0, zc - fHalfDoor, x1, fDoorHeight, zc + fHalfDoor));
      if (iz + 1 < ctZ) vr.AddPortal(iRoom, iRoom + ctX, Box3f(xc - fHalfDoor, 0, z1, xc + fHalfDoor, fDoorHeight, z1));
    }
  }
  // A grid as fine as the rooms, wide enough for all of them.
  const FLOAT fExtent = std::max(ctX, ctZ) * fRoomSize * 2.0f;
  FLOAT fWorld = 64.0f;
  while (fWorld < fExtent) fWorld *= 2.0f;
  // Adds levels while the halved cell is still no smaller than a room, up to 20. For 8 x 8 rooms
  // of size 10 the extent is 160 and the world 256; cells of 128, 64, 32 and 16 pass and 8 does
  // not, which gives 4 levels.
  INDEX ctLevels = 0;
  while (ctLevels < 20 && fWorld / (FLOAT)(1 << (ctLevels + 1)) >= fRoomSize) ctLevels++;
  vr.Build(ctLevels, fWorld);
}
