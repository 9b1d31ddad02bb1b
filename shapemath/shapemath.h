#pragma once
// Public interface of the geometry library shapemath. Each family of
// exports has its own header; this one brings them all in.
#include "figure_record/figure_record.h"
#include "shapemath/export.h"

#include "shapemath/sm_state.h"
#include "shapemath/sm_records.h"
#include "shapemath/sm_nclength.h"
#include "shapemath/sm_solver.h"
#include "shapemath/sm_draw.h"
#include "shapemath/sm_pick.h"
#include "shapemath/sm_transform.h"
#include "shapemath/sm_dimtext.h"
#include "shapemath/sm_grid.h"
#include "shapemath/sm_chain.h"
#include "shapemath/sm_hatch.h"
#include "shapemath/sm_shapeup.h"
#include "shapemath/sm_offset.h"
#include "shapemath/sm_dxfwrite.h"
