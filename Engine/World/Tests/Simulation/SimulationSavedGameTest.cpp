// A running world saved and restored keeps what changed while it ran, and
// the pixels of its own textures: the running world's file has no name to
// read them back from, so a device upload must not drop them, and the saved
// state holds them.

#include "Engine/World/Tests/Simulation/SimulationTestSupport.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Graphics/Texture/TextureTypes.h"
#include "Engine/World/Entities/Entity.h"
#include <string>
#include <vector>

namespace {

// The world's own texture in the running world's file; null when none.
CBaseTexture *SsgOwnTexture(CSimulation *psim) {
  CWorld *pwo = psim != nullptr ? psim->GetWorld() : nullptr;
  CResourceFile *prf = pwo != nullptr ? pwo->GetFile() : nullptr;
  // A missing simulation, world or file leaves prf null, so the loop never runs and the result is
  // null. With several textures in the file the first in list order wins, so the test's world
  // holds just one.
  for (INDEX i = 0; prf != nullptr && i < prf->rf_crsShared.Count(); i++) {
    if (CBaseTexture *ptx = dynamic_cast<CBaseTexture *>(prf->rf_crsShared[i])) return ptx;
  }
  return nullptr;
}

// Returns a copy, so the bytes can still be compared after the simulation that owned the texture
// is deleted. No texture and a texture without content both give an empty vector.
std::vector<UBYTE> SsgContent(const CBaseTexture *ptx) {
  if (ptx == nullptr) return {};
  return std::vector<UBYTE>(ptx->tx_aubContent.sa_pItems, ptx->tx_aubContent.sa_pItems + ptx->tx_aubContent.Count());
}

TEST_F(SimulationFixture, ASavedWorldComesBackWithItsChangedEntitiesAndItsOwnTexturesPixels) {
  thrRegisterMainThread();
  svcStartResourceLoader();
  WriteWorldFile("Temp/Simulation/Textured.wld", [](CWorld *pwo) {
    for (INDEX i = 0; i < 2; i++) pwo->wo_cenEntities.Add(new (mdTypeOf<CSimTestEntity>()) CSimTestEntity);
    CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    ptx->Initialize(4, 4, TXF_RGBA8, 0);
    UBYTE aub[4 * 4 * 4];
    // Multiplying by the odd 7 gives all 64 bytes different values (1, 8, 15 and so on, wrapping
    // from 253 to 4 at index 37), so lost, shifted or swapped pixels show up in the comparison.
    for (INDEX i = 0; i < (INDEX)sizeof(aub); i++) aub[i] = (UBYTE)(i * 7 + 1);
    ptx->SetContent(aub, FALSE);
    pwo->GetFile()->AssignResourceID(ptx, -1);
  });
  m_psim = new CSimulation;
  simSetCurrentSimulation(m_psim);
  // While held, a simulation finishes loading but does not take the world over, so it would never
  // get to running.
  m_psim->SetHolding(FALSE);
  m_psim->RequestWorld("Temp/Simulation/Textured.wld", nullptr, 0);
  ASSERT_TRUE(StepUntilRunning(m_psim));
  CBaseTexture *ptxRunning = SsgOwnTexture(m_psim);
  ASSERT_NE(ptxRunning, nullptr);
  const std::vector<UBYTE> aubPixels = SsgContent(ptxRunning);
  // As stored: packed.
  ASSERT_FALSE(aubPixels.empty());
  EXPECT_EQ(ptxRunning->tx_ulFlags & TXF_RELEASE, 0u);
  // Restarts the real-time reference, so that time spent loading is not counted into the first
  // frame.
  m_psim->sim_tmLastReal = Clock();
  for (INDEX i = 0; i < 5; i++) Frame(0.1);
  // Set only in the running world, so the name can come back only through the saved state. Entity
  // 0 stays unnamed as the control.
  m_psim->GetWorld()->wo_cenEntities[1]->en_strName = "Moved on";
  const Time tmSaved = m_psim->GetCurrentTime();
  ASSERT_EQ(SaveStateAsFile(m_psim, "Temp/Simulation/TexturedSaved.wld"), "");
  delete m_psim;
  m_psim = nullptr;

  // Starts listening here, so only the restore has to be free of warnings.
  CLogLines ll(LL_WARNING);
  CSavedGame sg;
  m_psim = new CSimulation;
  simSetCurrentSimulation(m_psim);
  m_psim->SetHolding(FALSE);
  // Passing a saved game makes this load a restore instead of a fresh start.
  m_psim->RequestWorld("Temp/Simulation/TexturedSaved.wld", &sg, 0);
  ASSERT_TRUE(StepUntilRunning(m_psim));
  EXPECT_EQ(m_psim->GetCurrentTime(), tmSaved);
  CWorld *pwo = m_psim->GetWorld();
  ASSERT_NE(pwo, nullptr);
  std::vector<std::string> astrNames;
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) astrNames.push_back(pwo->wo_cenEntities[i]->en_strName.ConstData());
  EXPECT_EQ(astrNames, (std::vector<std::string>{"", "Moved on"}));
  CBaseTexture *ptxRestored = SsgOwnTexture(m_psim);
  ASSERT_NE(ptxRestored, nullptr);
  EXPECT_EQ(SsgContent(ptxRestored), aubPixels);
  EXPECT_TRUE(ll.Lines().empty());
  svcStopResourceLoader();
  thrUnregisterMainThread();
}

}  // namespace
