#pragma once
// Mounted ".gro" archives (zip, stored or deflated entries). Their central
// directories are read into one program-wide table of entries, sorted by name
// and cleared of duplicates (the archive whose path sorts last wins), and
// completed with the folders the names imply. The zip file system answers
// from that table; an archived file hides a disk file of the same name.
// Every access to the tables holds the file-system lock.

#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Archives/ZlibStream.h"
#include "Engine/Base/Containers/StaticStackArray.h"

#define FSP_ZIP 150
// Longest entry name.
#define ZIP_MAX_NAME 512

class CZipFileSystemImp : public CFileSystemImp {
public:
  BOOL Open_t(CExceptionContext &ec, const char *strName, const char *strMode, CStreamImp *&pimp) override;
  BOOL Rename_t(CExceptionContext &ec, const char *strOldName, const char *strNewName) override;
  BOOL Delete_t(CExceptionContext &ec, const char *strName) override;
  BOOL FileExists(const char *strName, BOOL &bExists) override;
  BOOL IsWritable(const char *strName, BOOL &bWritable) override;
  BOOL IsDeletable(const char *strName, BOOL &bDeletable) override;
  BOOL IsDirectory(const char *strName, BOOL &bDirectory) override;
  BOOL GetFileTime(const char *strName, Time &tmTime) override;
  BOOL GetFileSize(const char *strName, SQUAD &sqSize) override;
  BOOL HandlesName(const char *strName) override { (void)strName; return TRUE; }
  INDEX GetPriority(void) override { return FSP_ZIP; }
};

// Mounts every ".gro" archive of a folder; damaged ones are logged in one
// "There were group file errors:\n%1\n" block and the others mount.
void filLoadGroupFiles(const char *strFolder);
// Mounts archives already open as streams (not owned); the same steps as
// filLoadGroupFiles after the listing. The messages of failed parts, each
// followed by "\n"; empty when all mounted.
CString zipMountStreams(CStream **apstrm, const char **astrNames, INDEX ctArchives);
// Reads one archive part's central directory into the entry table.
void zipReadDirectory_t(CExceptionContext &ec, SZipArchive &za);
// Closes and forgets every archive and entry.
void filFreeMountedArchives(void);

// The index of the entry or folder record of a name, or -1 (an empty name
// finds nothing).
INDEX zipFindEntry(const char *strName);
// Whether a file of that name is inside a mounted ".gro" archive.
BOOL filIsInGroupArchive(const char *strName);
// The entry of a name with its data offset resolved (the local header read
// and checked), or null with "File not found: %1" or the header's message.
SZipEntry *zipSeekToEntry_t(CExceptionContext &ec, const char *strName);
// The record at an index (the lock held by the caller).
const SZipEntry &zipGetEntry(INDEX iEntry);
// Seconds since 1970-01-01 of a DOS date and time, no time zone.
SQUAD zipDosTimeToSeconds(UWORD uwDate, UWORD uwTime);

// Table accessors, each under the file-system lock.
INDEX filGetZipEntryCount(void);
CString filGetZipEntryName(INDEX iEntry);
INDEX filGetZipFolderCount(void);
CString filGetZipFolderName(INDEX iFolder);
// The files directly in a folder of the archives whose file names match.
void filListZipFiles(CStaticStackArray<CString> &astrOut, const char *strFolder, const char *strPattern);
// The direct sub-folders of a folder of the archives whose paths match.
void filListZipFolders(CStaticStackArray<CString> &astrOut, const char *strFolder, const char *strPattern);
// Every entry below a folder, at any depth, whose full path matches.
void filListZipTree(CStaticStackArray<CString> &astrOut, const char *strFolder, const char *strMask);
// Logs every duplicate name dropped at mounting.
extern BOOL zip_bReportDuplicates;
