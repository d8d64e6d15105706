#include "Engine/Base/Text/Patterns/FirstLine.h"
#include <cstring>

CString strFirstLine(const char *strText) {
  if (strText == nullptr) return CString();
  const char *pchFeed = std::strchr(strText, '\n');
  if (pchFeed == nullptr) return CString(strText);
  return strLeft(strText, (INDEX)(pchFeed - strText));
}
