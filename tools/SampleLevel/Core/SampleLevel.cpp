// Writes the sample level, the sample effects and the game's global
// parameters with the engine's own metadata writer.
//
//   VimoSampleLevel <file.wld> [<Sparks.pfx> [<Explosion.pfx> [<GlobalGameParameters.rsc> [<Box.mdl>
//                   [<SampleGrunt.ep> [<BrovikJorr.mdl> [<PlayerPuppet.ep> [<PowerUpEffects.rsc>
//                   [<SampleCrate.ctl> [<SampleWalker.ep> [<SampleHunter.cb> [<Cannonball.ep>
//                   [<SampleCannon.ep> [<KnifeWeapon.ep> <KnifeWeaponRendering.ep> <ColtWeapon.ep>
//                   <ColtWeaponRendering.ep> [<BaseItem.ep>]]]]]]]]]]]]]]]
//
// Beside the global parameters go the other databases the game's services
// load, with their default records: HudParams.rsc, Cameras.rsc,
// ConnectionQualityParams.rsc and the menus' palette MenuPalette.rsc (with
// its pictures, SampleMenuPalette.h), and below the same content root the
// HUD's icons of the weapons (SampleWeaponIcons.h) and of the ammunition
// (SampleHudGauges.h) and the files of the built-in menu palette
// (SampleMenuPaletteFiles.h); beside the plain item's parameters go the
// treasure's and the key's, TreasureItemS.ep and VQ1KeyItem.ep, and beside
// the colt's the single shotgun's, SingleShotgunWeapon.ep and
// SingleShotgunWeaponRendering.ep, and the deathmatch variants of the three
// weapons' parameters (KnifeWeapon_DM.ep and so on); beside the level goes its title's text
// effect configuration, SampleTitle.tfx (SampleTitle.h).
//
// The level is a world of a world information, three chapters ("Start",
// "Middle", "End") and one script entity, run at its start, that logs each
// chapter's start, logs "Sample level: player at the chapter's start" once a
// living puppet stands within half a metre of "Start" (the grunt stands
// farther away, so it is the player the game boots there; each chapter gives
// the player its whole base health), moves the game on to the next chapter
// after 2 s and logs "Sample level: <n> s" once per second of simulation
// time; when "Start" starts it runs the world information's timer for 2 s and its counter from
// 2, which it decreases twice at 1 s, and logs "TimerFinished" and
// "CounterFinished" when they arrive; and of a particle effect entity
// playing an atom before the level's centre; of a floor; of a legged puppet, a
// figure with 100 health from its own parameter file, holding its mounted
// character tool (a small crate beside it, from a tool file of its own), that the script gives
// three primary rounds at the start (logging "Sample level: puppet has 3 rounds"), teleports
// with the spawn effect onto a marker right of the atom when "Middle" starts (logging "Sample
// level: puppet teleported to x = 2.5") and kills a second later, logging "Sample level: puppet died"
// when it hears it die; of a switch 1.5 m ahead of "Start", whose use
// prompt the player standing there sees and whose use the script answers
// with a line in the player's log ("Sample level: the switch was used"), the
// hint of the message holder beside it for the player's assistant, the text
// "The switch is on" on the player's screen and "Sample level: switch
// used", and with which it also starts a chain of player action markers that puts
// the player's weapons away for a second and draws them again ("Sample
// level: the player drew its weapon again"); of a cold area right of "Start" that freezes a player inside;
// and of a generic legged walker with a generic legged brain that patrols back and forth
// between two path markers 10 m apart, behind and right of "Start", over a static 1 m block
// halfway, which the locomotion jumps (the script logs "Sample level: the walker patrols"
// once it has left its first marker); and of a hunter, a legged puppet of the walker's
// parameters with an evil character behaviour of its own file, standing on the floor
// 17 m behind and left of "Start", whose foe manager takes the player as its foe and
// which then runs at the player and circles it (the script logs "Sample level: the
// hunter hunts the player" once the hunter's foe is the player's puppet); its
// brain's periodic decision, with the player nearer than 4 m, runs the
// hunter's action list "Close up" (a short
// wait, a macro event that the script hears: "Sample level: the hunter
// runs its action list", once, then a local move that steps the hunter back
// from the player); and of a navigation floor, a static model
// whose collision mesh lies on the floor's top, and a navigation mesh
// marker beside "Start", from which the writer builds the navigation mesh
// that the world file carries (the script logs "Sample level: the navigation
// mesh is ready" and, asking the mesh, "Sample level: the way to the hunter
// is open", once at the start; SampleNavigation.h); and of a rotating
// cannon behind and right of "Start" (SampleCannon.h), whose barrel sweeps
// over the start and aims at and fires on the player it finds there, with
// its own parameters' file and the cannonball's; and of two navigational
// beacons ahead of "Start" (SampleBeacons.h), the first of which the script
// makes the current one when "Start" starts ("Sample level: a beacon guides
// the player") and the second of which it adds when "Middle" starts
// ("Sample level: two beacons guide the player"); and of a 3 x 3 grid of
// linked navigation markers ahead and left of "Start" (SampleGrid.h); and of
// a binary countdown ahead of "Start" (SampleCounter.h) whose end the script
// logs ("Sample level: the countdown reached zero"); of a slab sliding
// to and fro between two markers high up left of "Start"
// (SampleMovingBrush.h); of a door behind the start that opens for the
// player (SampleDoors.h); of four crates ahead and right of the start, the largest
// of which breaks in two phases (SampleProps.h); and of the sun, a spot light over the crate and an
// omni light beside the switch (SampleLights.h); and of a cube background
// around the level, active, whose sky a skylight generator bakes under the
// sample's sun (SampleBackgrounds.h); and of a short road of three markers
// laid on the floor right of the start (SampleRoads.h); and of a haze over
// the level that turns with the viewing direction (SampleAtmosphere.h); and
// of a flickering fast light beside the crate and an ambient modulator
// dimming the corner of the moving brush (SampleFastLights.h); and of a
// lens flare at the omni light and a box ahead and left of the start that
// takes half the frame's colour (SampleScreenEffects.h); and of a cold
// fast light right of the crate whose colour follows a shared simple
// animator, which an event animator plays when "Start" starts, four pulses
// that fade out (the script logs "Sample level: the event animator pulses
// the glow"; SampleAnimators.h); and of a wall mirror behind and left of
// the start, facing it, with an environment mirror beside it
// (SampleMirrors.h); and of a whirlwind left of the start whose speed
// swells and fades (SampleWind.h); and of a platform shuttling high over
// the level and an animated mover beside it looping a slide of its own
// configuration (the script logs "Sample level: the mover slides";
// SampleMovers.h); and of a force field that lifts the first crate and a
// barrier wall behind the crates that stops characters (SampleFields.h); and
// of a small box hovering ahead of the start that a generic motor holds in
// place and turns about its heading (SampleGenericMotors.h); and of a shallow
// pool of water behind and left of the start whose surface ripples where
// things cross it (SampleFluids.h); and of a banner hanging from its top edge
// over the crates and a rope held at its top inside the whirlwind
// (SampleSoftBodies.h); and of a door of two moving-brush wings high up
// behind the start, which the locked door controller around the Ra key opens
// for the player once it has picked the key (the script logs "Sample level:
// the Ra door opens") and whose left wing the switch, turned on by its use,
// starts ("Sample level: the switch is on"; SampleDoorControllers.h); and of
// a rolling stone far ahead and left of the start that rolls down a ramp from
// the start into a low wall, in a pen that keeps it near (SampleRollingStones.h); and
// of a jump pad behind and right of the start that throws whoever steps on it
// up and forward, beside it a box held high up by an external joint and
// another hanging from it by a ball joint, swinging (SampleBouncers.h); and
// of a ring of three camera markers high over the centre with a first-episode
// camera on it, which stays still until a trigger starts it
// (SampleVQ1Cameras.h); and of a larva charger in a far corner of the floor,
// a block with one charged wall battery on its top (SampleLarvaCharger.h);
// and of a test body, a box resting asleep on the floor far behind and left
// of the start (SampleTestBodies.h); and of a crate alone in the sun behind
// and left of the start (SampleWorldObjects.h); and of a speed controller far ahead and
// right of the start, a box on the floor in which players walk at 4 m/s
// (SampleSpeedControllers.h); and of a small beacon floating high behind and
// left of the start, which a first-episode effect marker hides when a player
// walks into the controller box under it (SampleFlames.h); and of a security
// screen right of the start showing what a remote camera high ahead of it
// sees (SampleRemoteCameras.h).
// The sparks
// and the explosion are effect files of their own, each with its material and
// texture. The global parameters are a new record's defaults.
// Every visible thing shows a mesh of its own size in materials of the
// standard shader, with textures the writer paints (SampleMaterials.h,
// SampleTextures.h, SampleLooks.h), kept in the file that shows them.
// The editor's box is the model a character without one shows: the unit
// cube in a plain material. The grunt's model is a figure under a mechanism
// "Default" that has no body (a teleport moves only a puppet's mechanism);
// without legged parameters the legged grunt stands where it is put. The
// default player model is a capsule body on a linear motion joint (the
// root joint the legged locomotion drives) under the mechanism "Default"
// with the attachment "Model", showing a figure; the player's parameters
// are a new player record's defaults. The walker's parameters and model are
// a file of their own, with the hunter's beside them (SampleWalker.h), the
// hunter's behaviour too (SampleHunter.h). Every placed entity is of its
// class, and the writer refuses a model that shows less than its hull.

#include "Engine/Base/Log/Exception.h"
#include "Game/Player/PowerUps/PowerUpEffectDatabase.h"
#include "Game/Project/Databases/DatabaseFiles.h"
#include "Game/Environment/CameraControls/CameraDatabase.h"
#include "Network/Params/ConnectionQualityParams.h"
#include "tools/SampleLevel/Menus/SampleConnectionQuality.h"
#include "tools/SampleLevel/Props/SampleMorelandModels.h"
#include "Game/Hud/Core/HudElementParams.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/GameData/GameDataStartup.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Resources/CoreFileTypes.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Game/PuppetKinds/Legged/LeggedCapsuleMechanism.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Physics/Templates/BodyTemplate.h"
#include "Engine/Physics/Templates/HullTemplate.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Particles/Kinds/AtomicParticleEffect.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Game/Environment/ParticleEffects/ParticleEffectEntity.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Game/WorldObjects/Switches/SwitchEntity.h"
#include "Game/LevelLogic/Logic/Holders/VQ1MessageHolderEntity.h"
#include "Game/LevelLogic/Logic/Damagers/EnvironmentDamagerEntity.h"
#include "Game/LevelLogic/Logic/Actions/VQ1PlayerActionMarkerEntity.h"
#include "Game/AI/Navigation/Markers/EnemyMarkerEntity.h"
#include "Game/AI/Navigation/Markers/NavigationMarkerEntity.h"
#include "Game/AI/Navigation/Markers/NavigationalBeaconEntity.h"
#include "Game/Hud/TextEffects/TextEffectConfigs.h"
#include "Engine/Rendering/Text/Font.h"
#include "Game/Player/Inventory/OrvantaMessageData.h"
#include "Game/Player/Inventory/OrvantaMessageHolder.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Entity/PuppetProperties.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetProperties.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include "Game/Player/PlayerConstants.h"
#include "Game/Player/Puppet/PlayerPuppetParams.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Shaders/ParticleShader.h"
#include "Game/Project/Shaders/ParticleShaderArgs.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "Game/WorldObjects/SpeedControllers/SpeedControllerEntity.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Game/LevelLogic/Spawning/SpawnMarkerEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "ScriptLua/Entities/ScriptEntity.h"
#include "ScriptLua/Interface/LuaScriptInterface.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "ScriptLua/Scheduler/LuaScheduler.h"
#include "Engine/Files/FileSystems/EmbeddedFileSystem.h"
#include "ScriptLua/Sources/ScriptSource.h"
#include "tools/SampleLevel/Lights/SampleAtmosphere.h"
#include "tools/SampleLevel/Surfaces/SampleHitMarks.h"
#include "tools/SampleLevel/Characters/SampleBeacons.h"
#include "tools/SampleLevel/Props/SampleGenericMotors.h"
#include "tools/SampleLevel/Lights/SampleLights.h"
#include "tools/SampleLevel/Lights/SampleBackgrounds.h"
#include "tools/SampleLevel/Environment/SampleRoads.h"
#include "tools/SampleLevel/Lights/SampleFastLights.h"
#include "tools/SampleLevel/Lights/SampleScreenEffects.h"
#include "tools/SampleLevel/Lights/SampleAnimators.h"
#include "Game/WorldObjects/Animators/EventAnimatorEntity.h"
#include "Game/WorldObjects/Movers/AnimatedMoverEntity.h"
#include "tools/SampleLevel/Lights/SampleMirrors.h"
#include "tools/SampleLevel/Environment/SampleWind.h"
#include "tools/SampleLevel/Mechanisms/SampleMovers.h"
#include "tools/SampleLevel/Environment/SampleFields.h"
#include "tools/SampleLevel/Core/SampleMeshModels.h"
#include "tools/SampleLevel/Core/SampleLooks.h"
#include "tools/SampleLevel/Surfaces/SampleMaterials.h"
#include "Engine/Model/Meshes/MeshBuilder.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "tools/SampleLevel/Environment/SampleFluids.h"
#include "tools/SampleLevel/Environment/SampleSoftBodies.h"
#include "tools/SampleLevel/Props/SampleBouncers.h"
#include "tools/SampleLevel/Mechanisms/SampleVQ1Cameras.h"
#include "tools/SampleLevel/Characters/SampleLarvaCharger.h"
#include "tools/SampleLevel/Props/SampleTestBodies.h"
#include "tools/SampleLevel/Effects/SampleFlames.h"
#include "tools/SampleLevel/Effects/SampleTitle.h"
#include "tools/SampleLevel/Mechanisms/SampleRemoteCameras.h"
#include "tools/SampleLevel/Characters/SampleCannon.h"
#include "tools/SampleLevel/Props/SampleCounter.h"
#include "tools/SampleLevel/Mechanisms/SampleDoors.h"
#include "tools/SampleLevel/Props/SampleWeapons.h"
#include "tools/SampleLevel/Surfaces/SampleWeaponIcons.h"
#include "tools/SampleLevel/Menus/SampleThumbnails.h"
#include "tools/SampleLevel/Menus/SampleHelpPictures.h"
#include "tools/SampleLevel/Menus/SampleMessages.h"
#include "Engine/Files/GameData/LevelList.h"
#include "tools/SampleLevel/Menus/SampleMenuPalette.h"
#include "tools/SampleLevel/Menus/SampleMenuPaletteFiles.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "tools/SampleLevel/Menus/SampleMenuWorlds.h"
#include "tools/SampleLevel/Characters/SampleTestBot.h"
#include "tools/SampleLevel/Core/SamplePlacing.h"
#include "Debug/TestBot/AutoTestBotMarker.h"
#include "tools/SampleLevel/Characters/SampleTestBotLevel.h"
#include "tools/SampleLevel/Surfaces/SampleHudGauges.h"
#include "Game/Weapons/AmmoTypes.h"
#include "tools/SampleLevel/Effects/SampleEffects.h"
#include "tools/SampleLevel/Characters/SampleGrid.h"
#include "tools/SampleLevel/Characters/SampleHunter.h"
#include "tools/SampleLevel/Props/SampleItems.h"
#include "tools/SampleLevel/Mechanisms/SampleLogic.h"
#include "tools/SampleLevel/Mechanisms/SampleMovingBrush.h"
#include "tools/SampleLevel/Props/SampleProps.h"
#include "tools/SampleLevel/Props/SampleRollingStones.h"
#include "tools/SampleLevel/Mechanisms/SampleSpeedControllers.h"
#include "tools/SampleLevel/Effects/SampleSounds.h"
#include "tools/SampleLevel/Effects/SampleAnalyzerTone.h"
#include "tools/SampleLevel/Props/SampleWorldObjects.h"
#include "tools/SampleLevel/Mechanisms/SampleDoorControllers.h"
#include "Game/LevelLogic/Places/DetectorAreaEntity.h"
#include "Game/LevelLogic/Logic/Watching/AlarmEntity.h"
#include "Game/LevelLogic/Places/LocatorEntity.h"
#include "Game/LevelLogic/Progress/MissionObjectiveEntity.h"
#include "Game/Project/ProjectEntityClasses.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "tools/SampleLevel/Characters/SampleNavigation.h"
#include "tools/SampleLevel/Characters/SampleWalker.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Each chapter's start, the player on "Start", the next chapter after 2 s,
// the puppet's rounds, its teleport when "Middle" starts and its death a
// second later, the switch's use and the end of the action markers it
// starts, the walker once it has left its first marker, the hunter once its
// foe is the player and once it runs its close-up action list, and once a
// second of simulation time from the level's start, and the navigation
// mesh and the straight way over it from its seed to the hunter at the start,
// and the beacons it switches on as the first two chapters start, the
// watcher's trigger as the player comes close, the walker inside the
// locator and the alarm it sounds at the start.
// The timer and the counter start with the first chapter
// only; the script that the chapter change starts again still hears them
// finish.
static const char sml_strScript[] =
  "RunAsync(function()\n"
  "  while true do Wait(Event(itemSpawner.OneSpawned)) print('Sample level: an item appeared') end\n"
  "end)\n"
  "RunAsync(function()\n"
  "  Wait(Event(countdownEnd.VQ1Trigger))\n"
  "  print('Sample level: the countdown reached zero')\n"
  "end)\n"
  "RunAsync(function() Wait(Event(worldInfo.TimerFinished)) print('TimerFinished') end)\n"
  "RunAsync(function() Wait(Event(worldInfo.CounterFinished)) print('CounterFinished') end)\n"
  "RunAsync(function()\n"
  "  Wait(Event(chapterStart.Started))\n"
  "  worldInfo:ActivateTimer(2)\n"
  "  worldInfo:StartCountDown(2)\n"
  "  Wait(Delay(1))\n"
  "  worldInfo:DecreaseCounter()\n"
  "  worldInfo:DecreaseCounter()\n"
  "end)\n"
  "RunAsync(function() Wait(Event(chapterStart.Started)) print('Start started') end)\n"
  "RunAsync(function()\n"
  "  Wait(Event(chapterStart.Started))\n"
  "  while GetClosestLivingPuppet(chapterStart, 0.5) == nil do Wait(Delay(0.1)) end\n"
  "  print(\"Sample level: player at the chapter's start\")\n"
  "end)\n"
  "RunAsync(function() Wait(Event(chapterMiddle.Started)) print('Middle started') end)\n"
  "RunAsync(function() Wait(Event(chapterEnd.Started)) print('End started') end)\n"
  "RunAsync(function() Wait(Delay(2)) worldInfo:ResetWorldToNextChapter() end)\n"
  "RunAsync(function() Wait(Event(puppet.Died)) print('Sample level: puppet died') end)\n"
  "RunAsync(function()\n"
  "  Wait(Event(useSwitch.VQ1Trigger))\n"
  "  local player = worldInfo:GetClosestPlayer(useSwitch, 5)\n"
  "  if player ~= nil then\n"
  "    player:AddLogMessage('Sample level: the switch was used')\n"
  "    player:AddOrvantaMessage(switchHint)\n"
  "    player:SetText(switchText, 'The switch is on', 0)\n"
  "    SendVQ1EventToTarget(storeWeapon, 'VQ1Trigger', player)\n"
  "  end\n"
  "  print('Sample level: switch used')\n"
  "end)\n"
  "RunAsync(function() Wait(Event(raDoor.VQ1Trigger)) print('Sample level: the Ra door opens') end)\n"
  "RunAsync(function() Wait(Event(raDoor.VQ1Start)) print('Sample level: the switch is on') end)\n"
  "RunAsync(function()\n"
  "  Wait(Event(armedAgain.VQ1Trigger))\n"
  "  print('Sample level: the player drew its weapon again')\n"
  "end)\n"
  "RunAsync(function()\n"
  "  Wait(Event(chapterStart.Started))\n"
  "  puppet:SetPrimaryAmmo(3)\n"
  "  print('Sample level: puppet has ' .. puppet:GetPrimaryAmmo() .. ' rounds')\n"
  "end)\n"
  "RunAsync(function()\n"
  "  Wait(Event(chapterMiddle.Started))\n"
  "  puppet:Teleport(gruntMark, true)\n"
  "  print('Sample level: puppet teleported to x = ' .. puppet:GetPlacement():GetVect().x)\n"
  "end)\n"
  "RunAsync(function()\n"
  "  Wait(Event(chapterMiddle.Started))\n"
  "  Wait(Delay(1))\n"
  "  puppet:DropDead(0, 0, 1)\n"
  "end)\n"
  "RunAsync(function()\n"
  "  Wait(Event(chapterStart.Started))\n"
  "  while walker:GetPlacement():GetVect().x < 10.5 do Wait(Delay(0.1)) end\n"
  "  print('Sample level: the walker patrols')\n"
  "end)\n"
  "RunAsync(function()\n"
  "  while true do\n"
  "    local foe = hunter:GetFoe()\n"
  "    if foe ~= nil and foe == worldInfo:GetClosestPlayer(hunter, -1) then break end\n"
  "    Wait(Delay(0.1))\n"
  "  end\n"
  "  print('Sample level: the hunter hunts the player')\n"
  "end)\n"
  "RunAsync(function()\n"
  "  Wait(Event(chapterStart.Started))\n"
  "  if not worldInfo:HasNavigationMesh() then return end\n"
  "  print('Sample level: the navigation mesh is ready')\n"
  "  local vFrom, vTo = navSeed:GetPlacement():GetVect(), hunter:GetPlacement():GetVect()\n"
  "  if worldInfo:CanMoveFromAToB(vFrom, vTo, 1, 1) then\n"
  "    print('Sample level: the way to the hunter is open')\n"
  "  else\n"
  "    print('Sample level: the way to the hunter is closed')\n"
  "  end\n"
  "end)\n"
  "RunAsync(function()\n"
  "  Wait(Event(chapterStart.Started))\n"
  "  firstBeacon:SetCurrentBeacon()\n"
  "  print('Sample level: a beacon guides the player')\n"
  "end)\n"
  "RunAsync(function()\n"
  "  Wait(Event(chapterMiddle.Started))\n"
  "  secondBeacon:AddBeacon()\n"
  "  print('Sample level: two beacons guide the player')\n"
  "end)\n"
  "RunAsync(function()\n"
  "  Wait(Event(walkerDetector.Activated))\n"
  "  print('Sample level: the walker walked through the detector area')\n"
  "end)\n"
  "RunAsync(function()\n"
  "  Wait(Event(chapterStart.Started))\n"
  "  objective:Activate()\n"
  "  print('Sample level: an objective is given')\n"
  "  Wait(Event(chapterMiddle.Started))\n"
  "  objective:MarkDone()\n"
  "  print('Sample level: the objective is done')\n"
  "end)\n"
  "RunAsync(function()\n"
  "  Wait(Event(watcherHeard.VQ1Trigger))\n"
  "  print('Sample level: the watcher saw the player come close')\n"
  "end)\n"
  "RunAsync(function()\n"
  "  Wait(Event(chapterStart.Started))\n"
  "  while not walkerLocator:IsInside(walker) do Wait(Delay(0.1)) end\n"
  "  print('Sample level: the walker is inside the locator')\n"
  "end)\n"
  "RunAsync(function()\n"
  "  Wait(Event(chapterStart.Started))\n"
  "  sunCrate:EnableAnalyzing()\n"
  "  Wait(Event(sunCrate.Analyzed))\n"
  "  print('Sample level: the crate in the sun was analysed')\n"
  "end)\n"
  "RunAsync(function()\n"
  "  Wait(Event(chapterStart.Started))\n"
  "  alarm:EmanateThreatSound()\n"
  "  print('Sample level: the alarm sounded')\n"
  "end)\n"
  "RunAsync(function()\n"
  "  Wait(Event(chapterStart.Started))\n"
  "  local swung = lever:PlayAnimWait('Swing', 0.2, 0.3)\n"
  "  if swung then Wait(swung) end\n"
  "  print('Sample level: the lever swung')\n"
  "  lever:Disappear()\n"
  "  if lever:IsDisappeared() then print('Sample level: the lever disappeared') end\n"
  "end)\n"
  "RunAsync(function()\n"
  "  Wait(Event(chapterStart.Started))\n"
  "  Wait(Delay(3))\n"
  "  crate:Destroy(true)\n"
  "  if crate:IsDestroyed() then print('Sample level: the crate broke') end\n"
  "end)\n"
  "RunAsync(function()\n"
  "  Wait(Event(chapterStart.Started))\n"
  "  pulser:StartAnimation('" SMP_PULSE_ANIMATION "')\n"
  "  print('Sample level: the event animator pulses the glow')\n"
  "end)\n"
  "RunAsync(function()\n"
  "  Wait(Event(chapterStart.Started))\n"
  "  mover:PlayAnimLoop('" SMP_SLIDE_ANIMATION "')\n"
  "  print('Sample level: the mover slides')\n"
  "end)\n"
  "RunAsync(function()\n"
  "  Wait(CustomEvent(hunter, '" SMP_HUNTER_LIST_EVENT "'))\n"
  "  print('Sample level: the hunter runs its action list')\n"
  "end)\n"
  "local ctSeconds = 0\n"
  "while true do\n"
  "  Wait(Delay(1))\n"
  "  ctSeconds = ctSeconds + 1\n"
  "  print('Sample level: ' .. ctSeconds .. ' s')\n"
  "end\n";

static void DeclareEngineTypes(void) {
  filStartup();
  mdDeclareBuiltinTypes();
  modDeclareCoreModule("Core");
  // "Shaders" declares the standard shader's arguments the materials store.
  for (const char *strModule : {"ScriptLua", "Engine", "Input", "ProcRender", "Shaders", "BrovikVimo_Project"}) {
    mdDeclareModule(strModule);
  }
  resRegisterCoreFileTypes();
  // The world keeps its script interface (with the scheduler's script) in
  // its file.
  filRegisterEmbeddedFile(SCR_SCHEDULER_SOURCE, lsch_strSchedulerScript);
  scrSetInterfaceFactory(&scrCreateInterface);
}

// ---- Particle effects ----

// One past the highest ID of the world's entities.
static ULONG NextEntityID(CWorld *pwo) {
  ULONG ulID = 0;
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) ulID = std::max(ulID, pwo->wo_cenEntities[i]->en_ulEntityID);
  return ulID + 1;
}

// A particle effect entity playing the effect (a resource of the level's
// file) at the placement, made as the level's placed properties make it.
static void AddParticleEffectEntity(CWorld *pwo, CEffect *pef, const Vector3f &vPosition) {
  pwo->GetFile()->AssignResourceID(pef, -1);
  CParticleEffectProperties *ppep = new (mdTypeOf<CParticleEffectProperties>()) CParticleEffectProperties;
  ppep->ep_pefEffect = pef;
  ppep->SetPlacement(QuatVect(Quaternion::Identity(), vPosition));
  CParticleEffectEntity *pen = new (mdTypeOf<CParticleEffectEntity>()) CParticleEffectEntity;
  pen->en_ulEntityID = NextEntityID(pwo);
  pwo->wo_ulEntityID = pen->en_ulEntityID;
  wldAddEntity(pen);
  pen->OnCreate(ppep);
  obDeleteObject(ppep);
}

// The project module's file as the level names it: its particle shader.
static CResourceFile *NewProjectModuleFile(void) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName("Bin/BrovikVimo_Project.module");
  prf->AddResource(0x30002, "Particle", new (mdTypeOf<CParticleShader>()) CParticleShader);
  return prf;
}

// A soft white dot, 16 x 16.
static CStaticTexture *NewDotTexture(void) {
  std::vector<ULONG> aul(16 * 16);
  for (INDEX y = 0; y < 16; y++) {
    for (INDEX x = 0; x < 16; x++) {
      const FLOAT fDX = (x - 7.5f) / 8.0f, fDY = (y - 7.5f) / 8.0f;
      const FLOAT fAlpha = std::max(0.0f, 1.0f - std::sqrt(fDX * fDX + fDY * fDY));
      aul[(size_t)(y * 16 + x)] = ((ULONG)(fAlpha * 255.0f) << 24) | 0x00FFFFFFUL;
    }
  }
  CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(16, 16, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  return ptx;
}

// Translucent, two-sided particles of the project's particle shader with
// the dot, both kept in the level's file.
static CShaderPreset *NewParticleMaterial(CResourceFile *prfLevel, CResourceFile *prfModule) {
  CStaticTexture *ptx = NewDotTexture();
  prfLevel->AssignResourceID(ptx, -1);
  CParticleShaderArgs *psa = new (mdTypeOf<CParticleShaderArgs>()) CParticleShaderArgs;
  psa->sp_eBlendType.value = GFU_BT_TRANSLUCENT;
  psa->sp_bDoubleSided.value = TRUE;
  psa->sp_ptxDiffuse.value = ptx;
  CShaderPreset *psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
  psp->sc_ascShaderConfigs.New(1);
  psp->sc_ascShaderConfigs[0].sc_pshShader = static_cast<CShader *>(prfModule->GetResourceByName("Particle").Get());
  psp->sc_ascShaderConfigs[0].sc_pspParams = psa;
  psp->mtr_iMaxBoneMatrices = MTR_MAXBONEMATRICES;
  prfLevel->AssignResourceID(psp, -1);
  return psp;
}

// An atom of three orbits with white, lit trails, looping.
static CEffect *NewAtomEffect(CShaderPreset *pspMaterial) {
  CEffect *pef = new (mdTypeOf<CEffect>()) CEffect;
  pef->ef_fEffectLifeTime = 4.0f;
  pef->ef_boxInitialBoundingBox = Box3f(-2, -2, -2, 2, 2, 2);
  CAtomicParticleEffect *pape = new (mdTypeOf<CAtomicParticleEffect>()) CAtomicParticleEffect;
  pape->pe_pspMaterial = pspMaterial;
  pape->ape_fSize = 1.5f;
  pape->ape_ghTrailWidth.gh_fValue = 0.4f;
  pape->ape_grdTrailColor.grad_ackfColorKeyFrames[0].ckf_colColor = 0xFFFFFFFFUL;
  pape->ape_grdTrailAlpha.grad_ackfColorKeyFrames[0].ckf_colColor = 0xFF000000UL;
  pape->ape_grdIllumination = CGradient4f(1.0f, 1.0f, 1.0f, 1.0f);
  pef->ef_cpeParticleEffects.Add(pape);
  return pef;
}

// The atom, 8 m ahead of the level's origin at eye height.
static void AddAtom(CWorld *pwo, CResourceFile *prfModule) {
  CShaderPreset *psp = NewParticleMaterial(pwo->GetFile(), prfModule);
  AddParticleEffectEntity(pwo, NewAtomEffect(psp), Vector3f(0, 2, -8));
}

// ---- The puppet ----

// Where the sample archive keeps the editor's default box (characters name
// it with the editor's marker in front) and the sample puppet's parameters.
#define SMP_EDITOR_BOX_FILE "Content/BrovikEditor/Models/Default/Box.mdl"
#define SMP_PUPPET_PARAMS_FILE "Content/BrovikVimo/Databases/Characters/SampleGrunt.ep"
#define SMP_TOOL_FILE "Content/BrovikVimo/Databases/CharacterTools/SampleCrate.ctl"

// The editor's default box model's file: a configuration of the unit cube
// centred on the origin, in the editor's plain grey-blue.
static CResourceFile *NewEditorBoxFile(void) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(SMP_EDITOR_BOX_FILE);
  CMesh *pmesh = smpNewBlockMesh(prf, Vector3f(1, 1, 1), SMT_EDITOR);
  CModelConfiguration *pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(pmesh);
  prf->AssignResourceID(pmc, -1);
  prf->SetDefaultResource(pmc);
  return prf;
}

// Where the player's default model lies (the player model folder and the
// default model within it).
#define SMP_PLAYER_MODEL_FILE "Content/BrovikVimo/Models/Player/BrovikJorr/BrovikJorr.mdl"

// The default player model's file: a capsule of a player's height (radius
// 0.4 m, 1.8 m tall) standing on the origin as the hybrid body of the
// mechanism "Default", held by the linear motion joint that legged puppets
// move by, and the attachment "Model" at the origin; it shows a figure of
// that height in sand-coloured clothes with brown diamonds.
static CResourceFile *NewPlayerModelFile(void) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(SMP_PLAYER_MODEL_FILE);
  CMechanismTemplate *pmt = lgdNewCapsuleMechanismTemplate(IDENT("Default"), 0.8f, 1.8f);
  pmt->mt_mptRoot.mpt_idPartName = IDENT("Body");
  CMechanismTemplateHolder *pmth = new (mdTypeOf<CMechanismTemplateHolder>()) CMechanismTemplateHolder;
  pmth->mts_cmtMechanisms.Add(pmt);
  CModelConfigChildrenHolder *pmcch = new (mdTypeOf<CModelConfigChildrenHolder>()) CModelConfigChildrenHolder;
  pmcch->AddChild(IDENT("Model"));
  const SSampleFigure sf = {0.0f, 1.8f, 0.72f, FALSE, FALSE, SMT_PLAYER_CLOTH, SMT_PLAYER_SKIN, SMT_EYES};
  CMesh *pmesh = smpNewFigureMesh(prf, sf);
  CModelConfiguration *pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(pmesh);
  pmc->mc_pmthMechanisms = pmth;
  pmc->mc_pmcchChildrenHolder = pmcch;
  pmc->SetBoundingBox(Box3f(Vector3f(-0.4f, 0, -0.4f), Vector3f(0.4f, 1.8f, 0.4f)));
  prf->AssignResourceID(pmth, -1);
  prf->AssignResourceID(pmcch, -1);
  prf->AssignResourceID(pmc, -1);
  prf->SetDefaultResource(pmc);
  return prf;
}

// The player's parameters' file: a new player record, the defaults.
static CResourceFile *NewPlayerParamsFile(void) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(plr_strParamsFile);
  CPlayerPuppetParams *ppp = new (mdTypeOf<CPlayerPuppetParams>()) CPlayerPuppetParams;
  prf->AssignResourceID(ppp, -1);
  prf->SetDefaultResource(ppp);
  return prf;
}

// The power-up effects' database: one record for each power-up, with
// neither material nor effect, and the player's dynamic shadow kept.
static CResourceFile *NewPowerUpEffectsFile(void) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(strSkipFileNameMarker(PUED_DATABASE_FILE));
  CPowerUpEffectDatabase *pued = new (mdTypeOf<CPowerUpEffectDatabase>()) CPowerUpEffectDatabase;
  for (INDEX i = 0; i < POWER_UP_COUNT; i++) pued->pued_cpueEffects.Push().pue_puiPowerUp = (PowerUpIndex)i;
  prf->AssignResourceID(pued, -1);
  prf->SetDefaultResource(pued);
  return prf;
}

// The sample puppet's tool: a wooden crate of 1 m at a third of its size,
// held beside the puppet's right side and drawn at once (it has no draw
// animation). The crate is a model of the tool's own file: the puppet's
// model held as a child of itself would read as a model that contains
// itself.
static CResourceFile *NewSampleToolFile(void) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(SMP_TOOL_FILE);
  CMesh *pmesh = smpNewCrateMesh(prf);
  CModelConfiguration *pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(pmesh);
  prf->AssignResourceID(pmc, -1);
  CCharacterTool *pct = new (mdTypeOf<CCharacterTool>()) CCharacterTool;
  pct->ct_pmcModel = pmc;
  pct->ct_idLimb = IDENT("RightHand");
  pct->ct_qvTargetOffset = QuatVect(Quaternion::Identity(), Vector3f(0.7f, 0.2f, 0.0f));
  pct->ct_fStretch = 0.3f;
  prf->AssignResourceID(pct, -1);
  prf->SetDefaultResource(pct);
  return prf;
}

// A model of the file: the mesh (one of the file's) under the mechanism,
// the model's only one.
static CModelConfiguration *NewModelWithMechanism(CResourceFile *prf, CMechanismTemplate *pmt, CMesh *pmesh) {
  CMechanismTemplateHolder *pmth = new (mdTypeOf<CMechanismTemplateHolder>()) CMechanismTemplateHolder;
  pmth->mts_cmtMechanisms.Add(pmt);
  CModelConfiguration *pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(pmesh);
  pmc->mc_pmthMechanisms = pmth;
  prf->AssignResourceID(pmth, -1);
  prf->AssignResourceID(pmc, -1);
  return pmc;
}

// A mechanism "Default" of one part "Body" without a body or a shape, which
// places the model and nothing else.
static CMechanismTemplate *NewPlacingMechanism(void) {
  CMechanismTemplate *pmt = new (mdTypeOf<CMechanismTemplate>()) CMechanismTemplate;
  pmt->mt_idTemplateName = IDENT("Default");
  pmt->mt_mptRoot.mpt_idPartName = IDENT("Body");
  return pmt;
}

// The grunt's model, kept in its parameters' file, under the placing
// mechanism: a stocky figure 1.5 m tall in olive twill with a pack. The
// grunt stands where it is put, half a metre above the floor (where the
// centre of the cube it once was stood), so its soles are half a metre
// below its origin.
static CModelConfiguration *NewGruntModel(CResourceFile *prf) {
  const SSampleFigure sf = {-0.5f, 1.5f, 0.76f, FALSE, TRUE, SMT_GRUNT_CLOTH, SMT_GRUNT_SKIN, SMT_EYES};
  return NewModelWithMechanism(prf, NewPlacingMechanism(), smpNewFigureMesh(prf, sf));
}

// The cannon's model, kept in its parameters' file, under the placing
// mechanism: a turret with its barrel on a base (SampleCannon.h).
static CModelConfiguration *NewCannonModel(CResourceFile *prf) {
  return NewModelWithMechanism(prf, NewPlacingMechanism(), smpNewCannonMesh(prf));
}

// The cannonball's model, kept in its parameters' file: a ball of gun metal
// 1 m across under a mechanism "Default" of one dynamic box body of that
// size, so that the ball flies, falls and meets what is in its way.
static CModelConfiguration *NewBallModel(CResourceFile *prf) {
  CMeshBuildLevel mbl;
  mbl.AddSphere(Vector3f(0, 0, 0), 0.5f, 24, 1.0f);
  return smpNewPrimitiveModel(prf, "Ball", CPrimitiveDesc(PRT_BOX, 1.0f, 1.0f, 1.0f), 20.0f,
                              smpNewMesh(prf, mbl, {SMT_DARK_METAL}));
}

// The sample puppet's parameters' file: 100 health, the grunt's model (kept
// in this file) and the sample tool as its mounted tool, which the level
// names from their own files (a puppet's parameters kept in the level would
// not work in network play).
static CResourceFile *NewPuppetParamsFile(CResourceFile *prfTool) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(SMP_PUPPET_PARAMS_FILE);
  CPuppetParams *ppp = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
  ppp->pp_phpHealth.php_slMaxHealth = 100;
  ppp->pp_pbpBody.pbp_pmcModel = NewGruntModel(prf);
  ppp->pp_amtMountedTools.Push().mt_pctTool = static_cast<CCharacterTool *>(prfTool->GetDefaultResource().Get());
  prf->AssignResourceID(ppp, -1);
  prf->SetDefaultResource(ppp);
  return prf;
}

// A puppet of the parameters at the placement, made as the level's placed
// properties make it.
static CPuppetEntity *AddPuppet(CWorld *pwo, CResourceFile *prfParams, const Vector3f &vPosition) {
  return smpAddLeggedPuppet(pwo, NextEntityID(pwo), prfParams, "SampleGrunt", vPosition);
}

// A model of the level's own file: one box of the size, centred on the
// model's origin, the only part of the mechanism "Default", so that bodies
// stand on it and rays hit it, and bullets leave their holes in it (the
// file's hit material); it shows the mesh (one of the file's).
static CModelConfiguration *NewStaticBoxModel(CResourceFile *prf, const Vector3f &vSize, CMesh *pmesh) {
  CMechanismTemplate *pmt = new (mdTypeOf<CMechanismTemplate>()) CMechanismTemplate;
  pmt->mt_idTemplateName = IDENT("Default");
  CMechanismPartTemplate &mpt = pmt->mt_mptRoot;
  mpt.mpt_idPartName = IDENT("Box");
  mpt.mpt_pmaMaterial = smpHitMaterial(prf);
  mpt.mpt_astShapes.New(1);
  CPrimitiveHullTemplate *pht = new (mdTypeOf<CPrimitiveHullTemplate>()) CPrimitiveHullTemplate;
  pht->pht_pdPrimitive = CPrimitiveDesc(PRT_BOX, vSize.x, vSize.y, vSize.z);
  mpt.mpt_astShapes[0].mst_phtHull = pht;
  CModelConfiguration *pmc = NewModelWithMechanism(prf, pmt, pmesh);
  pmc->SetBoundingBox(Box3f(-vSize * 0.5f, vSize * 0.5f));
  return pmc;
}

// The same, showing a block of the box's size in the material.
static CModelConfiguration *NewStaticBoxModel(CResourceFile *prf, const Vector3f &vSize, SampleMaterial smt) {
  return NewStaticBoxModel(prf, vSize, smpNewBlockMesh(prf, vSize, smt));
}

// A static model entity of the class (a static model or one made from it)
// with the model at the position, made as the level's placed properties
// make it.
template<class E, class P>
static E *AddStaticModel(CWorld *pwo, CModelConfiguration *pmc, const char *strName, const Vector3f &vPosition) {
  P *psmp = new (mdTypeOf<P>()) P;
  psmp->ep_pmcModel = pmc;
  psmp->ep_strName = strName;
  psmp->SetPlacement(QuatVect(Quaternion::Identity(), vPosition));
  E *pen = new (mdTypeOf<E>()) E;
  pen->en_ulEntityID = NextEntityID(pwo);
  pen->en_strName = "SampleGrunt";
  pwo->wo_ulEntityID = pen->en_ulEntityID;
  wldAddEntity(pen);
  pen->OnCreate(psmp);
  pen->SetPlacement(QuatVect(Quaternion::Identity(), vPosition));
  obDeleteObject(psmp);
  return pen;
}

// The ground the level's characters stand on: 100 m square and 1 m thick,
// its top at y = 0, tiled in tiles of 1 m (its faces cut into cells of
// 10 m, for what is lit per vertex).
static void AddFloor(CWorld *pwo) {
  const Vector3f vSize(100.0f, 1.0f, 100.0f);
  CMeshBuildLevel mbl;
  mbl.AddBlock(Vector3f(0, 0, 0), vSize, 1.0f, 10.0f);
  CModelConfiguration *pmc = NewStaticBoxModel(pwo->GetFile(), vSize, smpNewMesh(pwo->GetFile(), mbl, {SMT_FLOOR}));
  AddStaticModel<CStaticModelEntity, CStaticModelProperties>(pwo, pmc, "Floor", Vector3f(0, -0.5f, 0));
}

// A switch the player can use from the chapter's start: a post 2 m tall,
// 1.5 m ahead of "Start", so that the view ray of a player standing there
// meets it within the use distance whatever its eye height. Usable from its
// boot; the level's script hears its use. A yellow post with a dark foot
// and a red button on the face the start sees. Its faces front and back lie
// on its box's: a shot's hole is cut from what lies at the point hit.
static CVQ1SwitchEntity *AddUseSwitch(CWorld *pwo) {
  CModelConfiguration *pmc = smpNewUseSwitchModel(pwo->GetFile());
  return AddStaticModel<CVQ1SwitchEntity, CVQ1SwitchProperties>(pwo, pmc, "UseSwitch", Vector3f(0, 1.0f, -1.5f));
}

// A player action marker of the action at the position.
static CVQ1PlayerActionMarkerEntity *AddActionMarker(CWorld *pwo, const char *strName, PlayerAutoAction paa,
                                                     const Vector3f &vPosition) {
  CVQ1PlayerActionMarkerEntity *pen = new (mdTypeOf<CVQ1PlayerActionMarkerEntity>()) CVQ1PlayerActionMarkerEntity;
  pen->en_ulEntityID = NextEntityID(pwo);
  pen->en_strName = strName;
  pwo->wo_ulEntityID = pen->en_ulEntityID;
  // Its marker keeps the placement.
  auto *pamp = new (mdTypeOf<CVQ1PlayerActionMarkerProperties>()) CVQ1PlayerActionMarkerProperties;
  pamp->SetPlacement(QuatVect(Quaternion::Identity(), vPosition));
  pamp->ep_paaAction = paa;
  pen->OnCreate(pamp);
  obDeleteObject(pamp);
  pwo->wo_cenEntities.Add(pen);
  return pen;
}

// A chain of markers that takes the player over for a moment: it puts its
// weapons away for a second and draws them again, then lets go; the last
// marker's trigger tells the level's script. The script triggers the first
// one when the player uses the switch.
static CVQ1PlayerActionMarkerEntity *AddWeaponMarkers(CWorld *pwo, CVQ1PlayerActionMarkerEntity *&penFirst) {
  const Vector3f vAtSwitch(0, 0, -1.0f);
  CVQ1PlayerActionMarkerEntity *penStore = AddActionMarker(pwo, "StoreWeapon", PAA_STOREWEAPON, vAtSwitch);
  CVQ1PlayerActionMarkerEntity *penDraw = AddActionMarker(pwo, "DrawWeapon", PAA_DRAWWEAPON, vAtSwitch);
  CVQ1PlayerActionMarkerEntity *penArmed = AddActionMarker(pwo, "ArmedAgain", PAA_WAIT, vAtSwitch);
  penStore->en_henTarget = penDraw;
  penDraw->en_henTrigger = penArmed;
  penFirst = penStore;
  return penArmed;
}

// A message holder beside the switch with a hint for the assistant, kept in
// the level's file; the script hands the hint to the player who uses the
// switch.
static CVQ1MessageHolderEntity *AddMessageHolder(CWorld *pwo) {
  COrvantaMessageData *pnmd = new (mdTypeOf<COrvantaMessageData>()) COrvantaMessageData;
  pnmd->nmd_nmcCategory = NMC_HINT;
  CTextResource *ptr = new (mdTypeOf<CTextResource>()) CTextResource;
  ptr->tr_str = "Switches answer the use key from up to two metres away.";
  pnmd->nmd_ptrText = ptr;
  pwo->GetFile()->AssignResourceID(ptr, -1);
  pwo->GetFile()->AssignResourceID(pnmd, -1);
  CVQ1MessageHolderEntity *pen = new (mdTypeOf<CVQ1MessageHolderEntity>()) CVQ1MessageHolderEntity;
  pen->en_ulEntityID = NextEntityID(pwo);
  pen->en_strName = "SwitchHint";
  pwo->wo_ulEntityID = pen->en_ulEntityID;
  // Its marker keeps the placement.
  CVQ1MessageHolderProperties *pmhp = new (mdTypeOf<CVQ1MessageHolderProperties>()) CVQ1MessageHolderProperties;
  pmhp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0.5f, 1.0f, -1.5f)));
  pmhp->ep_pomdMessage = pnmd;
  pmhp->ep_fDistance = 10.0f;
  pen->OnCreate(pmhp);
  obDeleteObject(pmhp);
  pwo->wo_cenEntities.Add(pen);
  return pen;
}

// A cold area right of the start, 4 m square and 3 m tall on the floor:
// a player who stays inside freezes, and thaws again outside.
static void AddColdArea(CWorld *pwo) {
  CEnvironmentDamagerEntity *pen = new (mdTypeOf<CEnvironmentDamagerEntity>()) CEnvironmentDamagerEntity;
  pen->en_ulEntityID = NextEntityID(pwo);
  pen->en_strName = "ColdArea";
  pwo->wo_ulEntityID = pen->en_ulEntityID;
  // Its marker keeps the placement.
  CEnvironmentDamagerProperties *pedp = new (mdTypeOf<CEnvironmentDamagerProperties>()) CEnvironmentDamagerProperties;
  pedp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(6.0f, 0.0f, -2.0f)));
  pedp->ep_boxEnvironment = Box3f(-2.0f, 0.0f, -2.0f, 2.0f, 3.0f, 2.0f);
  pen->OnCreate(pedp);
  obDeleteObject(pedp);
  pwo->wo_cenEntities.Add(pen);
}

// ---- The walker ----

// The walker's line, behind "Start" and right of it, clear of the other
// content: from x = 10 to x = 20 at z = 10.
static constexpr FLOAT SMP_WALKER_LINE_Z = 10.0f;
static constexpr FLOAT SMP_WALKER_FROM_X = 10.0f;
static constexpr FLOAT SMP_WALKER_TO_X = 20.0f;

// A path marker on the floor at the position.
static CPathMarkerEntity *AddPathMarker(CWorld *pwo, const char *strName, const Vector3f &vPosition) {
  CPathMarkerEntity *pen = new (mdTypeOf<CPathMarkerEntity>()) CPathMarkerEntity;
  pen->en_ulEntityID = NextEntityID(pwo);
  pen->en_strName = strName;
  pwo->wo_ulEntityID = pen->en_ulEntityID;
  pen->SetPlacement(QuatVect(Quaternion::Identity(), vPosition));
  pwo->wo_cenEntities.Add(pen);
  return pen;
}

// A generic legged puppet of the parameters (their model its body) and the
// behaviour (none: the brain of its kind) at the placement, made as the
// level's placed properties make it.
static CPuppetEntity *AddGenericLeggedPuppet(CWorld *pwo, CLeggedPuppetParams *plpp, CResourceFile *prfBehavior,
                                             const char *strName, const QuatVect &qvPlacement) {
  return smpAddGenericLeggedPuppet(pwo, NextEntityID(pwo), plpp, prfBehavior, strName, qvPlacement);
}

// Two markers at the line's ends, each the other's next, so that a patrol
// goes back and forth for good, and a static 1 m box halfway, lower than
// the walker's jump height; the walker stands on the first marker, looking
// along the line, and starts its patrol, with its brain, from the second
// at its boot. Made as the level's placed properties make it.
static CPuppetEntity *AddWalker(CWorld *pwo, CResourceFile *prfParams) {
  CPathMarkerEntity *penFrom = AddPathMarker(pwo, "WalkerFrom", Vector3f(SMP_WALKER_FROM_X, 0, SMP_WALKER_LINE_Z));
  CPathMarkerEntity *penTo = AddPathMarker(pwo, "WalkerTo", Vector3f(SMP_WALKER_TO_X, 0, SMP_WALKER_LINE_Z));
  penFrom->en_henNextMarker = penTo;
  penFrom->en_henPrevMarker = penTo;
  penTo->en_henNextMarker = penFrom;
  penTo->en_henPrevMarker = penFrom;
  const Vector3f vBoxSize(1.0f, 1.0f, 1.0f);
  const Vector3f vBox((SMP_WALKER_FROM_X + SMP_WALKER_TO_X) * 0.5f, vBoxSize.y * 0.5f, SMP_WALKER_LINE_Z);
  AddStaticModel<CStaticModelEntity, CStaticModelProperties>(
    pwo, NewStaticBoxModel(pwo->GetFile(), vBoxSize, SMT_CONCRETE), "WalkerBox", vBox);

  // Heading -90 degrees looks along +X.
  const Quaternion qAlong = mthAnglesToQuaternion(Vector3f(-MTH_PI * 0.5f, 0, 0));
  CLeggedPuppetParams *plpp = static_cast<CLeggedPuppetParams *>(prfParams->GetDefaultResource().Get());
  CPuppetEntity *pen = AddGenericLeggedPuppet(pwo, plpp, nullptr, "SampleWalker",
                                              QuatVect(qAlong, Vector3f(SMP_WALKER_FROM_X, 0, SMP_WALKER_LINE_Z)));
  // The properties name no placed marker (the markers have no properties
  // here), so the creation left the patrol unset: the ID is the puppet's
  // own record of where its patrol starts.
  pen->en_ulAutoPatrolMarkerEntityID = penTo->en_ulEntityID;
  return pen;
}

// ---- The hunter ----

// Behind "Start" and left of it, some 17 m away, clear of the walker's line
// and of what stands ahead of the start.
static const Vector3f smp_vHunter(-10.0f, 0.0f, 14.0f);
// A foe not perceived for this long is given up (a puppet without a
// give-up time drops its foe at once).
static constexpr FLOAT SMP_HUNTER_GIVE_UP_TIME = 30.0f;

// The hunter, looking at "Start", with the hunter's parameters of the
// walker's file (the walker's record with a model of its own) and the
// hunter's behaviour, both of their own files.
static CPuppetEntity *AddHunter(CWorld *pwo, CResourceFile *prfParams, CResourceFile *prfBehavior) {
  // Heading 0 looks along -Z, -90 degrees along +X.
  const FLOAT fHeading = std::atan2(smp_vHunter.x, smp_vHunter.z);
  const Quaternion qToStart = mthAnglesToQuaternion(Vector3f(fHeading, 0, 0));
  CPuppetEntity *pen = AddGenericLeggedPuppet(pwo, smpGetHunterParams(prfParams), prfBehavior, "SampleHunter",
                                              QuatVect(qToStart, smp_vHunter));
  pen->en_fGiveUpTime = SMP_HUNTER_GIVE_UP_TIME;
  return pen;
}

// A chapter of the world, with the entity ID.
static CChapterInfoEntity *NewChapter(CWorld *pwo, const char *strName, const char *strDescription, ULONG ulID) {
  CChapterInfoEntity *pen = new (mdTypeOf<CChapterInfoEntity>()) CChapterInfoEntity;
  pen->en_strName = strName;
  pen->en_strDescription = strDescription;
  pen->en_ulEntityID = ulID;
  // The player starts each chapter with the whole base health, half the
  // armour a player can wear and, beside the knife and the colt, the single
  // shotgun with 40 % of its shells.
  pen->en_slHealth = 100;
  pen->en_slArmor = 50;
  pen->en_ulWeaponsAddedToPlayer = 1UL << WI_SINGLE_SHOTGUN;
  pen->en_fAmmoRatio = 0.4f;
  pwo->wo_cenEntities.Add(pen);
  return pen;
}

// The script's variable bound to the entity.
static void BindVariable(CScriptEntity *pen, const char *strName, CEntity *penValue) {
  CScriptVariable &scrv = pen->en_ascrvVariables.Push();
  scrv.scrv_idName = IDENT(strName);
  scrv.scrv_vntValue = CVariant::FromHandle(CMetaHandle(penValue, penValue->mdGetDataType()));
}

// The bytes of a resource file as the metadata writer writes it.
static std::string WrittenFileBytes(CExceptionContext &ec, CResourceFile *prf) {
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CResourceFile>(), prf);
  std::string strBytes;
  if (!ec.HasException()) {
    strBytes.assign((size_t)strm.GetSize(), '\0');
    strm.SetPos_t(ec, 0);
    if (!strBytes.empty()) strm.Read_t(ec, strBytes.data(), (SLONG)strBytes.size());
  }
  return strBytes;
}

// An effect's file: the effect (its default resource), its material and
// the dot.
static std::string MakeEffectFile(CExceptionContext &ec, const char *strFile, CEffect *(*pfnNew)(CShaderPreset *)) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(strFile);
  CResourceFile *prfModule = NewProjectModuleFile();
  CEffect *pef = pfnNew(NewParticleMaterial(prf, prfModule));
  prf->AssignResourceID(pef, -1);
  prf->SetDefaultResource(pef);
  const std::string strBytes = WrittenFileBytes(ec, prf);
  obDeleteObject(prf);
  obDeleteObject(prfModule);
  return strBytes;
}

// The global parameters' file: a new record as its default resource, with
// the psykick attack's own look beside it. The sample content has no
// crosshair textures, so the record names none.
static std::string MakeGlobalParamsFile(CExceptionContext &ec) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(GGP_PARAMETERS_FILE);
  CGlobalGameJorrParams *pggp = new (mdTypeOf<CGlobalGameJorrParams>()) CGlobalGameJorrParams;
  pggp->ggp_aptxCrosshairs.Clear();
  pggp->ggp_pdgpDecalGroups = smpNewDecalGroups(prf);
  prf->AssignResourceID(pggp->ggp_ppapPsykickAttackParams->pap_ppppPostProcessingEffect.Get(), -1);
  prf->AssignResourceID(pggp, -1);
  prf->SetDefaultResource(pggp);
  const std::string strBytes = WrittenFileBytes(ec, prf);
  obDeleteObject(prf);
  return strBytes;
}

// Writes the bytes to the path (folders made as needed); FALSE on failure.
static bool WriteFileBytes(const char *strPath, const std::string &strBytes) {
  const std::filesystem::path pathOut(strPath);
  if (pathOut.has_parent_path()) std::filesystem::create_directories(pathOut.parent_path());
  std::ofstream file(pathOut, std::ios::binary | std::ios::trunc);
  file.write(strBytes.data(), (std::streamsize)strBytes.size());
  if (!file) {
    fprintf(stderr, "Cannot write %s\n", strPath);
    return false;
  }
  return true;
}

// A model's size against what it shows: a model whose first mesh is on some
// axis less than half the box of its mechanism's root hull (where that is
// over half a metre) would show a stand-in (a unit cube on a hull of 100 m)
// rather than the thing. The first such model is reported through the
// context, named by its entity.
static void CheckModelSizes(CExceptionContext &ec, CWorld *pwo) {
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count() && !ec.HasException(); i++) {
    SBaseEntity *pen = dynamic_cast<SBaseEntity *>(pwo->wo_cenEntities[i]);
    CModelRenderable *pmr = pen != nullptr ? pen->GetModelRenderable() : nullptr;
    CModelConfiguration *pmc = pmr != nullptr ? pmr->GetModelConfiguration() : nullptr;
    CMesh *pmesh = pmc != nullptr ? pmc->GetMesh(0) : nullptr;
    CMechanismTemplateHolder *pmth = pmc != nullptr ? pmc->mc_pmthMechanisms.Get() : nullptr;
    if (pmesh == nullptr || pmesh->GetRenderMesh() == nullptr || pmth == nullptr) continue;
    const Vector3f vMesh = pmesh->GetRenderMesh()->GetBoundingBox().Size();
    for (INDEX iMechanism = 0; iMechanism < pmth->mts_cmtMechanisms.Count(); iMechanism++) {
      const CMechanismPartTemplate &mpt = pmth->mts_cmtMechanisms[iMechanism]->mt_mptRoot;
      for (INDEX iShape = 0; iShape < mpt.mpt_astShapes.Count(); iShape++) {
        const auto *pht = dynamic_cast<const CPrimitiveHullTemplate *>(mpt.mpt_astShapes[iShape].mst_phtHull);
        if (pht == nullptr) continue;
        const Vector3f vHull = smpGetPrimitiveSize(pht->pht_pdPrimitive);
        // Small things (the key is flat) may be thin on an axis.
        auto IsShort = [](FLOAT fMesh, FLOAT fHull) { return fHull > 0.5f && fMesh < fHull * 0.5f; };
        if (IsShort(vMesh.x, vHull.x) || IsShort(vMesh.y, vHull.y) || IsShort(vMesh.z, vHull.z)) {
          ec.SetErrorF("The model of \"%1\" shows %2 x %3 x %4 m on a hull of %5 x %6 x %7 m", pen->en_strName,
                       vMesh.x, vMesh.y, vMesh.z, vHull.x, vHull.y, vHull.z);
          return;
        }
      }
    }
  }
}

// The level's file as the writer makes it; its puppet, its walker and its
// hunter name their parameters' files, the hunter its behaviour's.
static std::string MakeSampleLevel(CExceptionContext &ec, CResourceFile *prfPuppetParams,
                                   CResourceFile *prfWalkerParams, CResourceFile *prfHunterBehavior,
                                   CResourceFile *prfCannonParams, CResourceFile *prfTitle) {
  CWorld *pwo = wldCreateEmptyWorldFile();
  CResourceFile *prf = pwo->GetFile();
  CWorldInfoEntity *pwie = new (mdTypeOf<CWorldInfoEntity>()) CWorldInfoEntity;
  pwie->en_ulEntityID = 2;
  pwo->wo_cenEntities.Add(pwie);
  pwo->wo_penWorldInfo = pwie;
  CChapterInfoEntity *penStart = NewChapter(pwo, "Start", "The level begins", 3);
  CChapterInfoEntity *penMiddle = NewChapter(pwo, "Middle", "Two seconds in", 4);
  CChapterInfoEntity *penEnd = NewChapter(pwo, "End", "The last chapter", 5);
  // The level starts with the colt drawn.
  penStart->en_wiPreferredWeapon = WI_COLT;
  penStart->en_henNextChapter = penMiddle;
  penMiddle->en_henNextChapter = penEnd;
  pwie->en_henFirstChapter = penStart;
  pwo->wo_ulEntityID = 5;

  CScriptEntity *pen = new (mdTypeOf<CScriptEntity>()) CScriptEntity;
  CScriptSource *pss = memNewTypedObject<CScriptSource>(mdTypeOf<CScriptSource>());
  pss->SetText(sml_strScript);
  prf->AssignResourceID(pss, -1);
  pen->en_pssScriptSource = pss;
  pen->en_bAutoRun = TRUE;
  pen->en_ulEntityID = 1;
  BindVariable(pen, "worldInfo", pwie);
  BindVariable(pen, "chapterStart", penStart);
  BindVariable(pen, "chapterMiddle", penMiddle);
  BindVariable(pen, "chapterEnd", penEnd);
  pwo->wo_cenEntities.Add(pen);
  // The effects' renderables join the domains of the current world.
  wldSetCurrentWorld(pwo, FALSE);
  // Placed without properties, the world information is made a stepper
  // here (its timer and music run in its step); the world keeps it so.
  pwie->StartStepping(0);
  pwie->InitMusicFromProperties(nullptr);
  CResourceFile *prfModule = NewProjectModuleFile();
  AddAtom(pwo, prfModule);
  // Bullets that hit the level's surfaces spit sparks as well.
  smpAddHitSparks(prf, smpHitMaterial(prf), NewParticleMaterial(prf, prfModule));
  AddFloor(pwo);
  CModelConfiguration *pmcNavFloor = smpNewNavigationFloorModel(ec, prf);
  if (pmcNavFloor == nullptr) {
    wldSetCurrentWorld(nullptr, FALSE);
    obDeleteObject(prf);
    obDeleteObject(prfModule);
    return std::string();
  }
  AddStaticModel<CStaticModelEntity, CStaticModelProperties>(pwo, pmcNavFloor, "NavigationFloor", Vector3f(0, 0, 0));
  // The seed of the navigation mesh, just behind and right of "Start".
  BindVariable(pen, "navSeed", smpAddNavMeshMarker(pwo, NextEntityID(pwo), Vector3f(1.0f, 0.0f, 1.0f)));
  // Standing on the ground before the camera, left of the atom.
  CPuppetEntity *penGrunt = AddPuppet(pwo, prfPuppetParams, Vector3f(-2.5f, 0.5f, -6));
  BindVariable(pen, "puppet", penGrunt);
  // Where the script teleports the puppet: as far right of the atom.
  CSpawnMarkerEntity *penMark = new (mdTypeOf<CSpawnMarkerEntity>()) CSpawnMarkerEntity;
  penMark->en_ulEntityID = NextEntityID(pwo);
  penMark->en_strName = "GruntMark";
  pwo->wo_ulEntityID = penMark->en_ulEntityID;
  penMark->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(2.5f, 0.5f, -6)));
  pwo->wo_cenEntities.Add(penMark);
  BindVariable(pen, "gruntMark", penMark);
  CVQ1SwitchEntity *penUseSwitch = AddUseSwitch(pwo);
  BindVariable(pen, "useSwitch", penUseSwitch);
  CVQ1PlayerActionMarkerEntity *penStoreWeapon = nullptr;
  BindVariable(pen, "armedAgain", AddWeaponMarkers(pwo, penStoreWeapon));
  BindVariable(pen, "storeWeapon", penStoreWeapon);
  AddColdArea(pwo);
  CPuppetEntity *penWalker = AddWalker(pwo, prfWalkerParams);
  BindVariable(pen, "walker", penWalker);
  CPuppetEntity *penHunter = AddHunter(pwo, prfWalkerParams, prfHunterBehavior);
  BindVariable(pen, "hunter", penHunter);
  CPuppetEntity *penCannon = smpAddRotatingCannon(pwo, prfCannonParams, NextEntityID(pwo));
  BindVariable(pen, "cannon", penCannon);
  BindVariable(pen, "firstBeacon", smpAddBeacon(pwo, NextEntityID(pwo), "FirstBeacon", smp_vFirstBeacon));
  BindVariable(pen, "secondBeacon", smpAddBeacon(pwo, NextEntityID(pwo), "SecondBeacon", smp_vSecondBeacon));
  smpAddNavigationGrid(pwo, NextEntityID(pwo));
  // The item makes its spawner from properties, whose class the project
  // module gives, as in the game; registered only now, so that the entities
  // made before make nothing of their own while the level is written.
  prjRegisterEntityClasses(prfModule);
  BindVariable(pen, "itemSpawner", smpAddItemSpawner(pwo, NextEntityID(pwo)));
  const Vector3f vItemSize(0.3f, 0.3f, 0.3f);
  smpAddTreasureAndKey(pwo, NextEntityID(pwo), NewStaticBoxModel(prf, vItemSize, smpNewTreasureMesh(prf)),
                       NewStaticBoxModel(prf, vItemSize, smpNewRaKeyMesh(prf)));
  BindVariable(pen, "countdownEnd", smpAddBinaryCountdown(pwo, NextEntityID(pwo)));
  BindVariable(pen, "walkerDetector",
               smpAddWalkerDetector(pwo, NextEntityID(pwo), (SMP_WALKER_FROM_X * 3.0f + SMP_WALKER_TO_X) * 0.25f,
                                    SMP_WALKER_LINE_Z));
  BindVariable(pen, "objective", smpAddMissionObjective(pwo, NextEntityID(pwo)));
  BindVariable(pen, "watcherHeard", smpAddStartWatcher(pwo, NextEntityID(pwo), Vector3f(0.0f, 0.0f, 0.0f)));
  BindVariable(pen, "walkerLocator",
               smpAddWalkerLocator(pwo, NextEntityID(pwo), (SMP_WALKER_FROM_X + SMP_WALKER_TO_X) * 0.5f,
                                   SMP_WALKER_LINE_Z));
  BindVariable(pen, "alarm", smpAddAlarm(pwo, NextEntityID(pwo), Vector3f(-3.0f, 2.0f, -6.0f)));
  BindVariable(pen, "lever", smpAddLever(pwo, NextEntityID(pwo)));
  BindVariable(pen, "crate", smpAddCrate(pwo, NextEntityID(pwo)));
  smpAddMovingBrush(pwo, NextEntityID(pwo));
  CResourceFile *prfHum = smpNewHumFile();
  smpAddHum(pwo, prfHum, NextEntityID(pwo));
  smpAddLights(pwo, NextEntityID(pwo));
  smpAddDoor(pwo, NextEntityID(pwo));
  smpAddProps(pwo, NextEntityID(pwo));
  smpAddBackgrounds(pwo, NextEntityID(pwo));
  smpAddRoad(pwo, NextEntityID(pwo));
  smpAddAtmosphere(pwo, NextEntityID(pwo));
  smpAddFastLights(pwo, NextEntityID(pwo));
  smpAddScreenEffects(pwo, NextEntityID(pwo));
  BindVariable(pen, "pulser", smpAddAnimators(pwo, NextEntityID(pwo)));
  smpAddMirrors(pwo, NextEntityID(pwo));
  smpAddWind(pwo, NextEntityID(pwo));
  BindVariable(pen, "mover", smpAddMovers(pwo, NextEntityID(pwo)));
  smpAddFields(pwo, NextEntityID(pwo));
  smpAddGenericMotors(pwo, NextEntityID(pwo));
  smpAddFluids(pwo, NextEntityID(pwo));
  smpAddSoftBodies(pwo, NextEntityID(pwo));
  BindVariable(pen, "raDoor", smpAddDoorControllers(pwo, NextEntityID(pwo), penUseSwitch));
  smpAddRollingStones(pwo, NextEntityID(pwo));
  smpAddBouncers(pwo, NextEntityID(pwo));
  smpAddVQ1Cameras(pwo, NextEntityID(pwo));
  smpAddLarvaCharger(pwo, NextEntityID(pwo));
  smpAddTestBodies(pwo, NextEntityID(pwo));
  BindVariable(pen, "sunCrate", smpAddSunCrate(pwo, NextEntityID(pwo)));
  smpAddSpeedControllers(pwo, NextEntityID(pwo));
  smpAddFlames(pwo, NextEntityID(pwo));
  smpAddRemoteCameras(pwo, NextEntityID(pwo));
  CScriptVariable &scrvHint = pen->en_ascrvVariables.Push();
  scrvHint.scrv_idName = IDENT("switchHint");
  scrvHint.scrv_vntValue = CVariant::FromResourcePointer(AddMessageHolder(pwo)->en_pomdMessage.Get());
  // The look of the text the script shows on the switch's use: the
  // defaults, centred on the screen, in the built-in font.
  CTextEffectConfiguration *ptfxc = new (mdTypeOf<CTextEffectConfiguration>()) CTextEffectConfiguration;
  prf->AssignResourceID(ptfxc, -1);
  // A text without a font shows nothing: the built-in one, kept in the
  // level's file, at twice its small cells.
  CFont *pfntText = fntCreateBuiltInFont();
  prf->AssignResourceID(pfntText->fnt_ptexFont.Get(), -1);
  prf->AssignResourceID(pfntText, -1);
  ptfxc->tfxc_fiFontInstance.SetFont(pfntText);
  ptfxc->tfxc_fiFontInstance.fi_fScale = 2.0f;
  CScriptVariable &scrvText = pen->en_ascrvVariables.Push();
  scrvText.scrv_idName = IDENT("switchText");
  scrvText.scrv_vntValue = CVariant::FromResourcePointer(ptfxc);
  // The title last: the IDs of the entities above stay as they were.
  smpAddTitle(pwo, prfTitle, NextEntityID(pwo));
  // The enemies left, on the HUD's boss bar; after the title, so that no
  // entity above changes its ID.
  smpAddEnemyCounter(pwo, NextEntityID(pwo), {penGrunt, penWalker, penHunter, penCannon});
  // The test bot's route, last of all for the same reason.
  pwie->en_henFirstAutoTestBotMarker = smpAddSampleTestBotRoute(pwo, NextEntityID(pwo), penUseSwitch);

  // Every entity is of its class, as the placed properties' creation makes
  // it: the entities find their components through it when the level
  // boots. That creation also names the placed entity as its own template,
  // so that server and client, each from its own copy of the file, hold
  // the same template of it by that name.
  smpSetClassesAndTemplates(pwo);
  CheckModelSizes(ec, pwo);
  // The world carries its navigation mesh, built once everything stands.
  if (!ec.HasException()) smpBuildNavigationMesh(ec, pwo);
  const std::string strBytes = ec.HasException() ? std::string() : WrittenFileBytes(ec, prf);
  wldSetCurrentWorld(nullptr, FALSE);
  obDeleteObject(prf);
  // The level held the hum's sound until now.
  obDeleteObject(prfHum);
  obDeleteObject(prfModule);
  return strBytes;
}

// Writes the file's bytes to the path; FALSE, with a line on stderr, on
// failure.
static bool WriteResourceFile(CResourceFile *prf, const char *strPath) {
  CExceptionContext ec;
  const std::string strBytes = WrittenFileBytes(ec, prf);
  if (ec.HasException()) {
    fprintf(stderr, "Cannot write %s: %s\n", prf->GetName().ConstData(), ec.GetText());
    return false;
  }
  return WriteFileBytes(strPath, strBytes);
}

// The databases the game's services load beside the global parameters, each
// with its default records: the HUD's elements, the cameras and the
// connection quality; and the menus' palette.
static bool WriteDefaultDatabases(const std::filesystem::path &pathFolder) {
  struct SDatabaseFile {
    const char *df_strStoredName;
    CResource *df_pres;
  };
  const SDatabaseFile adf[] = {
    {PRJ_HUD_PARAMS_FILE, hudNewDefaultElementsParamsDatabase()},
    {PRJ_CAMERAS_FILE, envNewDefaultCameraDatabase()},
    {PRJ_CONNECTION_QUALITY_FILE, new (mdTypeOf<CConnectionQualityParams>()) CConnectionQualityParams},
  };
  bool bWritten = true;
  for (const SDatabaseFile &df : adf) {
    const std::filesystem::path pathFile(strSkipFileNameMarker(df.df_strStoredName));
    CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
    prf->SetName(pathFile.string().c_str());
    prf->AssignResourceID(df.df_pres, -1);
    prf->SetDefaultResource(df.df_pres);
    // The HUD's cells and gauges get a filter behind them, so that they
    // read over a bright sky, and the gauges their icons, font and bars.
    if (CHudElementsParamsDatabase *phed = dynamic_cast<CHudElementsParamsDatabase *>(df.df_pres)) {
      smpDressHudDatabase(prf, phed);
    }
    if (CConnectionQualityParams *pcqp = dynamic_cast<CConnectionQualityParams *>(df.df_pres)) {
      smpDressConnectionQuality(prf, pcqp);
    }
    bWritten = bWritten && WriteResourceFile(prf, (pathFolder / pathFile.filename()).string().c_str());
    obDeleteObject(prf);
  }
  CResourceFile *prfPalette = smpNewMenuPaletteFile();
  const std::filesystem::path pathPalette(prfPalette->GetName().ConstData());
  bWritten = bWritten && WriteResourceFile(prfPalette, (pathFolder / pathPalette.filename()).string().c_str());
  obDeleteObject(prfPalette);
  return bWritten;
}

// A deathmatch reads each weapon's parameters from the "_DM.ep" variant of
// its file; the sample's weapons play alike in every game. FALSE, with a line
// on stderr, when it cannot be written.
static bool WriteDeathmatchWeaponParams(const char *strStoredName, ESmpWeapon esw,
                                        const std::filesystem::path &pathFolder) {
  std::string strName(strStoredName);
  strName.replace(strName.size() - 3, 3, "_DM.ep");
  CResourceFile *prf = smpNewWeaponParamsFile(strName.c_str(), esw);
  const bool bWritten =
    WriteResourceFile(prf, (pathFolder / std::filesystem::path(strName).filename()).string().c_str());
  obDeleteObject(prf);
  return bWritten;
}

// The HUD's icons, one file per weapon and per ammunition type at its place
// in the icon tables, below the content root that holds the global
// parameters' file (that path ends in the parameters' stored name). FALSE,
// with a line on stderr, when one cannot be written.
static bool WriteInterfaceIcons(const char *strParamsPath) {
  const std::string strParams(strParamsPath), strStored("/" GGP_PARAMETERS_FILE);
  if (strParams.size() <= strStored.size() ||
      strParams.compare(strParams.size() - strStored.size(), strStored.size(), strStored) != 0) {
    fprintf(stderr, "Cannot place the interface icons: %s is not the global parameters' file\n", strParamsPath);
    return false;
  }
  const std::filesystem::path pathRoot(strParams.substr(0, strParams.size() - strStored.size()));
  auto WriteIcon = [&pathRoot](const CString &strFile, CStaticTexture *ptx) {
    CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
    prf->SetName(strFile);
    prf->AssignResourceID(ptx, -1);
    prf->SetDefaultResource(ptx);
    const bool bWritten = WriteResourceFile(prf, (pathRoot / strFile.ConstData()).string().c_str());
    obDeleteObject(prf);
    return bWritten;
  };
  for (INDEX iWeapon = 0; iWeapon < WEAPON_COUNT; iWeapon++) {
    if (!WriteIcon(gdGetWeaponIconFile(iWeapon), smpNewWeaponIcon(iWeapon))) return false;
  }
  for (INDEX iAmmo = 0; iAmmo < AMMO_TYPE_COUNT; iAmmo++) {
    if (!WriteIcon(gdGetAmmoIconFile(iAmmo), smpNewAmmoIcon(iAmmo))) return false;
  }
  // The levels' default thumbnail, which the sample level's info names.
  if (!WriteIcon(SEpisodeInfo().ei_strThumbnailFileName, smpNewDefaultThumbnail())) return false;
  // The help pages' pictures.
  for (INDEX iPicture = 0; iPicture < SMP_HELP_PICTURE_COUNT; iPicture++) {
    if (!WriteIcon(smpGetHelpPictureFile(iPicture), smpNewHelpPicture(iPicture))) return false;
  }
  // The assistant's start message and the message the sample level's info
  // names.
  for (CResourceFile *prf : {smpNewStartMessageFile(), smpNewLevelMessageFile()}) {
    const bool bWritten = WriteResourceFile(prf, (pathRoot / prf->GetName().ConstData()).string().c_str());
    obDeleteObject(prf);
    if (!bWritten) return false;
  }
  // The files of the built-in menu palette.
  for (INDEX iFile = 0; iFile < menGetBuiltInPaletteFileCount(); iFile++) {
    CResourceFile *prf = smpNewBuiltInPaletteFile(iFile);
    const bool bWritten = WriteResourceFile(prf, (pathRoot / prf->GetName().ConstData()).string().c_str());
    obDeleteObject(prf);
    if (!bWritten) return false;
  }
  // The grid puzzle's players, edit cursor and edit icons.
  for (INDEX iModel = 0; iModel < smpGetMorelandModelCount(); iModel++) {
    CResourceFile *prf = smpNewMorelandModelFile(iModel);
    const bool bWritten = WriteResourceFile(prf, (pathRoot / prf->GetName().ConstData()).string().c_str());
    obDeleteObject(prf);
    if (!bWritten) return false;
  }
  // And the analyser's sound, which the HUD's database names.
  return smpWriteAnalyzerTone(pathRoot);
}

// The files the level's items look up by name while they are made, as in
// the game: their models, the editor's box and the spawned items' model
// (written beside the box's content root), must be files, and their
// classes' parameters must be listed among the entity parameters and held
// by the stock as official content. So the box and the parameters (the
// treasure's and the key's beside the plain item's) are staged before the
// level, the writer reads its content from the stage (the folder in which
// the box's path names the box) and lists the game's databases there, as
// the game does with the content it mounts; staged, the files are the
// official content the build signs. FALSE, with a line on stderr, when a
// file cannot be written.
static bool StageItemContent(INDEX ctArgs, char **astrArgs, CResourceFile *prfBox, CResourceFile *prfItemModel,
                             CResourceFile *const (&aprfItemParams)[SMP_ITEM_CLASS_COUNT]) {
  if (ctArgs >= 6) {
    if (!WriteResourceFile(prfBox, astrArgs[5])) return false;
    prfBox->rf_iCredentials = 3;
    const std::string strBox(astrArgs[5]), strStaged("/" SMP_EDITOR_BOX_FILE);
    const size_t ctRoot = strBox.size() > strStaged.size() ? strBox.size() - strStaged.size() : 0;
    if (ctRoot > 0 && strBox.compare(ctRoot, strStaged.size(), strStaged) == 0) {
      const std::string strRoot = strBox.substr(0, ctRoot + 1);
      filSetRootFolder(strRoot.c_str());
      // The spawned items' model, at its place in the same stage.
      const std::filesystem::path pathItemModel = std::filesystem::path(strRoot) / SMP_ITEM_MODEL_FILE;
      if (!WriteResourceFile(prfItemModel, pathItemModel.string().c_str())) return false;
      prfItemModel->rf_iCredentials = 3;
    }
  }
  if (ctArgs >= 20) {
    const std::filesystem::path pathFolder = std::filesystem::path(astrArgs[19]).parent_path();
    for (INDEX i = 0; i < SMP_ITEM_CLASS_COUNT; i++) {
      CResourceFile *prf = aprfItemParams[i];
      const std::string strPath =
        i == 0 ? std::string(astrArgs[19])
               : (pathFolder / std::filesystem::path(prf->GetName().ConstData()).filename()).string();
      if (!WriteResourceFile(prf, strPath.c_str())) return false;
      prf->rf_iCredentials = 3;
    }
  }
  gdStartGameData();
  return true;
}

// The files after the level, as many as the command line names.
static bool WriteOtherFiles(INDEX ctArgs, char **astrArgs, CResourceFile *prfPuppetParams,
                            CResourceFile *prfTool, CResourceFile *prfWalkerParams,
                            CResourceFile *prfHunterBehavior, CResourceFile *prfCannonball,
                            CResourceFile *prfCannonParams) {
  CExceptionContext ec;
  struct SEffectFile {
    const char *ef_strName;
    CEffect *(*ef_pfnNew)(CShaderPreset *);
  };
  const SEffectFile aef[2] = {{SMP_SPARKS_FILE, &smpNewSparksEffect}, {SMP_EXPLOSION_FILE, &smpNewExplosionEffect}};
  for (INDEX i = 2; i < ctArgs && i < 4; i++) {
    const SEffectFile &ef = aef[i - 2];
    const std::string strEffect = MakeEffectFile(ec, ef.ef_strName, ef.ef_pfnNew);
    if (ec.HasException()) {
      fprintf(stderr, "Cannot write %s: %s\n", ef.ef_strName, ec.GetText());
      return false;
    }
    if (!WriteFileBytes(astrArgs[i], strEffect)) return false;
  }
  if (ctArgs >= 5) {
    const std::string strParams = MakeGlobalParamsFile(ec);
    if (ec.HasException()) {
      fprintf(stderr, "Cannot write the global parameters: %s\n", ec.GetText());
      return false;
    }
    if (!WriteFileBytes(astrArgs[4], strParams)) return false;
    if (!WriteDefaultDatabases(std::filesystem::path(astrArgs[4]).parent_path())) return false;
    if (!WriteInterfaceIcons(astrArgs[4])) return false;
  }
  if (ctArgs >= 7 && !WriteResourceFile(prfPuppetParams, astrArgs[6])) return false;
  if (ctArgs >= 8) {
    CResourceFile *prfPlayer = NewPlayerModelFile();
    const bool bWritten = WriteResourceFile(prfPlayer, astrArgs[7]);
    obDeleteObject(prfPlayer);
    if (!bWritten) return false;
  }
  if (ctArgs >= 9) {
    CResourceFile *prfPlayer = NewPlayerParamsFile();
    const bool bWritten = WriteResourceFile(prfPlayer, astrArgs[8]);
    obDeleteObject(prfPlayer);
    if (!bWritten) return false;
  }
  if (ctArgs >= 10) {
    CResourceFile *prfPowerUps = NewPowerUpEffectsFile();
    const bool bWritten = WriteResourceFile(prfPowerUps, astrArgs[9]);
    obDeleteObject(prfPowerUps);
    if (!bWritten) return false;
  }
  if (ctArgs >= 11 && !WriteResourceFile(prfTool, astrArgs[10])) return false;
  if (ctArgs >= 12 && !WriteResourceFile(prfWalkerParams, astrArgs[11])) return false;
  if (ctArgs >= 13 && !WriteResourceFile(prfHunterBehavior, astrArgs[12])) return false;
  if (ctArgs >= 14 && !WriteResourceFile(prfCannonball, astrArgs[13])) return false;
  if (ctArgs >= 15 && !WriteResourceFile(prfCannonParams, astrArgs[14])) return false;
  // The player's weapons: the knife's and the colt's parameters, each with
  // its rendering parameters; the shotgun's are written beside the colt's.
  for (INDEX i = 15; i + 1 < ctArgs && i < 19; i += 2) {
    const BOOL bColt = i == 17;
    const ESmpWeapon esw = bColt ? SMW_COLT : SMW_KNIFE;
    CResourceFile *prfParams = smpNewWeaponParamsFile(bColt ? SMP_COLT_PARAMS_FILE : SMP_KNIFE_PARAMS_FILE, esw);
    CResourceFile *prfRendering = smpNewWeaponRenderingFile(bColt ? SMP_COLT_RENDERING_FILE : SMP_KNIFE_RENDERING_FILE, esw);
    bool bWritten = WriteResourceFile(prfParams, astrArgs[i]) && WriteResourceFile(prfRendering, astrArgs[i + 1]);
    obDeleteObject(prfRendering);
    obDeleteObject(prfParams);
    const std::filesystem::path pathFolder = std::filesystem::path(astrArgs[i]).parent_path();
    bWritten = bWritten &&
               WriteDeathmatchWeaponParams(bColt ? SMP_COLT_PARAMS_FILE : SMP_KNIFE_PARAMS_FILE, esw, pathFolder);
    if (bWritten && bColt) {
      prfParams = smpNewWeaponParamsFile(SMP_SHOTGUN_PARAMS_FILE, SMW_SHOTGUN);
      prfRendering = smpNewWeaponRenderingFile(SMP_SHOTGUN_RENDERING_FILE, SMW_SHOTGUN);
      bWritten =
        WriteResourceFile(prfParams, (pathFolder / std::filesystem::path(SMP_SHOTGUN_PARAMS_FILE).filename()).string().c_str()) &&
        WriteResourceFile(prfRendering,
                          (pathFolder / std::filesystem::path(SMP_SHOTGUN_RENDERING_FILE).filename()).string().c_str());
      obDeleteObject(prfRendering);
      obDeleteObject(prfParams);
      bWritten = bWritten && WriteDeathmatchWeaponParams(SMP_SHOTGUN_PARAMS_FILE, SMW_SHOTGUN, pathFolder);
    }
    if (!bWritten) return false;
  }
  return true;
}

int main(int ctArgs, char **astrArgs) {
  if (ctArgs < 2 || ctArgs > 20) {
    fprintf(stderr, "Usage: VimoSampleLevel <file.wld> [<Sparks.pfx> [<Explosion.pfx> [<GlobalGameParameters.rsc> "
                    "[<Box.mdl> [<SampleGrunt.ep> [<BrovikJorr.mdl> [<PlayerPuppet.ep> [<PowerUpEffects.rsc> "
                    "[<SampleCrate.ctl> [<SampleWalker.ep> [<SampleHunter.cb> [<Cannonball.ep> "
                    "[<SampleCannon.ep> [<KnifeWeapon.ep> <KnifeWeaponRendering.ep> <ColtWeapon.ep> "
                    "<ColtWeaponRendering.ep> [<BaseItem.ep>]]]]]]]]]]]]]]]\n");
    return 2;
  }
  thrRegisterMainThread();
  DeclareEngineTypes();
  smpStartMaterials();
  // The level names the puppet's and the walker's parameters, the hunter's
  // behaviour, and the puppet's the tool, in their own files: all are made
  // first and written with the same IDs.
  CResourceFile *prfBox = NewEditorBoxFile();
  CResourceFile *prfItemModel = smpNewItemModelFile();
  CResourceFile *prfTool = NewSampleToolFile();
  CResourceFile *prfPuppetParams = NewPuppetParamsFile(prfTool);
  CResourceFile *prfWalkerParams = smpNewWalkerParamsFile();
  CResourceFile *prfHunterBehavior = smpNewHunterBehaviorFile();
  CResourceFile *prfCannonball = smpNewCannonballParamsFile(&NewBallModel);
  CResourceFile *prfCannonParams = smpNewCannonParamsFile(&NewCannonModel);
  CResourceFile *prfTitle = smpNewTitleFile();
  CResourceFile *aprfItemParams[SMP_ITEM_CLASS_COUNT];
  for (INDEX i = 0; i < SMP_ITEM_CLASS_COUNT; i++) aprfItemParams[i] = smpNewItemParamsFile(i);
  CExceptionContext ec;
  bool bWritten = false;
  if (StageItemContent(ctArgs, astrArgs, prfBox, prfItemModel, aprfItemParams)) {
    // The puppets placed find their camera controls as in the game.
    envSetCameraDatabase(envNewDefaultCameraDatabase());
    const std::string strBytes =
      MakeSampleLevel(ec, prfPuppetParams, prfWalkerParams, prfHunterBehavior, prfCannonParams, prfTitle);
    envSetCameraDatabase(nullptr);
    if (ec.HasException()) {
      fprintf(stderr, "Cannot write the sample level: %s\n", ec.GetText());
    } else {
      const std::filesystem::path pathTitle =
        std::filesystem::path(astrArgs[1]).parent_path() / std::filesystem::path(SMP_TITLE_FILE).filename();
      bWritten = WriteFileBytes(astrArgs[1], strBytes) && WriteResourceFile(prfTitle, pathTitle.string().c_str()) &&
                 WriteOtherFiles(ctArgs, astrArgs, prfPuppetParams, prfTool, prfWalkerParams, prfHunterBehavior,
                                 prfCannonball, prfCannonParams) &&
                 smpWriteMenuWorlds(std::filesystem::path(astrArgs[1]).parent_path().parent_path(), WrittenFileBytes,
                                    WriteFileBytes) &&
                 smpWriteTestBotLevel(std::filesystem::path(astrArgs[1]).parent_path().parent_path(), prfWalkerParams,
                                      NewProjectModuleFile, WrittenFileBytes, WriteFileBytes);
    }
  }
  gdStopGameData();
  for (CResourceFile *prf : aprfItemParams) obDeleteObject(prf);
  obDeleteObject(prfTitle);
  obDeleteObject(prfCannonParams);
  obDeleteObject(prfCannonball);
  obDeleteObject(prfHunterBehavior);
  obDeleteObject(prfWalkerParams);
  obDeleteObject(prfPuppetParams);
  obDeleteObject(prfTool);
  obDeleteObject(prfItemModel);
  obDeleteObject(prfBox);
  smpStopMaterials();
  return bWritten ? 0 : 1;
}
