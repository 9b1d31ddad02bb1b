#pragma once
// Registers the mouse steps of the class element commands (class
// creation, area delete, search, the picks of element, class number and
// height, change height, move between classes, same circle) in the step
// table.
void RegisterClassSteps();
