#pragma once
// CText: an editable text as a resource (script sources derive from it): its
// hard lines, runs of attributes, the markers bound to it and an optional
// colorizer. Every text is listed in a global list from construction to
// destruction; texts are made on the loader thread too, so the list has a
// lock of its own.

#include "Engine/Files/Resources/Resource.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Memory/Handle.h"

// One hard line of a text: its characters up to and including its line
// feed (the last line may have none) and one attribute byte per character,
// which editing tools set (zero when the line is made).
class CHardLine : public CObject {
public:
  CString hl_strLine;
  CStaticStackArray<UBYTE> hl_aubAttributes;

  CHardLine() { hl_aubAttributes.SetAllocationStep(16); }
  explicit CHardLine(const CString &strLine);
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

class CText;

// A place that a tool marks in a text (a breakpoint, an error): a hard line
// of the text of a file. Markers belong to the tools and outlive the texts
// they mark: each waits in a global list, from construction to destruction,
// for a text of its file to bind it (CScriptSource::BindWaitingReferences).
class CTextMarker : public CObject {
public:
  CString tm_strFileName;
  INDEX tm_iHardLine = 0;
  Handle<CText> tm_htxtText;  // the text that bound it, or null

  CTextMarker();
  // Leaves the global list and the list of the text that bound it.
  ~CTextMarker() override;
  CTextMarker(const CTextMarker &) = delete;
  CTextMarker &operator=(const CTextMarker &) = delete;
  CDataType *mdGetDataType(void) const override;
};

// Colours the text's lines; the script editor derives its colorizers.
class CTextColorizer : public CObject {
public:
  CDataType *mdGetDataType(void) const override;
};

class CText : public CResource {
public:
  CDynamicContainer<CHardLine> txt_chlHardLines;      // owned; at least one
  CStaticStackArray<STextAttribute> txt_aatAttributes;
  CDynamicContainer<CTextMarker> txt_ctmTextMarkers;  // bound to it, not owned
  CTextColorizer *txt_ptcTextColorizer = nullptr;     // owned

  // One default attribute run and one empty line; joins the global list.
  CText();
  CText(const CText &) = delete;
  CText &operator=(const CText &) = delete;
  // Its markers wait again.
  ~CText() override;
  CDataType *mdGetDataType(void) const override;

  // Replaces the hard lines by those of the text: each runs up to and
  // including a line feed, the last to the end (so a text ending in a line
  // feed has no empty last line); the empty text gives one empty line.
  // Counts one change.
  void SetText(const char *strText);
  // The hard lines joined: the text exactly as set.
  CString GetText(void) const;
};

// The markers waiting in the global list for the file (ASCII case ignored),
// in the order they were made.
void txtGetMarkersOfFile(const char *strFileName, CDynamicContainer<CTextMarker> &ctm);

// The number of live texts, and whether a text is listed.
INDEX txtGetTextCount(void);
BOOL txtIsListed(const CText *ptxt);
