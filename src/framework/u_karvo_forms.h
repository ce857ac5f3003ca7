#pragma once

#include <QString>

// The shared form variables of the suite's utility unit, kept up to date by the window
// templates: the component name of the window shown last and whether a template was created.
namespace karvo {

inline QString NomeFormAtual;
inline bool FormSingleCriado = false;
inline bool FormEntryGridCriado = false;

}  // namespace karvo
