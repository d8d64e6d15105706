/*
 * Reads XML voice definitions into a CVoiceResource and registers the file type that does so.
 * RecognizeHeaderForLoading_t takes the declaration and the <VOICES> tag, and Load_t goes on from
 * there, so the two must run in that order on one stream. Below it VrReadRecord, VrReadText and
 * VrReadSound each start behind their own opening tag and take their closing tag. Errors travel in
 * the exception context, and one bad element fails the whole file.
 */
#include "Engine/Sound/Resources/Voices/VoiceResource.h"
#include "Engine/Sound/Resources/StaticSound.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Streams/StreamTextInput.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <cstring>

CDataType *CVoiceResource::mdGetDataType(void) const { return mdTypeOf<CVoiceResource>(); }
CDataType *CVoiceResourceFileType::mdGetDataType(void) const { return mdTypeOf<CVoiceResourceFileType>(); }

namespace {

// Skips white space up to the end of the text without failing there.
void VrSkipWhiteSpace(CExceptionContext &ec, CStream &strm) {
  while (!ec.HasException() && !strm.IsAtEOF()) {
    char ch = 0;
    // Peeked before it is read, so that the first character that is not white space stays in the
    // stream.
    strm.Peek_t(ec, &ch, 1);
    if (ec.HasException() || !strIsSpace((UBYTE)ch)) return;
    strm.Read_t(ec, &ch, 1);
  }
}

// Whether the word follows (after white space); taken when it does, else the
// stream stays before it. The end of the text is not a failure here.
BOOL VrFollows(CExceptionContext &ec, CStream &strm, const char *strWord) {
  // White space skipped here stays taken even when the word does not follow.
  VrSkipWhiteSpace(ec, strm);
  const SLONG slLength = (SLONG)strlen(strWord);
  // Fewer bytes left than the word needs means FALSE, not a read error: with 5 bytes left,
  // "<VOICE>" with its 7 cannot follow.
  if (ec.HasException() || strm.GetSize() - strm.GetPos() < slLength) return FALSE;
  // Words passed in must fit these 32 bytes; the longest used here, "<VOICES>", has 8. The closing
  // bracket is part of the comparison, which keeps "<VOICE>" and "<VOICES>" apart.
  char ach[32];
  strm.Peek_t(ec, ach, slLength);
  if (ec.HasException() || memcmp(ach, strWord, (size_t)slLength) != 0) return FALSE;
  strm.Read_t(ec, ach, slLength);
  return !ec.HasException();
}

// A SOUND element's FILE as a static sound; a name outside the content or a
// sound that does not load fails.
Ptr<CStaticSound> VrReadSound(CExceptionContext &ec, CStream &strm) {
  const CString strFile = xmlReadElementText_t(ec, strm, "FILE", TRUE);
  if (ec.HasException()) return nullptr;
  // Checked before the obtain, so a name outside the content is not even looked up.
  if (!filIsContentPath(strFile)) {
    ec.SetFileError("Sound file is not a content path.", strFile);
    return nullptr;
  }
  Ptr<CResource> pres;
  resObtainResource(pres, mdTypeOf<CStaticSound>(), 0, FALSE, TRUE, 3, strFile, "");
  if (pres.Get() == nullptr) {
    ec.SetFileError("Cannot load sound.", strFile);
    return nullptr;
  }
  Ptr<CStaticSound> pss = static_cast<CStaticSound *>(pres.Get());
  // When the closing tag is missing the sound is still returned, so the caller has to look at the
  // context before it uses the result.
  strm.ExpectWord_t(ec, "</SOUND>", TRUE);
  return pss;
}

// Reads one VALUE and then zero or more SOUND elements, in that order. Whatever is not a "<SOUND>"
// must be the closing tag, so an unknown element is an error.
void VrReadText(CExceptionContext &ec, CStream &strm, CVoiceText &vt) {
  vt.vt_strText = xmlReadElementText_t(ec, strm, "VALUE", TRUE);
  while (!ec.HasException() && VrFollows(ec, strm, "<SOUND>")) {
    Ptr<CStaticSound> pss = VrReadSound(ec, strm);
    if (ec.HasException()) return;
    vt.vt_apssSoundFiles.Push(pss);
  }
  if (!ec.HasException()) strm.ExpectWord_t(ec, "</TEXT>", TRUE);
}

// Reads the ID and then zero or more TEXT elements. Each text is pushed empty and filled in place;
// one left half read by an error goes away with the whole resource in Load_t.
void VrReadRecord(CExceptionContext &ec, CStream &strm, CVoiceRecord &vr) {
  const CString strID = xmlReadElementText_t(ec, strm, "ID", TRUE);
  if (ec.HasException()) return;
  vr.vr_idID = IDENT::FromString(strID);
  while (!ec.HasException() && VrFollows(ec, strm, "<TEXT>")) VrReadText(ec, strm, vr.vr_avtTexts.Push());
  if (!ec.HasException()) strm.ExpectWord_t(ec, "</VOICE>", TRUE);
}

}  // namespace

// Goes by the type of the file's default resource, derived types included. A null file or one
// without a default resource gives FALSE.
BOOL CVoiceResourceFileType::CanSave(CResourceFile *prf) {
  if (prf == nullptr) return FALSE;
  Ptr<CResource> pres = prf->GetDefaultResource();
  return pres.Get() != nullptr && mdIsDerivedFrom(pres->mdGetDataType(), mdTypeOf<CVoiceResource>());
}

// Writes nothing and always leaves an error; a null file only makes the name in it empty.
void CVoiceResourceFileType::Save_t(CExceptionContext &ec, CStream &, CResourceFile *prf) {
  ec.SetFileError("Saving of xml files is not supported.", prf != nullptr ? (const char *)prf->GetName() : "");
}

// Looks at the name alone; whether the XML holds voices is decided by RecognizeHeaderForLoading_t.
BOOL CVoiceResourceFileType::CanLoad(const char *strFileName) { return strMatchesWildcard(strFileName, "*.xml"); }

BOOL CVoiceResourceFileType::RecognizeHeaderForLoading_t(CExceptionContext &ec, CStream &strm) {
  // Taken before the UTF-8 mark is skipped, so that going back restores the mark too.
  const SLONG slStart = strm.GetPos();
  strm.SkipUTF8Mark_t(ec);
  BOOL bDeclaration = VrFollows(ec, strm, "<?xml");
  // Everything up to the line end is passed over, so the root tag has to stand on a later line. Of
  // a CR LF pair only the CR is taken here; the next VrFollows skips the LF as white space.
  if (bDeclaration) {
    // The rest of the declaration's line.
    while (!ec.HasException() && !strm.IsAtEOF()) {
      char ch = 0;
      strm.Read_t(ec, &ch, 1);
      if (ch == 10 || ch == 13) break;
    }
  }
  const BOOL bRoot = VrFollows(ec, strm, "<VOICES>");
  if (ec.HasException()) return FALSE;
  // Both are required. On success the stream is left behind "<VOICES>", where Load_t expects it.
  if (bDeclaration && bRoot) return TRUE;
  // Not ours: the next type looks at the same bytes.
  strm.SetPos_t(ec, slStart);
  return FALSE;
}

CResourceFile *CVoiceResourceFileType::Load_t(CExceptionContext &ec, CStream &strm) {
  if (ec.HasException()) return nullptr;
  // A plain pointer, unlike the resource below, so the failure path has to delete it by hand.
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(strm.GetDescription());
  Ptr<CVoiceResource> pvr = new (mdTypeOf<CVoiceResource>()) CVoiceResource;
  // Ends at the first thing that is not a "<VOICE>", such as the closing root tag, which is left
  // unread. A file without records gives an empty resource.
  while (!ec.HasException() && VrFollows(ec, strm, "<VOICE>")) {
    VrReadRecord(ec, strm, pvr->vrs_avrVoiceRecords.Push());
  }
  if (ec.HasException()) {
    // Nothing of a bad file stays: the records and their sounds go too.
    pvr = nullptr;
    obDeleteObject(prf);
    return nullptr;
  }
  prf->AssignResourceID(pvr.Get(), -1);
  return prf;
}

// One list for both calls below, so that registering and unregistering name the same entry.
#define VR_FILETYPE_NAMES "CVoiceResource", "Voice definitions", "*.xml", "CVoiceResource", "Voice resource"

namespace {
// Made once: the stock keeps the types for the whole run.
CVoiceResourceFileType *_pftVoices = nullptr;
}  // namespace

void sndRegisterVoiceResources(void) {
  // The browse entry is registered on each call while browse info exists, the file type itself
  // only on the first.
  if (resGetBrowseInfo() != nullptr) resRegisterFileType(VR_FILETYPE_NAMES);
  if (_pftVoices == nullptr) {
    _pftVoices = new (mdTypeOf<CVoiceResourceFileType>()) CVoiceResourceFileType;
    CResourceFileType::Register(_pftVoices);
  }
}

void sndUnregisterVoiceResources(void) {
  // Takes back the browse entry only. _pftVoices stays set, so registering again makes no second
  // file type.
  if (resGetBrowseInfo() != nullptr) resUnregisterFileType(VR_FILETYPE_NAMES);
}

namespace {
constexpr SDeclMember _admVoiceText[] = {
  MD_MEMBER(CVoiceText, vt_strText, "CString"),
  MD_MEMBER(CVoiceText, vt_apssSoundFiles, mdByIndex(1)),
};
constexpr SDeclMember _admVoiceRecord[] = {
  MD_MEMBER(CVoiceRecord, vr_idID, "IDENT"),
  MD_MEMBER(CVoiceRecord, vr_avtTexts, mdByIndex(2)),
};
constexpr SDeclMember _admVoiceResource[] = {
  MD_MEMBER(CVoiceResource, vrs_avrVoiceRecords, mdByIndex(3)),
};
// The numbers tie the nested types together: 3 is the array of records, whose texts are 2, whose
// sounds are 1, an array of the pointer type 0. The mdByIndex calls in the member lists above use
// the same numbers and must change with them.
constexpr SDeclRecord _adrVoiceResource[] = {
  mdSmartPointerType(0, "Ptr<CStaticSound>", "CStaticSound"),
  mdStaticStackArrayType(1, "CStaticStackArray<Ptr<CStaticSound>>", mdByIndex(0)),
  mdStaticStackArrayType(2, "CStaticStackArray<CVoiceText>", "CVoiceText"),
  mdStaticStackArrayType(3, "CStaticStackArray<CVoiceRecord>", "CVoiceRecord"),
  mdStruct<CVoiceText>("CVoiceText").Members(_admVoiceText),
  mdStruct<CVoiceRecord>("CVoiceRecord").Members(_admVoiceRecord),
  mdStruct<CVoiceResource>("CVoiceResource").Base("CResource").Members(_admVoiceResource),
  mdStruct<CVoiceResourceFileType>("CVoiceResourceFileType").Base("CResourceFileType"),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Sound/VoiceResource", _adrVoiceResource);
