#pragma once
// The subtitles of a static sound: the items of the ".srt" file beside its
// WAV file, which the HUD shows while the sound plays. A static sound makes
// the record and loads it when the file exists.
//
//   pssSubtitles->Load("Content/Voices/Hello.srt");

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Sound/Resources/Subtitles/SubtitleItem.h"

class CExceptionContext;
class CStream;

class CSoundSubtitles : public CObject {
public:
  Ptr<CTextResource> ss_ptrText;          // the file's text
  CStaticStackArray<CSubtitleItem> ss_asiSubtitles;  // in file order

  CSoundSubtitles() { ss_asiSubtitles.SetAllocationStep(16); }
  CDataType *mdGetDataType(void) const override;
  // Reads the items of the trusted text file. Never fails as a whole: bad
  // entries are logged and skipped or end the reading; what was read stays.
  void Load(const char *strFileName);
  // The items of a SubRip text behind those held; the file name is for
  // the warnings. Only a read error of the stream is left in the context.
  void ReadItems_t(CExceptionContext &ec, CStream &strm, const char *strFileName);
};
