#include "data/RegionParam.h"

// Out of line, so the class's virtual table has one home.
RegionParam::~RegionParam() = default;
