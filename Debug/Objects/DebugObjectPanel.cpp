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
#include "Engine/Reflection/Values/ValueOperations.h"

static CFontInstance *dbg_pfiDebugFont = nullptr;

void dbgSetDebugFont(CFontInstance *pfi) { dbg_pfiDebugFont = pfi; }
CFontInstance *dbgGetDebugFont(void) { return dbg_pfiDebugFont; }

BOOL CDebugObject::IsShown(void) const {
  if (!dbgIsObjectDebugged(do_mhOwner.mh_ulHandle, do_mhOwner.mh_pdtDataType)) return FALSE;
  const CDebugConfig *pdc = dbgGetDebugConfig();
  const INDEX iSubObject = pdc != nullptr ? pdc->dc_iSubObject : 0;
  const INDEX iSubSubObject = pdc != nullptr ? pdc->dc_iSubSubObject : 0;
  if (do_iSubObject >= 0 && do_iSubObject != iSubObject) return FALSE;
  return do_iSubSubObject < 0 || do_iSubSubObject == iSubSubObject;
}

void CDebugObject::FormatInfoLine(CString &strLine, const CString &strValue) const {
  const CDebugConfig *pdc = dbgGetDebugConfig();
  void *pvOwner = do_mhOwner.mh_pdtDataType != nullptr ? do_mhOwner.GetObject() : nullptr;
  if (pdc != nullptr && pdc->dc_bDumpObjectNames && pvOwner != nullptr) {
    strLine = CString::PrintF("(%1) %2: %3\n", mdGetValueDisplayName(do_mhOwner.mh_pdtDataType, pvOwner), do_strName,
                              strValue);
  } else {
    strLine = CString::PrintF("%1: %2\n", do_strName, strValue);
  }
}

CString CDebugObject::GetText(void) const {
  CString strLine;
  GetInfoLine(strLine);
  return do_strText + strLine;
}

CString CDebugObject::GetPanelLine(void) const {
  const CString strText = GetText();
  if (strText.Length() == 0) return CString();
  return dbgFormatDebugObjectText(*this, strText);
}

Vector2f CDebugObject::DrawPanelLine(FLOAT fX, FLOAT fY) const {
  const Vector2f vSize = dbgDrawDebugObjectLabel(*this, fX, fY);
  if (GetText().Length() == 0) return Vector2f(DBG_EMPTY_PANEL_LINE_WIDTH, DBG_EMPTY_PANEL_LINE_HEIGHT);
  return vSize;
}

CString CDebugObject::GetLabel(void) const {
  if (!do_bDrawLabel) return CString();
  if (do_strText.Length() == 0) return do_strName;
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
  BOOL IsShown(INDEX i) const override { return dbgGetDebugObject(i)->IsShown(); }
  CString GetPanelLine(INDEX i) const override { return dbgGetDebugObject(i)->GetPanelLine(); }
  Vector2f DrawPanelLine(INDEX i, FLOAT fX, FLOAT fY) const override {
    return dbgGetDebugObject(i)->DrawPanelLine(fX, fY);
  }
  void DrawOpaque(INDEX i) const override { dbgGetDebugObject(i)->DrawOpaque(); }
  void DrawTranslucent(INDEX i) const override { dbgGetDebugObject(i)->DrawTranslucent(); }
  void DrawOpaqueExtras(void) const override {
    if (const SWorldIndexTables *prt = wldGetPropertiesReferences()) dbgRenderPropertyLinks(*prt);
  }
  CFontInstance *GetDebugFont(void) const override { return dbgGetDebugFont(); }
};
const CDebugObjectList dbg_dolList;
}  // namespace

void dbgRegisterDebugObjectPasses(void) { renSetDebugObjectSource(&dbg_dolList); }
void dbgUnregisterDebugObjectPasses(void) {
  if (renGetDebugObjectSource() == &dbg_dolList) renSetDebugObjectSource(nullptr);
}
