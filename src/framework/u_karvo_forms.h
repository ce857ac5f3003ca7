#pragma once

#include <QString>

// The shared form variables of the utility unit U_KARVO (declared there too), defined here
// beside the window templates that keep them up to date, so that the templates need nothing
// else of that unit.
extern QString NomeFormAtual;     // component name of the template window shown last
extern bool FormSingleCriado;     // a single-record template window was created
extern bool FormEntryGridCriado;  // an entry grid template window was created
