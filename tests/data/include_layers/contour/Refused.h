#include "view/qelcadView.h"
#include <classnc/NcPropSheets.h>
  #  include "frame/MainFrame.h"
