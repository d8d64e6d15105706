/*
 * Runs the translation loader against small table files written into the fixture's fresh folder. A
 * test writes its files, names the locales root if it needs one, loads a table or a whole locale,
 * and then looks strings up by key. Lookups compare the text shown, and draining the fixture's log
 * record shows which warnings the step raised. That record empties at each look, so the order of
 * loads and looks matters. The last tests cover the text load and save functions and the path
 * check that keeps file names inside the base folder.
 */
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Base/Tests/TempFolder.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Core/Tests/Translation/TranslationFixture.h"

namespace {

// Copies the result into a std::string, so the expectations compare text; two plain char pointers
// would be compared by address.
std::string Tr(const char *strTransString) {
  return strTranslate(strTransString);
}

// The split is at the first equals sign, so "Menu.Sum=a=b" has the default "a=b". A lone "=" comes
// back whole, while "=Only default" gives the text behind the sign.
TEST_F(Translation, WithoutTablesTheDefaultIsShown) {
  struct { const char *strIn; const char *strOut; } aCases[] = {
    {"RORUMenu.Back=Back", "Back"},
    {"DTRSMenu.Back=Back", "Back"},
    {"TTRS:Menu.Back=Back", "Back"},
    {"Menu.Back=Back", "Back"},
    {"Menu.Empty=", ""},
    {"Menu.Sum=a=b", "a=b"},
    {"=", "="},
    {"=Only default", "Only default"},
  };
  for (const auto &c : aCases) {
    // Every case fails on the same lines below, so the trace adds the input to the message.
    SCOPED_TRACE(c.strIn);
    EXPECT_EQ(Tr(c.strIn), c.strOut);
  }
  // The default is the argument's own text, not a copy.
  const char *strIn = "RORUMenu.Back=Back";
  // Compares addresses on purpose. The result points into the argument here, so it lives no longer
  // than the argument does.
  EXPECT_EQ(strTranslate(strIn), strIn + strlen("RORUMenu.Back="));

  // The two-part form carries key and default apart: with no table holding the header as a key,
  // the value is shown.
  CTransString ts;
  ts.ts_strHeader = "0000ABCD";
  ts.ts_strValue = "Plain";
  EXPECT_EQ(std::string(strTranslate(ts)), "Plain");
  EXPECT_EQ(TakeProblems(), "");
}

// Both calls return the argument's own pointer, and the second adds no line to the log.
TEST_F(Translation, StringWithoutEqualsIsWarnedOnce) {
  const char *strBad = "Menu.NoEqualsSign.Unique4711";
  EXPECT_EQ(strTranslate(strBad), strBad);
  EXPECT_EQ(strTranslate(strBad), strBad);
  EXPECT_EQ(TakeProblems(), "Invalid translation string: Menu.NoEqualsSign.Unique4711\n");
}

// The count says 2 but all five entries are loaded, and the line without "=" is passed over
// without a warning. Text is not trimmed around "=": "Menu.Quit = Quitter" makes the key
// "Menu.Quit " and the text " Quitter".
TEST_F(Translation, LocaleTableTranslates) {
  // Signature, CR LF line ends, a line without "=", spaces around "=", line
  // breaks written as \n or \N, and a count smaller than the entries.
  Write("Locales/fr/Menu.tbl",
        "\xEF\xBB\xBF" "2\r\n"
        "Menu.Back=Retour\r\n"
        "Menu.Quit = Quitter\r\n"
        "not an entry\r\n"
        "Menu.Two=Ligne 1\\nLigne 2\\NLigne 3\r\n"
        "Menu.Sum=a=b\r\n"
        "Menu.Empty=\r\n");
  // Sits beside the table with a valid entry for the same key. Only the .tbl file may count, hence
  // one table and "Retour" below.
  Write("Locales/fr/Readme.txt", "2\nMenu.Back=Ignored\n");
  strSetLocalesRoot("Locales/");
  strLoadTranslationTables("fr");
  EXPECT_EQ(TakeProblems(), "");
  EXPECT_EQ(std::string(strGetCurrentLocale()), "fr");
  EXPECT_EQ(strGetTranslationTableCount(), 1);

  struct { const char *strIn; const char *strOut; } aCases[] = {
    {"RORUMenu.Back=Back", "Retour"},
    {"roruMenu.Back=Back", "Retour"},       // markers ignore case
    {"TTRS:Menu.Back=Back", "Retour"},
    {"Menu.Back=Back", "Retour"},
    {"RORUmenu.back=Back", "Back"},         // keys do not
    {"RORUMenu.Quit=Quit", "Quit"},         // the key ends in a space
    {"RORUMenu.Quit =Quit", " Quitter"},
    {"RORUMenu.Two=Two", "Ligne 1\nLigne 2\nLigne 3"},
    {"RORUMenu.Sum=Sum", "a=b"},
    {"RORUMenu.Empty=Empty", ""},
    {"RORUMenu.Missing=Missing", "Missing"},
    {"RORUnot an entry=x", "x"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strIn);
    EXPECT_EQ(Tr(c.strIn), c.strOut);
  }

  CTransString ts;
  ts.ts_strHeader = "Menu.Back";
  ts.ts_strValue = "Back";
  EXPECT_EQ(std::string(strTranslate(ts)), "Retour");
  // The value is still "Back" from above, so the unknown key falls back to it.
  ts.ts_strHeader = "Menu.Missing";
  EXPECT_EQ(std::string(strTranslate(ts)), "Back");
}

TEST_F(Translation, LastLoadedTableWinsAndUnloadKeepsTheOther) {
  Write("Locales/en/A.tbl", "1\nMenu.Back=From A\nMenu.OnlyA=A\n");
  Write("Locales/en/B.tbl", "1\nMenu.Back=From B\n");
  strSetLocalesRoot("Locales/");
  // A single table is named by its path from the base folder, with the locales root written out.
  strLoadTranslationTable("Locales/en/A.tbl");
  strLoadTranslationTable("Locales/en/B.tbl");
  EXPECT_EQ(Tr("RORUMenu.Back=Back"), "From B");

  // Unloading the earlier table leaves the later one's entry in place.
  strUnloadTranslationTable("Locales/en/A.tbl");
  EXPECT_EQ(Tr("RORUMenu.Back=Back"), "From B");
  EXPECT_EQ(Tr("RORUMenu.OnlyA=Default"), "Default");
  strUnloadTranslationTable("Locales/en/B.tbl");
  EXPECT_EQ(Tr("RORUMenu.Back=Back"), "Back");
  EXPECT_EQ(strGetTranslationTableCount(), 0);

  // A table can be loaded again after it was unloaded, but not twice.
  strLoadTranslationTable("Locales/en/A.tbl");
  // The second load of a loaded name changes nothing: the table count stays 1.
  strLoadTranslationTable("Locales/en/A.tbl");
  EXPECT_EQ(strGetTranslationTableCount(), 1);
  EXPECT_EQ(Tr("RORUMenu.Back=Back"), "From A");
}

// The first line must be a number that can be read. 99999999999999 is past the 32-bit range and
// refuses the table, whereas 2000000000 lies within it and -5 is accepted too.
TEST_F(Translation, BadEntryCountOrFile) {
  struct { const char *strBytes; BOOL bLoaded; } aCases[] = {
    {"", FALSE},
    {"Menu.Back=Wrong\n", FALSE},
    {"\xEF\xBB\xBF" "entries\nMenu.Back=Wrong\n", FALSE},
    {"99999999999999\nMenu.Back=Wrong\n", FALSE},
    {"-5\nMenu.Back=Retour\n", TRUE},
    {"2000000000\nMenu.Back=Retour\n", TRUE},  // the count only reserves room
    {"0\nMenu.Back=Retour", TRUE},              // no line end at the end
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strBytes);
    // Each case reuses the name T.tbl, and a name already loaded is not read again, so the table
    // of the case before has to go first.
    strClearTranslations();
    Write("T.tbl", c.strBytes);
    // Drops whatever was logged so far, so that the check below sees the load's own lines.
    TakeProblems();
    strLoadTranslationTable("T.tbl");
    EXPECT_EQ(strGetTranslationTableCount(), c.bLoaded ? 1 : 0);
    EXPECT_EQ(Tr("RORUMenu.Back=Back"), c.bLoaded ? "Retour" : "Back");
    EXPECT_EQ(TakeProblems(), c.bLoaded ? "" : "Missing entries number from the 'T.tbl' translation table.\n");
  }

  // A file that cannot be read is a warning and nothing more.
  strClearTranslations();
  // T.tbl still exists in the base from the last case, so "$T.tbl" fails for its form and not for
  // want of a file.
  for (const char *strFile : {"Missing.tbl", "../T.tbl", "/etc/hostname", "$T.tbl", ""}) {
    SCOPED_TRACE(strFile);
    strLoadTranslationTable(strFile);
    EXPECT_NE(TakeProblems(), "");
    EXPECT_EQ(strGetTranslationTableCount(), 0);
  }
}

// Locales are the folders directly below the root, listed by name and not in the order written.
// "xx" counts although it holds no table; the loose NotALocale.tbl does not.
TEST_F(Translation, LocalesRootAndLocaleList) {
  Write("Locales/fr/Menu.tbl", "1\nMenu.Back=Retour\n");
  Write("Locales/de/Menu.tbl", "1\nMenu.Back=Zurück\n");
  Write("Locales/xx/Readme.txt", "no tables here\n");
  Write("Locales/NotALocale.tbl", "1\nMenu.Back=Root\n");
  Write("Other/it/Menu.tbl", "1\nMenu.Back=Indietro\n");

  strSetLocalesRoot("Locales/");
  EXPECT_EQ(TakeProblems(), "");
  const CStaticStackArray<CString> &astr = strGetLocaleList();
  // Stops the test on a wrong count, since the lines below index the list.
  ASSERT_EQ(astr.Count(), 3);
  EXPECT_EQ(std::string(astr[0]), "de");
  EXPECT_EQ(std::string(astr[1]), "fr");
  EXPECT_EQ(std::string(astr[2]), "xx");

  // Differs from the current root in case alone, which is taken as the same root: the old spelling
  // stays and a line is logged.
  strSetLocalesRoot("LOCALES/");
  EXPECT_EQ(TakeProblems(), "Locales root directory \"LOCALES/\" already set.\n");
  EXPECT_EQ(std::string(strGetLocalesRoot()), "Locales/");

  strSetLocalesRoot("Other/");
  EXPECT_EQ(TakeProblems(), "");
  EXPECT_EQ(std::string(strGetLocalesRoot()), "Other/");
  ASSERT_EQ(strGetLocaleList().Count(), 1);
  EXPECT_EQ(std::string(strGetLocaleList()[0]), "it");

  // A root that does not exist lists no locales and loads nothing.
  strSetLocalesRoot("Nowhere/");
  EXPECT_EQ(strGetLocaleList().Count(), 0);
  // "fr" exists under Locales/, but the check goes by the current root's list, which is empty.
  strLoadTranslationTables("fr");
  EXPECT_EQ(TakeProblems(), "Specified locale is not supported.\n");
  EXPECT_EQ(Tr("RORUMenu.Back=Back"), "Back");
}

TEST_F(Translation, ChangingTheLocale) {
  Write("Locales/fr/Menu.tbl", "1\nMenu.Back=Retour\nMenu.Quit=Quitter\n");
  Write("Locales/de/Menu.tbl", "1\nMenu.Back=Zurück\n");
  Write("Locales/de/Extra.tbl", "1\nMenu.More=Mehr\n");
  Write("Locales/xx/Readme.txt", "no tables here\n");
  strSetLocalesRoot("Locales/");
  // Until a locale is loaded, the locale folder is the root itself.
  EXPECT_EQ(std::string(strGetCurrentLocaleFolder()), "Locales/");

  strLoadTranslationTables("fr");
  EXPECT_EQ(Tr("RORUMenu.Back=Back"), "Retour");
  // Setting the locale also swaps the tables: both of "de" come in and those of "fr" go, so
  // Menu.Quit falls back to its default.
  strSetCurrentLocale("de");
  EXPECT_EQ(std::string(strGetCurrentLocaleFolder()), "Locales/de/");
  EXPECT_EQ(strGetTranslationTableCount(), 2);
  EXPECT_EQ(Tr("RORUMenu.Back=Back"), "Zurück");
  EXPECT_EQ(Tr("RORUMenu.More=More"), "Mehr");
  EXPECT_EQ(Tr("RORUMenu.Quit=Quit"), "Quit");
  EXPECT_EQ(TakeProblems(), "");

  // Locales that cannot be loaded keep the current one.
  struct { const char *strLocale; const char *strProblem; } aCases[] = {
    {"es", "Specified locale is not supported.\n"},
    {"../Locales/fr", "Specified locale is not supported.\n"},
    {"/fr", "Specified locale is not supported.\n"},
    {"$fr", "Specified locale is not supported.\n"},
    {"f:r", "Specified locale is not supported.\n"},
    {"f\\r", "Specified locale is not supported.\n"},
    {"xx", "Missing translation table for the \"xx\" locale.\n"},
  };
  // A failed load must leave name and tables as they were, so "de" is checked after each case.
  // "../Locales/fr" would lead to a real folder and is still refused; "xx" is a listed locale
  // without tables and gets its own message.
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strLocale);
    strLoadTranslationTables(c.strLocale);
    EXPECT_EQ(TakeProblems(), c.strProblem);
    EXPECT_EQ(std::string(strGetCurrentLocale()), "de");
    EXPECT_EQ(Tr("RORUMenu.Back=Back"), "Zurück");
  }

  // Reloading reads edited tables again.
  Write("Locales/de/Menu.tbl", "1\nMenu.Back=Zurueck\n");
  // Two tables again and not four: the reload replaces the old ones.
  strReloadTranslationTables();
  EXPECT_EQ(strGetTranslationTableCount(), 2);
  EXPECT_EQ(Tr("RORUMenu.Back=Back"), "Zurueck");
}

// The fixture sets the flag to FALSE, so the first load must leave no file behind.
TEST_F(Translation, RememberedLocaleIsWritten) {
  Write("Locales/fr/Menu.tbl", "1\nMenu.Back=Retour\n");
  strSetLocalesRoot("Locales/");
  strLoadTranslationTables("fr");
  EXPECT_FALSE(std::filesystem::exists(m_strBase + "Locales/CurrentLocale.txt"));
  str_bRememberLocale = TRUE;
  // "fr" is already current, yet loading it again must go all the way through, or the file would
  // not be written.
  strLoadTranslationTables("fr");
  // The literal is split because "f" is a hex digit and would otherwise be read as part of the
  // \xBF escape.
  EXPECT_EQ(ReadRaw("Locales/CurrentLocale.txt"), "\xEF\xBB\xBF" "fr\r\n");
  EXPECT_EQ(Tr("RORUMenu.Back=Back"), "Retour");
}

// Saving puts the UTF-8 signature in front and keeps line ends as given; loading takes the
// signature off again.
TEST_F(Translation, LoadAndSaveText) {
  strSaveText("Saved.txt", "line 1\nline 2");
  EXPECT_EQ(ReadRaw("Saved.txt"), "\xEF\xBB\xBF" "line 1\nline 2");
  EXPECT_EQ(std::string(strLoadText("Saved.txt")), "line 1\nline 2");

  strSaveText("Saved.txt", "");
  // The second save replaces the old text, leaving the three signature bytes.
  EXPECT_EQ(ReadRaw("Saved.txt"), "\xEF\xBB\xBF");
  EXPECT_EQ(std::string(strLoadText("Saved.txt")), "");

  // Read mode "r" gives text with uniform line ends.
  Write("Dos.txt", "a\r\nb\tc");
  // The CR is dropped, and the tab arrives as a space.
  EXPECT_EQ(std::string(strLoadText("Dos.txt")), "a\nb c");

  // A name that cannot be read gives empty text without a warning, the same result as the empty
  // file above.
  EXPECT_EQ(std::string(strLoadText("Missing.txt")), "");
  EXPECT_EQ(std::string(strLoadText("Locales")), "");
  EXPECT_EQ(TakeProblems(), "");
}

TEST_F(Translation, FileNamesFromDataStayInside) {
  struct { const char *strPath; BOOL bSafe; } aCases[] = {
    {"Content/Locales/fr/Menu.tbl", TRUE},
    {"", FALSE},
    {"../Menu.tbl", FALSE},
    {"Content/../../Menu.tbl", FALSE},
    {"/etc/passwd", FALSE},
    {"$Menu.tbl", FALSE},
    {"C:/Menu.tbl", FALSE},
    {"Content\\Menu.tbl", FALSE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strPath);
    // Judges the name alone: the first path passes although no such file exists here.
    EXPECT_EQ(filIsContentPath(c.strPath), c.bSafe);
  }

  // Refused names neither read nor write outside the base.
  Write("Inside/Secret.txt", "secret");
  // Moves the root two folders down, so "../Secret.txt" names a file that is really there. Write
  // still goes by m_strBase, and tear-down restores the old root.
  filSetRootFolder((m_strBase + "Inside/Sub/").c_str());
  EXPECT_EQ(std::string(strLoadText("../Secret.txt")), "");
  strSaveText("../Written.txt", "x");
  strSaveText((m_strBase + "Written.txt").c_str(), "x");
  strSaveText((std::string("$") + m_strBase + "Written.txt").c_str(), "x");
  // Where "../Written.txt" would have landed; the absolute and "$" forms would have ended up in
  // the base, checked next.
  EXPECT_FALSE(std::filesystem::exists(m_strBase + "Inside/Written.txt"));
  EXPECT_FALSE(std::filesystem::exists(m_strBase + "Written.txt"));
  EXPECT_EQ(TakeProblems(), "");
}

}  // namespace
