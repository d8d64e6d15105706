// What the scene's debug-object passes ask of each object: the display
// filter, the panel line and its drawing, the label, and the debug font; and
// the source through which the passes in the renderer reach the list.
#include "Debug/Objects/DebugObjects.h"
#include "Debug/Objects/DebugValues.h"
#include "Debug/Objects/PropertyLinks.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Rendering/Passes/DebugObjectPasses.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/World/Properties/WorldProperties.h"

// Null until a font is set. Only the pointer is kept here, so it must be cleared before the font
// instance is destroyed.
static CFontInstance *dbg_pfiDebugFont = nullptr;

void dbgSetDebugFont(CFontInstance *pfi) { dbg_pfiDebugFont = pfi; }
CFontInstance *dbgGetDebugFont(void) { return dbg_pfiDebugFont; }

BOOL CDebugObject::IsShown(void) const {
  if (!do_bVisible) return FALSE;
  // An object with an empty category skips this test and cannot be hidden by the category
  // selection.
  if (do_idCategory != IDENT() && !dbgIsCategoryActive(do_idCategory)) return FALSE;
  if (do_bFollowOwnerSelection) {
    const CDebugConfig *pdc = dbgGetDebugConfig();
    // Without a configuration or a selected owner the object passes. With owner A selected, an
    // object of owner B is hidden and one of A is shown.
    if (pdc != nullptr && pdc->dc_mhSelectedOwner != CMetaHandle() && pdc->dc_mhSelectedOwner != do_mhOwner) {
      return FALSE;
    }
  }
  return TRUE;
}

CString CDebugObject::GetPanelLine(void) const {
  const CString strText = GetText();
  if (strText.Length() == 0) return CString();
  return dbgFormatDebugObjectText(*this, strText);
}

Vector2f CDebugObject::DrawPanelLine(FLOAT fX, FLOAT fY) const {
  const Vector2f vSize = dbgDrawDebugObjectLabel(*this, fX, fY);
  // For an empty text the call above has drawn nothing, and the panel's constants decide the size
  // of the entry.
  if (GetText().Length() == 0) return Vector2f(DBG_EMPTY_PANEL_LINE_WIDTH, DBG_EMPTY_PANEL_LINE_HEIGHT);
  return vSize;
}

CString CDebugObject::GetLabel(void) const {
  if (!do_bDrawLabel) return CString();
  if (do_strText.Length() == 0) return do_strName;
  // A name "Speed" with the text "3" gives "Speed:" and "3" on two lines.
  return do_strName + ":\n" + do_strText;
}

void dbgDrawDebugObjectLabel3D(const CDebugObject &dob, const Vector3f &vPoint) {
  const CString strLabel = dob.GetLabel();
  if (strLabel.Length() == 0) return;
  gfuDrawText3DLabel(vPoint, strLabel, dob.do_colLabel, dob.do_colBackground);
}

namespace {
// The global list as the renderer's passes see it.
class CDebugObjectList : public IDebugObjectSource {
public:
  BOOL IsDebuggingAllowed(void) const override { return dbgIsDebuggingAllowed(); }
  INDEX Count(void) const override { return dbgGetDebugObjectCount(); }
  // The index is used without a check here and in the calls below, so it has to lie between 0 and
  // Count() - 1. Removing objects during a walk shifts the later ones down.
  BOOL IsShown(INDEX i) const override { return dbgGetDebugObject(i)->IsShown(); }
  CString GetPanelLine(INDEX i) const override { return dbgGetDebugObject(i)->GetPanelLine(); }
  Vector2f DrawPanelLine(INDEX i, FLOAT fX, FLOAT fY) const override {
    return dbgGetDebugObject(i)->DrawPanelLine(fX, fY);
  }
  void DrawOpaque(INDEX i) const override { dbgGetDebugObject(i)->DrawOpaque(); }
  void DrawTranslucent(INDEX i) const override { dbgGetDebugObject(i)->DrawTranslucent(); }
  void DrawOpaqueExtras(void) const override {
    // The links are drawn only while property references exist; a null pointer skips them.
    if (const SWorldIndexTables *prt = wldGetPropertiesReferences()) dbgRenderPropertyLinks(*prt);
  }
  CFontInstance *GetDebugFont(void) const override { return dbgGetDebugFont(); }
};
// The renderer is given this object's address, so it has static storage. It holds no data itself
// and reads the global list anew on each call.
const CDebugObjectList dbg_dolList;
}  // namespace

void dbgRegisterDebugObjectPasses(void) { renSetDebugObjectSource(&dbg_dolList); }
void dbgUnregisterDebugObjectPasses(void) {
  // Clears the source only while it is still this list, so a source registered since then stays in
  // place.
  if (renGetDebugObjectSource() == &dbg_dolList) renSetDebugObjectSource(nullptr);
}
