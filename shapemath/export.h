#pragma once
// Marks the functions that shapemath exports; everything else of the
// library stays hidden.
#if defined(SHAPEMATH_BUILD)
#define SM_API __attribute__((visibility("default")))
#else
#define SM_API
#endif
