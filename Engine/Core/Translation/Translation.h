#pragma once
// Translation tables: every text shown to the user is written in the code as
// a translation string, a key and its English default joined by "=" with an
// optional marker in front ("RORUMenu.Back=Back"). The tables of the current
// locale map keys to the locale's texts; a key they lack shows the default.
//
// Tables are "*.tbl" files, one folder per locale under the locales root:
//   line 1: the number of entries (only reserves room)
//   then:   key=text, split at the first "="; "\n" in a line is a line feed;
//           lines without "=" are ignored; nothing is trimmed.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"

// The folder the application sets as the locales root at start-up.
#define TRANS_LOCALES_ROOT "Content/BrovikVimo/Locales/"
// Buckets of the key hash.
#define TRANS_HASH_BUCKETS 5000
// Allocation step of a table's pair list.
#define TRANS_TABLE_STEP 16

// When on, loading a locale writes its name to "CurrentLocale.txt" in the
// locales root. Off unless set.
extern BOOL str_bRememberLocale;

// Sets the folder that holds one sub-folder per locale and lists the locales.
void strSetLocalesRoot(const char *strFolder);
// Makes the locale current and loads its tables (unloading the old ones).
void strLoadTranslationTables(const char *strLocale);
// The script's name for strLoadTranslationTables.
void strSetCurrentLocale(const char *strLocale);
// Unloads every loaded table and loads the tables of the current locale.
void strReloadTranslationTables(void);
// Loads every "*.tbl" file of a folder (empty: the locales root).
void strLoadTranslationFolder(const char *strFolder);
// Loads one table file; a file name already loaded is refused.
void strLoadTranslationTable(const char *strFileName);
// Removes a loaded table's pairs from the lookup.
void strUnloadTranslationTable(const char *strFileName);

// The text to show for a translation string: the stored translation, else
// the default after the first "=". The result points into the store or into
// the argument; copy it before the next load.
const char *strTranslate(const char *strTransString);
// The translation of a translatable text's key, else its own text.
const char *strTranslate(const CTransString &ts);

// Script helpers: the whole file as text (read mode "r"), empty when it
// cannot be read; and a text written with the UTF-8 signature. Neither
// reports errors.
CString strLoadText(const char *strFileName);
void strSaveText(const char *strFileName, const char *strText);

const CString &strGetLocalesRoot(void);
const CString &strGetCurrentLocale(void);
// The current locale's folder: the root, the locale's name and "/"; the root
// alone while no locale is set.
CString strGetCurrentLocaleFolder(void);

// While one lives, no locale is current: file names are not redirected to a
// locale's folder (the loaded tables stay). The locale returns at its end.
class CLocalePause {
public:
  CLocalePause();
  ~CLocalePause();
  CLocalePause(const CLocalePause &) = delete;
  CLocalePause &operator=(const CLocalePause &) = delete;

private:
  CString lp_strLocale;
};
// The names of the root's sub-folders.
const CStaticStackArray<CString> &strGetLocaleList(void);
// Tables now loaded.
INDEX strGetTranslationTableCount(void);
// Drops the whole store: root, locales, tables, pairs and lookup.
void strClearTranslations(void);
