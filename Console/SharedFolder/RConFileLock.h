#pragma once
// The files through which a shared-folder client and the server talk, one
// message a file, and the lock between the two programs: an empty
// "MutexLocked.rcon" that one side makes before it reads or writes a
// message file and deletes after.
// The existence test and the creation are two steps, so two sides may both
// take it in rare cases; within one program everything runs on the main
// thread.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CExceptionContext;
class CRConMessage;

// The server's folder, relative to the server program's root folder.
#define RCF_FOLDER "Temp/RCon/File/"
// The largest message file taken; a bigger one is refused whole.
#define RCF_MAX_MESSAGE_SIZE (1024 * 1024)

// The names of the shared files under a root: empty on the server, "$" and
// the server program's folder on a client.
CString rcfActiveMarkerName(const char *strRoot);
CString rcfNewClientMarkerName(const char *strRoot);
CString rcfMutexName(const char *strRoot);
CString rcfRequestName(const char *strRoot, const char *strClientID);
CString rcfReplyName(const char *strRoot, const char *strClientID);

// Whoever can write to the folder can leave links in it: a file is written
// only where nothing stands, not even a dangling link, and read only when it
// is a plain file.
BOOL rcfIsNameFree(const char *strFileName);
BOOL rcfIsPlainFile(const char *strFileName);
// Deletes the file, or the link itself when one stands there.
void rcfDeleteFile_t(CExceptionContext &ec, const char *strFileName);
// Puts the message on a message file for reading (one message, type first,
// nothing in front); a link, a folder or a file over the size limit fails.
void rcfOpenMessageFile_t(CExceptionContext &ec, CRConMessage &rcm, const char *strFileName);

// One exchange's hold on the mutex file; a lock still held when the object
// goes is released.
class CRConFileLock {
public:
  BOOL rfl_bHeld = FALSE;
  CString rfl_strPath;

  explicit CRConFileLock(const char *strPath) : rfl_strPath(strPath) {}
  ~CRConFileLock() {
    if (rfl_bHeld) Unlock();
  }
  CRConFileLock(const CRConFileLock &) = delete;
  CRConFileLock &operator=(const CRConFileLock &) = delete;

  // FALSE when the mutex file exists or cannot be made.
  BOOL TryLock(void);
  // Deletes the mutex file; a failure is logged as a warning.
  void Unlock(void);
};
