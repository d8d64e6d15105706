#pragma once
// The difficulty screen.
