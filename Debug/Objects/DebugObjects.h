#pragma once
// Debug objects: shapes and texts that game code and scripts leave in the
// world for developers to see. They live in one global list (DebugValues.h)
// that the scene's debug-object passes walk every frame: an opaque pass, a
// translucent pass (which also draws the labels) and the text panel in the
// top right corner of the draw port.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Geometry/Plane.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Debug/Config/DebugConfig.h"
#include <vector>

class CFontInstance;

// Label flags: how the object's text is set into the panel.
#define DOLF_SEPARATOR_ABOVE 0x1UL
#define DOLF_SEPARATOR_BELOW 0x2UL
#define DOLF_EMPTY_LINE_ABOVE 0x4UL
#define DOLF_LINE_END 0x8UL

// The panel's entry of an object with an empty text takes this size.
#define DBG_EMPTY_PANEL_LINE_WIDTH 0.0f
#define DBG_EMPTY_PANEL_LINE_HEIGHT 0.0f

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
  CString do_strText;
  ULONG do_ulLabelFlags = 0;
  // The text's colour and the label's background colour.
  COLOR do_colLabel = 0xFFFFFFFFUL;
  COLOR do_colBackground = 0x80000000UL;
  // Labels in the world (translucent pass) only with this set.
  BOOL do_bDrawLabel = FALSE;
  // The object's own switch; off hides it from all three passes.
  BOOL do_bVisible = TRUE;
  // Whether the display filter also asks the debug configuration's owner
  // selection (the category selection is asked whenever the object names a
  // category).
  BOOL do_bFollowOwnerSelection = FALSE;
  // A timed drawing goes once the simulation time passes its end
  // (dbgExpireDebugObjects); others stay until they are removed.
  BOOL do_bTimed = FALSE;
  Time do_tmEnd = {0};

  virtual ~CDebugObject() = default;
  // The display filter: whether the passes show the object this frame.
  BOOL IsShown(void) const;
  // The object's text; empty for objects without one.
  virtual CString GetText(void) const { return do_strText; }
  // The text set for the panel with the separator and blank-line flags.
  CString GetPanelLine(void) const;
  // Draws the panel line at (x, y) with the default font in the text colour;
  // returns the size it took (DBG_EMPTY_PANEL_LINE_* for an empty text).
  Vector2f DrawPanelLine(FLOAT fX, FLOAT fY) const;
  // The label shown beside the shape: the name, or the name, ":\n" and the
  // text when there is one; empty without the draw-label flag.
  CString GetLabel(void) const;
  // The kind's drawers for the opaque and the translucent pass; the
  // translucent pass also draws the label. Kinds without a shape draw
  // nothing.
  virtual void DrawOpaque(void) const {}
  virtual void DrawTranslucent(void) const {}
};

// A sphere of the radius at a point: opaque when the colour's alpha is at
// least 128, else translucent with its label.
class CDebugViewPoint : public CDebugObject {
public:
  Vector3f dvp_vPoint = Vector3f(0, 0, 0);
  FLOAT dvp_fRadius = 0.05f;
  COLOR dvp_col = 0xFFFFFFFFUL;
  void DrawOpaque(void) const override;
  void DrawTranslucent(void) const override;
};
// A solid line between two points.
class CDebugViewLine : public CDebugObject {
public:
  Vector3f dvl_v0 = Vector3f(0, 0, 0), dvl_v1 = Vector3f(0, 0, 0);
  COLOR dvl_col = 0xFFFFFFFFUL;
  void DrawOpaque(void) const override;
  void DrawTranslucent(void) const override;
};
// An arrow from the point to the point plus the vector, its shaft as wide
// as the size.
class CDebugViewPointVector : public CDebugObject {
public:
  Vector3f dvpv_vPoint = Vector3f(0, 0, 0);
  Vector3f dvpv_vVector = Vector3f(0, 0, 0);
  COLOR dvpv_col = 0xFFFFFFFFUL;
  FLOAT dvpv_fSize = 0.015f;
  void DrawOpaque(void) const override;
};
// The three axes of a placement as red, green and blue unit arrows.
class CDebugViewQuatVect : public CDebugObject {
public:
  QuatVect dvqv_qvPlacement = QuatVect::Identity();
  void DrawOpaque(void) const override;
  void DrawTranslucent(void) const override;
};
// The three axes of a matrix (rotation columns from its translation) alike.
class CDebugViewMatrix : public CDebugObject {
public:
  Matrix34f dvm_mMatrix = Matrix34f::Identity();
  void DrawOpaque(void) const override;
  void DrawTranslucent(void) const override;
};
// A circle in the absolute x-y plane.
class CDebugViewCircle : public CDebugObject {
public:
  Vector3f dvc_vCenter = Vector3f(0, 0, 0);
  FLOAT dvc_fRadius = 1.0f;
  COLOR dvc_col = 0xFFFFFFFFUL;
  void DrawTranslucent(void) const override;
};
// A box in its own placement, filled and outlined.
class CDebugViewBoundingBox : public CDebugObject {
public:
  Quaternion dvb_qRotation = Quaternion::Identity();
  Vector3f dvb_vPosition = Vector3f(0, 0, 0);
  Box3f dvb_box = Box3f(0, 0, 0, 0, 0, 0);
  COLOR dvb_colFill = 0x40FFFFFFUL;
  COLOR dvb_colLine = 0xFFFFFFFFUL;
  void DrawTranslucent(void) const override;
};
// A plane (normal and distance) in its own placement.
class CDebugViewPlane : public CDebugObject {
public:
  Quaternion dvpl_qRotation = Quaternion::Identity();
  Vector3f dvpl_vPosition = Vector3f(0, 0, 0);
  Plane4f dvpl_plPlane = Plane4f(0, 1, 0, 0);
  COLOR dvpl_col = 0x40FFFFFFUL;
  void DrawTranslucent(void) const override;
};
// A pie slice between two angles (radians) in the plane of two of the
// placement's axes: x and z for heading, y and z for pitch.
class CDebugViewAngle : public CDebugObject {
public:
  Quaternion dva_qRotation = Quaternion::Identity();
  Vector3f dva_vPosition = Vector3f(0, 0, 0);
  FLOAT dva_fAngle0 = 0.0f, dva_fAngle1 = 0.0f;
  COLOR dva_col = 0x80FFFFFFUL;
};
class CDebugViewAngleH : public CDebugViewAngle {
public:
  void DrawTranslucent(void) const override;
};
class CDebugViewAngleP : public CDebugViewAngle {
public:
  void DrawTranslucent(void) const override;
};
class CDebugViewEntityPath : public CDebugObject {
public:
  std::vector<Vector3f> dvep_avCrumbs;  // oldest first
  COLOR dvep_colPath = 0xFFFFFFFFUL;
};

// The trail of an entity path: older segments more transparent, over the
// period and crumb count of the debug configuration (their defaults without
// one).
void dbgDrawEntityPath(const CDebugViewEntityPath &dvep);
// The text as the panel shows it, with the separator lines of the flags.
CString dbgFormatDebugObjectText(const CDebugObject &dob, const CString &strText);
// Draws one panel entry at (x, y); returns the size it takes.
Vector2f dbgDrawDebugObjectLabel(const CDebugObject &dob, FLOAT fX, FLOAT fY);
// The object's label (GetLabel) over the world point, in its text and
// background colours; nothing without one.
void dbgDrawDebugObjectLabel3D(const CDebugObject &dob, const Vector3f &vPoint);

// Registers the global list with the renderer's debug-object passes (the
// start of the debug configuration) and removes it (its stop).
void dbgRegisterDebugObjectPasses(void);
void dbgUnregisterDebugObjectPasses(void);

// The debug font: when set, the debug-object passes make it the default
// font. Not owned; the setter clears it again before the instance goes.
void dbgSetDebugFont(CFontInstance *pfi);
CFontInstance *dbgGetDebugFont(void);
