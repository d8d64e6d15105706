#pragma once
// Voice definitions: spoken lines under identifiers, each line's text with
// the static sounds that speak it, loaded from an XML file (".xml") by its
// own file type. The game's voice service looks lines up by identifier.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Files/Resources/ResourceFileType.h"

class CStaticSound;

class CVoiceText {
public:
  CString vt_strText;
  CStaticStackArray<Ptr<CStaticSound>> vt_apssSoundFiles;

  CVoiceText() { vt_apssSoundFiles.SetAllocationStep(16); }
};

class CVoiceRecord {
public:
  IDENT vr_idID;
  CStaticStackArray<CVoiceText> vr_avtTexts;

  CVoiceRecord() { vr_avtTexts.SetAllocationStep(16); }
};

class CVoiceResource : public CResource {
public:
  CStaticStackArray<CVoiceRecord> vrs_avrVoiceRecords;   // in file order

  CVoiceResource() { vrs_avrVoiceRecords.SetAllocationStep(16); }
  CDataType *mdGetDataType(void) const override;
};

// The XML form, read with the engine's text words: upper-case element
// names, no attributes, the entities &lt; &gt; &quot; &apos; and &amp;.
//
//   <?xml version="1.0"?>
//   <VOICES>
//     <VOICE><ID>Hello</ID>
//       <TEXT><VALUE>Hello there.</VALUE><SOUND><FILE>Content/Voices/Hello.wav</FILE></SOUND></TEXT>
//     </VOICE>
//   </VOICES>
class CVoiceResourceFileType : public CResourceFileType {
public:
  CDataType *mdGetDataType(void) const override;
  // A file whose default resource is a voice resource.
  BOOL CanSave(CResourceFile *prf) override;
  // Always fails with "Saving of xml files is not supported.".
  void Save_t(CExceptionContext &ec, CStream &strm, CResourceFile *prf) override;
  BOOL CanLoad(const char *strFileName) override;
  // An optional UTF-8 mark, then "<?xml" (its line dropped) and "<VOICES>",
  // both needed. Recognised, it leaves the stream after "<VOICES>" for
  // loading; otherwise where it was.
  BOOL RecognizeHeaderForLoading_t(CExceptionContext &ec, CStream &strm) override;
  // The VOICE elements from the stream's position. Any failure (a missing
  // word, a sound that does not load, a sound named outside the content)
  // fails the whole file.
  CResourceFile *Load_t(CExceptionContext &ec, CStream &strm) override;
};

// The voice file type and the class offered for editing, while the sound
// service runs.
void sndRegisterVoiceResources(void);
void sndUnregisterVoiceResources(void);
