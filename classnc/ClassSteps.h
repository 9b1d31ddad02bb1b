#pragma once
// Registers the mouse steps of the class element commands (area delete,
// search, element pick, change height, move between classes, same circle)
// in the step table.
void RegisterClassSteps();
