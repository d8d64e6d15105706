/*
 * Finds out which world a saved game belongs to and derives the preload list's name from it. One
 * reader opens the save, checks its signature, compares the names it carries and accepts only a
 * content path ending in ".wld". The wrappers around it differ in how they report failure: one
 * sets a flag, the other logs, and both then return the path they were given.
 */
#include "Engine/Files/GameData/SavedGameWorld.h"
#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Core/Signing/Signing.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <cstring>

static BOOL IsWorldPath(const char *strPath) { return strCompareSuffixNoCase(strNonNull(strPath), ".wld") == 0; }

CString savMakeWorldFileComment(const char *strWorldFile) {
  CString strComment;
  strAppendKeyValue(strComment, SAV_WORLD_FILE_KEY, strNonNull(strWorldFile), SAV_WORLD_FILE_SEPARATOR);
  return strComment;
}

BOOL savIsAcceptableWorldFile(const char *strWorldFile) {
  return filIsContentPath(strWorldFile) && IsWorldPath(strWorldFile);
}

CString savReadWorldFileOfSavedGame_t(CExceptionContext &ec, const char *strPath) {
  if (IsWorldPath(strPath)) return CString(strNonNull(strPath));
  CStreamStack ss;
  ss.SetMode("r");
  ss.SetCredentials(STRM_CREDENTIALS_LOCAL, FALSE, TRUE);
  ss.OpenFile(ec, strPath);
  // The signature is checked before the stack is built and before any of its texts are used.
  if (!ec.HasException()) sgnCheckStreamSignature(ec, ss);
  CString strInfo;
  CString strSigned;
  CString strComment;
  if (!ec.HasException()) {
    ss.Build();
    // The texts are copied out here because the stack is abandoned before they are examined.
    strInfo = ss.GetInformationText();
    strSigned = ss.GetSignedInformationText();
    strComment = ss.ss_strGzipComment;
  }
  if (!ec.HasException()) ss.Abandon_t(ec);
  if (ec.HasException()) return CString();
  const CString strWorld = strGetKeyValue(strInfo, SAV_WORLD_FILE_KEY, SAV_WORLD_FILE_SEPARATOR);
  // Without signed information there is nothing to compare the comment with, so the test is
  // skipped. Otherwise the match is exact, including case.
  if (!strSigned.IsEmpty() &&
      strcmp(strWorld, strGetKeyValue(strComment, SAV_WORLD_FILE_KEY, SAV_WORLD_FILE_SEPARATOR)) != 0) {
    ec.SetFileError("Saved game names another world than its signed data", strNonNull(strPath));
    return CString();
  }
  // An empty name passes and is returned as it is, meaning that the save names no world.
  if (!strWorld.IsEmpty() && !savIsAcceptableWorldFile(strWorld)) {
    ec.SetFileError("Saved game names an unacceptable world file", strNonNull(strPath));
    return CString();
  }
  return strWorld;
}

CString ProbeWorldFileOfSavedGame(const char *strPath, BOOL &bFailed) {
  CExceptionContext ec;
  const CString strWorld = savReadWorldFileOfSavedGame_t(ec, strPath);
  if (ec.HasException()) {
    // The flag is only ever set, never cleared, so the caller must start it at FALSE.
    bFailed = TRUE;
    return CString(strNonNull(strPath));
  }
  return strWorld;
}

CString GetWorldFileOfSavedGame(const char *strPath) {
  CExceptionContext ec;
  const CString strWorld = savReadWorldFileOfSavedGame_t(ec, strPath);
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    return CString(strNonNull(strPath));
  }
  return strWorld;
}

CString GetPreloadListFileName(const char *strPath) {
  CString strWorld(strNonNull(strPath));
  if (!IsWorldPath(strWorld)) {
    strWorld = GetWorldFileOfSavedGame(strPath);
    if (strWorld.IsEmpty()) return CString();
  }
  // The extension is appended, not replaced: "Content/A.wld" gives "Content/A.wld.preload".
  return strWorld + ".preload";
}
