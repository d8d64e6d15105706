#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include <atomic>
#include <cstdint>
#include <mutex>
#include <cstring>
#include <new>
#include <utility>

char str_achEmpty[1] = {0};

// Blocks are charged to the string type once the reflection has declared it;
// before that, to the unknown type.
CDataType *strGetDataType(void) { return md_pdtTypeSlot<CString>; }

static char *AllocBlock(INDEX ctLength) {
  char *pch = (char *)memAllocate((size_t)ctLength + 1, strGetDataType());
  pch[ctLength] = 0;
  return pch;
}

void strFreeBuffer(char *pchBlock) {
  if (pchBlock != str_achEmpty) memFreeCounted(pchBlock, strGetDataType());
}

char *strDuplicate(const char *strText) {
  if (strText == nullptr || strText[0] == 0) return str_achEmpty;
  INDEX ctLength = strLength(strText);
  char *pch = AllocBlock(ctLength);
  memcpy(pch, strText, ctLength);
  return pch;
}

char *strReallocBuffer(char *pchBlock, INDEX ctLength) {
  // An empty string always uses the shared text, never a block of its own.
  if (ctLength <= 0) {
    strFreeBuffer(pchBlock);
    return str_achEmpty;
  }
  if (pchBlock == str_achEmpty) {
    pchBlock = AllocBlock(ctLength);
    pchBlock[0] = 0;
    return pchBlock;
  }
  pchBlock = (char *)memReallocate(pchBlock, (size_t)ctLength + 1);
  pchBlock[ctLength] = 0;
  return pchBlock;
}

// Whether a text points into the string's own block (it must then be copied
// before the block is replaced).
static BOOL IsInside(const CString &str, const char *strText) {
  const uintptr_t uFirst = (uintptr_t)str.str_pchText;
  const uintptr_t uText = (uintptr_t)strText;
  return uText >= uFirst && uText <= uFirst + (uintptr_t)str.Length();
}

// Replaces the string's block by a new one made of three pieces.
static void SetFromPieces(CString &str, const char *pch1, INDEX ct1, const char *pch2, INDEX ct2,
                          const char *pch3, INDEX ct3) {
  INDEX ctTotal = ct1 + ct2 + ct3;
  char *pchNew = str_achEmpty;
  if (ctTotal > 0) {
    pchNew = AllocBlock(ctTotal);
    memcpy(pchNew, pch1, ct1);
    memcpy(pchNew + ct1, pch2, ct2);
    memcpy(pchNew + ct1 + ct2, pch3, ct3);
  }
  strFreeBuffer(str.str_pchText);
  str.str_pchText = pchNew;
}

CString::CString() : str_pchText(str_achEmpty) {}
CString::CString(const char *strText) : str_pchText(strDuplicate(strText)) {}
CString::CString(const CString &str) : str_pchText(strDuplicate(str.str_pchText)) {}
CString::CString(CString &&str) noexcept : str_pchText(str.str_pchText) { str.str_pchText = str_achEmpty; }
CString::~CString() { strFreeBuffer(str_pchText); }

CString &CString::operator=(const CString &str) {
  if (this != &str) *this = str.str_pchText;
  return *this;
}

CString &CString::operator=(CString &&str) noexcept {
  std::swap(str_pchText, str.str_pchText);
  return *this;
}

CString &CString::operator=(const char *strText) {
  char *pchNew = strDuplicate(strText);
  strFreeBuffer(str_pchText);
  str_pchText = pchNew;
  return *this;
}

void CString::Assign(const char *pchBuffer, INDEX ctLength) {
  if (ctLength < 0) ctLength = 0;
  SetFromPieces(*this, pchBuffer, ctLength, "", 0, "", 0);
}

INDEX CString::Length(void) const { return strLength(str_pchText); }

void CString::Clear(void) {
  strFreeBuffer(str_pchText);
  str_pchText = str_achEmpty;
}

CString &CString::operator+=(const char *strText) {
  INDEX ctAdd = strLength(strText);
  if (ctAdd == 0) return *this;
  INDEX ctOld = Length();
  // Appending a part of itself: the block may move, so keep the offset.
  const BOOL bInside = IsInside(*this, strText);
  const ptrdiff_t iOffset = strText - str_pchText;
  str_pchText = strReallocBuffer(str_pchText, ctOld + ctAdd);
  if (bInside) strText = str_pchText + iOffset;
  memmove(str_pchText + ctOld, strText, ctAdd);
  return *this;
}

CString strConcat(const char *str1, const char *str2) {
  CString strResult;
  INDEX ct1 = strLength(str1);
  INDEX ct2 = strLength(str2);
  SetFromPieces(strResult, str1, ct1, str2, ct2, "", 0);
  return strResult;
}

CString operator+(const CString &str1, const char *str2) { return strConcat(str1, str2); }
CString operator+(const char *str1, const CString &str2) { return strConcat(str1, str2); }
CString operator+(const CString &str1, const CString &str2) { return strConcat(str1, str2); }

void strInsert(CString &str, INDEX iPos, const char *strText) {
  INDEX ctText = strLength(strText);
  if (ctText == 0) return;
  INDEX ctLength = str.Length();
  if (iPos < 0) iPos = 0;
  if (iPos > ctLength) iPos = ctLength;
  SetFromPieces(str, str.str_pchText, iPos, strText, ctText, str.str_pchText + iPos, ctLength - iPos);
}

void strAppendToList(CString &strList, const char *strItem, const char *strSeparator) {
  if (!strList.IsEmpty() && !strHasSuffix(strList, strSeparator)) strList += strSeparator;
  strList += strItem;
  strList += strSeparator;
}

BOOL operator==(const CString &str1, const CString &str2) { return strCompareNoCase(str1, str2) == 0; }
BOOL operator==(const CString &str1, const char *str2) { return strCompareNoCase(str1, str2) == 0; }
BOOL operator!=(const CString &str1, const CString &str2) { return !(str1 == str2); }
BOOL operator!=(const CString &str1, const char *str2) { return !(str1 == str2); }

BOOL strGreaterNoCase(const CString &str1, const CString &str2) { return strCompareNoCase(str1, str2) > 0; }

CString CString::FromInt(SLONG slValue) { return PrintF("%1", slValue); }
CString CString::FromFloat(FLOAT fValue) { return PrintF("%1", fValue); }
CString CString::FromWorldLocation(FLOAT fX, FLOAT fY, FLOAT fZ) {
  return PrintF("#WorldLocation(%1, %2, %3)", fX, fY, fZ);
}
CString CString::FromWorldLocation(const Vector3f &vLocation) {
  return FromWorldLocation(vLocation.x, vLocation.y, vLocation.z);
}

// Parts.

CString strLeft(const char *strText, INDEX ct) {
  CString strResult;
  if (ct <= 0) return strResult;
  INDEX ctLength = strLength(strText);
  strResult.Assign(strText, ct < ctLength ? ct : ctLength);
  return strResult;
}

CString strRight(const char *strText, INDEX ct) {
  CString strResult;
  if (ct <= 0) return strResult;
  INDEX ctLength = strLength(strText);
  if (ct > ctLength) ct = ctLength;
  strResult.Assign(strText + ctLength - ct, ct);
  return strResult;
}

CString strMid(const char *strText, INDEX iStart, INDEX ct) {
  CString strResult;
  INDEX ctLength = strLength(strText);
  if (iStart < 0 || ct <= 0 || iStart >= ctLength) return strResult;
  if (ct > ctLength - iStart) ct = ctLength - iStart;
  strResult.Assign(strText + iStart, ct);
  return strResult;
}

char strGetCharAt(const char *strText, INDEX iIndex) {
  if (iIndex < 0 || iIndex >= strLength(strText)) return 0;
  return strText[iIndex];
}

CString CString::Left(INDEX ct) const { return strLeft(str_pchText, ct); }
CString CString::Right(INDEX ct) const { return strRight(str_pchText, ct); }
char CString::GetChar(INDEX iIndex) const { return strGetCharAt(str_pchText, iIndex); }
INDEX CString::FindLastChar(char ch) const { return strFindLastCharNoCase(str_pchText, ch); }

void CString::RemoveRight(INDEX ct) {
  if (ct <= 0) return;
  INDEX ctLength = Length();
  str_pchText = strReallocBuffer(str_pchText, ct < ctLength ? ctLength - ct : 0);
}

void CString::RemoveLeft(INDEX ct) {
  if (ct <= 0) return;
  INDEX ctLength = Length();
  if (ct >= ctLength) { Clear(); return; }
  memmove(str_pchText, str_pchText + ct, ctLength - ct);
  str_pchText = strReallocBuffer(str_pchText, ctLength - ct);
}

CString CString::CutLeft(INDEX ct) {
  CString strResult = Left(ct);
  RemoveLeft(ct);
  return strResult;
}

CString CString::CutLine(void) {
  INDEX iLineFeed = strFindCharExact(str_pchText, '\n');
  if (iLineFeed < 0) {
    CString strResult(std::move(*this));
    Clear();
    return strResult;
  }
  CString strResult = Left(iLineFeed);
  RemoveLeft(iLineFeed + 1);
  return strResult;
}

void CString::InsertChar(INDEX iIndex, char ch) {
  const char achChar[2] = {ch, 0};
  strInsert(*this, iIndex, achChar);
}

void CString::DeleteChar(INDEX iIndex) { strDeleteRange(*this, iIndex, 1); }

void strDeleteRange(CString &str, INDEX iStart, INDEX ct) {
  INDEX ctLength = str.Length();
  if (iStart < 0 || ct <= 0 || iStart >= ctLength) return;
  if (ct >= ctLength - iStart) {
    str.RemoveRight(ctLength - iStart);
    return;
  }
  memmove(str.str_pchText + iStart, str.str_pchText + iStart + ct, ctLength - iStart - ct);
  str.str_pchText = strReallocBuffer(str.str_pchText, ctLength - ct);
}

CString CString::SplitAtFirst(CString &str, const char *strSeparator) {
  INDEX iFound = strFindNoCase(str, strSeparator);
  if (iFound < 0) {
    CString strResult(std::move(str));
    str.Clear();
    return strResult;
  }
  CString strResult = str.Left(iFound);
  str.RemoveLeft(iFound + strLength(strSeparator));
  return strResult;
}

CString strSplitFirstLine(CString &strSource) { return CString::SplitAtFirst(strSource, "\n"); }

void CString::Trim(void) {
  TrimLeft();
  TrimRight();
}

void CString::TrimLeft(void) {
  INDEX ct = 0;
  while (str_pchText[ct] != 0 && strIsSpace(str_pchText[ct])) ct++;
  RemoveLeft(ct);
}

void CString::TrimRight(void) {
  INDEX ctLength = Length();
  INDEX iEnd = ctLength;
  while (iEnd > 0 && strIsSpace(str_pchText[iEnd - 1])) iEnd--;
  RemoveRight(ctLength - iEnd);
}

BOOL CString::RemovePrefix(const char *strPrefix) {
  if (!strHasPrefixNoCase(str_pchText, strPrefix)) return FALSE;
  RemoveLeft(strLength(strPrefix));
  return TRUE;
}

BOOL CString::RemoveSuffix(const char *strSuffix) {
  INDEX ctSuffix = strLength(strSuffix);
  if (ctSuffix == 0 || !strHasSuffix(str_pchText, strSuffix)) return FALSE;
  RemoveRight(ctSuffix);
  return TRUE;
}

BOOL CString::Replace(const char *strOld, const char *strNew) {
  INDEX iFound = strFindNoCase(str_pchText, strOld);
  if (iFound < 0) return FALSE;
  INDEX ctLength = Length();
  INDEX ctOld = strLength(strOld);
  SetFromPieces(*this, str_pchText, iFound, strNew, strLength(strNew),
                str_pchText + iFound + ctOld, ctLength - iFound - ctOld);
  return TRUE;
}

BOOL CString::ReplaceAll(const char *strOld, const char *strNew) {
  // Texts that live in this string's block die with it after the first replace.
  CString strOldCopy, strNewCopy;
  if (IsInside(*this, strOld)) { strOldCopy = strOld; strOld = strOldCopy; }
  if (IsInside(*this, strNew)) { strNewCopy = strNew; strNew = strNewCopy; }

  const INDEX ctOld = strLength(strOld);
  const INDEX ctNew = strLength(strNew);
  BOOL bReplaced = FALSE;
  INDEX iPos = 0;
  for (;;) {
    INDEX iFound = strFindNoCase(str_pchText + iPos, strOld);
    if (iFound < 0) break;
    iFound += iPos;
    INDEX ctLength = Length();
    SetFromPieces(*this, str_pchText, iFound, strNew, ctNew,
                  str_pchText + iFound + ctOld, ctLength - iFound - ctOld);
    iPos = iFound + ctNew;
    bReplaced = TRUE;
  }
  return bReplaced;
}

// Paths.

CString CString::GetFileDirectory(void) const {
  INDEX iSlash = strFindLastCharNoCase(str_pchText, '/');
  if (iSlash < 0) return CString();
  return Left(iSlash + 1);
}

CString CString::GetFileName(void) const {
  CString strName(*this);
  if (!strName.RemovePrefix(GetFileDirectory())) return *this;
  return strName;
}

CString CString::GetFileBaseName(void) const {
  CString strName = GetFileName();
  INDEX iDot = strName.FindLastChar('.');
  if (iDot < 0) return strName;
  return strName.Left(iDot);
}

CString CString::GetFileExtension(void) const {
  CString strName = GetFileName();
  INDEX iDot = strName.FindLastChar('.');
  if (iDot < 0) return CString();
  return strName.Right(strName.Length() - iDot);
}

CString CString::RemoveExtension(void) const {
  CString strName = GetFileName();
  INDEX iDot = strName.FindLastChar('.');
  if (iDot < 0) return *this;
  return Left(Length() - strName.Length() + iDot);
}

CString strGetParentFolder(const char *strPath) {
  INDEX ctLength = strLength(strPath);
  if (ctLength == 0 || strPath[ctLength - 1] != '\\') return CString();
  for (INDEX i = ctLength - 2; i >= 0; i--) {
    if (strPath[i] == '\\') return strLeft(strPath, i + 1);
  }
  return CString();
}

// String arrays.

void strSplit(const char *strText, const char *strSeparator, CStaticStackArray<CString> &astr) {
  astr.Clear();
  CString strRest(strText);
  while (!strRest.IsEmpty()) astr.Push(CString::SplitAtFirst(strRest, strSeparator));
}

BOOL strIsInList(const char *strList, const char *strName, const char *strSeparator) {
  CString strTrimmedName(strName);
  strTrimmedName.Trim();
  CStaticStackArray<CString> astrItems;
  strSplit(strList, strSeparator, astrItems);
  for (INDEX i = 0; i < astrItems.Count(); i++) {
    astrItems[i].Trim();
    if (astrItems[i] == strTrimmedName) return TRUE;
  }
  return FALSE;
}

void strAppendStringArray(CStaticStackArray<CString> &astr, const CStaticStackArray<CString> &astrOther) {
  const INDEX ctOther = astrOther.Count();
  // Room first, so appending an array to itself reads a block that stays put.
  astr.Reserve(ctOther);
  for (INDEX i = 0; i < ctOther; i++) astr.Push(astrOther[i]);
}

void strClearStringArrays(CStaticStackArray<CString> &astr1, CStaticStackArray<CString> &astr2) {
  astr1.Clear();
  astr2.Clear();
}

// Counted arrays keep their element count in a word in front of the first
// element, widened to 8 bytes so the strings stay pointer-aligned.
static const size_t STR_COUNTWORD_SIZE = 8;

CString *CString::NewArray(INDEX ct) {
  if (ct < 0) ct = 0;
  UBYTE *pubBlock = (UBYTE *)memAllocateArray(STR_COUNTWORD_SIZE + (size_t)ct * sizeof(CString), ct,
                                              strGetDataType());
  *(SLONG *)pubBlock = ct;
  CString *astr = (CString *)(pubBlock + STR_COUNTWORD_SIZE);
  for (INDEX i = 0; i < ct; i++) new (&astr[i]) CString();
  return astr;
}

void CString::DeleteArray(CString *astr) {
  if (astr == nullptr) return;
  UBYTE *pubBlock = (UBYTE *)astr - STR_COUNTWORD_SIZE;
  SLONG ct = *(SLONG *)pubBlock;
  for (SLONG i = ct - 1; i >= 0; i--) astr[i].~CString();
  memFreeArray(pubBlock);
}

// Records.

SStringBuffer::SStringBuffer(INDEX ctLength) : sb_pchText(str_achEmpty) {
  if (ctLength > 0) {
    sb_pchText = AllocBlock(ctLength);
    sb_pchText[0] = 0;
  }
}

SStringBuffer::~SStringBuffer() { strFreeBuffer(sb_pchText); }

void SStringBuffer::Resize(INDEX ctLength) { sb_pchText = strReallocBuffer(sb_pchText, ctLength); }

CTransString::CTransString() : ts_strHeader(NewKey()) {}
CTransString::CTransString(const char *strText) : ts_strHeader(NewKey()), ts_strValue(strText) {}

CString CTransString::NewKey(void) {
  // Keys read straight off the clock repeated within one tick and again each
  // second; counting on from a seed keeps them apart for 2^32 keys.
  static std::atomic<ULONG> ulNext{0};
  static std::once_flag ofSeed;
  std::call_once(ofSeed, []() { ulNext = (ULONG)timGetRealTime().value; });
  const ULONG ulKey = ulNext.fetch_add(1);
  return CString::PrintF("%1", fmtOption(ulKey, "08X"));
}

SFormatArg fmtArg(const CString &str) { return fmtArg(str.ConstData()); }
