/*
 * Loads a movie's subtitles and credits from SubRip-style text and answers which entries are
 * active at a given time. MsReadEntries does the parsing for both and passes each entry to a
 * lambda that stores it. Tag attributes add sounds, a style and events to subtitles, and a
 * position to credits. Sounds are obtained in a separate pass after the subtitles are read,
 * because that pass works on the collected file names. sndLoadMovieSubtitles finds the files and
 * runs these steps in order.
 */
#include "Engine/Sound/Resources/Subtitles/MovieSubtitles.h"
#include "Engine/Sound/Resources/Subtitles/SubRipReader.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <strings.h>

// Both times, two-digit hours, minutes and seconds and three-digit
// milliseconds with the arrow between them.
#define MS_TIME_LINE_CHARS 29

CJorrMovieSubtitles::CJorrMovieSubtitles() {
  jms_aciCredits.SetAllocationStep(16);
  jms_asiSubtitles.SetAllocationStep(16);
  jms_aiShown.SetAllocationStep(16);
  jms_apscChannels.SetAllocationStep(16);
  jms_asetEvents.SetAllocationStep(16);
}

CJorrMovieSubtitles::~CJorrMovieSubtitles() {
  // PlaySound made these channels with new and this object owns them. They go before the items
  // that hold the sounds they play.
  jms_apscChannels.DeleteAll();
  // The arrays destroy their items last first.
  jms_asetEvents.Clear();
  jms_asiSubtitles.Clear();
  jms_aciCredits.Clear();
}

CDataType *CJorrMovieSubtitles::mdGetDataType(void) const { return mdTypeOf<CJorrMovieSubtitles>(); }

// Both limits are exclusive: an item from 1.0 to 2.5 is active at 1.5 but not at exactly 1.0 or
// 2.5. An item with both times zero is never active. Found items are added to what apsi already
// holds, and the pointers lead into jms_asiSubtitles, so they hold only while that array is
// unchanged.
void CJorrMovieSubtitles::GetActiveItems(CStaticStackArray<CSubtitleItem *> &apsi, FLOAT fTime) {
  for (INDEX i = 0; i < jms_asiSubtitles.Count(); i++) {
    CSubtitleItem &si = jms_asiSubtitles[i];
    if (si.si_fTimeStart < fTime && fTime < si.si_fTimeStop) apsi.Push(&si);
  }
}

void CJorrMovieSubtitles::GetActiveLines(CStaticStackArray<CCreditsItem *> &apci, FLOAT fTime) {
  for (INDEX i = 0; i < jms_aciCredits.Count(); i++) {
    CCreditsItem &ci = jms_aciCredits[i];
    if (ci.ci_fTimeStart < fTime && fTime < ci.ci_fTimeStop) apci.Push(&ci);
  }
}

// Uses the same exclusive limits as the items, so a track is active together with the subtitle it
// came from.
void CJorrMovieSubtitles::GetActiveTracks(CStaticStackArray<CSubtitleEventTrack *> &apset, FLOAT fTime) {
  for (INDEX i = 0; i < jms_asetEvents.Count(); i++) {
    CSubtitleEventTrack &set = jms_asetEvents[i];
    if (set.set_fTimeStart < fTime && fTime < set.set_fTimeStop) apset.Push(&set);
  }
}

// Joins the groups in order into one list and leaves out empty lines. Earlier content of astrOut
// is dropped.
void CJorrMovieSubtitles::CollectLines(CStaticStackArray<CString> &astrOut,
                                       const CStaticStackArray<const CStaticStackArray<CString> *> &apastrGroups) {
  astrOut.Clear();
  astrOut.SetAllocationStep(16);
  for (INDEX iGroup = 0; iGroup < apastrGroups.Count(); iGroup++) {
    const CStaticStackArray<CString> &astr = *apastrGroups[iGroup];
    for (INDEX i = 0; i < astr.Count(); i++) {
      if (!astr[i].IsEmpty()) astrOut.Push(astr[i]);
    }
  }
}

namespace {

// Reads the entries of a movie's SubRip file, handing each to the reader's
// take: its times (zero when the time line is bad), the attributes of the
// first line's tag and its lines. The end of the file ends the reading, as
// does a time line that does not begin with a time or the end of the text
// right after one.
template<class TakeEntry>
void MsReadEntries(const char *strFileName, const char *strBadTimeWarning, TakeEntry takeEntry) {
  CExceptionContext ec;
  CStream strm;
  strm.Open_t(ec, strFileName, "r");
  // A failed open skips the mark and the loop and goes straight to the error message at the end.
  if (!ec.HasException()) strm.SkipUTF8Mark_t(ec);
  INDEX iNumber = 0;
  while (!ec.HasException() && srtReadEntryNumber(ec, strm, iNumber)) {
    CString strLine;
    if (!srtReadLine(ec, strm, strLine)) break;
    strLine.Trim();
    SSubRipTimes srt = srtScanTimes(strLine);
    if (!srt.srt_bStart) break;
    // "00:00:01,000 --> 00:00:02,500" has 12 + 5 + 12 = 29 characters. With another count or no
    // stop time the entry is still stored, but its zero times keep it from ever being active, and
    // reading goes on with the next one.
    if (!srt.srt_bStop || srt.srt_ctChars != MS_TIME_LINE_CHARS) {
      conWarning(strBadTimeWarning, iNumber, strFileName);
      srt.srt_fStart = 0.0f;
      srt.srt_fStop = 0.0f;
    }
    CString strFirst;
    if (!srtReadLine(ec, strm, strFirst)) break;
    CStaticStackArray<SSubRipAttribute> asra;
    // The text starts as the whole first line, the value meant for a line from which no tag is
    // split.
    CString strWord, strText = strFirst;
    srtSplitTag(strFirst, strWord, asra, strText);
    CStaticStackArray<CString> astrLines;
    // A first line that holds nothing but a tag adds no empty line to the text.
    if (!strText.IsEmpty()) astrLines.Push(strText);
    // An empty first line already ends the entry; reading on would swallow the number of the next
    // one.
    if (!strFirst.IsEmpty()) {
      while (srtReadLine(ec, strm, strLine) && !strLine.IsEmpty()) astrLines.Push(strLine);
    }
    // An entry cut off by a read error is not stored; those before it stay.
    if (ec.HasException()) break;
    takeEntry(srt, strm, asra, astrLines);
  }
  // The callers have no context to receive the exception, so it ends in the log.
  if (ec.HasException()) conError("%1\n", ec.GetText());
}

// "x,y": both or neither are taken.
void MsScanPosition(const CString &strValue, CCreditsItem &ci) {
  const char *pch = strValue.ConstData();
  char *pchEnd = nullptr;
  // "10,20" gives 10 and 20. "10" and "10,x" change nothing, as the item is written after both
  // numbers are read. Text after the second number is ignored.
  const long long llX = strtoll(pch, &pchEnd, 10);
  if (pchEnd == pch || *pchEnd != ',') return;
  pch = pchEnd + 1;
  const long long llY = strtoll(pch, &pchEnd, 10);
  if (pchEnd == pch) return;
  // The numbers are read as long long and clamped, so a value too large for INDEX becomes its
  // limit instead of wrapping: 3000000000 becomes 2147483647.
  ci.ci_iPosX = (INDEX)std::clamp<long long>(llX, INT32_MIN, INT32_MAX);
  ci.ci_iPosY = (INDEX)std::clamp<long long>(llY, INT32_MIN, INT32_MAX);
}

}  // namespace

void CJorrMovieSubtitles::LoadSubtitles(const char *strFileName) {
  MsReadEntries(strFileName, "Error while reading subtitle %1 of %2.\n",
                [&](const SSubRipTimes &srt, CStream &strm, const CStaticStackArray<SSubRipAttribute> &asra,
                    const CStaticStackArray<CString> &astrLines) {
                  CSubtitleItem &si = jms_asiSubtitles.Push();
                  si.si_fTimeStart = srt.srt_fStart;
                  si.si_fTimeStop = srt.srt_fStop;
                  si.si_astrLines = astrLines;
                  // The events of one entry gather in a single track, which gets the entry's times
                  // below.
                  CSubtitleEventTrack set;
                  for (INDEX i = 0; i < asra.Count(); i++) {
                    const SSubRipAttribute &sra = asra[i];
                    if (sra.sra_strName.IsEmpty() || sra.sra_strValue.IsEmpty()) continue;
                    // Several sound attributes add up, while a later style replaces an earlier
                    // one.
                    if (strcasecmp(sra.sra_strName, "sound") == 0) si.si_astrSoundFiles.Push(sra.sra_strValue);
                    if (strcasecmp(sra.sra_strName, "style") == 0) si.si_strStyle = sra.sra_strValue;
                    if (strcasecmp(sra.sra_strName, "event") != 0) continue;
                    // The name reaches the playback's target: only plain names.
                    if (!CSubtitleEvent::IsValidName(sra.sra_strValue)) {
                      conWarning("Bad event name detected in subtitles %1\n", strm.GetDescription());
                      continue;
                    }
                    CSubtitleEvent *pse = new (mdTypeOf<CSubtitleEvent>()) CSubtitleEvent;
                    pse->se_strName = sra.sra_strValue;
                    set.set_asteEvents.Push().ste_pseEvent = pse;
                  }
                  // The subtitle itself is already stored; an entry without valid events just adds
                  // no track.
                  if (set.set_asteEvents.Count() == 0) return;
                  set.set_fTimeStart = srt.srt_fStart;
                  set.set_fTimeStop = srt.srt_fStop;
                  jms_asetEvents.Push(set);
                });
}

void CJorrMovieSubtitles::LoadCredits(const char *strFileName) {
  MsReadEntries(strFileName, "Error while reading credits subtitle %1 of %2.\n",
                [&](const SSubRipTimes &srt, CStream &strm, const CStaticStackArray<SSubRipAttribute> &asra,
                    const CStaticStackArray<CString> &astrLines) {
                  CCreditsItem &ci = jms_aciCredits.Push();
                  ci.ci_fTimeStart = srt.srt_fStart;
                  ci.ci_fTimeStop = srt.srt_fStop;
                  ci.ci_astrLines = astrLines;
                  for (INDEX i = 0; i < asra.Count(); i++) {
                    const SSubRipAttribute &sra = asra[i];
                    // An empty name or value is reported here, whereas LoadSubtitles passes over
                    // it silently.
                    if (sra.sra_strName.IsEmpty() || sra.sra_strValue.IsEmpty()) {
                      conWarning("Empty value detected in credits subtitles %1\n", strm.GetDescription());
                    } else if (strcasecmp(sra.sra_strName, "pos") == 0) {
                      MsScanPosition(sra.sra_strValue, ci);
                    }
                  }
                });
}

// Appends to the items' sounds, so it is meant to run once after LoadSubtitles; a second run would
// add the sounds again.
void CJorrMovieSubtitles::ObtainSounds(BOOL bBackground) {
  for (INDEX iItem = 0; iItem < jms_asiSubtitles.Count(); iItem++) {
    CSubtitleItem &si = jms_asiSubtitles[iItem];
    for (INDEX iFile = 0; iFile < si.si_astrSoundFiles.Count(); iFile++) {
      const CString &strFile = si.si_astrSoundFiles[iFile];
      // Names from content stay inside the content folders.
      if (!filIsContentPath(strFile)) continue;
      // The slot is added before the sound is obtained and stays with a null pointer if nothing
      // comes back. A refused name gets no slot, so the indices of si_assSounds and
      // si_astrSoundFiles can differ.
      CSubtitleSound &ss = si.si_assSounds.Push();
      Ptr<CResource> pres;
      resObtainResource(pres, mdTypeOf<CBaseSound>(), bBackground ? 1 : 0, FALSE, TRUE, 3, strFile, "");
      ss.ss_pbsSound = static_cast<CBaseSound *>(pres.Get());
    }
  }
}

// Returns null when no file is found; otherwise the caller owns the result, which may be empty if
// a file could not be read.
CJorrMovieSubtitles *sndLoadMovieSubtitles(const char *strMovieFile, BOOL bBackground, BOOL bCredits) {
  const CString strMovie = strMovieFile;
  CString strFolder = strMovie.GetFileDirectory();
  // The text files lie one folder above the movie. Without its last separator, "Movies/PAL/"
  // becomes "Movies/PAL", whose directory is "Movies/", so "Movies/PAL/Intro.bik" leads to
  // "Movies/Intro.srt" and "Movies/Intro.crt".
  strFolder.RemoveRight(1);
  strFolder = strFolder.GetFileDirectory();
  const CString strBase = strFolder + strMovie.GetFileName();
  CJorrMovieSubtitles *pjms = nullptr;
  const CString strSubtitles = strBase.RemoveExtension() + ".srt";
  if (filFileExists(strSubtitles)) {
    conTrace("Found subtitles: %1\n", strSubtitles);
    pjms = memNewTypedObject<CJorrMovieSubtitles>(mdTypeOf<CJorrMovieSubtitles>());
    pjms->LoadSubtitles(strSubtitles);
    pjms->ObtainSounds(bBackground);
  }
  if (bCredits) {
    const CString strCredits = strBase.RemoveExtension() + ".crt";
    if (filFileExists(strCredits)) {
      conTrace("Found credits subtitles: %1\n", strCredits);
      // Credits join the object made for the subtitles, or get their own when the movie has none.
      if (pjms == nullptr) pjms = memNewTypedObject<CJorrMovieSubtitles>(mdTypeOf<CJorrMovieSubtitles>());
      pjms->LoadCredits(strCredits);
    }
  }
  return pjms;
}

namespace {
constexpr SDeclRecord _adrMovieSubtitles[] = {
  mdStruct<CSubtitleSound>("CSubtitleSound"),
  mdStruct<CCreditsItem>("CCreditsItem"),
  mdStruct<CSubtitleEvent>("CSubtitleEvent").Base("CSmartObject"),
  mdStruct<CJorrMovieSubtitles>("CJorrMovieSubtitles").Base("CObject"),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Sound/MovieSubtitles", _adrMovieSubtitles);
