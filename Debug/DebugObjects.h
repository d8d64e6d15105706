#pragma once
// Debug objects: shapes and texts that game code leaves in the world for
// developers to see, and the configuration of their drawing.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Math/Box.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Debug/DebugConfig.h"
#include <vector>

// Label flags.
#define DOLF_SEPARATOR_ABOVE 0x1UL
#define DOLF_SEPARATOR_BELOW 0x2UL
#define DOLF_EMPTY_LINE_ABOVE 0x4UL
#define DOLF_LINE_END 0x8UL

class CDebugObject {
public:
  // The key the accessors find the object by: its owner (null: none), the
  // second object it relates the owner to (null: none), what it shows (the
  // name of a data type, e.g. "EventEType"; empty for plain values), its
  // category and its name (compared without case).
  CMetaHandle do_mhOwner;
  CMetaHandle do_mhSubOwner;
  IDENT do_idKind;
  IDENT do_idCategory;
  CString do_strName;
  ULONG do_ulLabelFlags = 0;
  COLOR do_colLabel = 0xFFFFFFFFUL;
  CString do_strText;
  // A timed drawing goes once the simulation time passes its end
  // (dbgExpireTimedDrawings); others stay until they are removed.
  BOOL do_bTimed = FALSE;
  Time do_tmEnd = {0};

  virtual ~CDebugObject() = default;
  // The object's text; empty for objects without one.
  virtual CString GetText(void) const { return do_strText; }
  // The kind's shape, drawn by the depth-writing pass.
  virtual void DrawShape(void) const {}
};

class CDebugViewPoint : public CDebugObject {
public:
  Vector3f dvp_vPoint = Vector3f(0, 0, 0);
  COLOR dvp_col = 0xFFFFFFFFUL;
  void DrawShape(void) const override;
};
class CDebugViewLine : public CDebugObject {
public:
  Vector3f dvl_v0 = Vector3f(0, 0, 0), dvl_v1 = Vector3f(0, 0, 0);
  COLOR dvl_col = 0xFFFFFFFFUL;
  void DrawShape(void) const override;
};
class CDebugViewPointVector : public CDebugViewLine {};
class CDebugViewQuatVect : public CDebugViewLine {};
class CDebugViewMatrix : public CDebugViewLine {};
class CDebugViewBoundingBox : public CDebugObject {
public:
  Box3f dvb_box = Box3f(0, 0, 0, 0, 0, 0);
  COLOR dvb_col = 0xFFFFFFFFUL;
  void DrawShape(void) const override;
};
class CDebugViewPlane : public CDebugViewLine {};
class CDebugViewCircle : public CDebugViewLine {};
class CDebugViewEntityPath : public CDebugObject {
public:
  std::vector<Vector3f> dvep_avCrumbs;  // oldest first
  COLOR dvep_colPath = 0xFFFFFFFFUL;
};


// The depth-writing pass's step: the shape of points, lines, point vectors,
// placements, matrices, boxes and planes; other kinds draw nothing here.
void dbgDrawDebugObjectDepthWrite(const CDebugObject &dob);
// The trail of an entity path: older segments more transparent, over the
// period and crumb count of the debug configuration (their defaults without
// one).
void dbgDrawEntityPath(const CDebugViewEntityPath &dvep);
// The text as the panel shows it, with the separator lines of the flags.
CString dbgFormatDebugObjectText(const CDebugObject &dob, const CString &strText);
// Draws one panel entry at (x, y); returns the size it takes.
Vector2f dbgDrawDebugObjectLabel(const CDebugObject &dob, FLOAT fX, FLOAT fY);
