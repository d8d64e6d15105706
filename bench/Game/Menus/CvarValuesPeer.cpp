/*
 * Keeps one table from case-folded names to the caller's variable records, shared by the functions
 * below. cvpBuild fills it, cvpLookUpAndFormat reads it and formats through CvpFormat, and
 * cvpDestroy frees it. The records aren't copied, so the vector given to cvpBuild must stay alive
 * and unmodified until the last lookup.
 */
#include "bench/Game/Menus/CvarValuesPeer.h"
#if VIMO_BENCH_GLIB
#include <glib.h>
#include <cstring>

namespace {

GHashTable *_phtCvpTable = nullptr;

// One value as text into the buffer.
int CvpFormat(char *pch, size_t ctSize, ECvpKind eKind, const void *pv) {
  switch (eKind) {
    case CVP_BYTE: return g_snprintf(pch, ctSize, "%c", *(const char *)pv);
    case CVP_UWORD: return g_snprintf(pch, ctSize, "%u", (unsigned)*(const guint16 *)pv);
    case CVP_SWORD: return g_snprintf(pch, ctSize, "%d", (int)*(const gint16 *)pv);
    case CVP_ULONG: return g_snprintf(pch, ctSize, "%u", (unsigned)*(const guint32 *)pv);
    case CVP_SLONG: return g_snprintf(pch, ctSize, "%d", (int)*(const gint32 *)pv);
    case CVP_FLOAT: return g_snprintf(pch, ctSize, "%g", (double)*(const float *)pv);
    case CVP_DOUBLE: return g_snprintf(pch, ctSize, "%g", (double)(float)*(const double *)pv);
    case CVP_TEXT: return g_snprintf(pch, ctSize, "%s", (const char *)pv);
  }
  return 0;
}

}  // namespace

void cvpBuild(const std::vector<SCvpVariable> &acv) {
  cvpDestroy();
  _phtCvpTable = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, nullptr);
  for (const SCvpVariable &cv : acv) {
    gchar *strFolded = g_ascii_strdown(cv.cv_strName.c_str(), -1);
    // Inserting an equal key would replace the earlier value, so a duplicate is skipped and its
    // folded name freed here.
    if (g_hash_table_contains(_phtCvpTable, strFolded)) {
      g_free(strFolded);
      continue;
    }
    // The table now owns the folded key and frees it through g_free; the value has no destroy
    // function because it's borrowed.
    g_hash_table_insert(_phtCvpTable, strFolded, (gpointer)&cv);
  }
}

size_t cvpLookUpAndFormat(const std::vector<std::string> &astrNames, size_t &ctFound) {
  size_t ctChars = 0;
  ctFound = 0;
  char achFolded[256], achCurrent[512], achDefault[512];
  for (const std::string &strName : astrNames) {
    // Folded into a buffer of its own: no allocation per name.
    const size_t ctLength = strName.size() < sizeof(achFolded) - 1 ? strName.size() : sizeof(achFolded) - 1;
    // Must fold as cvpBuild does, ASCII letters only: "GFX_A" and "gfx_a" both become "gfx_a".
    for (size_t i = 0; i < ctLength; i++) achFolded[i] = g_ascii_tolower(strName[i]);
    achFolded[ctLength] = 0;
    const SCvpVariable *pcv = (const SCvpVariable *)g_hash_table_lookup(_phtCvpTable, achFolded);
    if (pcv == nullptr) continue;
    ctFound++;
    // g_snprintf returns the untruncated length, so a 600-character text adds 600 though the
    // buffer holds 511.
    ctChars += (size_t)CvpFormat(achCurrent, sizeof(achCurrent), pcv->cv_eKind, pcv->cv_pvCurrent);
    ctChars += (size_t)CvpFormat(achDefault, sizeof(achDefault), pcv->cv_eKind, pcv->cv_pvDefault);
  }
  return ctChars;
}

void cvpDestroy(void) {
  if (_phtCvpTable != nullptr) g_hash_table_destroy(_phtCvpTable);
  // Cleared so that a second call, or the one opening cvpBuild, does nothing.
  _phtCvpTable = nullptr;
}

#endif
