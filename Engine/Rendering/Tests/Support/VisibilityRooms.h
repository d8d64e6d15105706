#pragma once
// Visibility data made in code for tests and benchmarks: box-shaped rooms
// (one node each) whose six faces are walls, joined by portals cut into the
// faces two rooms share, with mirrors cut into walls the same way.
//
//   CVisibilityRooms vr(*pwo->wo_pvdVisibility);
//   INDEX iHall = vr.AddRoom("Hall", Box3f(0, 0, 0, 10, 4, 10));
//   INDEX iCellar = vr.AddRoom("Cellar", Box3f(10, 0, 0, 20, 4, 10));
//   INDEX iDoor = vr.AddPortal(iHall, iCellar, Box3f(10, 0, 4, 10, 3, 6));
//   vr.Build();                                 // fills the domain
//   INDEX iPolygon = vr.GetPortalPolygon(iDoor, 0);   // the hall's side
//
// Every polygon has VPF_OCCLUDER and VPF_CLASSIFIER (portals too, so that
// the faces of each room stay closed), faces into its room (vp_plPlane's
// normal points inwards) and runs clockwise seen from the room. Faces are
// cut around openings into rectangles, so no wall lies behind a portal or a
// mirror. The polygons of each room are contiguous; each portal's two sides
// are paired through vp_iOtherPortal; the polygon grid holds every polygon
// (entry id = polygon index) over its x/z extent.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Text/String.h"

class CVisibilityDomain;

class CVisibilityRooms {
public:
  explicit CVisibilityRooms(CVisibilityDomain &vd) : vr_pvd(&vd) {}

  // A room over the box; its node gets the name and the VisSectorFlags.
  INDEX AddRoom(const char *strName, const Box3f &box, ULONG ulNodeFlags = 0);
  // An opening between two rooms whose boxes touch: the opening's box is
  // flat on the shared face (its size across the face is ignored) and is
  // limited to the face both rooms have. Both sides get ulFlags besides
  // the occluder and classifier bits (VPF_CLOSED, VPF_FAKE_PORTAL, ...).
  // The portal's number, or -1 when the rooms share no face.
  INDEX AddPortal(INDEX iRoomA, INDEX iRoomB, const Box3f &boxOpening, ULONG ulFlags = 0);
  // Both sides of a portal become fake portals of that distance, their
  // positions at the opening's centre.
  void SetFakePortal(INDEX iPortal, FLOAT fDistance);
  // A mirror cut into a face of the room (the box flat on that face).
  // The mirror's number, or -1 when the box lies on no face of the room.
  INDEX AddMirror(INDEX iRoom, const Box3f &boxMirror, ULONG ulFlags = 0);

  // Replaces the domain's nodes, polygons, points and polygon grid with the
  // rooms (removing renderables' links first) and advances its build age.
  void Build(INDEX ctGridLevels = 12, FLOAT fGridWorldSize = 4096.0f);

  // After Build: a portal side's polygon (side 0: in room A, 1: in room B),
  // a mirror's polygon, a room's node.
  INDEX GetPortalPolygon(INDEX iPortal, INDEX iSide) const;
  INDEX GetMirrorPolygon(INDEX iMirror) const;
  INDEX GetRoomNode(INDEX iRoom) const { return iRoom; }
  INDEX GetRoomCount(void) const { return vr_arRooms.Count(); }
  const Box3f &GetRoomBox(INDEX iRoom) const { return vr_arRooms[iRoom].r_box; }

  // ctX x ctZ rooms of size fRoomSize x fHeight x fRoomSize from the origin
  // along +x and +z, named "Room_x_z", each joined to its neighbours by a
  // centred door of fDoorWidth x fDoorHeight. Builds the domain.
  static void BuildRoomGrid(CVisibilityDomain &vd, INDEX ctX, INDEX ctZ, FLOAT fRoomSize, FLOAT fHeight,
                            FLOAT fDoorWidth, FLOAT fDoorHeight);

private:
  struct SRoom {
    CString r_strName;
    Box3f r_box;
    ULONG r_ulFlags;
  };
  // A rectangle on a face of a room: the face (axis 0..2, side 0 min / 1
  // max), its extent on the two other axes (u = axis + 1, v = axis + 2,
  // modulo 3), its flags and what it is.
  struct SOpening {
    INDEX o_iRoom;
    INDEX o_iAxis;
    INDEX o_iSide;
    FLOAT o_u0, o_v0, o_u1, o_v1;
    ULONG o_ulFlags;
    INDEX o_iPortal;     // -1 for a mirror
    INDEX o_iSideOfPortal;
    INDEX o_iMirror;     // -1 for a portal side
    FLOAT o_fFakeDistance;
    INDEX o_iPolygon;    // after Build
  };
  CVisibilityDomain *vr_pvd;
  CStaticStackArray<SRoom> vr_arRooms;
  CStaticStackArray<SOpening> vr_aoOpenings;
  INDEX vr_ctPortals = 0;
  INDEX vr_ctMirrors = 0;

  // Emits one rectangle of a face as a polygon of the room's node.
  void AddRectangle(INDEX iRoom, INDEX iAxis, INDEX iSide, FLOAT u0, FLOAT v0, FLOAT u1, FLOAT v1, ULONG ulFlags);
};
