/*
 * Reads an option description in one forward pass and hands each item to a sink as soon as its
 * parts are read, without keeping a list. A single item object is filled again for each element,
 * so a sink must copy what it wants to keep. Errors travel in the exception context, which is
 * tested after nearly every read. The two helpers beside the reader decide whether an item gets a
 * row and record its declared default.
 */
#include "Game/Menus/Screens/Options/Customize/OptionDescription.h"
#include "Engine/Base/Text/XMLReader.h"
#include "Engine/Base/Text/TextInput.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include <cmath>
#include <cstring>

namespace {

// An unreadable end becomes 0 and raises no error: min="x" max="2" gives a slider from 0 to 2.
FLOAT OdReadNumber(const CString &str) {
  FLOAT f = 0.0f;
  if (strScanF(str, "%1", &f) < 0) f = 0.0f;
  return f;
}

// The comparison is case-sensitive, so "Slider" is OWK_OTHER.
EOptionWidgetKind OdKindOf(const CString &strType) {
  if (strcmp(strType, "slider") == 0) return OWK_SLIDER;
  if (strcmp(strType, "checkbox") == 0) return OWK_CHECKBOX;
  if (strcmp(strType, "multichoice") == 0) return OWK_MULTICHOICE;
  return OWK_OTHER;
}

// The widget element of an item, its start tag already named.
void OdReadWidget_t(CExceptionContext &ec, CXMLReader &xr, COptionDescriptionItem &odi) {
  odi.odi_strType = xr.ReadAttribute_t(ec, "type");      if (ec.HasException()) return;
  odi.odi_eKind = OdKindOf(odi.odi_strType);
  if (odi.odi_eKind == OWK_SLIDER) {
    odi.odi_fMin = OdReadNumber(xr.ReadAttribute_t(ec, "min"));  if (ec.HasException()) return;
    odi.odi_fMax = OdReadNumber(xr.ReadAttribute_t(ec, "max"));  if (ec.HasException()) return;
  } else if (odi.odi_eKind == OWK_MULTICHOICE) {
    while (xr.PeekStartTag_t(ec, "choice")) {
      CWidgetCvarOption &wco = odi.odi_awcoChoices.Push();
      wco.wco_strValue = xr.ReadAttribute_t(ec, "value");  if (ec.HasException()) return;
      wco.wco_strName = xr.ReadAttribute_t(ec, "name");    if (ec.HasException()) return;
      xr.ExpectEndTag_t(ec, "choice");                     if (ec.HasException()) return;
    }
    // The peek also ends the loop when it fails, so an error must be told apart from the last
    // choice here.
    if (ec.HasException()) return;
  }
  xr.ExpectEndTag_t(ec, "widget");
}

}  // namespace

void menRecordOptionItem(CStaticStackArray<CWidgetCvarOption> &awcoItems, const char *strCvar) {
  CWidgetCvarOption &wco = awcoItems.Push();
  wco.wco_strName = strCvar;
  CString strCurrent;
  // The query writes the declared default straight into the new record; the current value is only
  // a by-product and is dropped.
  cvarGetValues(strCvar, strCurrent, wco.wco_strValue);
}

BOOL menOptionItemHasRow(const COptionDescriptionItem &odi) {
  switch (odi.odi_eKind) {
    case OWK_CHECKBOX:
    case OWK_MULTICHOICE: return TRUE;
    case OWK_SLIDER:
      // NaN and infinite ends fail the first tests. The last one catches finite ends whose
      // distance overflows, such as -3e38 and 3e38.
      return std::isfinite(odi.odi_fMin) && std::isfinite(odi.odi_fMax) && odi.odi_fMin < odi.odi_fMax &&
             std::isfinite(odi.odi_fMax - odi.odi_fMin);
    default: return FALSE;
  }
}

void menReadOptionDescription_t(CExceptionContext &ec, CTextInput &ti, COptionDescriptionSink &ods) {
  CXMLReader xr;
  xr.Open_t(ec, ti);                                     if (ec.HasException()) return;
  const CString strFile = ti.GetDescription();
  xr.ExpectStartTag_t(ec, "menu");                       if (ec.HasException()) return;
  COptionDescriptionItem odi;
  odi.odi_strFile = strFile;
  while (xr.PeekStartTag_t(ec, "item")) {
    // The item object is reused, so without this the choices of one multi-choice would show up in
    // the next.
    odi.odi_awcoChoices.PopAll();
    odi.odi_eKind = OWK_OTHER;
    odi.odi_fMin = odi.odi_fMax = 0.0f;
    odi.odi_strCvar = xr.ReadAttribute_t(ec, "cvar");       if (ec.HasException()) return;
    odi.odi_strName = xr.ReadAttribute_t(ec, "name");       if (ec.HasException()) return;
    odi.odi_strTooltip = xr.ReadAttribute_t(ec, "tooltip"); if (ec.HasException()) return;
    xr.ExpectStartTag_t(ec, "widget");                      if (ec.HasException()) return;
    // Taken before the widget's attributes and choices move the reader on, so that a warning names
    // the line of the widget itself.
    odi.odi_iWidgetLine = xr.xr_iLine;
    OdReadWidget_t(ec, xr, odi);                            if (ec.HasException()) return;
    ods.OnItemWidget(odi);
    xr.ExpectEndTag_t(ec, "item");                          if (ec.HasException()) return;
    ods.OnItemEnd(odi);
  }
  if (ec.HasException()) return;
  xr.ExpectEndTag_t(ec, "menu");
}
