/*
 * Turns the content's small text files into level, episode and player-model records. The readers
 * share one trimmed-line reader and one parser for KEY="value"; read errors travel in the
 * exception context, and the fillers log them. The level filler reads the episode files first,
 * since their names give the folders in which levels are looked for, and then adds the multiplayer
 * levels. The player-model filler reads its files in one pass and sorts at the end.
 */
#include "Game/Loading/LevelInfoFiles.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Files/FileSystems/FileListing.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Base/Containers/HashTable.h"
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

// The name with its first ".nfo" replaced, or empty when it has none.
CString ReplaceInfoExtension(const CString &strName, const char *strExtension) {
  // The search is case-sensitive and takes the first match anywhere in the path; what follows it
  // is kept. "A/B.nfo" with ".wld" gives "A/B.wld", while "A/B.NFO" gives an empty name.
  const char *pchFound = strstr(strName.ConstData(), ".nfo");
  if (pchFound == nullptr) return CString();
  CString strResult;
  strResult.Assign(strName.ConstData(), (INDEX)(pchFound - strName.ConstData()));
  strResult += strExtension;
  strResult += pchFound + 4;
  return strResult;
}

// After a failed read the line means nothing, so callers check the context before they use it.
CString TrimmedLine(CExceptionContext &ec, CStream &strm) {
  CString strLine = strm.ReadLine_t(ec);
  strLine.Trim();
  return strLine;
}

// Opens a content file for reading; FALSE with the reason logged.
BOOL OpenInfoFile(CStream &strm, const CString &strFileName) {
  // The context is local: a failed open is logged and ends here, and the caller sees just the
  // FALSE.
  CExceptionContext ec;
  strm.Open_t(ec, strFileName, "r");
  if (!ec.HasException()) return TRUE;
  conError("%1\n", ec.GetText());
  return FALSE;
}

void SortByName(CStaticStackArray<SPlayerModelInfo> &apmi) {
  // Taking the address of the first element needs a list that is not empty, which the caller
  // ensures. The order is by bytes, so "Z" comes before "a".
  std::sort(&apmi[0], &apmi[0] + apmi.Count(), [](const SPlayerModelInfo &a, const SPlayerModelInfo &b) {
    return strcmp(a.pmi_strName, b.pmi_strName) < 0;
  });
}

}  // namespace

BOOL lvlGetKeywordValue(const CString &strLine, const char *strKey, CString &strValue) {
  const INDEX ctKey = (INDEX)strlen(strKey);
  // The =" must follow the key at once, so NAME does not match a longer key that begins with it,
  // nor NAME = "x". The first comparison also proves that the line is at least as long as the key
  // before the second reads past it.
  if (strncmp(strLine, strKey, (size_t)ctKey) != 0 || strncmp(strLine.ConstData() + ctKey, "=\"", 2) != 0) {
    return FALSE;
  }
  const char *pchValue = strLine.ConstData() + ctKey + 2;
  const char *pchQuote = strchr(pchValue, '"');
  // The value ends at the first quote after it begins, and the rest of the line is ignored:
  // NAME="A" B gives A. On FALSE the caller's string is left unchanged.
  if (pchQuote == nullptr || pchQuote == pchValue) return FALSE;
  strValue.Assign(pchValue, (INDEX)(pchQuote - pchValue));
  return TRUE;
}

namespace {

// Copies a translation at once: its text lives in the translation store. A
// value that is not a translation string ("key=text") is shown as written;
// handing it over would report a malfunction for what is only content.
CString Translated(const CString &strValue) {
  if (strchr(strValue.ConstData(), '=') == nullptr) return strValue;
  return CString(strTranslate(strValue.ConstData()));
}

// Collects the bits of a list separated by semicolons: "dm;COOP" gives LMT_DM | LMT_COOP. Unknown
// names and empty parts add nothing, and blanks are not trimmed, so "DM; CTF" gives LMT_DM alone.
ULONG MapTypesOf(const CString &strList) {
  ULONG ulTypes = 0;
  const char *pch = strList.ConstData();
  while (TRUE) {
    const char *pchEnd = strchr(pch, ';');
    const size_t ctName = pchEnd != nullptr ? (size_t)(pchEnd - pch) : strlen(pch);
    // The lengths must be equal too, else the part "D" would match "DM".
    auto Is = [&](const char *strName) { return ctName == strlen(strName) && strncasecmp(pch, strName, ctName) == 0; };
    if (Is("DM")) ulTypes |= LMT_DM;
    else if (Is("CTF")) ulTypes |= LMT_CTF;
    else if (Is("COOP")) ulTypes |= LMT_COOP;
    if (pchEnd == nullptr) return ulTypes;
    pch = pchEnd + 1;
  }
}

// A float of the content; FALSE for anything but a whole finite number.
BOOL ReadFiniteFloat(const CString &strValue, FLOAT &f) {
  char *pchEnd = nullptr;
  const double d = strtod(strValue.ConstData(), &pchEnd);
  // In turn: no number at all, text after the number, infinity or NaN, and a value too large for a
  // float. "2.5" passes, "2.5m" and "1e39" do not, and then the target keeps its earlier value.
  if (pchEnd == strValue.ConstData() || *pchEnd != 0 || !std::isfinite(d) || fabs(d) > FLT_MAX) return FALSE;
  f = (FLOAT)d;
  return TRUE;
}

// One keyword line of a level info file.
struct SLevelKeyword {
  const char *lk_strKey;
  void (*lk_pfApply)(SLevelInfo &li, const CString &strValue);
};

// In the order the lines are tried.
const SLevelKeyword _alkLevelKeywords[] = {
  {"MAP_TYPE", [](SLevelInfo &li, const CString &str) { li.li_ulMapTypes = MapTypesOf(str); }},
  {"MODEL_ANIMATION", [](SLevelInfo &li, const CString &str) { li.li_astrModelAnimations.Push() = str; }},
  {"MODEL_NAME", [](SLevelInfo &li, const CString &str) { li.li_strModelName = Translated(str); }},
  {"MODEL_DISTANCE", [](SLevelInfo &li, const CString &str) { ReadFiniteFloat(str, li.li_fModelDistance); }},
  {"MODEL_ROTATE", [](SLevelInfo &li, const CString &str) { li.li_bModelRotates = strCompareNoCase(str, "yes") == 0; }},
  {"LOCKED", [](SLevelInfo &li, const CString &str) { li.li_bLocked = strCompareNoCase(str, "yes") == 0; }},
  {"LOADING_MODEL", [](SLevelInfo &li, const CString &str) { li.li_strLoadingModel = str; }},
  {"LOADING_SCREEN", [](SLevelInfo &li, const CString &str) { li.li_strLoadingScreen = str; }},
  {"NAME", [](SLevelInfo &li, const CString &str) { li.li_strTitle = Translated(str); }},
  {"THUMBNAIL", [](SLevelInfo &li, const CString &str) { li.li_strThumbnailFileName = str; }},
  {"ETA", [](SLevelInfo &li, const CString &str) { li.li_strEstimatedTime = str; }},
  {"TIMEBONUSMUL", [](SLevelInfo &li, const CString &str) { li.li_strTimeBonusMultiplier = str; }},
  {"EPISODE_MOVIE", [](SLevelInfo &li, const CString &str) { li.li_astrEpisodeMovies.Push() = str; }},
  {"INTRO_MOVIE", [](SLevelInfo &li, const CString &str) { li.li_astrIntroMovies.Push() = str; }},
  {"OUTRO_MOVIE", [](SLevelInfo &li, const CString &str) { li.li_astrOutroMovies.Push() = str; }},
};

void ApplyLevelLine(SLevelInfo &li, const CString &strLine) {
  CString strValue;
  // The first matching keyword ends the search, and a line that matches none is ignored. A
  // repeated keyword overwrites its field, except for the animations and movies, which are
  // appended in file order.
  for (const SLevelKeyword &lk : _alkLevelKeywords) {
    if (lvlGetKeywordValue(strLine, lk.lk_strKey, strValue)) {
      lk.lk_pfApply(li, strValue);
      return;
    }
  }
}

// The whole description file, empty when there is none; a failed read is
// logged and leaves it empty.
CString ReadDescription(const CString &strInfoFileName) {
  const CString strFileName = ReplaceInfoExtension(strInfoFileName, ".dsc");
  if (strFileName.IsEmpty()) {
    conError("Could not create description path from %1!\n", filGetSystemPath(strInfoFileName));
    return CString();
  }
  // A missing description is normal, so it is checked here, before an open would fail and be
  // logged.
  if (!filFileExists(strFileName)) return CString();
  CExceptionContext ec;
  CStream strm;
  strm.Open_t(ec, strFileName, "r");
  CString strText;
  if (!ec.HasException()) {
    const SLONG slSize = strm.GetSize();
    if (slSize > 0) {
      std::string strBytes((size_t)slSize, '\0');
      strm.Read_t(ec, strBytes.data(), slSize);
      // The text is cut at the first zero byte; the string's own terminator ends it when the file
      // has none.
      strText.Assign(strBytes.c_str(), (INDEX)strlen(strBytes.c_str()));
    }
  }
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    return CString();
  }
  return strText;
}

}  // namespace

BOOL lvlReadLevelInfo(CExceptionContext &ec, CStream &strm, const char *strEpisodeName, SLevelInfo &li) {
  // The stream's description serves as the file's path; the world and description names are
  // derived from it.
  const CString strFileName = strm.GetDescription();
  const CString strFirst = TrimmedLine(ec, strm);
  if (ec.HasException()) return FALSE;
  if (strcmp(strFirst, "LEVEL") != 0) {
    conWarning("Info file does not contain LEVEL keyword! (%1)\n", filGetSystemPath(strFileName));
    return FALSE;
  }
  // Cleared only after the header is accepted, so a file without LEVEL leaves the caller's record
  // alone. Keywords the file lacks keep the defaults.
  li = SLevelInfo();
  while (!strm.IsAtEOF()) {
    const CString strLine = TrimmedLine(ec, strm);
    if (ec.HasException()) return FALSE;
    ApplyLevelLine(li, strLine);
  }
  li.li_strWorldFileName = ReplaceInfoExtension(strFileName, ".wld");
  if (li.li_strWorldFileName.IsEmpty()) {
    conError("Could not create world path from %1!\n", filGetSystemPath(strFileName));
    return FALSE;
  }
  li.li_strDescription = ReadDescription(strFileName);
  li.li_strEpisodeName = strEpisodeName != nullptr ? strEpisodeName : "";
  // A multiplayer level comes with an empty episode name and so is not a custom one.
  li.li_bCustomLevel = strCompareNoCase(li.li_strEpisodeName, "Custom") == 0;
  return TRUE;
}

BOOL lvlReadEpisodeInfo(CExceptionContext &ec, CStream &strm, SEpisodeInfo &ei) {
  const CString strFileName = strm.GetDescription();
  // A byte order mark left in front of the first line would make the comparison with EPISODE fail.
  strm.SkipUTF8Mark_t(ec);
  const CString strFirst = TrimmedLine(ec, strm);
  if (ec.HasException()) return FALSE;
  if (strcmp(strFirst, "EPISODE") != 0) {
    conWarning("Info file does not contain EPISODE keyword! (%1)\n", filGetSystemPath(strFileName));
    return FALSE;
  }
  ei = SEpisodeInfo();
  // Unlike in a level file, the place counts: the name must be on the second line and the
  // thumbnail on the third.
  const CString strName = TrimmedLine(ec, strm);
  if (ec.HasException()) return FALSE;
  if (!lvlGetKeywordValue(strName, "NAME", ei.ei_strName)) {
    conError("Episode info file does not contain episode name! (%1)\n", filGetSystemPath(strFileName));
    return FALSE;
  }
  // A file that ends after the name yields an empty line, which matches no keyword; the episode is
  // kept and just the warning is logged.
  const CString strThumbnail = strm.IsAtEOF() ? CString() : TrimmedLine(ec, strm);
  if (ec.HasException()) return FALSE;
  if (!lvlGetKeywordValue(strThumbnail, "THUMBNAIL", ei.ei_strThumbnailFileName)) {
    conWarning("Episode info file does not contain episode thumbnail (default used)! (%1)\n",
               filGetSystemPath(strFileName));
  }
  // The level filler derives the episode's folder from this name.
  ei.ei_strInfoFileName = strFileName;
  return TRUE;
}

void lvlFillLevelList(CStaticStackArray<SLevelInfo> &ali, CStaticStackArray<SEpisodeInfo> &aei) {
  ali.Clear();
  aei.Clear();
  CStaticStackArray<CString> astrAll, astrEpisodes;
  filListFiles(LVL_LEVELS_FOLDER, "*.nfo", astrAll);
  filFindFiles(astrEpisodes, LVL_LEVELS_FOLDER, "*.nfo");
  if (astrEpisodes.Count() > 1) {
    // The levels are later added episode by episode, so this order also decides theirs.
    std::sort(&astrEpisodes[0], &astrEpisodes[0] + astrEpisodes.Count(),
              [](const CString &a, const CString &b) { return strcmp(a, b) < 0; });
  }

  auto ReadLevel = [&ali](const CString &strFile, const char *strEpisodeName) {
    CStream strm;
    // A file that cannot be opened is skipped, and the others are still read.
    if (!OpenInfoFile(strm, strFile)) return;
    CExceptionContext ec;
    // Read in place: a record costs no copy.
    if (!lvlReadLevelInfo(ec, strm, strEpisodeName, ali.Push())) ali.PopUntil(ali.Count() - 1);
    // A wrong header or path was already logged by the reader and leaves the context empty, so it
    // is not reported twice.
    if (ec.HasException()) conError("%1\n", ec.GetText());
  };

  for (INDEX iEpisode = 0; iEpisode < astrEpisodes.Count(); iEpisode++) {
    CStream strm;
    if (!OpenInfoFile(strm, astrEpisodes[iEpisode])) continue;
    CExceptionContext ec;
    if (!lvlReadEpisodeInfo(ec, strm, aei.Push())) aei.PopUntil(aei.Count() - 1);
    if (ec.HasException()) conError("%1\n", ec.GetText());
  }
  // An episode's levels are the files of the folder named like its info
  // file; the folder's "/" keeps "Episode10/" out of "Episode1".
  for (INDEX iEpisode = 0; iEpisode < aei.Count(); iEpisode++) {
    const SEpisodeInfo &ei = aei[iEpisode];
    // "Levels/Episode1.nfo" gives "Levels/Episode1/". The episode's own info file lacks this
    // prefix and is not tried as a level.
    const CString strFolder = ei.ei_strInfoFileName.RemoveExtension() + "/";
    for (INDEX i = 0; i < astrAll.Count(); i++) {
      if (strHasPrefix(astrAll[i], strFolder)) ReadLevel(astrAll[i], ei.ei_strName);
    }
  }
  for (INDEX i = 0; i < astrAll.Count(); i++) {
    if (strHasPrefixNoCase(astrAll[i], LVL_LEVELS_FOLDER "Multiplayer/")) ReadLevel(astrAll[i], "");
  }
  if (aei.Count() > 1) {
    // Levels were given the episode's name, not its index, so moving episode records does not
    // break that link.
    std::stable_sort(&aei[0], &aei[0] + aei.Count(), [](const SEpisodeInfo &a, const SEpisodeInfo &b) {
      return strcmp(a.ei_strInfoFileName, b.ei_strInfoFileName) < 0;
    });
  }
  conLog("Level list: %1 levels.\n", ali.Count());
}

void lvlReadPlayerModelInfo(CExceptionContext &ec, CStream &strm, SPlayerModelInfo &pmi) {
  // Starting from a fresh record gives the defaults to whatever keywords the file lacks.
  pmi = SPlayerModelInfo();
  while (!strm.IsAtEOF()) {
    const CString strLine = TrimmedLine(ec, strm);
    if (ec.HasException()) return;
    CString strValue;
    if (lvlGetKeywordValue(strLine, "NAME", strValue)) {
      pmi.pmi_strName = Translated(strValue);
    } else if (lvlGetKeywordValue(strLine, "MODEL", strValue)) {
      pmi.pmi_strFileName = strValue;
      // Set together with the file name, so that the hash belongs to that path; letter case does
      // not change it.
      pmi.pmi_ulModelPathHash = htHashStringNoCase(strValue);
    } else if (lvlGetKeywordValue(strLine, "ANIMATION", strValue)) {
      pmi.pmi_idAnimation = IDENT(strValue.ConstData());
    } else if (lvlGetKeywordValue(strLine, "DESCRIPTION", strValue)) {
      pmi.pmi_strDescription = Translated(strValue);
    } else if (lvlGetKeywordValue(strLine, "GENDER", strValue)) {
      // Any value but "MALE", in whatever case, gives FALSE; without a GENDER line the record's
      // default stands.
      pmi.pmi_bMale = strCompareNoCase(strValue, "MALE") == 0;
    }
  }
}

void lvlFillPlayerModelList(CStaticStackArray<SPlayerModelInfo> &apmi) {
  apmi.Clear();
  CStaticStackArray<CString> astrFiles;
  filListFiles(LVL_PLAYER_MODELS_FOLDER, "*.nfo", astrFiles);
  for (INDEX iFile = 0; iFile < astrFiles.Count(); iFile++) {
    CStream strm;
    // The first file that cannot be read ends the list; what was read stays.
    if (!OpenInfoFile(strm, astrFiles[iFile])) break;
    CExceptionContext ec;
    // The record is in the list before it is read, so a read error ends the filling but leaves
    // this one with the lines it got.
    lvlReadPlayerModelInfo(ec, strm, apmi.Push());
    if (ec.HasException()) {
      conError("%1\n", ec.GetText());
      break;
    }
  }
  // With fewer than two records there is nothing to sort, and an empty list has no first element
  // to point at.
  if (apmi.Count() > 1) SortByName(apmi);
  conLog("Player-model list: %1 models.\n", apmi.Count());
}
