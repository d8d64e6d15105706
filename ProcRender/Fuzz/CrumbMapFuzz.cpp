// Any bytes as a ground-clutter layout read from a file (map sizes, texels,
// tiles, area) and as an instance's spacing: generation and the tile cache
// neither crash nor run away, tile counts stay in 1 .. 1024, and a map
// whose sizes do not match its texels gives no crumbs.

#include "ProcRender/Crumbs/CrumbConfig.h"
#include "ProcRender/Crumbs/CrumbGeneration.h"
#include "ProcRender/Crumbs/CrumbInstance.h"
#include "ProcRender/Crumbs/CrumbsLayout.h"
#include "ProcRender/Crumbs/CrumbTiles.h"
#include "ProcRender/ProcRenderModule.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Graphics/Texture/Fuzz/TextureFuzzing.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Hands out the input as values of the requested type, copied bit for bit, with zeros once the
// bytes run out. With two bytes left, a four-byte read takes both and adds two zeros, so even an
// empty input fills every field. T must be trivially copyable.
struct SCrmFuzzBytes {
  const uint8_t *fb_pub;
  size_t fb_ct;
  size_t fb_i = 0;
  template<class T> T Next(void) {
    UBYTE aub[sizeof(T)] = {};
    for (UBYTE &ub : aub) ub = fb_i < fb_ct ? fb_pub[fb_i++] : 0;
    T t;
    memcpy(&t, aub, sizeof(T));
    return t;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 4096) return 0;
  texFuzzStart();
  // The entry point runs once per input in the same process, while the module is to be started
  // only once.
  static bool bDeclared = false;
  if (!bDeclared) {
    CExceptionContext ec;
    ProcRender_Startup_t(ec, nullptr);
    bDeclared = true;
  }
  SCrmFuzzBytes b{pubData, ctSize};
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pmr->as_ulFlags |= ASF_OWNERLESS;
  pmr->SetModelConfiguration(pmc.Get());
  Ptr<CCrumbConfig> pcc = new (mdTypeOf<CCrumbConfig>()) CCrumbConfig;
  for (CCrumbKind &ck : pcc->cc_ackKinds) ck.ck_pmcModel = pmc;
  Ptr<CCrumbsLayout> pcl = new (mdTypeOf<CCrumbsLayout>()) CCrumbsLayout;
  CCrumbsLayout &cl = *pcl;
  // The remainder keeps its sign, so sizes range from -63 to 63 and include zero and negative
  // ones.
  cl.cl_slCrumbMapWidth = b.Next<SLONG>() % 64;
  cl.cl_slCrumbMapHeight = b.Next<SLONG>() % 64;
  // X takes any value to try the clamp at its extremes; Z stays within -2047 to 2047, on both
  // sides of the limits.
  cl.cl_ctTilesX = b.Next<INDEX>();
  cl.cl_ctTilesZ = b.Next<INDEX>() % 2048;
  for (FLOAT *pf : {&cl.cl_boxArea.x0, &cl.cl_boxArea.y0, &cl.cl_boxArea.z0, &cl.cl_boxArea.x1, &cl.cl_boxArea.y1,
                    &cl.cl_boxArea.z1}) {
    *pf = b.Next<FLOAT>();
  }
  // Read independently of the two sizes, so most inputs mismatch: 8 x 8 is valid with 64 texels
  // and invalid with 10.
  const INDEX ctTexels = (INDEX)(b.Next<UWORD>() % 4096);
  cl.cl_acmdCrumbMap.New(ctTexels);
  for (CCrumbMapData &cmd : cl.cl_acmdCrumbMap) {
    cmd.cmd_uwHeight = b.Next<UWORD>();
    cmd.cmd_uwTypeSizes = b.Next<UWORD>();
    cmd.cmd_colLight = b.Next<ULONG>();
    cmd.cmd_colDiffuse = b.Next<ULONG>();
  }
  CCrumbInstance *pci = crmNewInstance();
  pci->ci_fGapSize = b.Next<FLOAT>();
  pci->ci_fPositionRndRatio = b.Next<FLOAT>();
  pci->ci_fMaxDistance = b.Next<FLOAT>();
  pci->ci_pccConfig = pcc;
  pci->ci_pcpLayout = pcl;
  pci->ci_hmrTarget = pmr;

  CStaticStackArray<CCrumbCache> acc;
  crmGenerateCrumbs(pci, cl.cl_boxArea, acc, nullptr);
  if (!cl.HasValidCrumbMap()) FUZZ_CHECK(acc.Count() == 0);
  crmCacheTiles(pci, Vector3f(b.Next<FLOAT>(), b.Next<FLOAT>(), b.Next<FLOAT>()));
  // Checked only after crmCacheTiles, because the clamp writes to the layout and the counts are
  // raw input until then.
  FUZZ_CHECK(cl.cl_ctTilesX >= 1 && cl.cl_ctTilesX <= CRM_MAX_TILES);
  FUZZ_CHECK(cl.cl_ctTilesZ >= 1 && cl.cl_ctTilesZ <= CRM_MAX_TILES);
  // The instance goes first, while the target it refers to still exists.
  crmDeleteInstance(pci);
  pmr->DeleteSubtree();
  return 0;
}
