/*
 * Turns a session's request time, nonce and properties into bytes and back, so that a server's
 * answer can be read by the search that asked. Write and Read handle the fixed header and leave
 * the property text to the two free functions, which must agree on the escaping. Address, ping and
 * slot counts are not part of the bytes.
 */
#include "Network/Discovery/EnumeratedSession.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cstring>
#include <string>

static constexpr SDeclRecord _adrEnumeratedSession[] = {
  mdStruct<CEnumeratedSession>("CEnumeratedSession"),
};
MD_DECLARE_BLOCK("Engine", "Network/Discovery/EnumeratedSession", _adrEnumeratedSession);

CDataType *CEnumeratedSession::mdGetDataType(void) const { return mdTypeOf<CEnumeratedSession>(); }

namespace {

// Ends the item with a bare "#", so a "#" or "%" inside it needs a "%" in front: "a#b" becomes
// "a%#b#".
void AppendEscaped(std::string &str, const CString &strItem) {
  for (const char *pch = strItem.ConstData(); *pch != 0; pch++) {
    if (*pch == '#' || *pch == '%') str += '%';
    str += *pch;
  }
  str += '#';
}

}  // namespace

CString netWriteSessionProperties(const CStringMap &smProperties) {
  std::string str;
  for (INDEX i = 0; i < smProperties.Count(); i++) {
    AppendEscaped(str, smProperties.sm_astrKeys[i]);
    AppendEscaped(str, smProperties.sm_astrValues[i]);
  }
  // The cut may fall inside an item or right after a "%". The reader drops an item without its
  // closing "#", so the pair that was cut is lost whole and does not come back with a shortened
  // value.
  if (str.size() > NET_MAX_PROPERTY_TEXT) str.resize(NET_MAX_PROPERTY_TEXT);
  return CString(str.c_str());
}

// Adds to the map without clearing it, which is why Read clears it first. "A#1#B#" sets A to "1"
// and drops B, whose value never came.
void netReadSessionProperties(const char *pchText, INDEX ctLength, CStringMap &smProperties) {
  if (pchText == nullptr || ctLength <= 0) return;
  std::string strItem, strName;
  BOOL bHaveName = FALSE;
  for (INDEX i = 0; i < ctLength; i++) {
    const char ch = pchText[i];
    // The bound on i + 1 keeps a "%" at the very end from looking past the text; it is then taken
    // as a plain character.
    if (ch == '%' && i + 1 < ctLength && (pchText[i + 1] == '#' || pchText[i + 1] == '%')) {
      strItem += pchText[++i];
      continue;
    }
    if (ch != '#') {
      strItem += ch;
      continue;
    }
    if (bHaveName) {
      smProperties.SetValue(strName.c_str(), strItem.c_str());
    } else {
      strName = strItem;
    }
    bHaveName = !bHaveName;
    strItem.clear();
  }
}

SLONG CEnumeratedSession::Write(UBYTE *pubBuffer, SLONG slBufferSize) const {
  if (CODEGUARD_CHECK(pubBuffer == nullptr || slBufferSize < NET_SESSION_HEADER)) return 0;
  const CString strText = netWriteSessionProperties(es_smProperties);
  const SLONG slText = strText.Length();
  if (NET_SESSION_HEADER + slText > slBufferSize) {
    memset(pubBuffer, 0, NET_SESSION_HEADER);
    return NET_SESSION_HEADER;
  }
  const UQUAD uqTime = (UQUAD)es_sqRequestTime;
  for (INDEX i = 0; i < 8; i++) pubBuffer[i] = (UBYTE)(uqTime >> (8 * i));
  memcpy(pubBuffer + 8, es_aubNonce, NET_SESSION_NONCE_SIZE);
  // Low byte first: a length of 300 is stored as 44 and 1. The text is at most 512 bytes, so two
  // bytes suffice.
  pubBuffer[16] = (UBYTE)slText;
  pubBuffer[17] = (UBYTE)(slText >> 8);
  if (slText > 0) memcpy(pubBuffer + NET_SESSION_HEADER, strText.ConstData(), (size_t)slText);
  return NET_SESSION_HEADER + slText;
}

BOOL CEnumeratedSession::Read(const UBYTE *pubData, SLONG slSize) {
  if (pubData == nullptr || slSize < NET_SESSION_HEADER) return FALSE;
  const SLONG slText = (SLONG)pubData[16] | ((SLONG)pubData[17] << 8);
  // Checked before any field is written, so a refused buffer leaves the session as it was. With 40
  // bytes and a stated length of 30, just 22 remain after the header and the read fails; surplus
  // bytes are ignored.
  if (slSize - NET_SESSION_HEADER < slText) return FALSE;
  UQUAD uqTime = 0;
  for (INDEX i = 0; i < 8; i++) uqTime |= (UQUAD)pubData[i] << (8 * i);
  es_sqRequestTime = (SQUAD)uqTime;
  memcpy(es_aubNonce, pubData + 8, NET_SESSION_NONCE_SIZE);
  es_smProperties.Clear();
  netReadSessionProperties((const char *)pubData + NET_SESSION_HEADER,
                           slText < NET_MAX_PROPERTY_TEXT ? slText : NET_MAX_PROPERTY_TEXT, es_smProperties);
  return TRUE;
}

BOOL CEnumeratedSession::HasNonce(const UBYTE *pubNonce) const {
  return pubNonce != nullptr && memcmp(es_aubNonce, pubNonce, NET_SESSION_NONCE_SIZE) == 0;
}
