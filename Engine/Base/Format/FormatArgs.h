#pragma once
// Typed argument lists of the message formatter and scanner. Every argument
// carries a tag word (upper half 0xABCD, low byte its kind) so that a template
// can name arguments in any order and a wrong or missing one is detected.
//
//   CString::PrintF("%1 of %2", iDone, fmtOption(ulMask, "08X"));
//   strScanF(strText, "%1:%2", &iMinutes, &iSeconds);
//
// Option texts: flags "-+ 0#", a width, "." and a precision, then one of
// "x", "X", "e", "E", "f" or "q" (quoted). Widths and precisions above
// FMT_MAX_WIDTH make the option text invalid.

#include "Engine/Base/Types.h"
#include <initializer_list>
#include <type_traits>

class CString;
class CWString;

#define FMT_TAG_MAGIC   0xABCD0000UL
#define FMT_TAG_MASK    0xFFFF0000UL
#define FMT_TAG_BYREF   0x8000UL   // the value points at a variable (scanning)
#define FMT_TAG_OPTION  0x4000UL   // an option text such as "08X" follows
#define FMT_TAG_KINDMASK 0xFFUL

enum EFormatKind : ULONG {
  FAK_CHAR = 1,      // 8-bit character
  FAK_WCHAR = 2,     // 16-bit character
  FAK_SLONG = 3,
  FAK_ULONG = 4,
  FAK_SQUAD = 5,
  FAK_UQUAD = 6,
  FAK_FLOAT = 7,
  FAK_DOUBLE = 8,    // has a place in the list but no printed form
  FAK_TEXT = 9,      // 8-bit text (by reference: a CString that receives it)
  FAK_WTEXT = 10,    // 16-bit text (by reference: a CWString)
  FAK_POINTER = 11,
};

struct SFormatArg {
  ULONG fa_ulTag = 0;
  union {
    SQUAD sq;
    UQUAD uq;
    DOUBLE d;
    const void *p;
  } fa_value = {0};
  const char *fa_strOption = nullptr;
};

// A captured argument list (the formatter's equivalent of a va_list). Asking
// for an argument past the end fails like an untagged word would.
struct SFormatArgs {
  const SFormatArg *fa_pArgs = nullptr;
  INDEX fa_ctArgs = 0;
};

// A value with an option text: flags, width, precision and one conversion.
template<class T> struct SFormatOption {
  const T &fo_value;
  const char *fo_strOption;
};
template<class T> inline SFormatOption<T> fmtOption(const T &value, const char *strOption) {
  return SFormatOption<T>{value, strOption};
}

namespace fmt_detail {
inline SFormatArg Make(ULONG ulKind) { SFormatArg fa; fa.fa_ulTag = FMT_TAG_MAGIC | ulKind; return fa; }
inline SFormatArg MakeSigned(ULONG ulKind, SQUAD sq) { SFormatArg fa = Make(ulKind); fa.fa_value.sq = sq; return fa; }
inline SFormatArg MakeUnsigned(ULONG ulKind, UQUAD uq) { SFormatArg fa = Make(ulKind); fa.fa_value.uq = uq; return fa; }
inline SFormatArg MakePointer(ULONG ulKind, const void *p) { SFormatArg fa = Make(ulKind); fa.fa_value.p = p; return fa; }
inline SFormatArg MakeRef(ULONG ulKind, const void *p) { SFormatArg fa = MakePointer(ulKind, p); fa.fa_ulTag |= FMT_TAG_BYREF; return fa; }
}  // namespace fmt_detail

// Values to print.
inline SFormatArg fmtArg(char ch) { return fmt_detail::MakeUnsigned(FAK_CHAR, (UBYTE)ch); }
inline SFormatArg fmtArg(char16_t wch) { return fmt_detail::MakeUnsigned(FAK_WCHAR, wch); }
inline SFormatArg fmtArg(bool b) { return fmt_detail::MakeSigned(FAK_SLONG, b ? 1 : 0); }
inline SFormatArg fmtArg(DOUBLE d) { SFormatArg fa = fmt_detail::Make(FAK_DOUBLE); fa.fa_value.d = d; return fa; }
inline SFormatArg fmtArg(FLOAT f) { SFormatArg fa = fmt_detail::Make(FAK_FLOAT); fa.fa_value.d = f; return fa; }
inline SFormatArg fmtArg(const char *str) { return fmt_detail::MakePointer(FAK_TEXT, str); }
inline SFormatArg fmtArg(const char16_t *wstr) { return fmt_detail::MakePointer(FAK_WTEXT, wstr); }
SFormatArg fmtArg(const CString &str);
SFormatArg fmtArg(const CWString &wstr);
template<class T> requires (std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                            !std::is_same_v<T, char> && !std::is_same_v<T, char16_t>)
inline SFormatArg fmtArg(T value) {
  if constexpr (std::is_signed_v<T>) {
    return fmt_detail::MakeSigned(sizeof(T) > 4 ? FAK_SQUAD : FAK_SLONG, (SQUAD)value);
  } else {
    return fmt_detail::MakeUnsigned(sizeof(T) > 4 ? FAK_UQUAD : FAK_ULONG, (UQUAD)value);
  }
}
template<class T> requires std::is_enum_v<T>
inline SFormatArg fmtArg(T value) { return fmtArg((std::underlying_type_t<T>)value); }
// Any other pointer prints as an address.
template<class T> requires (!std::is_same_v<std::remove_cv_t<T>, char> &&
                            !std::is_same_v<std::remove_cv_t<T>, char16_t>)
inline SFormatArg fmtArg(const T *p) { return fmt_detail::MakePointer(FAK_POINTER, p); }
inline SFormatArg fmtArg(std::nullptr_t) { return fmt_detail::MakePointer(FAK_POINTER, nullptr); }
template<class T> inline SFormatArg fmtArg(const SFormatOption<T> &fo) {
  SFormatArg fa = fmtArg(fo.fo_value);
  fa.fa_ulTag |= FMT_TAG_OPTION;
  fa.fa_strOption = fo.fo_strOption;
  return fa;
}

// Variables to scan into (the by-reference form).
inline SFormatArg fmtRef(char *pch) { return fmt_detail::MakeRef(FAK_CHAR, pch); }
inline SFormatArg fmtRef(char16_t *pwch) { return fmt_detail::MakeRef(FAK_WCHAR, pwch); }
inline SFormatArg fmtRef(SLONG *psl) { return fmt_detail::MakeRef(FAK_SLONG, psl); }
inline SFormatArg fmtRef(ULONG *pul) { return fmt_detail::MakeRef(FAK_ULONG, pul); }
inline SFormatArg fmtRef(SQUAD *psq) { return fmt_detail::MakeRef(FAK_SQUAD, psq); }
inline SFormatArg fmtRef(UQUAD *puq) { return fmt_detail::MakeRef(FAK_UQUAD, puq); }
inline SFormatArg fmtRef(FLOAT *pf) { return fmt_detail::MakeRef(FAK_FLOAT, pf); }
inline SFormatArg fmtRef(CString *pstr) { return fmt_detail::MakeRef(FAK_TEXT, pstr); }
inline SFormatArg fmtRef(CWString *pwstr) { return fmt_detail::MakeRef(FAK_WTEXT, pwstr); }
template<class T> inline SFormatArg fmtRef(const SFormatOption<T *> &fo) {
  SFormatArg fa = fmtRef(fo.fo_value);
  fa.fa_ulTag |= FMT_TAG_OPTION;
  fa.fa_strOption = fo.fo_strOption;
  return fa;
}

// Builds an argument array on the caller's stack for the duration of a call.
template<class... Args> struct SFormatArgArray {
  SFormatArg faa_aArgs[sizeof...(Args) > 0 ? sizeof...(Args) : 1];
  explicit SFormatArgArray(const Args &...args) : faa_aArgs{fmtArg(args)...} {}
  SFormatArgs Get(void) const { return SFormatArgs{faa_aArgs, (INDEX)sizeof...(Args)}; }
};
template<class... Args> struct SFormatRefArray {
  SFormatArg fra_aArgs[sizeof...(Args) > 0 ? sizeof...(Args) : 1];
  explicit SFormatRefArray(Args ...args) : fra_aArgs{fmtRef(args)...} {}
  SFormatArgs Get(void) const { return SFormatArgs{fra_aArgs, (INDEX)sizeof...(Args)}; }
};

// Largest width or precision an option text may ask for.
#define FMT_MAX_WIDTH 1024

// Receives every character the formatter produces.
typedef void (*FFormatOutput)(void *pvData, char ch);
// Walks the template, filling placeholders "%1".."%n" from the arguments and
// sending every character to the callback. False when any placeholder failed
// (the walk still goes on to the end).
BOOL strFormatCore(FFormatOutput pfOutput, void *pvData, const char *strTemplate, const SFormatArgs &args);

// Reads values out of a text by a template: blanks and line feeds in the
// template skip any of them in the text, "%n" reads argument n (made with
// fmtRef), every other character must match. Returns the number of
// characters consumed, or -1 when the text does not match.
INDEX strVScanF(const char *strText, const char *strTemplate, const SFormatArgs &args);
template<class... Args> INDEX strScanF(const char *strText, const char *strTemplate, Args ...pointers) {
  SFormatRefArray<Args...> aRefs(pointers...);
  return strVScanF(strText, strTemplate, aRefs.Get());
}
