#pragma once
// The file systems and their search order. Every file the program touches is
// named by an engine path and reached through a list of file systems, each
// owning one kind of storage (memory files, module names, embedded texts,
// mounted archives, the disk). A global operation walks the list from the
// highest priority down and takes the answer of the first file system that
// accepts the name and answers.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"

class CExceptionContext;
class CStreamImp;
class CSyncMutex;

// One storage behind the file operations. A query returns TRUE when it
// answered (the answer in the out argument) and FALSE to pass the name on.
class CFileSystemImp {
public:
  virtual ~CFileSystemImp() {}
  // TRUE when this file system opened the file (the new implementation in
  // pimp). Modes "r", "w", "a", compared ignoring case.
  virtual BOOL Open_t(CExceptionContext &ec, const char *strName, const char *strMode, CStreamImp *&pimp) = 0;
  virtual BOOL Rename_t(CExceptionContext &ec, const char *strOldName, const char *strNewName) = 0;
  virtual BOOL Delete_t(CExceptionContext &ec, const char *strName) = 0;
  virtual BOOL FileExists(const char *strName, BOOL &bExists) = 0;
  virtual BOOL IsWritable(const char *strName, BOOL &bWritable) = 0;
  virtual BOOL IsDeletable(const char *strName, BOOL &bDeletable) = 0;
  virtual BOOL IsDirectory(const char *strName, BOOL &bDirectory) = 0;
  // Seconds since 1970-01-01 as a Time.
  virtual BOOL GetFileTime(const char *strName, Time &tmTime) = 0;
  virtual BOOL GetFileSize(const char *strName, SQUAD &sqSize) = 0;
  // Whether the file system is to be asked about the name at all.
  virtual BOOL HandlesName(const char *strName) = 0;
  virtual INDEX GetPriority(void) { return 100; }
};

// The registry does not own the file systems. A null or already registered
// one (register), a null or absent one (unregister) trips the code guard.
void filRegisterFileSystem(CFileSystemImp *pfs);
void filUnregisterFileSystem(CFileSystemImp *pfs);
INDEX filGetFileSystemCount(void);

// The global drivers. A name with a ".." component or a "\" is answered by
// no file system.
CStreamImp *filOpenFile_t(CExceptionContext &ec, const char *strName, const char *strMode);
BOOL filFileExists(const char *strName);
BOOL filIsFileWritable(const char *strName);
BOOL filIsFileDeletable(const char *strName);
BOOL filIsDirectory(const char *strName);
// Time 0 and an error line for a file no file system knows.
Time filGetFileTime2(const char *strName);
// -1 and an error line for a file no file system knows.
SQUAD filGetFileSize2(const char *strName);
void filDeleteFile_t(CExceptionContext &ec, const char *strName);
// The deletable answer of the first file system that handles the name.
BOOL filDeletableQuery(const char *strName);

// The one recursive lock of the file layer: the archive tables, the opening
// of archive entries, the sector cache and every compressed-stream operation.
CSyncMutex &filGetFileSystemLock(void);
// Whether another thread holds that lock now (a hint: it may change at once);
// a read-ahead asks so that prefetching never waits for another thread's read.
BOOL filIsFileSystemLockHeldElsewhere(void);

// Whether a name is one the file layer may take from data or peers: a
// relative content path with no "..", no leading "/" or "$", no ":" and no
// "\", and no empty component.
BOOL filIsContentPath(const char *strName);
// Whether an engine path is one the file systems serve at all: no ".."
// component and no "\".
BOOL filIsServablePath(const char *strName);
// True for "." and "..".
BOOL filIsDotName(const char *strName);

// Creates the standard file systems (disk, zip, "ramdrive:" memory, module,
// embedded) and the path aliases "log:/" and "temp:/".
void filStartup(void);
// Unregisters and deletes them (disk, zip, memory, module, embedded).
void filShutdown(void);
// Empties the list of mounted archives (after the application group is
// lowered).
void filFreeMountedArchives(void);
// Core start-up: filStartup, filSetupApplicationPaths, and the root folder
// becomes the current directory.
void sysChangeToProgramDirectory(void);

class CDiskFileSystemImp;
class CZipFileSystemImp;
class CMemoryFileSystemImp;
class CModuleFileSystemImp;
class CEmbeddedFileSystemImp;
extern CDiskFileSystemImp *fil_pfsDisk;
extern CZipFileSystemImp *fil_pfsZip;
extern CMemoryFileSystemImp *fil_pfsMemory;
extern CModuleFileSystemImp *fil_pfsModule;
extern CEmbeddedFileSystemImp *fil_pfsEmbedded;
