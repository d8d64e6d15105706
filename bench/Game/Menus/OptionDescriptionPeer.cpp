/*
 * Reads an option description through a tinyxml2 document: the parse builds the whole tree, then
 * one walk over the item elements fills a single reused item and appends a record for each.
 * Attributes that are missing become empty text or zero on the way. The walk stops with false at
 * the first item without a widget, and records appended before it stay in the caller's array.
 */
#include "bench/Game/Menus/OptionDescriptionPeer.h"
#include "Engine/Base/Format/FormatArgs.h"
#include <tinyxml2.h>
#include <cstring>

namespace {

// A missing attribute and text that doesn't scan both give 0.
FLOAT OdpNumber(const char *str) {
  FLOAT f = 0.0f;
  if (str == nullptr || strScanF(str, "%1", &f) < 0) f = 0.0f;
  return f;
}

// Turns a missing attribute into empty text, so that no null pointer reaches the item.
const char *OdpText(const tinyxml2::XMLElement *pel, const char *strName) {
  const char *str = pel->Attribute(strName);
  return str != nullptr ? str : "";
}

}  // namespace

bool benchTinyXML2ReadOptionDescription(const char *pchBytes, size_t ctBytes,
                                        CStaticStackArray<CWidgetCvarOption> &awcoItems, INDEX &ctRows) {
  tinyxml2::XMLDocument doc;
  if (doc.Parse(pchBytes, ctBytes) != tinyxml2::XML_SUCCESS) return false;
  const tinyxml2::XMLElement *pelMenu = doc.FirstChildElement("menu");
  if (pelMenu == nullptr) return false;
  COptionDescriptionItem odi;
  for (const tinyxml2::XMLElement *pelItem = pelMenu->FirstChildElement("item"); pelItem != nullptr;
       pelItem = pelItem->NextSiblingElement("item")) {
    const tinyxml2::XMLElement *pelWidget = pelItem->FirstChildElement("widget");
    if (pelWidget == nullptr) return false;
    // The item is shared by the whole walk, so the choices of the one before must go; otherwise a
    // slider after a multi-choice would still carry five of them.
    odi.odi_awcoChoices.PopAll();
    odi.odi_strCvar = OdpText(pelItem, "cvar");
    odi.odi_strName = OdpText(pelItem, "name");
    odi.odi_strTooltip = OdpText(pelItem, "tooltip");
    odi.odi_strType = OdpText(pelWidget, "type");
    odi.odi_iWidgetLine = pelWidget->GetLineNum();
    // Range and kind are reset for the same reason: a check box after a slider would keep its
    // range, and a widget of another type its kind.
    odi.odi_fMin = odi.odi_fMax = 0.0f;
    odi.odi_eKind = OWK_OTHER;
    if (strcmp(odi.odi_strType, "slider") == 0) {
      odi.odi_eKind = OWK_SLIDER;
      odi.odi_fMin = OdpNumber(pelWidget->Attribute("min"));
      odi.odi_fMax = OdpNumber(pelWidget->Attribute("max"));
    } else if (strcmp(odi.odi_strType, "checkbox") == 0) {
      odi.odi_eKind = OWK_CHECKBOX;
    } else if (strcmp(odi.odi_strType, "multichoice") == 0) {
      odi.odi_eKind = OWK_MULTICHOICE;
      for (const tinyxml2::XMLElement *pelChoice = pelWidget->FirstChildElement("choice"); pelChoice != nullptr;
           pelChoice = pelChoice->NextSiblingElement("choice")) {
        CWidgetCvarOption &wco = odi.odi_awcoChoices.Push();
        wco.wco_strValue = OdpText(pelChoice, "value");
        wco.wco_strName = OdpText(pelChoice, "name");
      }
    }
    // Adds to the caller's count and never zeroes it.
    if (menOptionItemHasRow(odi)) ctRows++;
    menRecordOptionItem(awcoItems, odi.odi_strCvar);
  }
  return true;
}
