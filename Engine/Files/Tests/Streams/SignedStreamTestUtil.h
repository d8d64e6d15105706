/*
 * Serves file opens from a map of names to byte strings, so a test can write a file, change its
 * stored bytes and open it again without a disk. While a CTestFileSystem is registered, it answers
 * an open with a CTestFileImp: a reading open copies the map's bytes into it, and finishing it
 * copies its bytes back. The map is shared by the whole program and emptied when the file system
 * is created and destroyed.
 */
#pragma once
// Files in memory for the stream-stack tests: a file system open that serves
// named memory streams and keeps what a finished stream wrote.

#include "Engine/Files/Streams/MemStream.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Base/Log/Exception.h"
#include <map>
#include <string>

// Returned by reference, so tests change stored files in place.
inline std::map<std::string, std::string> &sgntestFiles(void) {
  static std::map<std::string, std::string> mapFiles;
  return mapFiles;
}

// A memory stream named like a file; finishing it stores its bytes.
class CTestFileImp : public CMemStreamImp {
public:
  std::string tf_strName;

  explicit CTestFileImp(const char *strName) : tf_strName(strName) {}
  void GetDescription(CString &strDescription) override { strDescription = tf_strName.c_str(); }
  void Finish_t(CExceptionContext &ec) override {
    (void)ec;
    // The bytes reach the map only here, replacing what was stored under the name.
    sgntestFiles()[tf_strName] = std::string((const char *)ms_pubData, (size_t)Size());
  }
};

// A file system ahead of all others that serves the named memory files.
class CTestFileSystem : public CFileSystemImp {
public:
  CTestFileSystem() {
    sgntestFiles().clear();
    filRegisterFileSystem(this);
  }
  ~CTestFileSystem() override {
    filUnregisterFileSystem(this);
    sgntestFiles().clear();
  }
  BOOL Open_t(CExceptionContext &ec, const char *strPath, const char *strMode, CStreamImp *&pimp) override {
    CTestFileImp *pimpFile = new CTestFileImp(strPath);
    // Only the first letter of the mode counts here. Any mode but reading starts with an empty
    // stream, and an older entry stays in the map until Finish_t.
    if (strMode[0] == 'r' || strMode[0] == 'R') {
      auto it = sgntestFiles().find(strPath);
      if (it == sgntestFiles().end()) {
        delete pimpFile;
        ec.SetFileError("File not found.", strPath);
        return FALSE;
      }
      pimpFile->Write_t(ec, it->second.data(), (SLONG)it->second.size());
      // Loading by writing leaves the position at the end, so it goes back to 0 for the reader.
      pimpFile->SetPos_t(ec, 0);
    }
    pimp = pimpFile;
    return TRUE;
  }
  BOOL Rename_t(CExceptionContext &, const char *, const char *) override { return FALSE; }
  BOOL Delete_t(CExceptionContext &, const char *) override { return FALSE; }
  BOOL FileExists(const char *strName, BOOL &b) override { b = sgntestFiles().count(strName) > 0; return TRUE; }
  BOOL IsWritable(const char *, BOOL &b) override { b = TRUE; return TRUE; }
  BOOL IsDeletable(const char *, BOOL &b) override { b = FALSE; return TRUE; }
  BOOL IsDirectory(const char *, BOOL &b) override { b = FALSE; return TRUE; }
  BOOL GetFileTime(const char *, Time &tm) override { tm = Time{0}; return TRUE; }
  BOOL GetFileSize(const char *strName, SQUAD &sq) override {
    auto it = sgntestFiles().find(strName);
    if (it == sgntestFiles().end()) return FALSE;
    sq = (SQUAD)it->second.size();
    return TRUE;
  }
  BOOL HandlesName(const char *) override { return TRUE; }
  INDEX GetPriority(void) override { return 20000; }
};
