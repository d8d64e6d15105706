#pragma once
// CText: an editable text as a resource (script sources derive from it): its
// hard lines, runs of attributes, markers and an optional colorizer. Every
// text is listed in a global list from construction to destruction; texts
// are made on the loader thread too, so the list has a lock of its own.

#include "Engine/Files/Resources/Resource.h"
#include "Engine/Base/Containers/StaticStackArray.h"

// One line of the text as typed, with the places where it wraps.
class CTextLine : public CObject {
public:
  CString tl_strText;
  CStaticStackArray<INDEX> tl_aiSoftBreaks;
  CTextLine() { tl_aiSoftBreaks.SetAllocationStep(16); }
  CDataType *mdGetDataType(void) const override;
};

// The look of the text from a character on.
struct STextAttribute {
  INDEX ta_iFirstChar = -1;
  COLOR ta_colColor = 0xff000000UL;
  INDEX ta_iStyle = 0;
  INDEX ta_iSize = 0;
  IDENT ta_idFont = IDENT("Font.Default_Fixed");
};

// A marked place in the text (a breakpoint, an error).
struct STextMarker {
  INDEX tm_iLine = 0;
  INDEX tm_iType = 0;
};

// Colours the text's lines; the script editor derives its colorizers.
class CTextColorizer : public CObject {
public:
  CDataType *mdGetDataType(void) const override;
};

class CText : public CResource {
public:
  CDynamicContainer<CTextLine> txt_chlHardLines;      // owned
  CStaticStackArray<STextAttribute> txt_aatAttributes;
  CStaticStackArray<STextMarker> txt_ctmTextMarkers;
  CTextColorizer *txt_ptcTextColorizer = nullptr;     // owned

  // One default attribute run and one empty line; joins the global list.
  CText();
  CText(const CText &) = delete;
  CText &operator=(const CText &) = delete;
  ~CText() override;
  CDataType *mdGetDataType(void) const override;
};

// The number of live texts, and whether a text is listed.
INDEX txtGetTextCount(void);
BOOL txtIsListed(const CText *ptxt);
