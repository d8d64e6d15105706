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
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include <vector>

class CFontInstance;

// The flags of a debug object: four shape its lines in the text panel, and
// DOF_NOT_UNIQUE hides it from the accessors' search, so that the next call
// with its key makes another (callers keep several objects under one key and
// remove them all with dbgRemoveDebugObjects before adding the next set).
enum DebugObjectFlags : ULONG {
  DOF_SEPARATOR_BEFORE = 1,
  DOF_SEPARATOR_AFTER = 2,
  DOF_EMPTY_LINE_BEFORE = 4,
  DOF_EMPTY_LINE_AFTER = 8,
  DOF_NOT_UNIQUE = 16,
};

// The life time of an object that lives until it is removed.
#define DBG_LIFE_FOREVER 3.0e38f

// The panel's entry of an object with an empty text takes this size.
#define DBG_EMPTY_PANEL_LINE_WIDTH 0.0f
#define DBG_EMPTY_PANEL_LINE_HEIGHT 0.0f

class CDebugObject : public CMemoryObject {
public:
  // The key the accessors find the object by: its category, its name
  // (compared without ASCII case), its owner (null: none) and the class of
  // the object; the project adds the second object it relates the owner to
  // (null: none) and what it shows (the name of a data type, e.g.
  // "EventEType"; empty for plain values).
  IDENT do_idCategory;
  ULONG do_ulFlags = 0;  // DebugObjectFlags
  CString do_strName;
  CMetaHandle do_mhOwner;
  // Shown under the name in the 3D label, and as the panel text of shapes.
  CString do_strText;
  // The text's colour (label and panel line) and the label's background.
  COLOR do_colLabel = 0xFFFFFFFFUL;
  FLOAT do_fTextSize = -2.0f;
  // The object is deleted once the simulation time passes start + life.
  Time do_tmStart = {0};
  FLOAT do_fLifeTime = DBG_LIFE_FOREVER;
  // Labels in the world (translucent pass) only with this set.
  BOOL do_bDrawLabel = TRUE;
  // From 0 up the object shows only while the configuration's
  // dc_iSubObject (dc_iSubSubObject) is the same.
  INDEX do_iSubObject = -1;
  INDEX do_iSubSubObject = -1;
  CMetaHandle do_mhSubOwner;
  IDENT do_idKind;
  COLOR do_colBackground = 0x80000000UL;
  // Where the object sits in the global list (-1: not listed); kept by the
  // list, which finds objects by key through an index of its own.
  INDEX do_iListIndex = -1;

  // The kind's data type: objects are charged to it (dbgNewDebugObject) and
  // made by class name through the reflection.
  virtual CDataType *mdGetDataType(void) const;
  virtual ~CDebugObject() = default;
  // The display filter: whether the passes show the object this frame.
  BOOL IsShown(void) const;
  // The value part of the panel line; empty for the base and the shapes.
  virtual void GetInfoLine(CString &strLine) const { strLine.Clear(); }
  // "(owner) name: value\n" while dc_bDumpObjectNames is set and the owner
  // lives, else "name: value\n".
  void FormatInfoLine(CString &strLine, const CString &strValue) const;
  // The object's text for the panel: its own text, then its info line.
  CString GetText(void) const;
  // A timed object: it goes at the first expiry after start + life.
  void SetSource(const Time &tmStart, FLOAT fLifeSeconds) {
    do_tmStart = tmStart;
    do_fLifeTime = fLifeSeconds;
  }
  void SetDrawFlag(BOOL bDrawLabel) { do_bDrawLabel = bDrawLabel; }
  void SetText(CString strText) { do_strText = strText; }
  void SetFlags(ULONG ulFlags) { do_ulFlags = ulFlags; }
  BOOL IsTimed(void) const { return do_fLifeTime < DBG_LIFE_FOREVER; }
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
  CDataType *mdGetDataType(void) const override;
  Vector3f dvp_vPoint = Vector3f(0, 0, 0);
  FLOAT dvp_fRadius = 0.05f;
  COLOR dvp_col = 0xFFFFFFFFUL;
  void DrawOpaque(void) const override;
  void DrawTranslucent(void) const override;
};
// A solid line between two points; a line less than half opaque is never
// drawn.
class CDebugViewLine : public CDebugObject {
public:
  CDataType *mdGetDataType(void) const override;
  Vector3f dvl_v0 = Vector3f(0, 0, 0), dvl_v1 = Vector3f(0, 0, 0);
  COLOR dvl_col = 0xFFFFFFFFUL;
  void DrawOpaque(void) const override;
};
// An arrow from the point to the point plus the vector, its shaft as wide
// as the size.
class CDebugViewPointVector : public CDebugObject {
public:
  CDataType *mdGetDataType(void) const override;
  Vector3f dvpv_vPoint = Vector3f(0, 0, 0);
  Vector3f dvpv_vVector = Vector3f(0, 0, 0);
  COLOR dvpv_col = 0xFFFFFFFFUL;
  FLOAT dvpv_fSize = 0.015f;
  // Opaque, and once more in the translucent pass, over what hides it.
  void DrawOpaque(void) const override;
  void DrawTranslucent(void) const override;
};
// The three axes of a placement as red, green and blue unit arrows.
class CDebugViewQuatVect : public CDebugObject {
public:
  CDataType *mdGetDataType(void) const override;
  QuatVect dvqv_qvPlacement = QuatVect::Identity();
  void DrawOpaque(void) const override;
  void DrawTranslucent(void) const override;
};
// The three axes of a matrix (rotation columns from its translation) alike.
class CDebugViewMatrix : public CDebugObject {
public:
  CDataType *mdGetDataType(void) const override;
  Matrix34f dvm_mMatrix = Matrix34f::Identity();
  void DrawOpaque(void) const override;
  void DrawTranslucent(void) const override;
};
// A circle around the centre, facing the viewer, its label beside it.
class CDebugViewCircle : public CDebugObject {
public:
  CDataType *mdGetDataType(void) const override;
  Vector3f dvc_vCenter = Vector3f(0, 0, 0);
  FLOAT dvc_fRadius = 1.0f;
  COLOR dvc_col = 0xFFFFFFFFUL;
  void DrawTranslucent(void) const override;
};
// A box in its own placement, filled and outlined.
class CDebugViewBoundingBox : public CDebugObject {
public:
  CDataType *mdGetDataType(void) const override;
  Quaternion dvb_qRotation = Quaternion::Identity();
  Vector3f dvb_vPosition = Vector3f(0, 0, 0);
  Box3f dvb_box = Box3f(0, 0, 0, 0, 0, 0);
  COLOR dvb_colFill = 0x40FFFFFFUL;
  COLOR dvb_colLine = 0xFFFFFFFFUL;
  ULONG dvb_ulBoxFlags = 0;  // for the box drawing
  // Opaque boxes (fill alpha 255) in the opaque pass, the others and the
  // label in the translucent pass.
  void DrawOpaque(void) const override;
  void DrawTranslucent(void) const override;
};
// A plane (normal and distance) in its own placement.
class CDebugViewPlane : public CDebugObject {
public:
  CDataType *mdGetDataType(void) const override;
  Quaternion dvpl_qRotation = Quaternion::Identity();
  Vector3f dvpl_vPosition = Vector3f(0, 0, 0);
  Plane4f dvpl_plPlane = Plane4f(0, 1, 0, 0);
  COLOR dvpl_col = 0x40FFFFFFUL;
  void DrawOpaque(void) const override;
  void DrawTranslucent(void) const override;
};
// A pie slice between two angles (radians) in the plane of two of the
// placement's axes: x and z for heading, y and z for pitch.
class CDebugViewAngle : public CDebugObject {
public:
  CDataType *mdGetDataType(void) const override;
  Quaternion dva_qRotation = Quaternion::Identity();
  Vector3f dva_vPosition = Vector3f(0, 0, 0);
  FLOAT dva_fAngle0 = 0.0f, dva_fAngle1 = 0.0f;
  COLOR dva_col = 0x80FFFFFFUL;
};
class CDebugViewAngleH : public CDebugViewAngle {
public:
  CDataType *mdGetDataType(void) const override;
  void DrawTranslucent(void) const override;
};
class CDebugViewAngleP : public CDebugViewAngle {
public:
  CDataType *mdGetDataType(void) const override;
  void DrawTranslucent(void) const override;
};
// An entity's trail: its crumbs joined by lines, fading towards the oldest.
class CDebugViewEntityPath : public CDebugObject {
public:
  CDataType *mdGetDataType(void) const override;
  std::vector<Vector3f> dvep_avCrumbs;  // oldest first
  Time dvep_tmLastCrumb = {-100LL * 4294967296LL};
  COLOR dvep_colPath = 0xFFFFFFFFUL;
  // Appends the position once more than the configuration's period has
  // passed since the last crumb; past its most crumbs the oldest goes.
  void AddCrumb(const Vector3f &vPosition, const Time &tmNow);
  void DrawTranslucent(void) const override;
};

// A new object of the kind, charged to its data type; the list deletes it
// with that type (obDeleteObject) once it is listed (dbgAddDebugObject).
template<class T> T *dbgNewDebugObject(void) { return memNewTypedObject<T>(mdTypeOf<T>()); }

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
