/*
 * Checks the numbered templates in both directions: PrintF fills %1, %2 and so on from its
 * arguments, and strScanF and FScanF_t read a text or a stream back into variables. Printing cases
 * sit in tables whose results are made while the table is built and compared afterwards. A failed
 * print gives the template with the error text behind it; a scan gives the number of characters it
 * took, or -1. The stream tests share one stream and one exception context per test, so position
 * and pending exception carry over from call to call.
 */
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/WString.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Streams/Stream.h"
#include <gtest/gtest.h>
#include <cfloat>
#include <climits>
#include <cstring>

// A literal, so that it joins the template written before it: "%3" ERR is one string.
#define ERR "<STRING FORMATTING ERROR>"

// Copies the bits instead of converting the number, so that one particular NaN can be made. A
// pointer cast would break the language's aliasing rules.
static FLOAT FloatFromBits(ULONG ulBits) {
  FLOAT f;
  memcpy(&f, &ulBits, sizeof(f));
  return f;
}

// Holds the printed text itself, since PrintF's result would otherwise be gone before CheckCases
// reads it.
struct SFormatCase {
  CString fc_strGot;
  const char *fc_strExpected;
};

static void CheckCases(const SFormatCase *pCases, size_t ctCases) {
  for (size_t i = 0; i < ctCases; i++) {
    EXPECT_STREQ(pCases[i].fc_strGot, pCases[i].fc_strExpected) << "case " << i;
  }
}

// ---- template walk

TEST(Format, TemplateWalk) {
  // The digits after the percent sign are read as one number: %12 is the twelfth argument, not the
  // first followed by a 2. A space ends the number, so "%1 2" prints 7 and then " 2". Arguments
  // may be repeated, swapped or left unused.
  const SFormatCase aCases[] = {
    {CString::PrintF("plain text"), "plain text"},
    {CString::PrintF("100%% sure %%%%"), "100% sure %%"},
    {CString::PrintF(""), ""},
    {CString::PrintF("%2 before %1", "a", "b"), "b before a"},
    {CString::PrintF("%1%1", "ab"), "abab"},
    {CString::PrintF("%1 unused", 1, 2, 3), "1 unused"},
    {CString::PrintF("%12|%1", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12), "12|1"},
    {CString::PrintF("%1 2", 7), "7 2"},
    {CString::PrintF("%1", true), "1"},
    {CString::PrintF("%1", CString("owned")), "owned"},
  };
  CheckCases(aCases, std::size(aCases));
}

TEST(Format, FailuresGiveTheTemplateAndTheError) {
  // One bad spot fails the whole print and the part already filled is dropped: "a %1 %2" with one
  // argument does not give "a x". Numbers start at 1, a percent sign needs a number or a second
  // percent sign behind it, and an option text must be understood to its last character, with
  // numbers that fit.
  const SFormatCase aCases[] = {
    {CString::PrintF("%3", 1, 2), "%3" ERR},
    {CString::PrintF("a %1 %2", "x"), "a %1 %2" ERR},
    {CString::PrintF("%0", 1), "%0" ERR},
    {CString::PrintF("50% off"), "50% off" ERR},
    {CString::PrintF("end %"), "end %" ERR},
    {CString::PrintF("%1", 1.5), "%1" ERR},  // doubles have no printed form
    {CString::PrintF("%1", fmtOption(1, "08Xz")), "%1" ERR},
    {CString::PrintF("%1", fmtOption(1, "#08")), "%1" ERR},
    {CString::PrintF("%1", fmtOption(1, "d")), "%1" ERR},
    {CString::PrintF("%1", fmtOption(1, "99999999999")), "%1" ERR},
    {CString::PrintF("%1", fmtOption(1, ".99999999999")), "%1" ERR},
    {CString::PrintF("%1", fmtOption(1, nullptr)), "%1" ERR},
    {CString::PrintF("%99999999999999999999", 1), "%99999999999999999999" ERR},
  };
  CheckCases(aCases, std::size(aCases));
}

TEST(Format, BadArgumentWordsFail) {
  SFormatArg aArgs[3];
  aArgs[0] = fmtArg(1);
  aArgs[1].fa_ulTag = 0x12340003;  // not tagged
  aArgs[2] = fmtArg(3);
  const SFormatArgs args{aArgs, 3};
  EXPECT_STREQ(CString::VPrintF("%1", args), "1");
  // An untagged word ends the list: nothing behind it can be reached.
  EXPECT_STREQ(CString::VPrintF("%3", args), "%3" ERR);
  // The untagged word itself is refused too, while the argument before it stays usable.
  EXPECT_STREQ(CString::VPrintF("%2", args), "%2" ERR);

  SLONG sl = 0;
  // An argument made by fmtRef is a target for scanning and cannot be printed. The other two carry
  // the right mark but kinds that do not exist, 12 and 0.
  SFormatArg aOther[] = {fmtRef(&sl), fmtArg(2), fmtArg(3)};
  aOther[1].fa_ulTag = FMT_TAG_MAGIC | 12;   // unknown kind
  aOther[2].fa_ulTag = FMT_TAG_MAGIC | 0;
  const SFormatArgs argsOther{aOther, 3};
  EXPECT_STREQ(CString::VPrintF("%1", argsOther), "%1" ERR);  // by reference
  EXPECT_STREQ(CString::VPrintF("%2", argsOther), "%2" ERR);
  EXPECT_STREQ(CString::VPrintF("%3", argsOther), "%3" ERR);
  EXPECT_STREQ(CString::VPrintF("%1", SFormatArgs{}), "%1" ERR);
}

TEST(Format, RandomTemplatesNeverBreak) {
  // Templates and option texts built from the characters that matter to the
  // parser; every result is either filled or the template with the error.
  static const char strAlphabet[] = "%%%12390 -+#.xXeEfqz";
  // A fixed seed makes the same cases on each run, so a failure can be repeated. The low 16 bits
  // are shifted out because in a generator of this form they repeat after short cycles.
  ULONG ulSeed = 12345;
  auto Next = [&]() { ulSeed = ulSeed * 1664525u + 1013904223u; return ulSeed >> 16; };
  for (INDEX iCase = 0; iCase < 3000; iCase++) {
    // The sizes leave room for the terminator: templates have at most 10 characters and options at
    // most 6.
    char achTemplate[12], achOption[8];
    const INDEX ctTemplate = (INDEX)(Next() % 11);
    for (INDEX i = 0; i < ctTemplate; i++) achTemplate[i] = strAlphabet[Next() % (sizeof(strAlphabet) - 1)];
    achTemplate[ctTemplate] = 0;
    const INDEX ctOption = (INDEX)(Next() % 7);
    // Starts behind the three percent signs, so options contain none. The 4 taken off the size are
    // those three and the terminator.
    for (INDEX i = 0; i < ctOption; i++) achOption[i] = strAlphabet[3 + Next() % (sizeof(strAlphabet) - 4)];
    achOption[ctOption] = 0;
    CString str = CString::PrintF(achTemplate, fmtOption(-7, achOption), fmtOption(2.5f, achOption),
                                  fmtOption("t", achOption), fmtOption('c', achOption));
    // Just two outcomes are allowed: exactly the template with the error, or a text in which the
    // error does not occur.
    const CString strFailed = CString(achTemplate) + ERR;
    if (str != strFailed) {
      EXPECT_EQ(strstr(str, ERR), nullptr) << achTemplate << " / " << achOption;
    }
    SLONG sl = 0;
    FLOAT f = 0;
    CString strText;
    // The template serves as its own input here. Results are not compared; the scan just has to
    // come back from whatever it is given.
    strScanF(achTemplate, achTemplate, fmtOption(&sl, achOption), fmtOption(&f, achOption),
             fmtOption(&strText, achOption));
  }
}

// ---- integers, characters, texts, pointers

TEST(Format, Integers) {
  // The width counts the prefix and the sign: "#010x" gives 0x and eight digits, and -42 with "06"
  // gives the sign and five digits. A minus option pads on the right with spaces and cancels the
  // zero fill. Hexadecimal prints the bits of the argument's own size, so -1 has eight digits as a
  // 32-bit value and sixteen as an SQUAD, and a plus option has no effect there.
  const SFormatCase aCases[] = {
    {CString::PrintF("%1", fmtOption(255, "08X")), "000000FF"},
    {CString::PrintF("%1", fmtOption(255, "#010x")), "0x000000ff"},
    {CString::PrintF("%1", fmtOption(255, "#X")), "0XFF"},
    {CString::PrintF("%1", fmtOption(255, "-04X")), "FF  "},
    {CString::PrintF("%1", fmtOption(255, "#-6x")), "0xff  "},
    {CString::PrintF("%1", fmtOption(255, "#6x")), "  0xff"},
    {CString::PrintF("%1", fmtOption(7, "04")), "0007"},
    {CString::PrintF("%1", fmtOption(5, "02")), "05"},
    {CString::PrintF("%1", fmtOption(1234, "02")), "1234"},
    {CString::PrintF("%1", fmtOption(5, "0")), "5"},
    {CString::PrintF("%1", fmtOption(5, "3.7")), "  5"},  // precision ignored
    {CString::PrintF("%1", 0), "0"},
    {CString::PrintF("%1", 0u), "0"},
    {CString::PrintF("%1", (SQUAD)0), "0"},
    {CString::PrintF("%1", fmtOption(0, "x")), "0"},
    {CString::PrintF("%1", fmtOption(0, "#x")), "0x0"},
    {CString::PrintF("%1", -42), "-42"},
    {CString::PrintF("%1", fmtOption(42, "+")), "+42"},
    {CString::PrintF("%1", fmtOption(42, " ")), " 42"},
    {CString::PrintF("%1", fmtOption(42u, "+")), "+42"},
    {CString::PrintF("%1", fmtOption(-42, "06")), "-00042"},
    {CString::PrintF("%1", fmtOption(42, "+06")), "+00042"},
    {CString::PrintF("%1", fmtOption(-42, "6")), "   -42"},
    {CString::PrintF("%1", fmtOption(-42, "-6")), "-42   "},
    {CString::PrintF("%1", fmtOption(-1, "x")), "ffffffff"},
    {CString::PrintF("%1", fmtOption((SQUAD)-1, "X")), "FFFFFFFFFFFFFFFF"},
    {CString::PrintF("%1", fmtOption(-1, "+X")), "FFFFFFFF"},
    {CString::PrintF("%1", INT_MIN), "-2147483648"},
    {CString::PrintF("%1", UINT_MAX), "4294967295"},
    {CString::PrintF("%1", (SQUAD)INT64_MIN), "-9223372036854775808"},
    {CString::PrintF("%1", (UQUAD)UINT64_MAX), "18446744073709551615"},
    {CString::PrintF("%1", (UWORD)65535), "65535"},
    {CString::PrintF("%1", (SBYTE)-5), "-5"},
  };
  CheckCases(aCases, std::size(aCases));
}

TEST(Format, CharactersTextsAndPointers) {
  // Typed null pointers, so that they are taken as texts and print "(null)". A bare nullptr is
  // taken as a pointer and prints 0x0.
  const char *strNull = nullptr;
  const WCHAR *wstrNull = nullptr;
  // Quotes count towards the width: 'A' with "-4q" is three characters and one space. The
  // precision cuts texts, and .0 leaves nothing even of a single character. From wide texts a tab
  // comes out as a space, and characters from 0x7F on come out as the byte 0x1F. Pointers print
  // upper-case digits, with zero fill between 0x and the digits.
  const SFormatCase aCases[] = {
    {CString::PrintF("%1", 'A'), "A"},
    {CString::PrintF("%1", fmtOption('A', "q")), "\"A\""},
    {CString::PrintF("%1", fmtOption('A', "4")), "   A"},
    {CString::PrintF("%1", fmtOption('A', "-4q")), "\"A\" "},
    {CString::PrintF("[%1]", fmtOption('A', ".0")), "[]"},
    {CString::PrintF("%1", u'B'), "B"},
    {CString::PrintF("%1", u'\t'), " "},
    {CString::PrintF("%1", u'\x7F'), "\x1F"},
    {CString::PrintF("%1", u'\u00E9'), "\x1F"},
    {CString::PrintF("%1", "abc"), "abc"},
    {CString::PrintF("%1", fmtOption("abc", ".2")), "ab"},
    {CString::PrintF("%1", fmtOption("abc", ".9")), "abc"},
    {CString::PrintF("%1", fmtOption("abc", "q")), "\"abc\""},
    {CString::PrintF("%1", fmtOption("abc", "5")), "  abc"},
    {CString::PrintF("%1", fmtOption("abc", "-5")), "abc  "},
    {CString::PrintF("%1", fmtOption("abc", "6q")), " \"abc\""},
    {CString::PrintF("%1", strNull), "(null)"},
    {CString::PrintF("%1", wstrNull), "(null)"},
    {CString::PrintF("%1", u"a\tb\u00E9"), "a b\x1F"},
    {CString::PrintF("%1", fmtOption(u"wide", ".2")), "wi"},
    {CString::PrintF("%1", CWString(u"held")), "held"},
    {CString::PrintF("%1", (const void *)0x1234ABCD), "0x1234ABCD"},
    {CString::PrintF("%1", (const void *)0x7FFF12345678), "0x7FFF12345678"},
    {CString::PrintF("%1", nullptr), "0x0"},
    {CString::PrintF("%1", fmtOption((const void *)0xABC, "8")), "   0xABC"},
    {CString::PrintF("%1", fmtOption((const void *)0xABC, "08")), "0x000ABC"},
    {CString::PrintF("%1", fmtOption((const void *)0xABC, "-8")), "0xABC   "},
  };
  CheckCases(aCases, std::size(aCases));
}

// ---- floats

TEST(Format, Floats) {
  // Without an option, values from 100000 up and 0.00001 switch to the exponent form, while 99999
  // and 0.0001 stay plain; "f" forces the plain form. Halves round upwards, so with .0 the value
  // 2.5 gives 3 but -2.5 gives -2. Rounding may carry into a new digit: 9.995 becomes 10.00, and
  // 9.99 with ".1e" becomes 1.0e+001. The last digits expected here depend on the single precision
  // scaling, so another way of calculating can change them.
  struct {
    FLOAT f;
    const char *strOption;  // null: no option text
    const char *strExpected;
  } aCases[] = {
    {1.5f, nullptr, "1.5"},
    {100.0f, nullptr, "100"},
    {0.1f, nullptr, "0.1"},
    {0.25f, nullptr, "0.25"},
    {3.14159265f, nullptr, "3.1415928"},
    {1.0f / 3.0f, nullptr, "0.33333334"},
    {12345.678f, nullptr, "12345.678"},
    {99999.0f, nullptr, "99999"},
    {123456.0f, nullptr, "1.23456E+005"},
    {100000.0f, nullptr, "1.00000E+005"},
    {10000000000.0f, nullptr, "1.E+010"},
    {0.00001f, nullptr, "1.E-005"},
    {0.001f, nullptr, "0.0010000001"},
    {2.5f, ".0", "3"},
    {-2.5f, ".0", "-2"},
    {9.995f, ".2", "10.00"},
    {2.0f, ".2", "2.00"},
    {123456.0f, "f", "123456"},
    {1.5f, "e", "1.5e+000"},
    // further forms
    {0.0f, nullptr, "0"},
    {-0.0f, nullptr, "0"},
    {1e-40f, nullptr, "0"},  // denormal
    {-1.5f, nullptr, "-1.5"},
    {1.5f, "+", "+1.5"},
    {1.5f, " ", " 1.5"},
    {1.5f, "8", "     1.5"},
    {-1.5f, "8", "    -1.5"},
    {-1.5f, "-8", "-1.5    "},
    {-1.5f, "08", "-00001.5"},
    {1.5f, "E", "1.5E+000"},
    {1.5f, ".0e", "2e+000"},
    {9.99f, ".1e", "1.0e+001"},
    {123456.0f, ".2", "1.23E+005"},
    {0.0001f, nullptr, "0.0001"},  // the scaling rounds in single precision
    {1e10f, "f", "10000000000"},
    {0.00001f, "f", "0.00001"},
    {0.5f, ".0", "1"},
    {0.04f, ".1", "0.0"},
    {0.05f, ".1", "0.1"},
    {99.5f, ".0", "100"},
    {1.0f, ".3f", "1.000"},
    {FLT_MAX, nullptr, "3.4028232E+038"},
    {FLT_MIN, nullptr, "1.1754944E-038"},
  };
  for (const auto &c : aCases) {
    // A null option text makes the print fail, so cases without an option pass the plain value
    // instead.
    CString str = c.strOption != nullptr ? CString::PrintF("%1", fmtOption(c.f, c.strOption))
                                         : CString::PrintF("%1", c.f);
    EXPECT_STREQ(str, c.strExpected) << "value " << c.f << " option " << (c.strOption ? c.strOption : "-");
  }
}

TEST(Format, FloatSpecials) {
  struct {
    // Given as bits because the printed text depends on the exact pattern: 0x7FC00000 and
    // 0x7FC00001 are both NaN but print differently.
    ULONG ulBits;
    const char *strOption;
    const char *strExpected;
  } aCases[] = {
    {0x7F800000, nullptr, "+1.#INF"},
    {0xFF800000, nullptr, "-1.#INF"},
    {0x7FC00000, nullptr, "1.#QNAN"},
    {0xFFC00000, nullptr, "-1.#IND"},
    {0x7FC00001, nullptr, "#NAN"},
    {0x7F800000, "10", "   +1.#INF"},
    {0x7F800000, "-9", "+1.#INF  "},
    {0x7FC00001, "8", " #NAN"},  // padded as seven characters
    {0x7FC00001, "-8", "#NAN "},
    {0x7F800000, "3", "+1.#INF"},
  };
  for (const auto &c : aCases) {
    const FLOAT f = FloatFromBits(c.ulBits);
    CString str = c.strOption != nullptr ? CString::PrintF("%1", fmtOption(f, c.strOption))
                                         : CString::PrintF("%1", f);
    EXPECT_STREQ(str, c.strExpected) << std::hex << c.ulBits;
  }
}

TEST(Format, LargePrecisionAndWidthStayBounded) {
  CString str = CString::PrintF("%1", fmtOption(FLT_MAX, "1024.1024f"));
  // FLT_MAX has 39 digits before the point; with the point and 1024 decimals that makes 1064
  // characters. The width of 1024 is already exceeded and adds nothing.
  EXPECT_EQ(str.Length(), 1024 + 39 + 1);
  str = CString::PrintF("%1", fmtOption(1.5f, "1024"));
  EXPECT_EQ(str.Length(), 1024);
  // 1024 is the largest width accepted; one more fails the print instead of being cut down.
  EXPECT_STREQ(CString::PrintF("%1", fmtOption(1.5f, "1025")), "%1" ERR);
}

// ---- core with a custom callback

TEST(Format, CoreReportsFailureButWalksOn) {
  CString strOut;
  // The core hands over one character at a time, so it gets a terminator before being appended as
  // a text.
  auto Append = [](void *pvData, char ch) {
    char ach[2] = {ch, 0};
    *(CString *)pvData += ach;
  };
  SFormatArgArray<int> aArgs(5);
  EXPECT_TRUE(strFormatCore(Append, &strOut, "a%1b", aArgs.Get()));
  EXPECT_STREQ(strOut, "a5b");
  strOut.Clear();
  // The missing second argument leaves no output but does not stop the walk: the rest of the
  // template is still written, and the failure shows just in the result.
  EXPECT_FALSE(strFormatCore(Append, &strOut, "x%2y%1z", aArgs.Get()));
  EXPECT_STREQ(strOut, "xy5z");
}

// ---- scanning texts

TEST(Scan, TwoIntegersAndEarlyEnd) {
  SLONG slA = -1, slB = -1;
  EXPECT_EQ(strScanF("12:34", "%1:%2", &slA, &slB), 5);
  EXPECT_EQ(slA, 12);
  EXPECT_EQ(slB, 34);

  slA = slB = -1;
  // An input that ends early is no failure: the result is the 2 characters taken so far, and
  // variables not reached keep their values.
  EXPECT_EQ(strScanF("12", "%1:%2", &slA, &slB), 2);
  EXPECT_EQ(slA, 12);
  EXPECT_EQ(slB, -1);

  slA = slB = -1;
  EXPECT_EQ(strScanF("12x34", "%1:%2", &slA, &slB), -1);
  EXPECT_EQ(slA, 12);  // values read before the failure stay
  // The look-ahead character is not counted.
  EXPECT_EQ(strScanF("56 78", "%1", &slA), 2);
  // One space in the template takes a run of spaces, and spaces before a number are skipped as
  // well: 2 + 2 + 2 + 1 + 2 + 1 = 10 characters.
  EXPECT_EQ(strScanF("  56  =  7", "%1 = %2", &slA, &slB), 10);
  EXPECT_EQ(slB, 7);
  EXPECT_EQ(strScanF("50%", "%1%%", &slA), 3);
  EXPECT_EQ(strScanF("50#", "%1%%", &slA), -1);
  EXPECT_EQ(strScanF("50", "%1%x", &slA), 2);   // input ended before the broken part
  EXPECT_EQ(strScanF("50 x", "%1 %x", &slA), -1);
  EXPECT_EQ(strScanF("NAME=abc", "NAME=%1", &slA), -1);
  EXPECT_EQ(strScanF("Name=5", "NAME=%1", &slA), -1);  // literals are case-sensitive
}

TEST(Scan, Integers) {
  struct {
    const char *strText;
    const char *strOption;
    INDEX iResult;
    // Wider than the SLONG being read, so that limits and hexadecimal results compare as plain
    // numbers.
    SQUAD sqValue;
  } aSigned[] = {
    {"-42", "", 3, -42},
    {"+7", "", 2, 7},
    {" \n 9", "", 4, 9},
    {"2147483647", "", 10, 2147483647},
    {"-2147483648", "", 11, -2147483648LL},
    {"2147483648", "", -1, 0},
    {"-2147483649", "", -1, 0},
    {"99999999999999999999999", "", -1, 0},
    {"abc", "", -1, 0},
    {"-", "", -1, 0},
    {"", "", -1, 0},
    {"\t5", "", -1, 0},  // a tab is not a space
    {"ff", "x", 2, 255},
    {"FFFFFFFF", "08X", 8, -1},
    {"-1f", "x", 3, -31},
    {"0x1F", "#x", 4, 31},
    {"0X1f", "#X", 4, 31},
    {"1F", "#x", -1, 0},
    {"100000000", "x", -1, 0},
  };
  for (const auto &c : aSigned) {
    SLONG sl = 0;
    const INDEX iResult = strScanF(c.strText, "%1", fmtOption(&sl, c.strOption));
    EXPECT_EQ(iResult, c.iResult) << c.strText;
    // The value means something just after a successful read, so it is left out of the failing
    // cases.
    if (iResult >= 0) {
      EXPECT_EQ(sl, c.sqValue) << c.strText;
    }
  }

  ULONG ul = 0;
  EXPECT_EQ(strScanF("4294967295", "%1", &ul), 10);
  EXPECT_EQ(ul, 4294967295u);
  EXPECT_EQ(strScanF("4294967296", "%1", &ul), -1);
  // Unsigned targets take no sign at all; even "+1" is refused.
  EXPECT_EQ(strScanF("-1", "%1", &ul), -1);
  EXPECT_EQ(strScanF("+1", "%1", &ul), -1);
  EXPECT_EQ(strScanF("DEADBEEF", "%1", fmtOption(&ul, "08X")), 8);
  EXPECT_EQ(ul, 0xDEADBEEFu);

  SQUAD sq = 0;
  // The smallest value has no positive counterpart in its type, so it must be read without passing
  // through one. The count of 20 includes the minus sign.
  EXPECT_EQ(strScanF("-9223372036854775808", "%1", &sq), 20);
  EXPECT_EQ(sq, INT64_MIN);
  EXPECT_EQ(strScanF("9223372036854775808", "%1", &sq), -1);
  UQUAD uq = 0;
  EXPECT_EQ(strScanF("18446744073709551615", "%1", &uq), 20);
  EXPECT_EQ(uq, UINT64_MAX);
  EXPECT_EQ(strScanF("18446744073709551616", "%1", &uq), -1);
}

TEST(Scan, Floats) {
  // One digit is enough on either side of the point, so ".5" and "5." are read but "." is not. An
  // exponent once begun must have digits: "1e" fails and is not taken as 1. The words nan and inf
  // are refused, and so is 1e999, which is too large.
  struct {
    const char *strText;
    INDEX iResult;
    FLOAT fValue;
  } aCases[] = {
    {"1.5", 3, 1.5f},
    {"-2e3", 4, -2000.0f},
    {"+1.25E-2", 8, 0.0125f},
    {".5", 2, 0.5f},
    {"5.", 2, 5.0f},
    {"7", 1, 7.0f},
    {"3.25 rest", 4, 3.25f},
    {".", -1, 0},
    {"-.", -1, 0},
    {"e5", -1, 0},
    {"1e", -1, 0},
    {"1e+", -1, 0},
    {"abc", -1, 0},
    {"", -1, 0},
    {"nan", -1, 0},
    {"inf", -1, 0},
    {"1e999", -1, 0},
  };
  for (const auto &c : aCases) {
    FLOAT f = 0;
    const INDEX iResult = strScanF(c.strText, "%1", &f);
    EXPECT_EQ(iResult, c.iResult) << c.strText;
    if (iResult >= 0) {
      EXPECT_EQ(f, c.fValue) << c.strText;
    }
  }
}

TEST(Scan, TextsAndCharacters) {
  CString strA("old"), strB("old");
  // A text ends at the first space, which the space in the template then takes.
  EXPECT_EQ(strScanF("hello world", "%1 %2", &strA, &strB), 11);
  EXPECT_STREQ(strA, "hello");
  EXPECT_STREQ(strB, "world");

  // With "q" the quotes frame the text, so it may contain a space. They are counted but not
  // stored: 5 characters for the quoted part, 1 space and 1 for c.
  EXPECT_EQ(strScanF("\"a b\" c", "%1 %2", fmtOption(&strA, "q"), &strB), 7);
  EXPECT_STREQ(strA, "a b");
  EXPECT_STREQ(strB, "c");

  strA = "old";
  EXPECT_EQ(strScanF("\"abc", "%1", fmtOption(&strA, "q")), -1);
  // Without a closing quote the scan fails, yet the target has already been emptied; its old text
  // is lost.
  EXPECT_STREQ(strA, "");
  EXPECT_EQ(strScanF("abc", "%1", fmtOption(&strA, "q")), -1);

  CWString wstr;
  // The count is in bytes of the input, the length in characters: two spaces, w and the two UTF-8
  // bytes of one character make 5, but the text has 2 characters.
  EXPECT_EQ(strScanF("  w\xC3\xA9 x", "%1", &wstr), 5);
  EXPECT_EQ(wstr.Length(), 2);
  EXPECT_EQ(wstr[1], (WCHAR)0xE9);

  // A long text goes through several collecting steps.
  CString strLong;
  for (INDEX i = 0; i < 700; i++) strLong += (i % 2) ? "a" : "b";
  EXPECT_EQ(strScanF(strLong, "%1", &strA), 700);
  EXPECT_STREQ(strA, strLong);

  char ch = 0;
  char16_t wch = 0;
  // Spaces before a character are skipped as they are before a number, so " x:y" counts 4. An
  // input of nothing but spaces therefore holds no character to read.
  EXPECT_EQ(strScanF(" x:y", "%1:%2", &ch, &wch), 4);
  EXPECT_EQ(ch, 'x');
  EXPECT_EQ(wch, u'y');
  EXPECT_EQ(strScanF("   ", "%1", &ch), -1);
}

TEST(Scan, BadArgumentsFail) {
  SLONG sl = 0;
  // The second target is missing, and the whole scan fails although the first number could be
  // read.
  EXPECT_EQ(strScanF("5 6", "%1 %2", &sl), -1);
  // An argument passed by value has no place to write to. A null reference is refused in the same
  // way, before anything is stored.
  SFormatArg aArgs[] = {fmtArg(5)};  // not by reference
  EXPECT_EQ(strVScanF("5", "%1", SFormatArgs{aArgs, 1}), -1);
  SFormatArg aNull[] = {fmtRef((SLONG *)nullptr)};
  EXPECT_EQ(strVScanF("5", "%1", SFormatArgs{aNull, 1}), -1);
  EXPECT_EQ(strScanF("5", "%1", fmtOption(&sl, "zz")), -1);
  EXPECT_EQ(strVScanF(nullptr, "%1", SFormatArgs{}), -1);
}

// ---- scanning streams

class ScanStream : public ::testing::Test {
protected:
  CStream sst_strm;
  CExceptionContext sst_ec;
  // Starts a new memory stream, so a test may call it more than once. The text goes in without its
  // terminator, and the position is set back to 0 because writing leaves it at the end.
  void Fill(const char *strText) {
    sst_strm.CreateMemoryStream();
    sst_strm.Write_t(sst_ec, strText, (SLONG)strlen(strText));
    sst_strm.SetPos_t(sst_ec, 0);
    ASSERT_FALSE(sst_ec.HasException());
  }
};

TEST_F(ScanStream, ReadsValuesAndGivesBackTheLookAhead) {
  Fill("12 34");
  SLONG sl = 0;
  EXPECT_EQ(sst_strm.FScanF_t(sst_ec, "%1", &sl), 2);
  EXPECT_EQ(sl, 12);
  // The end of the number shows just when the space behind it is read. That space is given back,
  // so the next call finds it and counts it: 3 characters for " 34".
  EXPECT_EQ(sst_strm.GetPos(), 2);
  EXPECT_EQ(sst_strm.FScanF_t(sst_ec, "%1", &sl), 3);
  EXPECT_EQ(sl, 34);
  EXPECT_TRUE(sst_strm.IsAtEOF());
  EXPECT_FALSE(sst_ec.HasException());
  // At the end: nothing to read, no exception.
  EXPECT_EQ(sst_strm.FScanF_t(sst_ec, "%1", &sl), -1);
  EXPECT_FALSE(sst_ec.HasException());
}

TEST_F(ScanStream, LineEndsAndTabs) {
  // In a stream one \n in the template takes a line end of two bytes in either order, and a tab
  // passes for a space, unlike in a text scan. The 9 counted are the bytes of the whole input.
  Fill("a\r\nb\tc\n\rd");
  CString strA, strB, strC, strD;
  EXPECT_EQ(sst_strm.FScanF_t(sst_ec, "%1\n%2 %3\n%4", &strA, &strB, &strC, &strD), 9);
  EXPECT_STREQ(strA, "a");
  EXPECT_STREQ(strB, "b");
  EXPECT_STREQ(strC, "c");
  EXPECT_STREQ(strD, "d");
}

TEST_F(ScanStream, LastByteReadAheadIsNotLost) {
  Fill("12x");
  SLONG sl = 0;
  EXPECT_EQ(sst_strm.FScanF_t(sst_ec, "%1", &sl), 2);
  EXPECT_EQ(sl, 12);
  // The x is the last byte, so reading ahead reaches the end of the stream. It must still be given
  // back for GetChar_t to find it.
  EXPECT_EQ(sst_strm.GetPos(), 2);
  EXPECT_EQ(sst_strm.GetChar_t(sst_ec), 'x');

  Fill("7\r\n");
  EXPECT_EQ(sst_strm.FScanF_t(sst_ec, "%1", &sl), 1);
  // The position is right behind the 7, so neither byte of the line end has been used up.
  EXPECT_EQ(sst_strm.GetPos(), 1);
}

TEST_F(ScanStream, PendingExceptionFails) {
  Fill("12");
  sst_ec.SetErrorF("earlier failure");
  SLONG sl = 0;
  // With an exception already pending, the scan fails at once: the variable keeps its 0 and the
  // earlier exception stays in the context.
  EXPECT_EQ(sst_strm.FScanF_t(sst_ec, "%1", &sl), -1);
  EXPECT_TRUE(sst_ec.HasException());
  EXPECT_EQ(sl, 0);
  sst_ec.ClearException();
}
