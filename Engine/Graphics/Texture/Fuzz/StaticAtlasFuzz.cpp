// A static atlas from outside bytes: read through the metadata reader, its
// saved parts used to place two registered textures (drawn once on the
// dummy device), then finalized, which packs pages for them, and written
// again. No part outside its page is used, nothing loops, nothing reads out
// of bounds.

#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/Atlas/StaticAtlas.h"
#include "Engine/Graphics/Texture/Atlas/TextureAtlasMembership.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Graphics/Texture/Fuzz/TextureFuzzing.h"
#include <cstdlib>
#include <vector>

static const char *const astrAtlasFuzzFiles[] = {"Content/Fuzz/Rock.tex", "Content/Fuzz/Moss.tex"};
static CStaticTexture *aptxAtlasFuzz[2] = {nullptr, nullptr};

static void StartStaticAtlasFuzz(void) {
  static BOOL bStarted = FALSE;
  if (bStarted) return;
  bStarted = TRUE;
  texFuzzStart();
  // Two atlas-group textures in files of their own, kept for the whole run.
  for (INDEX i = 0; i < 2; i++) {
    CResourceFile *prf = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
    prf->SetName(astrAtlasFuzzFiles[i]);
    CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    ptx->Initialize(16 << i, 16, TXF_RGBA8, TXF_MIPMAPS);
    std::vector<ULONG> aul((size_t)(16 << i) * 16, 0xFF8040C0UL + (ULONG)i);
    ptx->SetContent((const UBYTE *)aul.data(), FALSE);
    ptx->tx_idAtlasGroup = IDENT("Fuzz");
    prf->AssignResourceID(ptx, -1);
    aptxAtlasFuzz[i] = ptx;
  }
}

static std::string AtlasBytes(CStaticAtlas *psa) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CStaticAtlas>(), psa);
  FUZZ_CHECK(!ec.HasException());
  return fuzzStreamBytes(strm);
}

// An atlas of the two groups as content holds it (no pages), and the same
// atlas finalized with its pages and parts.
static void WriteStaticAtlasSeeds(void) {
  for (CStaticTexture *ptx : aptxAtlasFuzz) texRegisterAtlasTexture(ptx);
  Ptr<CStaticAtlas> psa = new (mdTypeOf<CStaticAtlas>()) CStaticAtlas;
  CStaticAtlasGroup &sagFuzz = psa->sa_asagGroups.Push();
  sagFuzz.sag_idName = IDENT("Fuzz");
  CStaticAtlasGroup &sagLevel = psa->sa_asagGroups.Push();
  sagLevel.sag_idName = IDENT("Level");
  sagLevel.sag_bPerWorld = TRUE;
  fuzzWriteSeed("StaticAtlasFuzz", "groups", AtlasBytes(psa));
  psa->Finalize(PLA_PC, "");
  fuzzWriteSeed("StaticAtlasFuzz", "finalized", AtlasBytes(psa));
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  StartStaticAtlasFuzz();
  WriteStaticAtlasSeeds();
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  StartStaticAtlasFuzz();
  Ptr<CStaticAtlas> psa = texFuzzReadObject<CStaticAtlas>(pubData, ctBytes);
  if (psa.Get() == nullptr) return 0;
  for (CStaticTexture *ptx : aptxAtlasFuzz) texRegisterAtlasTexture(ptx);
  // Placement from the saved parts, when it says it has them.
  texSetGlobalAtlas(psa);
  for (CStaticTexture *ptx : aptxAtlasFuzz) {
    ptx->GetGfxTexture();
    if (ptx->tx_ptxAtlasPage == nullptr) continue;
    const Vector4f v = ptx->tx_vUVmad;
    FUZZ_CHECK(v.x > 0.0f && v.y > 0.0f && v.z >= 0.0f && v.w >= 0.0f);
  }
  texSetGlobalAtlas(nullptr);
  psa->Finalize(PLA_PC, "");
  FUZZ_CHECK(psa->sa_bFinalized);
  AtlasBytes(psa);
  return 0;
}
