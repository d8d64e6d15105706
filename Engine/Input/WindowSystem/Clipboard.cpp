/*
 * Polls SDL's clipboard and keeps one normalized copy, whose counter rises only when the
 * normalized text differs, so a reader can compare counters instead of texts.
 */
#include "Engine/Input/WindowSystem/Clipboard.h"
#include <SDL2/SDL.h>
#include <string>

static SEngineClipboard wnd_ecClipboard = {CString(), 0};

// Length of the valid UTF-8 sequence at the position, 0 when invalid.
static INDEX ValidSequenceLength(const UBYTE *pub, INDEX ctLeft) {
  const UBYTE ub = pub[0];
  INDEX ct;
  ULONG ulMin;
  if (ub < 0x80) return 1;
  if ((ub & 0xE0) == 0xC0) { ct = 2; ulMin = 0x80; }
  else if ((ub & 0xF0) == 0xE0) { ct = 3; ulMin = 0x800; }
  else if ((ub & 0xF8) == 0xF0) { ct = 4; ulMin = 0x10000; }
  else return 0;
  if (ct > ctLeft) return 0;
  // Drops the length bits of the first byte: for three bytes 0x7F >> 3 leaves 0x0F, so E2 82 AC
  // builds 0x2, 0x82 and then 0x20AC.
  ULONG ulCode = ub & (0x7F >> ct);
  for (INDEX i = 1; i < ct; i++) {
    if ((pub[i] & 0xC0) != 0x80) return 0;
    ulCode = (ulCode << 6) | (pub[i] & 0x3F);
  }
  // Refuses overlong forms (C0 80 decodes to 0, below 0x80), UTF-16 surrogates and codes past
  // 0x10FFFF.
  if (ulCode < ulMin || ulCode > 0x10FFFF || (ulCode >= 0xD800 && ulCode <= 0xDFFF)) return 0;
  return ct;
}

CString wndNormalizeClipboardText(const char *pchText, INDEX ctBytes) {
  std::string str;
  if (pchText == nullptr || ctBytes <= 0) return CString();
  str.reserve((size_t)ctBytes);
  const UBYTE *pub = (const UBYTE *)pchText;
  for (INDEX i = 0; i < ctBytes;) {
    // Drops only the "\r"; the next pass copies the "\n". A lone "\r" stays.
    if (pub[i] == '\r' && i + 1 < ctBytes && pub[i + 1] == '\n') {
      i++;
      continue;
    }
    const INDEX ct = ValidSequenceLength(pub + i, ctBytes - i);
    if (ct == 0) {
      // Steps over a single byte, so a broken sequence can give several replacements, but a valid
      // character right after it is still found.
      str += "\xEF\xBF\xBD";
      i++;
      continue;
    }
    // An embedded zero would end the text early; it becomes the replacement too.
    if (pub[i] == 0) str += "\xEF\xBF\xBD";
    else str.append((const char *)pub + i, (size_t)ct);
    i += ct;
  }
  CString strResult;
  strResult.Assign(str.data(), (INDEX)str.size());
  return strResult;
}

void wndUpdateClipboard(void) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText()) return;
  char *pchText = SDL_GetClipboardText();
  if (pchText == nullptr) return;
  const CString strText = wndNormalizeClipboardText(pchText, (INDEX)strlen(pchText));
  SDL_free(pchText);
  if (strcmp(strText, wnd_ecClipboard.ec_strText) == 0) return;
  wnd_ecClipboard.ec_strText = strText;
  wnd_ecClipboard.ec_ulChanges++;
}

const SEngineClipboard &wndGetClipboard(void) {
  wndUpdateClipboard();
  return wnd_ecClipboard;
}
