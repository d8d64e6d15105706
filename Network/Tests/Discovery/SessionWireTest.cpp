// The serialised session of a discovery answer: the layout, the property
// text with its escapes, its 512-byte cut, and what the reader makes of
// answers that are short, long or odd.
#include "Network/Discovery/EnumeratedSession.h"
#include "Network/Transport/Packets.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// Checks the wire form of a session from both ends: the bytes Write produces are compared with
// bytes built by hand, and Read is fed such bytes directly. Answer builds them, an 18-byte header
// of time, nonce and text length followed by the property text. PairsOf copies the record's string
// map into a std::map, so that comparisons don't depend on the order of the pairs. Other tests run
// Write and Read back to back and expect the same properties, time and nonce again.
std::map<std::string, std::string> PairsOf(const CStringMap &sm) {
  std::map<std::string, std::string> map;
  for (INDEX i = 0; i < sm.Count(); i++) map[sm.sm_astrKeys[i].ConstData()] = sm.sm_astrValues[i].ConstData();
  return map;
}

// An answer of the time 0x0807060504030201, the nonce 11..18 and the text
// (its length field as given, or the text's own length).
std::vector<UBYTE> Answer(const std::string &strText, INDEX ctLengthField = -1) {
  // The time goes low byte first, so the 1 at the front is the lowest byte of 0x0807060504030201.
  std::vector<UBYTE> aub = {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18};
  // Only a negative argument means the text's own length; a given 0 would be written as 0. The
  // text is appended whole whatever the field says, which lets a case claim more or fewer bytes
  // than follow.
  const INDEX ct = ctLengthField >= 0 ? ctLengthField : (INDEX)strText.size();
  aub.push_back((UBYTE)ct);
  aub.push_back((UBYTE)(ct >> 8));
  aub.insert(aub.end(), strText.begin(), strText.end());
  return aub;
}

TEST(SessionWire, ASessionIsWrittenLittleEndianWithItsEscapedPropertyText) {
  CEnumeratedSession es;
  es.es_sqRequestTime = 0x0807060504030201LL;
  for (INDEX i = 0; i < NET_SESSION_NONCE_SIZE; i++) es.es_aubNonce[i] = (UBYTE)(11 + i);
  es.es_smProperties.SetValue("Level", "Harbour");
  es.es_smProperties.SetValue("Na#me", "50%");
  UBYTE aub[NET_MAX_DATAGRAM];
  const SLONG sl = es.Write(aub, NET_MAX_DATAGRAM);
  // Each name and value ends with a bare #, and a # or % inside it gets a % in front: Na#me
  // becomes Na%#me and 50% becomes 50%%. The text is 26 bytes, so 44 with the header.
  const std::vector<UBYTE> aubExpected = Answer("Level#Harbour#Na%#me#50%%#");
  ASSERT_EQ(sl, (SLONG)aubExpected.size());
  EXPECT_EQ(std::vector<UBYTE>(aub, aub + sl), aubExpected);
}

TEST(SessionWire, ValuesWithHashesAndPercentsAreReadBackUnchanged) {
  // These are the texts an escape error would split or merge: marks at either end, marks in a row,
  // an empty value and an empty name. The pair Empty is written as Empty##, so the reader must
  // keep items of no length.
  const std::map<std::string, std::string> mapProperties = {
    {"Level", "Harbour"}, {"Name", "#1 100% fun#"}, {"%", "#"}, {"Escapes", "%#%%#%"}, {"Empty", ""}, {"", "no name"},
  };
  CEnumeratedSession es;
  for (const auto &[strName, strValue] : mapProperties) es.es_smProperties.SetValue(strName.c_str(), strValue.c_str());
  // A negative time and a nonce byte of 0xFF have their top bits set, so a sign mistake in joining
  // the bytes would show.
  es.es_sqRequestTime = -5;
  es.es_aubNonce[7] = 0xFF;
  UBYTE aub[NET_MAX_DATAGRAM];
  const SLONG sl = es.Write(aub, NET_MAX_DATAGRAM);
  CEnumeratedSession esRead;
  ASSERT_TRUE(esRead.Read(aub, sl));
  EXPECT_EQ(PairsOf(esRead.es_smProperties), mapProperties);
  EXPECT_EQ(esRead.es_sqRequestTime, -5);
  EXPECT_TRUE(esRead.HasNonce(es.es_aubNonce));
  // A new record is unmeasured and has no slots.
  EXPECT_EQ(esRead.es_ulPing, 999u);
  EXPECT_EQ(esRead.es_ulFreePublicSlots + esRead.es_ulFullPublicSlots + esRead.es_ulFreePrivateSlots +
              esRead.es_ulFullPrivateSlots,
            0u);
}

TEST(SessionWire, ALongPropertyTextIsSentCutTo512BytesAndItsCompletePairsArrive) {
  CEnumeratedSession es;
  // 40 pairs of 16 bytes each: 640 bytes, 32 whole pairs in the first 512.
  for (INDEX i = 0; i < 40; i++) {
    char achName[8];
    // The names have six characters, so a pair takes 6 + 1 + 8 + 1 = 16 bytes with its two #
    // marks.
    snprintf(achName, sizeof(achName), "Key%03d", (int)i);
    es.es_smProperties.SetValue(achName, "12345678");
  }
  UBYTE aub[NET_MAX_DATAGRAM];
  const SLONG sl = es.Write(aub, NET_MAX_DATAGRAM);
  EXPECT_EQ(sl, NET_SESSION_HEADER + NET_MAX_PROPERTY_TEXT);
  // The length field has to hold the cut length, not the full 640: Read refuses an answer whose
  // text is shorter than its length says.
  EXPECT_EQ(aub[16] | (aub[17] << 8), NET_MAX_PROPERTY_TEXT);
  CEnumeratedSession esRead;
  ASSERT_TRUE(esRead.Read(aub, sl));
  EXPECT_EQ(esRead.es_smProperties.Count(), 32);
  EXPECT_STREQ(esRead.es_smProperties.GetValueOf("Key031").ConstData(), "12345678");
  // 512 / 16 = 32 pairs, numbered from 0, so Key031 is the last to arrive and Key032 the first one
  // lost.
  EXPECT_EQ(esRead.es_smProperties.FindKey("Key032"), -1);
}

TEST(SessionWire, ABufferThatCannotHoldTheSessionGetsEighteenZeroBytes) {
  CEnumeratedSession es;
  es.es_sqRequestTime = 77;
  es.es_smProperties.SetValue("Level", "Harbour");
  std::vector<UBYTE> aub(30, 0xAA);
  // The session needs 18 + 14 = 32 bytes, two more than there are. The text is not cut to fit the
  // buffer; an empty header goes out instead, and the byte behind it stays untouched.
  EXPECT_EQ(es.Write(aub.data(), 30), NET_SESSION_HEADER);
  EXPECT_EQ(std::vector<UBYTE>(aub.begin(), aub.begin() + 18), std::vector<UBYTE>(18, 0));
  EXPECT_EQ(aub[18], 0xAA);
  // Not even the header: nothing written, and the code guard trips.
  dbgRearmCodeGuardSites();
  // The report count runs on through the whole process, so it is compared with its value just
  // before the call.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_EQ(es.Write(aub.data(), 17), 0);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

TEST(SessionWire, TheReaderDropsShortAnswersAndReadsOddTextsAsItsRulesSay) {
  // 607 bytes whose first 512 end inside the item of d's.
  const std::string strLong = "a#b#c#" + std::string(600, 'd') + "#";
  // Each case gives the answer's bytes, whether Read takes it, and the pairs that must result. An
  // item counts only when a bare # ends it, and a pair only when both its items do: in n#v%# the
  // last # is escaped, so the value never ends and the pair is dropped. A % before any other
  // character stays as it is.
  const struct {
    const char *strCase;
    std::vector<UBYTE> aubAnswer;
    BOOL bRead;
    std::map<std::string, std::string> mapPairs;
  } aCases[] = {
    {"no bytes", {}, FALSE, {}},
    {"17 bytes", std::vector<UBYTE>(17, 0), FALSE, {}},
    {"the header alone", Answer(""), TRUE, {}},
    {"a text shorter than its length", Answer("a#b#", 5), FALSE, {}},
    {"a length of 65535 with 4 bytes", Answer("a#b#", 65535), FALSE, {}},
    {"a text longer than its length", Answer("a#b#c#d#", 4), TRUE, {{"a", "b"}}},
    {"a pair", Answer("Level#Harbour#"), TRUE, {{"Level", "Harbour"}}},
    {"an odd last item", Answer("a#b#c#"), TRUE, {{"a", "b"}}},
    {"a last item without its #", Answer("a#b#c#d"), TRUE, {{"a", "b"}}},
    {"escapes of # and %", Answer("n%#1#v%%2#"), TRUE, {{"n#1", "v%2"}}},
    {"other escapes stay", Answer("%n#%v%##"), TRUE, {{"%n", "%v#"}}},
    {"a % at the end", Answer("n#v%"), TRUE, {}},
    {"a % before the last #", Answer("n#v%#"), TRUE, {}},
    {"a name twice", Answer("n#1#n#2#"), TRUE, {{"n", "2"}}},
    {"a text past 512 bytes, read as its first 512", Answer(strLong), TRUE, {{"a", "b"}}},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    CEnumeratedSession es;
    // The earlier pair shows both outcomes: a refused answer must leave it in place, and an
    // accepted one must replace it, even when the new text is empty.
    es.es_smProperties.SetValue("Before", "1");
    // Without bytes data() may be null, so Read has to refuse by the size alone.
    const BOOL bRead = es.Read(c.aubAnswer.data(), (SLONG)c.aubAnswer.size());
    EXPECT_EQ(bRead, c.bRead);
    if (!bRead) {
      // A rejected answer leaves the record as it was.
      EXPECT_EQ(PairsOf(es.es_smProperties), (std::map<std::string, std::string>{{"Before", "1"}}));
      EXPECT_EQ(es.es_sqRequestTime, 0);
      continue;
    }
    EXPECT_EQ(PairsOf(es.es_smProperties), c.mapPairs);
    EXPECT_EQ(es.es_sqRequestTime, 0x0807060504030201LL);
    const UBYTE aubNonce[8] = {11, 12, 13, 14, 15, 16, 17, 18};
    EXPECT_TRUE(es.HasNonce(aubNonce));
  }
}

}  // namespace
