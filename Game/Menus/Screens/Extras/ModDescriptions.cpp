/*
 * Finds the mods listed in the content folder and reads the texts that describe each one.
 * ReadModList takes the names from ListModNames and passes each description file that exists to
 * menReadModDescription_t, which loads it whole and hands the text to menParseModDescription_t.
 * The parser goes through the text once, front to back, with a small scanner that never steps
 * back. Errors travel in the caller's exception context, and ReadModList logs them, so a bad file
 * costs only its own entry.
 */
#include "Game/Menus/Screens/Extras/ModDescriptions.h"
#include "Engine/Files/FileSystems/FileListing.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Modules/LoadedModules.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <cstring>
#include <string>
#include <vector>

namespace {

// Descriptions are a few lines; a huge file is not one.
constexpr SLONG _slMaxModDescriptionBytes = 1024 * 1024;

// Keeps a reference, so the string must outlive the scanner. The position may reach the string's
// size but never pass it, or the compare in Takes would throw.
class CModDescriptionScanner {
public:
  const std::string &mds_str;
  size_t mds_i = 0;
  explicit CModDescriptionScanner(const std::string &str) : mds_str(str) {}

  void SkipSpace(void) {
    while (mds_i < mds_str.size() && (unsigned char)mds_str[mds_i] <= ' ') mds_i++;
  }
  // The match is exact, case included, so a tag with attributes does not count. A failed try
  // consumes only the blanks in front, and another token can be tried at the same place.
  BOOL Takes(const char *strToken) {
    SkipSpace();
    if (mds_str.compare(mds_i, strlen(strToken), strToken) != 0) return FALSE;
    mds_i += strlen(strToken);
    return TRUE;
  }
  // The element's text when it comes next; empty when it does not. FALSE
  // for an element left open.
  BOOL Element(const char *strName, CString &strOut) {
    strOut.Clear();
    const std::string strOpen = std::string("<") + strName + ">";
    if (!Takes(strOpen.c_str())) return TRUE;
    const std::string strClose = std::string("</") + strName + ">";
    // The first closing tag ends the element. The search runs on the raw text and decoding comes
    // after, so an encoded "&lt;/NAME&gt;" stays part of the text; "<NAME> Cat &amp; Dog </NAME>"
    // gives "Cat & Dog".
    const size_t iClose = mds_str.find(strClose, mds_i);
    if (iClose == std::string::npos) return FALSE;
    CString strText = mds_str.substr(mds_i, iClose - mds_i).c_str();
    strText.Trim();
    strOut = menDecodeModEntities(strText);
    mds_i = iClose + strClose.size();
    return TRUE;
  }
};

}  // namespace

CString menDecodeModEntities(const CString &strText) {
  CString str = strText;
  str.ReplaceAll("&lt;", "<");
  str.ReplaceAll("&gt;", ">");
  str.ReplaceAll("&quot;", "\"");
  str.ReplaceAll("&apos;", "'");
  str.ReplaceAll("&amp;", "&");
  return str;
}

void menParseModDescription_t(CExceptionContext &ec, const char *strText, const char *strFile, SModDescription &md) {
  const std::string str = strNonNull(strText);
  CModDescriptionScanner mds(str);
  if (mds.Takes("<?xml")) {
    // The header takes its whole line with it, so "<MOD>" has to start on a later line. Without a
    // line feed everything is skipped and the next check fails.
    const size_t iEnd = str.find('\n', mds.mds_i);
    mds.mds_i = iEnd == std::string::npos ? str.size() : iEnd + 1;
  }
  if (!mds.Takes("<MOD>")) {
    ec.SetErrorF("Cannot read mod description '%1': expected '<MOD>'.", strNonNull(strFile));
    return;
  }
  struct SModElement {
    const char *strName;
    CString SModDescription::*pstr;
  };
  // The table's order is the order the file must follow. With AUTHOR before DESC, DESC reads as
  // empty, AUTHOR is taken, and the DESC left over fails the check for "</MOD>".
  static const SModElement _ameElements[] = {
    {"NAME", &SModDescription::md_strDisplayName}, {"IMAGE", &SModDescription::md_strImage},
    {"DESC", &SModDescription::md_strDescription}, {"AUTHOR", &SModDescription::md_strAuthor},
    {"VERSION", &SModDescription::md_strVersion},
  };
  // Elements go into a copy, so a failure halfway leaves the caller's description whole; starting
  // from md also carries its mod name through.
  SModDescription mdRead = md;
  for (const SModElement &me : _ameElements) {
    if (!mds.Element(me.strName, mdRead.*me.pstr)) {
      ec.SetErrorF("Cannot read mod description '%1': expected '</%2>'.", strNonNull(strFile), me.strName);
      return;
    }
  }
  if (!mds.Takes("</MOD>")) {
    ec.SetErrorF("Cannot read mod description '%1': expected '</MOD>'.", strNonNull(strFile));
    return;
  }
  md = mdRead;
}

void menReadModDescription_t(CExceptionContext &ec, const char *strFile, SModDescription &md) {
  // Third-party mods are not signed with the project's key: the texts are
  // only shown, the name comes from the ".mod" listing and the picture is
  // obtained as content is.
  CStream strm;
  strm.Open_t(ec, strFile, "rU");
  if (ec.HasException()) return;
  const SLONG slSize = strm.GetSize();
  if (slSize < 0 || slSize > _slMaxModDescriptionBytes) {
    ec.SetErrorF("Cannot read mod description '%1': the file is too large.", strNonNull(strFile));
    return;
  }
  // The extra zero byte ends the text for the parser. An empty file thus becomes an empty text,
  // which fails at "<MOD>".
  std::vector<char> ach((size_t)slSize + 1, 0);
  if (slSize > 0) strm.Read_t(ec, ach.data(), slSize);
  if (ec.HasException()) return;
  menParseModDescription_t(ec, ach.data(), strFile, md);
}

void ListModNames(CStaticStackArray<CString> &astrNames) {
  astrNames.Clear();
  CStaticStackArray<CString> astrFound;
  filFindFiles(astrFound, "Content/", "*.mod");
  for (INDEX i = 0; i < astrFound.Count(); i++) {
    const CString strName = astrFound[i].GetFileBaseName();
    // The name becomes a restart argument and the project: nothing else.
    if (modIsSafeModuleName(strName)) astrNames.Push() = strName;
  }
}

void ReadModList(CStaticStackArray<SModDescription> &amd) {
  amd.Clear();
  CStaticStackArray<CString> astrNames;
  ListModNames(astrNames);
  for (INDEX i = 0; i < astrNames.Count(); i++) {
    const CString strFile = CString("Content/") + astrNames[i] + ".xml";
    if (!filFileExists(strFile)) continue;
    SModDescription md;
    md.md_strModName = astrNames[i];
    // A new context for each file keeps one failure from still being pending when the next file is
    // read.
    CExceptionContext ec;
    menReadModDescription_t(ec, strFile, md);
    if (ec.HasException()) {
      conError("%1\n", ec.GetText());
      continue;
    }
    amd.Push() = md;
  }
}
