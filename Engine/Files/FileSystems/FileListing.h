#pragma once
// Folder listings over every storage, and the redirection of localized paths.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"

// The entries directly in a disk folder (sub-folders end in "/"; "." and ".."
// never listed) whose full engine paths match the pattern. The list is
// cleared first; an unreadable folder gives an empty list.
void filListDiskFolder(CStaticStackArray<CString> &astrOut, const char *strFolder, const char *strPattern);
// One folder, every storage: disk entries first, then one ".module" name per
// linked-in module for "Bin/", then the archives' folders and files that are
// not on disk too. Not sorted.
void filFindFiles(CStaticStackArray<CString> &astrOut, const char *strFolder, const char *strPattern);
// Recursive; appends the files whose names (disk) or paths (archives) match.
void filListFiles(const char *strFolder, const char *strMask, CStaticStackArray<CString> &astrList);

// An English localized path redirected to the current locale's counterpart
// when that exists.
CString filLocalizePath(const char *strPath);
// A path against the locales root: 0 outside it, 1 in the current locale, 3 in
// "enu", 4 in another locale.
INDEX filGetLocaleClass(const char *strPath);
