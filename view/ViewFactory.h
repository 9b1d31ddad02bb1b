#pragma once
// Makes CqelcadView the view of every drawing window opened from now on,
// with the view's own steps and the tools' parts in the step table and
// in every window.
#include "view/ViewTools.h"

void InstallQelcadView(ViewTools tools);
