// The symbol, dimension and text tools register their steps here, each
// from its own file.
#include "view/AnnotationSteps.h"

void RegisterAnnotationSteps()
{
    RegisterSymbolSteps();
    RegisterDimensionSteps();
    RegisterTextSteps();
}
