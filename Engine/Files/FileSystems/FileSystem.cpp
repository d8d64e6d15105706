// The registry of file systems and the global drivers that walk it.

#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Sync/Sync.h"
#include <algorithm>
#include <cstring>

namespace {

// The file systems in search order. The registry does not own them: unregistering only drops the
// pointer, so a file system has to leave the list before it is destroyed.
struct SRegistry {
  CStaticStackArray<CFileSystemImp *> reg_apfs;
  INDEX reg_iPrioritySum = -1;  // sum of the priorities at the last sort
};

// Created on first use and never destroyed, so file systems can register during static
// initialization and leave during shutdown.
SRegistry &Registry(void) {
  static SRegistry *preg = new SRegistry;
  return *preg;
}

// Sorts the list when the priorities changed since the last sort: higher
// first, equal priorities in address order.
void SortWhenChanged(void) {
  // Runs before each walk because a file system may return a different priority from one call to
  // the next.
  SRegistry &reg = Registry();
  INDEX iSum = 0;
  for (INDEX i = 0; i < reg.reg_apfs.Count(); i++) iSum += reg.reg_apfs[i]->GetPriority();
  if (iSum == reg.reg_iPrioritySum) return;
  if (reg.reg_apfs.Count() > 1) {
    std::stable_sort(reg.reg_apfs.sa_pItems, reg.reg_apfs.sa_pItems + reg.reg_apfs.Count(),
                     [](CFileSystemImp *pfs1, CFileSystemImp *pfs2) {
                       const INDEX i1 = pfs1->GetPriority(), i2 = pfs2->GetPriority();
                       if (i1 != i2) return i1 > i2;
                       return (uintptr_t)pfs1 < (uintptr_t)pfs2;
                     });
  }
  reg.reg_iPrioritySum = iSum;
}

// Calls the function for each file system that accepts the name, in search
// order, until it returns TRUE.
template<class F> BOOL ForEachAccepting(const char *strName, F f) {
  // A refused path looks to the callers like one that no file system accepts: queries give FALSE,
  // and opening or deleting fails with the general message.
  if (!filIsServablePath(strName)) return FALSE;
  SortWhenChanged();
  SRegistry &reg = Registry();
  for (INDEX i = 0; i < reg.reg_apfs.Count(); i++) {
    CFileSystemImp *pfs = reg.reg_apfs[i];
    if (!pfs->HandlesName(strName)) continue;
    // FALSE from the function means "not mine" and passes the name on to the next file system.
    if (f(pfs)) return TRUE;
  }
  return FALSE;
}

// The returned BOOL tells whether the file system can answer at all; the answer itself goes into
// the reference.
typedef BOOL (CFileSystemImp::*FQuery)(const char *, BOOL &);

BOOL Query(const char *strName, FQuery pfnQuery) {
  BOOL bResult = FALSE;
  const BOOL bAnswered = ForEachAccepting(strName, [&](CFileSystemImp *pfs) {
    BOOL bAnswer = FALSE;
    // A definite "no" ends the walk just as a "yes" does, so a file system of higher priority can
    // hide a file that a later one has.
    if (!(pfs->*pfnQuery)(strName, bAnswer)) return FALSE;
    bResult = bAnswer;
    return TRUE;
  });
  return bAnswered ? bResult : FALSE;
}

}  // namespace

void filRegisterFileSystem(CFileSystemImp *pfs) {
  if (CODEGUARD_CHECK(pfs == nullptr)) return;
  SRegistry &reg = Registry();
  for (INDEX i = 0; i < reg.reg_apfs.Count(); i++) {
    // A second registration is ignored, so one call of filUnregisterFileSystem is enough to remove
    // a file system.
    if (CODEGUARD_CHECK(reg.reg_apfs[i] == pfs)) return;
  }
  reg.reg_apfs.SetAllocationStep(16);
  reg.reg_apfs.Push(pfs);
  // A file system registered again after leaving can bring the sum back to
  // its old value; the order must still be made anew.
  reg.reg_iPrioritySum = -1;
}

void filUnregisterFileSystem(CFileSystemImp *pfs) {
  if (CODEGUARD_CHECK(pfs == nullptr)) return;
  SRegistry &reg = Registry();
  for (INDEX i = 0; i < reg.reg_apfs.Count(); i++) {
    if (reg.reg_apfs[i] != pfs) continue;
    // Shifting keeps the others in their order.
    for (INDEX j = i; j + 1 < reg.reg_apfs.Count(); j++) reg.reg_apfs[j] = reg.reg_apfs[j + 1];
    reg.reg_apfs.Pop();
    reg.reg_iPrioritySum = -1;
    return;
  }
  // Reached only when the file system was not in the list.
  CODEGUARD_CHECK(TRUE);
}

INDEX filGetFileSystemCount(void) {
  return Registry().reg_apfs.Count();
}

CStreamImp *filOpenFile_t(CExceptionContext &ec, const char *strName, const char *strMode) {
  CStreamImp *pimpResult = nullptr;
  BOOL bStop = FALSE;
  ForEachAccepting(strName, [&](CFileSystemImp *pfs) {
    CStreamImp *pimp = nullptr;
    const BOOL bOpened = pfs->Open_t(ec, strName, strMode, pimp);
    // An error ends the search: returning TRUE keeps later file systems from being tried, and
    // bStop keeps the error from being replaced by the general one below. A stream that was
    // already made is deleted here, since nobody else receives it.
    if (ec.HasException()) {
      delete pimp;
      bStop = TRUE;
      return TRUE;
    }
    if (!bOpened) return FALSE;
    pimpResult = pimp;
    return TRUE;
  });
  if (bStop) return nullptr;
  if (pimpResult == nullptr) ec.SetErrorF("Cannot open file %1", strNonNull(strName));
  // The stream passes to the caller, who has to delete it.
  return pimpResult;
}

BOOL filFileExists(const char *strName) { return Query(strName, &CFileSystemImp::FileExists); }
BOOL filIsFileWritable(const char *strName) { return Query(strName, &CFileSystemImp::IsWritable); }
BOOL filIsFileDeletable(const char *strName) { return Query(strName, &CFileSystemImp::IsDeletable); }
BOOL filIsDirectory(const char *strName) { return Query(strName, &CFileSystemImp::IsDirectory); }
BOOL filDeletableQuery(const char *strName) { return Query(strName, &CFileSystemImp::IsDeletable); }

Time filGetFileTime2(const char *strName) {
  Time tmResult{0};
  const BOOL bAnswered = ForEachAccepting(strName, [&](CFileSystemImp *pfs) {
    Time tm{0};
    if (!pfs->GetFileTime(strName, tm)) return FALSE;
    tmResult = tm;
    return TRUE;
  });
  // The caller gets a zero time; only the log tells it from a real one.
  if (!bAnswered) conError("filGetFileTime2 was called on non-existing file %1.\n", strNonNull(strName));
  return tmResult;
}

SQUAD filGetFileSize2(const char *strName) {
  SQUAD sqResult = 0;
  const BOOL bAnswered = ForEachAccepting(strName, [&](CFileSystemImp *pfs) {
    SQUAD sq = 0;
    if (!pfs->GetFileSize(strName, sq)) return FALSE;
    sqResult = sq;
    return TRUE;
  });
  if (!bAnswered) {
    conError("filGetFileSize2 was called on non-existing file %1.\n", strNonNull(strName));
    // Differs from the 0 of an empty file.
    return -1;
  }
  return sqResult;
}

void filDeleteFile_t(CExceptionContext &ec, const char *strName) {
  const BOOL bDone = ForEachAccepting(strName, [&](CFileSystemImp *pfs) {
    const BOOL bHandled = pfs->Delete_t(ec, strName);
    // An error stops the walk as well, so a file of the same name in a later file system is not
    // deleted instead.
    return bHandled || ec.HasException();
  });
  // Set only when no file system took the file and none reported an error of its own, which would
  // say more.
  if (!bDone && !ec.HasException()) ec.SetErrorF("Failed to delete '%1' file.", strNonNull(strName));
}

// One lock for the whole program, made on the first call. Code that looks up an archive entry and
// then reads it holds the lock across both steps.
CSyncMutex &filGetFileSystemLock(void) {
  static CSyncMutex sm;
  return sm;
}

BOOL filIsFileSystemLockHeldElsewhere(void) {
  // The owner changes under our feet: it is read whole, as the lock stores it.
  const ULONG ulOwner = __atomic_load_n(&filGetFileSystemLock().sm_ulOwner, __ATOMIC_RELAXED);
  // An owner of 0 means the lock is free. The answer is a snapshot: another thread may take or
  // release the lock before the caller acts on it, so it does not replace taking the lock.
  return ulOwner != 0 && ulOwner != pltGetCurrentThreadId();
}

BOOL filIsDotName(const char *strName) {
  return strName != nullptr && (strcmp(strName, ".") == 0 || strcmp(strName, "..") == 0);
}

BOOL filIsServablePath(const char *strName) {
  if (strName == nullptr) return FALSE;
  if (strchr(strName, '\\') != nullptr) return FALSE;
  // A ".." component anywhere: at the start, after "/" or after an alias's ":".
  for (const char *pch = strstr(strName, ".."); pch != nullptr; pch = strstr(pch + 1, "..")) {
    // The comparison with strName comes first, so the character before the string is never read.
    const BOOL bStarts = pch == strName || pch[-1] == '/' || pch[-1] == ':' || pch[-1] == '$';
    const BOOL bEnds = pch[2] == 0 || pch[2] == '/';
    // Both ends must fit, so "Data/../x", "log:/.." and "$.." are refused while "a..b" and "..."
    // pass.
    if (bStarts && bEnds) return FALSE;
  }
  return TRUE;
}

BOOL filIsContentPath(const char *strName) {
  if (strName == nullptr || strName[0] == 0) return FALSE;
  // Stricter than filIsServablePath: the name has to be relative, without the "$" mark, and the
  // next test also rules out alias prefixes by their ":".
  if (strName[0] == '/' || strName[0] == '$') return FALSE;
  if (strchr(strName, ':') != nullptr || strchr(strName, '\\') != nullptr) return FALSE;
  // Every component is non-empty and neither "." nor "..".
  const char *pchStart = strName;
  for (const char *pch = strName;; pch++) {
    // The terminating zero closes a component like a "/" does, so the last one goes through the
    // same tests before the loop ends.
    if (*pch != '/' && *pch != 0) continue;
    const size_t ctLength = (size_t)(pch - pchStart);
    // A trailing "/" names a folder; its empty last component is fine.
    if (ctLength == 0 && !(*pch == 0 && pch != strName)) return FALSE;
    if ((ctLength == 1 && pchStart[0] == '.') || (ctLength == 2 && pchStart[0] == '.' && pchStart[1] == '.')) {
      return FALSE;
    }
    if (*pch == 0) break;
    pchStart = pch + 1;
  }
  return TRUE;
}
