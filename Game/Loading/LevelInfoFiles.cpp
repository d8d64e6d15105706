#include "Game/Loading/LevelInfoFiles.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Files/FileSystems/FileListing.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Streams/Stream.h"
#include <algorithm>
#include <cstring>

namespace {

// The name with its first ".nfo" replaced, or empty when it has none.
CString ReplaceInfoExtension(const CString &strName, const char *strExtension) {
  const char *pchFound = strstr(strName.ConstData(), ".nfo");
  if (pchFound == nullptr) return CString();
  CString strResult;
  strResult.Assign(strName.ConstData(), (INDEX)(pchFound - strName.ConstData()));
  strResult += strExtension;
  strResult += pchFound + 4;
  return strResult;
}

CString TrimmedLine(CExceptionContext &ec, CStream &strm) {
  CString strLine = strm.ReadLine_t(ec);
  strLine.Trim();
  return strLine;
}

// Opens a content file for reading; FALSE with the reason logged.
BOOL OpenInfoFile(CStream &strm, const CString &strFileName) {
  CExceptionContext ec;
  strm.Open_t(ec, strFileName, "r");
  if (!ec.HasException()) return TRUE;
  conError("%1\n", ec.GetText());
  return FALSE;
}

void SortByName(CStaticStackArray<SPlayerModelInfo> &apmi) {
  std::sort(&apmi[0], &apmi[0] + apmi.Count(), [](const SPlayerModelInfo &a, const SPlayerModelInfo &b) {
    return strcmp(a.pmi_strName, b.pmi_strName) < 0;
  });
}

}  // namespace

BOOL lvlGetKeywordValue(const CString &strLine, const char *strKey, CString &strValue) {
  const INDEX ctKey = (INDEX)strlen(strKey);
  if (strncmp(strLine, strKey, (size_t)ctKey) != 0 || strncmp(strLine.ConstData() + ctKey, "=\"", 2) != 0) {
    return FALSE;
  }
  const char *pchValue = strLine.ConstData() + ctKey + 2;
  const char *pchQuote = strchr(pchValue, '"');
  if (pchQuote == nullptr || pchQuote == pchValue) return FALSE;
  strValue.Assign(pchValue, (INDEX)(pchQuote - pchValue));
  return TRUE;
}

BOOL lvlReadLevelInfo(CExceptionContext &ec, CStream &strm, SLevelInfo &li) {
  const CString strFileName = strm.GetDescription();
  const CString strFirst = TrimmedLine(ec, strm);
  if (ec.HasException() || strcmp(strFirst, "LEVEL") != 0) {
    if (!ec.HasException()) {
      conWarning("Info file does not contain LEVEL keyword! (%1)\n", filGetSystemPath(strFileName));
    }
    return FALSE;
  }
  li = SLevelInfo();
  while (!strm.IsAtEOF()) {
    const CString strLine = TrimmedLine(ec, strm);
    if (ec.HasException()) return FALSE;
    CString strValue;
    if (lvlGetKeywordValue(strLine, "NAME", strValue)) li.li_strTitle = strTranslate(strValue);
    else if (lvlGetKeywordValue(strLine, "THUMBNAIL", strValue)) li.li_strThumbnailFileName = strValue;
  }
  li.li_strWorldFileName = ReplaceInfoExtension(strFileName, ".wld");
  if (li.li_strWorldFileName.IsEmpty()) {
    conError("Could not create world path from %1!\n", filGetSystemPath(strFileName));
    return FALSE;
  }
  return TRUE;
}

BOOL lvlReadEpisodeInfo(CExceptionContext &ec, CStream &strm, CString &strEpisodeName) {
  const CString strFileName = strm.GetDescription();
  strm.SkipUTF8Mark_t(ec);
  const CString strFirst = TrimmedLine(ec, strm);
  if (ec.HasException() || strcmp(strFirst, "EPISODE") != 0) {
    if (!ec.HasException()) {
      conWarning("Info file does not contain EPISODE keyword! (%1)\n", filGetSystemPath(strFileName));
    }
    return FALSE;
  }
  const CString strName = TrimmedLine(ec, strm);
  if (ec.HasException()) return FALSE;
  if (!lvlGetKeywordValue(strName, "NAME", strEpisodeName)) {
    conError("Episode info file does not contain episode name! (%1)\n", filGetSystemPath(strFileName));
    return FALSE;
  }
  return TRUE;
}

void lvlFillLevelList(CStaticStackArray<SLevelInfo> &ali) {
  ali.Clear();
  CStaticStackArray<CString> astrAll, astrEpisodes;
  filListFiles(LVL_LEVELS_FOLDER, "*.nfo", astrAll);
  filFindFiles(astrEpisodes, LVL_LEVELS_FOLDER, "*.nfo");
  if (astrEpisodes.Count() > 1) {
    std::sort(&astrEpisodes[0], &astrEpisodes[0] + astrEpisodes.Count(),
              [](const CString &a, const CString &b) { return strcmp(a, b) < 0; });
  }

  auto ReadLevel = [&ali](const CString &strFile) {
    CStream strm;
    if (!OpenInfoFile(strm, strFile)) return;
    CExceptionContext ec;
    SLevelInfo li;
    if (lvlReadLevelInfo(ec, strm, li)) ali.Push() = li;
    if (ec.HasException()) conError("%1\n", ec.GetText());
  };

  // An episode's levels are the files whose names begin with its info file's
  // name without the extension: those of the folder named like it.
  for (INDEX iEpisode = 0; iEpisode < astrEpisodes.Count(); iEpisode++) {
    const CString &strEpisodeFile = astrEpisodes[iEpisode];
    CStream strm;
    if (!OpenInfoFile(strm, strEpisodeFile)) continue;
    CExceptionContext ec;
    CString strEpisodeName;
    const BOOL bEpisode = lvlReadEpisodeInfo(ec, strm, strEpisodeName);
    strm.Close();
    if (ec.HasException()) conError("%1\n", ec.GetText());
    if (!bEpisode) continue;
    const CString strFolder = strEpisodeFile.RemoveExtension();
    for (INDEX i = 0; i < astrAll.Count(); i++) {
      if (strHasPrefix(astrAll[i], strFolder) && strcmp(astrAll[i], strEpisodeFile) != 0) ReadLevel(astrAll[i]);
    }
  }
  for (INDEX i = 0; i < astrAll.Count(); i++) {
    if (strHasPrefixNoCase(astrAll[i], LVL_LEVELS_FOLDER "Multiplayer/")) ReadLevel(astrAll[i]);
  }
  conLog("Level list: %1 levels.\n", ali.Count());
}

void lvlFillPlayerModelList(CStaticStackArray<SPlayerModelInfo> &apmi) {
  apmi.Clear();
  CStaticStackArray<CString> astrFiles;
  filListFiles(LVL_PLAYER_MODELS_FOLDER, "*.nfo", astrFiles);
  for (INDEX iFile = 0; iFile < astrFiles.Count(); iFile++) {
    CStream strm;
    // The first file that cannot be read ends the list.
    if (!OpenInfoFile(strm, astrFiles[iFile])) break;
    SPlayerModelInfo &pmi = apmi.Push();
    pmi = SPlayerModelInfo();
    CExceptionContext ec;
    while (!ec.HasException() && !strm.IsAtEOF()) {
      const CString strLine = TrimmedLine(ec, strm);
      CString strValue;
      if (lvlGetKeywordValue(strLine, "NAME", strValue)) pmi.pmi_strName = strTranslate(strValue);
      else if (lvlGetKeywordValue(strLine, "MODEL", strValue)) pmi.pmi_strModelFileName = strValue;
    }
    if (ec.HasException()) {
      conError("%1\n", ec.GetText());
      break;
    }
  }
  if (apmi.Count() > 1) SortByName(apmi);
  conLog("Player-model list: %1 models.\n", apmi.Count());
}
