// Level scripts seat their characters on rides and ask who sits where.
#include "Game/Tests/Puppet/Rides/RideTestSupport.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Calls/LevelContent.h"
#include <gtest/gtest.h>

namespace {

// Puts two puppets into a Lua chunk as plain variables, so a test can write its calls the way a
// level script would.
class RideScriptFunctions : public RideFixture {
protected:
  // Runs a world chunk with the puppets as its variables "rider" and "ride".
  static BOOL RunOn(CTestLuaInterface &tli, CPuppetEntity *penRider, CPuppetEntity *penRide, const char *strChunk) {
    CStaticStackArray<SScriptVariable> asv;
    SScriptVariable &svRider = asv.Push();
    svRider.sv_idName = IDENT("rider");
    // The handle carries the entity's own type, taken from mdGetDataType, and not the static
    // CPuppetEntity. That makes a derived puppet reach the script as what it is.
    svRider.sv_vntValue = CVariant::FromHandle(CMetaHandle(penRider, penRider->mdGetDataType()));
    SScriptVariable &svRide = asv.Push();
    svRide.sv_idName = IDENT("ride");
    svRide.sv_vntValue = CVariant::FromHandle(CMetaHandle(penRide, penRide->mdGetDataType()));
    return tli->RunChunkWithVariables(strChunk, &asv, 0);
  }
};

TEST_F(RideScriptFunctions, ALevelScriptMountsARiderAndFindsItOnItsSeat) {
  // Being found by name is not enough: each function must also be marked as callable from level
  // content, or a level could not use it.
  for (const char *strName : {"MountRide", "GetRiderOnSeat"}) {
    CExceptionContext ec;
    CDeclaredGlobal *pdg = vmLookUpFunction(ec, strName, mdTypeOf<CPuppetEntity>(), TRUE);
    ASSERT_NE(pdg, nullptr) << strName << ": " << ec.GetText();
    EXPECT_TRUE(mdIsCallableFromLevelContent(pdg)) << strName;
  }
  CPuppetEntity *penRide = NewRide(NewRideParams({{"Driver", Vector3f(0, 1, 0)}, {"Gunner", Vector3f(0, 1, 1)}}));
  CPuppetEntity *penRider = NewRider();
  CTestLuaInterface tli(SENV_WORLD);
  // The first assert shows the seat empty before the mount, so the later match can only come from
  // MountRide. A failed assert raises a Lua error, which makes the run fail.
  ASSERT_TRUE(RunOn(tli, penRider, penRide,
                    "assert(ride:GetRiderOnSeat('Gunner') == nil) rider:MountRide('Gunner', ride) "
                    "assert(ride:GetRiderOnSeat('Gunner') == rider) assert(ride:GetRiderOnSeat('Driver') == nil)"));
  EXPECT_EQ(penRider->en_henRide.Get(), penRide);
  EXPECT_EQ(rtsSeatOf(penRider), "Gunner");
}

}  // namespace
