#pragma once
// The console's filter parser on any text: it gives every kind, or only bits
// of the known kinds, and an item it finds alone gives the same bits as
// part of the whole.

#include "Console/ConsoleFilters.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include <cstddef>
#include <cstdint>
#include <string>

inline void confuzzParseFilter(const uint8_t *pubData, size_t ctSize) {
  const std::string strText(reinterpret_cast<const char *>(pubData), ctSize);
  const INDEX iMask = conParseMessageTypeFilter(strText.c_str());
  const INDEX iKnown = CMT_LOG | CMT_TRACE | CMT_INFO | CMT_DEBUG | CMT_WARNING | CMT_ERROR | CMT_FATAL;
  FUZZ_CHECK(iMask == -1 || (iMask & ~iKnown) == 0);
  if (iMask == -1) return;
  // Each item (up to the text's first zero byte) adds its bits to the whole.
  const std::string strParsed(strText.c_str());
  size_t iStart = 0;
  for (;;) {
    const size_t iBar = strParsed.find('|', iStart);
    const std::string strItem = strParsed.substr(iStart, iBar == std::string::npos ? std::string::npos : iBar - iStart);
    const INDEX iItem = strItem == "*" ? 0 : conParseMessageTypeFilter(strItem.c_str());
    FUZZ_CHECK((iItem & ~iMask) == 0);
    if (iBar == std::string::npos) break;
    iStart = iBar + 1;
  }
}
