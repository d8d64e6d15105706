#pragma once
// CString: an owning 8-bit text (UTF-8 where not ASCII) held through one
// pointer, with no stored length. Every empty string shares one static empty
// text. Comparisons ignore the case of ASCII letters.

#include "Engine/Base/Types.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CDataType;
class CExceptionContext;
class CStream;
class IDENT;
struct Vector3f;
// The kinds of files read whole, with their ceilings (Engine/Files).
enum FileReadKind : INDEX;

class CString {
public:
  char *str_pchText;  // never null; the shared empty text when empty

  CString();
  CString(const char *strText);
  CString(const CString &str);
  // The identifier's name; the null identifier gives the empty string.
  CString(const IDENT &id);
  CString(CString &&str) noexcept;
  ~CString();

  CString &operator=(const CString &str);
  CString &operator=(CString &&str) noexcept;
  CString &operator=(const char *strText);
  CString &operator=(const IDENT &id);
  // A copy of ctLength bytes of a buffer that need not be terminated.
  void Assign(const char *pchBuffer, INDEX ctLength);

  operator const char *() const { return str_pchText; }
  const char *ConstData(void) const { return str_pchText; }
  INDEX Length(void) const;
  BOOL IsEmpty(void) const { return str_pchText[0] == 0; }
  void Clear(void);

  CString &operator+=(const char *strText);

  // Builds a string from a template with numbered placeholders "%1".."%9".
  template<class... Args> static CString PrintF(const char *strTemplate, const Args &...args) {
    SFormatArgArray<Args...> aArgs(args...);
    return VPrintF(strTemplate, aArgs.Get());
  }
  static CString VPrintF(const char *strTemplate, const SFormatArgs &args);

  static CString FromInt(SLONG slValue);
  static CString FromFloat(FLOAT fValue);
  // "#WorldLocation(x, y, z)", each coordinate as "%1" prints a FLOAT.
  static CString FromWorldLocation(FLOAT fX, FLOAT fY, FLOAT fZ);
  static CString FromWorldLocation(const Vector3f &vLocation);
  // "#ObjectAddress(name, 0x...)": the name of the object's type (null: empty)
  // and the object's handle (made when the object has none yet; a null object
  // prints 0).
  static CString FromObjectAddress(const void *pvObject, const char *strTypeName);
  // The UTF-8 form of a wide text (WString.h).
  static CString FromWide(const WCHAR *wstrText);
  // One byte per wide unit, for texts shown in plain ASCII: printable ASCII
  // (32..126) and the line feed stay, a tab becomes a blank and every other
  // unit becomes character 31 (WString.h).
  static CString FromWideASCII(const WCHAR *wstrText);

  // Parts; positions count bytes from 0. Out-of-range counts clip.
  CString Left(INDEX ct) const;
  CString Right(INDEX ct) const;
  // In place: drop the last / the first ct characters (negative: no change).
  void RemoveRight(INDEX ct);
  void RemoveLeft(INDEX ct);
  // Returns the first ct characters and removes them.
  CString CutLeft(INDEX ct);
  // Returns the characters before the first line feed and removes them
  // together with the line feed.
  CString CutLine(void);
  void InsertChar(INDEX iIndex, char ch);
  // Negative or out-of-range: no change.
  void DeleteChar(INDEX iIndex);
  // 0 for a negative index or one at or past the end.
  char GetChar(INDEX iIndex) const;
  // Last occurrence ignoring ASCII case; -1 when absent.
  INDEX FindLastChar(char ch) const;
  // Returns what precedes the first separator (found ignoring ASCII case) and
  // leaves in the string what follows it; without one returns the whole string
  // and leaves it empty.
  static CString SplitAtFirst(CString &str, const char *strSeparator);

  // Leading and trailing blanks and line feeds (tabs and carriage returns stay).
  void Trim(void);
  void TrimLeft(void);
  void TrimRight(void);
  // Remove a prefix or suffix when present (ASCII case ignored).
  BOOL RemovePrefix(const char *strPrefix);
  BOOL RemoveSuffix(const char *strSuffix);
  // Replace the first / every occurrence (ASCII case ignored); an inserted text
  // is never searched again. False when nothing was replaced.
  BOOL Replace(const char *strOld, const char *strNew);
  BOOL ReplaceAll(const char *strOld, const char *strNew);

  // Paths with "/" separators.
  CString GetFileDirectory(void) const;   // up to and including the last "/"
  CString GetFileName(void) const;        // without the directory
  CString GetFileBaseName(void) const;    // without directory and extension
  CString GetFileExtension(void) const;   // from the last "." of the name
  CString RemoveExtension(void) const;    // the path without the extension

  // Destroys a counted array made by NewArray (the count word in front of the
  // first element): elements last first, then the block. Null is ignored.
  static void DeleteArray(CString *astr);
  // A counted array of ct empty strings.
  static CString *NewArray(INDEX ct);

  // Stream forms (implemented with the streams).
  // Binary form: 32-bit little-endian length, then the characters, no terminator.
  void WriteBinary_t(CExceptionContext &ec, CStream &strm) const;
  void WriteCounted_t(CExceptionContext &ec, CStream &strm) const;
  // Reads the length-prefixed form, refusing lengths below 0, at or above the
  // stream's size, or above the maximum.
  void ReadCounted_t(CExceptionContext &ec, CStream &strm, INDEX ctMaxLength);
  // Reads the whole stream as text, normalising line ends and control
  // characters; a stream that holds more than a file of the kind may is
  // refused before any of it is read.
  void ReadFromStream_t(CExceptionContext &ec, CStream &strm, FileReadKind frk);
  void LoadFromFile_t(CExceptionContext &ec, const char *strFileName, const char *strMode, FileReadKind frk);
};


// The shared empty text; never freed, resized or written.
extern char str_achEmpty[1];

// The data type that string blocks are charged to.
CDataType *strGetDataType(void);
// A new block holding a copy of the text, or the shared empty text.
char *strDuplicate(const char *strText);
// Resizes a block to a length and terminates it there; never resizes the
// shared empty text (a fresh block is taken for it; length 0 gives it back).
char *strReallocBuffer(char *pchBlock, INDEX ctLength);
// Frees a block unless it is the shared empty text.
void strFreeBuffer(char *pchBlock);

// A new string of exactly the two texts.
CString strConcat(const char *str1, const char *str2);
// The string becomes its first iPos characters, the text, then the rest.
void strInsert(CString &str, INDEX iPos, const char *strText);
// Appends item and separator, first adding a separator when the list is not
// empty and does not end with one: a list always ends with its separator.
void strAppendToList(CString &strList, const char *strItem, const char *strSeparator);
// True when the first orders after the second ignoring case (sort predicate).
BOOL strGreaterNoCase(const CString &str1, const CString &str2);

CString strLeft(const char *strText, INDEX ct);
CString strRight(const char *strText, INDEX ct);
// ct characters from iStart, clipped at the end.
CString strMid(const char *strText, INDEX iStart, INDEX ct);
char strGetCharAt(const char *strText, INDEX iIndex);
// Removes ct characters from iStart; past the end cuts at iStart.
void strDeleteRange(CString &str, INDEX iStart, INDEX ct);
// For a path ending with "\": the path up to and including the previous "\".
CString strGetParentFolder(const char *strPath);

// Takes the text up to the first line feed (or the end) out of the source
// and returns it; the line feed goes too, so repeated calls walk the lines.
CString strSplitFirstLine(CString &strSource);
// Clears the array and fills it with the parts of the text between separators.
void strSplit(const char *strText, const char *strSeparator, CStaticStackArray<CString> &astr);
// True when a trimmed item of the list equals the trimmed name (case ignored).
BOOL strIsInList(const char *strList, const char *strName, const char *strSeparator);
// Appends copies of the other array's strings, growing once.
void strAppendStringArray(CStaticStackArray<CString> &astr, const CStaticStackArray<CString> &astrOther);
// Clears two parallel string arrays (keys and values).
void strClearStringArrays(CStaticStackArray<CString> &astr1, CStaticStackArray<CString> &astr2);

CString operator+(const CString &str1, const char *str2);
CString operator+(const char *str1, const CString &str2);
CString operator+(const CString &str1, const CString &str2);
CString operator+(const CString &str, const IDENT &id);

BOOL operator==(const CString &str1, const CString &str2);
BOOL operator==(const CString &str1, const char *str2);
BOOL operator!=(const CString &str1, const CString &str2);
BOOL operator!=(const CString &str1, const char *str2);

// A writable block of a requested length for building a text in place: the
// first and last bytes are 0. Length 0 is the shared empty text.
struct SStringBuffer {
  char *sb_pchText;

  explicit SStringBuffer(INDEX ctLength);
  ~SStringBuffer();
  SStringBuffer(const SStringBuffer &) = delete;
  SStringBuffer &operator=(const SStringBuffer &) = delete;
  void Resize(INDEX ctLength);
};

struct SStringPair {
  CString sp_strFirst;
  CString sp_strSecond;
};

// A translatable text: a key naming its entry in the translation tables and
// the text. Every new key is one not given before in this run.
class CTransString {
public:
  CString ts_strHeader;
  CString ts_strValue;

  CTransString();
  CTransString(const char *strText);

  // 8 upper-case hexadecimal digits: the first key of a run from the low 32
  // bits of the real time, each next one counted on from it (from any
  // thread), so no two keys of a run repeat.
  static CString NewKey(void);
};
