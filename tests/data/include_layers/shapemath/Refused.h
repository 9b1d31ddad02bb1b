#include "core/Document.h"
#include "filekit/filekit.h"
