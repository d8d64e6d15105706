#pragma once
// The menus' background worlds: the menu simulation behind the screens and
// the assistant's simulation, each a small world in a simulation of its own
// (Network/MenuSimulation/). The menu instance owns them; the start sequence
// starts them and waits until their worlds run; a simulation it does not
// have is skipped.

#include "Network/MenuSimulation/MenuInstance.h"
