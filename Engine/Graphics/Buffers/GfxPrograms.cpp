// GPU programs by handle, with one shared entry per distinct source text.

#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <cctype>
#include <cstdint>
#include <string>

CGfxHandleTable<TGfxProgram> gfx_agpPrograms;
CGfxHandleTable<SGfxProgramSource> gfx_apsSources;

// The object pointer is copied as it is and no source reference is added, so only one of the two
// records may later be released.
TGfxProgram &TGfxProgram::operator=(const TGfxProgram &other) {
  if (this == &other) return *this;
  gp_pvObject = other.gp_pvObject;
  gp_ubKind = other.gp_ubKind;
  gp_ubState = other.gp_ubState;
  gp_strEntry = other.gp_strEntry;
  gp_strMacros = other.gp_strMacros;
  gp_ulFlags = other.gp_ulFlags;
  gp_ulCompiler = other.gp_ulCompiler;
  return *this;
}

void gfxSetProgramGrowth(INDEX ctStep) { gfx_agpPrograms.ht_ctStep = ctStep; }

TGfxProgram *gfxGetProgram(INDEX iProgram) {
  TGfxProgram *ppr = gfx_agpPrograms.FromHandle(iProgram);
  // Kind 0 means the record is free, so a handle to such a record gives null.
  return ppr != nullptr && ppr->gp_ubKind != 0 ? ppr : nullptr;
}

// Lowers only A to Z before hashing, so that texts the comparison without case treats as equal
// also get equal hashes: "Main" and "MAIN" both hash as "main".
static ULONG HashNoCase(const char *strText) {
  std::string strLower = strText;
  for (char &ch : strLower) {
    if (ch >= 'A' && ch <= 'Z') ch = (char)(ch - 'A' + 'a');
  }
  return strHash(strLower.c_str());
}

// Returns the index of the entry for a text and adds one reference to it, which
// gfxReleaseProgramSource must give back.
INDEX gfxInternProgramSource(const char *strText) {
  const ULONG ulHash = HashNoCase(strText);
  CStaticArray<SGfxProgramSource> &aps = gfx_apsSources.ht_aRecords;
  INDEX iFree = -1;
  for (INDEX i = 0; i < aps.Count(); i++) {
    SGfxProgramSource &ps = aps[i];
    if (ps.ps_ctRefs < 1) {
      // Only the first free entry is remembered; the scan goes on, because a matching entry may
      // still follow.
      if (iFree < 0) iFree = i;
      continue;
    }
    if (ps.ps_ulHash == ulHash && strCompareNoCase(ps.ps_strText, strText) == 0) {
      ps.ps_ctRefs++;
      return i;
    }
  }
  if (iFree < 0) {
    iFree = aps.Count();
    // Grows by 16 entries: with 16 in use, the new text gets index 16 and the table holds 32. The
    // reference to the entry is taken after this, since resizing may move the records.
    aps.Resize(aps.Count() + 16);
  }
  SGfxProgramSource &ps = aps[iFree];
  ps.ps_ulHash = ulHash;
  ps.ps_ctRefs = 1;
  ps.ps_strText = strText;
  return iFree;
}

void gfxReleaseProgramSource(INDEX iSource) {
  CStaticArray<SGfxProgramSource> &aps = gfx_apsSources.ht_aRecords;
  if (iSource < 0 || iSource >= aps.Count()) return;
  SGfxProgramSource &ps = aps[iSource];
  if (ps.ps_ctRefs < 1) return;
  // The entry is emptied with its last reference but keeps its place, as programs hold sources by
  // index.
  if (--ps.ps_ctRefs > 0) return;
  ps.ps_ulHash = 0;
  ps.ps_strText.Clear();
}

// While a program is in the source state its object pointer carries the source index plus one. A
// null pointer therefore gives -1, and source 0 is stored as 1.
static INDEX SourceIndex(const TGfxProgram &gp) { return (INDEX)(intptr_t)gp.gp_pvObject - 1; }

INDEX gfxDeclareProgram(const char *strSource, GfxProgram gp, const char *strEntry, const char *strMacros) {
  // Kind 0 marks a free record.
  if (gp < GFX_VERTEX_PROG || gp > GFX_PIXEL_PROG) return 0;
  const INDEX i = gfx_agpPrograms.Allocate();
  TGfxProgram &pr = gfx_agpPrograms.ht_aRecords[i];
  pr.gp_pvObject = nullptr;
  pr.gp_ubKind = (UBYTE)gp;
  pr.gp_ubState = GFXPS_FREE;
  if (strSource != nullptr) {
    // Interning can grow the source table but not the program table, so the reference to the
    // record stays valid.
    pr.gp_pvObject = (void *)(intptr_t)(gfxInternProgramSource(strSource) + 1);
    pr.gp_ubState = GFXPS_SOURCE;
  }
  if (strEntry != nullptr && strEntry[0] != 0) pr.gp_strEntry = strEntry;
  if (strMacros != nullptr && strMacros[0] != 0) pr.gp_strMacros = strMacros;
  return i + 1;
}

INDEX CGfxDevice::DeclarePixelProgram(const char *strSource, const char *strEntry, const char *strMacros) {
  return gfxDeclareProgram(strSource, GFX_PIXEL_PROG, strEntry, strMacros);
}
INDEX CGfxDevice::DeclareVertexProgram(const char *strSource, const char *strEntry, const char *strMacros) {
  return gfxDeclareProgram(strSource, GFX_VERTEX_PROG, strEntry, strMacros);
}

BOOL CGfxDevice::CompileProgram(INDEX iProgram, BOOL bTry) {
  TGfxProgram *ppr = gfxGetProgram(iProgram);
  if (ppr == nullptr) return FALSE;
  // The low two bits of the state tell what gp_pvObject holds; only a program that still holds
  // source is compiled here.
  if ((ppr->gp_ubState & 3) == GFXPS_SOURCE) {
    // Taken before the compile, because gp_pvObject is overwritten with the result and the source
    // reference could not be released afterwards.
    const INDEX iSource = SourceIndex(*ppr);
    if (iSource < 0 || iSource >= gfx_apsSources.Count()) return FALSE;
    void *pvObject = nullptr;
    const INDEX iStatus = CreateProgramObject((GfxProgram)ppr->gp_ubKind, gfx_apsSources.ht_aRecords[iSource].ps_strText,
                                              ppr->gp_strEntry, ppr->gp_strMacros, pvObject, ppr->gp_ulCompiler, bTry);
    // The device may have grown the table meanwhile.
    ppr = gfxGetProgram(iProgram);
    // A try that gives status 0 leaves the program in its source state, so it can be compiled
    // later.
    if (bTry && iStatus == 0) return FALSE;
    if (bTry && (iStatus & 2)) ppr->gp_ulFlags |= GFXPF_TOPRETOUCH;
    // Once the program no longer holds source, its reference, entry name and macros are dropped.
    // If the status still says source, they stay for another compile.
    if ((iStatus & 3) != GFXPS_SOURCE) {
      gfxReleaseProgramSource(iSource);
      ppr->gp_pvObject = pvObject;
      ppr->gp_strEntry.Clear();
      ppr->gp_strMacros.Clear();
    }
    ppr->gp_ubState = (UBYTE)iStatus;
    gfx_acCounters.ac_ctProgramsCompiled++;
    return (iStatus & GFXPS_FAILED) == 0;
  }
  // Nothing left to compile: succeeds if the program has an object.
  return ppr->gp_ubState != GFXPS_FREE && ppr->gp_pvObject != nullptr;
}

static INDEX CreateProgram(CGfxDevice *pgd, GfxProgram gp, const char *strSource, const char *strEntry,
                           const char *strMacros) {
  const INDEX iProgram = gfxDeclareProgram(strSource, gp, strEntry, strMacros);
  if (pgd->CompileProgram(iProgram, FALSE)) {
    if (gp == GFX_VERTEX_PROG) gfx_acCounters.ac_ctVPCreated++;
    else gfx_acCounters.ac_ctPPCreated++;
    return iProgram;
  }
  // Deleting the failed program also gives back whatever it still holds, such as its source
  // reference.
  pgd->DeleteProgram(iProgram);
  return 0;
}

INDEX CGfxDevice::CreatePixelProgram(const char *strSource, const char *strEntry, const char *strMacros) {
  return CreateProgram(this, GFX_PIXEL_PROG, strSource, strEntry, strMacros);
}
INDEX CGfxDevice::CreateVertexProgram(const char *strSource, const char *strEntry, const char *strMacros) {
  return CreateProgram(this, GFX_VERTEX_PROG, strSource, strEntry, strMacros);
}

BOOL CGfxDevice::DeleteProgram(INDEX iProgram) {
  TGfxProgram *ppr = gfxGetProgram(iProgram);
  if (ppr == nullptr) return FALSE;
  const GfxProgram gp = (GfxProgram)ppr->gp_ubKind;
  // The device must not go on naming a deleted program as current, since its handle may be given
  // to a new one.
  if (gd_iVertexProgram == iProgram && gp == GFX_VERTEX_PROG) gd_iVertexProgram = 0;
  if (gd_iPixelProgram == iProgram && gp == GFX_PIXEL_PROG) gd_iPixelProgram = 0;
  // The pointer means something different in each state: a device object, a block of memory, or a
  // source index plus one, which must never be freed as memory.
  switch (ppr->gp_ubState & 3) {
    case GFXPS_OBJECT: ReleaseProgramObject(gp, ppr->gp_pvObject); break;
    case GFXPS_BYTECODE: memFree(ppr->gp_pvObject); break;
    case GFXPS_SOURCE: gfxReleaseProgramSource(SourceIndex(*ppr)); break;
    default: break;
  }
  if (ppr->gp_ubState != GFXPS_FREE) {
    if (gp == GFX_VERTEX_PROG) gfx_acCounters.ac_ctVPDeleted++;
    else gfx_acCounters.ac_ctPPDeleted++;
  }
  gfx_agpPrograms.Release(iProgram - 1);
  return TRUE;
}
