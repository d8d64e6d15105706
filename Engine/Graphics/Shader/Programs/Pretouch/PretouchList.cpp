/*
 * Keeps lists of program keys and moves them between text files and memory. Parsing and formatting
 * work on text alone, and the file reader joins the parser to the disk. The pretouch list is one
 * static vector, refilled by shaLoadPretouchList() from the file named beforehand; the lookup, the
 * getter and the report see what the last load left. Merging works on a vector of its own and
 * leaves the pretouch list alone.
 */
#include "Engine/Graphics/Shader/Programs/Pretouch/PretouchList.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/PretouchVariables.h"
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

static CString sha_strPretouchFile = SHA_PRETOUCH_LIST_FILE;
static std::vector<ULONG> sha_aulPretouchList;

static BOOL IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

// Gives 0 to 15, or -1 for any other character. Lower case is read too, though lists are written
// in upper case.
static INDEX HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// One line (without its end) as a key.
static BOOL ParseKeyLine(const char *pch, size_t ct, ULONG &ulKey) {
  while (ct > 0 && IsBlank(*pch)) pch++, ct--;
  while (ct > 0 && IsBlank(pch[ct - 1])) ct--;
  if (ct != 8) return FALSE;
  ulKey = 0;
  for (size_t i = 0; i < 8; i++) {
    const INDEX iDigit = HexDigit(pch[i]);
    if (iDigit < 0) return FALSE;
    // The first digit ends up in the top four bits: "0000001F" gives 1, then 1 * 16 + 15 = 31.
    ulKey = (ulKey << 4) | (ULONG)iDigit;
  }
  return TRUE;
}

void shaParseKeyList(const char *pchText, size_t ctText, std::vector<ULONG> &aulKeys) {
  size_t iLine = 0;
  while (iLine < ctText) {
    // CR and LF each end a line, so CR LF leaves an empty line between them, which fails the
    // eight-digit test and adds no key.
    size_t iEnd = iLine;
    while (iEnd < ctText && pchText[iEnd] != '\n' && pchText[iEnd] != '\r') iEnd++;
    ULONG ulKey = 0;
    if (iEnd - iLine <= SHA_KEY_LIST_MAX_LINE && ParseKeyLine(pchText + iLine, iEnd - iLine, ulKey)) {
      aulKeys.push_back(ulKey);
    }
    iLine = iEnd + 1;
  }
}

CString shaFormatKeyList(const std::vector<ULONG> &aulKeys) {
  std::string str;
  // Eight digits, CR and LF make ten characters a key.
  str.reserve(aulKeys.size() * 10);
  for (const ULONG ulKey : aulKeys) {
    char ach[16];
    snprintf(ach, sizeof(ach), "%08X\r\n", (unsigned)ulKey);
    str += ach;
  }
  return CString(str.c_str());
}

static void TakeListChunk(CExceptionContext &, void *pvSink, const void *pvData, SLONG slSize) {
  ((std::string *)pvSink)->append((const char *)pvData, (size_t)slSize);
}

void shaReadKeyListFile(const char *strFile, std::vector<ULONG> &aulKeys) {
  const CString strPath = filGetSystemPath(strFile);
  if (!filTextFileExists(strPath)) return;
  std::string strText;
  CExceptionContext ec;
  filReadWholeFile_t(ec, strPath, strFile, SHA_KEY_LIST_MAX_FILE, TakeListChunk, &strText);
  // A failed read drops the text gathered so far, so a partly read file adds no keys.
  if (ec.HasException()) {
    conWarning("%1\n", ec.GetText());
    return;
  }
  shaParseKeyList(strText.data(), strText.size(), aulKeys);
}

void shaSetPretouchListFile(const char *strFile) { sha_strPretouchFile = strFile; }

void shaLoadPretouchList(void) {
  // Emptied before the mode test, so that modes 0 and 2 leave no keys of an earlier load behind.
  sha_aulPretouchList.clear();
  if (gfx_iShaderPretouching != 1) return;
  shaReadKeyListFile(sha_strPretouchFile, sha_aulPretouchList);
}

BOOL shaIsInPretouchList(ULONG ulKey) {
  return std::find(sha_aulPretouchList.begin(), sha_aulPretouchList.end(), ulKey) != sha_aulPretouchList.end();
}

const std::vector<ULONG> &shaGetPretouchList(void) { return sha_aulPretouchList; }

void shaReportPretouchList(void) {
  std::set<ULONG> setKeys;
  CStaticArray<TGfxProgram> &agp = gfx_agpPrograms.ht_aRecords;
  for (INDEX i = 0; i < agp.Count(); i++) {
    if (agp[i].gp_ubKind != 0) setKeys.insert(agp[i].gp_ulCompiler);
  }
  INDEX ctFound = 0;
  // A key listed twice counts twice: five entries of which three match log 3 found and 2 not
  // found.
  for (const ULONG ulKey : sha_aulPretouchList) ctFound += setKeys.count(ulKey) > 0 ? 1 : 0;
  conInfo("%1 shaders from pretouch file found in GPU programs array, %2 not found\n", ctFound,
          (INDEX)sha_aulPretouchList.size() - ctFound);
}

void shaMergeShaderList(const char *strFile) {
  std::vector<ULONG> aulKeys;
  shaReadKeyListFile(strFile, aulKeys);
  CStaticArray<TGfxProgram> &agp = gfx_agpPrograms.ht_aRecords;
  for (INDEX i = 0; i < agp.Count(); i++) {
    const TGfxProgram &gp = agp[i];
    if (gp.gp_ubKind == 0 || gp.gp_ulCompiler == 0 || !(gp.gp_ulFlags & GFXPF_USED)) continue;
    if (std::find(aulKeys.begin(), aulKeys.end(), gp.gp_ulCompiler) == aulKeys.end()) {
      aulKeys.push_back(gp.gp_ulCompiler);
    }
  }
  // Sorting makes the file independent of the order of the programs in the device's table.
  std::sort(aulKeys.begin(), aulKeys.end());
  const CString strPath = filGetSystemPath(strFile);
  if (!filMakeDirectoryTree(CString(strFile).GetFileDirectory())) {
    conError("Cannot create the folder of %1\n", strFile);
    return;
  }
  CExceptionContext ec;
  filWriteTextFileReplacing_t(ec, strPath, shaFormatKeyList(aulKeys), 0644);
  if (ec.HasException()) conError("%1\n", ec.GetText());
}
