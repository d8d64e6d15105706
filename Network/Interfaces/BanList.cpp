/*
 * Keeps the server's bans as text in ser_strBanList and works on them by parsing that text anew
 * for each request. ReadList turns the text into SBanEntry records and WriteList turns the records
 * back, so no parsed copy outlives a call. Since ReadList itself writes the pruned list back, even
 * a plain query can change the variable. The changing functions follow one path: check the
 * address, read, find the entry, alter the vector, write.
 */
#include "Network/Interfaces/BanList.h"
#include "Network/NetworkConstants.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cstdio>
#include <cstring>
#include <ctime>
#include <strings.h>
#include <vector>

namespace {

// One parsed entry. be_llExpiry has a meaning only while be_bTimed is TRUE; a lasting ban leaves
// it at 0.
struct SBanEntry {
  CString be_strAddress;
  BOOL be_bTimed = FALSE;
  SQUAD be_llExpiry = 0;  // seconds since 1970 (UTC)
};

// The whole seconds sit in the upper 32 bits of the time value, so the shift drops the fraction.
SQUAD NowSeconds(void) { return timGetSystemTime().value >> 32; }

// Local "YYYY/MM/DD hh:mm:ss" (64-bit seconds: expiries far ahead stay
// exact).
CString FormatExpiry(SQUAD llSeconds) {
  // Local time has to be used here because ParseExpiry reads the text back with mktime, which
  // expects local time too.
  const time_t t = (time_t)llSeconds;
  std::tm tm{};
  if (localtime_r(&t, &tm) == nullptr) return CString();
  char achText[32];
  strftime(achText, sizeof(achText), "%Y/%m/%d %H:%M:%S", &tm);
  return CString(achText);
}

// The same text back to seconds since 1970; FALSE when the
// text is not one.
BOOL ParseExpiry(const CString &strText, SQUAD &llSeconds) {
  int iYear = 0, iMonth = 0, iDay = 0, iHour = 0, iMinute = 0, iSecond = 0;
  char chRest = 0;
  // The extra %c detects trailing text: a clean expiry fills six fields, while the same text with
  // an "x" behind it fills seven and is refused.
  if (sscanf(strText.ConstData(), "%d/%d/%d %d:%d:%d%c", &iYear, &iMonth, &iDay, &iHour, &iMinute, &iSecond,
             &chRest) != 6) {
    return FALSE;
  }
  std::tm tm{};
  // tm counts years from 1900 and months from 0, so year 2030 is stored as 130 and month 3 as 2.
  tm.tm_year = iYear - 1900;
  tm.tm_mon = iMonth - 1;
  tm.tm_mday = iDay;
  tm.tm_hour = iHour;
  tm.tm_min = iMinute;
  tm.tm_sec = iSecond;
  // A negative value lets mktime work out whether daylight saving applied at that moment, matching
  // what localtime_r did when the text was written.
  tm.tm_isdst = -1;
  const time_t t = std::mktime(&tm);
  if (t == (time_t)-1) return FALSE;
  llSeconds = (SQUAD)t;
  return TRUE;
}

// Replaces the whole variable. A lasting ban of host-aa and a timed one of host-bb give
// "host-aa;host-bb#expiry#;", the form ReadList splits again.
void WriteList(const std::vector<SBanEntry> &abe) {
  CString strList;
  for (const SBanEntry &be : abe) {
    strList += be.be_strAddress;
    if (be.be_bTimed) {
      strList += "#";
      strList += FormatExpiry(be.be_llExpiry);
      strList += "#";
    }
    strList += ";";
  }
  ser_strBanList = strList;
}

// Splits the list, drops what expired (or cannot be read) and writes the
// rest back.
std::vector<SBanEntry> ReadList(void) {
  std::vector<SBanEntry> abe;
  CStaticStackArray<CString> astrEntries;
  strSplit(ser_strBanList.ConstData(), ";", astrEntries);
  // Taken once, so all entries are judged against the same moment.
  const SQUAD llNow = NowSeconds();
  for (INDEX i = 0; i < astrEntries.Count(); i++) {
    const CString &strEntry = astrEntries[i];
    if (strEntry.IsEmpty()) continue;
    SBanEntry be;
    const char *strHash = strchr(strEntry.ConstData(), '#');
    if (strHash == nullptr) {
      be.be_strAddress = strEntry;
    } else {
      // The address is what stands before the first "#", and the expiry what stands between it and
      // the next one. A missing closing "#" is tolerated: the rest of the entry is then taken as
      // the expiry.
      be.be_strAddress.Assign(strEntry.ConstData(), (INDEX)(strHash - strEntry.ConstData()));
      CString strExpiry(strHash + 1);
      const char *strEnd = strchr(strExpiry.ConstData(), '#');
      if (strEnd != nullptr) strExpiry.Assign(strHash + 1, (INDEX)(strEnd - strExpiry.ConstData()));
      be.be_bTimed = TRUE;
      // An expiry equal to the current second already counts as over. An unreadable one drops the
      // entry instead of turning it into a lasting ban.
      if (!ParseExpiry(strExpiry, be.be_llExpiry) || be.be_llExpiry <= llNow) continue;
    }
    if (be.be_strAddress.IsEmpty()) continue;
    abe.push_back(be);
  }
  WriteList(abe);
  return abe;
}

// Gives the index of the first match ignoring case, or -1; callers must test for that before
// indexing.
INDEX FindEntry(const std::vector<SBanEntry> &abe, const CString &strAddress) {
  for (size_t i = 0; i < abe.size(); i++) {
    if (strcasecmp(abe[i].be_strAddress.ConstData(), strAddress.ConstData()) == 0) return (INDEX)i;
  }
  return -1;
}

}  // namespace

// The public functions that take an address to ban, lift or look up ask this first and quietly do
// nothing, or answer FALSE, when it fails. ReadList does not apply the length rule, so a shorter
// entry set in the variable by hand stays listed but never matches a query.
BOOL serIsUsableBanAddress(const CString &strAddress) {
  // ";" separates the entries and "#" marks an expiry: an address holding
  // either would read back as something else.
  return strAddress.Length() >= 7 && strpbrk(strAddress.ConstData(), ";#") == nullptr;
}

// Cuts at the first colon, so "host-aa:1234" becomes "host-aa"; text without a colon comes back
// unchanged.
CString serGetBanAddress(const CString &strPeerAddress) {
  const char *strColon = strchr(strPeerAddress.ConstData(), ':');
  if (strColon == nullptr) return strPeerAddress;
  CString strAddress;
  strAddress.Assign(strPeerAddress.ConstData(), (INDEX)(strColon - strPeerAddress.ConstData()));
  return strAddress;
}

BOOL serIsBanned(const CString &strAddress) {
  if (!serIsUsableBanAddress(strAddress)) return FALSE;
  const std::vector<SBanEntry> abe = ReadList();
  return FindEntry(abe, strAddress) >= 0;
}

// FALSE covers both an address that is not banned and one banned for good; serIsBanned tells these
// apart.
BOOL serIsTemporarilyBanned(const CString &strAddress) {
  if (!serIsUsableBanAddress(strAddress)) return FALSE;
  const std::vector<SBanEntry> abe = ReadList();
  const INDEX i = FindEntry(abe, strAddress);
  return i >= 0 && abe[i].be_bTimed;
}

void jorrUnBanIP(const CString &strAddress) {
  if (!serIsUsableBanAddress(strAddress)) return;
  std::vector<SBanEntry> abe = ReadList();
  const INDEX i = FindEntry(abe, strAddress);
  // Nothing needs writing here, as ReadList has already stored the pruned list.
  if (i < 0) return;
  abe.erase(abe.begin() + i);
  WriteList(abe);
}

void jorrBanIP(const CString &strAddress) {
  if (!serIsUsableBanAddress(strAddress)) return;
  // Removing the old entry first keeps a timed ban from standing in front of the new lasting one,
  // where FindEntry would pick it. The list must be read after this call: a copy taken before
  // would bring the removed entry back.
  jorrUnBanIP(strAddress);
  std::vector<SBanEntry> abe = ReadList();
  SBanEntry be;
  be.be_strAddress = strAddress;
  abe.push_back(be);
  WriteList(abe);
}

void jorrTimeBanIP(const CString &strAddress, INDEX ctMinutes) {
  if (!serIsUsableBanAddress(strAddress)) return;
  // The cast widens the count before the multiplication: 40,000,000 minutes are 2,400,000,000
  // seconds, too many for a signed 32-bit number. With 0 minutes the expiry is the current second,
  // so a new entry is dropped at the next read.
  const SQUAD llExpiry = NowSeconds() + (SQUAD)(ctMinutes < 0 ? 0 : ctMinutes) * 60;
  std::vector<SBanEntry> abe = ReadList();
  const INDEX i = FindEntry(abe, strAddress);
  if (i < 0) {
    SBanEntry be;
    be.be_strAddress = strAddress;
    be.be_bTimed = TRUE;
    be.be_llExpiry = llExpiry;
    abe.push_back(be);
  } else if (abe[i].be_bTimed && llExpiry > abe[i].be_llExpiry) {
    // The expiry only moves forward: with 30 minutes left, a request for 10 changes nothing and
    // one for 60 replaces it.
    abe[i].be_llExpiry = llExpiry;
  }
  WriteList(abe);
}

void jorrShowBanList(void) {
  // Going through ReadList means that expired bans are gone before the count is logged.
  const std::vector<SBanEntry> abe = ReadList();
  conInfo("Ban list contains %1 addresses:\n", (INDEX)abe.size());
  for (size_t i = 0; i < abe.size(); i++) {
    if (abe[i].be_bTimed) {
      conInfo("  %1: %2 until %3,\n", (INDEX)i, abe[i].be_strAddress, FormatExpiry(abe[i].be_llExpiry));
    } else {
      conInfo("  %1: %2 permanent,\n", (INDEX)i, abe[i].be_strAddress);
    }
  }
}

static constexpr ULONG _ulSavedCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED;
static constexpr SDeclArgument _adaAddress[] = {{"CString", "strAddress"}};
static constexpr SDeclArgument _adaTimeBan[] = {{"CString", "strAddress"}, {"INDEX", "ctMinutes"}};
// Parameter types and names are given as text, so a changed signature above needs the same change
// in these tables.
static constexpr SDeclRecord _adrBanList[] = {
  MD_GLOBAL(ser_strBanList, "CString").Flags(_ulSavedCvar),
  MD_FUNCTION(0, jorrBanIP, "void", _adaAddress),
  MD_FUNCTION(1, jorrUnBanIP, "void", _adaAddress),
  MD_FUNCTION(2, jorrTimeBanIP, "void", _adaTimeBan),
  MD_FUNCTION(3, jorrShowBanList, "void"),
};
MD_DECLARE_BLOCK("Engine", "Network/BanList", _adrBanList);
