/*
 * Two comma-separated lists are built here for the puppet's declaration block, tied together by
 * the ids 200 to 226. The first gives one record to each script function, with its id, its flags,
 * its return type as text and, where it takes arguments, one of the arrays in the namespace. The
 * second names the same ids again, to link those records to the puppet's methods. A function
 * added, removed or renumbered in one list has to change in the other too. Functions with the same
 * arguments share one array, so editing an array alters the record of each of its users.
 */
#pragma once
// The script functions of puppets' animations, sounds, appearance and
// shut-down, as records of the puppet's declaration block: the block lists
// PUPPET_ANIMATION_METHOD_RECORDS among its records and
// PUPPET_ANIMATION_METHOD_LINKS among the puppet's methods. The two network
// functions run on the authority, which sends them on to every client.
// Level scripts may call all but the shut-downs, which end the puppet
// outside the usual deletion order, and the two remote halves, which only
// the authority's own calls send.

#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Sound/Resources/BaseSound.h"

namespace puppet_animation_decl {
// Flags of PlayAnimNetRemote and StopAnimNetRemote, the two halves that are sent to the clients.
// DTF_WORLDDATA is left out on purpose of the rule above: adding it would mark them like the
// functions level scripts may call.
inline constexpr ULONG ulToClients = DTF_REMOTECALL | DTF_RELIABLE | DTF_SERVERSIDE;
// Shared by PlayAnim, PlayAnimLoop, PlayAnimNet and PlayAnimNetRemote. The network call and its
// remote half must take the same argument, since the name has to reach the clients unchanged; a
// function that needs more arguments should get its own array.
inline constexpr SDeclArgument adaAnimName[] = {{"IDENT", "idAnimName"}};
// Each entry pairs a type, written as text, with an argument name, in the order of the arguments.
// Two neighbouring FLOATs differ by name and place alone, so swapping them would go unnoticed by
// type.
inline constexpr SDeclArgument adaAnimWait[] = {{"IDENT", "idAnimName"}, {"FLOAT", "fFadeInTime"}, {"FLOAT", "fCutBackTime"}};
// The layer given here is what RemoveLayer later names, and the animation is what RemoveAnim
// names. The three BOOLs and two FLOATs are told apart by position, so a new argument changes the
// meaning of those after it for callers that pass arguments in order.
inline constexpr SDeclArgument adaAddAnim[] = {
  {"IDENT", "idAnimation"}, {"IDENT", "idLayer"}, {"BOOL", "bRemoveOnEnd"}, {"BOOL", "bLooping"},
  {"FLOAT", "fSpeedMultiplier"}, {"FLOAT", "fStrength"}, {"BOOL", "bReverse"}};
inline constexpr SDeclArgument adaAnimation[] = {{"IDENT", "idAnimation"}};
inline constexpr SDeclArgument adaLayer[] = {{"IDENT", "idLayer"}};
// Shared by NewClonedState and NewClearState, which therefore take the same fade time.
inline constexpr SDeclArgument adaFadeIn[] = {{"FLOAT", "fFadeInTime"}};
// One offset, then a minimum and maximum pair for speed and another for strength; the order within
// each pair matters because all five are FLOATs.
inline constexpr SDeclArgument adaRandomize[] = {
  {"FLOAT", "fOffset"}, {"FLOAT", "fMinSpeed"}, {"FLOAT", "fMaxSpeed"}, {"FLOAT", "fMinStrength"}, {"FLOAT", "fMaxStrength"}};
inline constexpr SDeclArgument adaAnim[] = {{"IDENT", "idAnim"}};
inline constexpr SDeclArgument adaPlaySound[] = {
  {"Ptr<CBaseSound>", "pbsSound"}, {"FLOAT", "fVolume"}, {"FLOAT", "fPitch"}, {"FLOAT", "fPitchRandom"}};
inline constexpr SDeclArgument adaName[] = {{"IDENT", "idName"}};
inline constexpr SDeclArgument adaAttachment[] = {{"IDENT", "idAttachment"}};
// Shared by Appear and Disappear: TRUE skips the animation and shows or hides the puppet at once.
inline constexpr SDeclArgument adaDisableEffect[] = {{"BOOL", "bDisableEffect"}};
// The name of a state of the puppet's brain, not of the puppet itself: ChangeState hands it on to
// the brain.
inline constexpr SDeclArgument adaNewState[] = {{"IDENT", "idNewState"}};
}  // namespace puppet_animation_decl

// The list ends without a comma, so the block using it supplies the one before its next record.
// Every line but the last ends in a backslash, and a line comment put inside would swallow the
// records after it. OnShutDown and OnLocalShutDown use MD_METHOD, without flags, which keeps them
// out of the DTF_WORLDDATA group.
#define PUPPET_ANIMATION_METHOD_RECORDS                                                                              \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 200, CPuppetEntity, PlayAnim, "void", puppet_animation_decl::adaAnimName),        \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 201, CPuppetEntity, PlayAnimLoop, "void", puppet_animation_decl::adaAnimName),    \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 202, CPuppetEntity, PlayAnimWait, "FLOAT", puppet_animation_decl::adaAnimWait),   \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 203, CPuppetEntity, PlayAnimNet, "FLOAT", puppet_animation_decl::adaAnimName),    \
  MD_METHOD_FLAGGED(puppet_animation_decl::ulToClients, 204, CPuppetEntity, PlayAnimNetRemote, "void",               \
                    puppet_animation_decl::adaAnimName),                                                             \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 205, CPuppetEntity, StopAnim, "void"),                                            \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 206, CPuppetEntity, StopAnimNet, "void"),                                         \
  MD_METHOD_FLAGGED(puppet_animation_decl::ulToClients, 207, CPuppetEntity, StopAnimNetRemote, "void"),              \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 208, CPuppetEntity, AddAnim, "void", puppet_animation_decl::adaAddAnim),          \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 209, CPuppetEntity, RemoveAnim, "void", puppet_animation_decl::adaAnimation),     \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 210, CPuppetEntity, RemoveLayer, "void", puppet_animation_decl::adaLayer),        \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 211, CPuppetEntity, NewClonedState, "void", puppet_animation_decl::adaFadeIn),    \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 212, CPuppetEntity, NewClearState, "void", puppet_animation_decl::adaFadeIn),     \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 213, CPuppetEntity, RandomizeAnimations, "void",                                  \
                    puppet_animation_decl::adaRandomize),                                                            \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 214, CPuppetEntity, DoGenericAnimation, "void", puppet_animation_decl::adaAnim),  \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 215, CPuppetEntity, PlaySound, "void", puppet_animation_decl::adaPlaySound),      \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 216, CPuppetEntity, PlaySchemeSound, "BOOL", puppet_animation_decl::adaName),     \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 217, CPuppetEntity, ShowAttachment, "void",                                       \
                    puppet_animation_decl::adaAttachment),                                                           \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 218, CPuppetEntity, HideAttachment, "void",                                       \
                    puppet_animation_decl::adaAttachment),                                                           \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 219, CPuppetEntity, Appear, "void", puppet_animation_decl::adaDisableEffect),     \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 220, CPuppetEntity, Disappear, "void", puppet_animation_decl::adaDisableEffect),  \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 221, CPuppetEntity, SelfDelete, "void"),                                          \
  MD_METHOD(222, CPuppetEntity, OnShutDown, "void"),                                                                 \
  MD_METHOD(223, CPuppetEntity, OnLocalShutDown, "void"),                                                            \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 224, CPuppetEntity, EnableUsage, "void"),                                         \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 225, CPuppetEntity, DisableUsage, "void"),                                        \
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 226, CPuppetEntity, ChangeState, "void", puppet_animation_decl::adaNewState)

// The same 27 ids as the records above, again without a closing comma. A new record 227 would need
// mdByIndex(227) here.
#define PUPPET_ANIMATION_METHOD_LINKS                                                                                \
  mdByIndex(200), mdByIndex(201), mdByIndex(202), mdByIndex(203), mdByIndex(204), mdByIndex(205), mdByIndex(206),    \
  mdByIndex(207), mdByIndex(208), mdByIndex(209), mdByIndex(210), mdByIndex(211), mdByIndex(212), mdByIndex(213),    \
  mdByIndex(214), mdByIndex(215), mdByIndex(216), mdByIndex(217), mdByIndex(218), mdByIndex(219), mdByIndex(220),    \
  mdByIndex(221), mdByIndex(222), mdByIndex(223), mdByIndex(224), mdByIndex(225), mdByIndex(226)
