#include "framework/u_karvo_forms.h"

QString NomeFormAtual;
bool FormSingleCriado = false;
bool FormEntryGridCriado = false;
