#pragma once
// Makes CqelcadView the view of every drawing window opened from now on.
void InstallQelcadView();
