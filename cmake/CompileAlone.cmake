# Engine files that compile alone, not in a batch with their neighbours
# (cmake/Vimo.cmake): each gives internal linkage or a macro to a name that
# a neighbour uses too, so together they would clash or, worse, one could
# call the other's helper. tools/check-batches.py (run by ctest) finds them.
# Paths below the source root.
set(VIMO_UNITY_ALONE
  Engine/Base/Memory/Memory.cpp
  Engine/Base/Memory/TypeCounters.cpp
  Engine/Base/Time/TimeFormat.cpp
  Engine/Core/Services/RegisteredServicesGame.cpp
  Engine/Core/Services/RegisteredServicesGraphics.cpp
  Engine/Files/Archives/ZipDirectory.cpp
  Engine/Files/FileSystems/EmbeddedFileSystem.cpp
  Engine/Files/FileSystems/FilePaths.cpp
  Engine/Graphics/Startup/TextureSettings.cpp
  Engine/Graphics/Texture/TextureUpload.cpp
  Engine/Input/Bindings/SystemCommands.cpp
  Engine/Input/Controllers/PlayerControllerActions.cpp
  Engine/Input/WindowSystem/SDL/X11Display.cpp
  Engine/Model/Animation/EvaluationDeclare.cpp
  Engine/Model/Animation/IKMotionHandler.cpp
  Engine/Model/Precache/PrecacheDrawState.cpp
  Engine/Model/Precache/SurfaceDeform.cpp
  Engine/Model/Precache/SurfaceDeformStreams.cpp
  Engine/Physics/Collision/MeshTests/SphereTriangle.cpp
  Engine/Physics/Collision/Meshes/CollisionMeshRay.cpp
  Engine/Physics/Collision/PairTests/BoxShape.cpp
  Engine/Physics/Collision/PairTests/CapsuleCapsuleTest.cpp
  Engine/Physics/Collision/PairTests/CylinderBoxTest.cpp
  Engine/Physics/Collision/PairTests/CylinderCapsuleTest.cpp
  Engine/Physics/Collision/PairTests/CylinderCylinderTest.cpp
  Engine/Physics/Domains/PhysicsDomain.cpp
  Engine/Physics/Mechanisms/MechanismMass.cpp
  Engine/Physics/Mechanisms/MechanismMotionHandler.cpp
  Engine/Physics/SoftBodies/RopeSoftBody.cpp
  Engine/Physics/SoftBodies/SoftBodyCandidates.cpp
  Engine/Physics/Solver/JointRows.cpp
  Engine/Reflection/Calls/FunctionLookup.cpp
  Engine/Reflection/Values/ValueSkip.cpp
  Engine/Rendering/ModelGroups/ModelGroupBatch.cpp
  Engine/Rendering/Shadows/ShadowBufferExecute.cpp
  Engine/Rendering/Text/FontInstance.cpp
  Macro/Calls/ObsoleteMacroFunctions.cpp
  Network/Tests/Transport/TransportOpeningTest.cpp
  # Xlib's macros (None, True, Status, ...) must not reach a neighbour.
  Platform/Tests/Support/TestXClient.cpp
  ScriptLua/Persistence/LuaPersistWrite.cpp
  Shaders/ScreenSpace/ZoomShaderService.cpp
  Shaders/Standard/StandardShaderRender.cpp
  Shaders/Standard/StandardShaderTextures.cpp
)
