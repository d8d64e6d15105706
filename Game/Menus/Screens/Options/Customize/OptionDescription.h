#pragma once
// Option description files: small XML files that list console variables as
// option rows. After the declaration, the root "menu" holds "item" elements
// in file order:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <menu>
//     <item cvar="gfx_fGamma" name="Menu.Gamma=Gamma" tooltip="Menu.GammaTip=...">
//       <widget type="slider" min="0.5" max="2"/>
//     </item>
//     <item cvar="gfx_bVSync" name="Menu.VSync=V-sync" tooltip="">
//       <widget type="checkbox"/>
//     </item>
//     <item cvar="gfx_iShadows" name="Menu.Shadows=Shadows" tooltip="">
//       <widget type="multichoice">
//         <choice value="0" name="Menu.Off=Off"/>
//         <choice value="1" name="Menu.On=On"/>
//       </widget>
//     </item>
//   </menu>
//
// Attributes stand in the order shown. The reader hands each item to a sink
// twice: once its widget is read (the screen makes the row then) and once
// its end tag is read (the screen records the item then). The first error
// stops the reading with the reader's message in the context; what the sink
// was handed before stays.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Log/Exception.h"
#include "Game/Menus/Framework/Widget.h"

class CTextInput;

enum EOptionWidgetKind {
  OWK_OTHER = 0,  // a type the screen has no row for
  OWK_SLIDER = 1,
  OWK_CHECKBOX = 2,
  OWK_MULTICHOICE = 3,
};

class COptionDescriptionItem {
public:
  CString odi_strCvar;
  CString odi_strName;     // the row's label (a translation string)
  CString odi_strTooltip;
  CString odi_strType;     // as written
  EOptionWidgetKind odi_eKind = OWK_OTHER;
  // A slider's ends; numbers that do not read are 0.
  FLOAT odi_fMin = 0.0f;
  FLOAT odi_fMax = 0.0f;
  // A multi-choice's choices in file order: wco_strName the text,
  // wco_strValue the value.
  CStaticStackArray<CWidgetCvarOption> odi_awcoChoices;
  // Where the widget element starts: the file's description and line.
  CString odi_strFile;
  INDEX odi_iWidgetLine = 0;
};

class COptionDescriptionSink {
public:
  virtual ~COptionDescriptionSink() = default;
  // The item's widget element has been read.
  virtual void OnItemWidget(const COptionDescriptionItem &odi) { (void)odi; }
  // The item's end tag has been read.
  virtual void OnItemEnd(const COptionDescriptionItem &odi) = 0;
};

// Whether the item makes a row: a check box, a multi-choice, or a slider
// whose ends are numbers with the minimum below the maximum (its place
// divides by the range's length); no other type.
BOOL menOptionItemHasRow(const COptionDescriptionItem &odi);

// The customise screen's record of an item: the variable's name and its
// declared default value text (empty for a variable that is not declared,
// which the value query reports).
void menRecordOptionItem(CStaticStackArray<CWidgetCvarOption> &awcoItems, const char *strCvar);

// Reads the whole description from the input (the declaration first).
void menReadOptionDescription_t(CExceptionContext &ec, CTextInput &ti, COptionDescriptionSink &ods);
