#pragma once
// The auxiliary buttons most screens show.
