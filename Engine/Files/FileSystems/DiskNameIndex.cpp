/*
 * Finds the real spelling of a path by walking it component by component, looking up folded names
 * in a per-folder map that is filled on first need. A folder's map stays until it is forgotten, so
 * code that adds, renames or removes entries must call dnxForgetFolder. One mutex guards the maps
 * and is held for the whole walk, because the walk uses references into them.
 */
#include "Engine/Files/FileSystems/DiskNameIndex.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <dirent.h>
#include <map>
#include <mutex>
#include <string>
#include <sys/stat.h>

namespace {

typedef std::map<std::string, std::string> CNameMap;  // folded name -> real name

struct SNameIndex {
  std::mutex ni_mutex;
  // The key is "" for the working directory and "/" for the root.
  std::map<std::string, CNameMap> ni_mapFolders;  // folder without trailing "/"
};

SNameIndex &Index(void) {
  // Never destroyed, so paths can still be resolved while the program's statics are torn down.
  static SNameIndex *pni = new SNameIndex;
  return *pni;
}

// Names read from disk and names looked up must both pass through here, or the keys would not
// meet.
std::string Fold(const std::string &str) {
  std::string strFolded(str);
  for (char &ch : strFolded) ch = strFoldChar(ch);
  return strFolded;
}

// Gives a folder one key however it is written: "/a/" and "/a" both become "/a", while "/" stays.
std::string WithoutSlash(std::string str) {
  while (str.size() > 1 && str.back() == '/') str.pop_back();
  return str;
}

// The names of a folder, read once and then kept.
const CNameMap &FolderNames(SNameIndex &ni, const std::string &strFolder) {
  auto it = ni.ni_mapFolders.find(strFolder);
  if (it != ni.ni_mapFolders.end()) return it->second;
  // The entry is made before the folder is opened, so one that cannot be read is remembered as
  // empty.
  CNameMap &map = ni.ni_mapFolders[strFolder];
  DIR *pdir = opendir(strFolder.empty() ? "." : strFolder.c_str());
  if (pdir == nullptr) return map;
  while (const dirent *pde = readdir(pdir)) {
    const std::string strName(pde->d_name);
    if (strName == "." || strName == "..") continue;
    // The first of names that differ only in case wins, as on the system the
    // content was made for there could be only one.
    map.emplace(Fold(strName), strName);
  }
  closedir(pdir);
  return map;
}

}  // namespace

CString dnxResolve(const char *strSystemPath) {
  const std::string strPath(strNonNull(strSystemPath));
  struct stat st;
  // lstat accepts a link even when its target is missing. An exact path returns here without
  // taking the lock.
  if (strPath.empty() || lstat(strPath.c_str(), &st) == 0) return CString(strPath.c_str());
  SNameIndex &ni = Index();
  std::lock_guard<std::mutex> lock(ni.ni_mutex);
  std::string strResolved = strPath[0] == '/' ? "/" : "";
  size_t iStart = strPath[0] == '/' ? 1 : 0;
  // Cleared at the first component without a match. There is no real folder to search below it, so
  // the rest is copied as given.
  BOOL bMatching = TRUE;
  // The "<=" gives a path ending in "/" one last empty component, which adds nothing and ends the
  // loop with the slash kept.
  while (iStart <= strPath.size()) {
    size_t iEnd = strPath.find('/', iStart);
    if (iEnd == std::string::npos) iEnd = strPath.size();
    const std::string strComponent = strPath.substr(iStart, iEnd - iStart);
    std::string strReal = strComponent;
    if (bMatching && !strComponent.empty() && strComponent != "." && strComponent != "..") {
      struct stat stExact;
      // The exact spelling is tried first, so it wins over names that differ in case and is found
      // even if the folder's map is older than the file.
      if (lstat((strResolved + strComponent).c_str(), &stExact) != 0) {
        const CNameMap &map = FolderNames(ni, WithoutSlash(strResolved));
        auto it = map.find(Fold(strComponent));
        if (it == map.end()) {
          bMatching = FALSE;
        } else {
          strReal = it->second;
        }
      }
    }
    strResolved += strReal;
    if (iEnd < strPath.size()) strResolved += "/";
    iStart = iEnd + 1;
  }
  return CString(strResolved.c_str());
}

void dnxForgetFolder(const char *strSystemFolder) {
  SNameIndex &ni = Index();
  std::lock_guard<std::mutex> lock(ni.ni_mutex);
  // Only this folder's own names go; maps of folders below it stay.
  ni.ni_mapFolders.erase(WithoutSlash(strNonNull(strSystemFolder)));
}

void dnxForgetAll(void) {
  SNameIndex &ni = Index();
  std::lock_guard<std::mutex> lock(ni.ni_mutex);
  ni.ni_mapFolders.clear();
}
