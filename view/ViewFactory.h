#pragma once
// Makes CqelcadView the view of every drawing window opened from now on,
// with the steps of every tool in the step table.
void InstallQelcadView();
