// A first-episode door controller in a world's file, as a level's writer
// makes it: read back it keeps its box, detector, corner placement and
// state, and values the file holds that it cannot use are repaired.
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Tests/Support/MemoryResourceFile.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/WorldObjects/Doors/DoorControllerEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

// Up to three worlds take part: the fixture's, the one that is written and the one read back. Only
// one is current at a time, and each switch has to come before the world left behind is taken
// down.
class VQ1DoorControllerWorldFile : public EntityCommandsFixture {
protected:
  CCoreFileTypesScope dwf_cft;
  CResourceFile *dwf_prfRead = nullptr;
  CWorld *dwf_pwoRead = nullptr;
  Ptr<CWorld> dwf_pwoFixture;  // the fixture's world waits while another is current

  void TearDown(void) override {
    if (dwf_pwoRead != nullptr) {
      // Goes from the last entity to the first, so that an entity leaving the list does not shift
      // those still to be visited.
      for (INDEX i = dwf_pwoRead->wo_cenEntities.Count() - 1; i >= 0; i--) dwf_pwoRead->wo_cenEntities[i]->OnDelete();
    }
    // The fixture's world becomes current again before the read file, and the read world with it,
    // is deleted.
    wldSetCurrentWorld(ecf_pwo, FALSE);
    if (dwf_prfRead != nullptr) obDeleteObject(dwf_prfRead);
    dwf_pwoFixture = nullptr;
    gmForgetValueRepairReports();
    EntityCommandsFixture::TearDown();
  }

  // A world file holding the controller made from the properties (then
  // given the size), written and read back; the read world is current and
  // the read controller is answered.
  CVQ1DoorControllerEntity *WriteAndReadBack(CVQ1DoorControllerProperties *pdcp, FLOAT fWidth) {
    // This reference keeps the fixture's world alive while it is not the current one.
    dwf_pwoFixture = ecf_pwo;
    // The factory hands out no script interface, so the worlds made here go without scripts.
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    CWorld *pwo = wldCreateEmptyWorldFile();
    wldSetCurrentWorld(pwo, FALSE);
    CVQ1DoorControllerEntity *pen = new (mdTypeOf<CVQ1DoorControllerEntity>()) CVQ1DoorControllerEntity;
    pen->en_ulEntityID = 1;
    wldAddEntity(pen);
    pen->OnCreate(pdcp);
    pen->OnUpdateProperties(pdcp);
    // Set after the set-up and not through the properties, so the file receives exactly this
    // value, even one that is no number.
    pen->en_fWidth = fWidth;
    // The helper takes over the properties: callers must not use them afterwards. The entity is
    // written without them, from its own copies.
    obDeleteObject(pdcp);
    dwf_prfRead = tstReadBackResourceFile(pwo->GetFile());
    wldSetCurrentWorld(ecf_pwo, FALSE);
    for (INDEX i = pwo->wo_cenEntities.Count() - 1; i >= 0; i--) pwo->wo_cenEntities[i]->OnDelete();
    obDeleteObject(pwo->GetFile());
    // Null when the file could not be read back or its default resource is no world, which the
    // tests catch with their first assertion.
    dwf_pwoRead = dwf_prfRead != nullptr ? dynamic_cast<CWorld *>(dwf_prfRead->GetDefaultResource().Get()) : nullptr;
    if (dwf_pwoRead == nullptr) return nullptr;
    wldSetCurrentWorld(dwf_pwoRead, FALSE);
    for (INDEX i = 0; i < dwf_pwoRead->wo_cenEntities.Count(); i++) {
      if (auto *penRead = dynamic_cast<CVQ1DoorControllerEntity *>(dwf_pwoRead->wo_cenEntities[i])) return penRead;
    }
    return nullptr;
  }
};

}  // namespace

TEST_F(VQ1DoorControllerWorldFile, ALoadedControllerKeepsItsBoxDetectorPlacementAndState) {
  auto *pdcp = new (mdTypeOf<CVQ1DoorControllerProperties>()) CVQ1DoorControllerProperties;
  pdcp->ep_dtType = DT_TRIGGERED;
  pdcp->ep_bPlayersOnly = FALSE;
  pdcp->ep_fWidth = 3.0f;
  pdcp->ep_dcttTouchTriggeringType = DCTT_TRIGGER_ONCE;
  pdcp->ep_strLockedMessage = "Sealed";
  pdcp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(2, 0, -5)));
  // The width repeats the one in the properties, so here the file holds an ordinary, unaltered
  // controller.
  CVQ1DoorControllerEntity *pen = WriteAndReadBack(pdcp, 3.0f);
  ASSERT_NE(pen, nullptr);
  ASSERT_NE(pen->en_pre.Get(), nullptr);
  ASSERT_NE(pen->en_phu.Get(), nullptr);
  EXPECT_EQ(pen->en_phu->as_pasParent, pen->en_pre.Get());
  EXPECT_EQ(pen->en_phu->hu_caCategory.ca_idCategory, IDENT("detector"));
  // The height was not set and is 3 by default, which together with the width of 3 makes a cube.
  EXPECT_EQ(pen->en_pre->re_pdPrimitive.GetSize(), Vector3f(3, 3, 3));
  // This must be the corner that was given, x 2 and z -5, and not the box's centre at (3.5, 1.5,
  // -3.5).
  const Vector3f v = pen->GetPlacement().v;
  EXPECT_NEAR(v.x, 2.0f, 1e-5f);
  EXPECT_NEAR(v.z, -5.0f, 1e-5f);
  EXPECT_EQ(pen->en_dcisInternalState, DCIS_TRIGGERED);
  EXPECT_TRUE(pen->en_bTrackTouchingEntities);
  EXPECT_EQ(pen->en_strLockedMessage, CString("Sealed"));
}

TEST_F(VQ1DoorControllerWorldFile, ASizeTheFileCannotUsePlacesTheBoxAsBeforeItsSetUp) {
  auto *pdcp = new (mdTypeOf<CVQ1DoorControllerProperties>()) CVQ1DoorControllerProperties;
  pdcp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 0, 1)));
  // The set-up runs with a usable width, and only then does the NaN replace it and go into the
  // file.
  CVQ1DoorControllerEntity *pen = WriteAndReadBack(pdcp, std::numeric_limits<FLOAT>::quiet_NaN());
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->en_fWidth, 1.0f);
  const Vector3f v = pen->GetPlacement().v;
  // Corner and box centre lie half a size apart, so a width left as NaN could spread into the
  // placement.
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
}
